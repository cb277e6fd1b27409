#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// A stand-in for how fcitx5's classic user interface paints a theme, after its documented
// rules only: a background picture in nine pieces whose margins are kept and whose edges and
// centre are stretched (never tiled), one overlay placed by its gravity, and the selected
// candidate's highlight as a nine-piece picture or a filled colour. Read from the theme folder
// as fcitx5 would read it (theme.conf through QSettings), so the test sees only what was written.

struct NinePieceMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// `picture` stretched to `size` in nine pieces; every piece sampled at pixel centres
// (nearest neighbour), so that kept margins are exact copies.
QImage PaintNinePiece(const QImage& picture, NinePieceMargins margins, QSize size);

// The panel of the theme in `folder` at `size`, with the highlight over `selected`.
QImage PaintFcitx5Panel(const QString& folder, QSize size, QRect selected);
