/*
 * Paints each picture with QPainter calls and hands them out as a list of paths and straight-alpha
 * images. Draw supplies the transparent canvas, and the small icons are plain functions that paint
 * on it in pixel coordinates of a 16 x 16 square. The application and document icons are laid out
 * on a fixed grid and scaled to the size asked for, so the same code serves every PNG size and
 * also a caller's own painter. DrawResources at the end ties each drawing to its file path.
 */
#include "resource_drawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// These colours are shared by the small icons, so a change to one shows in several pictures.
const QColor kInk(0x2B, 0x4A, 0x6F);    // outlines of the icons
const QColor kAccent(0x00, 0x78, 0xD7); // the blue of the selection bar
const QColor kPaleAccent(0xC7, 0xE0, 0xF4);
const QColor kFolder(0xF2, 0xC1, 0x4E);
const QColor kGreen(0x4C, 0xA6, 0x4C);
const QColor kRed(232, 17, 35);

using Drawing = std::function<void(QPainter&)>;

// Runs `drawing` on a fresh transparent canvas and returns the result as Format_ARGB32. Painting
// happens in the premultiplied format, which QPainter handles best, and the conversion comes last.
QImage Draw(int width, int height, const Drawing& drawing, bool antialiased = true) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so without this fill the unpainted parts would hold
    // leftovers.
    image.fill(Qt::transparent);
    {
        // The painter lives only in this block, because it has to be finished before the image is
        // converted.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        drawing(painter);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

QPen Pen(const QColor& color, double width = 1.0) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The close button: a thin cross of 10 pixels in the middle of 31 x 29.
QImage CloseCross(const QColor& background, const QColor& cross) {
    return Draw(31, 29, [&](QPainter& p) {
        p.fillRect(QRect(0, 0, 31, 29), background);
        // The cross runs from 10.5 to 20.5 across and from 9.5 to 19.5 down, so its centre (15.5,
        // 14.5) is the exact middle of 31 x 29.
        p.setPen(QPen(cross, 1.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(10.5, 9.5), QPointF(20.5, 19.5));
        p.drawLine(QPointF(20.5, 9.5), QPointF(10.5, 19.5));
    });
}

// The twelve 16 x 16 icons.

void StatusBarIcon(QPainter& p) {
    p.setPen(Pen(kInk));
    p.setBrush(kPaleAccent);
    // The half coordinates keep outlines sharp: a pen one unit wide centred on 0.5 covers exactly
    // the pixels from 0 to 1. Here the outline reaches from 0.5 to 15.5 and so fills the full
    // width of 16. The other small icons use the same offset.
    p.drawRoundedRect(QRectF(0.5, 4.5, 15, 7), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // Squares three wide at 3, 7 and 11 leave a gap of one pixel between them.
    for (int x : {3, 7, 11})
        p.drawRect(QRectF(x, 6.5, 3, 3));
}

void SingleBarIcon(QPainter& p) {
    p.setPen(Pen(kInk));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 5.5, 15, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(2, 7, 4, 2));
    p.setBrush(kInk);
    // From 7.5 to 8.5 the bar covers half of two pixel rows, so antialiasing draws it as a soft
    // line centred on the middle of the frame.
    p.drawRect(QRectF(7, 7.5, 3, 1));
    p.drawRect(QRectF(11, 7.5, 3, 1));
}

void ListIcon(QPainter& p) {
    p.setPen(Pen(kInk));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 0.5, 11, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(4, 2.5, 8, 2));
    p.setBrush(kInk);
    for (int y : {6, 9, 12})
        p.drawRect(QRectF(4, y, 7, 1));
}

void LandscapeIcon(QPainter& p) {
    p.setPen(Pen(kInk));
    p.setBrush(kPaleAccent);
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(kFolder);
    p.drawEllipse(QPointF(11.5, 5), 1.8, 1.8);
    p.setBrush(kGreen);
    // The hills stay between 1 and 15 across and end at 14, which is the inner edge of the frame's
    // outline, so they never paint over it.
    QPainterPath hills;
    hills.moveTo(1, 14);
    hills.lineTo(5.5, 7.5);
    hills.lineTo(9, 11.5);
    hills.lineTo(11, 9.5);
    hills.lineTo(15, 14);
    hills.closeSubpath();
    p.drawPath(hills);
}

void OpenFolderIcon(QPainter& p) {
    p.setPen(Pen(kInk));
    p.setBrush(kFolder.darker(115));
    // The path is left open: filling closes it by itself, but no outline is drawn along the
    // missing side. The front flap, painted afterwards, covers the lower part.
    QPainterPath back;
    back.moveTo(0.5, 13.5);
    back.lineTo(0.5, 2.5);
    back.lineTo(5.5, 2.5);
    back.lineTo(7, 4.5);
    back.lineTo(13.5, 4.5);
    back.lineTo(13.5, 7);
    p.drawPath(back);
    p.setBrush(kFolder);
    QPainterPath front;
    front.moveTo(0.5, 13.5);
    front.lineTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(12.5, 13.5);
    front.closeSubpath();
    p.drawPath(front);
}

// Leaves its pen and brush set on the painter, so a caller must choose its own before it draws
// anything else.
void Sheet(QPainter& p, const QRectF& r) {
    p.setPen(Pen(kInk));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

void ExportIcon(QPainter& p) {
    Sheet(p, QRectF(3.5, 0.5, 8, 10));
    // The second sheet is painted over the first, three pixels further left and down, which makes
    // it the one in front.
    Sheet(p, QRectF(0.5, 3.5, 8, 10));
    p.setPen(Pen(kAccent, 1.6));
    // The shaft and both barbs end at (14.5, 11), the arrow's point.
    p.drawLine(QPointF(8, 11), QPointF(14.5, 11));
    p.drawLine(QPointF(12, 8.5), QPointF(14.5, 11));
    p.drawLine(QPointF(12, 13.5), QPointF(14.5, 11));
}

// The cut corner is always 2 units, while the two white fields scale with `r`: at a width of 10
// the lower one starts 1.5 from the left and is 7 wide. This lets the save and save-as icons share
// the drawing at different sizes.
void Diskette(QPainter& p, const QRectF& r) {
    p.setPen(Pen(kInk));
    p.setBrush(kAccent);
    QPainterPath body;
    body.moveTo(r.left(), r.top());
    body.lineTo(r.right() - 2, r.top());
    body.lineTo(r.right(), r.top() + 2);
    body.lineTo(r.right(), r.bottom());
    body.lineTo(r.left(), r.bottom());
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double w = r.width();
    const double h = r.height();
    p.drawRect(QRectF(r.left() + w * 0.25, r.top() + 1, w * 0.45, h * 0.3));
    p.drawRect(QRectF(r.left() + w * 0.15, r.top() + h * 0.55, w * 0.7, h * 0.4));
}

void SaveIcon(QPainter& p) {
    Diskette(p, QRectF(1.5, 1.5, 13, 13));
}

void SaveAsIcon(QPainter& p) {
    // The sheet comes first so that the diskette covers its lower left corner.
    Sheet(p, QRectF(7.5, 0.5, 8, 10));
    p.setPen(Pen(kInk));
    p.drawLine(QPointF(9.5, 3.5), QPointF(13.5, 3.5));
    p.drawLine(QPointF(9.5, 5.5), QPointF(13.5, 5.5));
    Diskette(p, QRectF(0.5, 5.5, 10, 10));
}

void InstallIcon(QPainter& p) {
    p.setPen(Pen(kInk, 1.2));
    // Without this a brush left on the painter would fill the open tray, since drawPath closes a
    // path for filling.
    p.setBrush(Qt::NoBrush);
    QPainterPath tray;
    tray.moveTo(0.5, 9.5);
    tray.lineTo(0.5, 14.5);
    tray.lineTo(15.5, 14.5);
    tray.lineTo(15.5, 9.5);
    p.drawPath(tray);
    p.setPen(Pen(kAccent, 1.8));
    p.drawLine(QPointF(8, 1), QPointF(8, 11));
    p.drawLine(QPointF(4.5, 7.5), QPointF(8, 11));
    p.drawLine(QPointF(11.5, 7.5), QPointF(8, 11));
}

void HelpIcon(QPainter& p) {
    p.setPen(Pen(kInk));
    p.setBrush(kPaleAccent);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 11), 3, 3);
    QPainterPath tail;
    tail.moveTo(4, 11);
    tail.lineTo(3.5, 15.5);
    tail.lineTo(8, 11);
    tail.closeSubpath();
    // Uniting the two shapes gives one outline, so no line crosses the place where the tail joins
    // the bubble.
    p.drawPath(bubble.united(tail));
    p.setPen(Pen(kAccent, 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath mark;
    mark.moveTo(6, 4.5);
    mark.cubicTo(6, 2, 10.5, 2, 10.5, 4.5);
    mark.cubicTo(10.5, 6, 8.2, 6, 8.2, 7.5);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(8.2, 9.3), 0.9, 0.9);
}

void CircularArrowIcon(QPainter& p) {
    p.setPen(Pen(kAccent, 1.8));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(2, 2, 12, 12);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc starts at the top (90) and sweeps 290 degrees to 380, which is 20, leaving a gap at the
    // upper right for the arrowhead.
    p.drawArc(circle, 90 * 16, 290 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    QPainterPath head;
    // The head sits on the arc's start at the top of the circle and points right, into the gap.
    head.moveTo(8, 0);
    head.lineTo(12, 2.2);
    head.lineTo(8, 4.8);
    head.closeSubpath();
    p.drawPath(head);
}

void PowerIcon(QPainter& p) {
    p.setPen(Pen(kRed, 1.8));
    p.setBrush(Qt::NoBrush);
    // From 125 degrees a sweep of 290 ends at 415, which is 55. The open 70 degrees are centred on
    // the top, where the vertical stroke passes through.
    p.drawArc(QRectF(2, 2.5, 12, 12), 125 * 16, 290 * 16);
    p.drawLine(QPointF(8, 1), QPointF(8, 7.5));
}

// The application's mark: three strokes on a blue rounded square, drawn in a 48-unit square.
void ApplicationMark(QPainter& p, const QRectF& r) {
    // Saving and restoring keeps the caller's transform, pen and brush, which matters because the
    // mark is also painted inside another drawing.
    p.save();
    p.translate(r.topLeft());
    // Everything below is in the 48-unit square, pen widths included: in a square of 128 the white
    // strokes of 5 become about 13.3 wide.
    p.scale(r.width() / 48.0, r.height() / 48.0);
    QLinearGradient fill(0, 0, 0, 48);
    fill.setColorAt(0, QColor(0x2E, 0x9B, 0xEA));
    fill.setColorAt(1, QColor(0x00, 0x5F, 0xB0));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath left;
    left.moveTo(15, 11);
    left.cubicTo(15, 24, 14, 31, 9, 38);
    p.drawPath(left);
    p.drawLine(QPointF(24, 13), QPointF(24, 34));
    p.drawLine(QPointF(34, 10), QPointF(34, 39));
    p.restore();
}

} // namespace

void PaintApplicationIcon(QPainter& p, int size) {
    ApplicationMark(p, QRectF(0, 0, size, size));
}

// The skin document: a sheet with a folded corner carrying the application's mark, drawn in a
// 256-unit square.
void PaintDocumentIcon(QPainter& p, int size) {
    p.save();
    // Pen widths scale too: at size 16 one unit is a sixteenth of a pixel, so the outline of 8 is
    // half a pixel wide.
    p.scale(size / 256.0, size / 256.0);
    QPainterPath sheet;
    sheet.moveTo(40, 8);
    sheet.lineTo(170, 8);
    sheet.lineTo(220, 58);
    sheet.lineTo(220, 248);
    sheet.lineTo(40, 248);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x6B, 0x7A, 0x8C), 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    QPainterPath fold;
    // Only the two inner sides of the fold are stroked; its diagonal lies on the sheet's edge,
    // which has its outline already.
    fold.moveTo(170, 8);
    fold.lineTo(170, 58);
    fold.lineTo(220, 58);
    p.setBrush(QColor(0xDD, 0xE3, 0xEA));
    p.drawPath(fold);
    // The mark spans 66 to 194, centred on 130, the middle of the sheet between 40 and 220.
    ApplicationMark(p, QRectF(66, 100, 128, 128));
    p.restore();
}

namespace {

QImage ApplicationIcon(int size) {
    return Draw(size, size, [size](QPainter& p) { PaintApplicationIcon(p, size); });
}

QImage DocumentIcon(int size) {
    return Draw(size, size, [size](QPainter& p) { PaintDocumentIcon(p, size); });
}

// The eyedropper: 32 x 32 in black and white, a pipette lying from the upper right to its tip
// at (7, 24), the cursor's hot spot.
QImage EyedropperCursor() {
    // Antialiasing is switched off by the last argument, so each pixel is plain black, plain white
    // or fully transparent.
    return Draw(
        32, 32,
        [](QPainter& p) {
            // The origin moves to the centre of pixel (7, 24). Turning by -45 degrees then points
            // the x axis to the upper right, so the bulb's end at 25 lands near (25.2, 6.8),
            // inside the picture.
            p.translate(7.5, 24.5);
            p.rotate(-45);
            // Along the x axis from the tip (0, 0) to the bulb, then turned to point down-left.
            QPainterPath tube;
            tube.moveTo(0, 0);
            tube.lineTo(3, -1.5);
            tube.lineTo(14, -1.5);
            tube.lineTo(14, 1.5);
            tube.lineTo(3, 1.5);
            tube.closeSubpath();
            QPainterPath collar;
            collar.addRect(QRectF(14, -3.5, 3, 7));
            QPainterPath bulb;
            bulb.addRoundedRect(QRectF(17, -2.5, 8, 5), 2.5, 2.5);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawPath(tube);
            p.setBrush(Qt::black);
            p.drawPath(collar);
            p.drawPath(bulb);
            p.setPen(Qt::NoPen);
            // A black dot centred on the origin marks the tip, painted last so that the tube does
            // not hide it.
            p.drawRect(QRectF(-0.5, -0.5, 1, 1));
        },
        false);
}

} // namespace

// The list has 24 entries: two close buttons, twelve small icons, five application sizes, four
// document sizes and the cursor. The paths are relative and use forward slashes.
std::vector<DrawnResource> DrawResources() {
    std::vector<DrawnResource> drawn;
    drawn.push_back({QStringLiteral("pictures/close.png"), CloseCross(Qt::white, Qt::black)});
    drawn.push_back({QStringLiteral("pictures/close_hot.png"), CloseCross(kRed, Qt::white)});

    // Each name becomes a file in pictures/, so "icon_open" is written as
    // "pictures/icon_open.png".
    const std::pair<const char*, void (*)(QPainter&)> icons[] = {
        {"icon_status_page", StatusBarIcon},
        {"icon_horz_cand_page", SingleBarIcon},
        {"icon_vert_cand_page", ListIcon},
        {"icon_preview_page", LandscapeIcon},
        {"icon_open", OpenFolderIcon},
        {"icon_export", ExportIcon},
        {"icon_save", SaveIcon},
        {"icon_save_as", SaveAsIcon},
        {"icon_install", InstallIcon},
        {"icon_help", HelpIcon},
        {"icon_about", CircularArrowIcon},
        {"icon_exit", PowerIcon},
    };
    for (const auto& [name, draw] : icons)
        drawn.push_back(
            {QStringLiteral("pictures/%1.png").arg(QLatin1String(name)), Draw(16, 16, draw)});

    for (int size : {16, 20, 24, 32, 48})
        drawn.push_back(
            {QStringLiteral("icons/application_%1.png").arg(size), ApplicationIcon(size)});
    for (int size : {16, 48, 96, 256})
        drawn.push_back({QStringLiteral("icons/document_%1.png").arg(size), DocumentIcon(size)});
    drawn.push_back({QStringLiteral("cursors/eyedropper.png"), EyedropperCursor()});
    return drawn;
}
