/*
 * Holds the integer arithmetic between skin pixels and the device pixels of a zoomed drawing, and
 * paints what surrounds the picture: the backdrop beneath it and the guides above it. Positions
 * are rounded down and zoomed sizes up, and the painting functions take an origin besides the
 * area, so that a buffer holding part of a drawing gets the same pixels as the whole would there.
 * For that, a caller must use the same zoom throughout and shift the origins by the part's
 * position. No state is kept between calls.
 */
#include "drawing_view.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

constexpr QRgb kDarkBackdrop = 0xFF202124;
constexpr QRgb kCheckerLight = 0xFFFFFFFF, kCheckerDark = 0xFFCCCCCC;
constexpr int kCheckerSquare = 8; // device pixels

// C++ division rounds towards zero: -3 / 2 is -1, and since -1 × 2 > -3 the result is corrected to
// -2. Without this, pixels just left of or above the origin would fall into pixel 0. The divisor
// must be positive, as Zoom's constructors make both its parts.
int FloorDivide(int value, int divisor) {
    const int quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

// Dark squares on one diagonal and light ones on the other, so the repeated tile alternates in
// both directions.
QImage CheckerTile() {
    QImage tile(2 * kCheckerSquare, 2 * kCheckerSquare, QImage::Format_ARGB32_Premultiplied);
    tile.fill(kCheckerLight);
    QPainter painter(&tile);
    painter.fillRect(0, 0, kCheckerSquare, kCheckerSquare, QColor::fromRgb(kCheckerDark));
    painter.fillRect(kCheckerSquare, kCheckerSquare, kCheckerSquare, kCheckerSquare,
                     QColor::fromRgb(kCheckerDark));
    return tile;
}

void Fill(QImage& buffer, QRect area, const QBrush& brush, QPoint tileOrigin = {}) {
    // A solid colour over the whole buffer needs no painter and replaces what was there. Other
    // fills blend over the existing pixels, which lets PaintBackdrop lay a translucent picture
    // over white.
    if (area == buffer.rect() && brush.style() == Qt::SolidPattern) {
        buffer.fill(brush.color());
        return;
    }
    QPainter painter(&buffer);
    painter.setBrushOrigin(tileOrigin);
    painter.fillRect(area, brush);
}

// A dashed line drawn into `area` only, its dashes where the whole line has them: Qt starts the
// pattern afresh where it cuts a line at the device's edge, and rounds a moved pattern's phase
// its own way, so that a buffer holding part of a drawing would show other dashes than the
// whole. A line along an axis is laid here pixel by pixel instead: Qt's dash, 4 on and 2 off,
// counted from the line's first pixel, both ends drawn.
void DrawDashedLine(QPainter& painter, QPen pen, QPoint from, QPoint to, QRect area) {
    // A line of a single point counts as vertical, has length 0 and still draws its one pixel.
    const bool vertical = from.x() == to.x(), horizontal = from.y() == to.y();
    if (!vertical && !horizontal) {
        painter.setPen(pen);
        painter.drawLine(from, to);
        return;
    }
    constexpr int kDash = 4, kPeriod = 6;
    const int step = vertical ? (to.y() >= from.y() ? 1 : -1) : (to.x() >= from.x() ? 1 : -1);
    const int length = vertical ? std::abs(to.y() - from.y()) : std::abs(to.x() - from.x());
    for (int i = 0; i <= length; ++i) {
        // Steps 0 to 3 are drawn, 4 and 5 left out, 6 drawn again. Steps outside the area are
        // counted too, which keeps the dashes in place whichever part is painted.
        if (i % kPeriod >= kDash)
            continue;
        const QPoint at = vertical ? QPoint(from.x(), from.y() + i * step)
                                   : QPoint(from.x() + i * step, from.y());
        if (area.contains(at))
            painter.fillRect(QRect(at, QSize(1, 1)), pen.color());
    }
}

} // namespace

// Relies on kZoomSteps being in ascending order, as the last step not above the zoom wins: 3 gives
// 2, a reduction by 3 gives the one by 4, and anything smaller than the first step gives that
// step.
Zoom ClampZoom(Zoom zoom) {
    Zoom clamped = DrawingView::kZoomSteps[0];
    for (Zoom step : DrawingView::kZoomSteps)
        if (step <= zoom)
            clamped = step;
    return clamped;
}

Zoom StepZoom(Zoom zoom, int steps) {
    const Zoom* first = std::begin(DrawingView::kZoomSteps);
    const Zoom* last = std::end(DrawingView::kZoomSteps);
    // A zoom between two steps counts as the one below: from 3, taken as 2, one step in gives 4
    // and one step out gives 1.
    const int index = int(std::find(first, last, ClampZoom(zoom)) - first);
    const int next = std::clamp(index + steps, 0, int(last - first) - 1);
    return first[next];
}

Zoom FitZoom(QSize picture, QSize room) {
    if (picture.isEmpty())
        return 1;
    Zoom fitting = DrawingView::kZoomSteps[0];
    // The steps ascend, so the last one that fits is the largest. A picture of 300 × 200 in a room
    // of 200 × 200 takes 75 × 50 at 25 % and 150 × 100 at 50 %, but is too wide at 100 %: the
    // result is 50 %.
    for (Zoom step : DrawingView::kZoomSteps) {
        const QSize shown = ZoomSize(picture, step);
        if (shown.width() <= room.width() && shown.height() <= room.height())
            fitting = step;
    }
    return fitting;
}

QString ZoomText(Zoom zoom) {
    // Multiplied before dividing: 1 × 100 / 4 is 25, whereas 1 / 4 would already be 0.
    return QString::number(zoom.in * 100 / zoom.out) + u'%';
}

QPoint ZoomPoint(QPoint skin, Zoom zoom) {
    return {FloorDivide(skin.x() * zoom.in, zoom.out), FloorDivide(skin.y() * zoom.in, zoom.out)};
}

QSize ZoomSize(QSize skin, Zoom zoom) {
    // Rounded up so that a block cut by the edge still gets a pixel: 5 skin pixels at 50 % are (5
    // + 1) / 2 = 3 device pixels.
    auto up = [&](int length) { return (length * zoom.in + zoom.out - 1) / zoom.out; };
    return {up(skin.width()), up(skin.height())};
}

QPoint UnzoomPoint(QPoint device, Zoom zoom) {
    return {FloorDivide(device.x() * zoom.out, zoom.in),
            FloorDivide(device.y() * zoom.out, zoom.in)};
}

QSize UnzoomSize(QSize device, Zoom zoom) {
    return {device.width() * zoom.out / zoom.in, device.height() * zoom.out / zoom.in};
}

QPoint SkinPixelAt(QPoint device, Zoom zoom) {
    // Magnified, out / 2 is 0 and adds nothing. At 25 %, device pixel 3 stands for skin pixels 12
    // to 15 and gives 14. In a block cut by the picture's edge the result can lie past the
    // picture, so it needs a bounds check before use as an index.
    return UnzoomPoint(device, zoom) + QPoint(zoom.out / 2, zoom.out / 2);
}

ZoomedPart ZoomedPartOf(QPoint origin, QSize picture, Zoom zoom, QRect area) {
    const QRect visible = QRect(origin, ZoomSize(picture, zoom)) & area;
    if (visible.isEmpty())
        return {};
    // The skin pixels of the first and the last device pixel shown; reduced, the last one
    // stands for `out` skin pixels.
    const QPoint first = UnzoomPoint(visible.topLeft() - origin, zoom);
    // One before the first skin pixel of the next device pixel: at 25 %, device pixel 2 ends at 3
    // × 4 - 1 = 11; at 400 %, device pixel 6 gives (7 - 1) / 4 = 1.
    auto lastOf = [&](int device) { return FloorDivide((device + 1) * zoom.out - 1, zoom.in); };
    const QPoint end = visible.bottomRight() - origin;
    const QPoint last(lastOf(end.x()), lastOf(end.y()));
    const QRect source = QRect(first, last) & QRect(QPoint(0, 0), picture);
    // Computed back from whole skin pixels, so the destination can reach beyond the area: at 400 %
    // from origin 0, device columns 5 to 6 need skin column 1, which goes to columns 4 to 7. A
    // caller that may touch nothing outside the area has to clip.
    return {source,
            QRect(origin + ZoomPoint(source.topLeft(), zoom), ZoomSize(source.size(), zoom))};
}

QImage ReduceByAveraging(const QImage& picture, int out) {
    if (out <= 1 || picture.isNull())
        return picture;
    // Premultiplied, so that the colour of a transparent pixel has no weight in the average and
    // doesn't bleed into the edges.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize reduced = ZoomSize(source.size(), Zoom::Reduction(out));
    QImage result(reduced, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    // Four sums (alpha, red, green, blue) for each block of one row of blocks, cleared before the
    // next row.
    std::vector<quint32> sums(std::size_t(reduced.width()) * 4);
    for (int row = 0; row < reduced.height(); ++row) {
        std::fill(sums.begin(), sums.end(), 0);
        const int top = row * out, bottom = std::min(top + out, source.height());
        for (int y = top; y < bottom; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                quint32* sum = &sums[std::size_t(x / out) * 4];
                const QRgb pixel = line[x];
                sum[0] += qAlpha(pixel);
                sum[1] += qRed(pixel);
                sum[2] += qGreen(pixel);
                sum[3] += qBlue(pixel);
            }
        }
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(row));
        for (int column = 0; column < reduced.width(); ++column) {
            // Blocks at the right and bottom edges are divided by the pixels they really have: a
            // source 5 wide reduced by 4 has blocks 4 and 1 wide. As ZoomSize rounds up just for
            // such a remainder, the count isn't 0.
            const int width = std::min(out, source.width() - column * out);
            const quint32 count = quint32(width * (bottom - top));
            const quint32* sum = &sums[std::size_t(column) * 4];
            // Adding half the count rounds to the nearest value. Colour sums don't exceed the
            // alpha sum, so the result stays valid premultiplied.
            auto mean = [&](int channel) { return int((sum[channel] + count / 2) / count); };
            line[column] = qRgba(mean(1), mean(2), mean(3), mean(0));
        }
    }
    return result;
}

std::optional<QColor> PlainBackdropColour(const DrawingView& view) {
    switch (view.backdrop) {
    case DrawingBackdrop::White:
        return QColor(Qt::white);
    case DrawingBackdrop::Dark:
        return QColor::fromRgb(kDarkBackdrop);
    case DrawingBackdrop::Checkerboard:
        return std::nullopt;
    case DrawingBackdrop::Picture:
        // The picture backdrop without a picture counts as plain white, so PaintBackdrop doesn't
        // come to build a brush from a null image.
        if (view.backdropPicture.isNull())
            return QColor(Qt::white);
        return std::nullopt;
    }
    return QColor(Qt::white);
}

void PaintBackdrop(QImage& buffer, const DrawingView& view, QRect area, QPoint tileOrigin) {
    if (const std::optional<QColor> plain = PlainBackdropColour(view)) {
        Fill(buffer, area, *plain);
        return;
    }
    if (view.backdrop == DrawingBackdrop::Checkerboard) {
        Fill(buffer, area, QBrush(CheckerTile()), tileOrigin);
        return;
    }
    // Translucent pixels of the backdrop picture show over white, as on a desktop.
    Fill(buffer, area, Qt::white);
    Fill(buffer, area, QBrush(view.backdropPicture), tileOrigin);
}

void PaintGuides(QImage& buffer, const std::vector<DrawingGuide>& guides, QPoint origin, Zoom zoom,
                 QRect area) {
    if (guides.empty())
        return;
    QPainter painter(&buffer);
    painter.setClipRect(area);
    QFont labelFont = painter.font();
    // Set in device pixels, so labels keep their size at any zoom.
    labelFont.setPixelSize(11);
    painter.setFont(labelFont);
    auto at = [&](int x, int y) { return origin + ZoomPoint({x, y}, zoom); };
    for (const DrawingGuide& guide : guides) {
        // Dashed lines cross the picture; solid boxes keep their corners visible.
        const bool line = guide.shape == DrawingGuide::Shape::Line;
        QPen pen(guide.color, 1, line ? Qt::DashLine : Qt::SolidLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        if (line) {
            DrawDashedLine(painter, pen, at(guide.line.x1(), guide.line.y1()),
                           at(guide.line.x2(), guide.line.y2()), area);
            continue;
        }
        const QRect& box = guide.box;
        if (box.isEmpty())
            continue;
        const QPoint topLeft = at(box.left(), box.top());
        // The first device pixel past the box. A box at x = 5, 1 wide, covers 20 to 23 at 400 %;
        // at 25 % both ends fall on 1, and the minimum of 1 below keeps it visible.
        const QPoint end = at(box.left() + box.width(), box.top() + box.height());
        const QSize covered(std::max(end.x() - topLeft.x(), 1), std::max(end.y() - topLeft.y(), 1));
        const QRect device(topLeft, covered);
        // The outline as four strips of pixels: Qt's outline of a rectangle that the buffer's
        // edge cuts can lose a corner pixel, so that a part painted alone would differ.
        for (const QRect& strip : {QRect(device.topLeft(), QSize(device.width(), 1)),
                                   QRect(device.bottomLeft(), QSize(device.width(), 1)),
                                   QRect(device.topLeft(), QSize(1, device.height())),
                                   QRect(device.topRight(), QSize(1, device.height()))})
            painter.fillRect(strip, guide.color);
        if (!guide.label.isEmpty()) {
            painter.setPen(guide.color);
            painter.drawText(device.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                             guide.label);
        }
    }
}
