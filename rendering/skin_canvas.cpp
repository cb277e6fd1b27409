#include "skin_canvas.h"

#include "bgr_colour.h"
#include "straight_blend.h"

#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// The dash patterns of the line styles, in pen widths (dash, gap, ...).
QList<qreal> DashPattern(int lineStyle) {
    switch (lineStyle) {
    case LineDash:
        return {3, 1};
    case LineDot:
        return {1, 1};
    case LineDashDot:
        return {3, 1, 1, 1};
    case LineDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    default:
        return {};
    }
}

// n × dpi / 96 rounded half away from zero, saturated to int32 like a checked MulDiv.
int MulDiv96(int n, int dpi) {
    const int64_t product = int64_t(n) * dpi;
    const int64_t rounded = product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96);
    return int(std::clamp<int64_t>(rounded, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}

// Source positions sampled by `count` destination pixels spread over `length` source pixels
// from `start`, each at its pixel centre; -1 where the sample falls outside 0..limit - 1.
std::vector<int> CentreSamples(int start, int length, int count, int limit) {
    std::vector<int> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int64_t at = start + (int64_t(2 * i + 1) * length) / (int64_t(2) * count);
        samples[std::size_t(i)] = at >= 0 && at < limit ? int(at) : -1;
    }
    return samples;
}

QImage NearestNeighbour(const QImage& image, QRect source, QSize size) {
    QImage out(size, QImage::Format_ARGB32);
    if (out.isNull())
        return out;
    out.fill(Qt::transparent);
    const std::vector<int> columns =
        CentreSamples(source.x(), source.width(), size.width(), image.width());
    const std::vector<int> rows =
        CentreSamples(source.y(), source.height(), size.height(), image.height());
    for (int y = 0; y < size.height(); ++y) {
        if (rows[std::size_t(y)] < 0)
            continue;
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(rows[std::size_t(y)]));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int column = columns[std::size_t(x)];
            if (column >= 0)
                line[x] = in[column];
        }
    }
    return out;
}

// The closed outline of a box with circular corners of radius r; square when r is 0 or less.
QPainterPath BoxOutline(QRectF box, float radius) {
    QPainterPath path;
    if (radius <= 0) {
        path.addRect(box);
        return path;
    }
    const qreal r = radius, d = 2 * r;
    const qreal l = box.left(), t = box.top(), rt = box.left() + box.width(),
                b = box.top() + box.height();
    // Qt counts angles counter-clockwise, so each clockwise arc has negated angles.
    path.moveTo(l + r, t);
    path.lineTo(rt - r, t);
    path.arcTo(QRectF(rt - d, t, d, d), 90, -90);
    path.lineTo(rt, b - r);
    path.arcTo(QRectF(rt - d, b - d, d, d), 0, -90);
    path.lineTo(l + r, b);
    path.arcTo(QRectF(l, b - d, d, d), -90, -90);
    path.lineTo(l, t + r);
    path.arcTo(QRectF(l, t, d, d), -180, -90);
    path.closeSubpath();
    return path;
}

// Largest destination that DrawPicture scales ahead of painting (16 M pixels).
constexpr int64_t kLargestScaledPixels = int64_t(1) << 24;

} // namespace

QImage CreateDeviceContext(int dpi) {
    QImage surface(1, 1, QImage::Format_ARGB32);
    surface.fill(Qt::transparent);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    surface.setDotsPerMeterX(dotsPerMeter);
    surface.setDotsPerMeterY(dotsPerMeter);
    return surface;
}

PicturePtr CreateBlankPicture(int width, int height, const QPaintDevice& device) {
    PicturePtr picture = Picture::CreateBlank(width, height);
    if (!picture)
        return nullptr;
    if (const auto* image = dynamic_cast<const QImage*>(&device)) {
        picture->Image().setDotsPerMeterX(image->dotsPerMeterX());
        picture->Image().setDotsPerMeterY(image->dotsPerMeterY());
    } else {
        picture->Image().setDotsPerMeterX(qRound(device.logicalDpiX() / 0.0254));
        picture->Image().setDotsPerMeterY(qRound(device.logicalDpiY() / 0.0254));
    }
    return picture;
}

float BoxRadius(int width, int height, bool rounded) {
    if (!rounded)
        return 0.5f;
    return float(std::min(width / 10 - 1, height / 10 - 1));
}

std::unique_ptr<CSkinCanvas> CSkinCanvas::Create(QPaintDevice& device, int quality) {
    std::unique_ptr<CSkinCanvas> canvas(new CSkinCanvas(&device, quality));
    canvas->m_ownPainter.emplace();
    if (!canvas->m_ownPainter->begin(&device))
        return nullptr;
    canvas->m_painter = &*canvas->m_ownPainter;
    canvas->SetUpPainter();
    return canvas;
}

std::unique_ptr<CSkinCanvas> CSkinCanvas::Create(Picture& picture, int quality) {
    if (!picture.HasPixels())
        return nullptr;
    return Create(picture.Image(), quality);
}

std::unique_ptr<CSkinCanvas> CSkinCanvas::Create(QPainter& painter, int quality) {
    if (!painter.isActive())
        return nullptr;
    std::unique_ptr<CSkinCanvas> canvas(new CSkinCanvas(painter.device(), quality));
    canvas->m_painter = &painter;
    canvas->m_borrowed = true;
    painter.save();
    canvas->SetUpPainter();
    return canvas;
}

std::unique_ptr<CSkinCanvas> CSkinCanvas::CreateForMeasuring(const QPaintDevice& device,
                                                             int quality) {
    return std::unique_ptr<CSkinCanvas>(new CSkinCanvas(&device, quality));
}

CSkinCanvas::~CSkinCanvas() {
    if (m_borrowed)
        m_painter->restore();
}

void CSkinCanvas::SetUpPainter() {
    // Below 6 the candidate-window settings: the finest text anti-aliasing (with the fonts'
    // full hinting, Prepared); otherwise Qt's defaults.
    if (m_quality < 6)
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
}

void CSkinCanvas::Translate(int dx, int dy) {
    if (m_painter)
        m_painter->translate(dx, dy);
}

void CSkinCanvas::DrawPicture(const Picture& picture, QRect destination, QRect source, bool exact) {
    if (!m_painter || !picture.HasPixels() || destination.isEmpty() || source.isEmpty())
        return;
    const QImage& image = picture.Image();
    const QRect inside = source & image.rect();
    if (inside.isEmpty())
        return;
    // Scaling a huge destination ahead would allocate it whole: leave that to the painter,
    // which scales only what it paints.
    const bool huge = int64_t(destination.width()) * destination.height() > kLargestScaledPixels;
    if (huge || (!exact && inside != source)) {
        DrawScaledByPainter(image, destination, source, inside, exact);
        return;
    }
    if (destination.size() == source.size()) {
        DrawUnscaled(image, inside, destination.topLeft() + (inside.topLeft() - source.topLeft()));
    } else if (exact) {
        const QImage scaled = NearestNeighbour(image, source, destination.size());
        DrawUnscaled(scaled, scaled.rect(), destination.topLeft());
    } else {
        const QImage part = source == image.rect() ? image : image.copy(source);
        const QImage scaled =
            part.scaled(destination.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        DrawUnscaled(scaled, scaled.rect(), destination.topLeft());
    }
}

void CSkinCanvas::DrawUnscaled(const QImage& image, QRect area, QPoint at) {
    if (BlendStraightOver(*m_painter, image, area, at))
        return;
    m_painter->drawImage(at, image, area);
}

void CSkinCanvas::DrawScaledByPainter(const QImage& image, QRect destination, QRect source,
                                      QRect inside, bool exact) {
    // Only the inside part of the source, at the matching place of the destination.
    const qreal sx = qreal(destination.width()) / source.width();
    const qreal sy = qreal(destination.height()) / source.height();
    const QRectF target(destination.x() + (inside.x() - source.x()) * sx,
                        destination.y() + (inside.y() - source.y()) * sy, inside.width() * sx,
                        inside.height() * sy);
    m_painter->save();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, !exact);
    m_painter->drawImage(target, image, inside);
    m_painter->restore();
}

void CSkinCanvas::DrawLine(uint32_t color, int width, int x1, int y1, int x2, int y2,
                           int lineStyle) {
    if (!m_painter)
        return;
    width = std::max(width, 1);
    if (x1 == x2 || y1 == y2) {
        DrawAxisLine(QtColorOf(color), width, QPoint(x1, y1), QPoint(x2, y2),
                     DashPattern(lineStyle));
        return;
    }
    QPen pen(QtColorOf(color), width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (const QList<qreal> pattern = DashPattern(lineStyle); !pattern.isEmpty())
        pen.setDashPattern(pattern);
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(pen);
    m_painter->drawLine(x1, y1, x2, y2);
    m_painter->restore();
}

void CSkinCanvas::DrawAxisLine(const QColor& color, int width, QPoint from, QPoint to,
                               const QList<qreal>& pattern) {
    // Lines along an axis are filled as rectangles: the same pixels as the painter's aliased
    // pen (between `from` and `to`, `width` rows or columns centred on the line), without the
    // painter's span rasteriser, which hands long lines to worker threads. The pixels covered
    // are those of [low, high) whichever way the line runs; its dash pattern starts at `from`.
    const bool horizontal = from.y() == to.y();
    const int start = horizontal ? from.x() : from.y(), end = horizontal ? to.x() : to.y();
    const int low = std::min(start, end), high = std::max(start, end);
    const int direction = end < start ? -1 : 1;
    const int across = (horizontal ? from.y() : from.x()) - width / 2;
    // Fills `length` pixels from `distance` pixels along the line, as far as the line goes.
    auto fill = [&](int distance, int length) {
        length = std::min(length, high - low - distance);
        if (length <= 0)
            return;
        const int at = direction > 0 ? low + distance : high - distance - length;
        m_painter->fillRect(horizontal ? QRect(at, across, length, width)
                                       : QRect(across, at, width, length),
                            color);
    };
    if (pattern.isEmpty()) {
        fill(0, high - low);
        return;
    }
    for (int distance = 0, i = 0; distance < high - low; i = (i + 1) % int(pattern.size())) {
        const int length = int(pattern[i] * width);
        if (i % 2 == 0)
            fill(distance, length);
        distance += length;
    }
}

void CSkinCanvas::DrawBox(int left, int top, int right, int bottom, uint32_t lineColor,
                          uint32_t fillColor, int lineWidth, bool rounded) {
    if (!m_painter)
        return;
    const int width = right - left, height = bottom - top;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    if (lineWidth >= 0) {
        // Pixel edges on whole coordinates: the fill covers exactly the box's pixels.
        m_painter->fillPath(
            BoxOutline(QRectF(left, top, width, height), BoxRadius(width, height, rounded)),
            QtColorOf(fillColor));
    }
    if (lineWidth != 0) {
        // Pixel centres on whole coordinates: a line of width 1 covers one pixel column or row,
        // the last ones inside the box's right and bottom edges.
        QPen pen(QtColorOf(lineColor), std::abs(qreal(lineWidth)));
        pen.setJoinStyle(Qt::MiterJoin);
        m_painter->strokePath(BoxOutline(QRectF(left + 0.5, top + 0.5, width - 1, height - 1),
                                         BoxRadius(width - 1, height - 1, rounded)),
                              pen);
    }
    m_painter->restore();
}

int CSkinCanvas::ScaleX(int n) const {
    return MulDiv96(n, m_device->logicalDpiX());
}

int CSkinCanvas::ScaleY(int n) const {
    return MulDiv96(n, m_device->logicalDpiY());
}
