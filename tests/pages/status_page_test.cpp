/*
 * Builds a status page over a skin held in memory, types into its fields, clicks its buttons and
 * its drawing, and checks the skin, the drawn pixels and the reports that reach the host. Typed
 * text travels from a control into the skin the page points to, from there into the drawing, and a
 * change is reported to the host as a pair of page and code. The page does not own its skin, so
 * the skin has to live as long as the page uses it. Answers to file dialogs must be queued before
 * the click that opens one.
 */
#include "child_controls.h"
#include "dialog_units.h"
#include "help_tooltip.h"
#include "page_host.h"
#include "scripted_prompts.h"
#include "scroll_container.h"
#include "status_page.h"
#include "status_sections.h"
#include "test_skins.h"
#include "up_down_control.h"
#include "window_styles.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Fields the tests type into, by the names the page shows.
const int kLanguageX = FieldControlId(PageStatus, u"语言按钮设置：x");
const int kLanguageY = FieldControlId(PageStatus, u"语言按钮设置：y");
const int kTraditional = FieldControlId(PageStatus, u"语言按钮设置：繁体按钮");
// Dereferenced during static initialisation, so the name must match a row of the table exactly.
// The row's partnerId is the second control of the field: an up-down control for this number, the
// "..." button for a picture.
const FieldRow& kMenuX = *FindFieldRow(PageStatus, u"功能菜单按钮设置：x");
const int kMenuCx = FieldControlId(PageStatus, u"功能菜单按钮设置：cx");
const int kLogo = FieldControlId(PageStatus, u"输入法Logo设置：Logo图片");
const FieldRow& kSimplified = *FindFieldRow(PageStatus, u"语言按钮设置：简体按钮");
const int kTraditionalBrowse = FindFieldRow(PageStatus, u"语言按钮设置：繁体按钮")->partnerId;

// The colours are opaque and written as 0xAARRGGBB, so a drawn pixel can be compared for exact
// equality.
constexpr QRgb kBackground = 0xFF808080;
// The picture of each language state, in state order.
constexpr QRgb kLanguageColors[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
// Shape state 0 draws the full-shape picture; the drawing starts in the other state, with the
// half-shape one.
constexpr QRgb kFullShape = 0xFF000000, kHalfShape = 0xFFFFFFFF;

// A status bar of 120 x 30 with the language, shape and soft keyboard buttons in a row.
std::unique_ptr<CSkinData> StatusSkin(QSize background = {120, 30}) {
    auto skin = MinimalSkin();
    skin->PutPicture(Status, SolidPicture(background.width(), background.height(),
                                          QColor::fromRgb(kBackground)));
    const SkinPicture languages[4] = {SChineseButton, TChineseButton, EnglishButton,
                                      CapsLockButton};
    for (int i = 0; i < 4; ++i)
        skin->PutPicture(languages[i], SolidPicture(20, 20, QColor::fromRgb(kLanguageColors[i])));
    skin->PutPicture(FullShapeButton, SolidPicture(20, 20, QColor::fromRgb(kFullShape)));
    skin->PutPicture(HalfShapeButton, SolidPicture(20, 20, QColor::fromRgb(kHalfShape)));
    skin->PutPicture(SoftkbButton, SolidPicture(20, 20, Qt::magenta));
    skin->params.logoRect = {0, 0, 0, 0};
    // Covers x 10 to 29 and y 5 to 24, so the point {15, 10} used throughout is inside it. The
    // shape button covers x 40 to 59 and the soft keyboard button x 70 to 89, with bare background
    // between them.
    skin->params.langButtonRect = {10, 5, 20, 20};
    skin->params.shapeButtonRect = {40, 5, 20, 20};
    skin->params.softkbButtonRect = {70, 5, 20, 20};
    skin->params.symbolButtonRect = {95, 5, 20, 20};
    skin->params.menuButtonRect = {0, 0, 0, 0};
    return skin;
}

class StatusPageTest : public ::testing::Test {
protected:
    void SetUp() override { Open(StatusSkin()); }

    // Replaces skin and page together. The help flag is set before the page is made, because the
    // page takes its address and a page made with help on must show it at once.
    void Open(std::unique_ptr<CSkinData> newSkin, int help = 0) {
        skin = std::move(newSkin);
        helpOn = help;
        page = std::make_unique<CStatusPage>(&helpOn, prompts);
        ShowPageInHost(*page, host, skin.get());
        // Drops what was sent while the page was being set up, so a test sees just the reports it
        // causes itself.
        host.notifies.clear();
    }
    QWidget* Item(int id) const { return page->ParamDialog()->GetDlgItem(id); }
    // Replaces the whole text in one step, so "42" arrives as one change and not as "4" and then
    // "42".
    void Type(int id, const QString& text) { SetControlText(Item(id), text); }
    CStatusImageDialog& Drawing() const { return page->StatusDrawing(); }
    // The drawing's pixel at a point of the status bar.
    QRgb DrawnAt(QPoint inStatusBar) {
        const QImage buffer = Drawing().RenderBuffer();
        // The point is measured from the corner of a 120 x 30 status bar, so this holds for skins
        // with the default background size.
        const QPoint origin = StatusBarOrigin(buffer.size(), {120, 30});
        return buffer.pixel(origin + inStatusBar);
    }
    void ClickStatusBar(QPoint inStatusBar) {
        // Same sum as for the pixels, but from the widget's size, since the mouse position is in
        // widget coordinates.
        const QPoint origin = StatusBarOrigin(Drawing().size(), {120, 30});
        QTest::mouseClick(&Drawing(), Qt::LeftButton, {}, origin + inStatusBar);
    }

    // The page is declared last and so destroyed first, while the skin, help flag, prompts and
    // host it was given still exist.
    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin;
    std::unique_ptr<CStatusPage> page;
};

TEST_F(StatusPageTest, SectionsAndFieldsStandWhereTheTableSays) {
    CSkinParamDialog& params = *page->ParamDialog();
    // Fatal on a mismatch, because the loop indexes both lists with the same counter.
    ASSERT_EQ(params.SectionTitles().size(), kStatusTable.sections.size());
    for (std::size_t i = 0; i < kStatusTable.sections.size(); ++i) {
        const FieldSection& title = kStatusTable.sections[i];
        QWidget* label = params.SectionTitles()[i]->Window();
        SCOPED_TRACE(QString::fromUtf16(title.title).toStdString());
        EXPECT_EQ(ControlText(label), QString::fromUtf16(title.title));
        EXPECT_EQ(ControlId(label), IDC_TITLE);
        EXPECT_EQ(label->geometry(),
                  DialogUnitsToPixels(&params, QRect(7, title.Y(false), title.titleWidth, 8)));
    }
    // Every identifier of the page names one control of the kind its place in a section says.
    for (int id = kStatusBackgroundField; id <= kLastStatusDependentId; ++id) {
        // The identifiers run without gaps, so a missing control shows up as a null item here.
        QWidget* control = Item(id);
        ASSERT_NE(control, nullptr) << id;
        const ControlKind kind = ControlKindOf(control);
        EXPECT_TRUE(kind == ControlKind::Edit || kind == ControlKind::UpDown ||
                    (kind == ControlKind::PushButton && ControlText(control) == "..."))
            << id;
    }
    // Written as plain numbers, here 65 and 45 dialog units, because the loop over the titles
    // takes its positions from the table and would follow a wrong entry.
    EXPECT_EQ(Item(4357)->geometry().topLeft(),
              DialogUnitsToPixels(&params, QRect(7 + 58, 33 + 12, 30, 10)).topLeft());
    // Lines of a section are 14 units apart: three steps down gives 87 + 40 + 42 = 169.
    EXPECT_EQ(Item(4376)->geometry(),
              DialogUnitsToPixels(&params, QRect(7 + 36, 87 + 40 + 14 * 3, 93, 10)));
    EXPECT_EQ(Item(4424)->geometry(),
              DialogUnitsToPixels(&params, QRect(7 + 131, 379 + 39, 12, 11)));
    EXPECT_TRUE(ControlStyle(Item(kStatusBackgroundBrowse)) & BS_DEFPUSHBUTTON);
}

TEST_F(StatusPageTest, FieldsShowTheSkinsValues) {
    EXPECT_EQ(ControlText(Item(4353)), QStringLiteral("IMS:\\Status.png"));
    EXPECT_EQ(ControlText(Item(4355)), QString()); // no logo
    EXPECT_EQ(ControlText(Item(4374)), QStringLiteral("IMS:\\TChineseButton.png"));
    // A name longer than its field shows from its start, "IMS:\\", as it reads.
    auto* language = qobject_cast<QLineEdit*>(Item(4374));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->cursorPosition(), 0);
    EXPECT_EQ(ControlText(Item(4401)), QString());
    EXPECT_EQ(ControlText(Item(kLanguageX)), QStringLiteral("10"));
    EXPECT_EQ(ControlText(Item(4383)), QStringLiteral("20"));
    for (int id = kFirstStatusDependentId; id <= kLastStatusDependentId; ++id)
        EXPECT_TRUE(Item(id)->isEnabled()) << id;
}

TEST_F(StatusPageTest, ValuesBeyondTheRangeShowAtTheNearestEndMarkedAndStayAsStored) {
    // The editor brings an opened file into the ranges before a page shows it; a page handed
    // such values shows them at the range's ends, marked, and writes none of them.
    auto damaged = StatusSkin();
    // Covers the cases in one rectangle: x above the range, y below it, the width exactly at the
    // upper end of 1000, and the height far above.
    damaged->params.menuButtonRect = {5000, -3, 1000, 47617};
    Open(std::move(damaged));
    const auto* spin = static_cast<UpDownControl*>(Item(kMenuX.partnerId));
    // The expected text comes from the up-down control's own formatting, so the test does not
    // depend on how 1000 is written.
    EXPECT_EQ(ControlText(Item(kMenuX.id)), spin->FormatValue(1000));
    EXPECT_EQ(skin->params.menuButtonRect, (SkinRect{5000, -3, 1000, 47617}));
    EXPECT_EQ(Item(kMenuX.id)->palette().color(QPalette::Text), QColor(Qt::red));
    // The field shows 1000, so the tooltip is where the user can still read the stored 5000.
    EXPECT_TRUE(Item(kMenuX.id)->toolTip().contains(QStringLiteral("5000")));
    EXPECT_TRUE(Item(kMenuCx)->toolTip().isEmpty()) << "1000 is in the range";
    // The second number is the code, and 1 reports a change to the skin. Merely showing clamped
    // values must not send one.
    EXPECT_TRUE(host.notifies.empty() || std::all_of(host.notifies.begin(), host.notifies.end(),
                                                     [](const auto& n) { return n.second == 0; }));
}

TEST_F(StatusPageTest, ANumberTypedIsStoredAndReported) {
    Type(kLanguageX, QStringLiteral("42"));
    EXPECT_EQ(skin->params.langButtonRect.x, 42);
    // Compares the whole list: one edit gives exactly one report.
    EXPECT_EQ(host.notifies, (std::vector<std::pair<intptr_t, intptr_t>>{{PageStatus, 1}}));
    Type(kLanguageX, QStringLiteral("1001")); // beyond the maximum: the last valid value stays
    EXPECT_EQ(skin->params.langButtonRect.x, 42);
    // Zero is a valid value at the low end and must not be taken for an empty or failed entry.
    Type(kLanguageY, QStringLiteral("0"));
    EXPECT_EQ(skin->params.langButtonRect.y, 0);
}

TEST_F(StatusPageTest, AMovedButtonShowsInTheDrawingAtOnce) {
    EXPECT_EQ(DrawnAt({15, 10}), kLanguageColors[0]);
    Type(kLanguageX, QStringLiteral("90")); // the language button moves to the right end
    EXPECT_EQ(DrawnAt({15, 10}), kBackground);
    // The button now covers x 90 to 109. This point also lies in the symbol button's rectangle, x
    // 95 to 114, and the language colour is still expected.
    EXPECT_EQ(DrawnAt({95, 10}), kLanguageColors[0]);
}

TEST_F(StatusPageTest, ClearingTheBackgroundDisablesEveryOtherFieldAndBlanksTheDrawing) {
    Type(kStatusBackgroundField, QString());
    EXPECT_FALSE(skin->HasPicture(Status));
    for (int id = kFirstStatusDependentId; id <= kLastStatusDependentId; ++id)
        EXPECT_FALSE(Item(id)->isEnabled()) << id;
    // The background field and its button must stay usable, or there would be no way to give the
    // skin a background again.
    EXPECT_TRUE(Item(kStatusBackgroundField)->isEnabled());
    EXPECT_TRUE(Item(kStatusBackgroundBrowse)->isEnabled());
    ASSERT_FALSE(host.notifies.empty());
    EXPECT_EQ(host.notifies.back(), (std::pair<intptr_t, intptr_t>{PageStatus, 1}));
    const QImage drawing = Drawing().RenderBuffer();
    // Samples a grid of every seventh pixel and stops at the first one that is not white.
    for (int y = 0; y < drawing.height(); y += 7)
        for (int x = 0; x < drawing.width(); x += 7)
            ASSERT_EQ(drawing.pixel(x, y), 0xFFFFFFFF) << x << "," << y;
}

TEST_F(StatusPageTest, ASkinWithoutBackgroundLeavesOnlyTheBackgroundFieldUsable) {
    auto bare = StatusSkin();
    // Cleared before the page sees the skin, so this tests the state set on loading, not the
    // reaction to an edit.
    bare->ClearPicture(Status);
    Open(std::move(bare));
    EXPECT_EQ(ControlText(Item(4353)), QString());
    EXPECT_TRUE(Item(kStatusBackgroundField)->isEnabled());
    EXPECT_FALSE(Item(kLogo)->isEnabled());
    EXPECT_FALSE(Item(4424)->isEnabled());
    ClickStatusBar({15, 10}); // nothing to click on
    EXPECT_EQ(Drawing().States().language, 0);
}

TEST_F(StatusPageTest, PictureFieldsFollowTheirText) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    // The pictures differ in width, 16 here against 20 for the skin's buttons, so the width tells
    // which one a slot holds.
    ASSERT_TRUE(SolidPicture(16, 12, Qt::cyan)->SavePngFile(png));
    const QString text = dir.filePath(QStringLiteral("readme.txt"));
    ASSERT_TRUE(WriteAll(text, "plain text"));

    // Text with this prefix names a picture already in the skin and is not read as a path, so
    // nothing is loaded.
    Type(kSimplified.id, QStringLiteral("IMS:\\typed over")); // the prefix keeps the picture
    EXPECT_EQ(skin->GetPicture(SChineseButton)->Width(), 20);
    Type(kLogo, png);
    ASSERT_TRUE(skin->HasPicture(Logo));
    EXPECT_EQ(skin->GetPicture(Logo)->Width(), 16);
    EXPECT_TRUE(Item(kLogo)->toolTip().isEmpty());

    // A file that is no picture leaves the slot as it was and says so in the field, never in
    // a box.
    Type(kLogo, text);
    ASSERT_TRUE(skin->HasPicture(Logo));
    EXPECT_EQ(skin->GetPicture(Logo)->Width(), 16);
    EXPECT_EQ(Item(kLogo)->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_FALSE(Item(kLogo)->toolTip().isEmpty());
    // Typing the good path again must take away both the red text and the tooltip left by the
    // failed file.
    Type(kLogo, png);
    EXPECT_NE(Item(kLogo)->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(Item(kLogo)->toolTip().isEmpty());
    Type(kLogo, QString());
    EXPECT_FALSE(skin->HasPicture(Logo));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(StatusPageTest, BrowseWritesTheChosenPathAndCancelKeepsEverything) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("simplified.png"));
    ASSERT_TRUE(SolidPicture(24, 24, Qt::darkRed)->SavePngFile(png));

    // An empty optional answers the dialog as cancelled: text, picture and reports must all stay
    // as they were.
    prompts.fileAnswers = {std::nullopt};
    QTest::mouseClick(Item(kSimplified.partnerId), Qt::LeftButton);
    EXPECT_EQ(ControlText(Item(kSimplified.id)), QStringLiteral("IMS:\\SChineseButton.png"));
    EXPECT_EQ(skin->GetPicture(SChineseButton)->Width(), 20);
    EXPECT_TRUE(host.notifies.empty());

    prompts.fileAnswers = {png};
    QTest::mouseClick(Item(kSimplified.partnerId), Qt::LeftButton);
    // The record of dialogs keeps growing over the test, so the second browse is at index 1.
    ASSERT_EQ(prompts.fileDialogs.size(), 2u);
    EXPECT_EQ(prompts.fileDialogs[1].filterText, QStringLiteral("PNG文件(*.PNG)"));
    EXPECT_EQ(prompts.fileDialogs[1].patterns, QStringList{QStringLiteral("*.png")});
    EXPECT_EQ(ControlText(Item(kSimplified.id)), png);
    EXPECT_EQ(skin->GetPicture(SChineseButton)->Width(), 24);
    EXPECT_EQ(host.notifies.size(), 1u) << "one write-back, through the field's text";
}

TEST_F(StatusPageTest, PictureDialogsStartAtTheFieldsFileOrInTheFolderLastChosen) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("simplified.png"));
    ASSERT_TRUE(SolidPicture(24, 24, Qt::darkRed)->SavePngFile(png));
    // One answer for each click below: the first chooses the file, the other two cancel and serve
    // just to record where the dialogs started.
    prompts.fileAnswers = {png, std::nullopt, std::nullopt};
    QTest::mouseClick(Item(kSimplified.partnerId), Qt::LeftButton); // the simplified button's "..."
    QTest::mouseClick(Item(kSimplified.partnerId), Qt::LeftButton); // its field names the file now
    QTest::mouseClick(Item(kTraditionalBrowse),
                      Qt::LeftButton); // another field holds the skin's picture
    ASSERT_EQ(prompts.fileDialogs.size(), 3u);
    EXPECT_EQ(prompts.fileDialogs[1].initialPath, QFileInfo(png).absoluteFilePath());
    // This field holds an "IMS:" name, which is no file on disk, so the folder of the last choice
    // is used.
    EXPECT_EQ(prompts.fileDialogs[2].initialPath, QFileInfo(dir.path()).absoluteFilePath());
}

TEST_F(StatusPageTest, EnterInAFieldRunsNoCommandAndOnTheDefaultButtonBrowses) {
    // The background's "..." is the default button: Enter in the background's own field, in a
    // number field or in another picture field must not open its dialog.
    for (int field : {kStatusBackgroundField, kLanguageX, kTraditional}) {
        Item(field)->setFocus();
        // Return and the keypad's Enter are different keys in Qt, and both are tried.
        QTest::keyClick(Item(field), Qt::Key_Return);
        QTest::keyClick(Item(field), Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_TRUE(prompts.fileDialogs.empty());
    EXPECT_TRUE(host.notifies.empty());
    EXPECT_EQ(ControlText(Item(kLanguageX)), QStringLiteral("10"));

    Item(kStatusBackgroundBrowse)->setFocus();
    // With the focus on the button itself, Enter does open its dialog, so the empty list above is
    // not due to keys being lost.
    QTest::keyClick(Item(kStatusBackgroundBrowse), Qt::Key_Return);
    EXPECT_EQ(prompts.fileDialogs.size(), 1u);
}

TEST_F(StatusPageTest, ClicksInTheDrawingSwitchTheButtonStates) {
    std::vector<QRgb> shown;
    for (int click = 0; click < 4; ++click) {
        // The click at {15, 10} and the pixel read at {20, 15} are both inside the language
        // button. Its state goes 0, 1, 2, 3 and back to 0, so the first colour seen is that of
        // state 1.
        ClickStatusBar({15, 10});
        shown.push_back(DrawnAt({20, 15}));
    }
    EXPECT_EQ(shown, (std::vector<QRgb>{kLanguageColors[1], kLanguageColors[2], kLanguageColors[3],
                                        kLanguageColors[0]}));
    EXPECT_EQ(DrawnAt({50, 15}), kHalfShape);
    ClickStatusBar({45, 10});
    EXPECT_EQ(DrawnAt({50, 15}), kFullShape);
    ClickStatusBar({75, 10}); // the soft keyboard button does not react
    EXPECT_EQ(Drawing().States().language, 0);
    // One click has taken the shape from 1 to 0, while the symbol state, not clicked, is still 1.
    EXPECT_EQ(Drawing().States().shape, 0);
    EXPECT_EQ(Drawing().States().symbol, 1);
    EXPECT_TRUE(host.notifies.empty()) << "states are not part of the skin";
}

TEST_F(StatusPageTest, AnotherSkinReloadsTheFieldsAndKeepsTheButtonStates) {
    auto withLogo = StatusSkin();
    withLogo->PutPicture(Logo, SolidPicture(8, 8, Qt::black));
    page->SetSkin(withLogo.get());
    EXPECT_EQ(ControlText(Item(kLogo)), QStringLiteral("IMS:\\Logo.png"));
    // Moves the language state from 0 to 1, which the next skin must leave alone.
    ClickStatusBar({15, 10});
    auto withoutLogo = StatusSkin();
    withoutLogo->params.langButtonRect.x = 33;
    page->SetSkin(withoutLogo.get());
    EXPECT_EQ(ControlText(Item(kLogo)), QString());
    EXPECT_EQ(ControlText(Item(kLanguageX)), QStringLiteral("33"));
    EXPECT_EQ(Drawing().States().language, 1);
    // Showing another skin changes nothing in it: no change report reaches the main dialog.
    EXPECT_EQ(std::count(host.notifies.begin(), host.notifies.end(),
                         std::pair<intptr_t, intptr_t>{PageStatus, 1}),
              0);
    EXPECT_EQ(withoutLogo->params.langButtonRect.x, 33);
    // Moving the pointer leaves the skin at the same address, so the page still points to a live
    // object after the local variables are gone.
    skin = std::move(withoutLogo); // outlives the page's pointer
}

TEST_F(StatusPageTest, OnlyChangeReportsOfThePagesReachTheMainDialog) {
    // Code 0 means nothing changed, and the page keeps it to itself even under its own identifier.
    SendNotify(page.get(), PageStatus, 0);
    EXPECT_TRUE(host.notifies.empty());
    // 1 and 4 are the ends of the accepted range; 0, 5 and -1 lie outside it and are dropped.
    for (intptr_t id : {0, 1, 4, 5, -1})
        SendNotify(page.get(), id, 1);
    EXPECT_EQ(host.notifies, (std::vector<std::pair<intptr_t, intptr_t>>{{1, 1}, {4, 1}}));
}

TEST_F(StatusPageTest, ABackgroundLargerThanTheAreaScrollsFromTheLeftEdge) {
    Open(StatusSkin({2000, 900}));
    // The size the viewport would have with its scroll bars hidden, so the check does not depend
    // on whether they show yet.
    const QSize area = page->DrawingContainer()->maximumViewportSize();
    ASSERT_LT(area.width(), 2000);
    EXPECT_GE(Drawing().width(), 2000);
    EXPECT_GE(Drawing().height(), 900);
    EXPECT_TRUE(page->DrawingContainer()->horizontalScrollBar()->isVisible());
    const QImage drawing = Drawing().RenderBuffer();
    // Column 0 at half the height of 900 must already be background: a picture wider than the area
    // starts at the left edge instead of being centred.
    EXPECT_EQ(drawing.pixel(0, 450), kBackground);
}

TEST_F(StatusPageTest, TitlesAreBlueOnTheButtonFaceAndLabelsInTheTextColour) {
    CSkinParamDialog& params = *page->ParamDialog();
    const std::optional<ControlColors> title =
        params.OnCtlColor(params.SectionTitles()[0]->Window());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, QColor(0, 102, 204));
    EXPECT_EQ(title->background.color(), params.palette().button().color());
    QWidget* label = nullptr;
    // The label is searched for by its text, which must match to the full-width colon.
    for (QWidget* child : params.findChildren<QWidget*>())
        if (ControlText(child) == QStringLiteral("背景图片："))
            label = child;
    ASSERT_NE(label, nullptr);
    const std::optional<ControlColors> normal = params.OnCtlColor(label);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->text, QApplication::palette().color(QPalette::WindowText));
}

TEST_F(StatusPageTest, HelpFollowsTheSwitchOnEveryTitle) {
    auto activeTips = [&] {
        int active = 0;
        // Each active tooltip adds 1, so the sum can be compared with the number of titles, seven.
        for (const auto& title : page->ParamDialog()->SectionTitles())
            active += title->ToolTip()->IsActive();
        return active;
    };
    EXPECT_EQ(activeTips(), 0);
    page->SetHelp(1);
    EXPECT_EQ(activeTips(), 7);
    const CQirToolTip& first = *page->ParamDialog()->SectionTitles()[0]->ToolTip();
    EXPECT_EQ(first.Heading(), QStringLiteral("背景图片"));
    // Checking both the start and the end shows that the long text is neither cut off nor missing
    // its last paragraph.
    EXPECT_TRUE(first.Text().startsWith(QStringLiteral("该图片的大小即为状态栏大小")));
    EXPECT_TRUE(
        first.Text().endsWith(QStringLiteral("3.该图是必须的，透明空图可实现无背景效果。")));
    page->SetHelp(0);
    EXPECT_EQ(activeTips(), 0);

    Open(StatusSkin(), 1); // a page made while help is on has it at once
    EXPECT_EQ(activeTips(), 7);
    EXPECT_EQ(page->ParamDialog()->SectionTitles()[6]->ToolTip()->Heading(),
              QStringLiteral("功能菜单按钮设置"));
}

TEST(StatusPageColumn, ScrollsOverTheExtraHeightWhenMadeBeforeItsWindowShows) {
    // The main dialog makes its first page while it is still hidden.
    ScriptedPrompts prompts;
    int helpOn = 0;
    auto skin = StatusSkin();
    PageHost host;
    // Hidden before the page is created, so the first layout happens without a visible window. The
    // steps of opening are written out here because their order is what is tested.
    host.hide();
    CStatusPage page(&helpOn, prompts);
    page.CreatePage(PageHost::PageRect(), &host, skin.get());
    page.SetSkin(skin.get());
    host.show();
    // Showing the window queues layout work, which has to run before any size is read.
    QCoreApplication::processEvents();
    CScrollContainer& column = *page.ParamContainer();
    const QSize visible = column.viewport()->size();
    // The column is as wide as the viewport, so there is nothing to scroll sideways, and 375
    // pixels taller, which is the distance the vertical bar covers.
    EXPECT_EQ(page.ParamDialog()->size(), QSize(visible.width(), visible.height() + 375));
    EXPECT_TRUE(column.verticalScrollBar()->isVisible());
    EXPECT_FALSE(column.horizontalScrollBar()->isVisible());
    EXPECT_EQ(column.verticalScrollBar()->value(), 0);
}

} // namespace
