/*
 * Describes the status bar page's column as constant data: the sections with their help texts, and
 * the rows of labels, number fields and picture fields in them. A row names its section by index
 * and carries its place and, for a field, its control ids and the part of the skin it edits. Two
 * functions and a macro build the rows that repeat, and kStatusTable joins both arrays for use
 * elsewhere. The status drawing finds fields by section title and field text, so these texts serve
 * as keys as well as captions.
 */
#include "status_sections.h"

#include "skin_params.h"

#include <cstddef>

namespace {

// The values are indices into kSections, so both must keep the same order. The order also decides
// which rectangle a press finds: CStatusImageDialog::Hit goes from the last section to the first,
// so Menu is found before LogoSection where they overlap.
enum StatusSection { Background, LogoSection, Language, Shape, Symbol, Softkb, Menu };

// A title is also the first half of a field's name: RectFieldIds puts "语言按钮设置" and "x" together to
// find the number field. The help text lists its points in one string, with "\r\n" between them.
constexpr std::array<FieldSection, 7> kSections = {{
    {u"背景图设置",
     {7, 7},
     40,
     u"背景图片",
     {u"该图片的大小即为状态栏大小，与按钮多少、按钮大小及用户创意相关。要求：\r\n"
      u"1.应尽量控制该图大小，以免过大造成遮挡。\r\n"
      u"2.该图应尽量设计为透明背景，并为PNG文件格式。\r\n"
      u"3.该图是必须的，透明空图可实现无背景效果。"}},
    {u"输入法Logo设置",
     {33, 33},
     56,
     u"输入法LOGO设置",
     {u"该项为输入法LOGO设置。要求：\r\n"
      u"1.LOGO位置为相对于状态栏左上角的坐标，以像素为单位。\r\n"
      u"2.LOGO大小为其在状态栏中的实际大小，以像素为单位。\r\n"
      u"3.LOGO图片为PNG格式，大小可与LOGO大小相同。\r\n"
      u"4.LOGO不是必须的，若无需LOGO，图片设为空即可。"}},
    {u"语言按钮设置",
     {87, 87},
     56,
     u"语言按钮设置",
     {u"语言按钮有四种状态，每个状态都应设置相应的图片。要求：\r\n"
      u"1.按钮位置为相对于状态栏左上角的坐标，以像素为单位。\r\n"
      u"2.按钮大小为其在状态栏中的实际大小，以像素为单位。\r\n"
      u"3.按钮图片均为PNG格式，大小可为按钮大小，且所有图片应保持大小一致。\r\n"
      u"4.点击左侧状态栏图上的按钮，可查看各按钮的实际效果。\r\n"
      u"5.语言按钮不是必须的，若无需该按钮，所有图片设置为空即可。"}},
    {u"全半角按钮设置",
     {183, 183},
     56,
     u"全半角按钮设置",
     {u"全半角按钮有两种状态，每个状态都应设置相应的图片。要求：\r\n"
      u"1.按钮位置为相对于状态栏左上角的坐标，以像素为单位。\r\n"
      u"2.按钮大小为其在状态栏中的实际大小，以像素为单位。\r\n"
      u"3.按钮图片均为PNG格式，大小可同按钮大小，且所有图片应保持大小一致。\r\n"
      u"4.点击左侧状态栏图上的按钮，可查看两按钮的实际效果。\r\n"
      u"5.该按钮不是必须的，若无需该按钮，所有图片设置为空即可。"}},
    {u"标点按钮设置",
     {253, 253},
     56,
     u"标点按钮设置",
     {u"该按钮有两种状态，每个状态都应设置相应的图片。要求：\r\n"
      u"1.按钮位置为相对于状态栏左上角的坐标，以像素为单位。\r\n"
      u"2.按钮大小为其在状态栏中的实际大小，以像素为单位。\r\n"
      u"3.按钮图片均为PNG格式，大小可为按钮大小，且所有图片应保持大小一致。\r\n"
      u"4.点击左侧状态栏图上的按钮，可查看两按钮的实际效果。\r\n"
      u"5.该按钮不是必须的，若无需该按钮，所有图片设置为空即可。"}},
    {u"软键盘按钮设置",
     {323, 323},
     56,
     u"软键盘按钮设置",
     {u"该按钮为单个状态，用于打开软键盘。要求：\r\n"
      u"1.按钮位置为相对于状态栏左上角的坐标，以像素为单位。\r\n"
      u"2.按钮大小为其在状态栏中的实际大小，以像素为单位。\r\n"
      u"3.按钮图片均为PNG格式，大小可为按钮大小。\r\n"
      u"4.该按钮不是必须的，若无需该按钮，图片设置为空即可。"}},
    {u"功能菜单按钮设置",
     {379, 379},
     64,
     u"功能菜单按钮设置",
     {u"该按钮为单个状态，用于打开输入法功能菜单。要求：\r\n"
      u"1.按钮位置为相对于状态栏左上角的坐标，以像素为单位。\r\n"
      u"2.按钮大小为其在状态栏中的实际大小，以像素为单位。\r\n"
      u"3.按钮图片均为PNG格式，大小可为按钮大小。\r\n"
      u"4.该按钮不是必须的，若无需该按钮，图片设置为空即可。"}},
}};

// The member x, y, cx or cy (index 0..3) of a rectangle of the record.
constexpr FieldRow Coordinate(int section, std::size_t rect, int index, int editId, int spinId) {
    // The four fields form two lines of two: index % 2 picks the column and index / 2 the line.
    // Index 3, cy, lands at x = 58 + 55 = 113 and y = 12 + 14 = 26. The index must be 0 to 3.
    // These names are the ones RectFieldIds looks for, not the "x  =" labels shown beside the
    // fields.
    constexpr const char16_t* kNames[4] = {u"x", u"y", u"cx", u"cy"};
    // Offset and size are those of the single member, so an edit of one coordinate leaves the
    // other three alone.
    const IntField member = RectMember(rect, index);
    return {.kind = FieldKind::Number,
            .section = section,
            .x = 58 + 55 * (index % 2),
            .y = 12 + 14 * (index / 2),
            .width = 30,
            .text = kNames[index],
            .id = editId,
            .partnerId = spinId,
            .range = {kStatusNumberMin, kStatusNumberMax},
            .targets = {{{.offset = member.offset, .bytes = member.bytes}}}};
}

// The target is a picture slot, not an offset in the record. The name repeats the text of the
// row's label without its colon. The browse button's id is passed separately because its distance
// from the field's id varies: 1 for the logo, 4 for the language pictures, 2 for the shape
// pictures.
constexpr FieldRow Picture(int section, int y, const char16_t* name, int fieldId, int browseId,
                           SkinPicture slot) {
    return {.kind = FieldKind::Picture,
            .section = section,
            .x = 36,
            .y = y,
            .width = 93,
            .text = name,
            .id = fieldId,
            .partnerId = browseId,
            .targets = {{{.slot = slot}}}};
}

// Rows of a rectangle: its position (x, y) and its size (cx, cy), each with its labels.
#define STATUS_RECT(section, rect, editId, spinId, positionLabel, sizeLabel)                       \
    LabelRow(section, 0, 13, 38, positionLabel), LabelRow(section, 38, 13, 20, u"x  ="),           \
        Coordinate(section, offsetof(SkinParams, rect), 0, editId, spinId),                        \
        LabelRow(section, 93, 13, 20, u"y  ="),                                                    \
        Coordinate(section, offsetof(SkinParams, rect), 1, editId + 1, spinId + 1),                \
        LabelRow(section, 0, 27, 38, sizeLabel), LabelRow(section, 38, 27, 20, u"cx ="),           \
        Coordinate(section, offsetof(SkinParams, rect), 2, editId + 2, spinId + 2),                \
        LabelRow(section, 93, 27, 20, u"cy ="),                                                    \
        Coordinate(section, offsetof(SkinParams, rect), 3, editId + 3, spinId + 3)

// The size must follow the rows: 2 for the background, 6 rectangles of 10 rows each, and 22 for
// the other pictures with their labels make 84. Too many rows do not compile, but too few leave
// blank rows at the end. A STATUS_RECT takes four ids from each start it is given, so the logo's
// 4357 and 4361 use up 4357 to 4364; new ids must stay clear of such runs. Labels are set one unit
// below their fields, which LineLabelOf allows for.
constexpr std::array<FieldRow, 84> kRows = {{
    LabelRow(Background, 0, 13, 36, u"背景图片："),
    // Without a background there is no status bar: nothing else can be set. Its browse button
    // is the one Enter presses.
    {.kind = FieldKind::Picture,
     .section = Background,
     .x = 36,
     .y = 12,
     .width = 93,
     .text = u"背景图片",
     .id = kStatusBackgroundField,
     .partnerId = kStatusBackgroundBrowse,
     .targets = {{{.slot = Status}}},
     .enables = FieldEnables::EveryOtherRow,
     .defaultButton = true},
    STATUS_RECT(LogoSection, logoRect, 4357, 4361, u"Logo位置：", u"Logo大小："),
    LabelRow(LogoSection, 0, 41, 36, u"Logo图片："),
    Picture(LogoSection, 40, u"Logo图片", 4355, 4356, Logo),
    STATUS_RECT(Language, langButtonRect, 4365, 4369, u"按钮位置：", u"按钮大小："),
    LabelRow(Language, 0, 41, 36, u"简体按钮："),
    Picture(Language, 40, u"简体按钮", 4373, 4377, SChineseButton),
    LabelRow(Language, 0, 55, 36, u"繁体按钮："),
    Picture(Language, 54, u"繁体按钮", 4374, 4378, TChineseButton),
    LabelRow(Language, 0, 69, 36, u"英文按钮："),
    Picture(Language, 68, u"英文按钮", 4375, 4379, EnglishButton),
    LabelRow(Language, 0, 83, 36, u"CapsLock："),
    Picture(Language, 82, u"CapsLock", 4376, 4380, CapsLockButton),
    STATUS_RECT(Shape, shapeButtonRect, 4381, 4385, u"按钮位置：", u"按钮大小："),
    LabelRow(Shape, 0, 41, 36, u"全角按钮："),
    Picture(Shape, 40, u"全角按钮", 4389, 4391, FullShapeButton),
    LabelRow(Shape, 0, 55, 36, u"半角按钮："),
    Picture(Shape, 54, u"半角按钮", 4390, 4392, HalfShapeButton),
    STATUS_RECT(Symbol, symbolButtonRect, 4393, 4397, u"按钮位置：", u"按钮大小："),
    LabelRow(Symbol, 0, 41, 36, u"中文标点："),
    Picture(Symbol, 40, u"中文标点", 4401, 4403, CSymbolButton),
    LabelRow(Symbol, 0, 55, 36, u"英文标点："),
    Picture(Symbol, 54, u"英文标点", 4402, 4404, ESymbolButton),
    STATUS_RECT(Softkb, softkbButtonRect, 4405, 4409, u"按钮位置：", u"按钮大小："),
    LabelRow(Softkb, 0, 41, 36, u"按钮图片："),
    Picture(Softkb, 40, u"按钮图片", 4413, 4414, SoftkbButton),
    STATUS_RECT(Menu, menuButtonRect, 4415, 4419, u"按钮位置：", u"按钮大小："),
    LabelRow(Menu, 0, 41, 36, u"按钮图片："),
    Picture(Menu, 40, u"按钮图片", 4423, 4424, ConfigButton),
}};

#undef STATUS_RECT

} // namespace

// The arrays are local to this file, so other code reaches them through this table. Section
// numbers used elsewhere, such as the drawing's m_selected, are positions in its sections.
const FieldTable kStatusTable{kSections, kRows};
