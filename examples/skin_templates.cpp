/*
 * Builds complete starting skins from a table of looks. A look holds the colours, sizes and
 * positions in which one template differs from another; three fill functions turn it into
 * parameters and pictures and derive the rest, such as button rectangles and separator margins. A
 * caller picks a template from the list or by its id and hands it to the maker function, which
 * looks the id up again and uses the entry's index to select the look. The template table and the
 * look table are therefore parallel, and their order must match. Both are constant, and each call
 * builds a separate skin.
 */
#include "skin_templates.h"

#include "bgr_colour.h"
#include "skin_data.h"
#include "template_pictures.h"

#include <iterator>

namespace {

// Everything in which the templates differ; one look per template.
struct TemplateLook {
    // The status bar: its background, the logo and the five buttons in one row.
    PanelLook bar;
    ButtonLook button;
    QColor logoRing, logoCentre;
    int barPadding; // around the row of logo and buttons
    // The candidate windows: a square background picture stretched between its margins.
    PanelLook panel;
    int panelSize;
    // Larger than the panel's corner radius in each look, so that the curve stays out of the
    // stretched middle: glass has radius 10 and margin 11. Twice the margin must stay below
    // panelSize, or nothing is left to stretch; compact uses 8 of 24.
    int backMargin;
    Margins textMargins;
    // These go into the parameters through BgrOf, and each look gives them opaque. Translucency is
    // confined to the bar, button and panel colours, which are painted into pictures.
    QColor code, number, candidate, suffix, selectBox, selected;
    uint8_t selectBoxKind; // 1 rectangle, 2 rounded
    QColor separator;
    uint8_t separatorStyle;
    float horzRowHeight, vertRowHeight; // in lines
    int horzCodePlace;                  // 0 above the candidates, 2 left of them
    int horzPagePlace, vertPagePlace;   // 0 behind the candidates, 1 behind the code
    int arrowSize;
    QColor arrow, arrowDimmed;
    // The preview: where the status bar and the windows stand, where the texts start.
    PointI32 previewStatus, previewHorz, previewVert, previewTexts;
    // Separate from the windows' text colours: the high contrast look has white candidates but
    // black information texts.
    QColor infoText;
};

constexpr int kTextStep = 26; // between the preview's information texts

// Designated initializers must follow the order of the fields in TemplateLook, so moving a field
// there means moving it in each look. A field left out still compiles and silently becomes 0 for a
// number or an invalid colour for a QColor.
const TemplateLook kLightLook{
    .bar = {QColor(0xff, 0xff, 0xff), QColor(0xe9, 0xef, 0xf7), QColor(0xb8, 0xc8, 0xdc), 1, 5,
            Qt::transparent},
    .button = {20, Qt::transparent, Qt::transparent, QColor(0x1a, 0x5f, 0xc8), 3},
    .logoRing = QColor(0x1a, 0x73, 0xe8),
    .logoCentre = QColor(0x1a, 0x73, 0xe8),
    .barPadding = 2,
    .panel = {QColor(0xff, 0xff, 0xff), QColor(0xf3, 0xf7, 0xfc), QColor(0xc4, 0xd2, 0xe2), 1, 4,
              Qt::transparent},
    .panelSize = 40,
    .backMargin = 6,
    .textMargins = {8, 6, 8, 6},
    .code = QColor(0x1a, 0x5f, 0xc8),
    .number = QColor(0x5f, 0x63, 0x68),
    .candidate = QColor(0x20, 0x21, 0x24),
    .suffix = QColor(0x70, 0x75, 0x7a),
    .selectBox = QColor(0x1a, 0x66, 0xd2),
    .selected = QColor(0xff, 0xff, 0xff),
    .selectBoxKind = 2,
    .separator = QColor(0xc4, 0xd2, 0xe2),
    .separatorStyle = 0,
    .horzRowHeight = 1.6f,
    .vertRowHeight = 1.6f,
    .horzCodePlace = 0,
    .horzPagePlace = 0,
    .vertPagePlace = 1,
    .arrowSize = 16,
    .arrow = QColor(0x1a, 0x5f, 0xc8),
    .arrowDimmed = QColor(0xb8, 0xc8, 0xdc),
    .previewStatus = {10, 10},
    .previewHorz = {10, 50},
    .previewVert = {10, 140},
    .previewTexts = {220, 140},
    .infoText = QColor(0x1a, 0x5f, 0xc8),
};

const TemplateLook kDarkLook{
    .bar = {QColor(0x33, 0x37, 0x3e), QColor(0x22, 0x25, 0x2a), QColor(0x4a, 0x4f, 0x58), 1, 6,
            Qt::transparent},
    .button = {20, QColor(0x40, 0x45, 0x4e), Qt::transparent, QColor(0xe8, 0xea, 0xed), 4},
    .logoRing = QColor(0xf6, 0xb0, 0x4a),
    .logoCentre = QColor(0xe8, 0xea, 0xed),
    .barPadding = 2,
    .panel = {QColor(0x2a, 0x2d, 0x33), QColor(0x1e, 0x20, 0x25), QColor(0x46, 0x4a, 0x52), 1, 6,
              Qt::transparent},
    .panelSize = 40,
    .backMargin = 8,
    .textMargins = {10, 7, 10, 7},
    .code = QColor(0xf6, 0xb0, 0x4a),
    .number = QColor(0x8a, 0xb4, 0xf8),
    .candidate = QColor(0xe8, 0xea, 0xed),
    .suffix = QColor(0x9a, 0xa0, 0xa6),
    .selectBox = QColor(0x35, 0x63, 0xc8),
    .selected = QColor(0xff, 0xff, 0xff),
    .selectBoxKind = 2,
    .separator = QColor(0x4a, 0x4f, 0x58),
    .separatorStyle = 0,
    .horzRowHeight = 1.6f,
    .vertRowHeight = 1.7f,
    .horzCodePlace = 0,
    .horzPagePlace = 0,
    .vertPagePlace = 1,
    .arrowSize = 16,
    .arrow = QColor(0xe8, 0xea, 0xed),
    .arrowDimmed = QColor(0x5f, 0x63, 0x68),
    .previewStatus = {10, 10},
    .previewHorz = {10, 50},
    .previewVert = {10, 140},
    .previewTexts = {220, 140},
    .infoText = QColor(0xa8, 0x60, 0x00),
};

// Smoked glass: dense enough that the texts stay readable over a white desktop as well as
// over a black one.
const TemplateLook kGlassLook{
    .bar = {QColor(0x2c, 0x3a, 0x56, 0xd0), QColor(0x18, 0x20, 0x34, 0xe0),
            QColor(0xff, 0xff, 0xff, 0x70), 1, 11, QColor(0xff, 0xff, 0xff, 0x60)},
    .button = {20, QColor(0xff, 0xff, 0xff, 0x26), Qt::transparent, QColor(0xf0, 0xf6, 0xff), 10},
    .logoRing = QColor(0x7f, 0xd4, 0xff),
    .logoCentre = QColor(0xf0, 0xf6, 0xff),
    .barPadding = 2,
    .panel = {QColor(0x26, 0x30, 0x46, 0xe4), QColor(0x14, 0x19, 0x28, 0xee),
              QColor(0xff, 0xff, 0xff, 0x78), 1, 10, QColor(0xff, 0xff, 0xff, 0x50)},
    .panelSize = 40,
    .backMargin = 11,
    .textMargins = {12, 8, 12, 8},
    .code = QColor(0x7f, 0xd4, 0xff),
    .number = QColor(0xa8, 0xd8, 0xff),
    .candidate = QColor(0xff, 0xff, 0xff),
    .suffix = QColor(0xd0, 0xda, 0xec),
    .selectBox = QColor(0x2f, 0x6a, 0xc0),
    .selected = QColor(0xff, 0xff, 0xff),
    .selectBoxKind = 2,
    .separator = QColor(0x7f, 0x9c, 0xc8),
    .separatorStyle = 2,
    .horzRowHeight = 1.7f,
    .vertRowHeight = 1.7f,
    .horzCodePlace = 0,
    .horzPagePlace = 0,
    .vertPagePlace = 1,
    .arrowSize = 16,
    .arrow = QColor(0xf0, 0xf6, 0xff),
    .arrowDimmed = QColor(0x6a, 0x78, 0x94),
    .previewStatus = {10, 10},
    .previewHorz = {10, 50},
    .previewVert = {10, 145},
    .previewTexts = {220, 145},
    .infoText = QColor(0x2f, 0x6a, 0xc0),
};

// With a border 2 pixels wide, the padding in FillStatusBar becomes 3 + 2 = 5 and the bar 152 ×
// 32. In the preview it ends at y = 42, which leaves 10 pixels before the horizontal window at 52.
// The selected text is black because its box is yellow.
const TemplateLook kHighContrastLook{
    .bar = {QColor(0, 0, 0), QColor(0, 0, 0), QColor(0xff, 0xff, 0xff), 2, 0, Qt::transparent},
    .button = {22, QColor(0, 0, 0), QColor(0xff, 0xff, 0xff), QColor(0xff, 0xff, 0x00), 0},
    .logoRing = QColor(0xff, 0xff, 0xff),
    .logoCentre = QColor(0xff, 0xff, 0x00),
    .barPadding = 3,
    .panel = {QColor(0, 0, 0), QColor(0, 0, 0), QColor(0xff, 0xff, 0xff), 2, 0, Qt::transparent},
    .panelSize = 40,
    .backMargin = 4,
    .textMargins = {8, 6, 8, 6},
    .code = QColor(0xff, 0xff, 0x00),
    .number = QColor(0x00, 0xff, 0xff),
    .candidate = QColor(0xff, 0xff, 0xff),
    .suffix = QColor(0xd0, 0xd0, 0xd0),
    .selectBox = QColor(0xff, 0xff, 0x00),
    .selected = QColor(0, 0, 0),
    .selectBoxKind = 1,
    .separator = QColor(0xff, 0xff, 0xff),
    .separatorStyle = 0,
    .horzRowHeight = 1.7f,
    .vertRowHeight = 1.7f,
    .horzCodePlace = 0,
    .horzPagePlace = 0,
    .vertPagePlace = 1,
    .arrowSize = 18,
    .arrow = QColor(0xff, 0xff, 0x00),
    .arrowDimmed = QColor(0x80, 0x80, 0x80),
    .previewStatus = {10, 10},
    .previewHorz = {10, 52},
    .previewVert = {10, 150},
    .previewTexts = {220, 150},
    .infoText = QColor(0, 0, 0),
};

// Small buttons, narrow margins and low rows; the vertical window comes first in the
// preview and the horizontal one keeps the code on the candidates' line.
const TemplateLook kCompactLook{
    .bar = {QColor(0xfb, 0xfa, 0xf7), QColor(0xf1, 0xee, 0xe8), QColor(0xd6, 0xd0, 0xc4), 1, 2,
            Qt::transparent},
    .button = {16, Qt::transparent, Qt::transparent, QColor(0x8a, 0x4b, 0x10), 2},
    .logoRing = QColor(0xc2, 0x41, 0x0c),
    .logoCentre = QColor(0x8a, 0x4b, 0x10),
    .barPadding = 1,
    .panel = {QColor(0xfb, 0xfa, 0xf7), QColor(0xf4, 0xf1, 0xeb), QColor(0xd6, 0xd0, 0xc4), 1, 2,
              Qt::transparent},
    .panelSize = 24,
    .backMargin = 4,
    .textMargins = {5, 3, 5, 3},
    .code = QColor(0x8a, 0x4b, 0x10),
    .number = QColor(0x8a, 0x5a, 0x00),
    .candidate = QColor(0x2b, 0x2a, 0x28),
    .suffix = QColor(0x70, 0x6a, 0x60),
    .selectBox = QColor(0xb4, 0x3c, 0x0a),
    .selected = QColor(0xff, 0xff, 0xff),
    .selectBoxKind = 1,
    .separator = QColor(0xd6, 0xd0, 0xc4),
    .separatorStyle = 1,
    .horzRowHeight = 1.3f,
    .vertRowHeight = 1.3f,
    .horzCodePlace = 2,
    .horzPagePlace = 0,
    .vertPagePlace = 1,
    .arrowSize = 12,
    .arrow = QColor(0x8a, 0x4b, 0x10),
    .arrowDimmed = QColor(0xd6, 0xd0, 0xc4),
    .previewStatus = {10, 10},
    .previewHorz = {10, 200},
    .previewVert = {10, 34},
    .previewTexts = {190, 40},
    .infoText = QColor(0x8a, 0x4b, 0x10),
};

// FindSkinTemplate compares the ids and MakeTemplateSkin finds the look through them, so each id
// has to be unique: of two equal ones, the second could never be reached by id.
constexpr SkinTemplate kTemplates[] = {
    {"light", u"晴空", u"浅色：白底、蓝色圆角选中框",
     "light: white windows, a blue rounded selection box"},
    {"dark", u"墨夜", u"深色：炭灰底、浅色文字", "dark: charcoal windows with light text"},
    {"glass", u"琉璃", u"半透明烟色玻璃，任何桌面上都清楚",
     "glass: translucent smoked panels, readable over any desktop"},
    {"high-contrast", u"高对比", u"高对比：黑底白字、黄色选中框",
     "high contrast: black windows, white text, a yellow selection box"},
    {"compact", u"简竖", u"紧凑：竖排优先、小按钮、窄边距",
     "compact: vertical first, small buttons and narrow margins"},
};
// In the order of kTemplates.
const TemplateLook* const kLooks[] = {&kLightLook, &kDarkLook, &kGlassLook, &kHighContrastLook,
                                      &kCompactLook};
// This compares only the lengths. Two entries swapped in one array would still compile, and a
// template would then get another one's look.
static_assert(std::size(kLooks) == std::size(kTemplates));

// Sizes the bar from its contents: six squares, a 2-pixel gap between neighbours and the padding
// at both ends. The light look has size 20, step 22 and padding 2 + 1 = 3, so its bar is 6 + 110 +
// 20 = 136 wide and 26 high.
void FillStatusBar(CSkinData& skin, const TemplateLook& look) {
    const int size = look.button.size;
    const int step = size + 2;
    // DrawPanel paints the border inside the picture, so its width is added here to keep the row
    // clear of it. The cast drops a fraction: a width of 1.5 would count as 1.
    const int padding = look.barPadding + int(look.bar.borderWidth);
    skin.PutPicture(Status, DrawPanel(2 * padding + 5 * step + size, size + 2 * padding, look.bar));
    skin.PutPicture(Logo, DrawLogo(size, look.logoRing, look.logoCentre));
    SkinParams& p = skin.params;
    // The array index is the position from left to right. In the light look the rectangles start
    // at x = 3, 25, 47, 69, 91 and 113; the last ends at 133, 3 pixels before the edge.
    SkinRect* rects[] = {&p.logoRect,         &p.langButtonRect,   &p.shapeButtonRect,
                         &p.symbolButtonRect, &p.softkbButtonRect, &p.menuButtonRect};
    for (int i = 0; i < 6; ++i)
        *rects[i] = {padding + i * step, padding, size, size};

    const std::pair<SkinPicture, ButtonGlyph> buttons[] = {
        {SChineseButton, ButtonGlyph::SimplifiedChinese},
        {TChineseButton, ButtonGlyph::TraditionalChinese},
        {EnglishButton, ButtonGlyph::English},
        {CapsLockButton, ButtonGlyph::CapsLock},
        {FullShapeButton, ButtonGlyph::FullShape},
        {HalfShapeButton, ButtonGlyph::HalfShape},
        {CSymbolButton, ButtonGlyph::ChineseSymbol},
        {ESymbolButton, ButtonGlyph::EnglishSymbol},
        {SoftkbButton, ButtonGlyph::SoftKeyboard},
        {ConfigButton, ButtonGlyph::Menu},
    };
    for (const auto& [slot, glyph] : buttons)
        skin.PutPicture(slot, DrawButton(glyph, look.button));
}

void FillCandWindows(CSkinData& skin, const TemplateLook& look) {
    SkinParams& p = skin.params;
    const int m = look.backMargin;
    p.horzBackMargins = p.vertBackMargins = {m, m, m, m};
    p.horzTextMargins = p.vertTextMargins = look.textMargins;
    for (SeparatorStyle* separator : {&p.horzSeparator, &p.vertSeparator}) {
        separator->color = BgrOf(look.separator);
        separator->lineStyle = look.separatorStyle;
        // Two pixels less than the text margin, so 8 gives 6 and compact's 5 gives 3. A left text
        // margin below 2 would make the result negative.
        separator->startMargin = separator->endMargin = look.textMargins.left - 2;
        separator->spacing = 2;
    }
    p.horzCodePlace = look.horzCodePlace;
    p.vertCodePlace = 0;
    p.horzCodeColor = p.vertCodeColor = BgrOf(look.code);
    p.horzPageButtonPlace = look.horzPagePlace;
    p.vertPageButtonPlace = look.vertPagePlace;
    // Integer division: an arrow size of 16 gives 5, 18 gives 6 and 12 gives 4.
    p.horzPageButtonOffset = p.vertPageButtonOffset = look.arrowSize / 3;
    for (CandStyle* style : {&p.horzStyle, &p.vertStyle}) {
        style->selectBox = look.selectBoxKind;
        SetStyleColor(*style, NumberColorIndex, BgrOf(look.number));
        SetStyleColor(*style, CandColorIndex, BgrOf(look.candidate));
        SetStyleColor(*style, SuffixColorIndex, BgrOf(look.suffix));
        SetStyleColor(*style, SelectBoxColorIndex, BgrOf(look.selectBox));
        SetStyleColor(*style, SelectedColorIndex, BgrOf(look.selected));
    }
    p.horzStyle.itemHeight = look.horzRowHeight;
    p.vertStyle.itemHeight = look.vertRowHeight;

    skin.PutPicture(HorzCand, DrawPanel(look.panelSize, look.panelSize, look.panel));
    skin.PutPicture(VertCand, DrawPanel(look.panelSize, look.panelSize, look.panel));
    // Each pair is forward, then toEnd: the first turns the arrow to the right, the second adds
    // the bar. The vertical window uses the same left and right arrows as the horizontal one.
    const std::pair<SkinPicture, std::pair<bool, bool>> arrows[] = {
        {HPrevPage, {false, false}}, {HNextPage, {true, false}},  {HHomePage, {false, true}},
        {HEndPage, {true, true}},    {VPrevPage, {false, false}}, {VNextPage, {true, false}},
        {VHomePage, {false, true}},  {VEndPage, {true, true}},
    };
    for (const auto& [slot, kind] : arrows)
        skin.PutPicture(slot, DrawPageArrow(look.arrowSize, kind.first, kind.second, look.arrow,
                                            look.arrowDimmed));
}

// Takes the texts from the template entry and the places from the look. Without a length,
// fromUtf16 reads up to the terminating zero that the literals in kTemplates carry.
void FillPreview(CSkinData& skin, const SkinTemplate& info, const TemplateLook& look) {
    SkinParams& p = skin.params;
    p.previewStatusPos = look.previewStatus;
    p.previewHorzPos = look.previewHorz;
    p.previewVertPos = look.previewVert;
    SetText(p.nameText.text, QString::fromUtf16(info.name));
    SetText(p.versionText.text, QStringLiteral("1.0"));
    SetText(p.authorText.text, QStringLiteral("霁川皮肤编辑器"));
    SetText(p.infoText.text, QString::fromUtf16(info.caption));
    int row = 0;
    for (InfoText* text : {&p.nameText, &p.versionText, &p.authorText, &p.infoText}) {
        text->x = look.previewTexts.x;
        text->y = look.previewTexts.y + kTextStep * row++;
        text->color = BgrOf(look.infoText);
    }
}

} // namespace

// The span refers to the static table, so it and pointers to its entries stay valid until the
// program ends, and the caller must not free them.
std::span<const SkinTemplate> SkinTemplates() {
    return kTemplates;
}

// A linear search with an exact, case-sensitive comparison: "Light" finds nothing. The result
// points into kTemplates itself, never at a copy, and MakeTemplateSkin depends on that for its
// index.
const SkinTemplate* FindSkinTemplate(const QString& id) {
    for (const SkinTemplate& candidate : kTemplates) {
        if (id == QLatin1String(candidate.id))
            return &candidate;
    }
    return nullptr;
}

// Goes by the id alone. The argument may be a copy, whose address would give no index, so the
// entry is looked up again; an id that is not in the table gives nullptr. Name and caption also
// come from the table's entry, so changing them in a copy has no effect.
std::unique_ptr<CSkinData> MakeTemplateSkin(const SkinTemplate& skinTemplate) {
    const SkinTemplate* known = FindSkinTemplate(QLatin1String(skinTemplate.id));
    if (!known)
        return nullptr;
    // Subtracting the array's start gives the entry's index: "glass" is entry 2 and selects
    // kGlassLook.
    const TemplateLook& look = *kLooks[known - kTemplates];
    auto skin = std::make_unique<CSkinData>();
    // Stored at 96 dpi, as the input method's own skins are: the same record on every screen.
    skin->SetNewSkinDefaults(96);
    // The fills follow the defaults so that the look's values replace them. Among themselves they
    // write different fields and picture slots.
    FillStatusBar(*skin, look);
    FillCandWindows(*skin, look);
    FillPreview(*skin, *known, look);
    return skin;
}
