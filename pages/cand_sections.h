#pragma once

#include "field_table.h"
#include "skin_picture.h"

#include <array>
#include <cstddef>
#include <cstdint>

// What the candidate window pages edit, declared once for both windows: where each window's
// values live, the seven sections, their rows and the identifiers of the fields.

// The members and slots of one window; the horizontal and the vertical window are twins.
struct CandWindowFields {
    SkinPicture background, foreground1, foreground2;
    SkinPicture prevPage, nextPage, homePage, endPage;
    std::size_t backMargins, textMargins, separator, codePlace, codeColor, style;
    std::size_t pageButtonPlace, pageButtonOffset;
    uint32_t tileFlag, fg1Left, fg1Top, fg2Left, fg2Top;
};
const CandWindowFields& CandFieldsOf(bool vertical);

// The column of both windows: the seven sections (each window has its own places and help
// where they differ) and the rows, whose members are given per window.
extern const std::array<FieldSection, 7>& kCandSections;
extern const FieldTable kCandTable;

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
// The identifiers of the controls that wait for a background picture lie in this range.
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
