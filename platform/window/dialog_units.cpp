/*
 * Converts between dialog units, logical pixels and device pixels. The unit conversions measure a
 * font into DialogBaseUnits, then scale each rectangle edge with MulDiv, four units to the average
 * width and eight to the height. Overloads taking a QWidget look up its font and pass on to those
 * taking base units, while the QRect and QSize forms go through RectLTRB. The measurements sit in
 * one static cache, so calls belong on the GUI thread.
 */
#include "dialog_units.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

constexpr int kReferenceDpi = 96;

const QString& Alphabet() {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return letters;
}

DialogBaseUnits BaseUnitsOfWindow(const QWidget* window) {
    return DialogBaseUnitsOf(window ? window->font() : DialogFont());
}

} // namespace

QFont DialogFont() {
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(9);
    return font;
}

DialogBaseUnits DialogBaseUnitsOf(const QFont& font) {
    // Every control of a dialog converts its rectangle with its dialog's font; measuring the
    // alphabet each time costs a text shaping per control, so the few fonts in use are kept.
    static QHash<QString, DialogBaseUnits> measured;
    const QString key = font.key();
    if (const auto known = measured.constFind(key); known != measured.constEnd())
        return *known;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(Alphabet());
    // The divisor is the number of letters in Alphabet() and must change with it. The division
    // truncates: 370 / 52 gives 7.
    const DialogBaseUnits units{width / 52, metrics.height()};
    // Emptying the whole cache at 64 fonts bounds it; results are returned by value, so earlier
    // callers lose nothing.
    if (measured.size() >= 64)
        measured.clear();
    measured.insert(key, units);
    return units;
}

int MulDiv(int n, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(n) * numerator;
    // Half the divisor is added to the magnitude and the sign put back afterwards: 5/2 becomes (5
    // + 1) / 2 = 3, and -5/2 becomes -3. The 64-bit product keeps n * numerator from overflowing.
    const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const long long magnitude =
        (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

RectLTRB PixelsToDialogUnits(const DialogBaseUnits& base, const RectLTRB& pixels) {
    // Without this test a zero base would turn each edge into MulDiv's -1.
    if (base.averageWidth <= 0 || base.height <= 0)
        return {};
    auto x = [&](int v) { return MulDiv(v, 4, base.averageWidth); };
    auto y = [&](int v) { return MulDiv(v, 8, base.height); };
    return {x(pixels.left), y(pixels.top), x(pixels.right), y(pixels.bottom)};
}

RectLTRB PixelsToDialogUnits(const QWidget* window, const RectLTRB& pixels) {
    return PixelsToDialogUnits(BaseUnitsOfWindow(window), pixels);
}

// Edges are rounded separately, so neighbours sharing an edge still meet, but a width depends on
// its position. With an average width of 7, one unit at 0 spans pixels 0 to 2, while one unit at 2
// spans 4 to 5.
RectLTRB DialogUnitsToPixels(const DialogBaseUnits& base, const RectLTRB& units) {
    auto x = [&](int v) { return MulDiv(v, base.averageWidth, 4); };
    auto y = [&](int v) { return MulDiv(v, base.height, 8); };
    return {x(units.left), y(units.top), x(units.right), y(units.bottom)};
}

RectLTRB DialogUnitsToPixels(const QWidget* window, const RectLTRB& units) {
    return DialogUnitsToPixels(BaseUnitsOfWindow(window), units);
}

QRect DialogUnitsToPixels(const QWidget* window, const QRect& units) {
    return DialogUnitsToPixels(window, RectLTRB::Of(units)).ToRect();
}

QSize DialogUnitsToPixels(const QWidget* window, const QSize& units) {
    return DialogUnitsToPixels(window, QRect(QPoint(0, 0), units)).size();
}

double WindowDevicePixelRatio(const QWidget* window) {
    if (window)
        return window->devicePixelRatioF();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

WindowDpi GetWindowDpi(const QWidget* window) {
    const double ratio = WindowDevicePixelRatio(window);
    const int logicalX = window ? window->logicalDpiX() : kReferenceDpi;
    const int logicalY = window ? window->logicalDpiY() : kReferenceDpi;
    return {static_cast<int>(std::lround(logicalX * ratio)),
            static_cast<int>(std::lround(logicalY * ratio))};
}

// At a logical 120 DPI, 29 gives 29 * 120 / 96 = 36.25, so 36.
int ScaleForDpiX(const QWidget* window, int n) {
    return MulDiv(n, window ? window->logicalDpiX() : kReferenceDpi, kReferenceDpi);
}

int ScaleForDpiY(const QWidget* window, int n) {
    return MulDiv(n, window ? window->logicalDpiY() : kReferenceDpi, kReferenceDpi);
}

int LogicalToDevicePixels(const QWidget* window, int logical) {
    return static_cast<int>(std::lround(logical * WindowDevicePixelRatio(window)));
}
