#pragma once

#include <QString>
#include <vector>

struct SkinParams;

// The ranges of every number field of the four pages, applied to a whole record at once: the
// editor brings an opened file's values into the fields' ranges before any page shows them, and
// names what it changed, so that a page shows only stored values and a save changes nothing the
// designer was not told of.

// One value brought into its field's range.
struct RangeFix {
    QString field; // "横排候选栏 背景设置：左不拉伸"
    int inFile;
    int now;
};

// Brings every number member of the record that lies outside its field's range to the nearest
// end of the range (the page buttons' distance by the window's placement); the fixes in page and
// field order, none when every value was in range.
std::vector<RangeFix> BringFieldsIntoRange(SkinParams& params);

// The one notice about the fixes: each field with the value in the file and the value now.
QString RangeFixNotice(const std::vector<RangeFix>& fixes);
