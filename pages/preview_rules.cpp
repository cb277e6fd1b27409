#include "preview_rules.h"

#include "font_dialog.h"
#include "skin_data.h"
#include "skin_font.h"

#include <QFont>
#include <algorithm>
#include <cmath>

QString CutInfoText(const QString& fieldText) {
    // With 31 units whose last two form one character, the cut at 30 would split it, so 29 remain.
    qsizetype length = std::min<qsizetype>(fieldText.size(), kInfoTextLimit);
    // Half a character would be stored as a unit that no text engine can show.
    if (length > 0 && length < fieldText.size() && fieldText[length - 1].isHighSurrogate())
        --length;
    return fieldText.left(length);
}

void ApplyInfoText(InfoText& item, const QString& fieldText) {
    SetText(item.text, CutInfoText(fieldText));
}

FontChoice FontChoiceOf(const LogFont& font, std::optional<uint32_t> color,
                        const QPaintDevice& screen) {
    // The skin's own font rule reads the height as the drawing does (cell or character height).
    const QFont resolved = CreateSkinFont(font, screen);
    FontChoice choice;
    choice.face = TextOf(font.faceName);
    // Rounds to whole points, 9.75 to 10, and never below 1; pointSizeF is -1 for a font sized in
    // pixels.
    choice.pointSize = std::max(1, int(std::lround(resolved.pointSizeF())));
    choice.weight = resolved.weight();
    choice.italic = resolved.italic();
    choice.underline = resolved.underline();
    choice.strikeOut = resolved.strikeOut();
    choice.color = color;
    return choice;
}

void ApplyFontChoice(const FontChoice& choice, const QPaintDevice& screen, LogFont& font,
                     uint32_t* color) {
    // What the dialog started from: a member the designer left as it was keeps its stored
    // bytes, since the round trip through a point size and a Qt weight does not give them back
    // (a height of -10 returns as -11, a cell height as a character height, weight 0 as 400).
    const FontChoice shown = FontChoiceOf(font, std::nullopt, screen);
    const LogFont chosen = LogFontOf(QtFontOf(choice), screen);
    if (choice.face != shown.face)
        std::copy(std::begin(chosen.faceName), std::end(chosen.faceName),
                  std::begin(font.faceName));
    if (choice.face != shown.face || choice.pointSize != shown.pointSize)
        font.height = chosen.height;
    if (choice.weight != shown.weight)
        font.weight = chosen.weight;
    if (choice.italic != shown.italic)
        font.italic = chosen.italic;
    if (choice.underline != shown.underline)
        font.underline = chosen.underline;
    if (choice.strikeOut != shown.strikeOut)
        font.strikeOut = chosen.strikeOut;
    if (color && choice.color)
        *color = *choice.color;
}
