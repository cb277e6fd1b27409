#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Placing top-level windows: centred over their owner or in the work area of the nearest
// screen, and kept inside that work area.
//
//     CentreWindow(dialog, dialog->Owner()); // size and stacking order stay as they are

// The top-left corner that centres a frame of this size in the area (integer halves).
QPoint CentredPosition(const QSize& frame, const QRect& area);
// The frame moved inside the work area: right and bottom edges first, then left and top, so a
// frame larger than the area keeps its top-left corner visible.
QPoint KeptInside(const QRect& frame, const QRect& workArea);
// The work area (screen minus panels) of the screen nearest to the window.
QRect WorkAreaOf(const QWidget* window);
// Centres the window over the owner when the owner exists, is visible and is not minimised,
// otherwise in the work area of the nearest screen; then keeps it inside that work area.
void CentreWindow(QWidget* window, const QWidget* owner);
