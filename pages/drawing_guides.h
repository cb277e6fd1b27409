#pragma once

#include "drawing_view.h"

class CSkinData;
class QPaintDevice;
struct SkinParams;

// The guides of the pages' drawings, in the drawn picture's pixels.

// The logo and the five buttons of the status bar, each a box with its name.
std::vector<DrawingGuide> StatusBarGuides(const SkinParams& params);

// A candidate window as DrawCandWindow lays it out for `dc` and the sample: the background's
// non-stretch margins as the nine-piece lines, the display area inside the text margins, the
// code string's box and the candidate cells, moved where the foreground pictures put the
// window. Empty without a background picture.
std::vector<DrawingGuide> CandWindowGuides(const CSkinData& skin, const QPaintDevice& dc,
                                           bool horizontal, const SampleText& sample);

// The lines of a candidate window that a drag on the drawing moves: the background's four
// nine-piece lines, then the display area's four edges, each with the margin it stands for.
// A left or top line is at its margin from the window's edge, a right or bottom one at its margin
// from the far edge. Empty without a background picture.
enum class MarginSide { Left, Top, Right, Bottom };
struct CandMarginLine {
    QLine line;
    bool displayArea = false; // else the background's non-stretch margin
    MarginSide side = MarginSide::Left;
};
std::vector<CandMarginLine> CandMarginLines(const CSkinData& skin, const QPaintDevice& dc,
                                            bool horizontal, const SampleText& sample);
