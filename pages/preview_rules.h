#pragma once

#include "prompts.h"
#include "skin_params.h"

#include <QString>
#include <cstdint>
#include <optional>

class QPaintDevice;

// The write-back rules of the preview page's information texts, as plain functions: the text
// field's cut and the font button's round trip between the record's logical font and the font
// dialog's choice.

// Longest information text the page stores (the record holds 31 units and a NUL; the page's
// field keeps one less).
inline constexpr int kInfoTextLimit = 30;

// The first kInfoTextLimit units of a field's text; a character made of two units that the
// limit would split is left out whole.
QString CutInfoText(const QString& fieldText);
// Stores the cut text in the item.
void ApplyInfoText(InfoText& item, const QString& fieldText);

// What the font dialog starts from: the record's face, its height as a whole point size on the
// screen (a negative height is the character height in pixels at the screen's resolution, a
// positive one the cell height), weight, italic, underline and strike-out, and the colour.
FontChoice FontChoiceOf(const LogFont& font, std::optional<uint32_t> color,
                        const QPaintDevice& screen);
// Writes a choice back: face, the point size as a negative character height in pixels at the
// screen's resolution, weight, italic, underline, strike-out and, where both have one, the
// colour. Only what differs from what FontChoiceOf shows for the font is written: a face, size
// or style left as it was keeps its stored bytes. The members the dialog does not show (width,
// angles, character set, precision, quality, pitch) stay.
void ApplyFontChoice(const FontChoice& choice, const QPaintDevice& screen, LogFont& font,
                     uint32_t* color);
