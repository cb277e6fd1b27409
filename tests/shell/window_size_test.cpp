/*
 * Measures the editor window in real pixels while it is enlarged, shrunk and opened again. The
 * layout test notes the geometry at the least size and expects later geometry to differ by the
 * growth alone, for a page that was there before as well as for one made afterwards. The other
 * tests follow the window size through QSettings into the next dialog and check the fitting
 * function on plain numbers. Each dialog test starts with no saved size, because a stored one
 * would change the size the window opens with.
 */
#include "editor_dialog_run.h"
#include "pixel_checks.h"
#include "scripted_prompts.h"
#include "skin_edit_dialog.h"
#include "skin_edit_page.h"
#include "skin_image_dialog.h"
#include "test_skins.h"

#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using D = CSkinEditDialog;

// Where the page's drawing shows its picture (what is not the white backdrop), in the drawing
// area's pixels (offscreen: one device pixel each).
QRect PictureInArea(CSkinEditPage& page) {
    // Bounds found in the drawing's own image are moved by the drawing's position in its parent:
    // ink starting at (10, 20) in a drawing at (5, 0) gives (15, 20). Pure white pixels at the
    // picture's rim count as backdrop, so results are only comparable for the same picture.
    CSkinImageDialog& drawing = *page.DrawingDialog();
    const QImage shown = drawing.RenderBuffer();
    return InkBounds(shown, shown.rect(), [](QRgb pixel) { return pixel != 0xFFFFFFFF; })
        .translated(drawing.pos());
}

// Pending events are handled before returning, so layouts have settled when the caller reads a
// geometry.
void Resize(D& dialog, QSize size) {
    dialog.resize(size);
    QCoreApplication::processEvents();
}

class WindowSizeTest : public ::testing::Test {
protected:
    // Removing the key also removes what is stored below it, such as window/size. TearDown does
    // the same, so no later test inherits a size from here.
    void SetUp() override {
        QSettings().remove(QStringLiteral("window"));
        ASSERT_TRUE(QFile::copy(SampleSkinPath(), skinPath));
    }
    void TearDown() override { QSettings().remove(QStringLiteral("window")); }

    QTemporaryDir dir;
    const QString skinPath = dir.filePath(QStringLiteral("Canvas.ims"));
    ScriptedPrompts prompts;
};

TEST_F(WindowSizeTest, TheDrawingAreaTakesTheGrowthTheColumnKeepsItsWidthThePictureStaysCentred) {
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        const QSize least = dialog.size();
        EXPECT_EQ(dialog.minimumSize(), least);
        CSkinEditPage& status = *dialog.Page(1);
        const QRect page = status.geometry(), column = status.ParamContainer()->geometry();
        const QSize area = status.DrawingContainer()->size();
        const QRect picture = PictureInArea(status);
        ASSERT_FALSE(picture.isEmpty());

        // Both numbers are even, so half of them, 150 and 100, is a whole number of pixels and the
        // centring can be compared exactly.
        const QSize growth(300, 200);
        Resize(dialog, least + growth);
        // Only the right and bottom edges move; the page stays anchored at its top left corner.
        EXPECT_EQ(status.geometry(), page.adjusted(0, 0, growth.width(), growth.height()));
        EXPECT_EQ(status.ParamContainer()->geometry(),
                  column.translated(growth.width(), 0).adjusted(0, 0, 0, growth.height()))
            << "the column keeps its width along the right edge";
        EXPECT_EQ(status.DrawingContainer()->size(), area + growth);
        EXPECT_EQ(status.DrawingDialog()->size(), area + growth) << "no scroll bars";
        // Centred in the larger area: moved by half the growth.
        EXPECT_EQ(PictureInArea(status),
                  picture.translated(growth.width() / 2, growth.height() / 2));
        // QRect::right() is left + width - 1, so a button flush with the edge ends at width() - 1.
        EXPECT_EQ(dialog.CloseButton().geometry().right(), dialog.width() - 1);

        // A page made in the grown window fills it too, and follows a shrink back.
        QTest::mouseClick(&dialog.PageButton(2), Qt::LeftButton);
        QCoreApplication::processEvents();
        CSkinEditPage& horz = *dialog.Page(2);
        EXPECT_EQ(horz.geometry(), status.geometry());
        EXPECT_EQ(horz.ParamContainer()->width(), column.width());
        const QRect grownPicture = PictureInArea(horz);
        ASSERT_FALSE(grownPicture.isEmpty());
        // Asks for far less than allowed, so the minimum size decides the result and everything
        // must return to the geometry noted at the start.
        Resize(dialog, {1, 1});
        EXPECT_EQ(dialog.size(), least) << "never below the dialog size";
        EXPECT_EQ(horz.geometry(), page);
        EXPECT_EQ(horz.ParamContainer()->geometry(), column);
        EXPECT_EQ(PictureInArea(horz),
                  grownPicture.translated(-growth.width() / 2, -growth.height() / 2));
        EXPECT_EQ(status.geometry(), page) << "hidden pages follow too";
    });
}

TEST_F(WindowSizeTest, TheSizeLastsToTheNextRunWithinTheScreen) {
    // Set in the first run and needed by the later ones, so it lives outside the blocks. Each
    // block destroys its dialog before the next is made, so the size can pass between them only
    // through the settings.
    QSize least;
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    {
        D dialog(prompts, skinPath);
        RunDialog(dialog, [&] {
            least = dialog.size();
            // The offscreen screen is 800 × 800: taller than the window, not wider.
            Resize(dialog, least + QSize(0, 100));
        });
        // Guards the next block: if the taller window did not fit the screen, the size would be
        // cut down on reopening and the comparison would fail for the wrong reason.
        ASSERT_LE(least.height() + 100, screen.height());
    }
    {
        D dialog(prompts, skinPath);
        RunDialog(dialog, [&] { EXPECT_EQ(dialog.size(), least + QSize(0, 100)); });
    }
    // A size from a larger screen comes back within this one, never below the least size.
    QSettings().setValue(QStringLiteral("window/size"), QSize(20000, 20000));
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        // The width takes the larger value because the screen may be narrower than the least size,
        // which then wins. The height needs no such choice, as the check above showed that the
        // least height fits.
        EXPECT_EQ(dialog.size(), QSize(std::max(least.width(), screen.width()), screen.height()));
    });
}

TEST(WindowSize, ASavedSizeIsFittedBetweenTheLeastSizeAndTheScreen) {
    const QSize least(900, 525), screen(1600, 1000);
    struct Case {
        QSize saved, fitted;
    } cases[] = {
        {{1200, 700}, {1200, 700}}, {{5000, 5000}, {1600, 1000}},
        {{100, 100}, {900, 525}},   {{1200, 100}, {1200, 525}},
        {{}, {900, 525}}, // nothing saved
    };
    // Width and height are fitted separately: 1200 x 100 keeps its 1200 and is raised to 525. An
    // empty QSize holds -1 in both directions and so ends at the least size.
    for (const Case& c : cases)
        EXPECT_EQ(FitWindowSize(c.saved, least, screen), c.fitted)
            << c.saved.width() << "x" << c.saved.height();
    // A screen narrower than the least size: the pages still get it.
    EXPECT_EQ(FitWindowSize({1200, 700}, least, {800, 600}), QSize(900, 600));
}

} // namespace
