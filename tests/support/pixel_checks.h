#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

// The one place where the tests compare pixels.
//
// Qt's raster engine picks its blending, smooth scaling and alpha conversion code by the
// processor's features when the program starts (plain C, SSE2, SSE4.1, AVX2, NEON), and these
// versions round differently: an anti-aliased edge, a smoothly scaled pixel or a partly
// transparent pixel taken between straight and premultiplied alpha comes out one step apart in a
// channel from one machine to the next, two where two such roundings meet (a blend, then a
// conversion). A real change of a drawing (another colour, a moved edge, other coverage) moves a
// channel by far more, so pixels that pass through Qt are compared with this tolerance. Pixels
// only our own code produces (exact copies, nearest-neighbour scaling, the straight-alpha
// blend) are the same everywhere and may be compared exactly.
inline constexpr int kPixelTolerance = 2;

// A pixel as "#aarrggbb", so that failures show the colour.
QString PixelAt(const QImage& image, int x, int y);
QString Hex(QColor color);

// Largest channel difference (alpha included) between a pixel and a colour.
int ChannelDistance(QRgb pixel, QColor color);

// Pixels of `region` within `tolerance` of `color`.
int CountNear(const QImage& image, QRect region, QColor color, int tolerance);

// Whether every pixel of `region` is within `tolerance` of `color`; the first one that is not
// is named.
testing::AssertionResult AllNear(const QImage& image, QRect region, QColor color,
                                 int tolerance = kPixelTolerance);

// Whether the pixel at `at` is within `tolerance` of `color`.
testing::AssertionResult PixelNear(const QImage& image, QPoint at, QColor color,
                                   int tolerance = kPixelTolerance);

// Whether two pictures have the same size and every pixel within `tolerance` (compared in
// straight alpha); names the pixels that differ by more and the largest difference.
testing::AssertionResult ImagesNear(const QImage& actual, const QImage& expected,
                                    int tolerance = kPixelTolerance);

// The smallest rectangle holding every pixel of `region` for which `ink` holds; null if none.
QRect InkBounds(const QImage& image, QRect region, const std::function<bool(QRgb)>& ink);
