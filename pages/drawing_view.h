#pragma once

#include "sample_content.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

// How a page's drawing is looked at: magnified, at another screen's resolution, over another
// backdrop, with guides, or with another sample text. Nothing of it touches the skin; the
// defaults draw exactly what the page drew without it.

enum class DrawingBackdrop { White, Dark, Checkerboard, Picture };

// A zoom as a ratio of device pixels to skin pixels, in / out, one of them 1: magnified, each
// skin pixel is `in` device pixels wide; reduced, one device pixel stands for `out` skin pixels.
// A whole number converts to the magnification it names, so `zoom = 8` reads as before.
struct Zoom {
    int in = 1;
    int out = 1;

    constexpr Zoom() = default;
    constexpr Zoom(int magnification) : in(magnification < 1 ? 1 : magnification) {}
    static constexpr Zoom Reduction(int out) {
        Zoom zoom;
        zoom.out = out < 1 ? 1 : out;
        return zoom;
    }
    constexpr double Scale() const { return double(in) / out; }
    constexpr bool Magnifies() const { return in > 1; }
    constexpr bool Reduces() const { return out > 1; }
    friend constexpr bool operator==(Zoom, Zoom) = default;
    friend constexpr auto operator<=>(Zoom a, Zoom b) { return a.in * b.out <=> b.in * a.out; }
};

struct DrawingView {
    static constexpr Zoom kZoomSteps[] = {Zoom::Reduction(4), Zoom::Reduction(2), 1, 2, 4, 8};
    static constexpr int kDpiChoices[] = {0, 96, 120, 144, 192}; // 0: the screen's own

    Zoom zoom = 1;
    // The zoom follows the drawing area: the page sets `zoom` to FitZoom on every layout.
    bool fit = false;
    int dpi = 0;
    DrawingBackdrop backdrop = DrawingBackdrop::White;
    QImage backdropPicture; // tiled behind the drawing with DrawingBackdrop::Picture
    bool guides = false;
    SampleText sample = DefaultSampleText(); // what the candidate windows show
};

// The next zoom step in (steps > 0) or out (steps < 0), held at 25 % and 800 %.
Zoom StepZoom(Zoom zoom, int steps);
// The zoom step nearest below or at `zoom`, at least the smallest step.
Zoom ClampZoom(Zoom zoom);
// The largest zoom step at which a picture of `picture` device pixels fits into `room` device
// pixels whole; the smallest step when none does, 100 % for an empty picture.
Zoom FitZoom(QSize picture, QSize room);
// "25%" ... "800%".
QString ZoomText(Zoom zoom);

// Between skin pixels and the device pixels of a zoomed drawing. Skin pixel p starts at device
// pixel floor(p × in / out); a picture of `skin` pixels covers ZoomSize (rounded up) device
// pixels; device pixel d lies in skin pixel floor(d × out / in), the first of the `out` skin
// pixels it stands for when reduced; a drawing of `device` pixels holds UnzoomSize whole ones.
QPoint ZoomPoint(QPoint skin, Zoom zoom);
QSize ZoomSize(QSize skin, Zoom zoom);
QPoint UnzoomPoint(QPoint device, Zoom zoom);
QSize UnzoomSize(QSize device, Zoom zoom);
// The skin pixel a pointer on device pixel `device` points at: UnzoomPoint when magnified;
// reduced, the middle one of the skin pixels the device pixel stands for, so that a click hits
// what most of the pixel shows.
QPoint SkinPixelAt(QPoint device, Zoom zoom);

// The skin pixels of a picture of `picture` pixels drawn from `origin` (device pixels) that
// cover `area`, whole pixels, and the device pixels they go to. Reduced, the source starts on
// a device pixel's first skin pixel and the destination is the source's size reduced.
struct ZoomedPart {
    QRect source, destination;
};
ZoomedPart ZoomedPartOf(QPoint origin, QSize picture, Zoom zoom, QRect area);

// A picture reduced by `out` smoothly: each pixel of the result is the average (premultiplied)
// of the block of out × out pixels it stands for, a block cut by the right or bottom edge of
// what is there. Blocks never reach across each other, so a part of a picture starting on a
// block's corner reduces to the same pixels as the whole does there.
QImage ReduceByAveraging(const QImage& picture, int out);

// Fills `area` of the buffer with the backdrop: plain white for the default, so that a drawing
// over it is the drawing as it always was. The checkerboard and a picture are laid from
// `tileOrigin` of the buffer whatever the area: a buffer holding a part of the drawing gives the
// drawing's corner there.
void PaintBackdrop(QImage& buffer, const DrawingView& view, QRect area, QPoint tileOrigin = {});
// The colour of a plain backdrop (white, dark); nothing for one with a pattern (the checkerboard,
// a picture).
std::optional<QColor> PlainBackdropColour(const DrawingView& view);

// A line or box drawn over a drawing, in the drawn picture's pixels; a box spans
// [left, right) × [top, bottom) as the layouts give them.
struct DrawingGuide {
    enum class Shape { Line, Box };
    Shape shape = Shape::Box;
    QLine line;
    QRect box;
    QColor color;
    QString label; // written inside a box's top-left corner
};

// Draws the guides over the buffer with 1-pixel pens, the picture's pixel (0, 0) at `origin`
// of the buffer and the picture zoomed: a box on the device pixels just inside its edges, a line
// on the first device pixels of its picture pixels.
void PaintGuides(QImage& buffer, const std::vector<DrawingGuide>& guides, QPoint origin, Zoom zoom,
                 QRect area);
