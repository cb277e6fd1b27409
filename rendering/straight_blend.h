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
