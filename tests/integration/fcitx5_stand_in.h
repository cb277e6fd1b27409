#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

// A stand-in for how fcitx5 (5.0.x) lays out and paints its classic input panel with a theme,
// after the rules of its own source: the content margin around everything, the text margin
// around the typed code's line and around each candidate's text, one font height high; the
// highlight painted at the selected candidate's text grown by the highlight's margins (across
// the whole content width for a vertical list with FullWidthHighlight), those margins also
// being the picture's nine-piece margins; the page buttons at their pictures' own size at the
// right end of the panel, at its bottom, both or none. Pictures are painted in nine pieces whose
// margins are kept and whose edges and centre are stretched (never tiled), the overlay placed by
// its gravity. Read from the theme folder as fcitx5 would read it (theme.conf through
// QSettings), so the tests see only what was written.

struct NinePieceMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// `picture` stretched to `size` in nine pieces; every piece sampled at pixel centres
// (nearest neighbour), so that kept margins are exact copies.
QImage PaintNinePiece(const QImage& picture, NinePieceMargins margins, QSize size);

// What fcitx5 is given to show, measured in the user's font.
struct Fcitx5PanelText {
    int fontHeight = 0;
    int upperWidth = 0;               // the typed code's line; 0: none
    std::vector<int> candidateWidths; // label, text and comment of each candidate together
    int selected = 0;
    bool vertical = false;
    bool morePages = false; // a previous or next page exists
};

// Where fcitx5 puts things, in panel coordinates.
struct Fcitx5PanelLayout {
    QSize size;
    std::optional<QRect> upperText;
    std::vector<QRect> candidateTexts;
    std::optional<QRect> highlight; // painted behind the selected candidate
    std::optional<QRect> prevPage, nextPage;
};

Fcitx5PanelLayout LayoutFcitx5Panel(const QString& folder, const Fcitx5PanelText& text);

// The panel of the theme in `folder` as laid out: background, highlight, overlay, page buttons
// (no texts).
QImage PaintFcitx5Panel(const QString& folder, const Fcitx5PanelLayout& layout);
