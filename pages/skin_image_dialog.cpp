#include "skin_image_dialog.h"

#include "finding_target.h"
#include "skin_canvas.h"
#include "skin_param_dialog.h"
#include "window_styles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

// Skin pixels drawn at full size at once for a reduced view (4 MB of pixels).
constexpr qint64 kReductionBandPixels = 1 << 20;

// The device pixels a rectangle of logical pixels touches.
QRect DevicePixelsCovered(QRect logical, double ratio) {
    // QRect's right() is inclusive, hence the + 1 before scaling and the - 1 after it. At ratio
    // 1.5 a left of 1 and a width of 3 span 1.5 to 6, which gives the pixels 1 to 5.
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

// Logical pixels a pointer goes from the press before the grab follows it: a hand's tremble on
// a click moves nothing.
constexpr int kDragThreshold = 3;
constexpr int kGripLogical = 3;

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
    setMouseTracking(true); // the pointer's shape tells what a press would grab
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
    QRect area = DevicePixelsCovered(event->rect(), ratio);
    QPainter painter(this);
    // A plain backdrop is filled in place, and only what stands over it goes through the
    // picture: the first frame exposes the whole drawing area, mostly backdrop.
    if (const std::optional<QColor> backdrop = PlainBackdropColour(m_view)) {
        if (const std::optional<QRect> drawn = DrawnOverPlainBackdrop();
            drawn && drawn->intersects(area)) {
            painter.fillRect(event->rect(), *backdrop);
            area &= *drawn;
        }
    }
    QImage buffer = RenderArea(area);
    if (buffer.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    // The buffer holds device pixels: with the ratio set, Qt copies it 1:1 to the screen.
    buffer.setDevicePixelRatio(ratio);
    const QRect drawn = area & QRect(QPoint(0, 0), DeviceClientSize());
    painter.drawImage(QPointF(drawn.left() / ratio, drawn.top() / ratio), buffer);
}

std::optional<QRect> CSkinImageDialog::DrawnOverPlainBackdrop() const {
    if (!m_skin || m_view.guides || !m_findingMarks.empty() || m_drag || DrawsOverlay())
        return std::nullopt;
    const std::optional<QSize> size = KnownPictureSize();
    if (!size || size->isEmpty())
        return std::nullopt;
    const QPoint origin = DrawnOrigin(*size);
    const QPoint end = origin + ZoomPoint(QPoint(size->width(), size->height()), m_view.zoom);
    // A margin more is drawn as backdrop either way: no rounding of a zoom cuts the picture.
    constexpr int kMargin = 8;
    return QRect(origin, QSize(end.x() - origin.x(), end.y() - origin.y()))
        .adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

void CSkinImageDialog::DoPaint(QImage& buffer, QRect area) {
    // Everything is placed in the client area's device pixels and moved by the area's corner.
    const QPoint corner = area.topLeft();
    PaintBackdrop(buffer, m_view, buffer.rect(), -corner);
    if (!m_skin)
        return;
    const QImage dc = CreateDeviceContext(DrawingDpi());
    const PlacedPicture placed = DrawPictureUnder(dc, area);
    m_pictureOrigin = placed.origin;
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
    QPainter overlay(&buffer);
    overlay.translate(-corner);
    PaintOverlay(overlay, placed.origin);
    PaintDragLabel(overlay);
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

int CSkinImageDialog::GripSize() const {
    return std::max(kGripLogical, LogicalToDevicePixels(this, kGripLogical));
}

QPoint CSkinImageDialog::DevicePointOf(const QMouseEvent& event) const {
    const double ratio = WindowDevicePixelRatio(this);
    return {int(std::floor(event.position().x() * ratio)),
            int(std::floor(event.position().y() * ratio))};
}

void CSkinImageDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !IsWindow() || !m_skin) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint device = DevicePointOf(*event);
    std::optional<DragGrab> grab = m_column ? GrabAt(device) : std::nullopt;
    m_drag = ActiveDrag{grab ? std::move(*grab) : DragGrab{}, device, device, m_view.zoom};
    update();
}

void CSkinImageDialog::mouseMoveEvent(QMouseEvent* event) {
    const QPoint device = DevicePointOf(*event);
    if (m_drag && !(event->buttons() & Qt::LeftButton))
        FinishDrag(false); // the release went elsewhere (a window came up in between)
    if (!m_drag) {
        if (!(event->buttons() & Qt::LeftButton))
            setCursor(m_skin ? HoverCursor(device) : Qt::ArrowCursor);
        return;
    }
    m_drag->pointer = device;
    if (!m_drag->begun) {
        const int threshold = LogicalToDevicePixels(this, kDragThreshold);
        if ((device - m_drag->press).manhattanLength() < threshold)
            return;
        m_drag->begun = true;
        if (m_column && !m_drag->grab.fields.empty())
            m_column->BeginDrag(m_drag->grab.stepName);
    }
    if (!m_column || m_drag->grab.fields.empty())
        return;
    // At the press's zoom: a fitted drawing whose picture the drag grows may take another zoom
    // on the way, and the dragged value would jump with it.
    const QPoint delta = SkinDelta(device - m_drag->press, {m_drag->zoom, m_drag->grab.dpi});
    // The column reports the change; the page lays the drawing out and repaints it.
    m_column->SetNumberFieldValues(DraggedValues(m_drag->grab.fields, delta));
    if (m_drag->grab.labelField >= 0)
        update(); // the label follows the pointer also where the value stays
}

void CSkinImageDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_drag) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    FinishDrag(true);
}

void CSkinImageDialog::hideEvent(QHideEvent* event) {
    FinishDrag(false);
    CDialog::hideEvent(event);
}

void CSkinImageDialog::FinishDrag(bool released) {
    if (!m_drag)
        return;
    const ActiveDrag drag = std::move(*m_drag);
    m_drag.reset();
    // Until EndDrag every change of the column joins the drag's step: it always ends here.
    if (drag.begun && m_column && !drag.grab.fields.empty())
        m_column->EndDrag();
    if (released && !drag.begun)
        OnDrawingClick(drag.press);
    update();
}

void CSkinImageDialog::keyPressEvent(QKeyEvent* event) {
    const QPoint delta = NudgeDelta(event->key(), event->modifiers() & Qt::ShiftModifier);
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    std::optional<DragGrab> grab;
    if (!delta.isNull() && others == Qt::NoModifier && m_column && !m_drag)
        grab = NudgeGrab();
    if (!grab) {
        CDialog::keyPressEvent(event);
        return;
    }
    // Each press is a step of its own, named like a drag of the same rectangle.
    m_column->BeginDrag(grab->stepName);
    m_column->SetNumberFieldValues(DraggedValues(grab->fields, delta));
    m_column->EndDrag();
}

void CSkinImageDialog::PaintDragLabel(QPainter& painter) const {
    if (!m_drag || !m_drag->begun || m_drag->grab.labelField < 0 || !m_column)
        return;
    const QString text = QString::number(m_column->NumberFieldValue(m_drag->grab.labelField));
    QFont font = painter.font();
    font.setPixelSize(std::max(11, LogicalToDevicePixels(this, 11)));
    painter.setFont(font);
    const QRect bounds = painter.fontMetrics().boundingRect(text).adjusted(-3, -1, 3, 1);
    const int gap = 2 * GripSize() + 4;
    QRect box(m_drag->pointer + QPoint(gap, gap), bounds.size());
    // Kept inside the client area where the pointer is near its right or bottom edge.
    const QSize client = DeviceClientSize();
    if (box.right() >= client.width())
        box.moveRight(m_drag->pointer.x() - gap);
    if (box.bottom() >= client.height())
        box.moveBottom(m_drag->pointer.y() - gap);
    painter.fillRect(box, QColor(255, 255, 225));
    painter.setPen(QColor(60, 60, 60));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter, text);
}

CSkinImageDialog::PlacedPicture CSkinImageDialog::DrawPictureUnder(const QPaintDevice& dc,
                                                                   QRect area) {
    const Zoom zoom = m_view.zoom;
    PlacedPicture placed;
    auto place = [&](QSize size) {
        m_drawnSize = size;
        placed.present = true;
        placed.origin = DrawnOrigin(size);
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

QPoint CSkinImageDialog::DrawnOrigin(QSize picture) const {
    const Zoom zoom = m_view.zoom;
    return ZoomPoint(PlacedOrigin(picture, UnzoomSize(DeviceClientSize(), zoom)), zoom);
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
