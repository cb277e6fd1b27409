/*
 * Paints a skin's candidate window with sample content into a new picture. DrawCandWindow measures
 * the text, has LayoutCandWindow compute the boxes, then draws the parts from back to front, with
 * the helpers reading the same CandLayout. ApplyForegrounds afterwards merges up to two foreground
 * pictures, which can make the result larger than the window; WindowOffsetInDrawing repeats that
 * docking on sizes alone to tell where the window lies in it. A missing background, or a window
 * picture or canvas that cannot be created, gives null, while a failed foreground merge falls back
 * to the plain window.
 */
#include "cand_window.h"

#include "cand_background.h"
#include "sample_content.h"
#include "skin_canvas.h"
#include "skin_data.h"

namespace {

// Silver of the block that a negative separator width lays over the code row.
constexpr uint32_t kSilver = 0xC0C0C0;

const CandStyle& StyleOf(const CSkinData& skin, bool horizontal) {
    return horizontal ? skin.params.horzStyle : skin.params.vertStyle;
}

struct CandColors {
    uint32_t number, word, suffix;
};

// Black number and suffix colours mean "as the candidate"; the selected one is all one colour.
CandColors ColorsOf(const CandStyle& style, bool selected) {
    if (selected) {
        const uint32_t color = GetStyleColor(style, SelectedColorIndex);
        return {color, color, color};
    }
    const uint32_t word = GetStyleColor(style, CandColorIndex);
    const uint32_t number = GetStyleColor(style, NumberColorIndex);
    const uint32_t suffix = GetStyleColor(style, SuffixColorIndex);
    // Zero counts as unset, so black digits beside a coloured word cannot be expressed: number 0
    // with word 0x803020 gives 0x803020 for both.
    return {number ? number : word, word, suffix ? suffix : word};
}

} // namespace

void DrawSeparator(CSkinCanvas& canvas, const CandWindowParams& window, const CandLayout& layout) {
    // The layout holds the line's width without its sign, while colour and line style come from
    // the parameters, so both arguments must belong to the same window.
    if (layout.separator) {
        const LayoutLine& l = *layout.separator;
        canvas.DrawLine(window.separator.color, layout.separatorWidth, l.x1, l.y1, l.x2, l.y2,
                        window.separator.lineStyle);
    }
    if (layout.silverBlock) {
        const LayoutBox& b = *layout.silverBlock;
        canvas.DrawBox(b.left, b.top, b.right, b.bottom, kSilver, kSilver, 1, false);
    }
}

void DrawCodeString(CSkinCanvas& canvas, const CSkinData& skin, bool horizontal,
                    const CandLayout& layout, const QFont& font, const QString& code) {
    if (!layout.code)
        return;
    const uint32_t color = horizontal ? skin.params.horzCodeColor : skin.params.vertCodeColor;
    const LayoutBox& box = *layout.code;
    canvas.DrawTextInRect(code, box.left, box.top, box.right, box.bottom, color, font, AlignLeft,
                          AlignVCentre, false);
    // The layout sets a caret only together with the code box, so the early return above cannot
    // lose one.
    if (layout.caret) {
        const LayoutLine& c = *layout.caret;
        canvas.DrawLine(color, 1, c.x1, c.y1, c.x2, c.y2, LineSolid);
    }
}

void DrawCandItems(CSkinCanvas& canvas, const CSkinData& skin, bool horizontal,
                   const CandLayout& layout, const QFont& font,
                   const std::vector<CandItem>& items) {
    const CandStyle& style = StyleOf(skin, horizontal);
    const CandColors normal = ColorsOf(style, false), selected = ColorsOf(style, true);
    // Both bounds are needed: a horizontal window has at most 4 cells, so of five items the fifth
    // is not drawn.
    for (std::size_t i = 0; i < layout.cells.size() && i < items.size(); ++i) {
        // The box has to be drawn before the first candidate's text, which it would otherwise
        // cover. That candidate keeps the selected colour even without a box.
        if (i == 0 && layout.selectionBox) {
            const LayoutBox& b = *layout.selectionBox;
            const uint32_t color = GetStyleColor(style, SelectBoxColorIndex);
            canvas.DrawBox(b.left, b.top, b.right, b.bottom, color, color, 0, style.selectBox == 2);
        }
        const CandColors& colors = i == 0 ? selected : normal;
        const LayoutBox& cell = layout.cells[i];
        canvas.DrawCandidate(cell.left, cell.top, cell.right, cell.bottom, font, items[i].number,
                             colors.number, items[i].word, colors.word, items[i].suffix,
                             colors.suffix, AlignCentre | AlignVCentre);
    }
}

PageButtonPictures PageButtonPicturesFor(bool horizontal, int pageCount, int pageIndex) {
    const SkinPicture prev = horizontal ? HPrevPage : VPrevPage;
    const SkinPicture next = horizontal ? HNextPage : VNextPage;
    const SkinPicture home = horizontal ? HHomePage : VHomePage;
    const SkinPicture end = horizontal ? HEndPage : VEndPage;
    // This test must precede the one for page 0, which would offer a next page where there is
    // none. With 3 pages, index 0 gives home and next, 1 gives prev and next, and 2 gives prev and
    // end.
    if (pageCount <= 1)
        return {home, end};
    if (pageIndex == 0)
        return {home, next};
    if (pageIndex == pageCount - 1)
        return {prev, end};
    return {prev, next};
}

void DrawPageButtons(CSkinCanvas& canvas, const CSkinData& skin, bool horizontal,
                     const CandLayout& layout, int pageCount, int pageIndex) {
    if (!layout.backwardButton || !layout.forwardButton)
        return;
    const PageButtonPictures pictures = PageButtonPicturesFor(horizontal, pageCount, pageIndex);
    const std::pair<SkinPicture, LayoutBox> buttons[2] = {
        {pictures.backward, *layout.backwardButton}, {pictures.forward, *layout.forwardButton}};
    for (const auto& [slot, square] : buttons) {
        const Picture* picture = skin.GetPicture(slot);
        // A missing picture leaves out this button only; the other one is still drawn.
        if (!picture)
            continue;
        // The top square of the picture: a button may be a strip of states.
        const int side = picture->Width();
        // A picture of 16 × 64 supplies its upper 16 × 16 pixels, which go into the square of the
        // layout.
        canvas.DrawPicture(*picture,
                           QRect(square.left, square.top, square.Width(), square.Height()),
                           QRect(0, 0, side, side), false);
    }
}

PicturePtr MergeForeground(const Picture& base, const Picture& foreground, const SkinParams& params,
                           bool vertical, bool first) {
    uint32_t leftBit = first ? HorzFG1Left : HorzFG2Left;
    uint32_t topBit = first ? HorzFG1Top : HorzFG2Top;
    if (vertical) {
        leftBit = first ? VertFG1Left : VertFG2Left;
        topBit = first ? VertFG1Top : VertFG2Top;
    }
    const ForegroundDocking docking = DockForeground(
        QSize(base.Width(), base.Height()), QSize(foreground.Width(), foreground.Height()),
        (params.flags & leftBit) == leftBit, (params.flags & topBit) == topBit);
    PicturePtr merged =
        CreateBlankPicture(docking.size.width(), docking.size.height(), base.Image());
    if (!merged)
        return nullptr;
    CanvasPtr canvas = CSkinCanvas::Create(*merged, CSkinCanvas::kDefaultQuality);
    if (!canvas)
        return nullptr;
    // The base is drawn first, so the foreground lies on top where they overlap. Neither is
    // scaled, as each destination has the size of its source.
    canvas->DrawPicture(base, QRect(docking.baseX, docking.baseY, base.Width(), base.Height()),
                        QRect(0, 0, base.Width(), base.Height()), true);
    canvas->DrawPicture(
        foreground,
        QRect(docking.foregroundX, docking.foregroundY, foreground.Width(), foreground.Height()),
        QRect(0, 0, foreground.Width(), foreground.Height()), true);
    // The canvas paints into merged, so it is released before the picture is handed out.
    canvas.reset();
    return merged;
}

// Null means either that the skin has no foreground or that a merge failed; DrawCandWindow treats
// both alike and returns the window as painted.
PicturePtr ApplyForegrounds(const CSkinData& skin, bool horizontal, const Picture& window) {
    const Picture* first = skin.GetPicture(horizontal ? HorzFGImage1 : VertFGImage1);
    const Picture* second = skin.GetPicture(horizontal ? HorzFGImage2 : VertFGImage2);
    PicturePtr merged;
    if (first) {
        merged = MergeForeground(window, *first, skin.params, !horizontal, true);
        if (!merged)
            return nullptr;
    }
    if (second) {
        // The second foreground docks to the result of the first, which may already be larger than
        // the window, so the order of the two affects where they land.
        PicturePtr both =
            MergeForeground(merged ? *merged : window, *second, skin.params, !horizontal, false);
        // Without the second merge the window goes without either foreground.
        return both;
    }
    return merged;
}

PicturePtr DrawCandWindow(const CSkinData& skin, const QPaintDevice& dc, bool horizontal,
                          const SampleText& sample) {
    const Picture* background = skin.GetPicture(horizontal ? HorzCand : VertCand);
    if (!background)
        return nullptr;
    const QFont font = CandWindowFont(skin, horizontal);
    const CandWindowParams window = CandWindowParamsOf(skin.params, horizontal);
    CandLayout layout;
    {
        // Measuring uses the font and quality of the later painting, because the boxes, and with
        // them the picture's size, are fixed from these widths before the picture exists.
        CanvasPtr measuring = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kCandidateQuality);
        const CandTextMetrics metrics =
            MeasureCandTextMetrics(*measuring, dc, font, skin, horizontal, sample);
        layout = LayoutCandWindow(window, metrics);
    }
    PicturePtr picture = CreateBlankPicture(layout.width, layout.height, dc);
    if (!picture)
        return nullptr;
    {
        // The enclosing block ends this canvas before ApplyForegrounds reads the picture.
        CanvasPtr canvas = CSkinCanvas::Create(*picture, CSkinCanvas::kCandidateQuality);
        if (!canvas)
            return nullptr;
        const Margins& margins =
            horizontal ? skin.params.horzBackMargins : skin.params.vertBackMargins;
        const uint32_t tileBit = horizontal ? HorzBackTile : VertBackTile;
        DrawCandBackground(*canvas, *background, margins, (skin.params.flags & tileBit) != 0,
                           QRect(0, 0, layout.width, layout.height));
        // The silver block may cover the code row, so the code string has to be drawn after the
        // separator step.
        DrawSeparator(*canvas, window, layout);
        DrawCodeString(*canvas, skin, horizontal, layout, font, sample.code);
        DrawCandItems(*canvas, skin, horizontal, layout, font, sample.items);
        DrawPageButtons(*canvas, skin, horizontal, layout, kSamplePageCount, kSamplePageIndex);
    }
    if (PicturePtr merged = ApplyForegrounds(skin, horizontal, *picture))
        return merged;
    return picture;
}

// Adds up how far each merge moves the window, whose size is given before merging. A 200 × 50
// window with a first foreground of 80 × 90, docked left and bottom, moves to (0, 40) in 200 × 90.
// A second one of 260 × 30, docked right and top, widens that to 260 × 90 and moves it by 60, so
// the result is (60, 40).
QPoint WindowOffsetInDrawing(const CSkinData& skin, bool horizontal, QSize window) {
    // The foregrounds are merged first then second, each docked to what is merged so far.
    const struct {
        SkinPicture slot;
        uint32_t left, top;
    } foregrounds[2] = {
        {horizontal ? HorzFGImage1 : VertFGImage1, horizontal ? HorzFG1Left : VertFG1Left,
         horizontal ? HorzFG1Top : VertFG1Top},
        {horizontal ? HorzFGImage2 : VertFGImage2, horizontal ? HorzFG2Left : VertFG2Left,
         horizontal ? HorzFG2Top : VertFG2Top},
    };
    QPoint offset;
    QSize base = window;
    for (const auto& fg : foregrounds) {
        const Picture* picture = skin.GetPicture(fg.slot);
        if (!picture || !picture->HasPixels())
            continue;
        const ForegroundDocking docking = DockForeground(
            base, QSize(picture->Width(), picture->Height()),
            (skin.params.flags & fg.left) == fg.left, (skin.params.flags & fg.top) == fg.top);
        offset += QPoint(docking.baseX, docking.baseY);
        // The next foreground docks to the enlarged picture, as in ApplyForegrounds; with the old
        // size its offsets would be wrong.
        base = docking.size;
    }
    return offset;
}
