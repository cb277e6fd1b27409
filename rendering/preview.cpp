#include "preview.h"

#include "cand_window.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_font.h"
#include "status_bar.h"

#include <algorithm>
#include <array>

namespace {

// Positions of a damaged record are bounded so that no coordinate derived from them can
// overflow; real positions are a few hundred pixels.
constexpr int kPositionLimit = 1 << 24;

int Bounded(int value) {
    return std::clamp(value, -kPositionLimit, kPositionLimit);
}

QPoint ScaledPosition(const CSkinCanvas& canvas, int x, int y) {
    return {canvas.ScaleX(Bounded(x)), canvas.ScaleY(Bounded(y))};
}

LayoutBox PlacedBox(const CSkinCanvas& canvas, PointI32 position, const Picture& picture) {
    const QPoint at = ScaledPosition(canvas, position.x, position.y);
    return {at.x(), at.y(), at.x() + picture.Width(), at.y() + picture.Height()};
}

bool HasArea(const LayoutBox& box) {
    return box.Width() > 0 && box.Height() > 0;
}

void Unite(std::optional<LayoutBox>& bounds, const LayoutBox& box) {
    if (!HasArea(box))
        return;
    if (!bounds) {
        bounds = box;
        return;
    }
    bounds->left = std::min(bounds->left, box.left);
    bounds->top = std::min(bounds->top, box.top);
    bounds->right = std::max(bounds->right, box.right);
    bounds->bottom = std::max(bounds->bottom, box.bottom);
}

// The item's font with its height scaled like the positions, built on the canvas's device.
QFont InfoFont(const CSkinCanvas& canvas, const InfoText& item) {
    // A damaged record's height is bounded; real ones are tens of pixels.
    constexpr int kFontHeightLimit = 4096;
    LogFont record = item.font;
    record.height = canvas.ScaleY(std::clamp(record.height, -kFontHeightLimit, kFontHeightLimit));
    return CreateSkinFont(record, canvas.Device());
}

LayoutBox InfoTextBox(const CSkinCanvas& canvas, const InfoText& item, const QFont& font) {
    const QSize size = canvas.MeasureText(nullptr, TextOf(item.text), font, false);
    const QPoint at = ScaledPosition(canvas, item.x, item.y);
    return {at.x(), at.y(), at.x() + size.width(), at.y() + size.height()};
}

// The measured box of a text together with everything it draws outside it (an underline that
// the face puts below the line, glyphs that overhang), so that no preview cuts it off.
LayoutBox InfoTextExtent(const QPaintDevice& dc, const InfoText& item) {
    if (item.text[0] == 0)
        return {};
    CanvasPtr canvas = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kDefaultQuality);
    const QFont font = InfoFont(*canvas, item);
    std::optional<LayoutBox> extent;
    Unite(extent, InfoTextBox(*canvas, item, font));
    const QRect ink =
        canvas->RunInkBounds(TextOf(item.text), font, ScaledPosition(*canvas, item.x, item.y))
            .toAlignedRect();
    Unite(extent, {ink.left(), ink.top(), ink.left() + ink.width(), ink.top() + ink.height()});
    return extent.value_or(LayoutBox{});
}

// In drawing order.
std::array<const InfoText*, 4> InfoTexts(const SkinParams& p) {
    return {&p.nameText, &p.versionText, &p.authorText, &p.infoText};
}

} // namespace

LayoutBox MeasureInfoText(const QPaintDevice& dc, const InfoText& item) {
    if (item.text[0] == 0)
        return {};
    CanvasPtr canvas = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kDefaultQuality);
    return InfoTextBox(*canvas, item, InfoFont(*canvas, item));
}

LayoutBox DrawInfoText(CSkinCanvas& canvas, const InfoText& item) {
    if (item.text[0] == 0)
        return {};
    const QFont font = InfoFont(canvas, item);
    canvas.DrawRun(TextOf(item.text), font, item.color, ScaledPosition(canvas, item.x, item.y));
    return InfoTextBox(canvas, item, font);
}

LayoutBox GetPreviewBounds(const CSkinData& skin, const QPaintDevice& dc, const Picture* status,
                           const Picture* horizontal, const Picture* vertical) {
    CanvasPtr canvas = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kDefaultQuality);
    const SkinParams& p = skin.params;
    std::optional<LayoutBox> bounds;
    if (status)
        Unite(bounds, PlacedBox(*canvas, p.previewStatusPos, *status));
    if (horizontal)
        Unite(bounds, PlacedBox(*canvas, p.previewHorzPos, *horizontal));
    if (vertical)
        Unite(bounds, PlacedBox(*canvas, p.previewVertPos, *vertical));
    for (const InfoText* text : InfoTexts(p))
        Unite(bounds, InfoTextExtent(dc, *text));
    return bounds.value_or(LayoutBox{});
}

PicturePtr DrawPreview(const CSkinData& skin, const QPaintDevice& dc, const SampleText& sample) {
    const PicturePtr status =
        DrawStatusBar(skin, kPreviewLanguageState, kPreviewShapeState, kPreviewSymbolState);
    const PicturePtr horizontal = DrawCandWindow(skin, dc, true, sample);
    const PicturePtr vertical = DrawCandWindow(skin, dc, false, sample);
    const LayoutBox bounds =
        GetPreviewBounds(skin, dc, status.get(), horizontal.get(), vertical.get());
    // The composition is drawn straight into a picture of the bounds, its origin moved to the
    // bounds' top-left corner, so elements placed anywhere are kept whole.
    PicturePtr picture = CreateBlankPicture(bounds.Width(), bounds.Height(), dc);
    if (!picture)
        return nullptr;
    CanvasPtr canvas = CSkinCanvas::Create(*picture, CSkinCanvas::kDefaultQuality);
    if (!canvas)
        return nullptr;
    canvas->Translate(-bounds.left, -bounds.top);
    const SkinParams& p = skin.params;
    const std::pair<const Picture*, PointI32> elements[] = {
        {status.get(), p.previewStatusPos},
        {horizontal.get(), p.previewHorzPos},
        {vertical.get(), p.previewVertPos},
    };
    for (const auto& [element, position] : elements) {
        if (!element)
            continue;
        const QRect whole(0, 0, element->Width(), element->Height());
        canvas->DrawPicture(*element,
                            whole.translated(ScaledPosition(*canvas, position.x, position.y)),
                            whole, false);
    }
    for (const InfoText* text : InfoTexts(p))
        DrawInfoText(*canvas, *text);
    canvas.reset();
    return picture;
}
