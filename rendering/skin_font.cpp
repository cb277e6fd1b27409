/*
 * Builds Qt fonts from a family name or a logical-font record, turns a font back into a record,
 * and measures fonts in a device's pixels. Qt sizes are held in points, so each pixel height is
 * converted at the device's vertical resolution on the way in and out. A record therefore keeps
 * its height only if both directions are given devices of the same resolution.
 */
#include "skin_font.h"

#include "skin_data.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace {

double PixelsToPoints(double pixels, const QPaintDevice& device) {
    // At 96 dpi, 16 pixels give 16 * 72 / 96 = 12 points; a device reporting 0 dpi counts as 1,
    // which avoids a division by zero.
    return pixels * 72.0 / std::max(1, device.logicalDpiY());
}

// Cell height (ascent + descent) of one em of the font's family.
double CellHeightPerEm(const QFont& font, const QPaintDevice& device) {
    QFont probe(font);
    // The probe's em is 100 pixels, so a cell of 115 pixels gives 1.15. The fallback of 1 keeps
    // the result fit to divide by.
    probe.setPointSizeF(PixelsToPoints(100.0, device));
    const QFontMetricsF metrics(probe, &device);
    const double cell = metrics.ascent() + metrics.descent();
    return cell > 0 ? cell / 100.0 : 1.0;
}

} // namespace

QFont CreateSkinFont(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points > 0 ? points : kDefaultFontPoints);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

QFont CreateSkinFont(const LogFont& record, const QPaintDevice& device) {
    QFont font(TextOf(record.faceName));
    font.setWeight(record.weight > 0 ? QFont::Weight(std::clamp(record.weight, 1, 1000))
                                     : QFont::Normal);
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    // int64: the height of a damaged record may be INT_MIN.
    const double height = std::fabs(double(int64_t(record.height)));
    // With 1.15 of cell per em, a height of 23 asks for a 20 pixel em, while -23 asks for a 23
    // pixel em.
    if (record.height < 0)
        font.setPointSizeF(PixelsToPoints(height, device));
    else if (record.height > 0)
        font.setPointSizeF(PixelsToPoints(height / CellHeightPerEm(font, device), device));
    else
        font.setPointSizeF(kDefaultFontPoints);
    return font;
}

LogFont LogFontOf(const QFont& font, const QPaintDevice& device) {
    LogFont record{};
    // Qt reports a point size of -1 for a font sized in pixels; its pixel size is then taken
    // directly.
    const double pixels = font.pointSizeF() > 0 ? font.pointSizeF() * device.logicalDpiY() / 72.0
                                                : double(font.pixelSize());
    record.height = -int32_t(std::lround(pixels));
    record.weight = font.weight();
    record.italic = font.italic() ? 1 : 0;
    record.underline = font.underline() ? 1 : 0;
    record.strikeOut = font.strikeOut() ? 1 : 0;
    SetText(record.faceName, font.family());
    return record;
}

SkinFontMetrics MetricsOf(const QFont& font, const QPaintDevice& device) {
    SkinFontMetrics result;
    const QFontMetricsF metrics(font, &device);
    result.emPixels = font.pointSizeF() > 0 ? font.pointSizeF() * device.logicalDpiY() / 72.0
                                            : double(font.pixelSize());
    result.lineSpacing = metrics.lineSpacing();
    result.ascent = metrics.ascent();
    return result;
}

double CellAscentPerEm(const QFont& font, const QPaintDevice& device) {
    QFont regular(font, &device);
    regular.setWeight(QFont::Normal);
    regular.setItalic(false);
    const QRawFont raw = QRawFont::fromFont(regular);
    if (raw.isValid() && raw.pixelSize() > 0)
        return raw.ascent() / raw.pixelSize();
    const SkinFontMetrics metrics = MetricsOf(regular, device);
    return metrics.emPixels > 0 ? metrics.ascent / metrics.emPixels : 0;
}
