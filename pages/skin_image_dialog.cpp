#include "skin_image_dialog.h"

#include "finding_target.h"
#include "skin_canvas.h"
#include "window_styles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

// Skin pixels drawn at full size at once for a reduced view (4 MB of pixels).
constexpr qint64 kReductionBandPixels = 1 << 20;

// The device pixels a rectangle of logical pixels touches.
QRect DevicePixelsCovered(QRect logical, double ratio) {
    return QRect(
        QPoint(int(std::floor(logical.left() * ratio)), int(std::floor(logical.top() * ratio))),
        QPoint(int(std::ceil((logical.right() + 1) * ratio)) - 1,
               int(std::ceil((logical.bottom() + 1) * ratio)) - 1));
}

// Assistive tools see the drawing as a graphic whose name says what it shows.
QAccessibleInterface* DrawingAccessibleFactory(const QString&, QObject* object) {
    if (auto* drawing = qobject_cast<CSkinImageDialog*>(object))
        return new QAccessibleWidget(drawing, QAccessible::Graphic);
    return nullptr;
}

} // namespace

const DialogTemplate& CSkinImageDialog::Template() const {
    static const DialogTemplate drawing{170, 240, WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, {}};
    return drawing;
}

int CSkinImageDialog::CreateChild(QWidget* container, const RectLTRB& placement, CSkinData* skin) {
    m_placement = placement;
    m_skin = skin;
    return container && Create(container) ? 1 : 0;
}

bool CSkinImageDialog::OnInitDialog() {
    if (!m_placement.IsEmpty())
        setGeometry(m_placement.ToRect());
    m_drawnSize = {0, 0};
    m_drawnPresent = false;
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(DrawingAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    setAccessibleName(ShownDescription());
    return true;
}

QString CSkinImageDialog::ShownDescription() const {
    if (!m_drawnPresent || m_drawnSize.isEmpty())
        return DrawingName();
    return QStringLiteral("%1, %2 × %3")
        .arg(DrawingName())
        .arg(m_drawnSize.width())
        .arg(m_drawnSize.height());
}

QSize CSkinImageDialog::DrawnLogicalSize() const {
    return LogicalSizeOf(m_drawnSize);
}

QSize CSkinImageDialog::LogicalSizeOf(QSize picture) const {
    const double ratio = WindowDevicePixelRatio(this);
    const QSize shown = ZoomSize(picture, m_view.zoom);
    return {int(std::ceil(shown.width() / ratio)), int(std::ceil(shown.height() / ratio))};
}

QSize CSkinImageDialog::DeviceClientSize() const {
    return {LogicalToDevicePixels(this, width()), LogicalToDevicePixels(this, height())};
}

QPoint CSkinImageDialog::ToDevicePixels(QPoint logical) const {
    return {LogicalToDevicePixels(this, logical.x()), LogicalToDevicePixels(this, logical.y())};
}

QImage CSkinImageDialog::RenderBuffer() {
    return RenderArea(QRect(QPoint(0, 0), DeviceClientSize()));
}

QImage CSkinImageDialog::RenderArea(QRect area) {
    area &= QRect(QPoint(0, 0), DeviceClientSize());
    if (area.isEmpty())
        return {};
    QImage buffer(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (buffer.isNull())
        return buffer;
    DoPaint(buffer, area);
    return buffer;
}

void CSkinImageDialog::paintEvent(QPaintEvent* event) {
    // Only the exposed part is drawn, into a picture of its size: the window grows to the
    // drawn picture, which may be far larger than anything a screen shows.
    const double ratio = WindowDevicePixelRatio(this);
    const QRect area = DevicePixelsCovered(event->rect(), ratio);
    QImage buffer = RenderArea(area);
    QPainter painter(this);
    if (buffer.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    // The buffer holds device pixels: with the ratio set, Qt copies it 1:1 to the screen.
    buffer.setDevicePixelRatio(ratio);
    const QRect drawn = area & QRect(QPoint(0, 0), DeviceClientSize());
    painter.drawImage(QPointF(drawn.left() / ratio, drawn.top() / ratio), buffer);
}

void CSkinImageDialog::DoPaint(QImage& buffer, QRect area) {
    // Everything is placed in the client area's device pixels and moved by the area's corner.
    const QPoint corner = area.topLeft();
    PaintBackdrop(buffer, m_view, buffer.rect(), -corner);
    if (!m_skin)
        return;
    const QImage dc = CreateDeviceContext(DrawingDpi());
    const PlacedPicture placed = DrawPictureUnder(dc, area);
    m_drawnPresent = placed.present;
    if (const QString shown = ShownDescription(); shown != accessibleName()) {
        setAccessibleName(shown);
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (!placed.present)
        return;
    if (std::unique_ptr<CSkinCanvas> canvas =
            CSkinCanvas::Create(buffer, CSkinCanvas::kDefaultQuality)) {
        canvas->Translate(-corner.x(), -corner.y());
        if (m_view.zoom.Reduces())
            DrawReduced(*canvas, dc, placed);
        else if (placed.picture)
            // Under a zoom magnified once, nearest-neighbour, only the skin pixels shown.
            canvas->DrawPicture(*placed.picture, placed.shown.destination,
                                placed.shown.source.translated(-placed.partOrigin),
                                m_view.zoom.Magnifies());
    }
    if (m_view.guides)
        PaintGuides(buffer, SkinGuides(dc), placed.origin - corner, m_view.zoom, buffer.rect());
    PaintFindingMarks(buffer, m_findingMarks, placed.origin - corner, m_view.zoom);
}

void CSkinImageDialog::SetFindingMarks(std::vector<QRect> regions) {
    if (regions == m_findingMarks)
        return;
    m_findingMarks = std::move(regions);
    update();
}

int CSkinImageDialog::DrawingDpi() const {
    return m_view.dpi > 0 ? m_view.dpi : GetWindowDpi(this).y;
}

void CSkinImageDialog::DrawReduced(CSkinCanvas& canvas, const QPaintDevice& dc,
                                   const PlacedPicture& placed) {
    // Band by band of whole device rows, each drawn at full size and then reduced smoothly (the
    // average of the skin pixels of each device pixel), so that a giant picture's shown part is
    // never held at full size at once, and a part painted alone shows what the whole does.
    const QRect source = placed.shown.source;
    if (source.isEmpty())
        return;
    const int out = m_view.zoom.out;
    const int bandRows =
        std::max<qint64>(1, kReductionBandPixels / std::max(1, source.width()) / out) * out;
    for (int top = source.top(); top <= source.bottom(); top += bandRows) {
        const QRect band(source.left(), top, source.width(),
                         std::min(bandRows, source.bottom() + 1 - top));
        QImage pixels;
        if (placed.picture) {
            pixels = placed.picture->Image().copy(band);
        } else if (PicturePtr part = DrawSkinPicturePart(dc, band); part && part->HasPixels()) {
            pixels = part->Image();
        }
        if (pixels.isNull())
            continue;
        const QRect destination(placed.origin + ZoomPoint(band.topLeft(), m_view.zoom),
                                ZoomSize(band.size(), m_view.zoom));
        const Picture reduced(ReduceByAveraging(pixels, out));
        canvas.DrawPicture(reduced, destination, QRect(QPoint(0, 0), destination.size()), true);
    }
}

CSkinImageDialog::PlacedPicture CSkinImageDialog::DrawPictureUnder(const QPaintDevice& dc,
                                                                   QRect area) {
    const Zoom zoom = m_view.zoom;
    const QSize client = UnzoomSize(DeviceClientSize(), zoom);
    PlacedPicture placed;
    auto place = [&](QSize size) {
        m_drawnSize = size;
        placed.present = true;
        placed.origin = ZoomPoint(PlacedOrigin(size, client), zoom);
        placed.shown = ZoomedPartOf(placed.origin, size, zoom, area);
    };
    if (const std::optional<QSize> size = KnownPictureSize()) {
        if (size->isEmpty())
            return {};
        place(*size);
        // Reduced, the part is drawn band by band as it is painted (DrawReduced).
        if (!placed.shown.source.isEmpty() && !zoom.Reduces()) {
            placed.picture = DrawSkinPicturePart(dc, placed.shown.source);
            placed.partOrigin = placed.shown.source.topLeft();
        }
        return placed;
    }
    PicturePtr picture = DrawSkinPicture(dc);
    if (!picture || !picture->HasPixels())
        return {};
    place({picture->Width(), picture->Height()});
    placed.picture = std::move(picture);
    return placed;
}

QPoint CSkinImageDialog::PictureOrigin(QSize picture, QSize client) const {
    // Centred in the container's visible area while the picture is smaller, else at the edge.
    QSize area = client;
    if (QWidget* container = parentWidget())
        area = UnzoomSize(QSize(LogicalToDevicePixels(this, container->width()),
                                LogicalToDevicePixels(this, container->height())),
                          m_view.zoom);
    const int x = picture.width() < area.width() ? (area.width() - picture.width()) / 2 : 0;
    const int y = picture.height() < area.height() ? (area.height() - picture.height()) / 2 : 0;
    return {x, y};
}

QPoint CSkinImageDialog::PlacedOrigin(QSize picture, QSize client) const {
    QPoint origin = PictureOrigin(picture, client);
    // Reduced, the picture starts on a device pixel: on a multiple of the skin pixels one
    // stands for, so that every device pixel shows the same skin pixels whatever is painted.
    const Zoom zoom = m_view.zoom;
    origin = {origin.x() / zoom.out * zoom.out, origin.y() / zoom.out * zoom.out};
    // In unzoomed device pixels, rounded up so that the zoomed picture starts below the strip.
    const int reserved = LogicalToDevicePixels(this, m_reservedTop);
    origin.setY(std::max(origin.y(), (reserved * zoom.out + zoom.in - 1) / zoom.in));
    return origin;
}

QSize CSkinImageDialog::PictureSize() const {
    return KnownPictureSize().value_or(m_drawnSize);
}
