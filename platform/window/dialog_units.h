#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// Dialog units and screen resolution.
//
// Every dialog and control position is given in dialog units of the containing dialog: one
// horizontal unit is a quarter of the dialog font's average character width, one vertical unit
// an eighth of its character height. Pixels here are Qt's logical pixels: Qt's high-DPI scaling
// turns them into device pixels, so a size given for 96 DPI comes out right at every scale.
//
//     QRect px = DialogUnitsToPixels(dialog, QRect(7, 7, 40, 8)); // where a control goes
//     RectLTRB du = PixelsToDialogUnits(dialog, RectLTRB::Of(dialog->rect()));
//     int h = ScaleForDpiY(dialog, 29);                           // 29 px at 96 DPI

// A rectangle given by its edges (right and bottom are exclusive), as the dialogs compute them.
struct RectLTRB {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static RectLTRB Of(const QRect& r) {
        return {r.left(), r.top(), r.x() + r.width(), r.y() + r.height()};
    }
    QRect ToRect() const { return QRect(left, top, right - left, bottom - top); }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool operator==(const RectLTRB&) const = default;
};

// The pixel size of one character cell of a font: the average width of the 52 Latin letters
// (integer division) and the line height.
struct DialogBaseUnits {
    int averageWidth = 0;
    int height = 0;
};

// The font every dialog of the editor uses: "微软雅黑" at 9 points.
QFont DialogFont();

DialogBaseUnits DialogBaseUnitsOf(const QFont& font);

// n * numerator / denominator rounded to the nearest integer (halves away from zero).
int MulDiv(int n, int numerator, int denominator);

// Pixels to dialog units with the window's font, rounded to the nearest unit.
RectLTRB PixelsToDialogUnits(const QWidget* window, const RectLTRB& pixels);
RectLTRB PixelsToDialogUnits(const DialogBaseUnits& base, const RectLTRB& pixels);
// Dialog units to pixels with the window's font (the reverse mapping).
RectLTRB DialogUnitsToPixels(const QWidget* window, const RectLTRB& units);
RectLTRB DialogUnitsToPixels(const DialogBaseUnits& base, const RectLTRB& units);
// The same for a rectangle given as (x, y, width, height).
QRect DialogUnitsToPixels(const QWidget* window, const QRect& units);
QSize DialogUnitsToPixels(const QWidget* window, const QSize& units);

// Resolution of the screen nearest to a window, in dots per inch: the effective resolution,
// 96 times the device pixel ratio (144 on a screen scaled by 1.5). Live drawings are rendered at
// this resolution and shown 1:1 on device pixels: give the image the window's device pixel
// ratio (QImage::setDevicePixelRatio) and draw it at a logical point.
struct WindowDpi {
    int x = 96;
    int y = 96;
};
WindowDpi GetWindowDpi(const QWidget* window);
// The device pixel ratio of the screen nearest to a window (1.5 at 144 DPI).
double WindowDevicePixelRatio(const QWidget* window);

// A size given for 96 DPI, in logical pixels for the window: n times the window's logical
// resolution over 96, rounded. Qt's scaling already holds the screen's scale, so on a desktop
// whose logical resolution is 96 this is n, which Qt shows as n * 1.5 device pixels at 144 DPI.
int ScaleForDpiX(const QWidget* window, int n);
int ScaleForDpiY(const QWidget* window, int n);
// The device pixels a logical length covers on the window's screen, rounded to the nearest.
int LogicalToDevicePixels(const QWidget* window, int logical);
