#pragma once

#include <QRect>
#include <QSize>
#include <vector>

// The layout of a contact sheet, pure arithmetic: columns side by side (one per resolution),
// in each a stack of labelled pictures, every label above its picture, the column as wide as
// its widest label or picture.

struct SheetEntry {
    QSize label;   // the measured label
    QSize picture; // empty when there is no picture to show
};

struct SheetPlace {
    QRect label;
    QRect picture; // empty when the entry has no picture
};

struct SheetLayout {
    QSize size;
    std::vector<std::vector<SheetPlace>> columns; // as the entries were given
};

inline constexpr int kSheetMargin = 16;         // around the whole sheet
inline constexpr int kSheetColumnGap = 32;      // between two columns
inline constexpr int kSheetEntryGap = 16;       // below each entry's picture
inline constexpr int kSheetLabelPictureGap = 4; // between a label and its picture

SheetLayout LayoutSheet(const std::vector<std::vector<SheetEntry>>& columns);
