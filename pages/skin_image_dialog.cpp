/*
 * Paints a skin's picture by way of an off-screen image in device pixels. A paint event chooses
 * the region to draw, RenderArea makes the buffer, and DoPaint lays down the backdrop, asks the
 * derived class for the picture, draws it and adds the guides. RenderBuffer takes the same path
 * without a window paint. DoPaint also records the picture's size, which DrawnLogicalSize converts
 * for the page's layout.
 */
#include "skin_image_dialog.h"

#include "skin_canvas.h"
#include "window_styles.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

// The device pixels a rectangle of logical pixels touches.
QRect DevicePixelsCovered(QRect logical, double ratio) {
    // QRect's right() is inclusive, hence the + 1 before scaling and the - 1 after it. At ratio
    // 1.5 a left of 1 and a width of 3 span 1.5 to 6, which gives the pixels 1 to 5.
    return QRect(
        QPoint(int(std::floor(logical.left() * ratio)), int(std::floor(logical.top() * ratio))),
        QPoint(int(std::ceil((logical.right() + 1) * ratio)) - 1,
               int(std::ceil((logical.bottom() + 1) * ratio)) - 1));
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
    return true;
}

QSize CSkinImageDialog::DrawnLogicalSize() const {
    return LogicalSizeOf(m_drawnSize);
}

QSize CSkinImageDialog::LogicalSizeOf(QSize picture) const {
    // Rounding up leaves room for a partly covered pixel: 301 device pixels at zoom 2 and ratio
    // 1.5 make 401.3, so 402.
    const double ratio = WindowDevicePixelRatio(this);
    return {int(std::ceil(picture.width() * m_view.zoom / ratio)),
            int(std::ceil(picture.height() * m_view.zoom / ratio))};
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

QImage CSkinImageDialog::RenderArea(QRect dirty) {
    QImage buffer(DeviceClientSize(), QImage::Format_ARGB32_Premultiplied);
    if (buffer.isNull())
        return buffer;
    // QImage does not clear its memory, so only what DoPaint covers is meaningful. paintEvent can
    // pass less than the whole because Qt clips painting to the exposed region.
    DoPaint(buffer, dirty & buffer.rect());
    return buffer;
}

void CSkinImageDialog::paintEvent(QPaintEvent* event) {
    // A magnified drawing is large and mostly scrolled away: only the exposed part is drawn.
    const QRect dirty = m_view.zoom > 1
                            ? DevicePixelsCovered(event->rect(), WindowDevicePixelRatio(this))
                            : QRect(QPoint(0, 0), DeviceClientSize());
    QImage buffer = RenderArea(dirty);
    QPainter painter(this);
    if (buffer.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    // The buffer holds device pixels: with the ratio set, Qt copies it 1:1 to the screen.
    buffer.setDevicePixelRatio(WindowDevicePixelRatio(this));
    painter.drawImage(QPoint(0, 0), buffer);
}

void CSkinImageDialog::DoPaint(QImage& buffer, QRect dirty) {
    PaintBackdrop(buffer, m_view, dirty);
    if (!m_skin)
        return;
    // A resolution set in the view takes the place of the window's own.
    const QImage dc = CreateDeviceContext(m_view.dpi > 0 ? m_view.dpi : GetWindowDpi(this).y);
    PicturePtr picture = DrawSkinPicture(dc);
    if (!picture || !picture->HasPixels())
        return;
    // Set only when there is a picture; the returns above leave the previous size for the layout.
    m_drawnSize = {picture->Width(), picture->Height()};
    const int zoom = m_view.zoom;
    // The origin is found in unzoomed pixels and then magnified. At zoom 2, a visible width of 800
    // counts as 400, so a picture 200 wide starts at 100, which is 200 on the buffer.
    const QPoint origin = PictureOrigin(*picture, UnzoomSize(buffer.size(), zoom)) * zoom;
    if (std::unique_ptr<CSkinCanvas> canvas =
            CSkinCanvas::Create(buffer, CSkinCanvas::kDefaultQuality)) {
        const QRect whole(0, 0, picture->Width(), picture->Height());
        if (zoom == 1) {
            canvas->DrawPicture(*picture, whole.translated(origin), whole, false);
        } else {
            // Magnified once, nearest-neighbour, only the skin pixels under `dirty`.
            const ZoomedPart part = ZoomedPartIn(QRect(origin, whole.size() * zoom), zoom, dirty);
            canvas->DrawPicture(*picture, part.destination, part.source, true);
        }
    }
    if (m_view.guides)
        PaintGuides(buffer, SkinGuides(dc), origin, zoom, dirty);
}

QPoint CSkinImageDialog::PictureOrigin(const Picture& picture, QSize client) const {
    // Centred in the container's visible area while the picture is smaller, else at the edge.
    QSize area = client;
    if (QWidget* container = parentWidget())
        area = UnzoomSize(QSize(LogicalToDevicePixels(this, container->width()),
                                LogicalToDevicePixels(this, container->height())),
                          m_view.zoom);
    const int x = picture.Width() < area.width() ? (area.width() - picture.Width()) / 2 : 0;
    const int y = picture.Height() < area.height() ? (area.height() - picture.Height()) / 2 : 0;
    return {x, y};
}
