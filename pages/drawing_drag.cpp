#include "drawing_drag.h"

#include <QtCore/qnamespace.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace {

// numerator / denominator (> 0) rounded half away from zero, in 64 bits.
int RoundedQuotient(int64_t numerator, int64_t denominator) {
    const int64_t half = denominator / 2;
    const int64_t quotient =
        numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
    return int(std::clamp<int64_t>(quotient, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}

// The corners of a box in device pixels, in RectGrip order from TopLeft: where its first pixel
// and the pixel past its last one start.
std::array<QPoint, 4> DeviceCorners(QRect box, QPoint origin, Zoom zoom) {
    const QPoint topLeft = origin + ZoomPoint(box.topLeft(), zoom);
    const QPoint end = origin + ZoomPoint(box.topLeft() + QPoint(box.width(), box.height()), zoom);
    return {topLeft, QPoint(end.x(), topLeft.y()), QPoint(topLeft.x(), end.y()), end};
}

// The range a field lets a delta along one axis go (`along` ±1), always holding 0: a stored
// value already beyond its range does not stop the drag, the field's own clamp brings it in.
std::pair<int64_t, int64_t> AllowedDelta(const DragField& field, int along) {
    int64_t low = int64_t(field.range.minimum) - field.value;
    int64_t high = int64_t(field.range.maximum) - field.value;
    if (along < 0)
        std::tie(low, high) = std::pair(-high, -low);
    return {std::min<int64_t>(low, 0), std::max<int64_t>(high, 0)};
}

// The handles' half size on a box: at most a quarter of its shorter side, so that the inside of
// a small box stays to be taken.
int GripOn(QRect box, Zoom zoom, int grip) {
    const QSize shown = ZoomSize(box.size(), zoom);
    return std::min(grip, std::max(1, std::min(shown.width(), shown.height()) / 4));
}

} // namespace

QPoint PicturePixelAt(QPoint device, QPoint origin, Zoom zoom) {
    return SkinPixelAt(device - origin, zoom);
}

QPoint SkinDelta(QPoint device, DrawingScale scale) {
    // A device pixel is out / in picture pixels, a picture pixel 96 / dpi skin pixels.
    const int64_t perSkinPixel = int64_t(std::max(scale.zoom.in, 1)) * std::max(scale.dpi, 1);
    const int64_t skinPerDevice = int64_t(std::max(scale.zoom.out, 1)) * 96;
    return {RoundedQuotient(device.x() * skinPerDevice, perSkinPixel),
            RoundedQuotient(device.y() * skinPerDevice, perSkinPixel)};
}

RectGrip HitRect(QRect box, QPoint device, QPoint origin, Zoom zoom, bool handles, int grip) {
    if (box.isEmpty())
        return RectGrip::None;
    if (handles) {
        grip = GripOn(box, zoom, grip);
        const std::array<QPoint, 4> corners = DeviceCorners(box, origin, zoom);
        int nearest = -1, nearestDistance = std::numeric_limits<int>::max();
        for (int i = 0; i < 4; ++i) {
            const QPoint d = device - corners[i];
            if (std::abs(d.x()) > grip || std::abs(d.y()) > grip)
                continue;
            if (const int distance = d.manhattanLength(); distance < nearestDistance)
                nearest = i, nearestDistance = distance;
        }
        if (nearest >= 0)
            return RectGrip(int(RectGrip::TopLeft) + nearest);
    }
    // The inside by the picture pixel the pointer hits, as a click on the drawing hits it.
    return box.contains(PicturePixelAt(device, origin, zoom)) ? RectGrip::Body : RectGrip::None;
}

std::vector<QRect> HandleSquares(QRect box, QPoint origin, Zoom zoom, int grip) {
    std::vector<QRect> squares;
    if (box.isEmpty())
        return squares;
    grip = GripOn(box, zoom, grip);
    for (QPoint corner : DeviceCorners(box, origin, zoom))
        squares.emplace_back(corner - QPoint(grip, grip), QSize(2 * grip + 1, 2 * grip + 1));
    return squares;
}

int HitLine(const std::vector<QLine>& lines, QPoint device, QPoint origin, Zoom zoom, int grip) {
    // The device pixel where picture coordinate `p` starts on the x or the y axis.
    auto deviceStart = [&](int p, bool onY) {
        return onY ? origin.y() + ZoomPoint({0, p}, zoom).y()
                   : origin.x() + ZoomPoint({p, 0}, zoom).x();
    };
    int nearest = -1, nearestDistance = grip + 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QLine& line = lines[i];
        const bool vertical = line.x1() == line.x2();
        if (!vertical && line.y1() != line.y2())
            continue; // the drawings drag lines along an axis only
        // Across: the line's first device pixel; along: every device pixel of its span.
        const int across = vertical ? deviceStart(line.x1(), false) : deviceStart(line.y1(), true);
        const int from = vertical ? std::min(line.y1(), line.y2()) : std::min(line.x1(), line.x2());
        const int to = vertical ? std::max(line.y1(), line.y2()) : std::max(line.x1(), line.x2());
        const int start = deviceStart(from, vertical);
        const int end = std::max(start, deviceStart(to + 1, vertical) - 1);
        const int pointerAlong = vertical ? device.y() : device.x();
        if (pointerAlong < start - grip || pointerAlong > end + grip)
            continue;
        const int distance = std::abs((vertical ? device.x() : device.y()) - across);
        if (distance < nearestDistance)
            nearest = int(i), nearestDistance = distance;
    }
    return nearest;
}

std::vector<DragField> RectDragFields(RectGrip grip, const int (&ids)[4], const int (&values)[4],
                                      const IntRange (&ranges)[4]) {
    // How x, y, cx and cy follow the pointer for each grip: (alongX, alongY) each.
    struct Follow {
        int x[2], y[2], cx[2], cy[2];
    };
    Follow follow{};
    switch (grip) {
    case RectGrip::None:
        return {};
    case RectGrip::Body:
        follow = {{1, 0}, {0, 1}, {0, 0}, {0, 0}};
        break;
    case RectGrip::TopLeft:
        follow = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        break;
    case RectGrip::TopRight:
        follow = {{0, 0}, {0, 1}, {1, 0}, {0, -1}};
        break;
    case RectGrip::BottomLeft:
        follow = {{1, 0}, {0, 0}, {-1, 0}, {0, 1}};
        break;
    case RectGrip::BottomRight:
        follow = {{0, 0}, {0, 0}, {1, 0}, {0, 1}};
        break;
    }
    const int* along[4] = {follow.x, follow.y, follow.cx, follow.cy};
    std::vector<DragField> fields;
    for (int i = 0; i < 4; ++i) {
        if (along[i][0] == 0 && along[i][1] == 0)
            continue;
        IntRange range = ranges[i];
        if (i >= 2) // a handle never makes the rectangle vanish
            range.minimum = std::min(std::max(range.minimum, 1), range.maximum);
        fields.push_back({ids[i], values[i], range, along[i][0], along[i][1]});
    }
    return fields;
}

QPoint ClampDragDelta(const std::vector<DragField>& fields, QPoint delta) {
    int64_t low[2] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    int64_t high[2] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (const DragField& field : fields) {
        const int along[2] = {field.alongX, field.alongY};
        for (int axis = 0; axis < 2; ++axis) {
            if (along[axis] == 0)
                continue;
            const auto [fieldLow, fieldHigh] = AllowedDelta(field, along[axis]);
            low[axis] = std::max(low[axis], fieldLow);
            high[axis] = std::min(high[axis], fieldHigh);
        }
    }
    return {int(std::clamp<int64_t>(delta.x(), low[0], high[0])),
            int(std::clamp<int64_t>(delta.y(), low[1], high[1]))};
}

std::vector<std::pair<int, int>> DraggedValues(const std::vector<DragField>& fields, QPoint delta) {
    const QPoint allowed = ClampDragDelta(fields, delta);
    std::vector<std::pair<int, int>> values;
    for (const DragField& field : fields) {
        const int64_t value =
            int64_t(field.value) + field.alongX * allowed.x() + field.alongY * allowed.y();
        values.emplace_back(field.editId, int(value));
    }
    return values;
}

QPoint NudgeDelta(int key, bool shift) {
    const int step = shift ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        return {-step, 0};
    case Qt::Key_Right:
        return {step, 0};
    case Qt::Key_Up:
        return {0, -step};
    case Qt::Key_Down:
        return {0, step};
    default:
        return {};
    }
}
