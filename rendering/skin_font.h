#pragma once

#include "skin_params.h"

#include <QFont>
#include <QString>

class QPaintDevice;

// Share of the em size that the text engine's default format adds on each side of a run,
// horizontally, when it measures or draws one; the typographic format adds nothing. Skins are
// designed against an engine whose default format pads every run by a sixth of an em on each
// side, so every run width of the candidate windows includes this padding.
inline constexpr double kDefaultFormatPaddingEm = 1.0 / 6.0;

// Size of a logical-font record whose height is 0 ("any size").
inline constexpr double kDefaultFontPoints = 12.0;

// A regular font of a family and a size in points. The size resolves to pixels at the
// resolution of the surface that measures or draws it.
QFont CreateSkinFont(const QString& family, double points);

// A font from a logical-font record on a surface: a negative height is the character (em)
// height in pixels, a positive one the cell height (ascent + descent); weight, italic,
// underline, strike-out and face come from the record.
QFont CreateSkinFont(const LogFont& record, const QPaintDevice& device);

// The record of a font on a surface, height as a negative character height in pixels.
LogFont LogFontOf(const QFont& font, const QPaintDevice& device);

// What text drawing needs of a font on a surface, in pixels.
struct SkinFontMetrics {
    double emPixels = 0;
    double lineSpacing = 0; // ascent + descent + line gap: the height of a measured run
    double ascent = 0;      // from a run's top to its baseline
};

SkinFontMetrics MetricsOf(const QFont& font, const QPaintDevice& device);

// The family's cell ascent divided by its em height, regular style.
double CellAscentPerEm(const QFont& font, const QPaintDevice& device);
