#pragma once

#include "field_table.h"

#include <cstddef>
#include <cstdint>

// The preview page's column: where the status bar and the two candidate windows stand in the
// preview picture, then one section per information text (name, version, author, other
// information) with its text, place, font and colour.

extern const FieldTable kPreviewTable;

// Range of every number field of the page.
inline constexpr int kPreviewNumberMin = 0;
inline constexpr int kPreviewNumberMax = 1000;

// The x (index 0) or y (index 1) member of a point member at `pointOffset`.
constexpr IntField PointMember(std::size_t pointOffset, int index) {
    return {pointOffset + std::size_t(index) * sizeof(int32_t), sizeof(int32_t)};
}

// Every control of the page that reports commands has an identifier in this range.
inline constexpr int kFirstPreviewId = 4865;
inline constexpr int kLastPreviewId = 4900;
