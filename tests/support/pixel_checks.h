#pragma once

#include "picture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

// Pixel helpers of the rendering tests.

// A pixel as "#aarrggbb", so that failures show the colour.
inline QString PixelAt(const QImage& image, int x, int y) {
    return QColor::fromRgba(image.pixel(x, y)).name(QColor::HexArgb);
}

inline QString Hex(QColor color) {
    return color.name(QColor::HexArgb);
}

// Largest channel difference (alpha included) between a pixel and a colour.
inline int ChannelDistance(QRgb pixel, QColor color) {
    return std::max({std::abs(qAlpha(pixel) - color.alpha()), std::abs(qRed(pixel) - color.red()),
                     std::abs(qGreen(pixel) - color.green()),
                     std::abs(qBlue(pixel) - color.blue())});
}

// Pixels of `region` within `tolerance` of `color`.
inline int CountNear(const QImage& image, QRect region, QColor color, int tolerance) {
    int count = 0;
    region &= image.rect();
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            count += ChannelDistance(image.pixel(x, y), color) <= tolerance ? 1 : 0;
    return count;
}

// Whether every pixel of `region` is exactly `color`.
inline bool AllPixels(const QImage& image, QRect region, QColor color) {
    return CountNear(image, region, color, 0) ==
           (region & image.rect()).width() * (region & image.rect()).height();
}

// The smallest rectangle holding every pixel of `region` for which `ink` holds; null if none.
inline QRect InkBounds(const QImage& image, QRect region, const std::function<bool(QRgb)>& ink) {
    QRect bounds;
    region &= image.rect();
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (ink(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
