#pragma once

#include "sample_content.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

// How a page's drawing is looked at: magnified, at another screen's resolution, over another
// backdrop, with guides, or with another sample text. Nothing of it touches the skin; the
// defaults draw exactly what the page drew without it.

enum class DrawingBackdrop { White, Dark, Checkerboard, Picture };

struct DrawingView {
    static constexpr int kZoomSteps[] = {1, 2, 4, 8};
    static constexpr int kDpiChoices[] = {0, 96, 120, 144, 192}; // 0: the screen's own

    int zoom = 1;
    int dpi = 0;
    DrawingBackdrop backdrop = DrawingBackdrop::White;
    QImage backdropPicture; // tiled behind the drawing with DrawingBackdrop::Picture
    bool guides = false;
    SampleText sample = DefaultSampleText(); // what the candidate windows show
};

// The next zoom step in (steps > 0) or out (steps < 0), held at 100 % and 800 %.
int StepZoom(int zoom, int steps);
// The zoom step nearest below or at `zoom`, for a value from outside (at least 1).
int ClampZoom(int zoom);

// The unzoomed space of a zoomed drawing: a point of the drawing (device pixels) lies in the
// skin pixel floor(point / zoom); a drawing of `device` pixels holds device / zoom whole ones.
QPoint UnzoomPoint(QPoint device, int zoom);
QSize UnzoomSize(QSize device, int zoom);

// The skin pixels of a picture magnified to `shown` (its whole destination) that cover `area`,
// whole pixels, and where they go.
struct ZoomedPart {
    QRect source, destination;
};
ZoomedPart ZoomedPartIn(QRect shown, int zoom, QRect area);

// Fills `area` of the buffer with the backdrop: plain white for the default, so that a drawing
// over it is the drawing as it always was. The checkerboard and a picture are laid from
// `tileOrigin` of the buffer whatever the area: a buffer holding a part of the drawing gives the
// drawing's corner there.
void PaintBackdrop(QImage& buffer, const DrawingView& view, QRect area, QPoint tileOrigin = {});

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
// of the buffer and each picture pixel `zoom` device pixels wide: a box on the device pixels
// just inside its edges, a line on the first device pixels of its picture pixels.
void PaintGuides(QImage& buffer, const std::vector<DrawingGuide>& guides, QPoint origin, int zoom,
                 QRect area);
