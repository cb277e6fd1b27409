#include "cand_page.h"
#include "cand_sections.h"
#include "child_controls.h"
#include "page_factory.h"
#include "page_host.h"
#include "preview_page.h"
#include "preview_sections.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "status_page.h"
#include "status_sections.h"
#include "test_skins.h"
#include "up_down_control.h"

#include <QLocale>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

// What every field of every page shows and stores: a value changes only through its own field,
// and a field never shows a value that is not stored without saying so.

namespace {

// A skin every field of the four pages is usable on: backgrounds for the status bar and both
// windows, page buttons placed after the candidates.
std::unique_ptr<CSkinData> EditableSkin() {
    auto skin = MinimalSkin();
    skin->PutPicture(VertCand, SolidPicture(40, 60, QColor(200, 220, 240)));
    for (SkinPicture slot : {HPrevPage, HNextPage, VPrevPage, VNextPage})
        skin->PutPicture(slot, SolidPicture(6, 6, Qt::black));
    for (SkinPicture slot : {HorzFGImage1, HorzFGImage2, VertFGImage1, VertFGImage2})
        skin->PutPicture(slot, SolidPicture(8, 8, Qt::red));
    SkinParams& p = skin->params;
    p.horzPageButtonPlace = p.vertPageButtonPlace = 0;
    p.horzCodePlace = p.vertCodePlace = 0;
    p.vertPageButtonOffset = -20;
    return skin;
}

// Values the pages cannot show exactly, as a damaged or hand-made file may hold them.
std::unique_ptr<CSkinData> OddSkin() {
    auto skin = EditableSkin();
    SkinParams& p = skin->params;
    p.horzStyle.itemHeight = 1.237f;
    p.horzStyle.itemSpacing = 0.456f;
    p.vertStyle.itemHeight = 2.0625f;
    p.horzSeparator.width = 50;
    p.vertSeparator.width = -1;
    p.menuButtonRect = {5000, -3, 1000, 47617};
    p.horzPageButtonOffset = -7; // the horizontal window's distance is never negative
    p.authorText.font.height = -10;
    p.authorText.font.weight = 0;
    p.nameText.font.height = 20; // a cell height
    SetText(p.infoText.text, QString(31, QLatin1Char('i')));
    return skin;
}

constexpr int kPages[] = {PageStatus, PageHorzCand, PageVertCand, PagePreview};

// A field row of a page, with the column of the page's window.
struct PageRow {
    int page;
    const FieldRow* row;
    const FieldTarget& Target() const { return row->Target(UsesVerticalColumn(page)); }
};

// The field rows of the kinds given, page by page in table order.
std::vector<PageRow> EveryRowOf(std::initializer_list<FieldKind> kinds) {
    std::vector<PageRow> rows;
    for (int page : kPages) {
        for (const FieldRow& row : FieldTableOf(page)->rows)
            if (row.InWindow(UsesVerticalColumn(page)) &&
                std::find(kinds.begin(), kinds.end(), row.kind) != kinds.end())
                rows.push_back({page, &row});
    }
    return rows;
}

QByteArray BytesOf(const SkinParams& params) {
    return QByteArray(reinterpret_cast<const char*>(&params), sizeof params);
}

// The byte offsets at which two records differ.
std::vector<std::size_t> DifferingBytes(const SkinParams& a, const SkinParams& b) {
    const QByteArray x = BytesOf(a), y = BytesOf(b);
    std::vector<std::size_t> offsets;
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i] != y[i])
            offsets.push_back(std::size_t(i));
    return offsets;
}

// Types into an edit as the designer does: all of its text selected, then the keys.
void TypeOver(QWidget* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

class FieldValuesTest : public ::testing::Test {
protected:
    CSkinEditPage& Show(int pageId, CSkinData* shown) {
        page = MakeEditorPage(pageId, &helpOn, prompts);
        ShowPageInHost(*page, host, shown);
        host.notifies.clear();
        return *page;
    }
    QWidget* Item(int id) const { return page->ParamDialog()->GetDlgItem(id); }
    bool Marked(int id) const {
        return Item(id)->palette().color(QPalette::Text) == QColor(Qt::red) &&
               !Item(id)->toolTip().isEmpty();
    }

    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin = EditableSkin();
    std::unique_ptr<CSkinEditPage> page;
};

TEST_F(FieldValuesTest, EveryNumberFieldTypedWritesExactlyItsOwnMember) {
    int shownPage = 0;
    for (const PageRow& number : EveryRowOf({FieldKind::Number})) {
        const FieldRow& row = *number.row;
        const IntField field = number.Target().Int();
        SCOPED_TRACE(::testing::Message() << "page " << number.page << " field "
                                          << FieldRowName(number.page, row).toStdString());
        if (number.page != shownPage)
            Show(shownPage = number.page, skin.get());
        QWidget* edit = Item(row.id);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isEnabled());
        const SkinParams before = skin->params;
        const int value = ReadIntField(before, field) == 7 ? 8 : 7;
        TypeOver(edit, QString::number(value));
        EXPECT_EQ(ReadIntField(skin->params, field), value);
        for (std::size_t offset : DifferingBytes(before, skin->params)) {
            EXPECT_GE(offset, field.offset);
            EXPECT_LT(offset, field.offset + field.bytes);
        }
        EXPECT_FALSE(Marked(row.id));
    }
}

float ReadFloat(const SkinParams& params, std::size_t offset) {
    float value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(&params) + offset, sizeof value);
    return value;
}

// The bytes a row's value lives in: its member, or the flags word of a bit.
IntField BytesOfRow(const FieldRow& row, const FieldTarget& target) {
    if (row.kind == FieldKind::Decimal)
        return {target.offset, sizeof(float)};
    if (row.kind == FieldKind::Text)
        return {target.offset + offsetof(InfoText, text), sizeof(InfoText::text)};
    return target.Int();
}

TEST_F(FieldValuesTest, EveryButtonChoiceDecimalAndTextWritesExactlyItsOwnBytes) {
    for (const PageRow& field :
         EveryRowOf({FieldKind::Radio, FieldKind::FlagRadio, FieldKind::Flag, FieldKind::Choice,
                     FieldKind::Decimal, FieldKind::Text})) {
        const FieldRow& row = *field.row;
        const FieldTarget& target = field.Target();
        SCOPED_TRACE(FieldRowName(field.page, row).toStdString());
        // Each on a page of its own: a choice or a radio changes what the page enables.
        skin = EditableSkin();
        Show(field.page, skin.get());
        QWidget* control = Item(row.id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isEnabled());
        const SkinParams before = skin->params;
        switch (row.kind) {
        case FieldKind::Decimal:
            TypeOver(control, QStringLiteral("2.5"));
            EXPECT_EQ(ReadFloat(skin->params, target.offset), 2.5f);
            break;
        case FieldKind::Text:
            TypeOver(control, QStringLiteral("Name 1"));
            EXPECT_EQ(TextOf(reinterpret_cast<const InfoText*>(
                                 reinterpret_cast<const char*>(&skin->params) + target.offset)
                                 ->text),
                      QStringLiteral("Name 1"));
            break;
        case FieldKind::Choice:
            SetComboSelection(control, 0);
            QTest::keyClick(control, Qt::Key_Down);
            EXPECT_EQ(ReadIntField(skin->params, target.Int()), 1);
            break;
        case FieldKind::Flag:
            QTest::mouseClick(control, Qt::LeftButton);
            EXPECT_NE(skin->params.flags & target.flag, before.flags & target.flag);
            break;
        case FieldKind::FlagRadio:
            QTest::mouseClick(control, Qt::LeftButton);
            EXPECT_EQ((skin->params.flags & target.flag) != 0, row.value != 0);
            break;
        default:
            QTest::mouseClick(control, Qt::LeftButton);
            EXPECT_EQ(ReadIntField(skin->params, target.Int()), row.value);
            break;
        }
        const IntField bytes = BytesOfRow(row, target);
        // After the code the distance is measured from the right edge: the placement's rule
        // turns a negative distance positive (the vertical window's skin has -20).
        const IntField distance{CandFieldsOf(UsesVerticalColumn(field.page)).pageButtonOffset, 4};
        const bool movesDistance = row.id == CandId::kAfterCode;
        for (std::size_t offset : DifferingBytes(before, skin->params)) {
            if (movesDistance && offset >= distance.offset &&
                offset < distance.offset + distance.bytes)
                continue;
            EXPECT_GE(offset, bytes.offset);
            EXPECT_LT(offset, bytes.offset + bytes.bytes);
        }
        if (target.flag) {
            EXPECT_EQ(skin->params.flags & ~target.flag, before.flags & ~target.flag);
        }
        page.reset();
    }
}

TEST_F(FieldValuesTest, ShowingAPageOrAnotherSkinChangesNoByteOfTheRecord) {
    for (int pageId : {PageStatus, PageHorzCand, PageVertCand, PagePreview}) {
        SCOPED_TRACE(pageId);
        auto odd = OddSkin();
        const SkinParams opened = odd->params;
        CSkinEditPage& shown = Show(pageId, odd.get());
        EXPECT_EQ(BytesOf(odd->params), BytesOf(opened));
        // Another skin in between, whatever ranges its values set, and this one again.
        auto other = EditableSkin();
        other->params.vertPageButtonPlace = 1;
        shown.SetSkin(other.get());
        shown.SetSkin(odd.get());
        EXPECT_EQ(BytesOf(odd->params), BytesOf(opened));
        auto otherAsMade = EditableSkin();
        otherAsMade->params.vertPageButtonPlace = 1;
        EXPECT_EQ(BytesOf(other->params), BytesOf(otherAsMade->params));
        for (const auto& notify : host.notifies)
            EXPECT_EQ(notify.second, 0) << "no change report";
        page.reset();
    }
}

TEST_F(FieldValuesTest, DecimalsAndTheSeparatorWidthShowAsStored) {
    auto odd = OddSkin();
    Show(PageHorzCand, odd.get());
    EXPECT_EQ(ControlText(Item(CandId::kItemHeight)), QStringLiteral("1.237"));
    EXPECT_EQ(ControlText(Item(CandId::kItemSpacing)), QStringLiteral("0.456"));
    EXPECT_EQ(ControlText(Item(CandId::kWidthEdit)), QStringLiteral("50"));
    // The same file gives the same width whichever skin was shown before.
    auto other = EditableSkin();
    page->SetSkin(other.get());
    page->SetSkin(odd.get());
    EXPECT_EQ(ControlText(Item(CandId::kWidthEdit)), QStringLiteral("50"));
    EXPECT_EQ(odd->params.horzSeparator.width, 50);
    EXPECT_FALSE(Marked(CandId::kWidthEdit));
    // A value outside its range is shown at the range's end and marked, never written.
    EXPECT_EQ(ControlText(Item(CandId::kDistanceEdit)), QStringLiteral("0"));
    EXPECT_TRUE(Marked(CandId::kDistanceEdit));
    EXPECT_EQ(odd->params.horzPageButtonOffset, -7);
    page.reset();
}

TEST_F(FieldValuesTest, TextPastTheRangeIsMarkedAndLeavingTheFieldShowsTheStoredValue) {
    Show(PageHorzCand, skin.get());
    const int spacing = FieldControlId(PageHorzCand, u"分隔线设置：上下间距"); // 0..255, one byte
    QWidget* edit = Item(spacing);
    TypeOver(edit, QStringLiteral("30"));
    ASSERT_EQ(skin->params.horzSeparator.spacing, 30);
    QTest::keyClick(edit, Qt::Key_0); // "300"
    EXPECT_EQ(ControlText(edit), QStringLiteral("300"));
    EXPECT_EQ(skin->params.horzSeparator.spacing, 30);
    EXPECT_TRUE(Marked(spacing));
    EXPECT_TRUE(edit->toolTip().contains(QStringLiteral("0～255")));
    EXPECT_TRUE(edit->toolTip().contains(QStringLiteral("30")));
    QTest::keyClick(edit, Qt::Key_Return); // leaving the field ends the typing as Enter does
    EXPECT_EQ(ControlText(edit), QStringLiteral("30"));
    EXPECT_FALSE(Marked(spacing));
    EXPECT_EQ(skin->params.horzSeparator.spacing, 30);
    page.reset();
}

TEST_F(FieldValuesTest, BackspaceThroughGroupedDigitsStoresWhatTheFieldShows) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    skin->params.horzBackMargins.left = 1000;
    Show(PageHorzCand, skin.get());
    const int left = FieldControlId(PageHorzCand, u"背景设置：左不拉伸");
    QWidget* edit = Item(left);
    ASSERT_EQ(ControlText(edit), QStringLiteral("1.000"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(ControlText(edit), QStringLiteral("1.00"));
    EXPECT_EQ(skin->params.horzBackMargins.left, 100);
    QTest::keyClick(edit, Qt::Key_5); // "1.005": past the range, marked, 100 stays
    EXPECT_EQ(skin->params.horzBackMargins.left, 100);
    EXPECT_TRUE(Marked(left));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_7); // "1.07"
    EXPECT_EQ(skin->params.horzBackMargins.left, 107);
    EXPECT_FALSE(Marked(left));
    QTest::keyClick(edit, Qt::Key_Return); // leaving shows the value as the field writes it
    EXPECT_EQ(ControlText(edit), QStringLiteral("107"));
    EXPECT_EQ(skin->params.horzBackMargins.left, 107);
    page.reset();
    QLocale::setDefault(previous);
}

TEST_F(FieldValuesTest, APathTypedOverTheSkinsPictureKeepsItUntilItNamesAPicture) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("back.png"));
    ASSERT_TRUE(SolidPicture(33, 22, Qt::green)->SavePngFile(png));
    Show(PageHorzCand, skin.get());
    QWidget* background = Item(CandId::kBackground);
    ASSERT_EQ(ControlText(background), QStringLiteral("IMS:\\HorzCand.png"));
    const int width = skin->GetPicture(HorzCand)->Width();
    TypeOver(background, png.left(3));
    ASSERT_TRUE(skin->HasPicture(HorzCand)) << "the first keystroke keeps the picture";
    EXPECT_EQ(skin->GetPicture(HorzCand)->Width(), width);
    EXPECT_TRUE(Item(FieldControlId(PageHorzCand, u"背景设置：左不拉伸"))->isEnabled());
    EXPECT_TRUE(Marked(CandId::kBackground));
    EXPECT_TRUE(Item(CandId::kBackground)->toolTip().contains(QStringLiteral("仍是原来的图片")));
    EXPECT_TRUE(host.notifies.empty()) << "nothing changed yet";
    QTest::keyClicks(background, png.mid(3));
    EXPECT_EQ(skin->GetPicture(HorzCand)->Width(), 33);
    EXPECT_FALSE(Marked(CandId::kBackground));
    page.reset();
}

TEST_F(FieldValuesTest, FontOkWithoutAChangeKeepsTheStoredHeightAndWeight) {
    struct Case {
        int32_t height;
        int32_t weight;
    };
    // 4k+2 pixel heights at 96 DPI do not come back from a whole point size; a positive height
    // is a cell height; weight 0 is "any weight".
    for (const Case& c :
         {Case{-10, 0}, Case{-14, 0}, Case{-18, 400}, Case{20, 0}, Case{-16, 700}}) {
        SCOPED_TRACE(::testing::Message() << c.height << " " << c.weight);
        auto shown = EditableSkin();
        LogFont& font = shown->params.authorText.font;
        font.height = c.height;
        font.weight = c.weight;
        const InfoText before = shown->params.authorText;
        Show(PagePreview, shown.get());
        prompts.fontDialogs.clear();
        prompts.fontAnswers = {std::nullopt};
        const int fontButton = FieldControlId(PagePreview, u"皮肤作者设置：绘制字体颜色");
        QTest::mouseClick(Item(fontButton), Qt::LeftButton);
        ASSERT_EQ(prompts.fontDialogs.size(), 1u);
        prompts.fontAnswers = {prompts.fontDialogs[0]}; // 确定 with nothing changed
        QTest::mouseClick(Item(fontButton), Qt::LeftButton);
        EXPECT_EQ(shown->params.authorText, before);
        EXPECT_TRUE(host.notifies.empty());
        // A new size writes the height, and only it.
        FontChoice larger = prompts.fontDialogs[0];
        larger.pointSize += 4;
        prompts.fontAnswers = {larger};
        QTest::mouseClick(Item(fontButton), Qt::LeftButton);
        EXPECT_NE(shown->params.authorText.font.height, c.height);
        EXPECT_EQ(shown->params.authorText.font.weight, c.weight);
        page.reset();
    }
}

TEST_F(FieldValuesTest, TheCandidateLabelsAndRadiosShowTheirWholeText) {
    // Measured in the substituted face the page is drawn in; a trailing full-width colon is
    // mostly blank and may be cut.
    auto fits = [](const QWidget* control) {
        QString text = ControlText(control);
        if (text.endsWith(QChar(u'：')))
            text.chop(1);
        int needed = control->fontMetrics().horizontalAdvance(text);
        if (ControlKindOf(control) == ControlKind::RadioButton)
            needed +=
                control->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr,
                                              control) +
                control->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, control);
        return needed <= control->width();
    };
    for (int pageId : {PageHorzCand, PageVertCand}) {
        SCOPED_TRACE(pageId);
        Show(pageId, skin.get());
        for (int id : {CandId::kRectBox, CandId::kRoundBox, CandId::kNoBox, CandId::kAfterCode,
                       CandId::kAfterCands, CandId::kNoPageButtons})
            EXPECT_TRUE(fits(Item(id))) << ControlText(Item(id)).toStdString();
        for (QObject* child : page->ParamDialog()->children()) {
            auto* label = qobject_cast<QWidget*>(child);
            const QString text = label ? ControlText(label) : QString();
            if (text == QStringLiteral("候选项高度：") || text == QStringLiteral("候选项间距：")) {
                EXPECT_TRUE(fits(label)) << text.toStdString();
            }
        }
        // The rows still end inside the column, and the page buttons' last row (one row lower
        // for the placement radios' second row) inside the dialog.
        for (int id : {CandId::kNoBox, CandId::kAfterCands, CandId::kNoPageButtons})
            EXPECT_LE(Item(id)->geometry().right(), page->ParamDialog()->width());
        EXPECT_LE(Item(FindFieldRow(pageId, CandId::kEndPage)->partnerId)->geometry().bottom(),
                  page->ParamDialog()->height());
        EXPECT_GT(Item(CandId::kDistanceEdit)->geometry().top(),
                  Item(CandId::kNoPageButtons)->geometry().bottom());
        page.reset();
    }
}

} // namespace
