/*
 * Paints the buttons, logo, panels and page arrows of the skin templates. Each public function
 * passes a lambda to PaintPicture, which runs it at once on a fresh painter over a blank picture,
 * so capturing by reference works and no pen, brush or scale carries over from one picture to the
 * next. Buttons, logo and arrows scale their figures to the requested size, while a panel's border
 * and radius are given in pixels.
 */
#include "template_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The glyphs are laid out on a 20 × 20 grid and scaled to the button.
constexpr double kGlyphGrid = 20;

// Draws in grid units and relies on the caller having scaled the painter. The pen is scaled as
// well: 1.8 units are 1.44 pixels on a 16-pixel button and 1.98 on a 22-pixel one. The stroke pen
// and empty brush are the starting state; a case that needs a filled shape changes them itself.
void DrawGlyph(QPainter& p, ButtonGlyph glyph, QColor colour) {
    const QPen stroke(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(stroke);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case ButtonGlyph::SimplifiedChinese:
        p.drawRect(QRectF(5, 7.5, 10, 6));
        p.drawLine(QPointF(10, 4), QPointF(10, 16.5));
        break;
    case ButtonGlyph::TraditionalChinese:
        p.drawRect(QRectF(5, 6, 10, 9));
        p.drawLine(QPointF(10, 3.5), QPointF(10, 17));
        p.drawLine(QPointF(5, 10.5), QPointF(15, 10.5));
        break;
    case ButtonGlyph::English: {
        QPainterPath arch;
        arch.moveTo(5, 16);
        arch.lineTo(10, 4);
        arch.lineTo(15, 16);
        p.drawPath(arch);
        p.drawLine(QPointF(7.2, 12), QPointF(12.8, 12));
        break;
    }
    case ButtonGlyph::CapsLock: {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        QPainterPath arrow;
        arrow.moveTo(10, 3.5);
        arrow.lineTo(16, 10.5);
        arrow.lineTo(4, 10.5);
        arrow.closeSubpath();
        p.drawPath(arrow);
        p.drawRect(QRectF(7.5, 10.5, 5, 3));
        p.drawRect(QRectF(6, 15, 8, 1.8));
        break;
    }
    case ButtonGlyph::FullShape:
        p.setBrush(colour);
        p.drawEllipse(QPointF(10, 10), 5.5, 5.5);
        break;
    case ButtonGlyph::HalfShape:
        p.drawEllipse(QPointF(10, 10), 5.5, 5.5);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so 180°
        // starting at 90° is the left half.
        p.drawPie(QRectF(4.5, 4.5, 11, 11), 90 * 16, 180 * 16);
        break;
    case ButtonGlyph::ChineseSymbol:
        p.drawEllipse(QPointF(7, 13), 2.8, 2.8);
        break;
    case ButtonGlyph::EnglishSymbol:
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(7, 14), 2.2, 2.2);
        break;
    case ButtonGlyph::SoftKeyboard:
        p.setPen(QPen(colour, 1.4));
        p.drawRoundedRect(QRectF(3, 5.5, 14, 9), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (int column = 0; column < 4; ++column) {
            p.drawRect(QRectF(5 + 2.75 * column, 7.5, 1.6, 1.6));
            p.drawRect(QRectF(5 + 2.75 * column, 10, 1.6, 1.6));
        }
        p.drawRect(QRectF(7, 12.3, 6, 1.2));
        break;
    case ButtonGlyph::Menu:
        for (double y : {6.0, 10.0, 14.0})
            p.drawLine(QPointF(5, y), QPointF(15, y));
        break;
    }
}

} // namespace

PicturePtr DrawButton(ButtonGlyph glyph, const ButtonLook& look) {
    return PaintPicture(look.size, look.size, [&](QPainter& p, QRectF r) {
        p.setPen(look.border.alpha() ? QPen(look.border, 1) : QPen(Qt::NoPen));
        p.setBrush(look.face);
        // The one-pixel outline is centred 1.5 pixels in, so it fills the second pixel from the
        // edge and the outermost stays transparent.
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), look.radius, look.radius);
        // Scaling comes after the face, whose inset and radius are in pixels; done earlier, it
        // would scale them too.
        p.scale(r.width() / kGlyphGrid, r.height() / kGlyphGrid);
        DrawGlyph(p, glyph, look.glyph);
    });
}

PicturePtr DrawLogo(int size, QColor ring, QColor centre) {
    return PaintPicture(size, size, [&](QPainter& p, QRectF r) {
        // At size 20 the ring covers 1.8 to 4.2 pixels from the edge and the disc starts at 6.6,
        // so a gap stays between them.
        const double inset = size * 0.15;
        p.setPen(QPen(ring, size * 0.12));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(inset, inset, -inset, -inset));
        p.setPen(Qt::NoPen);
        p.setBrush(centre);
        const double core = size * 0.33;
        p.drawEllipse(r.adjusted(core, core, -core, -core));
    });
}

PicturePtr DrawPanel(int width, int height, const PanelLook& look) {
    return PaintPicture(width, height, [&](QPainter& p, QRectF r) {
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, look.top);
        fill.setColorAt(1, look.bottom);
        // Half the width keeps the whole border inside the picture: for 2 pixels the path lies 1
        // in and the stroke covers 0 to 2.
        const double half = look.borderWidth / 2;
        const QRectF outline = r.adjusted(half, half, -half, -half);
        p.setPen(look.borderWidth > 0 ? QPen(look.border, look.borderWidth) : QPen(Qt::NoPen));
        p.setBrush(fill);
        p.drawRoundedRect(outline, look.radius, look.radius);
        if (look.sheen.alpha()) {
            // The centre of the pixel row just below the border, 1.5 for a border of 1. The line
            // leaves out the rounded corners: on a 40-pixel glass panel it runs from 10 to 30.
            const double y = look.borderWidth + 0.5;
            p.setPen(QPen(look.sheen, 1));
            p.drawLine(QPointF(look.radius, y), QPointF(width - look.radius, y));
        }
    });
}

PicturePtr DrawPageArrow(int size, bool forward, bool toEnd, QColor usable, QColor dimmed) {
    return PaintPicture(size, size * 2, [&](QPainter& p, QRectF) {
        // The arrow is laid out on a 16-unit square. At size 12 a unit is 0.75 pixels, so the
        // forward tip is at 9 and its base at 3.75.
        const double unit = size / 16.0;
        for (int row = 0; row < 2; ++row) {
            p.setPen(Qt::NoPen);
            p.setBrush(row == 0 ? usable : dimmed);
            const double top = row * size;
            const double tip = (forward ? 12 : 4) * unit, back = (forward ? 5 : 11) * unit;
            QPainterPath arrow;
            arrow.moveTo(tip, top + 8 * unit);
            arrow.lineTo(back, top + 3 * unit);
            arrow.lineTo(back, top + 13 * unit);
            arrow.closeSubpath();
            p.drawPath(arrow);
            if (toEnd)
                p.drawRect(
                    QRectF((forward ? 12 : 2.5) * unit, top + 3 * unit, 1.5 * unit, 10 * unit));
        }
    });
}
