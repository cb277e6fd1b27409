#pragma once

#include "field_rules.h"
#include "skin_picture.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The parameter column of a page declared once: its sections and one row per label or field.
// The parameter dialog builds the controls from the rows, loads them, writes them back and
// enables them; tests, findings and undo steps find a field by its row.

enum class FieldKind : uint8_t {
    Label,     // a static text, no value
    Number,    // an edit with its up-down: an integer member
    Decimal,   // an edit: a 32-bit float member
    Picture,   // an edit with its "..." browse button: a picture slot
    Colour,    // a swatch with its "取色" and "选色" buttons: a colour member
    Choice,    // a drop-down list: its selected index as an integer member
    Radio,     // a radio button: the member holds `value` while it is checked
    Flag,      // a check box: a bit of the record's flags
    FlagRadio, // a radio button: clears (`value` 0) or sets (1) a bit of the flags
    Text,      // an edit: the text of an information text
    Font,      // a "..." button: the font dialog on an information text's font and colour
};

// What a row edits in one window.
struct FieldTarget {
    std::size_t offset = 0; // of the member; of the InfoText for a text or font
    std::size_t bytes = 0;  // width of an integer member (number, choice, radio)
    SkinPicture slot = Status;
    uint32_t flag = 0;    // flag, flag radio
    int packedIndex = -1; // colour: one of the five packed colours of a style, -1 a plain word

    constexpr IntField Int() const { return {offset, bytes}; }
    constexpr ColourField Colour() const { return {offset, packedIndex}; }
};

// How a row's enabling follows a rule of its page, beside what the pictures enable.
enum class FieldFollows : uint8_t {
    Nothing,
    Placement, // usable only while the page has page buttons
};

// What a picture row enables while its text is not empty.
enum class FieldEnables : uint8_t {
    Nothing,
    EveryOtherRow, // every control of the page with an identifier, but this row's
    ListedRows,    // the rows of `enabledIds`
};

// Which windows of a twin page have the row.
enum class FieldWindows : uint8_t { Both, HorzOnly };

struct FieldRow {
    FieldKind kind;
    int section; // index into the page's sections
    // The main control's box in dialog units from the section's origin; its height follows the
    // kind. A picture's browse button stands 2 units right of the edit, a colour's buttons at
    // kPickX and kChooseX.
    int x, y, width;
    // A label's or button's own text; for the other fields the name the designer reads.
    const char16_t* text;
    // The field's name where its text is not enough to tell it in its section ("前景图一 左边").
    const char16_t* name = nullptr;
    int id = -1;        // the main control; -1 for a label nothing refers to
    int partnerId = -1; // number: the up-down; picture: the browse button; colour: "取色"
    int chooseId = -1;  // colour: "选色"
    IntRange range{0, 0};
    // What the row edits, one column per window (a page of one window uses the first).
    std::array<FieldTarget, 2> targets{};
    int value = 0;           // radio: the value it stands for; flag radio: 1 sets the bit
    bool fallback = false;   // radio: checked when the stored value is none of the group's
    bool groupStart = false; // radio: the first of its group
    FieldEnables enables = FieldEnables::Nothing;
    std::array<int, 2> enabledIds{-1, -1};
    FieldFollows follows = FieldFollows::Nothing;
    FieldWindows windows = FieldWindows::Both;
    // Choice: the entries, of which a window offers the first `choiceCount[window]`.
    const char16_t* const* choices = nullptr;
    std::array<int, 2> choiceCount{0, 0};
    bool defaultButton = false; // picture: its browse button is the one Enter presses

    constexpr const FieldTarget& Target(bool vertical) const { return targets[vertical ? 1 : 0]; }
    constexpr bool IsField() const { return kind != FieldKind::Label; }
    constexpr bool InWindow(bool vertical) const {
        return !vertical || windows == FieldWindows::Both;
    }
    // True when `controlId` is one of the row's controls.
    constexpr bool Holds(int controlId) const {
        return controlId >= 0 &&
               (controlId == id || controlId == partnerId || controlId == chooseId);
    }
};

// A row of static text (no field) at the section's x, y of `width` dialog units; `id` for a
// label the page rewrites.
constexpr FieldRow LabelRow(int section, int x, int y, int width, const char16_t* text,
                            int id = -1) {
    return {.kind = FieldKind::Label,
            .section = section,
            .x = x,
            .y = y,
            .width = width,
            .text = text,
            .id = id};
}

// A section's title (at x kSectionX), where it starts in each window, and its help; a section
// without a help heading has a plain title.
struct FieldSection {
    const char16_t* title;
    std::array<int, 2> y; // dialog units from the top of the dialog, by window
    int titleWidth;
    const char16_t* helpHeading = nullptr;
    std::array<const char16_t*, 2> help{nullptr, nullptr};

    constexpr int Y(bool vertical) const { return y[vertical ? 1 : 0]; }
    // The vertical window's help where it has its own, else the one help.
    constexpr const char16_t* Help(bool vertical) const {
        return vertical && help[1] ? help[1] : help[0];
    }
};

// A page's column.
struct FieldTable {
    std::span<const FieldSection> sections;
    std::span<const FieldRow> rows;
};

// Colour buttons' places from the section's origin.
inline constexpr int kPickX = 105, kChooseX = 125;

// The table of a page (PageStatus ... PagePreview; the two candidate pages share theirs), or
// nullptr for another identifier.
const FieldTable* FieldTableOf(int pageId);
// True for the page that edits the vertical window's column of its table.
bool UsesVerticalColumn(int pageId);
// The field row that holds the control, nullptr when none does (labels are no fields).
const FieldRow* FindFieldRow(int pageId, int controlId);
// A row's name, as its section and its field read: "背景设置：左不拉伸". Unique in its page.
QString FieldRowName(int pageId, const FieldRow& row);
// The field row of that name on the page, nullptr when there is none.
const FieldRow* FindFieldRow(int pageId, QStringView rowName);
// The main control of the field row of that name on the page, -1 when there is none.
int FieldControlId(int pageId, QStringView rowName);
