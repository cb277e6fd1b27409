#include "child_controls.h"
#include "dialog_units.h"
#include "drawing_strip.h"
#include "help_tooltip.h"
#include "page_host.h"
#include "pixel_checks.h"
#include "preview.h"
#include "preview_page.h"
#include "preview_rules.h"
#include "preview_sections.h"
#include "scripted_prompts.h"
#include "scroll_container.h"
#include "skin_canvas.h"
#include "test_skins.h"
#include "window_styles.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// StatusInk finds the status bar by this colour alone, so it must stay well apart from the white
// and blue of the candidate pictures and from the drawing's background.
const QColor kStatusColour(200, 30, 30);
using Notifies = std::vector<std::pair<intptr_t, intptr_t>>;

// New-skin positions and fonts at 96 DPI, with the three pictures the preview composes.
std::unique_ptr<CSkinData> PreviewSkin(QSize status = {100, 22}) {
    // The three pictures have different plain colours, so a test can tell from the pixels which
    // one it sees. Only the status bar's size varies, because the tests use it to make the whole
    // preview small or large.
    auto skin = std::make_unique<CSkinData>();
    skin->SetNewSkinDefaults(96);
    skin->PutPicture(Status, SolidPicture(status.width(), status.height(), kStatusColour));
    skin->PutPicture(HorzCand, SolidPicture(40, 40, Qt::white));
    skin->PutPicture(VertCand, SolidPicture(40, 40, QColor(0, 0, 200)));
    return skin;
}

// A picture as a drawing shows it: on white, through the drawing surface.
QImage OnWhite(const Picture& picture) {
    QImage shown(picture.Width(), picture.Height(), QImage::Format_ARGB32_Premultiplied);
    // Transparent and half-transparent pixels of the picture blend with this white, as they do in
    // the page's drawing; without the fill the image would start with undefined contents.
    shown.fill(Qt::white);
    const QRect whole(0, 0, picture.Width(), picture.Height());
    CSkinCanvas::Create(shown, CSkinCanvas::kDefaultQuality)
        ->DrawPicture(picture, whole, whole, false);
    return shown;
}

// The text rows of the page, one per information text section.
std::vector<const FieldRow*> TextRows() {
    // The pointers lead into kPreviewTable itself and keep its row order, which
    // FieldsShowTheSkinsValues relies on when it hands out consecutive numbers.
    std::vector<const FieldRow*> rows;
    for (const FieldRow& row : kPreviewTable.rows)
        if (row.kind == FieldKind::Text)
            rows.push_back(&row);
    return rows;
}

// The row stores its section as an index into the same table's sections, so this works only for
// rows of kPreviewTable.
const FieldSection& SectionOf(const FieldRow& row) {
    return kPreviewTable.sections[std::size_t(row.section)];
}

// Takes the byte offset of a text row's target within the skin's parameters as the start of the
// whole InfoText. That holds only while the text stands at the very beginning of InfoText and the
// row is of kind Text; a number row would give a reference into the middle of a record.
InfoText& InfoAt(CSkinData& skin, const FieldRow& textRow) {
    return *reinterpret_cast<InfoText*>(reinterpret_cast<unsigned char*>(&skin.params) +
                                        textRow.Target(false).offset);
}

// Fields the tests type into, by the names the page shows.
const int kNameText = FieldControlId(PagePreview, u"皮肤名称设置：皮肤名称");
const int kVersionText = FieldControlId(PagePreview, u"皮肤版本设置：皮肤版本");
const int kAuthorText = FieldControlId(PagePreview, u"皮肤作者设置：作者名称");
const int kInfoText = FieldControlId(PagePreview, u"其他信息设置：其他信息");
const int kAuthorFont = FieldControlId(PagePreview, u"皮肤作者设置：绘制字体颜色");
const int kStatusX = FieldControlId(PagePreview, u"预览图设置：状态栏 x");

// Keeps one page open on one skin for each test. SetUp opens the default skin, and a test that
// needs another skin, or help switched on, calls Open again, which replaces both skin and page.
class PreviewPageTest : public ::testing::Test {
protected:
    void SetUp() override { Open(PreviewSkin()); }

    void Open(std::unique_ptr<CSkinData> newSkin, int help = 0) {
        skin = std::move(newSkin);
        // Set before the page is made, since the page gets the address of this flag and a test
        // expects help to be active from the first display.
        helpOn = help;
        page = std::make_unique<CPreviewPage>(&helpOn, prompts);
        ShowPageInHost(*page, host, skin.get());
        // Drops whatever arrived while the page was being shown, so that a test can compare the
        // whole list with just the reports it caused.
        host.notifies.clear();
    }
    CSkinParamDialog& Params() const { return *page->ParamDialog(); }
    QWidget* Item(int id) const { return Params().GetDlgItem(id); }
    // Replaces the whole text in one step rather than key by key, so typing "42" into a number
    // field gives one change report and not one for each digit.
    void Type(int id, const QString& text) { SetControlText(Item(id), text); }
    // Converts with the parameter dialog itself, because dialog units depend on the dialog's font;
    // expected places then hold whatever the font measures.
    QRect Units(int x, int y, int width, int height) const {
        return DialogUnitsToPixels(&Params(), QRect(x, y, width, height));
    }
    CSkinImageDialog& Drawing() const { return *page->DrawingDialog(); }
    // The page's drawing and where the preview picture stands in it.
    struct Shown {
        QImage buffer;
        QRect picture;
    };
    // Renders anew at each call, so a result taken before a change can be compared with one taken
    // after it. The rectangle is in the buffer's coordinates and can be used directly to cut the
    // picture out.
    Shown Show() const {
        Shown shown{Drawing().RenderBuffer(), {}};
        const QSize drawn = Drawing().GetDrawnSize();
        // Centred, or at the left edge and below the view strip where it is larger.
        shown.picture = QRect(Drawing().PlacedOrigin(drawn, Drawing().DeviceClientSize()), drawn);
        return shown;
    }
    // Gives the smallest rectangle around all pixels near the status colour, in buffer coordinates
    // and not relative to the picture. It is null when no such pixel is found, so a test should
    // check that before using its edges.
    QRect StatusInk(const Shown& shown) const {
        return InkBounds(shown.buffer, shown.buffer.rect(), [](QRgb pixel) {
            return ChannelDistance(pixel, kStatusColour) <= kPixelTolerance;
        });
    }

    // The order of these members matters: the page is declared last and so destroyed first, while
    // the host, the prompts, the help flag and the skin it was given still exist.
    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin;
    std::unique_ptr<CPreviewPage> page;
};

TEST_F(PreviewPageTest, SectionsAndFieldsStandWhereTheTableSays) {
    // Only the first section has a title object with help; the other four titles are plain labels,
    // which is why they are looked up among the child widgets below.
    ASSERT_EQ(Params().SectionTitles().size(), 1u);
    QWidget* first = Params().SectionTitles()[0]->Window();
    EXPECT_EQ(ControlText(first), QStringLiteral("预览图设置"));
    EXPECT_EQ(ControlId(first), IDC_TITLE);
    EXPECT_EQ(first->geometry(), Units(7, 7, 40, 8));
    for (const FieldRow* row : TextRows()) {
        const FieldSection& section = SectionOf(*row);
        const QString title = QString::fromUtf16(section.title);
        QWidget* label = nullptr;
        // All titles share the identifier IDC_TITLE, so GetDlgItem could not tell them apart and
        // the search goes by the shown text. The label stays null if no child has that text.
        for (QWidget* child : Params().findChildren<QWidget*>())
            if (ControlText(child) == title)
                label = child;
        ASSERT_NE(label, nullptr) << title.toStdString();
        EXPECT_EQ(ControlId(label), IDC_TITLE);
        EXPECT_EQ(label->geometry(), Units(7, section.Y(false), 56, 8));
    }

    // Every identifier names a usable control of the kind its place says.
    for (int id = kFirstPreviewId; id <= kLastPreviewId; ++id) {
        QWidget* control = Item(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_TRUE(control->isEnabled()) << id;
        const ControlKind kind = ControlKindOf(control);
        // A push button counts only with the text "...", so any other button that took an
        // identifier of this range would fail the test.
        EXPECT_TRUE(kind == ControlKind::Edit || kind == ControlKind::UpDown ||
                    (kind == ControlKind::PushButton && ControlText(control) == "..."))
            << id;
    }

    // (identifier, x, y, width, height) in dialog units: section 1's rows, sections 2 and 4,
    // and section 5, whose text row sits one unit and whose other rows two units lower.
    const int expected[][5] = {
        {4865, 65, 7 + 14, 30, 10},    {4875, 120, 7 + 14 + 28, 30, 10},
        {4877, 43, 63 + 13, 107, 10},  {4878, 65, 63 + 28, 30, 10},
        {4880, 120, 63 + 28, 30, 10},  {4882, 65, 63 + 43, 30, 11},
        {4889, 43, 177 + 13, 107, 10}, {4894, 65, 177 + 43, 30, 11},
        {4895, 43, 234 + 14, 107, 10}, {4896, 65, 234 + 30, 30, 10},
        {4898, 120, 234 + 30, 30, 10}, {4900, 65, 234 + 45, 30, 11},
    };
    // Each y is written as the section's top plus the row's distance from it: the text row of the
    // section at 63 is expected at 63 + 13 = 76, that of the last section at 234 + 14 = 248.
    for (const auto& [id, x, y, w, h] : expected) {
        // A number field's up-down takes the right end of its edit's place.
        QRect place = Item(id)->geometry();
        // An up-down has the identifier after its edit's, so 4865 is joined with 4866. The kind
        // must be checked too: after the text field 4877 comes 4878, an edit of its own, which
        // must not be added to the place.
        if (QWidget* spin = Item(id + 1); spin && ControlKindOf(spin) == ControlKind::UpDown)
            place |= spin->geometry();
        EXPECT_EQ(place, Units(x, y, w, h)) << id;
    }
}

TEST_F(PreviewPageTest, TheParameterDialogIsNarrowerAndTallerThanItsColumn) {
    CScrollContainer& column = *page->ParamContainer();
    ASSERT_TRUE(column.verticalScrollBar()->isVisible());
    const QSize visible = column.viewport()->size();
    // Adding the bar's width to the viewport gives back the width the column had before the bar
    // appeared. With a viewport of 300 and a bar of 14, the scroll width is 300 + 14 - 17 = 297,
    // while the dialog stays 300 wide.
    const int bar = CScrollContainer::VerticalScrollBarWidth(page.get());
    // The column's client area before its scroll bar came, 17 pixels narrower and 80 taller;
    // the dialog is never narrower than what the column shows.
    EXPECT_EQ(column.ScrollSize(), QSize(visible.width() + bar - 17, visible.height() + 80));
    EXPECT_EQ(Params().size(),
              QSize(std::max(visible.width(), column.ScrollSize().width()), visible.height() + 80));
}

TEST_F(PreviewPageTest, FieldsShowTheSkinsValues) {
    auto shown = PreviewSkin();
    shown->params.previewStatusPos = {11, 12};
    shown->params.previewHorzPos = {13, 14};
    shown->params.previewVertPos = {15, 1000};
    // Four text rows take two numbers each, so the positions run from 20 to 27 in table order. As
    // no two fields share a value, a field tied to the wrong member shows up.
    int value = 20;
    for (const FieldRow* row : TextRows()) {
        InfoText& item = InfoAt(*shown, *row);
        SetText(item.text, QString::fromUtf16(SectionOf(*row).title));
        item.x = value++;
        item.y = value++;
    }
    // A text of 31 characters, as a skin file may hold, shows its first 30, marked; the editor
    // cuts it when it opens the file, a page's display does not.
    SetText(shown->params.infoText.text, QString(31, QLatin1Char('i')));
    // The long text has to be set after the loop, which gave this item its section title, and
    // before Open, because the page is to meet it on first display.
    Open(std::move(shown));

    const std::pair<int, const char*> numbers[] = {
        {4865, "11"}, {4867, "12"}, {4869, "13"}, {4871, "14"}, {4873, "15"},
        {4878, "20"}, {4880, "21"}, {4884, "22"}, {4886, "23"}, {4890, "24"},
        {4892, "25"}, {4896, "26"}, {4898, "27"}};
    for (const auto& [id, text] : numbers)
        EXPECT_EQ(ControlText(Item(id)), QString::fromLatin1(text)) << id;
    // Showing a value must not write it back changed; 1000 is the largest number these fields are
    // expected to take, as 1001 is refused in the next test.
    EXPECT_EQ(skin->params.previewVertPos.y, 1000);
    EXPECT_EQ(ControlText(Item(kNameText)), QStringLiteral("皮肤名称设置"));
    EXPECT_EQ(ControlText(Item(kAuthorText)), QStringLiteral("皮肤作者设置"));
    EXPECT_EQ(ControlText(Item(kInfoText)), QString(30, QLatin1Char('i')));
    // The field shows 30 characters while the skin keeps all 31, so merely displaying the page
    // loses nothing. The tooltip is the mark of the shortened field, and an uncut one has none.
    EXPECT_EQ(TextOf(skin->params.infoText.text), QString(31, QLatin1Char('i')));
    EXPECT_FALSE(Item(kInfoText)->toolTip().isEmpty());
    EXPECT_TRUE(Item(kNameText)->toolTip().isEmpty());
}

// Goes through each number field with a pointer to the member it should write, so two fields
// exchanged in the table would be noticed.
TEST_F(PreviewPageTest, ANumberTypedIsStoredInItsMemberAndReported) {
    SkinParams& p = skin->params;
    const std::pair<int, int32_t*> fields[] = {
        {4865, &p.previewStatusPos.x}, {4867, &p.previewStatusPos.y}, {4869, &p.previewHorzPos.x},
        {4871, &p.previewHorzPos.y},   {4873, &p.previewVertPos.x},   {4875, &p.previewVertPos.y},
        {4878, &p.nameText.x},         {4880, &p.nameText.y},         {4884, &p.versionText.x},
        {4886, &p.versionText.y},      {4890, &p.authorText.x},       {4892, &p.authorText.y},
        {4896, &p.infoText.x},         {4898, &p.infoText.y}};
    for (const auto& [id, member] : fields) {
        // Cleared in each round because the comparison below is with the whole list, and the
        // refused value of the round before may have left something in it.
        host.notifies.clear();
        Type(id, QStringLiteral("42"));
        EXPECT_EQ(*member, 42) << id;
        EXPECT_EQ(host.notifies, (Notifies{{PagePreview, 1}})) << id;
        Type(id, QStringLiteral("1001")); // beyond the range: the last valid value stays
        EXPECT_EQ(*member, 42) << id;
    }
}

TEST_F(PreviewPageTest, AFortyCharacterNameStoresThirtyAndThePreviewDrawsThem) {
    // Right of and below the windows, so that the name decides the picture's size.
    skin->params.nameText.x = 300;
    skin->params.nameText.y = 300;
    const QString typed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
    ASSERT_EQ(typed.size(), 40);
    Type(kNameText, typed);
    // The first 30 characters are the 26 letters and "0123". Both the skin and the field must hold
    // the cut text, so the user sees what is stored.
    EXPECT_EQ(TextOf(skin->params.nameText.text), typed.left(30));
    EXPECT_EQ(ControlText(Item(kNameText)), typed.left(30));
    // Looks at the last report only, which leaves open how many reports one typing causes when the
    // field's text is cut as well.
    EXPECT_EQ(host.notifies.back(), (std::pair<intptr_t, intptr_t>{PagePreview, 1}));

    const QImage dc = CreateDeviceContext(96);
    const PicturePtr expected = DrawPreview(*skin, dc);
    ASSERT_TRUE(expected);
    // A second set of parameters with all 40 characters, used for measuring only. If its text did
    // not reach past the expected picture, the size comparison below could not tell a cut name
    // from an uncut one.
    CSkinData forty;
    forty.params = skin->params;
    SetText(forty.params.nameText.text, typed);
    const LayoutBox fortyBox = MeasureInfoText(dc, forty.params.nameText);
    ASSERT_GT(fortyBox.right, expected->Width()) << "the cut shows in the picture's width";

    const Shown shown = Show();
    EXPECT_EQ(shown.picture.size(), QSize(expected->Width(), expected->Height()));
    // The drawing grows with the text at once, so none of it is cut off.
    EXPECT_GE(Drawing().DrawnLogicalSize().width(), expected->Width());
    EXPECT_GE(Drawing().width(), expected->Width());
    // The expected picture goes through the same kind of canvas and white ground as the page's
    // drawing, so only differences in content count, not those of blending.
    EXPECT_TRUE(ImagesNear(shown.buffer.copy(shown.picture), OnWhite(*expected)));
}

// Positions are compared relative to the picture, since the picture may grow and be centred anew
// when the status bar moves.
TEST_F(PreviewPageTest, StatusXFromOneToFiftyMovesTheStatusBar49Pixels) {
    const Shown before = Show();
    const QRect statusBefore = StatusInk(before);
    ASSERT_FALSE(statusBefore.isNull());
    EXPECT_EQ(statusBefore.left(), before.picture.left()); // the left edge: every x is 1

    Type(kStatusX, QStringLiteral("50"));
    EXPECT_EQ(skin->params.previewStatusPos.x, 50);
    EXPECT_EQ(host.notifies, (Notifies{{PagePreview, 1}}));
    const Shown after = Show();
    const QRect statusAfter = StatusInk(after);
    // The candidate windows stay at x 1, so the picture's left edge still stands for x 1 and a
    // status bar at x 50 begins 50 - 1 = 49 pixels to the right of it.
    EXPECT_EQ(after.picture.left() + 49, statusAfter.left());
    EXPECT_EQ(statusAfter.size(), statusBefore.size());
    EXPECT_EQ(statusAfter.top() - after.picture.top(), statusBefore.top() - before.picture.top());
}

TEST_F(PreviewPageTest, FontOkReplacesFontAndColourAndCancelChangesNothing) {
    InfoText& author = skin->params.authorText;
    author.font.charSet = 134; // a member the dialog does not show
    const InfoText original = author;

    // An empty answer stands for Cancel. The answer has to be in place before the click, because
    // the click itself opens the scripted dialog, which also records the choice it was opened
    // with.
    prompts.fontAnswers = {std::nullopt};
    QTest::mouseClick(Item(kAuthorFont), Qt::LeftButton);
    ASSERT_EQ(prompts.fontDialogs.size(), 1u);
    EXPECT_EQ(prompts.fontDialogs[0],
              (FontChoice{QStringLiteral("微软雅黑"), 12, 400, false, false, false, 0u}));
    EXPECT_EQ(author, original);
    EXPECT_TRUE(host.notifies.empty());

    prompts.fontAnswers = {prompts.fontDialogs[0]}; // OK with nothing changed
    QTest::mouseClick(Item(kAuthorFont), Qt::LeftButton);
    // The dialog shows 400 for a weight the record leaves open, so writing the unchanged choice
    // back would alter the record. Comparing the whole InfoText catches that.
    EXPECT_EQ(author, original) << "the record's \"any weight\" stays as it is";
    EXPECT_TRUE(host.notifies.empty());

    prompts.fontAnswers = {
        FontChoice{QStringLiteral("Noto Sans"), 20, 700, true, true, true, 0x00FF8000u}};
    QTest::mouseClick(Item(kAuthorFont), Qt::LeftButton);
    EXPECT_EQ(TextOf(author.font.faceName), QStringLiteral("Noto Sans"));
    // 20 × 96 / 72 is 26.67, which rounds to 27; the minus sign marks a character height, where a
    // positive value would mean a cell height.
    EXPECT_EQ(author.font.height, -27); // 20 points at 96 DPI, rounded
    EXPECT_EQ(author.font.weight, 700);
    EXPECT_EQ(author.font.italic, 1);
    EXPECT_EQ(author.font.underline, 1);
    EXPECT_EQ(author.font.strikeOut, 1);
    EXPECT_EQ(author.font.charSet, 134);
    EXPECT_EQ(author.color, 0x00FF8000u);
    // Compares with a fresh skin to show that the change stayed in the author's text and did not
    // reach another section's font.
    EXPECT_EQ(skin->params.nameText, PreviewSkin()->params.nameText);
}

TEST_F(PreviewPageTest, OnlyTheFirstTitleHasHelp) {
    auto titleWidgets = [&] {
        int titles = 0;
        // The comparison yields 0 or 1, so the sum is the number of title labels: five in all,
        // against the single one that carries a tooltip.
        for (QWidget* child : Params().findChildren<QWidget*>())
            titles += ControlId(child) == IDC_TITLE;
        return titles;
    };
    EXPECT_EQ(titleWidgets(), 5);
    const CQirToolTip& tip = *Params().SectionTitles()[0]->ToolTip();
    EXPECT_FALSE(tip.IsActive());
    page->SetHelp(1);
    EXPECT_TRUE(tip.IsActive());
    EXPECT_EQ(tip.Heading(), QStringLiteral("预览图设置"));
    EXPECT_EQ(tip.Text(),
              QStringLiteral(
                  "预览图设置包括预览图和皮肤信息两个方面，设置比较直观，但应注意：\r\n"
                  "1.所有设置的位置都是相对于左侧预览框左上角的坐标，以像素为单位。\r\n"
                  "2.皮肤信息中，除皮肤名称是必须的外，其他都不是可选的。如果无需那项，将其设置"
                  "为空即可。\r\n"
                  "3.预览图应紧凑布局，减小大小以提高预览效果。"));
    page->SetHelp(0);
    EXPECT_FALSE(tip.IsActive());

    // Open replaces the page that `tip` belongs to, so from here on the tooltip has to be fetched
    // from the new page.
    Open(PreviewSkin(), 1); // a page made while help is on has it at once
    EXPECT_TRUE(Params().SectionTitles()[0]->ToolTip()->IsActive());
}

TEST_F(PreviewPageTest, ASmallPreviewIsCentredAndClicksDoNothing) {
    auto alone = PreviewSkin({120, 30});
    // Without the candidate windows only the status bar is left, so the preview is exactly its 120
    // × 30 pixels and the centred place can be worked out by hand.
    alone->ClearPicture(HorzCand);
    alone->ClearPicture(VertCand);
    Open(std::move(alone));
    const Shown shown = Show();
    EXPECT_EQ(shown.picture.size(), QSize(120, 30));
    const QSize area = shown.buffer.size();
    // Half of the free space goes to the left and above, rounded down: in an area 501 wide the bar
    // would start at (501 - 120) / 2 = 190.
    EXPECT_EQ(StatusInk(shown), QRect((area.width() - 120) / 2, (area.height() - 30) / 2, 120, 30));

    QTest::mouseClick(&Drawing(), Qt::LeftButton, {}, StatusInk(shown).center());
    EXPECT_TRUE(host.notifies.empty());
    // The tolerance is 0 here: the click must leave every pixel as it was, not just a similar
    // picture.
    EXPECT_TRUE(ImagesNear(Drawing().RenderBuffer(), shown.buffer, 0));
}

TEST_F(PreviewPageTest, APreviewLargerThanTheAreaScrolls) {
    Open(PreviewSkin({2000, 900}));
    // This is the viewport's size as it would be without scroll bars, so the check below tells
    // that the picture is too wide even for the whole area.
    const QSize area = page->DrawingContainer()->maximumViewportSize();
    ASSERT_LT(area.width(), 2000);
    EXPECT_GE(Drawing().width(), 2000);
    EXPECT_GE(Drawing().height(), 900);
    EXPECT_TRUE(page->DrawingContainer()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(page->DrawingContainer()->verticalScrollBar()->isVisible());
    const Shown shown = Show();
    // QRect's bottom is the last row inside, hence the + 1 for the first row below the strip.
    // Taking off the container's top turns it into a row of the drawing: a strip ending at row 23
    // and a container starting at 0 give 24.
    const int belowStrip =
        page->DrawingStrip()->geometry().bottom() + 1 - page->DrawingContainer()->geometry().top();
    EXPECT_EQ(shown.picture.left(), 0);
    EXPECT_GE(shown.picture.top(), belowStrip) << "not under the view strip";
    EXPECT_TRUE(PixelNear(shown.buffer, shown.picture.topLeft() + QPoint(10, 10), kStatusColour));
}

TEST_F(PreviewPageTest, TheStressSampleFillsBothCandidateWindows) {
    CDrawingStrip& strip = *page->DrawingStrip();
    EXPECT_FALSE(strip.GuidesBox()->isVisible()) << "the preview has no guides";
    ASSERT_TRUE(strip.StressBox()->isVisible());
    const QSize normal = Show().picture.size();
    const QImage dc = CreateDeviceContext(96);
    // Checks first that the sample text changes the composed picture at all; otherwise a failure
    // further down could not be told from a check box without effect.
    EXPECT_NE(DrawPreview(*skin, dc, StressSampleText())->Image(), DrawPreview(*skin, dc)->Image());
    strip.StressBox()->setChecked(true);
    EXPECT_GT(Show().picture.width(), normal.width()) << "the long code widens the windows";
    EXPECT_EQ(Drawing().View().sample, StressSampleText());
}

TEST_F(PreviewPageTest, OnlyChangeReportsOfThePagesReachTheMainDialog) {
    // Sends a notification with 0, which means no change, before the real edit. The host's list
    // must then hold only the edit's report, so the page keeps the first one to itself.
    SendNotify(page.get(), PagePreview, 0);
    Type(kVersionText, QStringLiteral("2.0"));
    EXPECT_EQ(TextOf(skin->params.versionText.text), QStringLiteral("2.0"));
    EXPECT_EQ(host.notifies, (Notifies{{PagePreview, 1}}));
}

TEST(PreviewRules, TheTextCutKeepsThirtyUnitsAndWholeCharacters) {
    const QString face = QStringLiteral("😀"); // two units
    // QString counts UTF-16 units, so 29 letters and this character make 31. A plain cut at 30
    // would leave half of the pair, so the whole character goes and 29 units remain; after 28
    // letters it just fits and only the "b" is dropped.
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QString(30, QLatin1Char('a')), QString(30, QLatin1Char('a'))},
        {QString(40, QLatin1Char('a')), QString(30, QLatin1Char('a'))},
        {QString(29, QLatin1Char('a')) + face, QString(29, QLatin1Char('a'))},
        {QString(28, QLatin1Char('a')) + face + QLatin1Char('b'),
         QString(28, QLatin1Char('a')) + face},
    };
    for (const auto& [text, cut] : cases)
        EXPECT_EQ(CutInfoText(text), cut) << text.size();
}

TEST(PreviewRules, FontsGoBetweenTheRecordAndTheDialogAtTheScreensResolution) {
    struct Case {
        int dpi;
        int32_t height;
        int points;
    };
    // A new skin's 12 points at 96 and 144 DPI, and heights that are no whole point size.
    for (const Case& c :
         {Case{96, -16, 12}, Case{144, -24, 12}, Case{96, -15, 11}, Case{120, -13, 8}}) {
        // The image serves only as a carrier of the resolution. At 96 DPI a height of -15 is 15 ×
        // 72 / 96 = 11.25, so 11 points; at 120 DPI -13 is 7.8, so 8 points.
        const QImage screen = CreateDeviceContext(c.dpi);
        LogFont font{};
        font.height = c.height;
        font.weight = 0; // "any weight" reads as normal
        SetText(font.faceName, QStringLiteral("微软雅黑"));
        const FontChoice choice = FontChoiceOf(font, std::nullopt, screen);
        EXPECT_EQ(choice.pointSize, c.points) << c.dpi << " " << c.height;
        EXPECT_EQ(choice.weight, 400);
        EXPECT_EQ(choice.face, QStringLiteral("微软雅黑"));
        EXPECT_FALSE(choice.color);

        uint32_t colour = 0x123456;
        ApplyFontChoice(choice, screen, font, &colour);
        // Going back, 11 points at 96 DPI are 14.67 pixels and 8 points at 120 DPI are 13.33,
        // which round to 15 and 13. The heights in these cases thus survive the round trip
        // although they are no whole point sizes.
        EXPECT_EQ(font.height, -MulDiv(c.points, c.dpi, 72)) << c.dpi << " " << c.height;
        EXPECT_EQ(colour, 0x123456u) << "no colour chosen, none changed";
    }
    LogFont cell{};
    cell.height = 20; // a cell height reads as a smaller character height
    cell.italic = 1;
    const FontChoice fromCell = FontChoiceOf(cell, 0xFFu, CreateDeviceContext(96));
    // Read as a character height, 20 pixels at 96 DPI would be exactly 15 points. A cell also
    // includes the font's internal leading, whose size depends on the font, so the test asks only
    // for less than 15.
    EXPECT_LT(fromCell.pointSize, 15);
    EXPECT_TRUE(fromCell.italic);
    EXPECT_EQ(fromCell.color, 0xFFu);
}

} // namespace
