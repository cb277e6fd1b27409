/*
 * Checks the arithmetic behind window layout with worked numbers: rounding division, conversion
 * between dialog units and pixels in both directions, scaling by DPI, and centring or shifting a
 * window within an area. Fixed base units make the conversion results independent of the installed
 * fonts; the test that uses the real dialog font compares against measurements taken at run time.
 */
#include "dialog_units.h"
#include "window_placement.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(MulDiv, RoundsHalvesAwayFromZero) {
    struct Case {
        int n, num, den, expected;
    };
    // 1/2 gives 1 and -1/2 gives -1, so halves move away from zero on both sides. A zero divisor
    // gives -1 instead of dividing.
    const Case cases[] = {
        {29, 144, 96, 44}, // 43.5
        {32, 144, 96, 48}, {7, 8, 15, 4}, {-7, 8, 15, -4}, {1, 1, 2, 1},
        {-1, 1, 2, -1},    {5, 1, 3, 2},  {4, 1, 3, 1},    {10, 3, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.expected) << c.n << "*" << c.num << "/" << c.den;
}

TEST(DialogUnits, PixelsToUnitsRoundsToTheNearestUnit) {
    const DialogBaseUnits base{7, 15};
    // x * 4 / 7 and y * 8 / 15: 9 px high is 4.8 units, 7 px 3.73, an odd 15 px exactly 8.
    EXPECT_EQ(PixelsToDialogUnits(base, {7, 7, 14, 9}), (RectLTRB{4, 4, 8, 5}));
    // 12 * 4 / 7 is 6.86 and becomes 7; 23 * 8 / 15 is 12.27 and becomes 12.
    EXPECT_EQ(PixelsToDialogUnits(base, {0, 15, 12, 23}), (RectLTRB{0, 8, 7, 12}));
    EXPECT_EQ(PixelsToDialogUnits(DialogBaseUnits{}, {7, 7, 14, 9}), RectLTRB{});
}

TEST(DialogUnits, UnitsToPixelsIsTheReverseMapping) {
    const DialogBaseUnits base{7, 15};
    // 600 * 7 / 4 is exactly 1050; 300 * 15 / 8 is 562.5 and rounds up to 563.
    EXPECT_EQ(DialogUnitsToPixels(base, {4, 8, 600, 300}), (RectLTRB{7, 15, 1050, 563}));
    // Units survive the way to pixels and back because a unit is larger than a pixel here: 15
    // units across are 26.25, so 26 pixels, which are 14.86 and again 15 units.
    for (int units : {0, 4, 8, 15, 110, 600})
        EXPECT_EQ(
            PixelsToDialogUnits(base, DialogUnitsToPixels(base, {units, units, units, units})),
            (RectLTRB{units, units, units, units}));
}

TEST(DialogUnits, ComeFromTheDialogFontOfTheWindow) {
    QWidget window;
    window.setFont(DialogFont());
    const DialogBaseUnits base = DialogBaseUnitsOf(window.font());
    ASSERT_GT(base.averageWidth, 0);
    ASSERT_GT(base.height, 0);
    // Four units across are one average character width and eight down one font height, so these
    // numbers come out whole with any font.
    const QRect pixels = DialogUnitsToPixels(&window, QRect(4, 8, 8, 16));
    EXPECT_EQ(pixels,
              QRect(base.averageWidth, base.height, 2 * base.averageWidth, 2 * base.height));
    EXPECT_EQ(DialogFont().pointSize(), 9);
    EXPECT_EQ(DialogFont().family(), QStringLiteral("微软雅黑"));
}

TEST(WindowDpi, SizesForNinetySixDpiAreLogicalPixels) {
    QWidget window;
    EXPECT_EQ(ScaleForDpiX(&window, 32), 32);
    EXPECT_EQ(ScaleForDpiY(&window, 29), 29);
    EXPECT_EQ(GetWindowDpi(&window).x, 96);
    EXPECT_EQ(GetWindowDpi(&window).y, 96);
}

TEST(WindowPlacement, CentresAndKeepsInsideTheWorkArea) {
    const QRect area(0, 0, 1000, 800);
    // Half the free width is 299.5 and is cut to 299. In the second case the area's own origin is
    // added: 100 + 50 and 100 + 100.
    EXPECT_EQ(CentredPosition(QSize(401, 300), area), QPoint(299, 250));
    EXPECT_EQ(CentredPosition(QSize(200, 100), QRect(100, 100, 300, 301)), QPoint(150, 200));

    struct Case {
        QRect frame;
        QPoint expected;
    };
    // The frame is moved, not resized. For the frame 1200 wide, lining up the right edges would
    // give x = -200; the left edge wins and gives 0.
    const Case cases[] = {
        {{10, 10, 100, 100}, {10, 10}},     // inside: unchanged
        {{950, 750, 100, 100}, {900, 700}}, // over the right and bottom edges
        {{-50, -20, 100, 100}, {0, 0}},     // over the left and top edges
        {{-50, -20, 1200, 900}, {0, 0}},    // larger than the area: the top-left stays visible
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeptInside(c.frame, area), c.expected) << c.frame.x() << "," << c.frame.y();
}
