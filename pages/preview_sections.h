#pragma once

#include "field_rules.h"
#include "skin_param_dialog.h"

#include <array>
#include <cstddef>

// The five sections of the preview page's parameters: where the status bar and the two
// candidate windows stand in the preview picture, then one section per information text
// (name, version, author, other information) with its text, place, font and colour.

// Section 1, whose title carries the page's help.
extern const SectionTitle kPreviewTitle;

// A row of section 1: the element's label and its position member; the x edit is `xEditId`,
// its up-down xEditId + 1, the y edit xEditId + 2 and its up-down xEditId + 3.
struct PreviewPositionRow {
    const char16_t* label;
    std::size_t pointOffset;
    int xEditId;
};
extern const std::array<PreviewPositionRow, 3> kPreviewPositionRows;

// A section of an information text. The text edit is `textEditId`; the x edit and its up-down
// follow at + 1 and + 2, the y edit and its up-down at + 3 and + 4, the font button at + 5.
struct PreviewTextSection {
    const char16_t* title;
    int y; // dialog units of the section's origin
    const char16_t* textLabel;
    int textEditId;
    std::size_t infoOffset;
    // Dialog units by which the text row and the rows below it sit lower than in the other
    // sections (the last section's rows are one and two units lower).
    int textRowDrop;
    int lowerRowsDrop;

    int XEditId() const { return textEditId + 1; }
    int YEditId() const { return textEditId + 3; }
    int FontButtonId() const { return textEditId + 5; }
};
extern const std::array<PreviewTextSection, 4> kPreviewTextSections;

// Every control of the page that reports commands has an identifier in this range.
inline constexpr int kFirstPreviewId = 4865;
inline constexpr int kLastPreviewId = 4900;
// Range of every number field of the page.
inline constexpr int kPreviewNumberMin = 0;
inline constexpr int kPreviewNumberMax = 1000;

// The x (index 0) or y (index 1) member of a point member at `pointOffset`.
constexpr IntField PointMember(std::size_t pointOffset, int index) {
    return {pointOffset + std::size_t(index) * sizeof(int32_t), sizeof(int32_t)};
}
