/*
 * Paints a colour field's swatch in its effective colour: a number or suffix colour stored as 0
 * gives way to the candidate colour and gets a label, while other values are painted as stored.
 */
#include "colour_swatch.h"

#include "bgr_colour.h"
#include "skin_params.h"

#include <QPainter>

bool FollowsCandidateColour(const SkinParams& params, ColourField field) {
    const bool followingIndex =
        field.packedIndex == NumberColorIndex || field.packedIndex == SuffixColorIndex;
    // Zero is a marker for these two indexes only; in another field it is plain black.
    return followingIndex && ReadColourField(params, field) == 0;
}

// Only the index changes; the kept offset ties the result to the same window.
ColourField CandidateColourOf(ColourField field) {
    return {field.offset, CandColorIndex};
}

void PaintColourSwatch(QPainter& painter, const QRect& rect, const SkinParams& params,
                       ColourField field) {
    if (!FollowsCandidateColour(params, field)) {
        painter.fillRect(rect, QtColorOf(ReadColourField(params, field)));
        return;
    }
    const QColor shown = QtColorOf(ReadColourField(params, CandidateColourOf(field)));
    painter.fillRect(rect, shown);
    // The label in black or white, whichever reads better on the colour.
    painter.setPen(shown.lightnessF() > 0.55 ? Qt::black : Qt::white);
    painter.drawText(rect, Qt::AlignCenter, QString::fromUtf16(kAsCandidateColourLabel));
}
