#pragma once

#include "drawing_view.h"
#include "field_rules.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <utility>
#include <vector>

// The geometry of designing on a drawing, apart from any window: which handle or line a pointer
// is over, and what a drag of the pointer makes of the fields it moves.
//
// Three spaces meet here. The pointer is in device pixels of the drawing's client area; the
// drawn picture's pixel (0, 0) lies at `origin` there and picture pixel p starts at device pixel
// origin + ZoomPoint(p, zoom): `zoom.in` device pixels wide magnified, `zoom.out` picture pixels
// to a device pixel reduced. A skin value is a number of skin pixels, drawn as value × dpi / 96
// picture pixels where the renderer scales it for the resolution (the preview's positions) and as
// itself where it does not (dpi 96: the status bar's rectangles, the windows' margins).

// How a drawing shows skin pixels: its zoom and the resolution its positions are scaled for.
struct DrawingScale {
    Zoom zoom = 1;
    int dpi = 96;
};

// The picture pixel under a device pixel: reduced, the middle one of those the device pixel
// stands for (SkinPixelAt).
QPoint PicturePixelAt(QPoint device, QPoint origin, Zoom zoom);

// The skin pixels a pointer's move of `device` pixels stands for, rounded to the nearest (half
// away from zero): at 200 % and 144 DPI, 3 device pixels are one skin pixel; at 25 % and 96 DPI
// one device pixel is 4.
QPoint SkinDelta(QPoint device, DrawingScale scale);

// The parts of a rectangle a pointer can grab: its inside moves it, a corner's handle (a square
// of `grip` device pixels each side of the corner) resizes it from that corner.
enum class RectGrip { None, Body, TopLeft, TopRight, BottomLeft, BottomRight };

// What the pointer at `device` grabs of `box` (picture pixels, [left, right) × [top, bottom)).
// Handles only where `handles` (the selected rectangle shows them); they stand over the edges, so
// that a corner of a small rectangle can still be taken, and are no larger than a quarter of the
// shorter side, so that its inside can too.
RectGrip HitRect(QRect box, QPoint device, QPoint origin, Zoom zoom, bool handles, int grip);
// The handle squares of a selected box as drawn, in device pixels of the client area.
std::vector<QRect> HandleSquares(QRect box, QPoint origin, Zoom zoom, int grip);

// The index of the line (picture pixels; drawn on the first device pixels of its picture pixel)
// within `grip` device pixels of the pointer, the nearest first; -1 for none.
int HitLine(const std::vector<QLine>& lines, QPoint device, QPoint origin, Zoom zoom, int grip);

// A number field a drag changes: `value` at the press, its range, and how it follows the
// pointer's skin delta (alongX, alongY: -1, 0 or 1; the right edge's margin shrinks as the
// pointer goes right).
struct DragField {
    int editId = -1;
    int value = 0;
    IntRange range{0, 0};
    int alongX = 0, alongY = 0;
};

// The fields a grab of a rectangle moves: x and y for its body, the sizes and the edges under a
// corner. `ids` and `values` are x, y, cx, cy. A size never drags below one pixel.
std::vector<DragField> RectDragFields(RectGrip grip, const int (&ids)[4], const int (&values)[4],
                                      const IntRange (&ranges)[4]);

// The delta as far as every field can follow it: each direction stops where the first of its
// fields reaches an end of its range, so a rectangle held at the edge keeps its size.
QPoint ClampDragDelta(const std::vector<DragField>& fields, QPoint delta);
// The fields' values after a drag of `delta` skin pixels, clamped: (edit id, value) each.
std::vector<std::pair<int, int>> DraggedValues(const std::vector<DragField>& fields, QPoint delta);

// One step of an arrow key: 1 skin pixel, 10 with Shift, in the key's direction; (0, 0) for
// another key.
QPoint NudgeDelta(int key, bool shift);
