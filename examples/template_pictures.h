#pragma once

#include "picture.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

// The pictures of the skin templates, drawn from shapes only: a button's state is told by its
// glyph (a stroke figure, never a letter of an installed font), so the same pixels come out
// on every machine.

// A new transparent picture with `draw(painter, its rectangle)` painted on it, anti-aliased: how
// the templates' and the sample skin's pictures are drawn.
template <class Draw> PicturePtr PaintPicture(int width, int height, Draw draw) {
    PicturePtr picture = Picture::CreateBlank(width, height);
    QPainter painter(&picture->Image());
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(0, 0, width, height));
    return picture;
}

// What a status bar button shows, one per state picture.
enum class ButtonGlyph {
    SimplifiedChinese,  // a box crossed by a long upright stroke
    TraditionalChinese, // the same box with a crossbar as well
    English,            // a pointed arch with a crossbar
    CapsLock,           // an upward arrow over a bar
    FullShape,          // a full disc
    HalfShape,          // a ring with its left half filled
    ChineseSymbol,      // a small ring low on the left (the ideographic full stop)
    EnglishSymbol,      // a small dot low on the left (the full stop)
    SoftKeyboard,       // a keyboard outline with keys
    Menu,               // three lines
};

struct ButtonLook {
    int size;      // square pictures, pixels a side
    QColor face;   // the rounded face behind the glyph; transparent for none
    QColor border; // the face's outline; transparent for none
    QColor glyph;
    double radius; // of the face's corners
};
PicturePtr DrawButton(ButtonGlyph glyph, const ButtonLook& look);

// A disc with a ring around it, `size` pixels a side.
PicturePtr DrawLogo(int size, QColor ring, QColor centre);

// A rounded panel filled with a vertical gradient and outlined: the status bar and the
// candidate window backgrounds. `sheen`, when not transparent, is a line just inside the top
// edge (the highlight of glass).
struct PanelLook {
    QColor top, bottom, border;
    double borderWidth;
    double radius;
    QColor sheen;
};
PicturePtr DrawPanel(int width, int height, const PanelLook& look);

// A page button strip `size` wide and twice as high: the top square is the usable button, the
// bottom one the dimmed button of the first or last page. `toEnd` adds a bar at the tip (the
// first and last page buttons).
PicturePtr DrawPageArrow(int size, bool forward, bool toEnd, QColor usable, QColor dimmed);
