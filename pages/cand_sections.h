#pragma once

#include "field_rules.h"
#include "skin_param_dialog.h"
#include "skin_picture.h"

#include <array>
#include <cstddef>
#include <cstdint>

// What the candidate window pages edit, declared once for both windows: where each window's
// values live, the seven sections, and the identifiers of the fields.

// The members and slots of one window; the horizontal and the vertical window are twins.
struct CandWindowFields {
    SkinPicture background, foreground1, foreground2;
    SkinPicture prevPage, nextPage, homePage, endPage;
    std::size_t backMargins, textMargins, separator, codePlace, codeColor, style;
    std::size_t pageButtonPlace, pageButtonOffset;
    uint32_t tileFlag, fg1Left, fg1Top, fg2Left, fg2Top;
};
const CandWindowFields& CandFieldsOf(bool vertical);

// A section: its title, where it starts for the horizontal and the vertical window, and the
// help of each window.
struct CandSection {
    const char16_t* title;
    int yHorz, yVert;
    const char16_t* helpHeading;
    const char16_t* helpHorz;
    const char16_t* helpVert;
};
extern const std::array<CandSection, 7> kCandSections;

// A number field: edit and up-down identifiers, position within its section, range, and the
// member as an offset into the window's sub-record (kMember*) with its width.
struct CandNumberRow {
    int section;
    int editId, spinId;
    int x, y;
    int minimum, maximum;
    enum Record { BackMargins, TextMargins, Separator, PageButtonOffset } record;
    std::size_t memberOffset;
    std::size_t bytes;
    const char16_t* name; // as the label beside it reads, for messages and the history
    // Usable only while the page has page buttons ("无翻页按钮" not chosen).
    bool followsPlacement = false;
};
extern const std::array<CandNumberRow, 13> kCandNumberRows;
IntField CandNumberField(const CandNumberRow& row, const CandWindowFields& window);

// A colour field: swatch, "取色" and "选色" identifiers, label and position in its section.
struct CandColourRow {
    int section;
    const char16_t* label; // nullptr: the section's own label row has it
    int labelWidth;
    int swatchId, pickId, chooseId;
    int x, y, swatchWidth;
    enum Record { SeparatorColour, CodeColour, Packed } record;
    int packedIndex;
};
extern const std::array<CandColourRow, 7> kCandColourRows;
ColourField CandColour(const CandColourRow& row, const CandWindowFields& window);

// A picture field with its browse button.
struct CandPictureRow {
    int section;
    int fieldId, browseId;
    int x, y, width;
    SkinPicture CandWindowFields::*slot;
    // The controls the field enables while its text is not empty (none when first > last).
    int enablesFirst = 0, enablesLast = -1;
    // Usable only while the page has page buttons; its browse button stays usable.
    bool followsPlacement = false;
};
extern const std::array<CandPictureRow, 7> kCandPictureRows;

namespace CandId {
inline constexpr int kBackground = 4609, kBackgroundBrowse = 4610;
inline constexpr int kForeground1 = 4611, kForeground2 = 4615;
inline constexpr int kFg1Left = 4613, kFg1Top = 4614, kFg2Left = 4617, kFg2Top = 4618;
inline constexpr int kStretch = 4623, kTile = 4624;
inline constexpr int kItemHeight = 4637, kItemSpacing = 4638;
inline constexpr int kStartMarginLabel = 4639, kEndMarginLabel = 4641, kSpacingLabel = 4644;
inline constexpr int kWidthEdit = 4648, kWidthSpin = 4643;
inline constexpr int kLineStyle = 4653, kCodePlace = 4654;
inline constexpr int kRectBox = 4658, kRoundBox = 4659, kNoBox = 4660;
inline constexpr int kAfterCode = 4676, kAfterCands = 4677, kNoPageButtons = 4678;
inline constexpr int kDistanceLabel = 4679, kDistanceEdit = 4680, kDistanceSpin = 4681;
inline constexpr int kDistanceNote = 4682;
inline constexpr int kPrevPage = 4684, kNextPage = 4686, kHomePage = 4688, kEndPage = 4690;
// Every control from here to the last waits for a background picture.
inline constexpr int kFirstDependent = 4611, kLastDependent = 4694;
} // namespace CandId

// Section indexes of kCandSections.
enum CandSectionIndex {
    SectionBackground,
    SectionForeground,
    SectionDisplay,
    SectionSeparator,
    SectionCode,
    SectionCandidates,
    SectionPageButtons
};

// The page buttons' distance for a placement (1 after the code, 0 after the candidates, 2 none).
IntRange DistanceRange(bool vertical, int placement);

// Texts that the code position changes.
struct SeparatorLabels {
    const char16_t* startMargin;
    const char16_t* endMargin;
    const char16_t* spacing;
};
// The separator labels for a code position: beside the candidates (2) the line stands upright.
SeparatorLabels SeparatorLabelsFor(int codePlace);
