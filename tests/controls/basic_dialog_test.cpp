/*
 * Opens real modal dialogs and checks them from the inside. A test sets the fields of a TestFrame,
 * stores its checks in whileShown and calls Run; DoModal then blocks in its own event loop, where
 * a timer runs the checks and afterwards ends the dialog. Because Run returns only after that, the
 * lambdas can hold references to the test's locals. Mouse input goes mostly through the window
 * handle, so that Qt itself picks the widget under the point, and posted commands need
 * processEvents before their effect can be checked.
 */
#include "basic_dialog.h"
#include "dialog_units.h"
#include "page_dialog.h"
#include "resource_picture.h"
#include "window_placement.h"
#include "window_styles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Turns the dialog's overridable answers into fields a test can set, and its calls into counters a
// test can read. The counters are never reset here, so a test that needs the effect of one step
// compares with an earlier value or clears the list itself.
class TestFrame : public CBasicDialog {
public:
    // In dialog units, not pixels. Set it before Run, since the dialog takes its size when it is
    // created.
    QSize unitsSize{600, 300};
    // The answer CanClose gives: 0 keeps the dialog open, 1 lets it close.
    int canClose = 1;
    int homes = 0;
    int closeQuestions = 0;
    int systemMoves = 0;
    std::vector<Qt::Edges> systemResizes;
    // With false, StartSystemResize still records the request but reports failure, which makes the
    // dialog drag its edge by itself.
    bool systemResizeWorks = true;
    std::function<void()> whileShown;

    QString GetTitle() const override { return QStringLiteral("霁川皮肤编辑器"); }
    QSize GetDialogSize() const override { return unitsSize; }
    int GetNavigateWidth() const override { return 110; }
    void OnHome() override { ++homes; }
    int CanClose() override {
        ++closeQuestions;
        return canClose;
    }
    int GetCloseIcon() const override { return kPictureClose; }
    int GetCloseHotIcon() const override { return kPictureCloseHot; }

    // Runs the dialog; whileShown runs once it is on screen and should end it.
    int Run(QWidget* owner = nullptr) {
        // Armed before DoModal because that call blocks. The zero timer fires only when the
        // dialog's event loop runs, and naming the frame as context drops the timer if the frame
        // is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (whileShown)
                whileShown();
            // Runs even when an ASSERT in whileShown fails, as that returns from the lambda alone,
            // so a failed test doesn't hang. If the dialog has already ended with a command, that
            // first result stays: the close and home tests get their command back from Run, not
            // -1.
            EndDialog(-1);
        });
        return DoModal(owner);
    }

protected:
    // Reports success without starting a real move, which would hand the mouse to the window
    // system in the middle of a test.
    bool StartSystemMove() override {
        ++systemMoves;
        return true;
    }
    bool StartSystemResize(Qt::Edges edges) override {
        systemResizes.push_back(edges);
        return systemResizeWorks;
    }
};

// Renders the widget anew on each call. The point counts pixels of the grabbed image, which agree
// with widget coordinates only at a scale factor of 1.
QColor PixelOf(QWidget& widget, QPoint at) {
    return widget.grab().toImage().pixelColor(at);
}

// With a page in the page area, as the main dialog has it: every row of the close button is
// the button's own, it is drawn whole, and a click on its bottom row reaches it.
void ExpectCloseButtonWholeAbovePage(TestFrame& frame) {
    CPageDialog page;
    // A failed ASSERT leaves this helper only; the caller carries on and the dialog still ends.
    // The page is a local child of the frame, so it is gone again when the helper returns.
    ASSERT_EQ(page.CreatePage(frame.GetPageRect(), &frame), 1);
    CCloseButton& close = frame.CloseButton();
    // Without an overlap the checks below would pass whatever the stacking order.
    ASSERT_TRUE(page.geometry().intersects(close.geometry()));
    const QRect button = close.geometry();
    int ownRows = 0;
    // QRect::bottom() is top + height - 1, so the loop visits exactly height() rows. childAt gives
    // the topmost child, so a row counts only if the button lies uppermost at both its ends.
    for (int y = button.top(); y <= button.bottom(); ++y)
        ownRows +=
            frame.childAt(button.left(), y) == &close && frame.childAt(button.right(), y) == &close;
    EXPECT_EQ(ownRows, button.height());
    // Under the mouse the button is red all over, unlike the white page beneath it.
    QTest::mouseMove(frame.windowHandle(), button.center());
    ASSERT_EQ(close.GetState(), CBaseicButton::Hot);
    // Compares the button's area as the frame shows it with the button drawn alone. Both go to
    // RGB32 so that a difference in pixel format can't make equal pictures unequal.
    const QImage shown = frame.grab(button).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == close.grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() - 1), QColor(232, 17, 35));

    // Refusing to close keeps the dialog alive after the click; the rise in closeQuestions is
    // enough to prove that the click arrived.
    frame.canClose = 0;
    const int questions = frame.closeQuestions;
    const QPoint bottomRow(button.center().x(), button.bottom());
    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, bottomRow);
    // The button posts its command, so CanClose is asked only once the event loop has delivered
    // it.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.closeQuestions, questions + 1);
}

} // namespace

TEST(BasicDialog, LaysOutTheFrameInDialogUnits) {
    TestFrame frame;
    frame.whileShown = [&] {
        EXPECT_EQ(frame.size(), DialogUnitsToPixels(&frame, QSize(600, 300)));
        EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
        // The expected text is not what TestFrame's GetTitle returns: the window's title and
        // GetTitle are separate things.
        EXPECT_EQ(frame.windowTitle(), QStringLiteral("霁川输入法工具"));

        const int caption = frame.CaptionButtonHeight();
        // Caption heights are pixels while the rectangles are dialog units, hence the conversion.
        // The page area starts one caption height down and the navigation column four: with a
        // caption of 30 pixels, at the units for 30 and 120 pixels.
        const RectLTRB top = PixelsToDialogUnits(&frame, {0, caption, 0, 4 * caption});
        EXPECT_EQ(frame.GetNavigateRect(), (RectLTRB{0, top.bottom, 110, 300}));
        EXPECT_EQ(frame.GetPageRect(), (RectLTRB{110, top.top, 600, 300}));

        EXPECT_EQ(frame.CloseButton().geometry(), QRect(frame.width() - 32, 0, 32, 29));
        EXPECT_EQ(frame.CloseButton().CommandId(), 4369);
        EXPECT_EQ(frame.HomeButton().geometry(), DialogUnitsToPixels(&frame, QRect(0, 8, 110, 15)));
        EXPECT_EQ(frame.HomeButton().Caption(), QStringLiteral("主页"));

        const QColor navigation = QColor::fromRgb(CBasicDialog::kNavigateColor);
        EXPECT_EQ(PixelOf(frame, QPoint(3, frame.height() - 3)), navigation);
        // The pixel column where the page area begins. Sampling it and its left neighbour pins the
        // colour border to the exact pixel.
        const int pageLeft = DialogUnitsToPixels(&frame, QRect(110, 0, 1, 1)).x();
        EXPECT_EQ(PixelOf(frame, QPoint(pageLeft - 1, frame.height() - 3)), navigation);
        EXPECT_EQ(PixelOf(frame, QPoint(pageLeft, frame.height() - 3)), QColor(Qt::white));
    };
    EXPECT_EQ(frame.Run(), -1);
}

TEST(BasicDialog, ZeroSizeKeepsTheTemplateSize) {
    TestFrame frame;
    frame.unitsSize = QSize(0, 0);
    frame.whileShown = [&] {
        EXPECT_EQ(frame.size(), DialogUnitsToPixels(&frame, QSize(342, 240)));
        // QRect::topRight() has x = left + width - 1, so a button flush with the edge ends at
        // width() - 1.
        EXPECT_EQ(frame.CloseButton().geometry().topRight(), QPoint(frame.width() - 1, 0));
    };
    frame.Run();
}

TEST(BasicDialog, CentresOverAVisibleOwnerInsideTheWorkArea) {
    const QRect workArea = WorkAreaOf(nullptr);
    QWidget owner;
    owner.show();
    struct Case {
        QRect owner;
        bool keptInside;
    };
    // Centred over the owner; over an owner at the screen's edge, moved back inside.
    for (const Case& c :
         {Case{{50, 40, 700, 500}, false}, Case{{workArea.right() - 300, 40, 300, 300}, true}}) {
        // The second owner is 300 pixels wide and touches the right edge, so a wider dialog
        // centred over it sticks out by half the difference: one of 450 pixels by about 75. That
        // is what has to be moved back.
        owner.setGeometry(c.owner);
        TestFrame frame;
        frame.unitsSize = QSize(300, 200);
        frame.whileShown = [&] {
            const QPoint centred = CentredPosition(frame.size(), c.owner);
            if (c.keptInside)
                EXPECT_EQ(frame.geometry().right(), workArea.right());
            else
                EXPECT_EQ(frame.pos(), centred);
            // Holds for both cases: the correction is sideways only and leaves the height on the
            // screen as centred.
            EXPECT_EQ(frame.y(), centred.y());
            // A window of its own on the task bar, modal over its owner.
            EXPECT_EQ(frame.parentWidget(), nullptr);
            EXPECT_EQ(frame.Owner(), &owner);
            EXPECT_EQ(frame.windowModality(), Qt::ApplicationModal);
        };
        frame.Run(&owner);
    }
}

TEST(BasicDialog, OnlyTheCaptionStripMovesTheWindow) {
    TestFrame frame;
    frame.whileShown = [&] {
        const int caption = frame.CaptionButtonHeight();
        struct Case {
            QPoint at;
            int moves;
        };
        const Case cases[] = {
            {{40, 6}, 1},                          // strip over the navigation column
            {{frame.width() / 2, caption - 1}, 1}, // strip over the page area
            {{10, caption}, 0},                    // just below the strip
            {{frame.width() / 2, frame.height() / 2}, 0},
            {{frame.width() - 5, 5}, 0}, // the close button takes its own presses
        };
        for (const Case& c : cases) {
            const int before = frame.systemMoves;
            // Through the window, so that the press reaches the widget under the point. A click
            // alone moves nothing: the move starts once the press is dragged.
            const QPoint dragged = c.at + QPoint(QApplication::startDragDistance(), 0);
            // The plain click comes first and must leave the counter alone; the second press is
            // then dragged by exactly startDragDistance(), which has to be enough to start the
            // move.
            QTest::mousePress(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, c.at);
            QTest::mouseRelease(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, c.at);
            EXPECT_EQ(frame.systemMoves, before);
            QTest::mousePress(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, c.at);
            QTest::mouseMove(frame.windowHandle(), dragged);
            QTest::mouseRelease(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, dragged);
            EXPECT_EQ(frame.systemMoves - before, c.moves) << c.at.x() << "," << c.at.y();
        }
    };
    frame.Run();
}

TEST(BasicDialog, TheEdgesResizeTheWindowAndTheCaptionMaximisesIt) {
    TestFrame frame;
    frame.whileShown = [&] {
        const int w = frame.width(), h = frame.height(), band = frame.ResizeBandWidth();
        const QSize least = frame.size();
        EXPECT_EQ(frame.minimumSize(), least) << "the dialog size is the least";
        struct Case {
            QPoint at;
            Qt::Edges edges;
            Qt::CursorShape cursor;
        };
        // The points sit on both sides of the band's limit. With h = 500 and a band of 6, row 494
        // is the first that resizes and row 493 no longer does. Opposite corners share a diagonal
        // cursor, so left-top has the same one as right-bottom.
        const Case cases[] = {
            {{0, h / 2}, Qt::LeftEdge, Qt::SizeHorCursor}, // over the navigation column
            {{w - 1, h / 2}, Qt::RightEdge, Qt::SizeHorCursor},
            {{w / 2, h - band}, Qt::BottomEdge, Qt::SizeVerCursor},
            {{w / 2, 0}, Qt::TopEdge, Qt::SizeVerCursor}, // above the caption strip
            {{w - 3, h - 1}, Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},
            {{5, h - 2}, Qt::LeftEdge | Qt::BottomEdge, Qt::SizeBDiagCursor},
            {{1, 1}, Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor},
            {{w / 2, h - band - 1}, {}, Qt::ArrowCursor}, // just inside
        };
        // With a page in the page area, as the main dialog has it: the band lies over it.
        CPageDialog page;
        ASSERT_EQ(page.CreatePage(frame.GetPageRect(), &frame), 1);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
            // Asks the hit test directly first; the press below then checks that real mouse input
            // at the same point leads to the same edges.
            EXPECT_EQ(frame.ResizeEdgesAt(c.at), c.edges);
            frame.systemResizes.clear();
            QTest::mouseMove(frame.windowHandle(), c.at);
            QTest::mousePress(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, c.at);
            QTest::mouseRelease(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, c.at);
            // A point inside the band asks for one resize with exactly its edges, a point off the
            // band for none.
            EXPECT_EQ(frame.systemResizes,
                      c.edges ? std::vector<Qt::Edges>{c.edges} : std::vector<Qt::Edges>{});
            if (c.edges)
                EXPECT_EQ(frame.childAt(c.at)->cursor().shape(), c.cursor);
        }
        // Where the window system cannot resize, the band drags the edge itself, never below
        // the least size.
        frame.systemResizeWorks = false;
        const QPoint corner(w - 1, h - 1);
        QTest::mousePress(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, corner);
        // Looked up before the window grows: afterwards this point lies inside the frame, and
        // childAt would no longer find the strip that holds the press.
        QWidget* strip = frame.childAt(corner);
        auto dragTo = [&](QPoint moved) {
            // Only the global position carries the drag; the local one stays at the pressed
            // corner. The offset counts from the press, not from the previous move, and stays
            // valid because dragging this corner leaves the frame's top left in place.
            QMouseEvent move(QEvent::MouseMove, strip->mapFromGlobal(frame.mapToGlobal(corner)),
                             frame.mapToGlobal(corner) + moved, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(strip, &move);
        };
        dragTo({120, 80});
        EXPECT_EQ(frame.size(), least + QSize(120, 80));
        // Asks for 300 pixels less than the least size in both directions, so the result must stop
        // at the least size.
        dragTo({-300, -300});
        EXPECT_EQ(frame.size(), least);
        QTest::mouseRelease(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, corner);
        // A double click on the caption maximises; the band is gone until it comes back.
        const QPoint caption(w / 2, frame.CaptionButtonHeight() / 2);
        QTest::mouseDClick(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, caption);
        EXPECT_TRUE(frame.isMaximized());
        // The height is read again because maximising has changed it.
        EXPECT_EQ(frame.ResizeEdgesAt({0, frame.height() / 2}), Qt::Edges());
        QTest::mouseDClick(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, caption);
        EXPECT_FALSE(frame.isMaximized());
        EXPECT_EQ(frame.ResizeEdgesAt({0, frame.height() / 2}), Qt::LeftEdge);
    };
    frame.Run();
}

TEST(BasicDialog, CloseButtonEndsTheDialogOnlyWhenAllowed) {
    TestFrame frame;
    frame.canClose = 0;
    frame.whileShown = [&] {
        QTest::mouseClick(&frame.CloseButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.closeQuestions, 1);
        EXPECT_TRUE(frame.isVisible());
        frame.canClose = 1;
        QTest::mouseClick(&frame.CloseButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    // The EndDialog(-1) that follows whileShown must not replace the result of the accepted click.
    EXPECT_EQ(frame.Run(), CBasicDialog::kCloseCommand);
    // One question for each click: neither the closing itself nor the later EndDialog asks again.
    EXPECT_EQ(frame.closeQuestions, 2);
}

TEST(BasicDialog, CloseButtonShowsAndTakesClicksAbovePages) {
    TestFrame frame;
    frame.whileShown = [&] { ExpectCloseButtonWholeAbovePage(frame); };
    frame.Run();
}

TEST(BasicDialog, HomeCommandRunsOnHomeAndEnds) {
    TestFrame frame;
    frame.whileShown = [&] { SendCommand(&frame, CBasicDialog::kHomeCommand); };
    EXPECT_EQ(frame.Run(), CBasicDialog::kHomeCommand);
    EXPECT_EQ(frame.homes, 1);
}

TEST(PageDialog, PlacesItselfInTheParentsPageRectangle) {
    TestFrame frame;
    frame.whileShown = [&] {
        CPageDialog page;
        ASSERT_EQ(page.CreatePage(frame.GetPageRect(), &frame), 1);
        EXPECT_EQ(page.parentWidget(), &frame);
        EXPECT_TRUE(page.isVisible());
        EXPECT_EQ(page.geometry(), DialogUnitsToPixels(&frame, frame.GetPageRect()).ToRect());
        EXPECT_EQ(PixelOf(page, QPoint(1, 1)), QColor(Qt::white));

        CPageDialog unplaced;
        // An empty rectangle means no placement: the page goes to the parent's origin with the
        // template size of 342 by 240 units.
        unplaced.CreatePage({}, &frame);
        EXPECT_EQ(unplaced.geometry(),
                  QRect(QPoint(0, 0), DialogUnitsToPixels(&frame, QSize(342, 240))));
    };
    frame.Run();
}

// Qt's scaling is chosen when the application starts, so the scaled case runs this test in a
// child process started with a scale factor of 1.5 (144 DPI).
TEST(ScaledScreen, CloseButtonIs48By44DevicePixelsAt144Dpi) {
    // The variable tells the two processes apart. The parent finds it empty, starts the child and
    // returns; the child finds it set and goes on to the checks, so no further process is started.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", "1.5");
        child.setProcessEnvironment(env);
        // Starts this same test program. The filter repeats the test's full name, so both have to
        // be renamed together.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=ScaledScreen.CloseButtonIs48By44DevicePixelsAt144Dpi"});
        ASSERT_TRUE(child.waitForFinished(60000));
        // The child's output is attached, as its failed checks would otherwise not be seen here.
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        return;
    }
    TestFrame frame;
    frame.whileShown = [&] {
        EXPECT_EQ(GetWindowDpi(&frame).x, 144);
        EXPECT_EQ(GetWindowDpi(&frame).y, 144);
        const QPixmap close = frame.CloseButton().grab();
        // A grabbed pixmap is measured in device pixels: 32 * 1.5 = 48 across, and 29 * 1.5 = 43.5
        // down, which rounds up to 44.
        EXPECT_EQ(close.width(), 48);
        EXPECT_EQ(close.height(), 44);
        EXPECT_EQ(LogicalToDevicePixels(&frame, frame.CloseButton().height()), 44);
        EXPECT_EQ(frame.CloseButton().geometry().right(), frame.width() - 1);
        ExpectCloseButtonWholeAbovePage(frame);
    };
    frame.Run();
}
