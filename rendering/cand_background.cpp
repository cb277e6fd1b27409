/*
 * Draws a picture as a nine-piece window background. CutAxis divides one axis into spans, and the
 * two pass functions turn these into rectangles, dropping those without a positive size.
 * DrawCandBackground fills an intermediate picture with the first pass, which the second then
 * reads, so their order is fixed.
 */
#include "cand_background.h"

#include "picture.h"
#include "skin_canvas.h"

#include <algorithm>

namespace {

// One axis of a pass: the start band, the middle stretched or tiled, the end band. Pieces are
// spans along that axis: (source start, destination start, length or destination length).
struct Span {
    int source, sourceLength, destination, destinationLength;
};

// A picture 30 long with bands of 10, in a window of 105, has a middle of 10 to spread over 85.
// Stretched, that is one span; tiled, it is 8 whole copies and a rest of 5 placed at 90. The end
// band then goes from 20 to 95.
std::vector<Span> CutAxis(int pictureLength, int windowLength, int start, int end, bool tile) {
    std::vector<Span> spans;
    spans.push_back({0, start, 0, start});
    const int middleSource = pictureLength - start - end;
    const int middleWindow = windowLength - start - end;
    // The test also keeps the division below from meeting a middle of zero length.
    if (middleSource > 0 && middleWindow > 0) {
        if (!tile) {
            spans.push_back({start, middleSource, start, middleWindow});
        } else {
            const int repeats = middleWindow / middleSource;
            for (int i = 0; i < repeats; ++i)
                spans.push_back({start, middleSource, start + i * middleSource, middleSource});
            // A rest of 0 still adds a span, which the passes drop.
            const int rest = middleWindow - repeats * middleSource;
            spans.push_back({start, rest, start + repeats * middleSource, rest});
        }
    }
    // In a window shorter than both bands this one overlaps the start: with bands of 10 and a
    // window of 15 it begins at 5.
    spans.push_back({pictureLength - end, end, windowLength - end, end});
    return spans;
}

// Margins of a damaged record must not overflow the band arithmetic.
Margins Bounded(const Margins& m) {
    // The sum of two margins stays near 2 million at most, well within int.
    static constexpr int limit = 1 << 20;
    auto b = [](int v) { return std::clamp(v, -limit, limit); };
    return {b(m.left), b(m.top), b(m.right), b(m.bottom)};
}

} // namespace

std::vector<PieceDraw> VerticalPass(int width, int pictureHeight, int windowHeight, int top,
                                    int bottom, bool tile) {
    std::vector<PieceDraw> pieces;
    for (const Span& s : CutAxis(pictureHeight, windowHeight, top, bottom, tile)) {
        if (s.sourceLength > 0 && s.destinationLength > 0 && width > 0)
            pieces.push_back({QRect(0, s.source, width, s.sourceLength),
                              QRect(0, s.destination, width, s.destinationLength)});
    }
    return pieces;
}

std::vector<PieceDraw> HorizontalPass(int pictureWidth, int height, int windowWidth, int left,
                                      int right, bool tile, QPoint origin) {
    std::vector<PieceDraw> pieces;
    // The rows already have their final height, so only x is scaled, and origin shifts the
    // destination alone.
    for (const Span& s : CutAxis(pictureWidth, windowWidth, left, right, tile)) {
        if (s.sourceLength > 0 && s.destinationLength > 0 && height > 0)
            pieces.push_back(
                {QRect(s.source, 0, s.sourceLength, height),
                 QRect(origin.x() + s.destination, origin.y(), s.destinationLength, height)});
    }
    return pieces;
}

void DrawCandBackground(CSkinCanvas& canvas, const Picture& picture, const Margins& record,
                        bool tile, QRect window) {
    const Margins margins = Bounded(record);
    const int pw = picture.Width(), ph = picture.Height();
    if (margins.left == 0 && margins.top == 0 && margins.right == 0 && margins.bottom == 0) {
        canvas.DrawPicture(picture, QRect(0, 0, window.width(), window.height()),
                           QRect(0, 0, pw, ph), false);
        return;
    }
    // As wide as the picture but as high as the window, since the first pass changes only the
    // height. If it cannot be made, nothing is drawn.
    PicturePtr rows = CreateBlankPicture(pw, window.height(), canvas.Device());
    if (!rows)
        return;
    {
        // The enclosing scope ends the row canvas before rows is read as a source below.
        CanvasPtr rowCanvas = CSkinCanvas::Create(*rows, CSkinCanvas::kDefaultQuality);
        if (!rowCanvas)
            return;
        for (const PieceDraw& piece :
             VerticalPass(pw, ph, window.height(), margins.top, margins.bottom, tile))
            rowCanvas->DrawPicture(picture, piece.destination, piece.source, true);
    }
    for (const PieceDraw& piece : HorizontalPass(pw, window.height(), window.width(), margins.left,
                                                 margins.right, tile, window.topLeft()))
        canvas.DrawPicture(*rows, piece.destination, piece.source, true);
}
