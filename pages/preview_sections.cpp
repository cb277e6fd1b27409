/*
 * Builds the preview page's field table at compile time: five titled sections and the rows of
 * labels, numbers, texts and fonts in them. No row holds a value. A row names the bytes of
 * SkinParams it edits by offset and size, so one table serves whichever record is open.
 * Coordinate, Text and Font fill in what rows of a kind share, and kRows lists them section by
 * section with positions that count from the section. The four information sections repeat one
 * pattern, each over its own InfoText member.
 */
#include "preview_sections.h"

#include "skin_params.h"

#include <cstddef>

namespace {

// The values are the indexes of kSections, so both must keep the same order: Name is 1 and picks
// the section titled 皮肤名称设置. A section put in between needs its enumerator at the same place.
enum PreviewSection { Places, Name, Version, Author, Info };

// Only the first section's title has help; the others are plain titles.
constexpr std::array<FieldSection, 5> kSections = {{
    {u"预览图设置",
     {7, 7},
     40,
     u"预览图设置",
     {u"预览图设置包括预览图和皮肤信息两个方面，设置比较直观，但应注意：\r\n"
      u"1.所有设置的位置都是相对于左侧预览框左上角的坐标，以像素为单位。\r\n"
      u"2.皮肤信息中，除皮肤名称是必须的外，其他都不是可选的。如果无需那项，将其设置为空即可。\r\n"
      u"3.预览图应紧凑布局，减小大小以提高预览效果。"}},
    {u"皮肤名称设置", {63, 63}, 56},
    {u"皮肤版本设置", {120, 120}, 56},
    {u"皮肤作者设置", {177, 177}, 56},
    {u"其他信息设置", {234, 234}, 56},
}};

// The x (index 0) or y (index 1) member of a point at `point`.
constexpr FieldRow Coordinate(int section, int x, int y, const char16_t* name, int editId,
                              std::size_t point, int index) {
    // Index 1 moves one int32_t on: the y of previewStatusPos lies 4 bytes after its x.
    const IntField member = PointMember(point, index);
    // A number field takes two identifiers, its own and the next one for its partner: 4865 brings
    // 4866, so the following field starts at 4867. Both ends of the range come from the header, so
    // a position cannot be negative.
    return {.kind = FieldKind::Number,
            .section = section,
            .x = x,
            .y = y,
            .width = 30,
            .text = name,
            .id = editId,
            .partnerId = editId + 1,
            .range = {kPreviewNumberMin, kPreviewNumberMax},
            .targets = {{{.offset = member.offset, .bytes = member.bytes}}}};
}

// The row targets the whole InfoText, not only its characters; the kind tells what part of it the
// field edits. It ends at 36 + 107 = 143, level with the y fields at 113 + 30.
constexpr FieldRow Text(int section, int y, const char16_t* name, int id, std::size_t info) {
    return {.kind = FieldKind::Text,
            .section = section,
            .x = 36,
            .y = y,
            .width = 107,
            .text = name,
            .id = id,
            .targets = {{{.offset = info, .bytes = sizeof(InfoText)}}}};
}

// Targets the same bytes as the Text row of its section and differs from it by kind. It takes one
// identifier, without a partner.
constexpr FieldRow Font(int section, int y, int id, std::size_t info) {
    return {.kind = FieldKind::Font,
            .section = section,
            .x = 58,
            .y = y,
            .width = 30,
            .text = u"绘制字体颜色",
            .id = id,
            .targets = {{{.offset = info, .bytes = sizeof(InfoText)}}}};
}

// Added to an information text's offset, this gives the start of its position. Coordinate finds y
// by stepping one int32_t on from there, so InfoText must keep y directly behind x.
constexpr std::size_t kX = offsetof(InfoText, x);

// With the partners counted, the identifiers run from 4865 to 4900 without a gap. An information
// section uses six: one for the text, two for each coordinate and one for the font, as in 4877 to
// 4882 for the name. A new control therefore needs an identifier past the end and a larger
// kLastPreviewId. Labels stand one unit lower than the field on their line.
constexpr auto kRows = std::to_array<FieldRow>({
    // Where the status bar and the two candidate windows stand in the preview picture.
    LabelRow(Places, 0, 15, 38, u"状态栏："),
    LabelRow(Places, 38, 15, 20, u"x  ="),
    Coordinate(Places, 58, 14, u"状态栏 x", 4865, offsetof(SkinParams, previewStatusPos), 0),
    LabelRow(Places, 93, 15, 20, u"y  ="),
    Coordinate(Places, 113, 14, u"状态栏 y", 4867, offsetof(SkinParams, previewStatusPos), 1),
    LabelRow(Places, 0, 29, 38, u"横候选栏："),
    LabelRow(Places, 38, 29, 20, u"x  ="),
    Coordinate(Places, 58, 28, u"横候选栏 x", 4869, offsetof(SkinParams, previewHorzPos), 0),
    LabelRow(Places, 93, 29, 20, u"y  ="),
    Coordinate(Places, 113, 28, u"横候选栏 y", 4871, offsetof(SkinParams, previewHorzPos), 1),
    LabelRow(Places, 0, 43, 38, u"竖候选栏："),
    LabelRow(Places, 38, 43, 20, u"x  ="),
    Coordinate(Places, 58, 42, u"竖候选栏 x", 4873, offsetof(SkinParams, previewVertPos), 0),
    LabelRow(Places, 93, 43, 20, u"y  ="),
    Coordinate(Places, 113, 42, u"竖候选栏 y", 4875, offsetof(SkinParams, previewVertPos), 1),
    // 皮肤名称: its text, where it is drawn, its font and colour.
    LabelRow(Name, 0, 14, 36, u"皮肤名称："),
    Text(Name, 13, u"皮肤名称", 4877, offsetof(SkinParams, nameText)),
    LabelRow(Name, 0, 29, 38, u"绘制位置："),
    LabelRow(Name, 38, 29, 20, u"x  ="),
    Coordinate(Name, 58, 28, u"绘制位置 x", 4878, offsetof(SkinParams, nameText) + kX, 0),
    LabelRow(Name, 93, 29, 20, u"y  ="),
    Coordinate(Name, 113, 28, u"绘制位置 y", 4880, offsetof(SkinParams, nameText) + kX, 1),
    LabelRow(Name, 0, 44, 56, u"绘制字体颜色："),
    Font(Name, 43, 4882, offsetof(SkinParams, nameText)),
    LabelRow(Version, 0, 14, 36, u"皮肤版本："),
    Text(Version, 13, u"皮肤版本", 4883, offsetof(SkinParams, versionText)),
    LabelRow(Version, 0, 29, 38, u"绘制位置："),
    LabelRow(Version, 38, 29, 20, u"x  ="),
    Coordinate(Version, 58, 28, u"绘制位置 x", 4884, offsetof(SkinParams, versionText) + kX, 0),
    LabelRow(Version, 93, 29, 20, u"y  ="),
    Coordinate(Version, 113, 28, u"绘制位置 y", 4886, offsetof(SkinParams, versionText) + kX, 1),
    LabelRow(Version, 0, 44, 56, u"绘制字体颜色："),
    Font(Version, 43, 4888, offsetof(SkinParams, versionText)),
    LabelRow(Author, 0, 14, 36, u"作者名称："),
    Text(Author, 13, u"作者名称", 4889, offsetof(SkinParams, authorText)),
    LabelRow(Author, 0, 29, 38, u"绘制位置："),
    LabelRow(Author, 38, 29, 20, u"x  ="),
    Coordinate(Author, 58, 28, u"绘制位置 x", 4890, offsetof(SkinParams, authorText) + kX, 0),
    LabelRow(Author, 93, 29, 20, u"y  ="),
    Coordinate(Author, 113, 28, u"绘制位置 y", 4892, offsetof(SkinParams, authorText) + kX, 1),
    LabelRow(Author, 0, 44, 56, u"绘制字体颜色："),
    Font(Author, 43, 4894, offsetof(SkinParams, authorText)),
    // The last section's rows stand one and two units lower than in the others.
    LabelRow(Info, 0, 15, 36, u"其他信息："),
    Text(Info, 14, u"其他信息", 4895, offsetof(SkinParams, infoText)),
    LabelRow(Info, 0, 31, 38, u"绘制位置："),
    LabelRow(Info, 38, 31, 20, u"x  ="),
    Coordinate(Info, 58, 30, u"绘制位置 x", 4896, offsetof(SkinParams, infoText) + kX, 0),
    LabelRow(Info, 93, 31, 20, u"y  ="),
    Coordinate(Info, 113, 30, u"绘制位置 y", 4898, offsetof(SkinParams, infoText) + kX, 1),
    LabelRow(Info, 0, 46, 56, u"绘制字体颜色："),
    Font(Info, 45, 4900, offsetof(SkinParams, infoText)),
});

} // namespace

// The header's extern declaration gives this const object external linkage; without that include
// it would be local to this source.
const FieldTable kPreviewTable{kSections, kRows};
