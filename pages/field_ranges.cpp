#include "field_ranges.h"

#include "cand_sections.h"
#include "field_rules.h"
#include "preview_rules.h"
#include "preview_sections.h"
#include "skin_data.h"
#include "skin_params.h"
#include "status_sections.h"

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

QString Named(const char16_t* page, const char16_t* section, const QString& field) {
    return QString::fromUtf16(page) + QLatin1Char(' ') + QString::fromUtf16(section) +
           QStringLiteral("：") + field;
}

void WalkStatus(RangeWalk& walk) {
    const IntRange range{kStatusNumberMin, kStatusNumberMax};
    const char* members[4] = {"x", "y", "cx", "cy"};
    for (const StatusSection& section : kStatusSections) {
        if (section.rectOffset == kNoRect)
            continue;
        for (int i = 0; i < 4; ++i)
            walk.Field(RectMember(section.rectOffset, i), range,
                       Named(u"状态栏", section.title.title, QLatin1String(members[i])));
    }
}

void WalkCand(RangeWalk& walk, bool vertical) {
    const CandWindowFields& window = CandFieldsOf(vertical);
    const char16_t* page = vertical ? u"竖排候选栏" : u"横排候选栏";
    const int placement = walk.Read({window.pageButtonPlace, sizeof(int32_t)});
    for (const CandNumberRow& row : kCandNumberRows) {
        const IntRange range = row.record == CandNumberRow::PageButtonOffset
                                   ? DistanceRange(vertical, placement)
                                   : IntRange{row.minimum, row.maximum};
        walk.Field(CandNumberField(row, window), range,
                   Named(page, kCandSections[row.section].title, QString::fromUtf16(row.name)));
    }
}

void WalkPreview(RangeWalk& walk, SkinParams& params) {
    const IntRange range{kPreviewNumberMin, kPreviewNumberMax};
    for (const PreviewPositionRow& row : kPreviewPositionRows) {
        const QString label = QString::fromUtf16(row.label).remove(QChar(u'：'));
        walk.Field(PointMember(row.pointOffset, 0), range,
                   Named(u"预览图", kPreviewTitle.title, label + QStringLiteral(" x")));
        walk.Field(PointMember(row.pointOffset, 1), range,
                   Named(u"预览图", kPreviewTitle.title, label + QStringLiteral(" y")));
    }
    for (const PreviewTextSection& section : kPreviewTextSections) {
        InfoText& item = *reinterpret_cast<InfoText*>(reinterpret_cast<unsigned char*>(&params) +
                                                      section.infoOffset);
        walk.Text(item, Named(u"预览图", section.title,
                              QString::fromUtf16(section.textLabel).remove(QChar(u'：')) +
                                  QStringLiteral("的字数")));
        const std::size_t position = section.infoOffset + offsetof(InfoText, x);
        walk.Field(PointMember(position, 0), range,
                   Named(u"预览图", section.title, QStringLiteral("绘制位置 x")));
        walk.Field(PointMember(position, 1), range,
                   Named(u"预览图", section.title, QStringLiteral("绘制位置 y")));
    }
}

} // namespace

std::vector<RangeFix> BringFieldsIntoRange(SkinParams& params) {
    RangeWalk walk(params);
    WalkStatus(walk);
    WalkCand(walk, false);
    WalkCand(walk, true);
    WalkPreview(walk, params);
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
