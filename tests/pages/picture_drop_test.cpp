/*
 * Drives picture files into pages in two ways: by dropping them on controls or drawings, and by
 * changing a file on disk that a field already names. The fixture builds a skin, a status page and
 * a host, and the tests then read the result from the skin, the field's text and the notifications
 * the host recorded. Test pictures differ in width, so a width tells which file was loaded last.
 * The reload fixture adds a logo field that is already watching a file, and its tests wait in the
 * event loop for the watch to act.
 */
#include "cand_page.h"
#include "cand_sections.h"
#include "child_controls.h"
#include "file_drops.h"
#include "page_host.h"
#include "picture_watch.h"
#include "preview_page.h"
#include "scripted_prompts.h"
#include "status_page.h"
#include "status_sections.h"
#include "test_skins.h"

#include <QDir>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Identifiers of the logo row's text field and of the browse button beside it.
constexpr int kLogoField = 4355, kLogoBrowse = 4356;
// Watching a file is no timed matter: a bound far beyond the settling time only ends a failing
// test.
constexpr int kWatchBoundMs = 10000;

// The logo is 20 pixels wide, a width no test file uses, so a logo width of 20 later means that
// nothing was loaded.
std::unique_ptr<CSkinData> StatusSkin(bool withBackground = true) {
    auto skin = MinimalSkin();
    if (!withBackground)
        skin->ClearPicture(Status);
    skin->PutPicture(Logo, SolidPicture(20, 20, Qt::magenta));
    return skin;
}

class PictureDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Open(StatusSkin());
    }
    // The old page goes first, since it holds a pointer to the skin that is replaced next. The
    // notifications are cleared last, because showing the page may already have caused some, and
    // the tests count only what follows.
    void Open(std::unique_ptr<CSkinData> newSkin) {
        page.reset();
        skin = std::move(newSkin);
        page = std::make_unique<CStatusPage>(&helpOn, prompts);
        ShowPageInHost(*page, host, skin.get());
        host.notifies.clear();
    }
    CSkinParamDialog& Params() const { return *page->ParamDialog(); }
    QWidget* Item(int id) const { return Params().GetDlgItem(id); }
    // Looks through the direct children only and wants a static control with exactly this text,
    // colon included. It gives null when there is none.
    QWidget* LabelOf(const QString& text) const {
        for (QWidget* child : Params().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (ControlKindOf(child) == ControlKind::Static && ControlText(child) == text)
                return child;
        }
        return nullptr;
    }
    // Writes a picture 10 pixels high and returns its path; a second call with the same name
    // writes over the first file. The check is an EXPECT because gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    QString Png(const QString& name, int width, QColor color = Qt::cyan) const {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(SolidPicture(width, 10, color)->SavePngFile(path));
        return path;
    }
    // A missing logo gives -1, which no real width can equal, so a lost picture fails a comparison
    // instead of crashing the test.
    int LogoWidth() const {
        const Picture* logo = skin->GetPicture(Logo);
        return logo ? logo->Width() : -1;
    }
    // A mark means both signs together: red text and a tooltip that is not empty.
    bool FieldIsMarked(int id) const {
        return Item(id)->palette().color(QPalette::Text) == QColor(Qt::red) &&
               !Item(id)->toolTip().isEmpty();
    }

    // Members are destroyed in reverse order, so the page goes before the skin, prompts and host
    // it refers to, and the directory with the files goes last.
    QTemporaryDir dir;
    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin;
    std::unique_ptr<CStatusPage> page;
};

TEST_F(PictureDropTest, OnlyOnePngFileIsTakenByAPictureRow) {
    const QString png = Png(QStringLiteral("logo.png"), 16);
    const QString capitals = Png(QStringLiteral("LOGO2.PNG"), 17);
    const QString skinFile = dir.filePath(QStringLiteral("other.ims"));
    const QString text = dir.filePath(QStringLiteral("readme.txt"));
    ASSERT_TRUE(QFile::copy(SampleSkinPath(), skinFile));
    ASSERT_TRUE(WriteAll(text, "plain text"));
    const QString folder = dir.filePath(QStringLiteral("pictures.png"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // Each case is judged by the logo's width alone: 16 or 17 means that file was taken, 20 that
    // the drop was refused.
    struct Case {
        const char* what;
        QStringList paths;
        int width; // of the logo afterwards; 20 is the skin's own
    };
    const Case cases[] = {
        {"a PNG", {png}, 16},
        {"a PNG in capitals", {capitals}, 17},
        {"a skin file", {skinFile}, 20},
        {"a text file", {text}, 20},
        {"two PNG files", {png, capitals}, 20},
        {"a folder named like a PNG", {folder}, 20},
        {"a PNG that is not there", {dir.filePath(QStringLiteral("gone.png"))}, 20},
    };
    for (const Case& c : cases) {
        // A fresh skin and page for each case, or a logo taken in one case would still be there in
        // the next.
        Open(StatusSkin());
        const bool taken = c.width != 20;
        // Entering and dropping are tried with separate drags and must agree, so a refused file is
        // turned away before it is let go.
        EXPECT_EQ(FileDrag(c.paths).EntersOn(Item(kLogoField)), taken) << c.what;
        EXPECT_EQ(FileDrag(c.paths).DropOn(Item(kLogoField)), taken) << c.what;
        EXPECT_EQ(LogoWidth(), c.width) << c.what;
        EXPECT_EQ(ControlText(Item(kLogoField)),
                  taken ? c.paths.front() : QStringLiteral("IMS:\\Logo.png"))
            << c.what;
        // A taken file is reported to the host and a refused one leaves no trace there.
        EXPECT_EQ(host.notifies.empty(), !taken) << c.what;
    }
    // Refusals are silent: none of the cases brought up a message.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PictureDropTest, TheRowsLabelAndBrowseButtonTakeTheDropForTheirField) {
    const QString first = Png(QStringLiteral("first.png"), 11);
    const QString second = Png(QStringLiteral("second.png"), 12);
    QWidget* label = LabelOf(QStringLiteral("Logo图片："));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(FileDrag({first}).DropOn(label));
    EXPECT_EQ(LogoWidth(), 11);
    // The second file differs from the first, so this shows the button works by itself and the
    // width is not left over from the label's drop.
    EXPECT_TRUE(FileDrag({second}).DropOn(Item(kLogoBrowse)));
    EXPECT_EQ(LogoWidth(), 12);
    EXPECT_EQ(ControlText(Item(kLogoField)), second);
    // The position labels of the section belong to no picture.
    EXPECT_FALSE(FileDrag({first}).EntersOn(LabelOf(QStringLiteral("Logo位置："))));
}

TEST_F(PictureDropTest, TheSameFileDroppedAgainIsReadAgain) {
    const QString png = Png(QStringLiteral("logo.png"), 16);
    ASSERT_TRUE(FileDrag({png}).DropOn(Item(kLogoField)));
    // The path stays the same while the content grows from 16 to 18 pixels. The field's text
    // therefore does not change on the second drop, and a reload that depended on a changed text
    // would leave 16.
    Png(QStringLiteral("logo.png"), 18);
    ASSERT_TRUE(FileDrag({png}).DropOn(Item(kLogoField)));
    EXPECT_EQ(LogoWidth(), 18);
}

TEST_F(PictureDropTest, DisabledFieldsRefuseOnEveryPartOfTheirRow) {
    Open(StatusSkin(false)); // no background: only the background field is usable
    const QString png = Png(QStringLiteral("logo.png"), 16);
    ASSERT_FALSE(Item(kLogoField)->isEnabled());
    // The label stays part of the row here: it must refuse because its field is disabled, though
    // it took drops in the test above.
    for (QWidget* part :
         {Item(kLogoField), Item(kLogoBrowse), LabelOf(QStringLiteral("Logo图片："))})
        EXPECT_FALSE(FileDrag({png}).DropOn(part));
    EXPECT_EQ(LogoWidth(), 20);
    // The background takes it, and the fields that depend on it come alive.
    EXPECT_TRUE(FileDrag({png}).DropOn(Item(kStatusBackgroundField)));
    EXPECT_TRUE(Item(kLogoField)->isEnabled());
}

TEST_F(PictureDropTest, APngDroppedOnTheDrawingBecomesThePagesBackground) {
    const QString png = Png(QStringLiteral("back.png"), 150, Qt::darkGreen);
    EXPECT_TRUE(FileDrag({png}).DropOn(page->DrawingDialog()));
    EXPECT_EQ(skin->GetPicture(Status)->Width(), 150);
    EXPECT_EQ(ControlText(Item(kStatusBackgroundField)), png);
    // Read right after the drop with no event processing between, so the drawing must be up to
    // date when the drop returns.
    EXPECT_EQ(page->DrawingDialog()->GetDrawnSize(), QSize(150, 10)) << "repainted at once";

    CCandPage cand(false, &helpOn, prompts);
    ShowPageInHost(cand, host, skin.get());
    EXPECT_TRUE(FileDrag({png}).DropOn(cand.DrawingDialog()));
    // The same flag that made the page chooses the fields, so the slot looked at is the one this
    // page edits.
    EXPECT_EQ(skin->GetPicture(CandFieldsOf(false).background)->Width(), 150);
    EXPECT_EQ(ControlText(cand.ParamDialog()->GetDlgItem(CandId::kBackground)), png);

    // The preview page has no picture of its own to take it.
    CPreviewPage preview(&helpOn, prompts);
    ShowPageInHost(preview, host, skin.get());
    EXPECT_FALSE(FileDrag({png}).EntersOn(preview.DrawingDialog()));
}

// --- Live reload ----------------------------------------------------------------------------

class PictureReloadTest : public PictureDropTest {
protected:
    // The base set-up has to come first, since it makes the page whose field is filled here.
    void SetUp() override {
        PictureDropTest::SetUp();
        path = Png(QStringLiteral("logo.png"), 16);
        SetControlText(Item(kLogoField), path);
        // Text set in the field loads at once, without waiting; only later changes of the file go
        // through the watch.
        ASSERT_EQ(LogoWidth(), 16);
        ASSERT_EQ(Params().WatchedPictureFile(kLogoField), QFileInfo(path).absoluteFilePath());
        host.notifies.clear();
    }
    bool WaitForLogoWidth(int width) {
        return QTest::qWaitFor([&] { return LogoWidth() == width; }, kWatchBoundMs);
    }

    QString path;
};

TEST_F(PictureReloadTest, ASavedFileIsReadAgainAndRepainted) {
    Png(QStringLiteral("logo.png"), 24, Qt::yellow);
    ASSERT_TRUE(WaitForLogoWidth(24));
    ASSERT_FALSE(host.notifies.empty()) << "the page lays out and repaints";
    // Only the last notification is compared, because one reload may send more than one.
    EXPECT_EQ(host.notifies.back(), std::make_pair(intptr_t(PageStatus), intptr_t(1)));
    EXPECT_FALSE(FieldIsMarked(kLogoField));
    EXPECT_EQ(ControlText(Item(kLogoField)), path);

    // Written anew and renamed over the old file, as many image editors save; twice, so the
    // second save shows the watch was set up again on the new file.
    for (int width : {30, 31}) {
        const QString fresh = Png(QStringLiteral("logo.png.tmp"), width);
        // std::rename replaces an existing target on POSIX systems, whereas QFile::rename refuses
        // to. The temporary file lies in the same directory, so the move stays within one file
        // system.
        ASSERT_EQ(std::rename(QFile::encodeName(fresh), QFile::encodeName(path)), 0);
        ASSERT_TRUE(WaitForLogoWidth(width)) << width;
    }
}

TEST_F(PictureReloadTest, AFileThatNoLongerDecodesKeepsThePictureAndMarksTheField) {
    // The file begins like a PNG but holds no picture, as when it is read in the middle of a save.
    ASSERT_TRUE(WriteAll(path, "\x89PNG half written"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FieldIsMarked(kLogoField); }, kWatchBoundMs));
    EXPECT_EQ(LogoWidth(), 16);
    EXPECT_TRUE(host.notifies.empty()) << "nothing changed";
    // The next good save is read again and clears the mark.
    Png(QStringLiteral("logo.png"), 26);
    ASSERT_TRUE(WaitForLogoWidth(26));
    EXPECT_FALSE(FieldIsMarked(kLogoField));
}

TEST_F(PictureReloadTest, TheWatchEndsWithTheFieldsTextAndWithThePage) {
    SetControlText(Item(kLogoField), QStringLiteral("IMS:\\Logo.png"));
    // A picture inside the skin is no file on disk, so the field has nothing to watch.
    EXPECT_EQ(Params().WatchedPictureFile(kLogoField), QString());
    // A file that does not load is not watched either.
    SetControlText(Item(kLogoField), dir.filePath(QStringLiteral("missing.png")));
    EXPECT_EQ(Params().WatchedPictureFile(kLogoField), QString());
    SetControlText(Item(kLogoField), path);
    ASSERT_FALSE(Params().WatchedPictureFile(kLogoField).isEmpty());

    // Another skin shows its own picture: the file is no longer what the field holds.
    auto other = StatusSkin();
    page->SetSkin(other.get());
    EXPECT_EQ(Params().WatchedPictureFile(kLogoField), QString());
    Png(QStringLiteral("logo.png"), 28);
    // Nothing can be waited for when nothing should happen, so the test lets three settling times
    // pass and then looks for a change.
    QTest::qWait(3 * PictureFileWatch::kSettleMs);
    EXPECT_EQ(other->GetPicture(Logo)->Width(), 20);
    // The page goes back to the fixture's skin before the local one is destroyed at the end of the
    // test.
    page->SetSkin(skin.get());

    SetControlText(Item(kLogoField), path);
    ASSERT_FALSE(Params().WatchedPictureFile(kLogoField).isEmpty());
    page->DestroyWindow();
    // The parameter dialog can still be asked after its window is gone, and it must have dropped
    // the watch.
    EXPECT_EQ(Params().WatchedPictureFile(kLogoField), QString());
}

} // namespace
