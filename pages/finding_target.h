#pragma once

#include "drawing_view.h"
#include "skin_lint.h"

#include <QColor>
#include <QRect>
#include <vector>

class QImage;

// Where a finding of the skin checks leads in the editor: the page that edits what it concerns,
// the field that mends it, and the regions its drawing marks.
struct FindingTarget {
    int page = 0;               // PageStatus to PagePreview; 0 for a finding no page edits
    int controlId = 0;          // the field to focus; 0 for none
    std::vector<QRect> regions; // in the pixels of the page's drawing
    // The preview: the x field of the part the finding concerns, whose box the drawing marks
    // (it knows where it drew the part); 0 for none.
    int partXControlId = 0;

    bool operator==(const FindingTarget&) const = default;
};

// The target of a finding measured at `lintDpi`, for a drawing drawn at `drawingDpi`: the
// candidate windows' regions grow with the resolution, the status bar's pixels do not.
FindingTarget TargetOfFinding(const LintFinding& finding, int lintDpi, int drawingDpi);

// The colour of the marks over a drawing.
inline const QColor kFindingMarkColor(255, 40, 0);

// Marks the regions (picture pixels) over a buffer whose picture pixel (0, 0) is at `origin`
// (the buffer's pixels, zoom applied): a 2-pixel frame around each region and a light tint
// inside, so that what is marked stays visible.
void PaintFindingMarks(QImage& buffer, const std::vector<QRect>& regions, QPoint origin, Zoom zoom);
