/*
 * Turns a skin's button rectangles and its laid-out candidate window into coloured lines and boxes
 * to draw over a drawing, and into the lines a drag can move. CandWindowGuides and CandMarginLines
 * both start from CandGeometryOf, which measures the sample's text for the given device, lays the
 * window out and finds its offset, so the two agree when given the same arguments. Nothing is kept
 * between calls. Coordinates are unzoomed picture pixels; PaintGuides applies the zoom later.
 */
#include "drawing_guides.h"

#include "cand_layout.h"
#include "cand_window.h"
#include "skin_canvas.h"
#include "skin_data.h"

#include <array>
#include <optional>

namespace {

const QColor kNinePieceColor(255, 0, 255);
const QColor kDisplayAreaColor(0, 160, 255);
const QColor kCodeColor(255, 128, 0);
const QColor kCellColor(0, 180, 0);
const QColor kButtonColor(255, 0, 0);

DrawingGuide Box(QRect box, QColor color, QString label = {}) {
    return {DrawingGuide::Shape::Box, {}, box, color, std::move(label)};
}

DrawingGuide Line(int x1, int y1, int x2, int y2, QColor color) {
    return {DrawingGuide::Shape::Line, QLine(x1, y1, x2, y2), {}, color, {}};
}

// Built from a width and height, because QRect's own right() and bottom() lie one pixel inside
// left + width and top + height.
QRect FromLayout(const LayoutBox& box, QPoint offset) {
    return QRect(box.left, box.top, box.Width(), box.Height()).translated(offset);
}

} // namespace

std::vector<DrawingGuide> StatusBarGuides(const SkinParams& params) {
    const std::pair<const SkinRect*, const char16_t*> parts[] = {
        {&params.logoRect, u"标志"},           {&params.langButtonRect, u"中英"},
        {&params.shapeButtonRect, u"全半角"},  {&params.symbolButtonRect, u"标点"},
        {&params.softkbButtonRect, u"软键盘"}, {&params.menuButtonRect, u"菜单"},
    };
    std::vector<DrawingGuide> guides;
    for (const auto& [rect, name] : parts) {
        // A part without width or height gets no guide; the rest keep the table's order.
        if (rect->cx > 0 && rect->cy > 0)
            guides.push_back(Box(QRect(rect->x, rect->y, rect->cx, rect->cy), kButtonColor,
                                 QString::fromUtf16(name)));
    }
    return guides;
}

namespace {

// A candidate window as DrawCandWindow lays it out, and where it stands in the picture.
struct CandGeometry {
    CandWindowParams window;
    CandLayout layout;
    QPoint offset;
};

std::optional<CandGeometry> CandGeometryOf(const CSkinData& skin, const QPaintDevice& dc,
                                           bool horizontal, const SampleText& sample) {
    if (!skin.GetPicture(horizontal ? HorzCand : VertCand))
        return std::nullopt;
    const QFont font = CandWindowFont(skin, horizontal);
    CandGeometry geometry;
    geometry.window = CandWindowParamsOf(skin.params, horizontal);
    // Without a canvas the text can't be measured and there is no layout, so the callers return an
    // empty list as they do without a picture.
    CanvasPtr measuring = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kCandidateQuality);
    if (!measuring)
        return std::nullopt;
    geometry.layout = LayoutCandWindow(
        geometry.window, MeasureCandTextMetrics(*measuring, dc, font, skin, horizontal, sample));
    // The offset needs the window's size, so it is taken after the layout.
    geometry.offset = WindowOffsetInDrawing(skin, horizontal,
                                            QSize(geometry.layout.width, geometry.layout.height));
    return geometry;
}

// The four lines of a set of margins in a window of w × h at o: left, top, right, bottom.
std::array<QLine, 4> MarginLines(const Margins& m, QPoint o, int w, int h) {
    // A left line stands on the first pixel after its margin, a right line on the first pixel of
    // its own: with w = 100 and both margins 10, they are at o.x() + 10 and o.x() + 90. A right
    // margin of 0 puts the line at o.x() + w, one past the last column.
    return {QLine(o.x() + m.left, o.y(), o.x() + m.left, o.y() + h - 1),
            QLine(o.x(), o.y() + m.top, o.x() + w - 1, o.y() + m.top),
            QLine(o.x() + w - m.right, o.y(), o.x() + w - m.right, o.y() + h - 1),
            QLine(o.x(), o.y() + h - m.bottom, o.x() + w - 1, o.y() + h - m.bottom)};
}

} // namespace

std::vector<CandMarginLine> CandMarginLines(const CSkinData& skin, const QPaintDevice& dc,
                                            bool horizontal, const SampleText& sample) {
    const std::optional<CandGeometry> geometry = CandGeometryOf(skin, dc, horizontal, sample);
    if (!geometry)
        return {};
    const QPoint o = geometry->offset;
    const int w = geometry->layout.width, h = geometry->layout.height;
    const Margins& back = horizontal ? skin.params.horzBackMargins : skin.params.vertBackMargins;
    const Margins& text = geometry->window.text;
    // The display area's lines span the area only, as its box shows it.
    const QPoint areaOrigin = o + QPoint(text.left, text.top);
    const int areaWidth = w - text.left - text.right, areaHeight = h - text.top - text.bottom;
    const std::array<QLine, 4> nine = MarginLines(back, o, w, h);
    // Zero margins put the lines on the area's own edges. With w = 100 and text margins of 10 left
    // and 20 right, the area starts at 10, is 70 wide, and has its right line at 80, which is w -
    // text.right.
    const std::array<QLine, 4> area = MarginLines({0, 0, 0, 0}, areaOrigin, areaWidth, areaHeight);
    // Must keep the order in which MarginLines fills its array, since sides[i] names line i of
    // both sets.
    const MarginSide sides[4] = {MarginSide::Left, MarginSide::Top, MarginSide::Right,
                                 MarginSide::Bottom};
    std::vector<CandMarginLine> lines;
    for (int i = 0; i < 4; ++i)
        lines.push_back({nine[i], false, sides[i]});
    for (int i = 0; i < 4; ++i)
        lines.push_back({area[i], true, sides[i]});
    return lines;
}

std::vector<DrawingGuide> CandWindowGuides(const CSkinData& skin, const QPaintDevice& dc,
                                           bool horizontal, const SampleText& sample) {
    const std::optional<CandGeometry> geometry = CandGeometryOf(skin, dc, horizontal, sample);
    if (!geometry)
        return {};
    const CandLayout& layout = geometry->layout;
    const QPoint o = geometry->offset;
    const int w = layout.width, h = layout.height;

    std::vector<DrawingGuide> guides;
    const Margins& back = horizontal ? skin.params.horzBackMargins : skin.params.vertBackMargins;
    // The same positions as MarginLines computes, so that a line drawn here coincides with the one
    // a drag moves; change both together.
    for (int x : {back.left, w - back.right})
        guides.push_back(Line(o.x() + x, o.y(), o.x() + x, o.y() + h - 1, kNinePieceColor));
    for (int y : {back.top, h - back.bottom})
        guides.push_back(Line(o.x(), o.y() + y, o.x() + w - 1, o.y() + y, kNinePieceColor));
    const Margins& text = geometry->window.text;
    guides.push_back(Box(QRect(o.x() + text.left, o.y() + text.top, w - text.left - text.right,
                               h - text.top - text.bottom),
                         kDisplayAreaColor));
    if (layout.code)
        guides.push_back(Box(FromLayout(*layout.code, o), kCodeColor));
    // PaintGuides draws in list order, so the cells come out over the code box, the display area
    // and the nine-piece lines where they overlap.
    for (const LayoutBox& cell : layout.cells)
        guides.push_back(Box(FromLayout(cell, o), kCellColor));
    return guides;
}
