#include "straight_blend.h"

#include <algorithm>
#include <cmath>

namespace {

// Source-over of straight-alpha pixels: alpha a = sa + da (1 - sa), colour weighted by the
// alphas, each rounded to nearest.
QRgb Over(QRgb source, QRgb target) {
    const int sa = qAlpha(source);
    if (sa == 255)
        return source;
    if (sa == 0)
        return target;
    const int da = qAlpha(target);
    if (da == 0)
        return source;
    if (da == 255) {
        // The general case below with the alphas' product cancelled: the same results.
        auto channel = [&](int s, int t) { return (s * sa + t * (255 - sa) + 127) / 255; };
        return qRgb(channel(qRed(source), qRed(target)), channel(qGreen(source), qGreen(target)),
                    channel(qBlue(source), qBlue(target)));
    }
    const int sourceWeight = sa * 255, targetWeight = da * (255 - sa);
    const int alpha255 = sourceWeight + targetWeight; // resulting alpha × 255
    auto channel = [&](int s, int t) {
        return (s * sourceWeight + t * targetWeight + alpha255 / 2) / alpha255;
    };
    return qRgba(channel(qRed(source), qRed(target)), channel(qGreen(source), qGreen(target)),
                 channel(qBlue(source), qBlue(target)), (alpha255 + 127) / 255);
}

// The painter's image when it can take a direct blend, with the translation to apply.
QImage* DirectTarget(QPainter& painter, QPoint& offset) {
    auto* image = dynamic_cast<QImage*>(painter.device());
    if (!image || image->format() != QImage::Format_ARGB32 || painter.hasClipping() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0)
        return nullptr;
    const QTransform transform = painter.combinedTransform();
    if (transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return nullptr;
    offset = QPoint(int(transform.dx()), int(transform.dy()));
    return image;
}

} // namespace

void TakeCoverageOver(QImage& target, QPoint at, QImage& coverage, QRect area, QRgb color) {
    area &= coverage.rect();
    // The part of the area that lands inside the target.
    const QRect placed = QRect(at, area.size()) & target.rect();
    const QPoint shift = area.topLeft() - at;
    const QRgb rgb = color & RGB_MASK;
    for (int row = 0; row < placed.height(); ++row) {
        // Both buffers may have painters on them: scanLine() could detach them.
        auto* in = reinterpret_cast<QRgb*>(
                       const_cast<uchar*>(coverage.constScanLine(placed.top() + shift.y() + row))) +
                   placed.left() + shift.x();
        auto* out =
            reinterpret_cast<QRgb*>(const_cast<uchar*>(target.constScanLine(placed.top() + row))) +
            placed.left();
        for (int x = 0; x < placed.width(); ++x)
            if (const int alpha = qAlpha(in[x]))
                out[x] = Over(rgb | QRgb(alpha) << 24, out[x]);
    }
    for (int row = area.top(); row <= area.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(const_cast<uchar*>(coverage.constScanLine(row)));
        std::fill(line + area.left(), line + area.left() + area.width(), QRgb(0));
    }
}

bool BlendStraightOver(QPainter& painter, const QImage& source, QRect area, QPoint at) {
    if (source.format() != QImage::Format_ARGB32)
        return false;
    QPoint offset;
    QImage* target = DirectTarget(painter, offset);
    if (!target)
        return false;
    area &= source.rect();
    // The part of the area that lands inside the target.
    const QRect placed = QRect(at + offset, area.size()) & target->rect();
    const QPoint shift = placed.topLeft() - (at + offset);
    for (int row = 0; row < placed.height(); ++row) {
        const auto* in =
            reinterpret_cast<const QRgb*>(source.constScanLine(area.top() + shift.y() + row)) +
            area.left() + shift.x();
        // The buffer the painter draws into: scanLine() could detach a shared image from it.
        auto* out =
            reinterpret_cast<QRgb*>(const_cast<uchar*>(target->constScanLine(placed.top() + row))) +
            placed.left();
        for (int x = 0; x < placed.width(); ++x)
            out[x] = Over(in[x], out[x]);
    }
    return true;
}
