/*
 * Checks how the picture of a skin is placed, zoomed and painted on the drawings of the status and
 * candidate pages. The first tests call the zoom, fitting, averaging and backdrop functions with
 * plain numbers. Those on the fixture open one page in a host, work the strip's boxes, clicks and
 * wheel as a user would, and then read the drawing's view and its rendered pixels. Small skins
 * built here make the expected pixels computable. Positions on the drawing are computed for a
 * device pixel ratio of 1, so the pixel checks count on the offscreen platform.
 */
#include "cand_page.h"
#include "cand_window.h"
#include "drawing_strip.h"
#include "drawing_view.h"
#include "page_host.h"
#include "pixel_checks.h"
#include "scripted_prompts.h"
#include "skin_canvas.h"
#include "status_page.h"
#include "test_skins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Ordered row by row: block i stands at column i % 2 and row i / 2. The clear one is zero, which
// the magnification test uses as its sign to expect the backdrop instead.
constexpr QRgb kBlocks[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000}; // last: clear
constexpr QRgb kLanguage = 0xFF00FF00, kStatusFace = 0xFF808080;
constexpr Zoom kQuarter = Zoom::Reduction(4), kHalf = Zoom::Reduction(2);

// A status bar of 2 × 2 pixels, one of each of kBlocks, without buttons.
std::unique_ptr<CSkinData> TinyStatusSkin() {
    // Only the status picture and the six rectangles are replaced; the rest stays as the minimal
    // skin has it. Empty rectangles leave no button area over the four pixels, so a test can
    // compare the bare picture.
    auto skin = MinimalSkin();
    QImage pixels(2, 2, QImage::Format_ARGB32);
    for (int i = 0; i < 4; ++i)
        pixels.setPixel(i % 2, i / 2, kBlocks[i]);
    skin->PutPicture(Status, std::make_unique<Picture>(pixels));
    for (SkinRect* rect : {&skin->params.logoRect, &skin->params.langButtonRect,
                           &skin->params.shapeButtonRect, &skin->params.symbolButtonRect,
                           &skin->params.softkbButtonRect, &skin->params.menuButtonRect})
        *rect = {0, 0, 0, 0};
    return skin;
}

// A status bar of 120 × 30 with only the language button, at (10, 5) and 20 × 20.
std::unique_ptr<CSkinData> ButtonStatusSkin() {
    // Building on the tiny skin keeps the other rectangles empty, so a click can hit no other
    // button. The four language pictures are alike, so the button looks the same whatever state
    // earlier clicks left it in.
    auto skin = TinyStatusSkin();
    skin->PutPicture(Status, SolidPicture(120, 30, QColor::fromRgb(kStatusFace)));
    for (SkinPicture slot : {SChineseButton, TChineseButton, EnglishButton, CapsLockButton})
        skin->PutPicture(slot, SolidPicture(20, 20, QColor::fromRgb(kLanguage)));
    skin->params.langButtonRect = {10, 5, 20, 20};
    return skin;
}

// The steps are 25, 50, 100, 200, 400 and 800 %, and a step past either end is held there. Three
// steps down from 100 % pass 50 and 25 % and stay at 25 %; two up from 50 % pass 100 % and end at
// 200 %.
TEST(DrawingViewArithmetic, ZoomStepsFromAQuarterToEightTimes) {
    struct Step {
        Zoom from;
        int steps;
        Zoom to;
    } steps[] = {{1, 1, 2},
                 {4, 1, 8},
                 {8, 1, 8},
                 {2, -1, 1},
                 {1, -1, kHalf},
                 {1, -3, kQuarter},
                 {kQuarter, -1, kQuarter},
                 {kQuarter, 1, kHalf},
                 {kHalf, 2, 2}};
    for (const Step& s : steps)
        EXPECT_EQ(StepZoom(s.from, s.steps), s.to) << ZoomText(s.from).toStdString() << s.steps;
    // Zero is no zoom and becomes 100 %. A value between two steps goes to the smaller one: 5 to
    // 4, and a third, which lies between a quarter and a half, to a quarter. Values beyond the
    // ends go to the nearest end.
    EXPECT_EQ(ClampZoom(0), 1);
    EXPECT_EQ(ClampZoom(5), 4);
    EXPECT_EQ(ClampZoom(99), 8);
    EXPECT_EQ(ClampZoom(Zoom::Reduction(3)), kQuarter);
    EXPECT_EQ(ClampZoom(Zoom::Reduction(8)), kQuarter);
    EXPECT_EQ(ZoomText(kQuarter), QStringLiteral("25%"));
    EXPECT_EQ(ZoomText(8), QStringLiteral("800%"));
}

// Both sides must fit, with a reduced size rounded up. For 100 × 50 in 399 × 400, 400 % would need
// 400 pixels of width, one too many, so 200 % is taken. An empty picture gives 100 %.
TEST(DrawingViewArithmetic, FitIsTheLargestStepAtWhichTheWholePictureFits) {
    struct Case {
        QSize picture, room;
        Zoom fit;
    } cases[] = {
        {{100, 50}, {100, 50}, 1},     // exactly
        {{100, 50}, {99, 500}, kHalf}, // a pixel too narrow
        {{100, 50}, {500, 49}, kHalf}, // a pixel too low
        {{100, 50}, {800, 400}, 8},    // the largest step
        {{100, 50}, {5000, 5000}, 8},  // never past it
        {{100, 50}, {399, 400}, 2},
        {{100, 50}, {25, 13}, kQuarter}, // 50 / 4 rounds up to 13 device pixels
        {{100, 50}, {25, 12}, kQuarter}, // too small even at 25 %: the smallest step
        {{101, 50}, {50, 25}, kQuarter}, // 101 / 2 rounds up to 51
        {{0, 0}, {100, 100}, 1},         // nothing drawn
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitZoom(c.picture, c.room), c.fit)
            << c.picture.width() << "x" << c.picture.height() << " in " << c.room.width() << "x"
            << c.room.height();
}

// Points round down also below zero, so that pixels left of the origin do not share pixel 0: at
// 400 % device pixel -1 belongs to skin pixel -1. Sizes round up when reduced, so that a remainder
// still gets a pixel: 5 × 8 at 50 % covers 3 × 4.
TEST(DrawingViewArithmetic, DevicePixelsAndSkinPixelsAtEveryZoom) {
    struct Case {
        Zoom zoom;
        QPoint device, skin;     // UnzoomPoint(device) == skin
        QPoint skinStart, start; // ZoomPoint(skinStart) == start
        QSize picture, covers;   // ZoomSize(picture) == covers
    } cases[] = {
        {4, {3, 7}, {0, 1}, {2, 3}, {8, 12}, {5, 3}, {20, 12}},
        {4, {-1, -4}, {-1, -1}, {-1, 0}, {-4, 0}, {1, 1}, {4, 4}},
        {2, {-5, 9}, {-3, 4}, {7, 7}, {14, 14}, {3, 0}, {6, 0}},
        {1, {13, -13}, {13, -13}, {13, -13}, {13, -13}, {5, 3}, {5, 3}},
        {kHalf, {3, -1}, {6, -2}, {7, -3}, {3, -2}, {5, 8}, {3, 4}},
        {kQuarter, {3, -1}, {12, -4}, {13, -1}, {3, -1}, {5, 8}, {2, 2}},
        {kQuarter, {0, 0}, {0, 0}, {3, 4}, {0, 1}, {4, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ZoomText(c.zoom).toStdString());
        EXPECT_EQ(UnzoomPoint(c.device, c.zoom), c.skin);
        EXPECT_EQ(ZoomPoint(c.skinStart, c.zoom), c.start);
        EXPECT_EQ(ZoomSize(c.picture, c.zoom), c.covers);
    }
    // Going back from a size, only whole skin pixels count: 801 / 8 gives 100 and 799 / 8 gives
    // 99. At 25 % a device pixel stands for four skin pixels, so the size is multiplied instead.
    EXPECT_EQ(UnzoomSize({801, 799}, 8), QSize(100, 99));
    EXPECT_EQ(UnzoomSize({801, 799}, 1), QSize(801, 799));
    EXPECT_EQ(UnzoomSize({801, 799}, kQuarter), QSize(3204, 3196));
}

// The result is widened to whole skin pixels, so the destination may begin before the area. In the
// first case the area starts 20 device pixels into the picture, inside skin pixel 2, whose left
// edge is at 10 + 2 × 8 = 26. Its last column, 39 pixels in, lies in skin pixel 4, which makes
// three columns, 24 device pixels wide.
TEST(DrawingViewArithmetic, ThePartOfAZoomedPictureUnderAnArea) {
    struct Case {
        Zoom zoom;
        QRect area;
        QRect source, destination;
    } cases[] = {
        // A 10 × 5 picture drawn from (10, 10): whole skin pixels under the area.
        {8, {30, 0, 20, 100}, {2, 0, 3, 5}, {26, 10, 24, 40}},
        {1, {12, 11, 3, 100}, {2, 1, 3, 4}, {12, 11, 3, 4}},
        // At 25 % the picture covers 3 × 2 device pixels, the last ones for what is left.
        {kQuarter, {11, 0, 20, 100}, {4, 0, 6, 5}, {11, 10, 2, 2}},
        {kQuarter, {10, 10, 1, 1}, {0, 0, 4, 4}, {10, 10, 1, 1}},
        {kHalf, {11, 11, 2, 1}, {2, 2, 4, 2}, {11, 11, 2, 1}},
        {8, {0, 0, 10, 10}, {}, {}}, // beside the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ZoomText(c.zoom).toStdString());
        const ZoomedPart part = ZoomedPartOf({10, 10}, {10, 5}, c.zoom, c.area);
        // At 25 % with the area from x 11, the first device column is skipped, so the source
        // starts at skin pixel 4. The 6 columns left need two device columns, the second showing
        // only two skin pixels.
        EXPECT_EQ(part.source, c.source);
        EXPECT_EQ(part.destination, c.destination);
    }
    // A picture shown 80 × 40 at 800 %, its part under an area across it.
    const ZoomedPart part = ZoomedPartOf({10, 10}, {10, 5}, 8, {30, 0, 20, 100});
    EXPECT_EQ(part.source, QRect(2, 0, 3, 5));
    EXPECT_EQ(part.destination, QRect(26, 10, 24, 40));
}

// A block at the cut edges must be divided by the number of pixels it really has. Dividing by a
// full block would mix in pixels that do not exist and make the right and lower edges partly
// transparent.
TEST(DrawingViewArithmetic, AReductionAveragesEachBlockAlone) {
    // 5 × 3 pixels at 50 %: blocks of 2 × 2, cut to 1 wide at the right and 1 high below.
    QImage picture(5, 3, QImage::Format_ARGB32_Premultiplied);
    // Opaque black is the ground, so a wrong divisor shows in the alpha as well as in the colour.
    picture.fill(0xFF000000);
    picture.setPixel(0, 0, 0xFFFFFFFF); // one white in the first block of four
    picture.setPixel(4, 2, 0x00000000); // the corner block is this clear pixel alone
    picture.setPixel(2, 0, 0xFF0000FF);
    picture.setPixel(3, 0, 0xFF0000FF);
    picture.setPixel(2, 1, 0xFF0000FF);
    picture.setPixel(3, 1, 0xFF0000FF);
    const QImage reduced = ReduceByAveraging(picture, 2);
    ASSERT_EQ(reduced.size(), QSize(3, 2));
    EXPECT_EQ(reduced.pixel(0, 0), qRgba(64, 64, 64, 255)); // (255 + 3 × 0) / 4, rounded
    // The four blue pixels fill exactly the second block. Any black here, or blue in a neighbour,
    // would mean that blocks overlap or are shifted.
    EXPECT_EQ(reduced.pixel(1, 0), qRgba(0, 0, 255, 255));
    // This block is 1 × 2, two opaque black pixels. Divided by two the alpha stays 255; divided by
    // four it would drop to about half.
    EXPECT_EQ(reduced.pixel(2, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(reduced.pixel(2, 1), qRgba(0, 0, 0, 0));
    // A part that starts on a block's corner reduces to the whole's pixels there.
    EXPECT_EQ(ReduceByAveraging(picture.copy(2, 0, 3, 3), 2), reduced.copy(1, 0, 2, 2));
}

TEST(DrawingViewArithmetic, BackdropsFillTheWholeBuffer) {
    // One buffer serves all the backdrops in turn, so a pixel a backdrop leaves out keeps the
    // colour of the one before and fails the check.
    QImage buffer(32, 16, QImage::Format_ARGB32_Premultiplied);
    DrawingView view;
    PaintBackdrop(buffer, view, buffer.rect());
    EXPECT_TRUE(AllNear(buffer, buffer.rect(), Qt::white, 0));
    view.backdrop = DrawingBackdrop::Dark;
    PaintBackdrop(buffer, view, buffer.rect());
    EXPECT_TRUE(AllNear(buffer, buffer.rect(), QColor(0x20, 0x21, 0x24), 0));
    view.backdrop = DrawingBackdrop::Checkerboard;
    PaintBackdrop(buffer, view, buffer.rect());
    // The squares are 8 pixels wide: going 8 to the right changes the colour, going 8 right and 8
    // down returns to the first one, and (7, 7) is still in the first square.
    EXPECT_NE(buffer.pixel(0, 0), buffer.pixel(8, 0));
    EXPECT_EQ(buffer.pixel(0, 0), buffer.pixel(8, 8));
    EXPECT_EQ(buffer.pixel(7, 7), buffer.pixel(0, 0));
    view.backdrop = DrawingBackdrop::Picture; // without a picture: white
    PaintBackdrop(buffer, view, buffer.rect());
    EXPECT_TRUE(AllNear(buffer, buffer.rect(), Qt::white, 0));
    // The picture is far smaller than the buffer, 3 × 3 against 32 × 16, so the check fails if it
    // is painted just once at its own size. Being of one colour, it leaves open how the picture is
    // spread.
    view.backdropPicture = QImage(3, 3, QImage::Format_ARGB32);
    view.backdropPicture.fill(Qt::darkCyan);
    PaintBackdrop(buffer, view, buffer.rect());
    EXPECT_TRUE(AllNear(buffer, buffer.rect(), Qt::darkCyan, 0));
}

// A test opens one of the two pages first; the accessors below work on that page and would
// dereference a null pointer without one. Tests keep changing the skin through the fixture's
// pointer and then notify the page, which was shown with the same object.
class DrawingViewPageTest : public ::testing::Test {
protected:
    void OpenStatus(std::unique_ptr<CSkinData> newSkin) {
        // The skin is stored before the page is shown, since the page receives a plain pointer to
        // it and ownership stays with the fixture.
        skin = std::move(newSkin);
        status = std::make_unique<CStatusPage>(&helpOn, prompts);
        ShowPageInHost(*status, host, skin.get());
    }
    void OpenCand() {
        skin = MinimalSkin();
        cand = std::make_unique<CCandPage>(false, &helpOn, prompts);
        ShowPageInHost(*cand, host, skin.get());
    }
    // The cast gives both branches one type. The two page classes have only their base in common,
    // so the conditional would not compile without it.
    CSkinEditPage& Page() const { return status ? *(CSkinEditPage*)status.get() : *cand; }
    CSkinImageDialog& Drawing() const { return *Page().DrawingDialog(); }
    CDrawingStrip& Strip() const { return *Page().DrawingStrip(); }
    // Goes through the strip's box instead of setting the view, so the strip's connection to the
    // drawing is tested too. A failed assertion leaves only this helper; the calling test goes on.
    void ZoomTo(::Zoom zoom) {
        Strip().ZoomBox()->setCurrentText(ZoomText(zoom));
        ASSERT_EQ(Drawing().View().zoom, zoom);
    }
    void ChooseBackdrop(DrawingBackdrop backdrop) {
        // The box's rows must be in the order of the enumerators, as the value serves as the
        // index. Qt sends activated only when a user chooses, so the signal is emitted by hand; it
        // also goes out when the row was already the current one.
        Strip().BackdropBox()->setCurrentIndex(int(backdrop));
        Q_EMIT Strip().BackdropBox()->activated(int(backdrop));
    }
    // The device pixel of the drawing where the status bar's pixel `at` starts.
    QPoint StatusPixel(QSize background, QPoint at) const {
        // The origin is found in skin pixels, within the client size converted to skin pixels, and
        // only the sum is zoomed. With an origin of (5, 3) at 400 %, pixel (2, 1) starts at (28,
        // 16). The background must be the size of the status picture, or the origin differs from
        // that of the drawing.
        const ::Zoom zoom = Drawing().View().zoom;
        const QPoint origin =
            Drawing().PlacedOrigin(background, UnzoomSize(Drawing().DeviceClientSize(), zoom));
        return ZoomPoint(origin + at, zoom);
    }
    // Where the unzoomed drawing centres a picture of `size` in the drawing area.
    QRect CentredInArea(QSize size) const {
        // Half of the free space goes before the picture, rounded down: 300 in an area 801 wide
        // starts at 250. A picture as large as the area or larger starts at 0. No zoom enters
        // here, so the result holds for 100 % only.
        const QSize area = Page().DrawingContainer()->size();
        const int x = size.width() < area.width() ? (area.width() - size.width()) / 2 : 0;
        const int y = size.height() < area.height() ? (area.height() - size.height()) / 2 : 0;
        return QRect(QPoint(x, y), size);
    }
    void ClickStatus(QPoint device) {
        QTest::mouseClick(&Drawing(), Qt::LeftButton, {}, device); // offscreen: ratio 1
    }

    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    // Declared before the pages and therefore destroyed after them, so the pointer given to a page
    // outlives it. The host, the prompts and the help flag come earlier for the same reason.
    std::unique_ptr<CSkinData> skin;
    std::unique_ptr<CStatusPage> status;
    std::unique_ptr<CCandPage> cand;
};

// At 400 % the 2 × 2 pixels cover 8 × 8 device pixels, and the tolerance of 0 rules out blending
// between neighbours. Two backdrops are needed to show that the clear pixel lets through whatever
// lies behind it, not a fixed white.
TEST_F(DrawingViewPageTest, AZoomedPictureIsMagnifiedIntoSharpBlocksOverTheBackdrop) {
    OpenStatus(TinyStatusSkin());
    ZoomTo(4);
    for (DrawingBackdrop backdrop : {DrawingBackdrop::White, DrawingBackdrop::Dark}) {
        ChooseBackdrop(backdrop);
        const QImage drawing = Drawing().RenderBuffer();
        const QRgb behind = backdrop == DrawingBackdrop::White ? 0xFFFFFFFF : 0xFF202124;
        const QPoint corner = StatusPixel({2, 2}, {0, 0});
        for (int i = 0; i < 4; ++i) {
            const QRect block(corner + QPoint(i % 2, i / 2) * 4, QSize(4, 4));
            const QRgb expected = kBlocks[i] ? kBlocks[i] : behind; // the clear pixel: backdrop
            EXPECT_TRUE(AllNear(drawing, block, QColor::fromRgba(expected), 0)) << i;
        }
        // The pixels diagonally next to the first and the last block; they would be coloured if
        // the magnified picture were shifted or a pixel too large.
        EXPECT_TRUE(PixelNear(drawing, corner - QPoint(1, 1), QColor::fromRgb(behind), 0));
        EXPECT_TRUE(PixelNear(drawing, corner + QPoint(8, 8), QColor::fromRgb(behind), 0));
    }
}

// A click on the button moves its language on by one state, back to the first after four. The
// expected count runs on through all zooms, so an extra or a lost hit shows at the next
// comparison.
TEST_F(DrawingViewPageTest, ClicksHitTheButtonsAtEveryZoom) {
    OpenStatus(ButtonStatusSkin());
    int expectedLanguage = 0;
    // Reduced, a device pixel hits the button under the middle of the skin pixels it shows.
    struct Reduced {
        ::Zoom zoom;
        // Counted from the bar's corner, at 25 % the device pixel over skin pixel 8 shows 8 to 11,
        // whose middle, 10, is the button's first column: a hit. The one over 7 shows 4 to 7 with
        // 6 in the middle, a miss. At the right, 24 to 27 hit through 26, while 28 to 31 miss
        // through 30.
        QPoint hits, misses; // skin pixels under the device pixels clicked
    } reduced[] = {{kHalf, {10, 5}, {9, 15}},
                   {kHalf, {28, 23}, {30, 15}},
                   {kQuarter, {8, 4}, {7, 15}},
                   {kQuarter, {27, 23}, {28, 15}},
                   {kQuarter, {20, 15}, {40, 15}}};
    for (const Reduced& c : reduced) {
        SCOPED_TRACE(testing::Message()
                     << ZoomText(c.zoom).toStdString() << " " << c.hits.x() << "," << c.hits.y());
        ZoomTo(c.zoom);
        // The miss comes first, so the state must still be what the previous round left. The hit
        // after it must then add exactly one.
        ClickStatus(StatusPixel({120, 30}, c.misses));
        EXPECT_EQ(status->StatusDrawing().States().language, expectedLanguage % 4);
        ClickStatus(StatusPixel({120, 30}, c.hits));
        EXPECT_EQ(status->StatusDrawing().States().language, ++expectedLanguage % 4);
    }
    // The button covers columns 10 to 29 and rows 5 to 24. The clicks take the first device pixel
    // of its first skin pixel and the last device pixel of its last one, then the nearest columns
    // outside, so an edge off by a single device pixel is noticed.
    for (int zoom : {1, 2, 4}) {
        ZoomTo(zoom);
        SCOPED_TRACE(zoom);
        EXPECT_GE(Drawing().width(), 120 * zoom) << "the zoomed drawing makes the area scroll";
        ClickStatus(StatusPixel({120, 30}, {10, 5}));                               // first pixel
        ClickStatus(StatusPixel({120, 30}, {29, 24}) + QPoint(zoom - 1, zoom - 1)); // last
        // Two hits were made. With five from the reduced zooms the count goes 7, 9, 11, so the
        // states expected are 3, 1 and 3.
        expectedLanguage += 2;
        EXPECT_EQ(status->StatusDrawing().States().language, expectedLanguage % 4);
        ClickStatus(StatusPixel({120, 30}, {30, 15})); // just right of the button
        ClickStatus(StatusPixel({120, 30}, {9, 15}) + QPoint(zoom - 1, 0));
        EXPECT_EQ(status->StatusDrawing().States().language, expectedLanguage % 4);
    }
}

// Picking one skin pixel for each device pixel would turn these stripes all black or all white.
// The average of 0 and 255 is 127.5, hence the tolerance of 1 around 128.
TEST_F(DrawingViewPageTest, AReducedPictureIsSmoothedWhereNearestNeighbourWouldDropPixels) {
    // Columns black and white: at 50 % each device pixel shows one of each, grey; at 25 % two
    // of each.
    auto stripes = TinyStatusSkin();
    QImage pixels(40, 8, QImage::Format_ARGB32);
    for (int x = 0; x < pixels.width(); ++x)
        for (int y = 0; y < pixels.height(); ++y)
            pixels.setPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF000000);
    stripes->PutPicture(Status, std::make_unique<Picture>(pixels));
    OpenStatus(std::move(stripes));
    for (::Zoom zoom : {kHalf, kQuarter}) {
        SCOPED_TRACE(ZoomText(zoom).toStdString());
        ZoomTo(zoom);
        const QImage drawing = Drawing().RenderBuffer();
        // The picture takes 20 × 4 device pixels at 50 % and 10 × 2 at 25 %. The bottom right of a
        // QRect is its last pixel inside, so one further is already the backdrop, where no grey
        // may spill.
        const QRect shown(StatusPixel({40, 8}, {0, 0}), ZoomSize({40, 8}, zoom));
        EXPECT_TRUE(AllNear(drawing, shown, QColor(128, 128, 128), 1));
        EXPECT_TRUE(PixelNear(drawing, shown.topLeft() - QPoint(1, 1), Qt::white, 0));
        EXPECT_TRUE(PixelNear(drawing, shown.bottomRight() + QPoint(1, 1), Qt::white, 0));
    }
}

TEST_F(DrawingViewPageTest, FitTakesTheLargestStepThatShowsTheWholePictureAndFollowsTheArea) {
    OpenStatus(ButtonStatusSkin());
    // The room below the strip, and whether a picture at `zoom` fits it.
    auto fits = [&](::Zoom zoom) {
        // Worked out apart from the fitting code: the zoomed bar must fit the width, and together
        // with the height reserved at the top also the height.
        const QSize area = Page().DrawingContainer()->AreaSize();
        const QSize shown = ZoomSize({120, 30}, zoom); // offscreen: a pixel each
        return shown.width() <= area.width() &&
               shown.height() + Drawing().ReservedTop() <= area.height();
    };
    // The zoom is right when it fits and the next larger one does not. At 800 % there is no larger
    // step, so only the first half can be checked. Scroll bars would take room and mean that the
    // picture does not fit after all.
    auto expectFitting = [&] {
        const ::Zoom zoom = Drawing().View().zoom;
        EXPECT_TRUE(fits(zoom)) << ZoomText(zoom).toStdString();
        if (zoom != 8)
            EXPECT_FALSE(fits(StepZoom(zoom, 1))) << ZoomText(zoom).toStdString();
        EXPECT_FALSE(Page().DrawingContainer()->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(Page().DrawingContainer()->verticalScrollBar()->isVisible());
    };
    // Starting from the largest step, the fit has to change the zoom to pass; a choice without
    // effect would leave 800 %.
    ZoomTo(8);
    Strip().ZoomBox()->setCurrentText(QStringLiteral("适应"));
    EXPECT_TRUE(Drawing().View().fit);
    expectFitting();
    const ::Zoom narrow = Drawing().View().zoom;
    EXPECT_LT(narrow, ::Zoom(8));
    // A larger page lets the picture grow; the zoom follows without another choice.
    Page().resize(Page().size() + QSize(1200, 600));
    // Runs the events the resize has posted, so that the zoom is read after the layout has
    // settled.
    QCoreApplication::processEvents();
    expectFitting();
    EXPECT_GT(Drawing().View().zoom, narrow);
    // A status bar wider than the area at 25 % gets 25 % and scrolls.
    skin->PutPicture(Status, SolidPicture(6000, 30, QColor::fromRgb(kStatusFace)));
    // Putting a picture into the skin is followed by this notice, as after an edit on the page. At
    // 25 % the bar still takes 6000 / 4 = 1500 device pixels, so the fit ends at the smallest step
    // and stays switched on.
    SendNotify(&Page(), PageStatus, 0);
    EXPECT_EQ(Drawing().View().zoom, kQuarter);
    EXPECT_TRUE(Drawing().View().fit);
    // The wheel steps from the fitting zoom and leaves the fit.
    QWheelEvent wheel(QPointF(5, 40), Drawing().mapToGlobal(QPointF(5, 40)), {}, {0, 120},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&Drawing(), &wheel);
    // An angle of 120 is one notch, one step up from the 25 % the fit had settled on. It does not
    // start from the 800 % chosen by hand before.
    EXPECT_EQ(Drawing().View().zoom, kHalf);
    EXPECT_FALSE(Drawing().View().fit);
    EXPECT_EQ(Strip().ZoomBox()->currentText(), QStringLiteral("50%"));
}

// A drawing that knows its picture's size, 20000 × 20000 (1.6 GB at full size), and records
// the parts it is asked to draw.
class GiantDrawing : public CSkinImageDialog {
public:
    std::vector<QRect> parts;

protected:
    // Nothing comes from drawing the whole, so the colour the test finds can only have come
    // through the parts.
    PicturePtr DrawSkinPicture(const QPaintDevice&) override { return nullptr; }
    // Tells the size without a picture being made, which lets the drawing be laid out and divided
    // into parts beforehand.
    std::optional<QSize> KnownPictureSize() const override { return QSize(20000, 20000); }
    PicturePtr DrawSkinPicturePart(const QPaintDevice&, QRect part) override {
        // Noted in the picture's own skin pixels. The answer has exactly the size asked for, in
        // one colour, so a place left out shows up against the backdrop.
        parts.push_back(part);
        return SolidPicture(part.width(), part.height(), QColor(40, 90, 160));
    }
    QString DrawingName() const override { return QStringLiteral("大图"); }
};

// At 25 % a client area of 1600 × 1000 shows 6400 × 4000 skin pixels, which have to be averaged
// without holding them all at once.
TEST(ReducedDrawing, AGiantPictureAtAQuarterIsDrawnBandByBandNeverWhole) {
    // Declared before the drawing, so it is destroyed after it. A Qt parent that went first would
    // delete its child, which here stands on the stack.
    QWidget container;
    container.resize(1600, 1000);
    auto skin = MinimalSkin();
    GiantDrawing drawing;
    ASSERT_EQ(drawing.CreateChild(&container, RectLTRB{0, 0, 1600, 1000}, skin.get()), 1);
    DrawingView view;
    view.zoom = kQuarter;
    drawing.SetView(view);
    const QImage shown = drawing.RenderBuffer(); // offscreen: a device pixel each
    ASSERT_FALSE(drawing.parts.empty());
    int64_t covered = 0;
    for (const QRect& part : drawing.parts) {
        // With 6400 pixels in a row the limit allows 163 rows, or 160 when bands consist of whole
        // groups of four, so at least 25 bands are needed.
        EXPECT_LE(int64_t(part.width()) * part.height(), 1 << 20) << "4 MB of pixels at a time";
        // A band starting within a group of four rows would split the blocks averaged there
        // between two bands, and a seam would show.
        EXPECT_EQ(part.top() % 4, 0) << "bands of whole device rows";
        covered += int64_t(part.width()) * part.height();
    }
    // The sum alone could hide an overlap that makes up for a gap. The colour check after it finds
    // the gap, since the backdrop would show there.
    EXPECT_EQ(covered, int64_t(1600 * 4) * (1000 * 4)) << "each skin pixel shown drawn once";
    EXPECT_TRUE(AllNear(shown, shown.rect(), QColor(40, 90, 160), 0));
}

// No events are processed and nothing is rendered between the notice and the checks, so the new
// size and the new zoom must both be in place when the notice returns.
TEST_F(DrawingViewPageTest, AFittedCandidateWindowThatGrowsIsRefittedByTheSameChange) {
    OpenCand();
    Strip().ZoomBox()->setCurrentText(QStringLiteral("适应"));
    const ::Zoom before = Drawing().View().zoom;
    // Display-area margins far larger: the window is several times wider than it was.
    skin->params.horzTextMargins.left = 400;
    skin->params.horzTextMargins.right = 400;
    SendNotify(&Page(), PageHorzCand, 1);
    const QSize window = Drawing().GetDrawnSize();
    const QSize shown = ZoomSize(window, Drawing().View().zoom);
    EXPECT_LT(Drawing().View().zoom, before);
    EXPECT_LE(shown.width(), Page().DrawingContainer()->AreaSize().width());
    EXPECT_FALSE(Page().DrawingContainer()->horizontalScrollBar()->isVisible());
}

// The distance is measured from where the button stood at the start, not from the previous step,
// so drift from zooming in and out again would add up and be seen.
TEST_F(DrawingViewPageTest, CtrlWheelKeepsThePointUnderThePointer) {
    OpenStatus(ButtonStatusSkin());
    ZoomTo(4); // wider than the area: from here on the drawing can scroll to keep the point
    QWidget* viewport = Page().DrawingContainer()->viewport();
    // Where the status bar's pixel `at` is shown, in the visible area's pixels.
    auto shownAt = [&](QPoint at) {
        // Mapping to the viewport takes the scroll position into account; within the drawing
        // itself the point moves with every zoom.
        return Drawing().mapTo(viewport, StatusPixel({120, 30}, at)); // offscreen: ratio 1
    };
    const QPoint button(20, 15); // the middle of the language button, left of the middle
    const QPoint pointer = shownAt(button);
    ASSERT_TRUE(viewport->rect().contains(pointer));
    for (auto [delta, zoom] : {std::pair{120, 8}, {-120, 4}}) {
        SCOPED_TRACE(zoom);
        // Computed anew for each turn of the wheel, because the drawing has scrolled and grown
        // beneath a pointer that stays where it was.
        const QPointF inDrawing = Drawing().mapFrom(viewport, pointer);
        QWheelEvent wheel(inDrawing, Drawing().mapToGlobal(inDrawing), {}, {0, delta}, Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Drawing(), &wheel);
        ASSERT_EQ(Drawing().View().zoom, zoom);
        const QPoint now = shownAt(button);
        // Two skin pixels are allowed, horizontal and vertical distance together: 16 device pixels
        // at 800 % and 8 at 400 %. Scroll positions are whole pixels and the centring rounds, so
        // an exact match cannot be expected.
        EXPECT_LE((now - pointer).manhattanLength(), 2 * zoom) << now.x() << "," << now.y();
    }
}

TEST_F(DrawingViewPageTest, GuidesAreDrawnOverThePictureOnlyWhenOn) {
    OpenStatus(ButtonStatusSkin());
    EXPECT_TRUE(Strip().GuidesBox()->isVisible());
    EXPECT_FALSE(Strip().StressBox()->isVisible()) << "the status bar shows no sample";
    // Kept to show that the guides go onto the rendered drawing only. Painted into the skin's
    // picture they would become part of the skin itself.
    const QImage skinPixelsBefore = skin->GetPicture(Status)->Image();
    ZoomTo(2);
    const QPoint buttonCorner = StatusPixel({120, 30}, {10, 5});
    const QImage plain = Drawing().RenderBuffer();
    EXPECT_TRUE(PixelNear(plain, buttonCorner, QColor::fromRgb(kLanguage), 0));
    Strip().GuidesBox()->setChecked(true);
    const QImage guided = Drawing().RenderBuffer();
    EXPECT_TRUE(PixelNear(guided, buttonCorner, Qt::red, 0)) << "the button's box";
    // At 200 % the button covers 40 × 40 device pixels, so this is its middle. It keeps its colour
    // because the guide is an outline, not a filled box.
    EXPECT_TRUE(PixelNear(guided, buttonCorner + QPoint(20, 20), QColor::fromRgb(kLanguage), 0));
    EXPECT_EQ(skin->GetPicture(Status)->Image(), skinPixelsBefore);
    Strip().GuidesBox()->setChecked(false);
    // Compared as a whole image: turning the guides off must leave no trace anywhere.
    EXPECT_EQ(Drawing().RenderBuffer(), plain);
}

TEST_F(DrawingViewPageTest, CandidateGuidesMarkTheLayout) {
    OpenCand();
    const QImage plain = Drawing().RenderBuffer();
    Strip().GuidesBox()->setChecked(true);
    const QImage guided = Drawing().RenderBuffer();
    // The pixels are compared one by one below, which only makes sense for images of equal size.
    ASSERT_EQ(guided.size(), plain.size());
    EXPECT_NE(guided, plain);
    // Guides stay on the window: around it the drawing is as before.
    QImage changed(guided.size(), QImage::Format_ARGB32);
    // Builds a mask that is opaque where the two drawings differ and clear elsewhere. The bounds
    // of the opaque pixels are then the area the guides have touched.
    for (int y = 0; y < guided.height(); ++y)
        for (int x = 0; x < guided.width(); ++x)
            changed.setPixel(x, y, guided.pixel(x, y) != plain.pixel(x, y) ? 0xFF000000 : 0);
    const QRect marked = InkBounds(changed, changed.rect(), [](QRgb p) { return p != 0; });
    EXPECT_FALSE(marked.isNull());
    // The view is still at 100 %, which the centring helper relies on.
    EXPECT_TRUE(CentredInArea(Drawing().GetDrawnSize()).contains(marked));
}

TEST_F(DrawingViewPageTest, TheDefaultViewDrawsAsTheDrawingAlwaysDid) {
    OpenCand();
    EXPECT_EQ(Drawing().View().zoom, 1);
    const QImage drawing = Drawing().RenderBuffer();
    // As the drawing was made before it had a view: white, the window centred over it.
    QImage expected(drawing.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    // Drawn separately at the drawing's own resolution and placed by the fixture's arithmetic, so
    // the comparison does not use the code it tests for the placing.
    const PicturePtr window =
        DrawCandWindow(*skin, CreateDeviceContext(GetWindowDpi(&Drawing()).y), true);
    ASSERT_TRUE(window);
    const QRect whole(0, 0, window->Width(), window->Height());
    // Source and target have the same size, so nothing is scaled and the pixels can be compared
    // exactly.
    CSkinCanvas::Create(expected, CSkinCanvas::kDefaultQuality)
        ->DrawPicture(*window, CentredInArea(whole.size()), whole, false);
    EXPECT_EQ(drawing, expected);
}

TEST_F(DrawingViewPageTest, ResolutionAndStressSampleChangeOnlyWhenChosen) {
    OpenCand();
    const QSize screen = Drawing().GetDrawnSize();
    Strip().DpiBox()->setCurrentIndex(1); // 96 DPI: the offscreen screen's own
    // The drawing is rendered before its size is read, so that the size belongs to the resolution
    // just chosen.
    Drawing().RenderBuffer();
    EXPECT_EQ(Drawing().GetDrawnSize(), screen);
    Strip().DpiBox()->setCurrentText("192 DPI");
    ASSERT_EQ(Drawing().View().dpi, 192);
    Drawing().RenderBuffer();
    EXPECT_GT(Drawing().GetDrawnSize().width(), screen.width());
    EXPECT_GT(Drawing().GetDrawnSize().height(), screen.height());
    // Back to the first entry, so that the stress sample below is laid out at the resolution the
    // first size was taken at and can be compared with it.
    Strip().DpiBox()->setCurrentIndex(0);

    EXPECT_EQ(GetSampleContent(nullptr), QStringLiteral("aaa"));
    const std::vector<CandItem>& items = StressSampleText().items;
    const QString stressCode = StressSampleText().code;
    EXPECT_GT(stressCode.size(), 30);
    ASSERT_EQ(items.size(), 5u);
    // Characters above U+FFFF take two UTF-16 units. The first unit of U+20000 is only a high
    // surrogate, so the character itself is read from the UCS-4 form.
    EXPECT_TRUE(items[0].word.front().isHighSurrogate()) << "an extension B character";
    EXPECT_EQ(items[0].word.toUcs4().front(), 0x20000u);
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const CandItem& item) {
        return item.word.toUcs4().front() >= 0x1F600u; // an emoji
    }));
    ASSERT_TRUE(Strip().StressBox()->isVisible());
    // The largest zoom makes a missing layout plain: the sample is switched on and the widget's
    // width is checked before anything is rendered.
    Strip().ZoomBox()->setCurrentText("800%");
    Strip().StressBox()->setChecked(true);
    EXPECT_GE(Drawing().width(), Drawing().DrawnLogicalSize().width()) << "laid out at once";
    Strip().ZoomBox()->setCurrentText("100%");
    Drawing().RenderBuffer();
    EXPECT_GT(Drawing().GetDrawnSize().width(), screen.width()) << "the long code widens it";
    Strip().StressBox()->setChecked(false);
    Drawing().RenderBuffer();
    // Switching the sample off has to bring back the exact size from the start, so neither it nor
    // the resolution tried before leaves anything behind.
    EXPECT_EQ(Drawing().GetDrawnSize(), screen);
}

TEST_F(DrawingViewPageTest, CtrlWheelZoomsAndAPictureBackdropIsAskedFor) {
    OpenCand();
    // sendEvent delivers the event before it returns, so the view can be read right after a call.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Drawing(), &event);
    };
    wheel(120, Qt::ControlModifier);
    wheel(120, Qt::ControlModifier);
    // Two notches go from 100 over 200 to 400 %. The one back then gives 200 %, which the wheel
    // without Ctrl must leave alone.
    EXPECT_EQ(Drawing().View().zoom, 4);
    EXPECT_EQ(Strip().ZoomBox()->currentText(), QStringLiteral("400%"));
    wheel(-120, Qt::ControlModifier);
    wheel(120, Qt::NoModifier); // plain wheel scrolls, the zoom stays
    EXPECT_EQ(Drawing().View().zoom, 2);

    // An empty optional stands for a file prompt that was cancelled. The backdrop must then stay
    // white, and the box must return to the white row rather than show a choice that was not
    // carried out.
    prompts.fileAnswers = {std::nullopt};
    ChooseBackdrop(DrawingBackdrop::Picture);
    EXPECT_EQ(Drawing().View().backdrop, DrawingBackdrop::White) << "cancelled";
    EXPECT_EQ(Strip().BackdropBox()->currentIndex(), 0);
    QTemporaryDir dir;
    const QString png = dir.filePath("desk.png");
    ASSERT_TRUE(SolidPicture(4, 4, Qt::darkGreen)->SavePngFile(png));
    prompts.fileAnswers = {png};
    ChooseBackdrop(DrawingBackdrop::Picture);
    EXPECT_EQ(Drawing().View().backdrop, DrawingBackdrop::Picture);
    // The corner lies outside the centred candidate window, so what shows there is the chosen
    // picture.
    EXPECT_TRUE(PixelNear(Drawing().RenderBuffer(), {0, 0}, Qt::darkGreen, 0));
}

// A status bar of 3000 × 30 whose every pixel tells where it is, partly translucent, with the
// language button: wider than the drawing area at any zoom.
std::unique_ptr<CSkinData> WideStatusSkin() {
    // Red and blue together give the column, green the row: pixel (600, 10) has red 600 - 512 =
    // 88, blue 2 × 20 = 40 and green 80. The largest values are 220 for blue and 232 for green, so
    // none overflows. In every seventh column the alpha is 90, which lets the backdrop through.
    auto skin = ButtonStatusSkin();
    QImage pixels(3000, 30, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            pixels.setPixel(x, y, qRgba(x % 256, y * 8, x / 256 * 20, x % 7 ? 255 : 90));
    skin->PutPicture(Status, std::make_unique<Picture>(pixels));
    return skin;
}

// Every area drawn alone is a picture of its size with the pixels the whole drawing has there.
void ExpectAreasAsInTheWhole(CSkinImageDialog& drawing) {
    // The whole is drawn first as the reference, and its size is remembered to show that drawing
    // an area does not change it.
    const QImage whole = drawing.RenderBuffer();
    const QSize drawn = drawing.GetDrawnSize();
    const QRect client(QPoint(0, 0), drawing.DeviceClientSize());
    // The second area starts at odd offsets, so it cuts through magnified pixels, reduced blocks
    // and checkerboard squares. The last one begins 5 pixels before the corner, so only 5 × 5 of
    // its 20 × 20 remain.
    const QRect areas[] = {{0, 0, 1, 1},
                           {3, 5, 17, 9},
                           {client.width() - 40, 10, 40, 30},
                           {client.width() / 2 - 33, client.height() / 2 - 21, 67, 43},
                           {client.width() - 5, client.height() - 5, 20, 20}}; // cut at the edge
    for (const QRect& area : areas) {
        SCOPED_TRACE(testing::Message()
                     << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
        const QImage part = drawing.RenderArea(area);
        EXPECT_EQ(part.size(), (area & client).size());
        EXPECT_TRUE(ImagesNear(part, whole.copy(area & client), 0));
        // The drawn size describes the whole picture. If an area overwrote it, the next layout or
        // hit test would reckon with the size of a fragment.
        EXPECT_EQ(drawing.GetDrawnSize(), drawn);
    }
}

TEST_F(DrawingViewPageTest, AnExposedPartOfAStatusBarIsDrawnAlone) {
    OpenStatus(WideStatusSkin());
    // The squares must be counted from the drawing's corner. Counted from the corner of the area
    // they would be shifted, and the comparison at (3, 5) would fail.
    ChooseBackdrop(DrawingBackdrop::Checkerboard);
    Strip().GuidesBox()->setChecked(true);
    for (::Zoom zoom : {::Zoom(1), ::Zoom(4), kHalf, kQuarter}) {
        SCOPED_TRACE(ZoomText(zoom).toStdString());
        ZoomTo(zoom);
        // Makes sure that part of the drawing lies outside the visible area, which is the case
        // this test is for.
        ASSERT_GT(Drawing().width(), Page().DrawingContainer()->width());
        ExpectAreasAsInTheWhole(Drawing());
    }
}

// The drawing's own paint fills a plain backdrop in place and draws only what stands over it
// through a picture: what it shows, of the whole and of parts, is the whole drawing's pixels;
// with a button selected (its frame and handles reaching past the bar) too.
TEST_F(DrawingViewPageTest, APaintOverAPlainBackdropShowsTheWholeDrawingsPixels) {
    auto skin = ButtonStatusSkin();
    // The button reaches to (140, 48) on a bar that ends at (120, 30), so when selected its frame
    // lies partly over the bare backdrop.
    skin->params.langButtonRect = {110, 18, 30, 30};
    OpenStatus(std::move(skin));
    auto expectPainted = [&](const QRect& part) {
        const QRect client(QPoint(0, 0), Drawing().DeviceClientSize());
        // grab goes through the widget's paint event, while RenderBuffer composes the image
        // itself. The result is converted to the buffer's format before the pixels are compared.
        const QImage painted = Drawing()
                                   .grab(part & client)
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(ImagesNear(painted, Drawing().RenderBuffer().copy(part & client), 0))
            << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
    };
    for (const DrawingBackdrop backdrop : {DrawingBackdrop::White, DrawingBackdrop::Dark}) {
        ChooseBackdrop(backdrop);
        for (const ::Zoom zoom : {::Zoom(1), ::Zoom(4), kHalf}) {
            SCOPED_TRACE(testing::Message()
                         << int(backdrop) << " " << ZoomText(zoom).toStdString());
            ZoomTo(zoom);
            // A QRect made from two corners includes the second one, so this is a device pixel
            // wider and taller than the bar. The areas derived from it only need to lie across its
            // edges.
            const QRect bar(StatusPixel({120, 30}, {0, 0}), StatusPixel({120, 30}, {120, 30}));
            for (const QRect& part :
                 {QRect(QPoint(0, 0), Drawing().DeviceClientSize()), bar.adjusted(-20, -20, 20, 20),
                  QRect(bar.right() - 3, bar.bottom() - 3, 30, 30), QRect(0, 0, 12, 12)})
                expectPainted(part);
            // This point is both on the bar and inside the button, so the click selects the
            // button. Without a selection the next comparison would say nothing about the frame
            // and handles.
            ClickStatus(StatusPixel({120, 30}, {115, 25}));
            ASSERT_NE(status->StatusDrawing().SelectedSection(), -1);
            expectPainted(QRect(QPoint(0, 0), Drawing().DeviceClientSize()));
            ClickStatus(StatusPixel({120, 30}, {60, 2})); // nothing there: the selection goes
            ASSERT_EQ(status->StatusDrawing().SelectedSection(), -1);
        }
    }
}

TEST_F(DrawingViewPageTest, AnExposedPartOfACandidateWindowIsDrawnAlone) {
    OpenCand();
    ChooseBackdrop(DrawingBackdrop::Checkerboard);
    Strip().GuidesBox()->setChecked(true);
    // Covers the picture at its own size, magnified and averaged; the last two have to widen an
    // area to whole skin pixels or whole blocks.
    for (::Zoom zoom : {::Zoom(1), ::Zoom(8), kQuarter}) {
        SCOPED_TRACE(ZoomText(zoom).toStdString());
        ZoomTo(zoom);
        ExpectAreasAsInTheWhole(Drawing());
    }
}

TEST_F(DrawingViewPageTest, ABackdropFileThatIsAFifoIsRefusedWithoutWaitingForAWriter) {
    OpenCand();
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("desk.png"));
    // Opening a FIFO to read normally blocks until someone opens it to write, and that would stop
    // the test's own thread.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Should the choice wait for a writer, one comes after a while and ends the wait at once,
    // so that the failure shows instead of a hanging suite.
    std::mutex lock;
    std::condition_variable chosen;
    bool done = false, writerCame = false;
    std::thread writer([&] {
        std::unique_lock held(lock);
        // True means the choice came back within three seconds and no writer is needed. Otherwise
        // the time is up and the thread goes on to free the waiting reader.
        if (chosen.wait_for(held, std::chrono::seconds(3), [&] { return done; }))
            return;
        writerCame = true;
        // With O_NONBLOCK the open fails at once if nobody is reading, so this thread cannot get
        // stuck itself. If a reader waits, the open wakes it and the close right after gives it
        // the end of the file.
        const int end = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (end >= 0)
            ::close(end);
    });
    prompts.fileAnswers = {QFile::decodeName(fifo)};
    ChooseBackdrop(DrawingBackdrop::Picture);
    {
        std::lock_guard held(lock);
        // Set under the lock, so the change cannot fall between the writer's test of the flag and
        // its going to sleep, where the notification would be lost.
        done = true;
    }
    chosen.notify_one();
    // Joined before the flag is read, so the writer's last change is visible without the lock. A
    // std::thread destroyed while still joinable would end the whole program.
    writer.join();
    EXPECT_FALSE(writerCame);
    EXPECT_EQ(Drawing().View().backdrop, DrawingBackdrop::White);
    EXPECT_EQ(Strip().BackdropBox()->currentIndex(), 0);
}

} // namespace
