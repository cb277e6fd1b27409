#include "cand_sections.h"

#include "skin_params.h"

namespace {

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

constexpr std::size_t kLeft = offsetof(Margins, left), kTop = offsetof(Margins, top),
                      kRight = offsetof(Margins, right), kBottom = offsetof(Margins, bottom);

} // namespace

const CandWindowFields& CandFieldsOf(bool vertical) {
    return vertical ? kVertFields : kHorzFields;
}

const std::array<CandSection, 7> kCandSections = {{
    {u"背景设置", 7, 7, u"背景设置",
     u"候选框背景，是设计主题和意图的主要体现。具体：\r\n"
     u"1."
     u"候选框的大小会随候选项的项数、候选串的长短发生变化，背景图也会随之被缩放。因此背景图的选择应"
     u"充分考虑缩放因素，防止发生变形失真。\r\n"
     u"2."
     u"上下左右不拉伸，是为了防止背景图缩放而造成边缘变形失真而设置的不缩放区域，为相对于背景图边向"
     u"内的像素数。\r\n"
     u"3.拉伸方式则为背景图中央位置的缩放方法，以此将缩放产生的失真降低到最小。\r\n"
     u"4.背景图大小没有固定的规律，应在保证边缘不拉伸、中央不失真的前提下尽可能的减小。\r\n"
     u"5.如果无需横排候选框，将该背景图设置为空即可。但横排候选框和竖排候选框不能同时缺失。",
     u"候选框背景，是设计主题和意图的主要体现。具体：\r\n"
     u"1."
     u"候选框的大小会随候选项的项数、候选串的长短发生变化，背景图也会随之被缩放。因此背景图的选择应"
     u"充分考虑缩放因素，防止发生变形失真。\r\n"
     u"2."
     u"上下左右不拉伸，是为了防止背景图缩放而造成边缘变形失真而设置的不缩放区域，为相对于背景图边向"
     u"内的像素数。\r\n"
     u"3.拉伸方式则为背景图中央位置的缩放方法，以此将缩放产生的失真降低到最小。\r\n"
     u"4.背景图大小没有固定的规律，应在保证边缘不拉伸、中央不失真的前提下尽可能的减小。\r\n"
     u"5.如果无需竖排候选框，将该背景图设置为空即可。但竖排候选框和横排候选框不能同时缺失。"},
    {u"前景设置", 76, 76, u"前景设置",
     u"前景设置是对背景设置的补充，可进一步体现设计意图：\r\n"
     u"1.每个候选框最多可设置两个前景图，如果无需前景图，可将其设置为空。\r\n"
     u"2.每个前景图有上下、左右两种对齐方式，以此可将图片停靠于候选框的四个角。\r\n"
     u"3.候选框大小变化时，前景图不会发生变化，也不会被拉伸产生形变。\r\n"
     u"4.前景图大小没有固定的规律，由设计主题和创意决定，但应与背景保持谐调且不可超出背景太多。\r\n"
     u"5.候选框的实际大小，由实际背景图和前景图的并集决定。\r\n",
     u"前景设置是对背景设置的补充，可进一步体现设计意图：\r\n"
     u"1.每个候选框最多可设置两个前景图，如果无需前景图，可将其设置为空。\r\n"
     u"2.每个前景图有上下、左右两种对齐方式，以此可将图片停靠于候选框的四个角。\r\n"
     u"3.候选框大小变化时，前景图不会发生变化，也不会被拉伸产生形变。\r\n"
     u"4.前景图大小没有固定的规律，由设计主题和创意决定，但应与背景保持谐调且不可超出背景太多。\r\n"
     u"5.候选框的实际大小，由实际背景图和前景图的并集决定。\r\n"},
    {u"显示区设置", 145, 145, u"显示区设置",
     u"候选框的显示区位于候选框的中间位置，是编码串和候选项显示的区域。\r\n"
     u"1.显示区由上下左右四个边距界定，它们是候选框外边向内的像素数。\r\n"
     u"2."
     u"边距的宽度没有固定的算法，应结合候选框结构布局设置，特别是要为背景图和前景图留足空间，防止相"
     u"互遮挡或重叠。\r\n",
     u"候选框的显示区位于候选框的中间位置，是编码串和候选项显示的区域。\r\n"
     u"1.显示区由上下左右四个边距界定，它们是候选框外边向内的像素数。\r\n"
     u"2."
     u"边距的宽度没有固定的算法，应结合候选框结构布局设置，特别是要为背景图和前景图留足空间，防止相"
     u"互遮挡或重叠。\r\n"},
    {u"分隔线设置", 187, 187, u"分隔线设置",
     u"分隔线是位于编码串与候选项中间，起分隔作用的一条直线。\r\n"
     u"1.隔线宽度决定分隔线的粗细，以像素为单位。若无需隔线，宽度设0即可\r\n"
     u"2.隔线边距决定分隔线的起点和终点，为候选框外边向内的像素数。\r\n"
     u"3.上下间隔是分隔线两边与编码串或候选项间的距离，以像素为单位。\r\n"
     u"4.隔线颜色和风格设置比较直观，此处不再赘述。\r\n",
     u"分隔线是位于编码串与候选项中间，起分隔作用的一条直线。\r\n"
     u"1.隔线宽度决定分隔线的粗细，以像素为单位。若无需隔线，宽度设0即可\r\n"
     u"2.隔线边距决定分隔线的起点和终点，为候选框外边向内的像素数。\r\n"
     u"3.上下间隔是分隔线两边与编码串或候选项间的距离，以像素为单位。\r\n"
     u"4.隔线颜色和风格设置比较直观，此处不再赘述。\r\n"},
    {u"编码设置", 256, 256, u"编码设置",
     u"编码设置主要是设置编码串显示的位置和颜色。颜色设置较为直观，不现赘述。位置设置如下：\r\n"
     u"1.嵌入应用程序，则候选框中不会显示编码。\r\n"
     u"2.位于候选项上方，则为典型的上下结构候选框。\r\n"
     u"3.位于候选项左侧，编码和候选项显示于一行，形成比较时尚的单行候选框。\r\n",
     u"编码设置主要是设置编码串显示的位置和颜色。颜色设置较为直观，不现赘述。位置设置如下：\r\n"
     u"1.嵌入应用程序，则候选框中不会显示编码。\r\n"
     u"2.位于候选项上方，则为典型的上下结构候选框。\r\n"},
    {u"候选设置", 298, 298, u"候选设置",
     u"候选设置虽然项目较多，但都比较直观简单。需要注意：\r\n"
     u"1."
     u"候选项分色设置中的后缀项，是指候选项后面跟随的部分，即剩余编码、反查编码、词条备注、词条标注"
     u"等。\r\n"
     u"2.候选项高度是用来设置候选项行高的，为候选项显示字符高度的倍数，以适应字体的变化。\r\n"
     u"3."
     u"候选项间距是指两个候选项之间的水平距离，为候选项显示字符宽度的倍数，以适应字体的变化。。\r"
     u"\n",
     u"候选设置虽然项目较多，但都比较直观简单。需要注意：\r\n"
     u"1."
     u"候选项分色设置中的后缀项，是指候选项后面跟随的部分，即剩余编码、反查编码、词条备注、词条标注"
     u"等。\r\n"
     u"2.候选项高度是用来设置候选项行高的，为候选项显示字符高度的倍数，以适应字体的变化。\r\n"},
    {u"翻页按钮设置", 426, 412, u"翻页按钮",
     u"翻页按钮设置主要是设置按钮图片和位置，虽然比较直观，但应注意：\r\n"
     u"1."
     u"翻页按钮的位置除了选择编码后或候选后外，还需要设置距竖边。其为翻页按钮组与候选框对应竖边的像"
     u"素数。\r\n"
     u"2."
     u"如果无需所有翻页按钮，则应设置为“无翻页按钮”。如无需个别翻页按钮，则不能设置为“无翻页按钮”，"
     u"而应将相应翻页按钮图片设置为空。\r\n",
     u"翻页按钮设置主要是设置按钮图片和位置，虽然比较直观，但应注意：\r\n"
     u"1."
     u"翻页按钮的位置除了选择编码后或候选后外，还需要设置距竖边。其为翻页按钮组与候选框对应竖边的像"
     u"素数。\r\n"
     u"2."
     u"如果无需所有翻页按钮，则应设置为“无翻页按钮”。如无需个别翻页按钮，则不能设置为“无翻页按钮”，"
     u"而应将相应翻页按钮图片设置为空。\r\n"},
}};

const std::array<CandNumberRow, 13> kCandNumberRows = {{
    {SectionBackground, 4625, 4619, 36, 27, 0, 1000, CandNumberRow::BackMargins, kLeft, 4,
     u"左不拉伸"},
    {SectionBackground, 4626, 4620, 113, 27, 0, 1000, CandNumberRow::BackMargins, kTop, 4,
     u"上不拉伸"},
    {SectionBackground, 4627, 4621, 36, 41, 0, 1000, CandNumberRow::BackMargins, kRight, 4,
     u"右不拉伸"},
    {SectionBackground, 4628, 4622, 113, 41, 0, 1000, CandNumberRow::BackMargins, kBottom, 4,
     u"下不拉伸"},
    {SectionDisplay, 4633, 4629, 36, 13, 0, 1000, CandNumberRow::TextMargins, kLeft, 4, u"左边距"},
    {SectionDisplay, 4634, 4630, 113, 13, 0, 1000, CandNumberRow::TextMargins, kTop, 4, u"上边距"},
    {SectionDisplay, 4635, 4631, 36, 27, 0, 1000, CandNumberRow::TextMargins, kRight, 4, u"右边距"},
    {SectionDisplay, 4636, 4632, 113, 27, 0, 1000, CandNumberRow::TextMargins, kBottom, 4,
     u"下边距"},
    // One range whatever skin was shown before: a file's width up to 1000 stays as it is.
    {SectionSeparator, 4648, 4643, 36, 11, -1, 1000, CandNumberRow::Separator,
     offsetof(SeparatorStyle, width), 4, u"隔线宽度"},
    {SectionSeparator, 4646, 4640, 113, 11, 0, 1000, CandNumberRow::Separator,
     offsetof(SeparatorStyle, startMargin), 4, u"隔线左边距"},
    // The spacing is one byte: its field offers what the byte can hold.
    {SectionSeparator, 4649, 4645, 36, 25, 0, 255, CandNumberRow::Separator,
     offsetof(SeparatorStyle, spacing), 1, u"上下间隔"},
    {SectionSeparator, 4647, 4642, 113, 25, 0, 1000, CandNumberRow::Separator,
     offsetof(SeparatorStyle, endMargin), 4, u"隔线右边距"},
    // The range follows the placement (DistanceRange).
    {SectionPageButtons, 4680, 4681, 48, 41, 0, 1000, CandNumberRow::PageButtonOffset, 0, 4,
     u"距竖边", true},
}};

IntField CandNumberField(const CandNumberRow& row, const CandWindowFields& window) {
    std::size_t record = 0;
    switch (row.record) {
    case CandNumberRow::BackMargins:
        record = window.backMargins;
        break;
    case CandNumberRow::TextMargins:
        record = window.textMargins;
        break;
    case CandNumberRow::Separator:
        record = window.separator;
        break;
    case CandNumberRow::PageButtonOffset:
        record = window.pageButtonOffset;
        break;
    }
    return {record + row.memberOffset, row.bytes};
}

const std::array<CandColourRow, 7> kCandColourRows = {{
    {SectionSeparator, u"隔线颜色：", 36, 4650, 4652, 4651, 36, 40, 67,
     CandColourRow::SeparatorColour, -1},
    {SectionCode, u"编码颜色：", 36, 4655, 4657, 4656, 36, 27, 67, CandColourRow::CodeColour, -1},
    {SectionCandidates, u"序号颜色：", 44, 4667, 4669, 4668, 44, 27, 59, CandColourRow::Packed,
     NumberColorIndex},
    {SectionCandidates, u"选择框颜色：", 44, 4661, 4663, 4662, 44, 41, 59, CandColourRow::Packed,
     SelectBoxColorIndex},
    {SectionCandidates, u"选择项颜色：", 44, 4664, 4666, 4665, 44, 55, 59, CandColourRow::Packed,
     SelectedColorIndex},
    {SectionCandidates, u"候选项颜色：", 44, 4670, 4672, 4671, 44, 69, 59, CandColourRow::Packed,
     CandColorIndex},
    {SectionCandidates, u"后缀项颜色：", 44, 4673, 4675, 4674, 44, 83, 59, CandColourRow::Packed,
     SuffixColorIndex},
}};

ColourField CandColour(const CandColourRow& row, const CandWindowFields& window) {
    switch (row.record) {
    case CandColourRow::SeparatorColour:
        return {window.separator + offsetof(SeparatorStyle, color)};
    case CandColourRow::CodeColour:
        return {window.codeColor};
    case CandColourRow::Packed:
        break;
    }
    return {window.style, row.packedIndex};
}

const std::array<CandPictureRow, 7> kCandPictureRows = {{
    // Every other field of the page waits for a background picture, the docking boxes for
    // their foreground.
    {SectionBackground, 4609, 4610, 36, 13, 93, &CandWindowFields::background,
     CandId::kFirstDependent, CandId::kLastDependent},
    {SectionForeground, 4611, 4612, 36, 13, 93, &CandWindowFields::foreground1, CandId::kFg1Left,
     CandId::kFg1Top},
    {SectionForeground, 4615, 4616, 36, 41, 93, &CandWindowFields::foreground2, CandId::kFg2Left,
     CandId::kFg2Top},
    {SectionPageButtons, 4684, 4691, 48, 56, 81, &CandWindowFields::prevPage, 0, -1, true},
    {SectionPageButtons, 4686, 4692, 48, 70, 81, &CandWindowFields::nextPage, 0, -1, true},
    {SectionPageButtons, 4688, 4693, 48, 84, 81, &CandWindowFields::homePage, 0, -1, true},
    {SectionPageButtons, 4690, 4694, 48, 98, 81, &CandWindowFields::endPage, 0, -1, true},
}};

IntRange DistanceRange(bool vertical, int placement) {
    // Negative distances (from the left edge) only on the vertical window, and only while the
    // buttons are not after the code.
    return vertical && placement != 1 ? IntRange{-1000, 1000} : IntRange{0, 1000};
}

SeparatorLabels SeparatorLabelsFor(int codePlace) {
    if (codePlace == 2)
        return {u"隔线上边距", u"隔线下边距", u"左右间距"};
    return {u"隔线左边距", u"隔线右边距", u"上下间距"};
}
