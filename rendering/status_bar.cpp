/*
 * Draws a skin's status bar into a new picture, either whole or only a rectangle of it. The whole
 * bar is just the largest part, so one function does all the drawing: it cuts the request to the
 * background, makes a blank picture of that size, then paints the background and the elements over
 * it. The state numbers only choose which button pictures are used, and nothing is kept between
 * calls.
 */
#include "status_bar.h"

#include "skin_canvas.h"
#include "skin_data.h"

#include <algorithm>
#include <optional>

namespace {

// An unknown state gives no slot, and the drawing loop then leaves the language button out.
std::optional<SkinPicture> LanguagePicture(int state) {
    switch (state) {
    case LanguageSimplified:
        return SChineseButton;
    case LanguageTraditional:
        return TChineseButton;
    case LanguageEnglish:
        return EnglishButton;
    case LanguageCapsLock:
        return CapsLockButton;
    default:
        return std::nullopt;
    }
}

// The element's rectangle, bounded so that a damaged record cannot overflow its corners.
QRect ElementRect(const SkinRect& rect) {
    // With each value within ±1,048,576, a corner such as x + cx stays within ±2,097,152, far
    // inside an int.
    static constexpr int limit = 1 << 20;
    auto b = [](int v) { return std::clamp(v, -limit, limit); };
    return QRect(b(rect.x), b(rect.y), b(rect.cx), b(rect.cy));
}

} // namespace

PicturePtr DrawStatusBar(const CSkinData& skin, int languageState, int shapeState,
                         int symbolState) {
    const Picture* background = skin.GetPicture(Status);
    if (!background)
        return nullptr;
    return DrawStatusBarPart(skin, languageState, shapeState, symbolState,
                             QRect(0, 0, background->Width(), background->Height()));
}

PicturePtr DrawStatusBarPart(const CSkinData& skin, int languageState, int shapeState,
                             int symbolState, QRect part) {
    const Picture* background = skin.GetPicture(Status);
    if (!background)
        return nullptr;
    const QRect whole(0, 0, background->Width(), background->Height());
    // Cut before the picture is made, so its size never exceeds the background's; the shift below
    // also needs the cut corner.
    part &= whole;
    if (part.isEmpty())
        return nullptr;
    PicturePtr picture = Picture::CreateBlank(part.width(), part.height());
    if (!picture)
        return nullptr;
    CanvasPtr canvas = CSkinCanvas::Create(*picture, CSkinCanvas::kDefaultQuality);
    if (!canvas)
        return nullptr;
    // Everything is drawn where it lies in the whole bar, moved by whole pixels: the canvas
    // copies only what lands in the part.
    const QPoint shift = -part.topLeft();
    // For a part starting at x = 100 the shift is -100: the background goes to -100, and a button
    // at 120 lands at 20.
    canvas->DrawPicture(*background, whole.translated(shift), whole, false);

    const SkinParams& p = skin.params;
    // The order is the painting order, so a later element covers an earlier one where they
    // overlap.
    const std::pair<const SkinRect*, std::optional<SkinPicture>> elements[] = {
        {&p.logoRect, Logo},
        {&p.langButtonRect, LanguagePicture(languageState)},
        {&p.shapeButtonRect, shapeState == kFullShape ? FullShapeButton : HalfShapeButton},
        {&p.symbolButtonRect, symbolState == kEnglishSymbols ? ESymbolButton : CSymbolButton},
        {&p.softkbButtonRect, SoftkbButton},
        {&p.menuButtonRect, ConfigButton},
    };
    for (const auto& [rect, slot] : elements) {
        const Picture* element = slot ? skin.GetPicture(*slot) : nullptr;
        if (element)
            canvas->DrawPicture(*element, ElementRect(*rect).translated(shift),
                                QRect(0, 0, element->Width(), element->Height()), false);
    }
    // The canvas draws on *picture, so it is ended before the picture is handed out.
    canvas.reset();
    return picture;
}
