#pragma once

#include "dialog.h"
#include "dialog_units.h"
#include "drawing_drag.h"
#include "drawing_view.h"
#include "picture.h"

#include <QImage>
#include <QSize>
#include <algorithm>
#include <optional>
#include <vector>

class CSkinCanvas;
class CSkinData;
class CSkinParamDialog;
class QPaintDevice;

// The live drawing of a page: on every paint the skin is drawn afresh into an off-screen
// picture at the screen's device resolution, which is shown 1:1 on device pixels (sharp at any
// scale). A derived class says what to draw and where, and what a press grabs: a grab's number
// fields follow the pointer through the page's column (each value in its range, the whole drag
// one step of the history) until the button is released; a press and release that moved nothing
// is a click.
class CSkinImageDialog : public CDialog {
    Q_OBJECT
public:
    // Stores the placement (logical pixels of the container) and the skin, and creates the
    // window as a child of the container. 1 when created.
    int CreateChild(QWidget* container, const RectLTRB& placement, CSkinData* skin);
    void SetSkin(CSkinData* skin) { m_skin = skin; }
    CSkinData* Skin() const { return m_skin; }
    // How the drawing is looked at (zoom, resolution, backdrop, guides, sample); the page
    // lays the drawing out again after a change.
    const DrawingView& View() const { return m_view; }
    void SetView(DrawingView view) { m_view = std::move(view); }
    // Regions of the picture (its pixels) marked over the drawing for a finding chosen in the
    // findings list; none clears them. Repaints.
    void SetFindingMarks(std::vector<QRect> regions);
    const std::vector<QRect>& FindingMarks() const { return m_findingMarks; }
    // Where the drawing shows the part placed by the x field `xControlId` (picture pixels);
    // none by default.
    virtual std::vector<QRect> PartBoxes(int /*xControlId*/) { return {}; }
    // The resolution the picture is drawn for: the view's, else the screen's.
    int DrawingDpi() const;
    // Logical pixels at the top of the window that the picture keeps clear (the view strip
    // stands there); a picture that cannot be centred below them starts under them.
    void SetReservedTop(int logical) { m_reservedTop = std::max(0, logical); }
    int ReservedTop() const { return m_reservedTop; }
    // Where a picture of `picture` pixels is drawn in a client area of `client` unzoomed
    // device pixels: PictureOrigin, moved below the reserved top.
    QPoint PlacedOrigin(QSize picture, QSize client) const;
    // The same in the client area's device pixels as drawn (zoomed), for the client area now.
    QPoint DrawnOrigin(QSize picture) const;

    // The picture's size unzoomed (device pixels of the resolution drawn for): the known size, or
    // that of the last picture painted.
    QSize PictureSize() const;
    // Size of the last picture painted, in device pixels; (0, 0) before the first one.
    QSize GetDrawnSize() const { return m_drawnSize; }
    // The same in the window's logical pixels as shown (magnified by the zoom), rounded up, for
    // laying out the window.
    QSize DrawnLogicalSize() const;
    // The logical pixels a picture of `picture` device pixels covers at the view's zoom.
    QSize LogicalSizeOf(QSize picture) const;
    // The window's client area in device pixels: the size of the off-screen picture.
    QSize DeviceClientSize() const;
    // Device pixels of a point given in the window's logical pixels.
    QPoint ToDevicePixels(QPoint logical) const;

    // The column whose number fields the drags write; without one the drawing only shows.
    void SetFieldColumn(CSkinParamDialog* column) { m_column = column; }
    CSkinParamDialog* FieldColumn() const { return m_column; }
    // Where the last paint put the picture's pixel (0, 0), in device pixels of the client area.
    QPoint PictureOriginInClient() const { return m_pictureOrigin; }
    bool IsDragging() const { return m_drag && m_drag->begun; }

    // Draws what a paint shows into a new off-screen picture (device pixels, white where the
    // skin draws nothing) and records the drawn size, as a paint does.
    QImage RenderBuffer();
    // The same for `area` of the client area (device pixels) alone, into a picture of its size:
    // what a paint of an exposed part draws. Its pixels are those of RenderBuffer there.
    QImage RenderArea(QRect area);

    bool OnInitDialog() override;

    // What the drawing shows, as assistive tools name it: "状态栏, 130 × 22" (the picture's
    // pixels) after a paint, the bare name before one or when the skin draws nothing.
    QString ShownDescription() const;

protected:
    const DialogTemplate& Template() const override;
    QBrush DialogBackground() const override { return Qt::white; }
    void paintEvent(QPaintEvent* event) override;

    // The renderer's picture of the skin for a device of the given resolution; null when there
    // is nothing to draw.
    virtual PicturePtr DrawSkinPicture(const QPaintDevice& dc) = 0;
    // A drawing that knows its picture's size without drawing it gives the size here and draws
    // only the part of the picture a paint shows (DrawSkinPicturePart): its picture may be far
    // larger than what is shown. Nothing by default: the whole picture is drawn.
    virtual std::optional<QSize> KnownPictureSize() const { return std::nullopt; }
    // The picture's pixels in `part` (picture pixels, inside the known size); null when there
    // is nothing to draw.
    virtual PicturePtr DrawSkinPicturePart(const QPaintDevice&, QRect) { return nullptr; }
    // Where a picture of `picture` pixels goes in a client area of `client` device pixels:
    // centred by default. Under a zoom, `client` is the unzoomed size of the client area
    // (UnzoomSize).
    virtual QPoint PictureOrigin(QSize picture, QSize client) const;
    // The guides over the picture drawn for `dc`, in its pixels; none by default.
    virtual std::vector<DrawingGuide> SkinGuides(const QPaintDevice&) const { return {}; }
    // What is drawn: "状态栏", "横排候选栏", ...
    virtual QString DrawingName() const = 0;

    // What a press grabs: the fields that follow the pointer, the step's name in the history,
    // the resolution a skin pixel is scaled for (96: drawn as it is), and a line's field whose
    // value shows beside the pointer while it is dragged.
    struct DragGrab {
        std::vector<DragField> fields;
        QString stepName;
        int dpi = 96;
        int labelField = -1;
    };
    // The grab of a press at `device` (device pixels of the client area); none by default. A
    // drawing that selects what it grabs does so here.
    virtual std::optional<DragGrab> GrabAt(QPoint /*device*/) { return std::nullopt; }
    // A press and release at `device` without a drag.
    virtual void OnDrawingClick(QPoint /*device*/) {}
    // The pointer's shape over `device` while no button is held (with mouse tracking on).
    virtual Qt::CursorShape HoverCursor(QPoint /*device*/) { return Qt::ArrowCursor; }
    // What the drawing shows with the arrow keys: the grab they move by NudgeDelta; none by
    // default, and the keys go on to the dialog.
    virtual std::optional<DragGrab> NudgeGrab() { return std::nullopt; }
    // Drawn over the picture and the guides, never into the skin's picture: `painter` is in
    // device pixels of the client area, the picture's pixel (0, 0) at `origin`.
    virtual void PaintOverlay(QPainter& /*painter*/, QPoint /*origin*/) {}
    // Whether PaintOverlay draws anything now.
    virtual bool DrawsOverlay() const { return false; }
    // The handles' half size in device pixels: 3 logical pixels.
    int GripSize() const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Draws `area` of the client area into `buffer`, which holds that area.
    void DoPaint(QImage& buffer, QRect area);
    // The skin's picture, or the part of it under `area` (device pixels of the client area),
    // placed; records the drawn size.
    struct PlacedPicture {
        bool present = false; // the skin draws a picture here, shown or not
        PicturePtr picture;
        QPoint origin;     // the whole picture's top-left in the client area (device pixels)
        ZoomedPart shown;  // the pixels of the whole picture under `area`, and where they go
        QPoint partOrigin; // pixel (0, 0) of `picture` in the whole picture
    };
    PlacedPicture DrawPictureUnder(const QPaintDevice& dc, QRect area);
    // Over a plain backdrop, the device pixels outside which a paint draws nothing but the
    // backdrop, when that is known before drawing; nothing where guides, finding marks, an
    // overlay or a drag's label may stand anywhere (their dashes are laid from the buffer's
    // corner), or the picture's size is not known.
    std::optional<QRect> DrawnOverPlainBackdrop() const;
    // A reduced view's picture part, smoothly reduced.
    void DrawReduced(CSkinCanvas& canvas, const QPaintDevice& dc, const PlacedPicture& placed);
    QPoint DevicePointOf(const QMouseEvent& event) const;
    // Ends the drag or click under way; a release that moved nothing is a click.
    void FinishDrag(bool released);
    // The dragged line's value beside the pointer.
    void PaintDragLabel(QPainter& painter) const;

    struct ActiveDrag {
        DragGrab grab;
        QPoint press;       // device pixels of the client area
        QPoint pointer;     // the latest
        Zoom zoom;          // at the press, which the pointer's moves are measured in
        bool begun = false; // the pointer went past the threshold: no click any more
    };
    std::optional<ActiveDrag> m_drag;
    CSkinParamDialog* m_column = nullptr;
    QPoint m_pictureOrigin;

    CSkinData* m_skin = nullptr;
    RectLTRB m_placement;
    DrawingView m_view;
    QSize m_drawnSize{0, 0};
    bool m_drawnPresent = false;
    int m_reservedTop = 0;
    std::vector<QRect> m_findingMarks;
};
