#pragma once

#include "skin_params.h"

#include <QSize>
#include <optional>
#include <vector>

// The layout of a candidate window: its size and the place of every element, pure arithmetic
// on one window's fields of the record and on the text metrics of the sample content. All
// divisions truncate toward zero.

struct LayoutBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const LayoutBox&) const = default;
};

struct LayoutLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const LayoutLine&) const = default;
};

enum CodePlace : int { CodeAbove = 0, CodeEmbedded = 1, CodeLeft = 2 };
enum PageButtonPlace : int { ButtonsAfterCandidates = 0, ButtonsAfterCode = 1, NoButtons = 2 };

// One window's fields of the record. Places outside the known values read as embedded code
// and no page buttons; numbers are bounded so that no sum of them can overflow.
struct CandWindowParams {
    bool horizontal = true;
    Margins text{};
    SeparatorStyle separator{};
    int codePlace = CodeAbove;
    int pageButtonPlace = NoButtons;
    int pageButtonOffset = 0;
    int selectBox = 0;
    float itemSpacing = 0;
};

CandWindowParams CandWindowParamsOf(const SkinParams& params, bool horizontal);

// Measurements of the sample content in the window's font.
struct CandTextMetrics {
    int charWidth = 0;
    int lineHeight = 0;
    int itemHeight = 0;
    int codeWidth = 0;
    int codeCharWidth = 0;
    std::vector<int> itemWidths; // the shown candidates' measured widths, in order
    QSize caretExtent;           // device extent of the code before the caret
    bool drawCaret = true;       // false for the association-input code
};

// Of `available` candidates, the horizontal window shows at most 4, 3 with the code string at
// the left, and the vertical window every one, up to a page of 9: of the default five, 4, 3
// and 5.
int ShownCandidateCount(const CandWindowParams& window, int available);
// The horizontal space between candidates: itemSpacing character widths, 0 for a spacing that
// is not a finite number and kept within the layout's bounds for a huge one.
int CandidateGap(int charWidth, float itemSpacing);

struct CandLayout {
    int width = 0, height = 0;
    int contentShift = 0;  // X0: how far the candidate row starts right
    int codeRowHeight = 0; // the code row above the separator; 0 with the code at the left
    std::optional<LayoutBox> code;
    std::optional<LayoutLine> caret;
    std::optional<LayoutLine> separator;
    int separatorWidth = 0; // |width| of the separator
    std::optional<LayoutBox> silverBlock;
    std::vector<LayoutBox> cells; // one per shown candidate; the first is selected
    std::optional<LayoutBox> selectionBox;
    std::optional<LayoutBox> backwardButton, forwardButton;
};

CandLayout LayoutCandWindow(const CandWindowParams& window, const CandTextMetrics& metrics);

// Where a foreground picture and the window go when merged: both docked to the corner that the
// foreground's left and top bits name, in a picture of their union size.
struct ForegroundDocking {
    QSize size;
    int baseX = 0, baseY = 0;
    int foregroundX = 0, foregroundY = 0;
};

ForegroundDocking DockForeground(QSize base, QSize foreground, bool left, bool top);
