#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

// Qt blends into a straight-alpha (Format_ARGB32) image through a generic path that it spreads
// over worker threads for images of about a hundred rows or more; for the small pictures of a
// skin the hand-over costs far more than the blending. This blends straight-alpha pixels over
// straight-alpha pixels in place instead, exactly (a pixel over a transparent one is copied).

// Blends `area` of `source` (Format_ARGB32) over the painter's image at `at`, in the painter's
// coordinates. Gives false, drawing nothing, when the painter is not on a Format_ARGB32 image
// with a whole-pixel translation, no clip and plain source-over blending: then use drawImage.
bool BlendStraightOver(QPainter& painter, const QImage& source, QRect area, QPoint at);

// Blends `color` over `target` (Format_ARGB32) at `at`, each pixel with the alpha of the
// pixel of `area` of `coverage` (Format_ARGB32_Premultiplied) as its own alpha, and clears
// `area` of `coverage`; `color`'s alpha is not used. Text drawn into a premultiplied layer thus
// lands in its own colour at every alpha, and the layer is ready for the next text.
void TakeCoverageOver(QImage& target, QPoint at, QImage& coverage, QRect area, QRgb color);
