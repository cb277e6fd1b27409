#include "field_ranges.h"

#include "cand_sections.h"
#include "field_rules.h"
#include "field_table.h"
#include "preview_rules.h"
#include "skin_data.h"
#include "skin_edit_page.h"
#include "skin_params.h"

namespace {

class RangeWalk {
public:
    explicit RangeWalk(SkinParams& params) : m_params(params) {}

    void Field(IntField field, IntRange range, const QString& name) {
        const int stored = ReadIntField(m_params, field);
        if (range.Holds(stored))
            return;
        const int now = range.Clamp(stored);
        WriteIntField(m_params, field, now);
        m_fixes.push_back({name, stored, now});
    }
    // An information text longer than its field holds is cut as the field cuts it.
    void Text(InfoText& item, const QString& name) {
        const QString text = TextOf(item.text);
        const QString cut = CutInfoText(text);
        if (cut == text)
            return;
        ApplyInfoText(item, cut);
        m_fixes.push_back({name, int(text.size()), int(cut.size())});
    }
    int Read(IntField field) const { return ReadIntField(m_params, field); }
    std::vector<RangeFix> Fixes() && { return std::move(m_fixes); }

private:
    SkinParams& m_params;
    std::vector<RangeFix> m_fixes;
};

// The page's name before the row's in a notice: "横排候选栏 背景设置：左不拉伸".
QString PageName(int pageId) {
    switch (pageId) {
    case PageStatus:
        return QStringLiteral("状态栏");
    case PageHorzCand:
        return QStringLiteral("横排候选栏");
    case PageVertCand:
        return QStringLiteral("竖排候选栏");
    default:
        return QStringLiteral("预览图");
    }
}

// Every number row of the page in its range (the page buttons' distance by the window's
// placement), every text row cut to what its field holds, in table order.
void WalkPage(RangeWalk& walk, SkinParams& params, int pageId) {
    const bool vertical = UsesVerticalColumn(pageId);
    const CandWindowFields& window = CandFieldsOf(vertical);
    for (const FieldRow& row : FieldTableOf(pageId)->rows) {
        if (!row.InWindow(vertical))
            continue;
        const QString name = PageName(pageId) + QLatin1Char(' ') + FieldRowName(pageId, row);
        const FieldTarget& target = row.Target(vertical);
        if (row.kind == FieldKind::Number) {
            const IntRange range =
                row.follows == FieldFollows::Placement
                    ? DistanceRange(vertical, walk.Read({window.pageButtonPlace, sizeof(int32_t)}))
                    : row.range;
            walk.Field(target.Int(), range, name);
        } else if (row.kind == FieldKind::Text) {
            InfoText& item = *reinterpret_cast<InfoText*>(
                reinterpret_cast<unsigned char*>(&params) + target.offset);
            walk.Text(item, name + QStringLiteral("的字数"));
        }
    }
}

} // namespace

std::vector<RangeFix> BringFieldsIntoRange(SkinParams& params) {
    RangeWalk walk(params);
    for (int pageId : {PageStatus, PageHorzCand, PageVertCand, PagePreview})
        WalkPage(walk, params, pageId);
    return std::move(walk).Fixes();
}

QString RangeFixNotice(const std::vector<RangeFix>& fixes) {
    // A badly damaged file may hold a value out of range in every field: the box stays readable.
    constexpr std::size_t kListed = 20;
    QString text = QStringLiteral("皮肤文件中有%1个数值超出了编辑器的范围，已改为范围内最近的值，"
                                  "保存时将写入新值：")
                       .arg(fixes.size());
    for (std::size_t i = 0; i < fixes.size() && i < kListed; ++i)
        text += QStringLiteral("\n%1：文件中为%2，现在为%3")
                    .arg(fixes[i].field)
                    .arg(fixes[i].inFile)
                    .arg(fixes[i].now);
    if (fixes.size() > kListed)
        text += QStringLiteral("\n……另有%1项").arg(fixes.size() - kListed);
    return text;
}
