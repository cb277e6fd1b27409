/*
 * Pixel comparisons for tests that look at rendered images. They share one measure,
 * ChannelDistance, and treat a distance equal to the tolerance as a match. CountNear and InkBounds
 * clip their region to the image, while AllNear and PixelNear fail when it reaches outside, and
 * the checks that return an AssertionResult describe the first pixel that is off.
 */
#include "pixel_checks.h"

#include <algorithm>
#include <cstdlib>

// Gives #AARRGGBB, so opaque red is #ffff0000. The coordinates must lie inside the image.
QString PixelAt(const QImage& image, int x, int y) {
    return QColor::fromRgba(image.pixel(x, y)).name(QColor::HexArgb);
}

QString Hex(QColor color) {
    return color.name(QColor::HexArgb);
}

// The largest single difference counts, not the sum: channels off by 2, 0 and 5 give 5. Alpha
// weighs as much as the colours.
int ChannelDistance(QRgb pixel, QColor color) {
    return std::max({std::abs(qAlpha(pixel) - color.alpha()), std::abs(qRed(pixel) - color.red()),
                     std::abs(qGreen(pixel) - color.green()),
                     std::abs(qBlue(pixel) - color.blue())});
}

int CountNear(const QImage& image, QRect region, QColor color, int tolerance) {
    int count = 0;
    // Outside the image the region is cut off; if nothing is left, the loops do not run and the
    // count is 0.
    region &= image.rect();
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            count += ChannelDistance(image.pixel(x, y), color) <= tolerance ? 1 : 0;
    return count;
}

testing::AssertionResult AllNear(const QImage& image, QRect region, QColor color, int tolerance) {
    // Clipping here would let a misplaced region pass with few or no pixels checked, so it is an
    // error instead.
    if (!image.rect().contains(region))
        return testing::AssertionFailure() << "the region lies outside the picture";
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (ChannelDistance(image.pixel(x, y), color) > tolerance)
                return testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << PixelAt(image, x, y).toStdString()
                       << ", not " << Hex(color).toStdString() << " within " << tolerance;
    return testing::AssertionSuccess();
}

testing::AssertionResult PixelNear(const QImage& image, QPoint at, QColor color, int tolerance) {
    // A region of one pixel, so a point outside the image gives a failure message and no invalid
    // read.
    return AllNear(image, QRect(at, QSize(1, 1)), color, tolerance);
}

testing::AssertionResult ImagesNear(const QImage& actual, const QImage& expected, int tolerance) {
    // Must come first, as the loop below uses the coordinates of one image for both.
    if (actual.size() != expected.size())
        return testing::AssertionFailure()
               << "size " << actual.width() << " × " << actual.height() << ", expected "
               << expected.width() << " × " << expected.height();
    // One common format for both, so that images stored differently are compared by colour.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    int differing = 0, largest = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int distance = ChannelDistance(a.pixel(x, y), QColor::fromRgba(e.pixel(x, y)));
            largest = std::max(largest, distance);
            // The counter goes up only for pixels beyond the tolerance, because && stops earlier
            // otherwise. The old value 0 marks the first of them, whose description is kept.
            if (distance > tolerance && differing++ == 0)
                first = QStringLiteral("(%1, %2) is %3, expected %4")
                            .arg(x)
                            .arg(y)
                            .arg(PixelAt(a, x, y), PixelAt(e, x, y));
        }
    }
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differing << " pixels differ by more than " << tolerance << " (at most " << largest
           << "); first " << first.toStdString();
}

// Returns the smallest rectangle around the pixels for which ink is true, or a null one if there
// are none. Ink at (2, 3) and (5, 4) gives left 2, top 3, width 4, height 2.
QRect InkBounds(const QImage& image, QRect region, const std::function<bool(QRgb)>& ink) {
    // Starts null, and uniting a null rectangle with another yields the other, so the origin is
    // not drawn into the result.
    QRect bounds;
    region &= image.rect();
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (ink(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
