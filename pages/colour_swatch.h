#pragma once

#include "field_rules.h"

#include <QColor>
#include <QRect>

class QPainter;
struct SkinParams;

// The number and suffix colours of a candidate window are drawn in its candidate colour while
// they are stored black; their swatches show that colour with the label below, never black.
inline constexpr char16_t kAsCandidateColourLabel[] = u"同候选色";

// Whether the field is stored black where black means "as the candidate colour".
bool FollowsCandidateColour(const SkinParams& params, ColourField field);
// The candidate colour of the window whose number or suffix colour `field` is.
ColourField CandidateColourOf(ColourField field);

// Paints a swatch: the colour the drawing uses for the field, labelled when it follows the
// candidate colour.
void PaintColourSwatch(QPainter& painter, const QRect& rect, const SkinParams& params,
                       ColourField field);
