/*
 * Places labels and pictures from their sizes alone, in one pass: a pen position runs down each
 * column, then moves right by that column's width.
 */
#include "sheet_layout.h"

#include <algorithm>

SheetLayout LayoutSheet(const std::vector<std::vector<SheetEntry>>& columns) {
    SheetLayout layout;
    int x = kSheetMargin;
    int bottom = kSheetMargin;
    for (const std::vector<SheetEntry>& entries : columns) {
        int width = 0;
        for (const SheetEntry& entry : entries)
            width = std::max({width, entry.label.width(), entry.picture.width()});
        std::vector<SheetPlace> places;
        int y = kSheetMargin;
        for (const SheetEntry& entry : entries) {
            SheetPlace place;
            place.label = QRect(QPoint(x, y), entry.label);
            y += entry.label.height();
            if (!entry.picture.isEmpty()) {
                y += kSheetLabelPictureGap;
                place.picture = QRect(QPoint(x, y), entry.picture);
                y += entry.picture.height();
            }
            y += kSheetEntryGap;
            places.push_back(place);
        }
        // The last entry's gap is taken back; an empty column gives 16 - 16 = 0 and changes
        // nothing.
        bottom = std::max(bottom, y - kSheetEntryGap);
        layout.columns.push_back(std::move(places));
        x += width + kSheetColumnGap;
    }
    // One column 100 wide leaves x at 148, so right is 116 and the sheet 132 wide.
    const int right = columns.empty() ? kSheetMargin : x - kSheetColumnGap;
    layout.size = QSize(right + kSheetMargin, bottom + kSheetMargin);
    return layout;
}
