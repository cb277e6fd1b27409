#pragma once

#include "field_table.h"

#include <array>

// The status bar's column: the background picture, then the logo and the five buttons, each a
// rectangle and its pictures.

// The background field and its browse button are usable at once; every other control waits for
// a background picture.
inline constexpr int kStatusBackgroundField = 4353;
inline constexpr int kStatusBackgroundBrowse = 4354;
// The identifiers of the page's other controls lie in this range.
inline constexpr int kFirstStatusDependentId = 4355;
inline constexpr int kLastStatusDependentId = 4424;
// Range of every number field of the page.
inline constexpr int kStatusNumberMin = 0;
inline constexpr int kStatusNumberMax = 1000;

extern const FieldTable kStatusTable;
