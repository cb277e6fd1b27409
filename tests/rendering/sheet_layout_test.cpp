/*
 * Checks the rectangles that LayoutSheet computes for labelled pictures arranged in columns. One
 * test works out each position by hand from the spacing constants, one tests a larger grid for
 * overlaps and margins, and one lays out no columns at all. An entry is a label size and a picture
 * size, where an empty picture size means a label alone.
 */
#include "sheet_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetLayout, ColumnsSideBySideEntriesStackedLabelsAbovePictures) {
    const QSize label(50, 10);
    const std::vector<std::vector<SheetEntry>> columns = {
        {{label, {}}, {label, {120, 20}}, {label, {30, 40}}},
        {{QSize(200, 10), {}}, {label, {}}},
    };
    const SheetLayout layout = LayoutSheet(columns);

    // First column: 120 wide, its widest picture.
    const int y1 = kSheetMargin + 10 + kSheetEntryGap;
    // The second entry has a picture, so its label, the inner gap and the picture's 20 rows all
    // come before the third entry.
    const int y2 = y1 + 10 + kSheetLabelPictureGap + 20 + kSheetEntryGap;
    EXPECT_EQ(layout.columns[0][0].label, QRect(kSheetMargin, kSheetMargin, 50, 10));
    EXPECT_TRUE(layout.columns[0][0].picture.isEmpty());
    EXPECT_EQ(layout.columns[0][1].label, QRect(kSheetMargin, y1, 50, 10));
    EXPECT_EQ(layout.columns[0][1].picture,
              QRect(kSheetMargin, y1 + 10 + kSheetLabelPictureGap, 120, 20));
    EXPECT_EQ(layout.columns[0][2].picture,
              QRect(kSheetMargin, y2 + 10 + kSheetLabelPictureGap, 30, 40));
    const int firstBottom = y2 + 10 + kSheetLabelPictureGap + 40;

    // Second column: after the first one's 120 pixels and the gap, 200 wide, its label.
    const int x2 = kSheetMargin + 120 + kSheetColumnGap;
    EXPECT_EQ(layout.columns[1][0].label, QRect(x2, kSheetMargin, 200, 10));
    // Again y1, because the first entry here is also a label of height 10 without a picture.
    EXPECT_EQ(layout.columns[1][1].label, QRect(x2, y1, 50, 10));

    // The last column sets the width, the taller first column the height.
    EXPECT_EQ(layout.size, QSize(x2 + 200 + kSheetMargin, firstBottom + kSheetMargin));
}

TEST(SheetLayout, NothingOverlapsAndEverythingIsOnTheSheet) {
    std::vector<std::vector<SheetEntry>> columns(3);
    for (int c = 0; c < 3; ++c) {
        // Entries 0, 4 and 8 of a column have no picture, so the three columns give 27 labels and
        // 18 pictures, 45 rectangles in all.
        for (int i = 0; i < 9; ++i)
            columns[c].push_back(
                {QSize(40 + 7 * i, 12), i % 4 ? QSize(30 * c + i, 5 + 11 * i) : QSize()});
    }
    const SheetLayout layout = LayoutSheet(columns);
    std::vector<QRect> rects;
    for (const auto& column : layout.columns) {
        for (const SheetPlace& place : column) {
            rects.push_back(place.label);
            if (!place.picture.isEmpty())
                rects.push_back(place.picture);
        }
    }
    const QRect sheet(QPoint(0, 0), layout.size);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Shrinking the sheet by its margin on each side also proves that the margins stay empty.
        EXPECT_TRUE(sheet.adjusted(kSheetMargin, kSheetMargin, -kSheetMargin, -kSheetMargin)
                        .contains(rects[i]));
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j])) << i << " " << j;
    }
}

TEST(SheetLayout, EmptySheetIsItsMargins) {
    // Without columns no column gap is added either.
    EXPECT_EQ(LayoutSheet({}).size, QSize(2 * kSheetMargin, 2 * kSheetMargin));
}

} // namespace
