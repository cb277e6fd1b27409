/*
 * Drives the editor page of one candidate window, horizontal or vertical, and checks what its
 * fields show, what edits write into the skin and what gets drawn. The fixture shows a CCandPage
 * in a PageHost with a skin from CandSkin(), and each test runs once per window, picking its
 * expected values with Vertical(). Input goes through the page's controls as text, clicks or sent
 * commands; results are read back from the skin, the controls, the rendered drawing and the
 * notifications the host collects. The page holds the skin by plain pointer, so a test that shows
 * another one must keep it alive as long as the page.
 */
#include "cand_page.h"
#include "child_controls.h"
#include "colour_picker.h"
#include "dialog_units.h"
#include "drawing_strip.h"
#include "help_tooltip.h"
#include "page_host.h"
#include "pixel_checks.h"
#include "scripted_prompts.h"
#include "scroll_container.h"
#include "skin_data.h"
#include "skin_image_dialog.h"
#include "test_skins.h"
#include "up_down_control.h"
#include "window_styles.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Notifies = std::vector<std::pair<intptr_t, intptr_t>>;

// Both candidate windows with a background, one foreground and page buttons; the vertical
// window has a rounded selection box and signed page-button distance, the horizontal none.
std::unique_ptr<CSkinData> CandSkin() {
    auto skin = MinimalSkin();
    skin->PutPicture(HorzCand, SolidPicture(60, 30, QColor(200, 220, 240)));
    skin->PutPicture(VertCand, SolidPicture(40, 60, QColor(200, 220, 240)));
    skin->PutPicture(HorzFGImage1, SolidPicture(8, 8, Qt::red));
    skin->PutPicture(VertFGImage1, SolidPicture(8, 8, Qt::red));
    for (SkinPicture slot : {HPrevPage, HNextPage, VPrevPage, VNextPage})
        skin->PutPicture(slot, SolidPicture(6, 6, Qt::black));
    SkinParams& p = skin->params;
    p.horzStyle.selectBox = 0;
    p.vertStyle.selectBox = 2;
    // The flags of both windows are set, so a test can tell whether an edit on one page disturbs
    // those of the other. The second foreground has neither a picture nor flags.
    p.flags = HorzFG1Left | HorzFG1Top | VertFG1Left | VertFG1Top;
    // Placement 0 is the one the kAfterCands button shows; choosing kNoPageButtons stores 2.
    p.horzPageButtonPlace = p.vertPageButtonPlace = 0;
    p.horzPageButtonOffset = 4;
    p.vertPageButtonOffset = -20;
    p.horzCodePlace = p.vertCodePlace = 0;
    // The margins differ from side to side and from the other window's zeros, so a field bound to
    // the wrong side or window shows a wrong number: the left background margin reads 3 on the
    // horizontal page and 0 on the vertical.
    p.horzBackMargins = {3, 4, 5, 6};
    p.vertBackMargins = {0, 0, 0, 0};
    p.horzTextMargins = {0, 0, 0, 0};
    p.vertTextMargins = {7, 8, 9, 10};
    p.horzSeparator.width = 1;
    p.vertSeparator.width = 1;
    return skin;
}

// The parameter is the window under test: true for the vertical one, false for the horizontal.
class CandPageTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { Open(CandSkin()); }
    void Open(std::unique_ptr<CSkinData> newSkin) {
        skin = std::move(newSkin);
        page = std::make_unique<CCandPage>(Vertical(), &helpOn, prompts);
        ShowPageInHost(*page, host, skin.get());
        // Drops what showing the page may have reported, so that a test counts the notifications
        // of its own edits.
        host.notifies.clear();
    }
    bool Vertical() const { return GetParam(); }
    int PageIdOf() const { return Vertical() ? PageVertCand : PageHorzCand; }
    const CandWindowFields& Window() const { return CandFieldsOf(Vertical()); }
    // Null when the page has no control of that identifier; the vertical page, for one, has no
    // 4638.
    QWidget* Item(int id) const { return page->ParamDialog()->GetDlgItem(id); }
    // The field row of that name ("背景设置：左不拉伸") on this page.
    const FieldRow& Row(const char16_t* name) const {
        const FieldRow* row = FindFieldRow(PageIdOf(), QStringView(name));
        // ASSERT cannot be used in a function that returns a value. A row that is not found fails
        // the test here, and kNoRow stands in so that nothing reads through a null pointer.
        EXPECT_NE(row, nullptr) << QString::fromUtf16(name).toStdString();
        return row ? *row : kNoRow;
    }
    int Id(const char16_t* name) const { return Row(name).id; }
    static constexpr FieldRow kNoRow{
        .kind = FieldKind::Label, .section = -1, .x = 0, .y = 0, .width = 0, .text = u""};
    // Replaces the whole text in one step, so each call counts as a single edit rather than one
    // per character.
    void Type(int id, const QString& text) { SetControlText(Item(id), text); }
    void Click(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }
    bool Checked(int id) const { return IsControlChecked(Item(id)); }
    CandStyle& Style() const {
        return Vertical() ? skin->params.vertStyle : skin->params.horzStyle;
    }

    // Members are destroyed in reverse order, so the page goes first, while the skin, the help
    // setting, the prompts and the host it was given still exist. Keep the page last.
    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin;
    std::unique_ptr<CCandPage> page;
};

INSTANTIATE_TEST_SUITE_P(BothWindows, CandPageTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

TEST_P(CandPageTest, SectionsStandWhereTheTableSaysForItsWindow) {
    CSkinParamDialog& params = *page->ParamDialog();
    // Places in dialog units, turned into pixels below. Only the last section depends on the
    // window: it stands 14 units lower on the horizontal page.
    const int ys[7] = {7, 76, 145, 187, 256, 298, Vertical() ? 412 : 426};
    // Fatal, because the loop below and other lookups index the seven titles directly.
    ASSERT_EQ(params.SectionTitles().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        QWidget* title = params.SectionTitles()[i]->Window();
        EXPECT_EQ(title->geometry(), DialogUnitsToPixels(&params, QRect(7, ys[i], 40, 8))) << i;
        EXPECT_EQ(ControlText(title), QString::fromUtf16(kCandSections[i].title));
    }
    // Identifiers, by what they are.
    struct Kind {
        int first, last;
        ControlKind kind;
    };
    // The ranges include both ends. The identifiers are written out as numbers, so a control that
    // is renumbered fails here even if its constant moves with it.
    const Kind kinds[] = {
        {4609, 4609, ControlKind::Edit},        {4610, 4610, ControlKind::PushButton},
        {4613, 4614, ControlKind::CheckBox},    {4619, 4622, ControlKind::UpDown},
        {4623, 4624, ControlKind::RadioButton}, {4625, 4628, ControlKind::Edit},
        {4650, 4650, ControlKind::Static},      {4651, 4652, ControlKind::PushButton},
        {4653, 4654, ControlKind::ComboBox},    {4658, 4660, ControlKind::RadioButton},
        {4676, 4678, ControlKind::RadioButton}, {4680, 4680, ControlKind::Edit},
        {4681, 4681, ControlKind::UpDown},      {4690, 4690, ControlKind::Edit},
        {4694, 4694, ControlKind::PushButton},
    };
    for (const Kind& k : kinds)
        for (int id = k.first; id <= k.last; ++id) {
            ASSERT_NE(Item(id), nullptr) << id;
            EXPECT_EQ(ControlKindOf(Item(id)), k.kind) << id;
        }
    EXPECT_EQ(Item(4638) != nullptr, !Vertical()) << "candidate spacing: horizontal only";
    auto* codePlace = static_cast<QComboBox*>(Item(CandId::kCodePlace));
    // The horizontal window has one choice more, index 2: the code beside the candidates.
    EXPECT_EQ(codePlace->count(), Vertical() ? 2 : 3);
    // The height of the fields less that of the viewport is how far the page has to scroll, in
    // pixels.
    EXPECT_EQ(page->ParamDialog()->size().height() - page->ParamContainer()->viewport()->height(),
              Vertical() ? 550 : 575);
}

TEST_P(CandPageTest, FieldsShowTheirOwnWindowsValues) {
    // CandSkin() put this picture straight into its slot, without a file; the field then shows a
    // name under the "IMS:\" prefix.
    EXPECT_EQ(ControlText(Item(CandId::kBackground)), Vertical()
                                                          ? QStringLiteral("IMS:\\VertCand.png")
                                                          : QStringLiteral("IMS:\\HorzCand.png"));
    EXPECT_EQ(Checked(Vertical() ? CandId::kRoundBox : CandId::kNoBox), true);
    EXPECT_TRUE(Checked(CandId::kFg1Left) && Checked(CandId::kFg1Top));
    EXPECT_FALSE(Checked(CandId::kFg2Left) || Checked(CandId::kFg2Top));
    EXPECT_FALSE(Item(CandId::kFg2Left)->isEnabled()) << "no second foreground";
    // These are the left background margin, 3 or 0, and below it the bottom text margin, 0 or 10,
    // as CandSkin() set them for each window.
    EXPECT_EQ(ControlText(Item(Id(u"背景设置：左不拉伸"))),
              Vertical() ? QStringLiteral("0") : QStringLiteral("3"));
    EXPECT_EQ(ControlText(Item(Id(u"显示区设置：下边距"))),
              Vertical() ? QStringLiteral("10") : QStringLiteral("0"));
    EXPECT_EQ(ControlText(Item(CandId::kItemHeight)), DecimalText(Style().itemHeight));
    EXPECT_TRUE(Checked(CandId::kAfterCands));
}

TEST_P(CandPageTest, DockingBoxesWriteOnlyTheirPicturesFlags) {
    // Text with this prefix loads no picture, yet it is text in the field, and that is enough to
    // enable the docking boxes.
    Type(CandId::kForeground2, QStringLiteral("IMS:\\kept"));
    EXPECT_FALSE(skin->HasPicture(Window().foreground2)) << "the prefix keeps an empty slot empty";
    EXPECT_TRUE(Item(CandId::kFg2Left)->isEnabled());
    Click(CandId::kFg2Left);
    const uint32_t expected = Window().fg1Left | Window().fg1Top | Window().fg2Left;
    // Masks the four docking flags of this window. Three are expected: two set by CandSkin() and
    // the one just clicked; the second picture's top flag must stay clear.
    const uint32_t mine = Window().fg1Left | Window().fg1Top | Window().fg2Left | Window().fg2Top;
    EXPECT_EQ(skin->params.flags & mine, expected);
    const uint32_t other = Vertical() ? (HorzFG1Left | HorzFG1Top) : (VertFG1Left | VertFG1Top);
    EXPECT_EQ(skin->params.flags & other, other) << "the other window's flags stay";
    EXPECT_EQ(host.notifies.back(), (std::pair<intptr_t, intptr_t>{PageIdOf(), 1}));
}

TEST_P(CandPageTest, TileAndStretchChangeTheDrawing) {
    auto patterned = CandSkin();
    // Much smaller than the window, so the centre is stretched or repeated many times.
    QImage pattern(12, 12, QImage::Format_ARGB32);
    // A checkerboard of 3 x 3 pixel blocks: at (4, 0) the sum 1 + 0 is odd and gives blue, at (4,
    // 4) it is 2 and gives the light colour.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            pattern.setPixel(x, y, (x / 3 + y / 3) % 2 ? 0xFF3050A0 : 0xFFF0E0C0);
    patterned->PutPicture(Window().background, std::make_unique<Picture>(pattern));
    // Without margins the whole picture is stretched, however the centre is set.
    patterned->params.horzBackMargins = patterned->params.vertBackMargins = {2, 2, 2, 2};
    Open(std::move(patterned));
    // The skin starts without the tile flag, so this first drawing is the stretched one that the
    // last check must get back pixel for pixel.
    const QImage stretched = page->DrawingDialog()->RenderBuffer();
    Click(CandId::kTile);
    EXPECT_TRUE(skin->params.flags & Window().tileFlag);
    EXPECT_NE(page->DrawingDialog()->RenderBuffer(), stretched);
    Click(CandId::kStretch);
    EXPECT_FALSE(skin->params.flags & Window().tileFlag);
    EXPECT_EQ(page->DrawingDialog()->RenderBuffer(), stretched);
}

TEST_P(CandPageTest, WithoutPageButtonPicturesThereIsNothingToPlace) {
    auto bare = CandSkin();
    for (SkinPicture slot : {HPrevPage, HNextPage, VPrevPage, VNextPage})
        bare->ClearPicture(slot);
    Open(std::move(bare));
    EXPECT_TRUE(Checked(CandId::kNoPageButtons));
    // The page shows "no page buttons" because the slots are empty, but loading must not write
    // that choice into the skin: the stored value is still 0, not 2.
    const int stored =
        Vertical() ? skin->params.vertPageButtonPlace : skin->params.horzPageButtonPlace;
    EXPECT_EQ(stored, 0) << "the stored placement stays";
    // The distance's label, field, arrows and note, and the picture rows but their browse
    // buttons.
    for (int id = CandId::kDistanceLabel; id <= CandId::kEndPage; ++id)
        EXPECT_FALSE(Item(id)->isEnabled()) << id;
    EXPECT_TRUE(Item(Row(u"翻页按钮设置：上页按钮图片").partnerId)->isEnabled())
        << "browse buttons stay usable";
    // Choosing a placement enables the fields although the slots are still empty; otherwise there
    // would be no way to enter the first picture.
    Click(CandId::kAfterCands);
    EXPECT_TRUE(Item(CandId::kDistanceEdit)->isEnabled());
    EXPECT_TRUE(Item(CandId::kPrevPage)->isEnabled());
}

TEST_P(CandPageTest, DistanceRangeAndNoteFollowThePlacement) {
    auto* spin = static_cast<UpDownControl*>(Item(CandId::kDistanceSpin));
    // A reference into the skin, so the checks further down see what each click stored.
    int& distance =
        Vertical() ? skin->params.vertPageButtonOffset : skin->params.horzPageButtonOffset;
    // Only the vertical window with its buttons after the candidates takes a signed distance; its
    // sign tells left from right, as the note says.
    if (Vertical()) {
        EXPECT_EQ(spin->Minimum(), -1000);
        EXPECT_EQ(ControlText(Item(CandId::kDistanceNote)), QStringLiteral("（左正右负）"));
        EXPECT_EQ(distance, -20) << "loading keeps a signed distance";
    } else {
        EXPECT_EQ(spin->Minimum(), 0);
        EXPECT_EQ(ControlText(Item(CandId::kDistanceNote)), QStringLiteral("（距右边）"));
    }
    Click(CandId::kAfterCode);
    // After the code the distance counts from the right edge and cannot be negative, so the click
    // turns -20 into 20, while the horizontal 4 stays as it is.
    EXPECT_EQ(distance, Vertical() ? 20 : 4);
    EXPECT_EQ(spin->Minimum(), 0);
    EXPECT_EQ(ControlText(Item(CandId::kDistanceNote)), QStringLiteral("（距右边）"));
    Click(CandId::kNoPageButtons);
    EXPECT_FALSE(Item(CandId::kDistanceEdit)->isEnabled());
    EXPECT_EQ(Vertical() ? skin->params.vertPageButtonPlace : skin->params.horzPageButtonPlace, 2);
}

TEST_P(CandPageTest, CodeBesideTheCandidatesRelabelsTheSeparator) {
    if (Vertical()) { // the vertical window offers no such position
        EXPECT_EQ(static_cast<QComboBox*>(Item(CandId::kCodePlace))->count(), 2);
        return;
    }
    SetComboSelection(Item(CandId::kCodePlace), 2);
    // The selection is set from code, so the change is reported by hand with CBN_SELCHANGE, the
    // way a user's choice arrives.
    SendCommand(page->ParamDialog(), CandId::kCodePlace, CBN_SELCHANGE, Item(CandId::kCodePlace));
    EXPECT_EQ(skin->params.horzCodePlace, 2);
    EXPECT_EQ(ControlText(Item(CandId::kStartMarginLabel)), QStringLiteral("隔线上边距"));
    EXPECT_EQ(ControlText(Item(CandId::kEndMarginLabel)), QStringLiteral("隔线下边距"));
    EXPECT_EQ(ControlText(Item(CandId::kSpacingLabel)), QStringLiteral("左右间距"));
    // With the code beside the candidates, the placement of the page buttons after the code is not
    // on offer.
    EXPECT_FALSE(Item(CandId::kAfterCode)->isEnabled());
    // Another skin with the code above gets the labels back.
    auto other = CandSkin();
    page->SetSkin(other.get());
    EXPECT_EQ(ControlText(Item(CandId::kStartMarginLabel)), QStringLiteral("隔线左边距"));
    EXPECT_TRUE(Item(CandId::kAfterCode)->isEnabled());
    // The page still points to this skin. Handing it to the fixture keeps it alive until the page
    // is gone, and frees the old one only now that it is no longer shown.
    skin = std::move(other);
}

TEST_P(CandPageTest, ClearingTheBackgroundDisablesEveryOtherFieldAndTextEnablesThem) {
    Type(CandId::kBackground, QString());
    EXPECT_FALSE(skin->HasPicture(Window().background));
    for (int id = CandId::kFirstDependent; id <= CandId::kLastDependent; ++id) {
        // The range is the same for both windows, so an identifier in it may have no control on
        // this page.
        if (QWidget* control = Item(id)) {
            EXPECT_FALSE(control->isEnabled()) << id;
        }
    }
    // The text names no picture, but the dependent fields follow whether the background field has
    // text, not whether a picture was loaded.
    Type(CandId::kBackground, QStringLiteral("x"));
    EXPECT_TRUE(Item(CandId::kLineStyle)->isEnabled());
    EXPECT_TRUE(Item(Row(u"翻页按钮设置：末页按钮图片").partnerId)->isEnabled());
}

TEST_P(CandPageTest, NumbersDecimalsAndChoicesWriteTheirMembers) {
    Type(Id(u"背景设置：下不拉伸"), QStringLiteral("12"));
    EXPECT_EQ((Vertical() ? skin->params.vertBackMargins : skin->params.horzBackMargins).bottom,
              12);
    SeparatorStyle& separator =
        Vertical() ? skin->params.vertSeparator : skin->params.horzSeparator;
    Type(Id(u"分隔线设置：上下间距"), QStringLiteral("255"));
    EXPECT_EQ(separator.spacing, 255);
    // Cut down to a byte, 300 would become 44; the 255 still there shows that the text was turned
    // down rather than wrapped.
    Type(Id(u"分隔线设置：上下间距"), QStringLiteral("300")); // beyond the byte: not stored
    EXPECT_EQ(separator.spacing, 255);
    Type(CandId::kWidthEdit, QStringLiteral("1001")); // the width's range is -1..1000
    EXPECT_EQ(separator.width, 1);
    Type(CandId::kWidthEdit, QStringLiteral("50"));
    EXPECT_EQ(separator.width, 50);
    SetComboSelection(Item(CandId::kLineStyle), 3);
    SendCommand(page->ParamDialog(), CandId::kLineStyle, CBN_SELCHANGE, Item(CandId::kLineStyle));
    EXPECT_EQ(separator.lineStyle, 3);
    // The comma does not count as a decimal point: reading stops in front of it and 1 is stored.
    Type(CandId::kItemHeight, QStringLiteral("1,5"));
    EXPECT_EQ(Style().itemHeight, 1.0f);
    if (!Vertical()) {
        Type(CandId::kItemSpacing, QStringLiteral("0.75"));
        EXPECT_EQ(Style().itemSpacing, 0.75f);
    }
    Click(CandId::kRectBox);
    EXPECT_EQ(Style().selectBox, 1);
    Click(CandId::kNoBox);
    EXPECT_EQ(Style().selectBox, 0);
    // Every edit that stores a new value reports it once; text the field does not take does
    // not report.
    EXPECT_EQ(host.notifies.size(), Vertical() ? 7u : 8u);
}

TEST_P(CandPageTest, ChosenColoursGoToTheirFieldsAndSwatches) {
    // The answers are used up in the order of the three clicks: a cancelled dialog, then red, then
    // green. Colours are stored as 0x00BBGGRR, so 0x0000FF is red.
    prompts.colorAnswers = {std::nullopt, 0x0000FFu, 0x00FF00u};
    const uint32_t before = GetStyleColor(Style(), SelectedColorIndex);
    Click(Row(u"候选设置：选择项颜色")
              .chooseId); // "选色" of the selected candidate's colour, cancelled
    EXPECT_EQ(GetStyleColor(Style(), SelectedColorIndex), before);
    EXPECT_TRUE(host.notifies.empty());
    ASSERT_EQ(prompts.colorDialogs.size(), 1u);
    EXPECT_EQ(prompts.colorDialogs[0], before) << "the dialog starts at the field's colour";

    Click(Row(u"候选设置：选择项颜色").chooseId);
    EXPECT_EQ(GetStyleColor(Style(), SelectedColorIndex), 0x0000FFu);
    const QImage swatch = Item(Id(u"候选设置：选择项颜色"))->grab().toImage();
    // Red at the centre also shows that the byte order is turned round on the way to the screen;
    // read as RGB, the stored value would be blue.
    EXPECT_EQ(QColor(swatch.pixel(swatch.rect().center())), QColor(255, 0, 0));
    Click(Row(u"分隔线设置：隔线颜色").chooseId); // the separator's colour
    EXPECT_EQ((Vertical() ? skin->params.vertSeparator : skin->params.horzSeparator).color,
              0x00FF00u);
    EXPECT_EQ(host.notifies, (Notifies{{PageIdOf(), 1}, {PageIdOf(), 1}}));
}

// Black number and suffix colours are drawn in the candidate colour: their swatches show that
// colour, labelled, and follow it; any other colour shows as itself.
TEST_P(CandPageTest, NumberAndSuffixSwatchesShowTheCandidateColourTheyStandFor) {
    const QColor candidate(200, 40, 40);
    // The same colour as `candidate`: 200 is C8 and 40 is 28, with red in the lowest byte.
    SetStyleColor(Style(), CandColorIndex, 0x2828C8); // stored 0x00BBGGRR
    SetStyleColor(Style(), NumberColorIndex, 0);
    SetStyleColor(Style(), SuffixColorIndex, 0x00FF00);
    // The colours were changed behind the page's back; setting the same skin again makes the
    // fields read them.
    page->SetSkin(skin.get());
    const auto inside = [](const QImage& swatch) { return swatch.rect().adjusted(2, 2, -2, -2); };

    const QImage number = Item(4667)->grab().toImage();
    const QRect area = inside(number);
    // The candidate colour fills it but for the label; nothing of it is black.
    EXPECT_GT(CountNear(number, area, candidate, kPixelTolerance),
              area.width() * area.height() / 2);
    // Less than the whole area, because some pixels have to belong to the label that marks the
    // colour as borrowed.
    EXPECT_LT(CountNear(number, area, candidate, kPixelTolerance), area.width() * area.height());
    EXPECT_EQ(CountNear(number, area, Qt::black, 40), 0);
    const QImage suffix = Item(4673)->grab().toImage();
    EXPECT_TRUE(AllNear(suffix, inside(suffix), QColor(0, 255, 0)));

    // A new candidate colour reaches the number swatch that stands for it.
    prompts.colorAnswers = {0xFF0000u};
    // The answer 0xFF0000 is blue in the stored byte order, which is why the number swatch must
    // turn to (0, 0, 255).
    Click(4671); // "选色" of the candidate colour
    const QImage followed = Item(4667)->grab().toImage();
    EXPECT_GT(CountNear(followed, inside(followed), QColor(0, 0, 255), kPixelTolerance),
              area.width() * area.height() / 2);
}

TEST_P(CandPageTest, AScreenPickShowsLiveInTheSwatchAndEndsAsTheUserSays) {
    QImage screen(200, 100, QImage::Format_ARGB32);
    screen.fill(QColor(255, 0, 0)); // red but for a blue band at the right
    for (int y = 0; y < 100; ++y)
        for (int x = 150; x < 200; ++x)
            screen.setPixel(x, y, 0xFF0000FF);
    CSkinParamDialog& params = *page->ParamDialog();
    // The pick reads its colours from this picture, so the result does not depend on what the
    // desktop happens to show.
    params.SetPickScreen(screen);
    uint32_t& colour = (Vertical() ? skin->params.vertSeparator : skin->params.horzSeparator).color;
    const uint32_t before = colour;
    struct Case {
        const char* what;
        bool escape;
        uint32_t expected;
    };
    const Case cases[] = {{"a click keeps the last colour", false, 0x000000FFu},
                          {"Escape restores the colour from before", true, before}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have stored red, so each one starts again from the original colour;
        // Escape could not be told from a click otherwise.
        colour = before;
        host.notifies.clear();
        Click(Row(u"分隔线设置：隔线颜色").partnerId); // "取色" of the separator
        ASSERT_EQ(params.PickTarget(), Id(u"分隔线设置：隔线颜色"));
        QWidget* picker = params.Picker()->Window();
        ASSERT_NE(picker, nullptr);
        // A move to where the last one ended is no move: each pick starts somewhere new.
        static int start = 0;
        // The counter is static and runs on over both cases and both windows, giving x from 21 to
        // 24. These points lie in the red part, left of 150, and differ from the 25 at which the
        // click is made.
        QTest::mouseMove(picker, QPoint(20 + ++start, 20));
        // Waiting runs the event loop, without which the timer that samples the colour would not
        // fire.
        QTest::qWait(250); // two ticks of the pick's timer
        const QImage swatch = Item(Id(u"分隔线设置：隔线颜色"))->grab().toImage();
        EXPECT_EQ(QColor(swatch.pixel(swatch.rect().center())), QColor(255, 0, 0));
        EXPECT_TRUE(host.notifies.empty()) << "the drawing waits for the end of the pick";
        if (c.escape) {
            QTest::keyClick(picker, Qt::Key_Escape);
        } else {
            QTest::mouseMove(picker, QPoint(25, 20));
            QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(25, 20));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(params.PickTarget(), -1);
        EXPECT_EQ(params.Picker(), nullptr);
        EXPECT_EQ(colour, c.expected);
        // Both ends report exactly once, Escape too, although it leaves the colour as it was.
        EXPECT_EQ(host.notifies, (Notifies{{PageIdOf(), 1}}));
    }
}

TEST_P(CandPageTest, OpeningAnotherSkinClearsFieldsOfEmptySlots) {
    auto without = CandSkin();
    without->ClearPicture(Window().foreground1);
    page->SetSkin(without.get());
    EXPECT_EQ(ControlText(Item(CandId::kForeground1)), QString());
    EXPECT_FALSE(Item(CandId::kFg1Left)->isEnabled());
    // As `without` is what the page shows, it must not end with this function, before the page
    // does.
    skin = std::move(without);
}

TEST_P(CandPageTest, ThePageDrawsWithTheStandardSampleFont) {
    auto custom = CandSkin();
    custom->horzFontSize = custom->vertFontSize = 30;
    Open(std::move(custom));
    // The sample font is written into the skin itself: the 30 set above is gone as soon as the
    // page is open.
    EXPECT_EQ(skin->horzFontSize, 12);
    EXPECT_EQ(skin->vertFontSize, 12);
    EXPECT_EQ(skin->horzFontFace, QStringLiteral("微软雅黑"));
}

TEST_P(CandPageTest, AWindowGrownPastTheAreaScrollsAtOnce) {
    Type(Id(u"显示区设置：左边距"),
         QStringLiteral("900")); // a display margin wider than the drawing area
    // No events are processed between the edit and these checks, so the drawing has to be resized
    // within the edit, not by a later layout.
    const QSize drawn = page->DrawingDialog()->DrawnLogicalSize();
    ASSERT_GT(drawn.width(), page->DrawingContainer()->maximumViewportSize().width());
    EXPECT_GE(page->DrawingDialog()->width(), drawn.width());
}

TEST_P(CandPageTest, ATallWindowJustNarrowerThanTheAreaGetsBothBarsInOneLayout) {
    // Narrower than the area, wider than the area less a vertical bar.
    const QSize area = page->DrawingContainer()->AreaSize();
    const int bar = CScrollContainer::VerticalScrollBarWidth(page.get());
    skin->PutPicture(Window().foreground1,
                     SolidPicture(area.width() - bar / 2, area.height() + 80, Qt::red));
    // The new picture was put in without the page knowing; this edit makes it measure and draw
    // again. The value 1 differs from both stored margins, 0 and 7, so it is a change on either
    // page.
    Type(Id(u"显示区设置：左边距"), QStringLiteral("1"));
    QCoreApplication::processEvents(); // the scroll area lays its bars out
    const QSize drawn = page->DrawingDialog()->DrawnLogicalSize();
    // The case holds only in this narrow band. With an area 400 wide and a bar of 16, the picture
    // is 392 wide and the drawing must lie above 384 and at most at 400.
    ASSERT_GT(drawn.width(), area.width() - bar);
    ASSERT_LE(drawn.width(), area.width());
    EXPECT_GE(page->DrawingDialog()->width(), drawn.width()) << "not cut at its right edge";
    EXPECT_GE(page->DrawingDialog()->height(), drawn.height());
    // The height calls for a vertical bar, and that bar takes the width the drawing needed, so a
    // horizontal bar has to follow in the same layout.
    EXPECT_GT(page->DrawingContainer()->horizontalScrollBar()->maximum(), 0);
}

TEST_P(CandPageTest, TheViewStripLeavesTheCornerOfALargeDrawingInSight) {
    // A window larger than the drawing area both ways starts below the strip, not under it.
    const QSize area = page->DrawingContainer()->AreaSize();
    skin->PutPicture(Window().foreground1,
                     SolidPicture(area.width() + 60, area.height() + 60, Qt::red));
    Type(Id(u"显示区设置：左边距"), QStringLiteral("1"));
    QCoreApplication::processEvents();
    CSkinImageDialog& drawing = *page->DrawingDialog();
    const QRect strip = page->DrawingStrip()->geometry();
    const QImage buffer = drawing.RenderBuffer();
    // The strip is placed in the page's coordinates and the buffer is in device pixels, so its
    // corners go through the drawing's coordinates first. One row is added below because QRect's
    // bottom is the last row inside.
    const QPoint stripCorner = drawing.ToDevicePixels(drawing.mapFrom(page.get(), strip.topLeft()));
    const QPoint belowStrip =
        drawing.ToDevicePixels(drawing.mapFrom(page.get(), strip.bottomLeft() + QPoint(0, 1)));
    // The corner is negative when the drawing begins to the right of the strip's left edge; the
    // search then uses the first column.
    const int column = std::max(0, stripCorner.x());
    int firstRed = -1;
    for (int y = 0; y < buffer.height() && firstRed < 0; ++y)
        if (PixelNear(buffer, {column, y}, QColor(Qt::red)))
            firstRed = y;
    ASSERT_GE(firstRed, 0) << "the window is drawn";
    // The topmost red pixel in the strip's column marks where the window begins, which must be at
    // or below the first row the strip leaves free.
    EXPECT_GE(firstRed, belowStrip.y()) << "the strip covers the window's top-left corner";
    EXPECT_GT(page->DrawingContainer()->verticalScrollBar()->maximum(), 0)
        << "the window's bottom can still be scrolled to";
}

// Qt chains focus in the order of creation unless told otherwise, so the page has to set the order
// itself for each picture's boxes to follow its own field.
TEST_P(CandPageTest, TabMovesThroughTheFieldsInTheirVisualOrder) {
    // The foreground section creates both picture fields before their docking boxes.
    const int expected[] = {CandId::kForeground1,     Row(u"前景设置：前景图一").partnerId,
                            CandId::kFg1Left,         CandId::kFg1Top,
                            CandId::kForeground2,     Row(u"前景设置：前景图二").partnerId,
                            CandId::kFg2Left,         CandId::kFg2Top,
                            Id(u"显示区设置：左边距")};
    QWidget* field = Item(expected[0]);
    for (int id : expected) {
        ASSERT_EQ(ControlId(field), id);
        // Steps over widgets that Tab does not stop at and over those without an identifier, which
        // are not fields of the page.
        do
            field = field->nextInFocusChain();
        while (!(field->focusPolicy() & Qt::TabFocus) || ControlId(field) == 0);
    }
}

TEST_P(CandPageTest, HelpTextsAreThoseOfTheWindow) {
    page->SetHelp(1);
    const CQirToolTip& background = *page->ParamDialog()->SectionTitles()[0]->ToolTip();
    EXPECT_TRUE(background.IsActive());
    // The two texts name the windows in opposite order, so the ending tells which window's help
    // was loaded.
    EXPECT_TRUE(background.Text().endsWith(
        Vertical() ? QStringLiteral("但竖排候选框和横排候选框不能同时缺失。")
                   : QStringLiteral("但横排候选框和竖排候选框不能同时缺失。")));
    const CQirToolTip& pageButtons = *page->ParamDialog()->SectionTitles()[6]->ToolTip();
    EXPECT_EQ(pageButtons.Heading(), QStringLiteral("翻页按钮"));
    // The plain label over the page buttons' title lets the pointer reach the title.
    QWidget* title = page->ParamDialog()->SectionTitles()[6]->Window();
    EXPECT_EQ(page->ParamDialog()->childAt(title->geometry().center()), title);
}

} // namespace
