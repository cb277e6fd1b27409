#pragma once

#include "skin_params.h"

#include <QRect>
#include <vector>

class CSkinCanvas;
class Picture;

// The nine-piece background of a candidate window: the picture is cut along its margins, the
// corners are copied, the edges stretched or tiled along one axis and the centre along both,
// in two passes: bands of rows into an intermediate picture as high as the window, then bands
// of columns from it into the window.

struct PieceDraw {
    QRect source;      // (x, y, w, h) in the picture being cut
    QRect destination; // (x, y, w, h) in the picture being drawn
    bool operator==(const PieceDraw&) const = default;
};

// Pass 1: the picture (width × pictureHeight) into width × windowHeight, rows cut at the top
// and bottom margins.
std::vector<PieceDraw> VerticalPass(int width, int pictureHeight, int windowHeight, int top,
                                    int bottom, bool tile);
// Pass 2: the intermediate picture (pictureWidth × height) into the window at `origin`,
// columns cut at the left and right margins.
std::vector<PieceDraw> HorizontalPass(int pictureWidth, int height, int windowWidth, int left,
                                      int right, bool tile, QPoint origin);

// Draws `picture` as the background of the window rectangle (x, y, w, h). With all margins 0 it
// is stretched smoothly over the whole window, whatever `tile` says.
void DrawCandBackground(CSkinCanvas& canvas, const Picture& picture, const Margins& margins,
                        bool tile, QRect window);
