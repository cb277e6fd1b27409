/*
 * Describes the parameter column of both candidate window pages as constant data: the sections
 * with their help texts, and the rows with their positions, control ids, limits and storage
 * places. One row table serves the horizontal and the vertical window, because each row that edits
 * a value carries a pair of targets, built at compile time from two maps of where each window
 * keeps its data in SkinParams. At run time the parameter dialog reads those maps through
 * CandFieldsOf. It also asks DistanceRange and SeparatorLabelsFor for the limits and captions that
 * depend on the values now stored.
 */
#include "cand_sections.h"

#include "page_dialog.h"
#include "skin_params.h"

#include <cstddef>

namespace {

// The values are positional, so they must follow the member order of CandWindowFields exactly.
// Pictures, offsets and flag masks each form runs of one type, so two swapped neighbours would
// still compile and rows would then edit the wrong part of the skin.
constexpr CandWindowFields kHorzFields{HorzCand,
                                       HorzFGImage1,
                                       HorzFGImage2,
                                       HPrevPage,
                                       HNextPage,
                                       HHomePage,
                                       HEndPage,
                                       offsetof(SkinParams, horzBackMargins),
                                       offsetof(SkinParams, horzTextMargins),
                                       offsetof(SkinParams, horzSeparator),
                                       offsetof(SkinParams, horzCodePlace),
                                       offsetof(SkinParams, horzCodeColor),
                                       offsetof(SkinParams, horzStyle),
                                       offsetof(SkinParams, horzPageButtonPlace),
                                       offsetof(SkinParams, horzPageButtonOffset),
                                       HorzBackTile,
                                       HorzFG1Left,
                                       HorzFG1Top,
                                       HorzFG2Left,
                                       HorzFG2Top};

// Must match kHorzFields entry by entry: the helpers below read the same member from both maps to
// make the two targets of a row.
constexpr CandWindowFields kVertFields{VertCand,
                                       VertFGImage1,
                                       VertFGImage2,
                                       VPrevPage,
                                       VNextPage,
                                       VHomePage,
                                       VEndPage,
                                       offsetof(SkinParams, vertBackMargins),
                                       offsetof(SkinParams, vertTextMargins),
                                       offsetof(SkinParams, vertSeparator),
                                       offsetof(SkinParams, vertCodePlace),
                                       offsetof(SkinParams, vertCodeColor),
                                       offsetof(SkinParams, vertStyle),
                                       offsetof(SkinParams, vertPageButtonPlace),
                                       offsetof(SkinParams, vertPageButtonOffset),
                                       VertBackTile,
                                       VertFG1Left,
                                       VertFG1Top,
                                       VertFG2Left,
                                       VertFG2Top};

} // namespace

// The reference is to a constant that lives as long as the program, so callers may keep it.
// CCandParamDialog::Window() asks again on each use, which costs only the choice between the two
// maps.
const CandWindowFields& CandFieldsOf(bool vertical) {
    return vertical ? kVertFields : kHorzFields;
}

namespace {

// Pairs run horizontal, then vertical. The number pairs are section starts worked out by hand: the
// background starts at 7 and its last row stands at 55, so with a row step of 14 the foreground
// starts at 7 + 55 + 14 = 76. The page buttons start at 426 and 412, because the vertical window
// lacks the spacing row at the end of the candidates section, one step of 14. A row added to a
// section therefore means moving the start of every section after it.
constexpr std::array<FieldSection, 7> kSections = {{
    {u"背景设置",
     {7, 7},
     40,
     u"背景设置",
     {u"候选框背景，是设计主题和意图的主要体现。具体：\r\n"
      u"1."
      u"候选框的大小会随候选项的项数、候选串的长短发生变化，背景图也会随之被缩放。因此背景图的选择"
      u"应"
      u"充分考虑缩放因素，防止发生变形失真。\r\n"
      u"2."
      u"上下左右不拉伸，是为了防止背景图缩放而造成边缘变形失真而设置的不缩放区域，为相对于背景图边"
      u"向"
      u"内的像素数。\r\n"
      u"3.拉伸方式则为背景图中央位置的缩放方法，以此将缩放产生的失真降低到最小。\r\n"
      u"4.背景图大小没有固定的规律，应在保证边缘不拉伸、中央不失真的前提下尽可能的减小。\r\n"
      u"5.如果无需横排候选框，将该背景图设置为空即可。但横排候选框和竖排候选框不能同时缺失。",
      u"候选框背景，是设计主题和意图的主要体现。具体：\r\n"
      u"1."
      u"候选框的大小会随候选项的项数、候选串的长短发生变化，背景图也会随之被缩放。因此背景图的选择"
      u"应"
      u"充分考虑缩放因素，防止发生变形失真。\r\n"
      u"2."
      u"上下左右不拉伸，是为了防止背景图缩放而造成边缘变形失真而设置的不缩放区域，为相对于背景图边"
      u"向"
      u"内的像素数。\r\n"
      u"3.拉伸方式则为背景图中央位置的缩放方法，以此将缩放产生的失真降低到最小。\r\n"
      u"4.背景图大小没有固定的规律，应在保证边缘不拉伸、中央不失真的前提下尽可能的减小。\r\n"
      u"5.如果无需竖排候选框，将该背景图设置为空即可。但竖排候选框和横排候选框不能同时缺失。"}},
    {u"前景设置",
     {76, 76},
     40,
     u"前景设置",
     {u"前景设置是对背景设置的补充，可进一步体现设计意图：\r\n"
      u"1.每个候选框最多可设置两个前景图，如果无需前景图，可将其设置为空。\r\n"
      u"2.每个前景图有上下、左右两种对齐方式，以此可将图片停靠于候选框的四个角。\r\n"
      u"3.候选框大小变化时，前景图不会发生变化，也不会被拉伸产生形变。\r\n"
      u"4."
      u"前景图大小没有固定的规律，由设计主题和创意决定，但应与背景保持谐调且不可超出背景太多。\r\n"
      u"5.候选框的实际大小，由实际背景图和前景图的并集决定。\r\n",
      u"前景设置是对背景设置的补充，可进一步体现设计意图：\r\n"
      u"1.每个候选框最多可设置两个前景图，如果无需前景图，可将其设置为空。\r\n"
      u"2.每个前景图有上下、左右两种对齐方式，以此可将图片停靠于候选框的四个角。\r\n"
      u"3.候选框大小变化时，前景图不会发生变化，也不会被拉伸产生形变。\r\n"
      u"4."
      u"前景图大小没有固定的规律，由设计主题和创意决定，但应与背景保持谐调且不可超出背景太多。\r\n"
      u"5.候选框的实际大小，由实际背景图和前景图的并集决定。\r\n"}},
    {u"显示区设置",
     {145, 145},
     40,
     u"显示区设置",
     {u"候选框的显示区位于候选框的中间位置，是编码串和候选项显示的区域。\r\n"
      u"1.显示区由上下左右四个边距界定，它们是候选框外边向内的像素数。\r\n"
      u"2."
      u"边距的宽度没有固定的算法，应结合候选框结构布局设置，特别是要为背景图和前景图留足空间，防止"
      u"相"
      u"互遮挡或重叠。\r\n",
      u"候选框的显示区位于候选框的中间位置，是编码串和候选项显示的区域。\r\n"
      u"1.显示区由上下左右四个边距界定，它们是候选框外边向内的像素数。\r\n"
      u"2."
      u"边距的宽度没有固定的算法，应结合候选框结构布局设置，特别是要为背景图和前景图留足空间，防止"
      u"相"
      u"互遮挡或重叠。\r\n"}},
    {u"分隔线设置",
     {187, 187},
     40,
     u"分隔线设置",
     {u"分隔线是位于编码串与候选项中间，起分隔作用的一条直线。\r\n"
      u"1.隔线宽度决定分隔线的粗细，以像素为单位。若无需隔线，宽度设0即可\r\n"
      u"2.隔线边距决定分隔线的起点和终点，为候选框外边向内的像素数。\r\n"
      u"3.上下间隔是分隔线两边与编码串或候选项间的距离，以像素为单位。\r\n"
      u"4.隔线颜色和风格设置比较直观，此处不再赘述。\r\n",
      u"分隔线是位于编码串与候选项中间，起分隔作用的一条直线。\r\n"
      u"1.隔线宽度决定分隔线的粗细，以像素为单位。若无需隔线，宽度设0即可\r\n"
      u"2.隔线边距决定分隔线的起点和终点，为候选框外边向内的像素数。\r\n"
      u"3.上下间隔是分隔线两边与编码串或候选项间的距离，以像素为单位。\r\n"
      u"4.隔线颜色和风格设置比较直观，此处不再赘述。\r\n"}},
    {u"编码设置",
     {256, 256},
     40,
     u"编码设置",
     {u"编码设置主要是设置编码串显示的位置和颜色。颜色设置较为直观，不现赘述。位置设置如下：\r\n"
      u"1.嵌入应用程序，则候选框中不会显示编码。\r\n"
      u"2.位于候选项上方，则为典型的上下结构候选框。\r\n"
      u"3.位于候选项左侧，编码和候选项显示于一行，形成比较时尚的单行候选框。\r\n",
      u"编码设置主要是设置编码串显示的位置和颜色。颜色设置较为直观，不现赘述。位置设置如下：\r\n"
      u"1.嵌入应用程序，则候选框中不会显示编码。\r\n"
      u"2.位于候选项上方，则为典型的上下结构候选框。\r\n"}},
    {u"候选设置",
     {298, 298},
     40,
     u"候选设置",
     {u"候选设置虽然项目较多，但都比较直观简单。需要注意：\r\n"
      u"1."
      u"候选项分色设置中的后缀项，是指候选项后面跟随的部分，即剩余编码、反查编码、词条备注、词条标"
      u"注"
      u"等。\r\n"
      u"2.候选项高度是用来设置候选项行高的，为候选项显示字符高度的倍数，以适应字体的变化。\r\n"
      u"3."
      u"候选项间距是指两个候选项之间的水平距离，为候选项显示字符宽度的倍数，以适应字体的变化。。\r"
      u"\n",
      u"候选设置虽然项目较多，但都比较直观简单。需要注意：\r\n"
      u"1."
      u"候选项分色设置中的后缀项，是指候选项后面跟随的部分，即剩余编码、反查编码、词条备注、词条标"
      u"注"
      u"等。\r\n"
      u"2.候选项高度是用来设置候选项行高的，为候选项显示字符高度的倍数，以适应字体的变化。\r\n"}},
    {u"翻页按钮设置",
     {426, 412},
     40,
     u"翻页按钮",
     {u"翻页按钮设置主要是设置按钮图片和位置，虽然比较直观，但应注意：\r\n"
      u"1."
      u"翻页按钮的位置除了选择编码后或候选后外，还需要设置距竖边。其为翻页按钮组与候选框对应竖边的"
      u"像"
      u"素数。\r\n"
      u"2."
      u"如果无需所有翻页按钮，则应设置为“无翻页按钮”。如无需个别翻页按钮，则不能设置为“无翻页按钮”"
      u"，"
      u"而应将相应翻页按钮图片设置为空。\r\n",
      u"翻页按钮设置主要是设置按钮图片和位置，虽然比较直观，但应注意：\r\n"
      u"1."
      u"翻页按钮的位置除了选择编码后或候选后外，还需要设置距竖边。其为翻页按钮组与候选框对应竖边的"
      u"像"
      u"素数。\r\n"
      u"2."
      u"如果无需所有翻页按钮，则应设置为“无翻页按钮”。如无需个别翻页按钮，则不能设置为“无翻页按钮”"
      u"，"
      u"而应将相应翻页按钮图片设置为空。\r\n"}},
}};

// Where a window keeps what a row edits, one column per window.
using Twin = std::array<FieldTarget, 2>;
using Record = std::size_t CandWindowFields::*;

// Adds the offset of a member inside its record to the offset of the record inside SkinParams,
// once per window. `bytes` must be the real size of the member: the separator's spacing and line
// style pass 1, and a 4 there would take in the bytes that follow them.
constexpr Twin Member(Record record, std::size_t member, std::size_t bytes) {
    // Index 0 is the horizontal window and index 1 the vertical one, the same order as the pairs
    // in kSections and choiceCount.
    return {{{.offset = kHorzFields.*record + member, .bytes = bytes},
             {.offset = kVertFields.*record + member, .bytes = bytes}}};
}
// A picture is addressed by its SkinPicture slot and not by a byte offset, so offset and size stay
// at their defaults.
constexpr Twin Slot(SkinPicture CandWindowFields::*slot) {
    return {{{.slot = kHorzFields.*slot}, {.slot = kVertFields.*slot}}};
}
// Both windows keep their flags in the same 4-byte word of SkinParams, so the two targets differ
// only in the mask. The stretch and tile radios share one such bit: value 0 stands for stretch,
// value 1 for tile.
constexpr Twin Bit(uint32_t CandWindowFields::*flag) {
    constexpr std::size_t kFlags = offsetof(SkinParams, flags);
    return {{{.offset = kFlags, .bytes = 4, .flag = kHorzFields.*flag},
             {.offset = kFlags, .bytes = 4, .flag = kVertFields.*flag}}};
}
// A colour with a member of its own, such as the separator's, is found by offset alone and keeps
// packedIndex at -1. The five candidate colours all pass member 0 of the style record, so only
// packedIndex tells them apart; without it they would all name the same place.
constexpr Twin Colour(Record record, std::size_t member, int packedIndex = -1) {
    return {{{.offset = kHorzFields.*record + member, .packedIndex = packedIndex},
             {.offset = kVertFields.*record + member, .packedIndex = packedIndex}}};
}

// `name` is more than a caption. CCandImageDialog::MarginField finds the margin fields by strings
// such as “背景设置：左不拉伸”, the section's caption followed by this name. After a rename on one side
// only, the lookup would find no field and the margin's line could no longer be dragged.
constexpr FieldRow Number(int section, int x, int y, const char16_t* name, int editId, int spinId,
                          IntRange range, Twin member) {
    // Designated initialisers must follow the declaration order of FieldRow, and members not named
    // here keep their defaults. That is why rows needing `follows`, `enables` or `windows` are
    // written out in full in kRows.
    return {.kind = FieldKind::Number,
            .section = section,
            .x = x,
            .y = y,
            .width = 30,
            .text = name,
            .id = editId,
            .partnerId = spinId,
            .range = range,
            .targets = member};
}
constexpr FieldRow Picture(int section, int x, int y, int width, const char16_t* name, int fieldId,
                           int browseId, Twin slot) {
    return {.kind = FieldKind::Picture,
            .section = section,
            .x = x,
            .y = y,
            .width = width,
            .text = name,
            .id = fieldId,
            .partnerId = browseId,
            .targets = slot};
}
// The three ids are plain ints, so a mixed-up order compiles. The calls pass swatch, pick, choose,
// which is not ascending: the separator colour has 4650, 4652, 4651.
constexpr FieldRow ColourRow(int section, int x, int y, int width, const char16_t* name,
                             int swatchId, int pickId, int chooseId, Twin colour) {
    return {.kind = FieldKind::Colour,
            .section = section,
            .x = x,
            .y = y,
            .width = width,
            .text = name,
            .id = swatchId,
            .partnerId = pickId,
            .chooseId = chooseId,
            .targets = colour};
}
// A radio button standing for `value` of a member; `first` starts its group.
constexpr FieldRow Radio(int section, int x, int y, int width, const char16_t* text, int id,
                         Twin member, int value, bool first, bool fallback = false) {
    // The radios of a group edit the same member and differ in `value`; the selection box uses 1,
    // 2 and 0. Only the first row of a group sets groupStart, so the rows of a group must stay
    // together and in order. In the placement group `fallback` marks kNoPageButtons, the same
    // radio that PlacementRadio in the page code picks for any value other than 0 and 1.
    return {.kind = FieldKind::Radio,
            .section = section,
            .x = x,
            .y = y,
            .width = width,
            .text = text,
            .id = id,
            .targets = member,
            .value = value,
            .fallback = fallback,
            .groupStart = first};
}
// `text` is the short caption on the box, the same for both foreground pictures; `name` adds the
// picture, as in “前景图一 左边”, so that the two boxes can be told apart. Here `y` comes after the
// texts, unlike in the other row helpers.
constexpr FieldRow Flag(int section, int x, const char16_t* text, const char16_t* name, int y,
                        int id, Twin bit) {
    // The fixed width lets two boxes share a row without a gap: one at 36 ends at 36 + 41 = 77,
    // where the next begins.
    return {.kind = FieldKind::Flag,
            .section = section,
            .x = x,
            .y = y,
            .width = 41,
            .text = text,
            .name = name,
            .id = id,
            .targets = bit};
}

// Offsets within one Margins record. Member adds them to the start of the background margins or of
// the display area margins, so both sets of four fields share them.
constexpr std::size_t kLeft = offsetof(Margins, left), kTop = offsetof(Margins, top),
                      kRight = offsetof(Margins, right), kBottom = offsetof(Margins, bottom);
// Dragging a line in the drawing takes its limits from the field's range, so a change here also
// changes how far the margin lines can be dragged.
constexpr IntRange kMargin{0, 1000};
// The row's choiceCount repeats the number of entries, so a style added here needs the count
// changed for both windows.
constexpr const char16_t* kLineStyles[] = {u"实线", u"虚线", u"点线", u"点划线", u"双点划线"};
// The position in this list is the stored code place: 0 above the candidates, 1 inside the
// application, 2 to their left. ShowCodePlace tests for 0 and SeparatorLabelsFor for 2, so the
// order can't change. The place to the left must also stay last, because the vertical window
// offers just the first two entries.
constexpr const char16_t* kCodePlaces[] = {u"位于候选项上方", u"嵌入应用程序", u"位于候选项左侧"};

using W = CandWindowFields;
using namespace CandId;

// to_array counts the rows itself, so a row can be added without updating a size. Positions are
// relative to the row's section, and a field stands one unit above its label, as with 13 and 14,
// or level with it. Labels that the dialog rewrites or disables need an id, since it reaches them
// through GetDlgItem or as rows that follow the placement; the others do without one.
constexpr auto kRows = std::to_array<FieldRow>({
    // Background: every other field of the page waits for its picture.
    LabelRow(SectionBackground, 0, 14, 36, u"背景图片："),
    LabelRow(SectionBackground, 0, 28, 36, u"左不拉伸："),
    LabelRow(SectionBackground, 77, 28, 36, u"上不拉伸："),
    LabelRow(SectionBackground, 0, 42, 36, u"右不拉伸："),
    LabelRow(SectionBackground, 77, 42, 36, u"下不拉伸："),
    LabelRow(SectionBackground, 0, 55, 36, u"拉伸方式："),
    {.kind = FieldKind::Picture,
     .section = SectionBackground,
     .x = 36,
     .y = 13,
     .width = 93,
     .text = u"背景图片",
     .id = kBackground,
     .partnerId = kBackgroundBrowse,
     .targets = Slot(&W::background),
     .enables = FieldEnables::EveryOtherRow},
    Number(SectionBackground, 36, 27, u"左不拉伸", 4625, 4619, kMargin,
           Member(&W::backMargins, kLeft, 4)),
    Number(SectionBackground, 113, 27, u"上不拉伸", 4626, 4620, kMargin,
           Member(&W::backMargins, kTop, 4)),
    Number(SectionBackground, 36, 41, u"右不拉伸", 4627, 4621, kMargin,
           Member(&W::backMargins, kRight, 4)),
    Number(SectionBackground, 113, 41, u"下不拉伸", 4628, 4622, kMargin,
           Member(&W::backMargins, kBottom, 4)),
    {.kind = FieldKind::FlagRadio,
     .section = SectionBackground,
     .x = 36,
     .y = 55,
     .width = 41,
     .text = u"拉伸",
     .id = kStretch,
     .targets = Bit(&W::tileFlag),
     .value = 0,
     .groupStart = true},
    {.kind = FieldKind::FlagRadio,
     .section = SectionBackground,
     .x = 77,
     .y = 55,
     .width = 41,
     .text = u"平铺",
     .id = kTile,
     .targets = Bit(&W::tileFlag),
     .value = 1},

    // Foreground: each picture enables its docking boxes.
    LabelRow(SectionForeground, 0, 14, 36, u"前景图一："),
    LabelRow(SectionForeground, 0, 27, 36, u"对齐方式："),
    LabelRow(SectionForeground, 0, 42, 36, u"前景图二："),
    LabelRow(SectionForeground, 0, 55, 36, u"对齐方式："),
    {.kind = FieldKind::Picture,
     .section = SectionForeground,
     .x = 36,
     .y = 13,
     .width = 93,
     .text = u"前景图一",
     .id = kForeground1,
     .partnerId = 4612,
     .targets = Slot(&W::foreground1),
     .enables = FieldEnables::ListedRows,
     .enabledIds = {kFg1Left, kFg1Top}},
    {.kind = FieldKind::Picture,
     .section = SectionForeground,
     .x = 36,
     .y = 41,
     .width = 93,
     .text = u"前景图二",
     .id = kForeground2,
     .partnerId = 4616,
     .targets = Slot(&W::foreground2),
     .enables = FieldEnables::ListedRows,
     .enabledIds = {kFg2Left, kFg2Top}},
    Flag(SectionForeground, 36, u"左边", u"前景图一 左边", 27, kFg1Left, Bit(&W::fg1Left)),
    Flag(SectionForeground, 77, u"上边", u"前景图一 上边", 27, kFg1Top, Bit(&W::fg1Top)),
    Flag(SectionForeground, 36, u"左边", u"前景图二 左边", 55, kFg2Left, Bit(&W::fg2Left)),
    Flag(SectionForeground, 77, u"上边", u"前景图二 上边", 55, kFg2Top, Bit(&W::fg2Top)),

    LabelRow(SectionDisplay, 0, 14, 36, u"左边距："),
    LabelRow(SectionDisplay, 77, 14, 36, u"上边距："),
    LabelRow(SectionDisplay, 0, 28, 36, u"右边距："),
    LabelRow(SectionDisplay, 77, 28, 36, u"下边距："),
    Number(SectionDisplay, 36, 13, u"左边距", 4633, 4629, kMargin,
           Member(&W::textMargins, kLeft, 4)),
    Number(SectionDisplay, 113, 13, u"上边距", 4634, 4630, kMargin,
           Member(&W::textMargins, kTop, 4)),
    Number(SectionDisplay, 36, 27, u"右边距", 4635, 4631, kMargin,
           Member(&W::textMargins, kRight, 4)),
    Number(SectionDisplay, 113, 27, u"下边距", 4636, 4632, kMargin,
           Member(&W::textMargins, kBottom, 4)),

    // Separator: the code position relabels the margins and the spacing (SeparatorLabelsFor).
    LabelRow(SectionSeparator, 0, 12, 36, u"隔线宽度："),
    LabelRow(SectionSeparator, 71, 12, 40, u"隔线左边距：", kStartMarginLabel),
    LabelRow(SectionSeparator, 0, 26, 36, u"上下间隔：", kSpacingLabel),
    LabelRow(SectionSeparator, 71, 26, 40, u"隔线右边距：", kEndMarginLabel),
    LabelRow(SectionSeparator, 0, 55, 36, u"隔线风格："),
    // One range whatever skin was shown before: a file's width up to 1000 stays as it is.
    Number(SectionSeparator, 36, 11, u"隔线宽度", kWidthEdit, kWidthSpin, {-1, 1000},
           Member(&W::separator, offsetof(SeparatorStyle, width), 4)),
    Number(SectionSeparator, 113, 11, u"隔线左边距", 4646, 4640, kMargin,
           Member(&W::separator, offsetof(SeparatorStyle, startMargin), 4)),
    // The spacing is one byte: its field offers what the byte can hold.
    Number(SectionSeparator, 36, 25, u"上下间距", 4649, 4645, {0, 255},
           Member(&W::separator, offsetof(SeparatorStyle, spacing), 1)),
    Number(SectionSeparator, 113, 25, u"隔线右边距", 4647, 4642, kMargin,
           Member(&W::separator, offsetof(SeparatorStyle, endMargin), 4)),
    LabelRow(SectionSeparator, 0, 41, 36, u"隔线颜色："),
    ColourRow(SectionSeparator, 36, 40, 67, u"隔线颜色", 4650, 4652, 4651,
              Colour(&W::separator, offsetof(SeparatorStyle, color))),
    {.kind = FieldKind::Choice,
     .section = SectionSeparator,
     .x = 36,
     .y = 54,
     .width = 107,
     .text = u"隔线风格",
     .id = kLineStyle,
     .targets = Member(&W::separator, offsetof(SeparatorStyle, lineStyle), 1),
     .choices = kLineStyles,
     .choiceCount = {5, 5}},

    // Code: the vertical window offers the first two places only.
    LabelRow(SectionCode, 0, 14, 36, u"编码位置："),
    LabelRow(SectionCode, 0, 28, 36, u"编码颜色："),
    ColourRow(SectionCode, 36, 27, 67, u"编码颜色", 4655, 4657, 4656, Colour(&W::codeColor, 0)),
    {.kind = FieldKind::Choice,
     .section = SectionCode,
     .x = 36,
     .y = 13,
     .width = 107,
     .text = u"编码位置",
     .id = kCodePlace,
     .targets = Member(&W::codePlace, 0, 4),
     .choices = kCodePlaces,
     .choiceCount = {3, 2}},

    // Candidates.
    LabelRow(SectionCandidates, 0, 99, 44, u"候选项高度："),
    LabelRow(SectionCandidates, 82, 99, 77, u"倍中文字符高度"),
    {.kind = FieldKind::Label,
     .section = SectionCandidates,
     .x = 0,
     .y = 113,
     .width = 44,
     .text = u"候选项间距：",
     .windows = FieldWindows::HorzOnly},
    {.kind = FieldKind::Label,
     .section = SectionCandidates,
     .x = 82,
     .y = 113,
     .width = 77,
     .text = u"倍中文字符宽度",
     .windows = FieldWindows::HorzOnly},
    LabelRow(SectionCandidates, 0, 28, 44, u"序号颜色："),
    ColourRow(SectionCandidates, 44, 27, 59, u"序号颜色", 4667, 4669, 4668,
              Colour(&W::style, 0, NumberColorIndex)),
    LabelRow(SectionCandidates, 0, 42, 44, u"选择框颜色："),
    ColourRow(SectionCandidates, 44, 41, 59, u"选择框颜色", 4661, 4663, 4662,
              Colour(&W::style, 0, SelectBoxColorIndex)),
    LabelRow(SectionCandidates, 0, 56, 44, u"选择项颜色："),
    ColourRow(SectionCandidates, 44, 55, 59, u"选择项颜色", 4664, 4666, 4665,
              Colour(&W::style, 0, SelectedColorIndex)),
    LabelRow(SectionCandidates, 0, 70, 44, u"候选项颜色："),
    ColourRow(SectionCandidates, 44, 69, 59, u"候选项颜色", 4670, 4672, 4671,
              Colour(&W::style, 0, CandColorIndex)),
    LabelRow(SectionCandidates, 0, 84, 44, u"后缀项颜色："),
    ColourRow(SectionCandidates, 44, 83, 59, u"后缀项颜色", 4673, 4675, 4674,
              Colour(&W::style, 0, SuffixColorIndex)),
    Radio(SectionCandidates, 0, 13, 54, u"直角选择框", kRectBox,
          Member(&W::style, offsetof(CandStyle, selectBox), 1), 1, true),
    Radio(SectionCandidates, 54, 13, 54, u"圆角选择框", kRoundBox,
          Member(&W::style, offsetof(CandStyle, selectBox), 1), 2, false),
    Radio(SectionCandidates, 108, 13, 48, u"无选择框", kNoBox,
          Member(&W::style, offsetof(CandStyle, selectBox), 1), 0, false, true),
    {.kind = FieldKind::Decimal,
     .section = SectionCandidates,
     .x = 44,
     .y = 98,
     .width = 34,
     .text = u"候选项高度",
     .id = kItemHeight,
     .targets = Member(&W::style, offsetof(CandStyle, itemHeight), 4)},
    {.kind = FieldKind::Decimal,
     .section = SectionCandidates,
     .x = 44,
     .y = 112,
     .width = 34,
     .text = u"候选项间距",
     .id = kItemSpacing,
     .targets = Member(&W::style, offsetof(CandStyle, itemSpacing), 4),
     .windows = FieldWindows::HorzOnly},

    // Page buttons: the rows below the placement follow it (usable unless "无翻页按钮"); the
    // pictures' browse buttons stay usable.
    LabelRow(SectionPageButtons, 0, 0, 56, u"翻页按钮", IDC_TITLE),
    {.kind = FieldKind::Label,
     .section = SectionPageButtons,
     .x = 0,
     .y = 42,
     .width = 44,
     .text = u"距　竖　边：",
     .id = kDistanceLabel,
     .follows = FieldFollows::Placement},
    {.kind = FieldKind::Label,
     .section = SectionPageButtons,
     .x = 0,
     .y = 57,
     .width = 48,
     .text = u"上页按钮图片：",
     .id = 4683,
     .follows = FieldFollows::Placement},
    {.kind = FieldKind::Label,
     .section = SectionPageButtons,
     .x = 0,
     .y = 71,
     .width = 48,
     .text = u"下页按钮图片：",
     .id = 4685,
     .follows = FieldFollows::Placement},
    {.kind = FieldKind::Label,
     .section = SectionPageButtons,
     .x = 0,
     .y = 85,
     .width = 48,
     .text = u"首页按钮图片：",
     .id = 4687,
     .follows = FieldFollows::Placement},
    {.kind = FieldKind::Label,
     .section = SectionPageButtons,
     .x = 0,
     .y = 99,
     .width = 48,
     .text = u"末页按钮图片：",
     .id = 4689,
     .follows = FieldFollows::Placement},
    {.kind = FieldKind::Picture,
     .section = SectionPageButtons,
     .x = 48,
     .y = 56,
     .width = 81,
     .text = u"上页按钮图片",
     .id = kPrevPage,
     .partnerId = 4691,
     .targets = Slot(&W::prevPage),
     .follows = FieldFollows::Placement},
    {.kind = FieldKind::Picture,
     .section = SectionPageButtons,
     .x = 48,
     .y = 70,
     .width = 81,
     .text = u"下页按钮图片",
     .id = kNextPage,
     .partnerId = 4692,
     .targets = Slot(&W::nextPage),
     .follows = FieldFollows::Placement},
    {.kind = FieldKind::Picture,
     .section = SectionPageButtons,
     .x = 48,
     .y = 84,
     .width = 81,
     .text = u"首页按钮图片",
     .id = kHomePage,
     .partnerId = 4693,
     .targets = Slot(&W::homePage),
     .follows = FieldFollows::Placement},
    {.kind = FieldKind::Picture,
     .section = SectionPageButtons,
     .x = 48,
     .y = 98,
     .width = 81,
     .text = u"末页按钮图片",
     .id = kEndPage,
     .partnerId = 4694,
     .targets = Slot(&W::endPage),
     .follows = FieldFollows::Placement},
    // The range follows the placement (DistanceRange).
    {.kind = FieldKind::Number,
     .section = SectionPageButtons,
     .x = 48,
     .y = 41,
     .width = 30,
     .text = u"距竖边",
     .id = kDistanceEdit,
     .partnerId = kDistanceSpin,
     .range = kMargin,
     .targets = Member(&W::pageButtonOffset, 0, 4),
     .follows = FieldFollows::Placement},
    // Three radios of 54 units do not fit a row of the column (about 157 units): the third
    // takes a row of its own, and the section's other rows stand one row lower.
    Radio(SectionPageButtons, 0, 13, 54, u"位于编码后", kAfterCode,
          Member(&W::pageButtonPlace, 0, 4), 1, true),
    Radio(SectionPageButtons, 54, 13, 54, u"位于候选后", kAfterCands,
          Member(&W::pageButtonPlace, 0, 4), 0, false),
    Radio(SectionPageButtons, 0, 27, 54, u"无翻页按钮", kNoPageButtons,
          Member(&W::pageButtonPlace, 0, 4), 2, false, true),
    {.kind = FieldKind::Label,
     .section = SectionPageButtons,
     .x = 80,
     .y = 42,
     .width = 80,
     .text = u"",
     .id = kDistanceNote,
     .follows = FieldFollows::Placement},
});

} // namespace

// Gives the array a name usable outside the unnamed namespace without copying it.
const std::array<FieldSection, 7>& kCandSections = kSections;
// Joins the sections to the rows that fill them. Both windows share this table, so a row meant for
// one of them has to say so through `windows`.
const FieldTable kCandTable{kSections, kRows};

// The vertical window gets -1000 to 1000 for placements 0 and 2, and 0 to 1000 for placement 1;
// the horizontal one always gets 0 to 1000. ApplyDistanceRule also reads the sign of the minimum
// to choose the note beside the field, so a negative minimum means signed distances. When the user
// picks placement 1, OnPlacementClicked first makes the distance positive, so -20 becomes 20 and
// not the lower limit 0.
IntRange DistanceRange(bool vertical, int placement) {
    // Negative distances (from the left edge) only on the vertical window, and only while the
    // buttons are not after the code.
    return vertical && placement != 1 ? IntRange{-1000, 1000} : IntRange{0, 1000};
}

// Called when a skin is loaded and whenever the code position changes. The results point to string
// literals, so they stay valid and end in the null that QString::fromUtf16 relies on.
SeparatorLabels SeparatorLabelsFor(int codePlace) {
    // With the code to the left of the candidates the separator stands upright between them, so
    // its ends are top and bottom and its spacing lies left and right.
    if (codePlace == 2)
        return {u"隔线上边距", u"隔线下边距", u"左右间距"};
    // Covers 0, 1 and any stored value outside the list, so the labels are never left empty.
    return {u"隔线左边距", u"隔线右边距", u"上下间距"};
}
