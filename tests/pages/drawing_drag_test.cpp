#include "drawing_drag.h"

#include <QtCore/qnamespace.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// The geometry of dragging on a drawing, without windows: pointer pixels to skin pixels at
// every zoom and resolution, what a pointer grabs, and how ranges stop a drag.

// Points in failure messages (found by argument lookup: QPoint lives in the global namespace).
static void PrintTo(QPoint p, std::ostream* out) {
    *out << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

std::string Text(QPoint p) {
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

std::string Text(Zoom zoom) {
    return ZoomText(zoom).toStdString();
}

constexpr Zoom kHalf = Zoom::Reduction(2), kQuarter = Zoom::Reduction(4);

TEST(DrawingDrag, PointerPixelsBecomeSkinPixelsAtEveryZoomAndResolution) {
    const struct {
        QPoint device;
        Zoom zoom;
        int dpi;
        QPoint skin;
    } cases[] = {
        {{10, 0}, 1, 96, {10, 0}},
        {{10, -10}, 2, 96, {5, -5}},
        {{3, 4}, 8, 96, {0, 1}},    // half a skin pixel rounds away from zero
        {{-4, 12}, 8, 96, {-1, 2}}, // the same going left
        {{15, 3}, 1, 144, {10, 2}}, // at 144 DPI a skin pixel is 1.5 device pixels
        {{-4, 1}, 1, 144, {-3, 1}}, // -2.67 and 0.67
        {{24, 12}, 8, 192, {2, 1}}, // 16 device pixels per skin pixel
        {{3, 2}, 2, 144, {1, 1}},   // 3 device pixels per skin pixel: 1 and 0.67
        {{0, 0}, 8, 120, {0, 0}},
        {{3, -2}, kQuarter, 96, {12, -8}}, // reduced, a device pixel is several skin pixels
        {{5, 1}, kHalf, 96, {10, 2}},
        {{3, 2}, kHalf, 144, {4, 3}},      // 4 and 2.67
        {{1, -1}, kQuarter, 192, {2, -2}}, // 4 skin pixels drawn on 2 device pixels each
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkinDelta(c.device, {c.zoom, c.dpi}), c.skin)
            << Text(c.device) << " at " << Text(c.zoom) << ", " << c.dpi << " DPI";
}

TEST(DrawingDrag, ThePicturePixelUnderAPointerFloorsAlsoLeftOfTheOrigin) {
    EXPECT_EQ(PicturePixelAt({17, 9}, {1, 1}, 8), QPoint(2, 1));
    EXPECT_EQ(PicturePixelAt({0, 0}, {1, 1}, 8), QPoint(-1, -1));
    EXPECT_EQ(PicturePixelAt({5, 5}, {5, 5}, 1), QPoint(0, 0));
    // Reduced: the middle one of the skin pixels a device pixel shows.
    EXPECT_EQ(PicturePixelAt({17, 9}, {1, 1}, kQuarter), QPoint(66, 34));
    EXPECT_EQ(PicturePixelAt({0, 0}, {1, 1}, kHalf), QPoint(-1, -1));
}

TEST(DrawingDrag, ARectangleIsGrabbedByItsHandlesWhenSelectedElseByItsInside) {
    // A box at (10, 5) of 20 × 10 picture pixels, the picture at (100, 50) of the client area.
    const QRect box(10, 5, 20, 10);
    const QPoint origin(100, 50);
    const int grip = 3;
    const struct {
        Zoom zoom;
        QPoint device;
        bool handles;
        RectGrip grip;
    } cases[] = {
        {1, {110, 55}, true, RectGrip::TopLeft},
        {1, {130, 55}, true, RectGrip::TopRight},
        {1, {108, 66}, true, RectGrip::BottomLeft}, // a handle reaches outside the box
        {1, {132, 67}, true, RectGrip::BottomRight},
        {1, {133, 68}, true, RectGrip::None}, // the handles of a box 10 high reach 2 pixels
        {1, {120, 60}, true, RectGrip::Body},
        {1, {134, 60}, true, RectGrip::None},
        {1, {110, 55}, false, RectGrip::Body}, // not selected: no handles
        {1, {108, 66}, false, RectGrip::None},
        {1, {129, 64}, false, RectGrip::Body}, // the last pixel inside
        {1, {130, 64}, false, RectGrip::None}, // right edge outside
        {8, {180, 90}, true, RectGrip::TopLeft},
        {8, {340, 90}, true, RectGrip::TopRight},
        {8, {180, 170}, true, RectGrip::BottomLeft},
        {8, {342, 168}, true, RectGrip::BottomRight},
        {8, {184, 94}, true, RectGrip::Body},
        {8, {339, 129}, false, RectGrip::Body},
        {8, {340, 129}, false, RectGrip::None},
        // At 50 % the box covers (105, 52) to (114, 56), its handles a pixel each way.
        {kHalf, {105, 52}, true, RectGrip::TopLeft},
        {kHalf, {116, 58}, true, RectGrip::BottomRight},
        {kHalf, {117, 57}, true, RectGrip::None},
        {kHalf, {110, 55}, false, RectGrip::Body},
        {kHalf, {114, 56}, false, RectGrip::Body},
        {kHalf, {115, 56}, false, RectGrip::None},
        // At 25 % it covers (102, 51) to (106, 52); the inside is hit by the middle skin pixel
        // of the device pixel, as a click is.
        {kQuarter, {102, 51}, true, RectGrip::TopLeft},
        {kQuarter, {107, 51}, true, RectGrip::TopRight},
        {kQuarter, {106, 54}, true, RectGrip::BottomRight},
        {kQuarter, {102, 51}, false, RectGrip::Body},
        {kQuarter, {101, 52}, false, RectGrip::None},
        {kQuarter, {106, 52}, false, RectGrip::Body},
        {kQuarter, {107, 52}, false, RectGrip::None}, // skin pixels 28-31: the middle is outside
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitRect(box, c.device, origin, c.zoom, c.handles, grip), c.grip)
            << Text(c.device) << " at " << Text(c.zoom);
    EXPECT_EQ(HitRect(QRect(), {0, 0}, {0, 0}, 1, true, grip), RectGrip::None);
    // On a rectangle smaller than the handles the nearest corner wins.
    EXPECT_EQ(HitRect(QRect(0, 0, 2, 2), {2, 2}, {0, 0}, 1, true, grip), RectGrip::BottomRight);
    EXPECT_EQ(HitRect(QRect(0, 0, 2, 2), {0, 1}, {0, 0}, 1, true, grip), RectGrip::TopLeft);
}

TEST(DrawingDrag, ALineIsGrabbedWithinTheGripOfItsDrawnPixelsTheNearestFirst) {
    // A window at (0, 0) of 40 × 20: a left line at 5, a right one at 35, a top one at 4.
    const std::vector<QLine> lines = {QLine(5, 0, 5, 19), QLine(35, 0, 35, 19), QLine(0, 4, 39, 4)};
    const struct {
        Zoom zoom;
        QPoint device;
        int line;
    } cases[] = {
        {1, {5, 10}, 0},
        {1, {8, 10}, 0},
        {1, {9, 10}, -1},
        {1, {33, 12}, 1},
        {1, {20, 4}, 2},
        {1, {5, 4}, 0}, // the crossing: the vertical one is as near
        {1, {7, 5}, 2},
        {1, {5, 23}, -1}, // beyond the end of its span
        {4, {20, 10}, 0},
        {4, {17, 40}, 0},
        {4, {24, 10}, -1},
        {4, {140, 79}, 1},
        {4, {100, 17}, 2},
        {4, {100, 21}, -1},
        // At 50 % the lines are at x 2 and 17 (y 0 to 9) and at y 2 (x 0 to 19).
        {kHalf, {2, 8}, 0},
        {kHalf, {5, 8}, 0},
        {kHalf, {6, 8}, -1},
        {kHalf, {17, 6}, 1},
        {kHalf, {10, 2}, 2},
        {kHalf, {2, 13}, -1},
        // At 25 % at x 1 and 8 (y 0 to 4) and at y 1 (x 0 to 9).
        {kQuarter, {1, 3}, 0},
        {kQuarter, {8, 3}, 1},
        {kQuarter, {5, 1}, 2},
        {kQuarter, {1, 8}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitLine(lines, c.device, {0, 0}, c.zoom, 3), c.line)
            << Text(c.device) << " at " << Text(c.zoom);
    EXPECT_EQ(HitLine({QLine(0, 0, 5, 5)}, {0, 0}, {0, 0}, 1, 3), -1) << "not along an axis";
}

TEST(DrawingDrag, EachGripMovesItsFieldsAndStopsAtTheEndsOfTheRanges) {
    const int ids[4] = {1, 2, 3, 4};
    const int rect[4] = {10, 5, 20, 20};
    const IntRange ranges[4] = {{0, 100}, {0, 100}, {0, 100}, {0, 100}};
    using V = std::vector<std::pair<int, int>>;
    const struct {
        RectGrip grip;
        QPoint delta;
        V values;
    } cases[] = {
        {RectGrip::Body, {7, -3}, {{1, 17}, {2, 2}}},
        {RectGrip::Body, {-30, -30}, {{1, 0}, {2, 0}}}, // held at the corner
        {RectGrip::Body, {200, 0}, {{1, 100}, {2, 5}}},
        {RectGrip::BottomRight, {4, 6}, {{3, 24}, {4, 26}}},
        {RectGrip::BottomRight, {-40, -19}, {{3, 1}, {4, 1}}}, // never smaller than a pixel
        {RectGrip::TopLeft, {3, 2}, {{1, 13}, {3, 17}, {2, 7}, {4, 18}}},
        // The left edge stops at 0 and the width with it: the right edge stays where it was.
        {RectGrip::TopLeft, {-15, -1}, {{1, 0}, {3, 30}, {2, 4}, {4, 21}}},
        {RectGrip::TopRight, {5, 5}, {{2, 10}, {3, 25}, {4, 15}}},
        {RectGrip::BottomLeft, {-5, 5}, {{1, 5}, {3, 25}, {4, 25}}},
        {RectGrip::None, {5, 5}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<DragField> fields = RectDragFields(c.grip, ids, rect, ranges);
        V values = DraggedValues(fields, c.delta);
        V expected = c.values;
        std::sort(values.begin(), values.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(values, expected) << "grip " << int(c.grip) << " by " << Text(c.delta);
    }
}

TEST(DrawingDrag, AFarEdgesMarginShrinksAsItsLineGoesOutAndAStoredValueBeyondTheRangeStaysMovable) {
    const DragField right{7, 10, {0, 50}, -1, 0};
    EXPECT_EQ(DraggedValues({right}, {4, 9}), (std::vector<std::pair<int, int>>{{7, 6}}));
    EXPECT_EQ(DraggedValues({right}, {30, 0}), (std::vector<std::pair<int, int>>{{7, 0}}));
    EXPECT_EQ(DraggedValues({right}, {-60, 0}), (std::vector<std::pair<int, int>>{{7, 50}}));
    // A value a file holds beyond the range does not lock the drag: the field's clamp takes it.
    const DragField beyond{8, 1200, {0, 1000}, 1, 0};
    EXPECT_EQ(ClampDragDelta({beyond}, {-5, 0}), QPoint(-5, 0));
    EXPECT_EQ(ClampDragDelta({beyond}, {5, 0}), QPoint(0, 0));
}

TEST(DrawingDrag, ArrowKeysStepOnePixelAndTenWithShift) {
    EXPECT_EQ(NudgeDelta(Qt::Key_Left, false), QPoint(-1, 0));
    EXPECT_EQ(NudgeDelta(Qt::Key_Right, true), QPoint(10, 0));
    EXPECT_EQ(NudgeDelta(Qt::Key_Up, true), QPoint(0, -10));
    EXPECT_EQ(NudgeDelta(Qt::Key_Down, false), QPoint(0, 1));
    EXPECT_EQ(NudgeDelta(Qt::Key_A, false), QPoint(0, 0));
}

} // namespace
