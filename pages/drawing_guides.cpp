#include "drawing_guides.h"

#include "cand_layout.h"
#include "skin_canvas.h"
#include "skin_data.h"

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

QRect FromLayout(const LayoutBox& box, QPoint offset) {
    return QRect(box.left, box.top, box.Width(), box.Height()).translated(offset);
}

// Where the window stands in the picture once the present foregrounds are merged with it,
// first then second, as MergeForeground docks them.
QPoint WindowOffset(const CSkinData& skin, bool horizontal, QSize window) {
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
        base = docking.size;
    }
    return offset;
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
        if (rect->cx > 0 && rect->cy > 0)
            guides.push_back(Box(QRect(rect->x, rect->y, rect->cx, rect->cy), kButtonColor,
                                 QString::fromUtf16(name)));
    }
    return guides;
}

std::vector<DrawingGuide> CandWindowGuides(const CSkinData& skin, const QPaintDevice& dc,
                                           bool horizontal, const SampleText& sample) {
    if (!skin.GetPicture(horizontal ? HorzCand : VertCand))
        return {};
    const QFont font = CandWindowFont(skin, horizontal);
    const CandWindowParams window = CandWindowParamsOf(skin.params, horizontal);
    CanvasPtr measuring = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kCandidateQuality);
    if (!measuring)
        return {};
    const CandLayout layout = LayoutCandWindow(
        window, MeasureCandTextMetrics(*measuring, dc, font, skin, horizontal, sample));
    const QPoint o = WindowOffset(skin, horizontal, QSize(layout.width, layout.height));
    const int w = layout.width, h = layout.height;

    std::vector<DrawingGuide> guides;
    const Margins& back = horizontal ? skin.params.horzBackMargins : skin.params.vertBackMargins;
    for (int x : {back.left, w - back.right})
        guides.push_back(Line(o.x() + x, o.y(), o.x() + x, o.y() + h - 1, kNinePieceColor));
    for (int y : {back.top, h - back.bottom})
        guides.push_back(Line(o.x(), o.y() + y, o.x() + w - 1, o.y() + y, kNinePieceColor));
    const Margins& text = window.text;
    guides.push_back(Box(QRect(o.x() + text.left, o.y() + text.top, w - text.left - text.right,
                               h - text.top - text.bottom),
                         kDisplayAreaColor));
    if (layout.code)
        guides.push_back(Box(FromLayout(*layout.code, o), kCodeColor));
    for (const LayoutBox& cell : layout.cells)
        guides.push_back(Box(FromLayout(cell, o), kCellColor));
    return guides;
}
