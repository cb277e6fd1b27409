#include "drawing_view.h"

#include <QPainter>
#include <algorithm>
#include <iterator>

namespace {

constexpr QRgb kDarkBackdrop = 0xFF202124;
constexpr QRgb kCheckerLight = 0xFFFFFFFF, kCheckerDark = 0xFFCCCCCC;
constexpr int kCheckerSquare = 8; // device pixels

int FloorDivide(int value, int divisor) {
    const int quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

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
    if (area == buffer.rect() && brush.style() == Qt::SolidPattern) {
        buffer.fill(brush.color());
        return;
    }
    QPainter painter(&buffer);
    painter.setBrushOrigin(tileOrigin);
    painter.fillRect(area, brush);
}

// A dashed line drawn into `area` only, its dashes where the whole line has them: Qt starts the
// pattern afresh where it cuts a line at the device's edge, so that a buffer holding part of a
// drawing would show other dashes than the whole. A line along an axis is cut here instead,
// the pattern moved on by what was cut.
void DrawDashedLine(QPainter& painter, QPen pen, QPoint from, QPoint to, QRect area) {
    const bool vertical = from.x() == to.x(), horizontal = from.y() == to.y();
    if (!vertical && !horizontal) {
        painter.setPen(pen);
        painter.drawLine(from, to);
        return;
    }
    const QPoint step =
        vertical ? QPoint(0, to.y() >= from.y() ? 1 : -1) : QPoint(to.x() >= from.x() ? 1 : -1, 0);
    auto along = [&](QPoint p) { return vertical ? p.y() : p.x(); };
    const int low = vertical ? area.top() : area.left();
    const int high = (vertical ? area.bottom() : area.right()) + 1; // the end may pass the edge
    const int across = vertical ? from.x() : from.y();
    if (across < (vertical ? area.left() : area.top()) ||
        across > (vertical ? area.right() : area.bottom()))
        return;
    const int first = along(from), last = along(to);
    const int sign = step.x() + step.y();
    // The part of [first, last] (in the line's direction) inside [low, high].
    const int start = sign > 0 ? std::max(first, low) : std::min(first, high - 1);
    const int end = sign > 0 ? std::min(last, high) : std::max(last, low - 1);
    if ((end - start) * sign < 0)
        return;
    pen.setDashOffset(pen.dashOffset() + (start - first) * sign);
    painter.setPen(pen);
    painter.drawLine(from + step * (start - first) * sign, from + step * (end - first) * sign);
}

} // namespace

int ClampZoom(int zoom) {
    int clamped = DrawingView::kZoomSteps[0];
    for (int step : DrawingView::kZoomSteps)
        if (step <= zoom)
            clamped = step;
    return clamped;
}

int StepZoom(int zoom, int steps) {
    const int* first = std::begin(DrawingView::kZoomSteps);
    const int* last = std::end(DrawingView::kZoomSteps);
    const int index = int(std::find(first, last, ClampZoom(zoom)) - first);
    const int next = std::clamp(index + steps, 0, int(last - first) - 1);
    return first[next];
}

QPoint UnzoomPoint(QPoint device, int zoom) {
    zoom = std::max(zoom, 1);
    return {FloorDivide(device.x(), zoom), FloorDivide(device.y(), zoom)};
}

QSize UnzoomSize(QSize device, int zoom) {
    zoom = std::max(zoom, 1);
    return {device.width() / zoom, device.height() / zoom};
}

ZoomedPart ZoomedPartIn(QRect shown, int zoom, QRect area) {
    zoom = std::max(zoom, 1);
    const QRect visible = shown & area;
    if (visible.isEmpty())
        return {};
    const QPoint first = UnzoomPoint(visible.topLeft() - shown.topLeft(), zoom);
    const QPoint last = UnzoomPoint(visible.bottomRight() - shown.topLeft(), zoom);
    const QRect source(first, last);
    return {source, QRect(shown.topLeft() + source.topLeft() * zoom, source.size() * zoom)};
}

void PaintBackdrop(QImage& buffer, const DrawingView& view, QRect area, QPoint tileOrigin) {
    switch (view.backdrop) {
    case DrawingBackdrop::Dark:
        Fill(buffer, area, QColor::fromRgb(kDarkBackdrop));
        return;
    case DrawingBackdrop::Checkerboard:
        Fill(buffer, area, QBrush(CheckerTile()), tileOrigin);
        return;
    case DrawingBackdrop::Picture:
        if (!view.backdropPicture.isNull()) {
            // Translucent pixels of the backdrop picture show over white, as on a desktop.
            Fill(buffer, area, Qt::white);
            Fill(buffer, area, QBrush(view.backdropPicture), tileOrigin);
            return;
        }
        break;
    case DrawingBackdrop::White:
        break;
    }
    Fill(buffer, area, Qt::white);
}

void PaintGuides(QImage& buffer, const std::vector<DrawingGuide>& guides, QPoint origin, int zoom,
                 QRect area) {
    if (guides.empty())
        return;
    zoom = std::max(zoom, 1);
    QPainter painter(&buffer);
    painter.setClipRect(area);
    QFont labelFont = painter.font();
    labelFont.setPixelSize(11);
    painter.setFont(labelFont);
    auto at = [&](int x, int y) { return origin + QPoint(x * zoom, y * zoom); };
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
        const QRect device(topLeft, QSize(box.width() * zoom - 1, box.height() * zoom - 1));
        painter.drawRect(device);
        if (!guide.label.isEmpty()) {
            painter.setPen(guide.color);
            painter.drawText(device.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                             guide.label);
        }
    }
}
