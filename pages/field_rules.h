#pragma once

#include "picture_export.h"
#include "skin_picture.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>

class CSkinData;
struct SkinParams;
struct SkinRect;

// The write-back rules of the parameter fields, as plain functions over the skin: the dialogs
// only connect their controls to these.

// Longest text a picture or decimal field hands to its rule (a path buffer of 260 units).
inline constexpr int kFieldTextLimit = 259;

// True when the text begins with "IMS:" (exactly, in capitals): the field refers to the
// picture the skin already holds, whatever follows. PictureDisplayName gives a slot's name.
inline bool IsSkinPictureName(const QString& text) {
    return IsPictureDisplayName(text);
}

// What a picture field's text did to its slot.
enum class PictureTextResult {
    Emptied,    // empty text: the slot holds nothing
    Kept,       // "IMS:" text: the slot was left as it was
    Loaded,     // a picture file was read into the slot
    Missing,    // no such file: the slot holds nothing
    Unreadable, // a file that is not a readable picture: the slot holds nothing
};
// The picture rule: an empty text removes the slot's picture; an "IMS:" text keeps it; any
// other text replaces it with the picture read from that file, and leaves the slot as it is
// when the file is missing or does not decode. Never asks anything: it runs on every keystroke.
// `why`, where given, gets the reader's reason for a file that gives no picture.
PictureTextResult ApplyPictureText(CSkinData& skin, SkinPicture slot, const QString& text,
                                   QString* why = nullptr);
// Why a field's text names no usable picture, and whether the slot still holds one, with the
// reader's reason on a line of its own; empty for the results that are fine.
QString PictureTextProblem(PictureTextResult result, bool slotHolds, const QString& why = {});

// An integer member of the parameter record, by its byte offset and width (4 for int32, 1 for
// the byte members), so that field tables can name any member of the packed record.
struct IntField {
    std::size_t offset;
    std::size_t bytes;
};
int ReadIntField(const SkinParams& params, IntField field);
// Stores the value; a byte member takes it as the field's range keeps it (0..255).
void WriteIntField(SkinParams& params, IntField field, int value);
// The member x, y, cx or cy (index 0..3) of a rectangle member at `rectOffset`.
constexpr IntField RectMember(std::size_t rectOffset, int index) {
    return {rectOffset + std::size_t(index) * sizeof(int32_t), sizeof(int32_t)};
}

// A colour of the record: a 0x00BBGGRR word at `offset`, or, with a packed index of 0..4, one of
// the five packed colours of the candidate style at `offset`.
struct ColourField {
    std::size_t offset;
    int packedIndex = -1;
};
uint32_t ReadColourField(const SkinParams& params, ColourField field);
void WriteColourField(SkinParams& params, ColourField field, uint32_t colour);

// The decimal rule, as the C library reads a number: leading blanks, an optional sign, digits
// with an optional point and exponent; the reading stops at the first character that does not
// fit ("1,5" gives 1) and text that does not start with a number gives 0. Always the "C"
// notation, whatever the user's locale. Values beyond a float's range give its largest value.
float DecimalFromText(const QString& text);
// "%.2f" with a decimal point, as a decimal field shows a value; a value that does not read
// back from that text (1.237) in the shortest text that does.
QString DecimalText(float value);

// The range of a number field, both ends inside.
struct IntRange {
    int minimum, maximum;
    bool Holds(int value) const { return value >= minimum && value <= maximum; }
    int Clamp(int value) const {
        return value < minimum ? minimum : value > maximum ? maximum : value;
    }
};

// The status bar buttons that react to a click in the drawing, and the states they show.
enum class StatusButtonHit { None, Language, Shape, Symbol };
struct StatusButtonStates {
    int language = 0; // 0 simplified, 1 traditional, 2 English, 3 caps lock
    int shape = 1;    // 0 full width, otherwise half
    int symbol = 1;   // 0 English punctuation, otherwise Chinese
};
// Where the status bar's top-left corner sits in a drawing of `client` size: centred, by the
// background picture's size `background` (halves truncated; negative when it is larger).
QPoint StatusBarOrigin(QSize client, QSize background);
// Which button's rectangle, moved by the origin, holds the point (left and top edges inside,
// right and bottom outside); language before shape before punctuation.
StatusButtonHit HitStatusButton(const SkinParams& params, QPoint origin, QPoint point);
// The next state of the button hit: the language cycles through its four states, the others
// toggle. None changes nothing.
void ApplyStatusClick(StatusButtonStates& states, StatusButtonHit hit);
// The rectangle of a button of the record, as (x, y, width, height).
const SkinRect& StatusButtonRect(const SkinParams& params, StatusButtonHit hit);
