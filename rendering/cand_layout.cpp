/*
 * Computes the pixel size of a candidate window and the boxes and lines of its parts; nothing is
 * drawn. CandWindowParamsOf first picks the horizontal or vertical fields, replaces unknown places
 * and limits numbers. LayoutCandWindow then works out the overall size and passes one CandLayout
 * through the helpers for code, separator, cells and page buttons. Those helpers read the size and
 * shifts stored in it, so these must be set first. A part the window lacks stays an empty
 * optional.
 */
#include "cand_layout.h"

#include "sample_content.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

// Bound for every number of the record that enters the layout. A real skin stays far below;
// a damaged record could otherwise overflow the sums.
constexpr int kLayoutLimit = 1 << 20;

// Margins and offsets may be negative, so both signs are kept: -5 stays -5, while 2000000 becomes
// 1048576.
int Bounded(int value) {
    return std::clamp(value, -kLayoutLimit, kLayoutLimit);
}

Margins BoundedMargins(const Margins& m) {
    return {Bounded(m.left), Bounded(m.top), Bounded(m.right), Bounded(m.bottom)};
}

// The row height comes from the record's height factor, which a damaged record may make huge:
// it is bounded as the record's numbers are.
CandTextMetrics BoundedMetrics(CandTextMetrics m) {
    m.itemHeight = Bounded(m.itemHeight);
    return m;
}

// Both page buttons, side S, the backward one S + 1 left of the forward one at x.
void PlaceButtons(CandLayout& layout, int forwardX, int top, int side) {
    layout.forwardButton = LayoutBox{forwardX, top, forwardX + side, top + side};
    const int backX = forwardX - side - 1;
    layout.backwardButton = LayoutBox{backX, top, backX + side, top + side};
}

struct Derived {
    int band = 0; // separator with its two gaps
    int gap = 0;  // horizontal space between candidates
};

Derived DerivedValues(const CandWindowParams& w, const CandTextMetrics& m) {
    Derived d;
    // The sign of the width only asks for the silver block, so the room uses its absolute value:
    // width -2 with spacing 3 gives 2 + 6 = 8.
    d.band = std::abs(w.separator.width) + 2 * w.separator.spacing;
    d.gap = CandidateGap(m.charWidth, w.itemSpacing);
    return d;
}

int ItemWidth(const CandTextMetrics& m, int i) {
    return std::size_t(i) < m.itemWidths.size() ? m.itemWidths[std::size_t(i)] : 0;
}

QSize HorizontalSize(const CandWindowParams& w, const CandTextMetrics& m, const Derived& d,
                     int shown) {
    int width = 0;
    // The last candidate brings a gap too, matching the cells of LayoutCells: gap 8 with widths 30
    // and 40 gives 38 + 48 = 86.
    for (int i = 0; i < shown; ++i)
        width += d.gap + ItemWidth(m, i);
    int height = m.itemHeight;
    if (w.codePlace == CodeAbove)
        height += m.itemHeight + d.band;
    if (w.codePlace == CodeLeft)
        width += m.codeWidth + 2 * m.codeCharWidth + d.band;
    height += w.text.top + w.text.bottom;
    if (w.pageButtonPlace == ButtonsAfterCandidates)
        width += 2 * m.charWidth;
    width += w.text.left + w.text.right;
    return {width, height};
}

QSize VerticalSize(const CandWindowParams& w, const CandTextMetrics& m, const Derived& d,
                   int shown) {
    int width = 0;
    for (int i = 0; i < shown; ++i)
        width = std::max(width, ItemWidth(m, i) + m.charWidth);
    int height = shown * m.itemHeight;
    if (w.codePlace == CodeAbove)
        height += m.itemHeight;
    if (w.pageButtonPlace == ButtonsAfterCandidates)
        height += m.itemHeight;
    // The minimum applies before the margins are added: with charWidth 12 a widest row of 70
    // becomes 96, and margins of 5 and 5 make 106.
    width = std::max(width, 8 * m.charWidth);
    width += w.text.left + w.text.right;
    height += w.text.top + w.text.bottom;
    // The band is reserved even when no separator is drawn.
    height += d.band;
    return {width, height};
}

void LayoutCode(CandLayout& layout, const CandWindowParams& w, const CandTextMetrics& m) {
    if (w.codePlace == CodeEmbedded)
        return;
    int left = w.text.left;
    if (w.codePlace == CodeLeft || w.selectBox == 0)
        left += m.codeCharWidth;
    layout.code = LayoutBox{left, w.text.top, left + m.codeWidth, w.text.top + m.itemHeight};
    if (m.drawCaret) {
        const int x = left + m.caretExtent.width() + 2;
        // Centres the caret in the row: itemHeight 24 and a caret height of 16 start it 4 below
        // the top text margin.
        const int y1 = w.text.top + (m.itemHeight - m.caretExtent.height()) / 2;
        layout.caret = LayoutLine{x, y1, x, y1 + m.caretExtent.height()};
    }
}

void LayoutSeparator(CandLayout& layout, const CandWindowParams& w) {
    const SeparatorStyle& s = w.separator;
    if (w.codePlace == CodeEmbedded || s.width == 0)
        return;
    layout.separatorWidth = std::abs(s.width);
    const int x = layout.contentShift;
    // With the code above, a row of 24, a top margin of 5 and spacing 3 put the line at 32, and a
    // silver block ends at 31.
    const int t = layout.codeRowHeight + w.text.top + s.spacing;
    if (w.codePlace == CodeAbove) {
        layout.separator = LayoutLine{x + s.startMargin, t, x + layout.width - s.endMargin, t};
    } else {
        // Only code at the left gets here, where codeRowHeight is 0 and contentShift carries the
        // width of the code.
        const int u = x + layout.codeRowHeight + s.spacing + 2;
        layout.separator = LayoutLine{u, s.startMargin, u, layout.height - s.endMargin};
    }
    if (s.width < 0)
        layout.silverBlock = LayoutBox{x + 3, 3, layout.width - 3, t - 1};
}

void LayoutCells(CandLayout& layout, const CandWindowParams& w, const CandTextMetrics& m,
                 const Derived& d, int shown) {
    int top = w.text.top;
    if (w.codePlace == CodeAbove)
        top += m.itemHeight + d.band;
    if (w.horizontal) {
        int x = layout.contentShift + w.text.left;
        for (int i = 0; i < shown; ++i) {
            // The gap belongs to the cell on its left, so cells touch: from x = 10, widths 30 and
            // 40 with gap 8 give 10 to 48 and 48 to 96.
            const int right = x + ItemWidth(m, i) + d.gap;
            layout.cells.push_back({x, top, right, top + m.itemHeight});
            x = right;
        }
    } else {
        // contentShift can be ignored here: it is set only for code at the left, which
        // CandWindowParamsOf refuses for a vertical window.
        for (int i = 0; i < shown; ++i) {
            const int rowTop = top + i * m.itemHeight;
            layout.cells.push_back({w.text.left, rowTop,
                                    w.text.left + ItemWidth(m, i) + m.charWidth,
                                    rowTop + m.itemHeight});
        }
    }
    // The check for cells protects front(), which is undefined on an empty vector. The vertical
    // box spans the whole width between the text margins, whereas the first cell is only as wide
    // as its text plus one character.
    if (w.selectBox != 0 && !layout.cells.empty()) {
        layout.selectionBox =
            w.horizontal
                ? layout.cells.front()
                : LayoutBox{w.text.left, top, layout.width - w.text.right, top + m.itemHeight};
    }
}

void LayoutPageButtons(CandLayout& layout, const CandWindowParams& w, const CandTextMetrics& m) {
    const int side = m.charWidth;
    const int W = layout.width, H = layout.height;
    const int centreOffset = (m.itemHeight - side) / 2;
    if (w.pageButtonPlace == ButtonsAfterCode && w.codePlace != CodeEmbedded) {
        PlaceButtons(layout, W - w.pageButtonOffset - side, w.text.top + centreOffset, side);
    } else if (w.pageButtonPlace == ButtonsAfterCandidates) {
        // Counted up from the bottom edge: height 100, bottom margin 6, row 24 and side 12 give a
        // centreOffset of 6 and a top of 100 - 6 - 6 - 12 = 76.
        const int top = H - w.text.bottom - centreOffset - side;
        // In the vertical window the sign of the offset chooses the edge: -5 ends the forward
        // button 5 pixels before the right edge, while 10 with side 12 puts the backward button at
        // 10 and the forward one at 23.
        if (w.horizontal || w.pageButtonOffset <= 0) {
            const int forwardX =
                w.horizontal ? W - w.pageButtonOffset - side : W + w.pageButtonOffset - side;
            PlaceButtons(layout, forwardX, top, side);
        } else {
            // A positive offset of the vertical window measures from the left edge.
            PlaceButtons(layout, w.pageButtonOffset + side + 1, top, side);
        }
    }
}

} // namespace

int CandidateGap(int charWidth, float itemSpacing) {
    const float gap = float(charWidth) * itemSpacing;
    // The finite test and the clamp must precede the cast, since converting a NaN or an
    // out-of-range float to int is undefined. The cast truncates: 7 × 0.5 = 3.5 gives 3.
    return std::isfinite(gap) ? int(std::clamp(gap, float(-kLayoutLimit), float(kLayoutLimit))) : 0;
}

CandWindowParams CandWindowParamsOf(const SkinParams& params, bool horizontal) {
    CandWindowParams w;
    w.horizontal = horizontal;
    w.text = BoundedMargins(horizontal ? params.horzTextMargins : params.vertTextMargins);
    w.separator = horizontal ? params.horzSeparator : params.vertSeparator;
    w.separator.startMargin = Bounded(w.separator.startMargin);
    w.separator.endMargin = Bounded(w.separator.endMargin);
    w.separator.width = Bounded(w.separator.width);
    const int codePlace = horizontal ? params.horzCodePlace : params.vertCodePlace;
    // A vertical record that asks for code at the left gets embedded code, and so no code box,
    // separator or buttons in the code row.
    const bool knownCodePlace = codePlace == CodeAbove || (horizontal && codePlace == CodeLeft);
    w.codePlace = knownCodePlace ? codePlace : CodeEmbedded;
    const int buttons = horizontal ? params.horzPageButtonPlace : params.vertPageButtonPlace;
    w.pageButtonPlace =
        buttons == ButtonsAfterCandidates || buttons == ButtonsAfterCode ? buttons : NoButtons;
    w.pageButtonOffset =
        Bounded(horizontal ? params.horzPageButtonOffset : params.vertPageButtonOffset);
    const CandStyle& style = horizontal ? params.horzStyle : params.vertStyle;
    w.selectBox = style.selectBox;
    w.itemSpacing = style.itemSpacing;
    return w;
}

int ShownCandidateCount(const CandWindowParams& window, int available) {
    const int count = std::clamp(available, 0, kMaxSampleCandidates);
    if (!window.horizontal)
        return count;
    return std::min(count, window.codePlace == CodeLeft ? 3 : 4);
}

CandLayout LayoutCandWindow(const CandWindowParams& window, const CandTextMetrics& measured) {
    const CandTextMetrics metrics = BoundedMetrics(measured);
    const Derived derived = DerivedValues(window, metrics);
    const int shown = ShownCandidateCount(window, int(metrics.itemWidths.size()));
    CandLayout layout;
    // The size comes first because the separator, the selection box and the buttons are measured
    // from the right and bottom edges.
    const QSize size = window.horizontal ? HorizontalSize(window, metrics, derived, shown)
                                         : VerticalSize(window, metrics, derived, shown);
    layout.width = size.width();
    layout.height = size.height();
    if (window.codePlace == CodeLeft) {
        layout.contentShift = metrics.codeWidth + window.text.left + 2 * metrics.codeCharWidth;
    } else {
        layout.codeRowHeight = metrics.itemHeight;
    }
    LayoutCode(layout, window, metrics);
    LayoutSeparator(layout, window);
    LayoutCells(layout, window, metrics, derived, shown);
    LayoutPageButtons(layout, window, metrics);
    return layout;
}

ForegroundDocking DockForeground(QSize base, QSize foreground, bool left, bool top) {
    ForegroundDocking docking;
    // The larger extent on each axis keeps every offset at 0 or above. A base of 200 × 50 and a
    // foreground of 80 × 90 docked left and bottom give 200 × 90, with the base at (0, 40) and the
    // foreground at (0, 0).
    docking.size = base.expandedTo(foreground);
    docking.foregroundX = left ? 0 : docking.size.width() - foreground.width();
    docking.foregroundY = top ? 0 : docking.size.height() - foreground.height();
    docking.baseX = left ? 0 : docking.size.width() - base.width();
    docking.baseY = top ? 0 : docking.size.height() - base.height();
    return docking;
}
