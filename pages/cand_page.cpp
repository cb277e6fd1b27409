#include "cand_page.h"

#include "cand_window.h"
#include "child_controls.h"
#include "drawing_guides.h"
#include "page_dialog.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "up_down_control.h"
#include "window_styles.h"

#include <QLineEdit>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// Extra height of the parameter dialog over its column, at 96 DPI.
constexpr int kHorzParamHeight = 575;
constexpr int kVertParamHeight = 550;

// Labels without a field of their own; an identifier where the page changes the text.
struct LabelRow {
    int section;
    const char16_t* text;
    int x, y, width;
    int id;
    bool horzOnly;
    bool followsPlacement = false; // usable only while the page has page buttons
};
constexpr LabelRow kLabels[] = {
    {SectionBackground, u"背景图片：", 0, 14, 36, -1, false},
    {SectionBackground, u"左不拉伸：", 0, 28, 36, -1, false},
    {SectionBackground, u"上不拉伸：", 77, 28, 36, -1, false},
    {SectionBackground, u"右不拉伸：", 0, 42, 36, -1, false},
    {SectionBackground, u"下不拉伸：", 77, 42, 36, -1, false},
    {SectionBackground, u"拉伸方式：", 0, 55, 36, -1, false},
    {SectionForeground, u"前景图一：", 0, 14, 36, -1, false},
    {SectionForeground, u"对齐方式：", 0, 27, 36, -1, false},
    {SectionForeground, u"前景图二：", 0, 42, 36, -1, false},
    {SectionForeground, u"对齐方式：", 0, 55, 36, -1, false},
    {SectionDisplay, u"左边距：", 0, 14, 36, -1, false},
    {SectionDisplay, u"上边距：", 77, 14, 36, -1, false},
    {SectionDisplay, u"右边距：", 0, 28, 36, -1, false},
    {SectionDisplay, u"下边距：", 77, 28, 36, -1, false},
    {SectionSeparator, u"隔线宽度：", 0, 12, 36, -1, false},
    {SectionSeparator, u"隔线左边距：", 71, 12, 40, CandId::kStartMarginLabel, false},
    {SectionSeparator, u"上下间隔：", 0, 26, 36, CandId::kSpacingLabel, false},
    {SectionSeparator, u"隔线右边距：", 71, 26, 40, CandId::kEndMarginLabel, false},
    {SectionSeparator, u"隔线风格：", 0, 55, 36, -1, false},
    {SectionCode, u"编码位置：", 0, 14, 36, -1, false},
    {SectionCandidates, u"候选项高度：", 0, 99, 44, -1, false},
    {SectionCandidates, u"倍中文字符高度", 82, 99, 77, -1, false},
    {SectionCandidates, u"候选项间距：", 0, 113, 44, -1, true},
    {SectionCandidates, u"倍中文字符宽度", 82, 113, 77, -1, true},
    {SectionPageButtons, u"距　竖　边：", 0, 42, 44, CandId::kDistanceLabel, false, true},
    {SectionPageButtons, u"上页按钮图片：", 0, 57, 48, 4683, false, true},
    {SectionPageButtons, u"下页按钮图片：", 0, 71, 48, 4685, false, true},
    {SectionPageButtons, u"首页按钮图片：", 0, 85, 48, 4687, false, true},
    {SectionPageButtons, u"末页按钮图片：", 0, 99, 48, 4689, false, true},
};

// What a radio button or check box edits in its window.
enum class ButtonBinding {
    TileFlag,    // radio: value 1 sets the window's tile bit, 0 clears it
    DockingFlag, // check box: the window's docking bit number `value` (DockingFlags)
    SelectBox,   // radio: the selection box value
    Placement,   // radio: the page buttons' placement
};

// Radio buttons (a group starts with WS_GROUP) and check boxes, 8 units high; the `fallback`
// radio of a group stands for every stored value the others do not.
struct ButtonRow {
    int section;
    const char16_t* text;
    int x, y, width;
    int id;
    uint32_t style;
    ButtonBinding binds;
    int value;
    bool fallback = false;
};
constexpr uint32_t kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP;
constexpr uint32_t kRadio = BS_AUTORADIOBUTTON, kBox = BS_AUTOCHECKBOX;
using B = ButtonBinding;
constexpr ButtonRow kButtons[] = {
    {SectionBackground, u"拉伸", 36, 55, 41, CandId::kStretch, kFirstRadio, B::TileFlag, 0},
    {SectionBackground, u"平铺", 77, 55, 41, CandId::kTile, kRadio, B::TileFlag, 1},
    {SectionForeground, u"左边", 36, 27, 41, CandId::kFg1Left, kBox, B::DockingFlag, 0},
    {SectionForeground, u"上边", 77, 27, 41, CandId::kFg1Top, kBox, B::DockingFlag, 1},
    {SectionForeground, u"左边", 36, 55, 41, CandId::kFg2Left, kBox, B::DockingFlag, 2},
    {SectionForeground, u"上边", 77, 55, 41, CandId::kFg2Top, kBox, B::DockingFlag, 3},
    {SectionCandidates, u"直角选择框", 0, 13, 54, CandId::kRectBox, kFirstRadio, B::SelectBox, 1},
    {SectionCandidates, u"圆角选择框", 54, 13, 54, CandId::kRoundBox, kRadio, B::SelectBox, 2},
    {SectionCandidates, u"无选择框", 108, 13, 48, CandId::kNoBox, kRadio, B::SelectBox, 0, true},
    // Three radios of 54 units do not fit a row of the column (about 157 units): the third
    // takes a row of its own, and the section's other rows stand one row lower.
    {SectionPageButtons, u"位于编码后", 0, 13, 54, CandId::kAfterCode, kFirstRadio, B::Placement,
     1},
    {SectionPageButtons, u"位于候选后", 54, 13, 54, CandId::kAfterCands, kRadio, B::Placement, 0},
    {SectionPageButtons, u"无翻页按钮", 0, 27, 54, CandId::kNoPageButtons, kRadio, B::Placement, 2,
     true},
};

constexpr const char16_t* kLineStyles[] = {u"实线", u"虚线", u"点线", u"点划线", u"双点划线"};
constexpr const char16_t* kCodePlaces[] = {u"位于候选项上方", u"嵌入应用程序", u"位于候选项左侧"};

// Drop-down lists at x 36, 107 units wide; the vertical window offers the first `vertCount`
// entries.
struct ChoiceRow {
    int section;
    int id, y;
    const char16_t* const* texts;
    int horzCount, vertCount;
    enum Member { LineStyle, CodePlace } member;
};
constexpr ChoiceRow kChoices[] = {
    {SectionSeparator, CandId::kLineStyle, 54, kLineStyles, 5, 5, ChoiceRow::LineStyle},
    {SectionCode, CandId::kCodePlace, 13, kCodePlaces, 3, 2, ChoiceRow::CodePlace},
};

IntField ChoiceField(const ChoiceRow& row, const CandWindowFields& window) {
    return row.member == ChoiceRow::LineStyle
               ? IntField{window.separator + offsetof(SeparatorStyle, lineStyle), 1}
               : IntField{window.codePlace, sizeof(int32_t)};
}

// Decimal fields at x 44, 34 units wide, on a member of the window's CandStyle.
struct DecimalRow {
    int section;
    int id, y;
    std::size_t member;
    bool horzOnly;
};
constexpr DecimalRow kDecimals[] = {
    {SectionCandidates, CandId::kItemHeight, 98, offsetof(CandStyle, itemHeight), false},
    {SectionCandidates, CandId::kItemSpacing, 112, offsetof(CandStyle, itemSpacing), true},
};

// The placement radio of a stored placement: 1 after the code, 0 after the candidates, any
// other value none.
int PlacementRadio(int placement) {
    return placement == 1   ? CandId::kAfterCode
           : placement == 0 ? CandId::kAfterCands
                            : CandId::kNoPageButtons;
}

// The docking bits of the two foreground pictures: left and top of the first, then the second.
std::array<uint32_t, 4> DockingFlags(const CandWindowFields& window) {
    return {window.fg1Left, window.fg1Top, window.fg2Left, window.fg2Top};
}

bool IsPlacementRadio(int id) {
    return id == CandId::kAfterCode || id == CandId::kAfterCands || id == CandId::kNoPageButtons;
}

} // namespace

// --- Drawing --------------------------------------------------------------------------------

PicturePtr CCandImageDialog::DrawSkinPicture(const QPaintDevice& dc) {
    m_marginLines.reset();
    return DrawCandWindow(*Skin(), dc, !m_vertical, View().sample);
}

std::vector<DrawingGuide> CCandImageDialog::SkinGuides(const QPaintDevice& dc) const {
    return CandWindowGuides(*Skin(), dc, !m_vertical, View().sample);
}

const std::vector<CandMarginLine>& CCandImageDialog::MarginLines() {
    if (!m_marginLines) {
        const QImage dc = CreateDeviceContext(DrawnDpi());
        m_marginLines = Skin() ? CandMarginLines(*Skin(), dc, !m_vertical, View().sample)
                               : std::vector<CandMarginLine>{};
    }
    return *m_marginLines;
}

int CCandImageDialog::LineAt(QPoint device) {
    if (!View().guides || !Skin())
        return -1;
    std::vector<QLine> lines;
    for (const CandMarginLine& line : MarginLines())
        lines.push_back(line.line);
    return HitLine(lines, device, PictureOriginInClient(), View().zoom, GripSize());
}

int CCandImageDialog::MarginField(const CandMarginLine& line) const {
    const CandNumberRow::Record record =
        line.displayArea ? CandNumberRow::TextMargins : CandNumberRow::BackMargins;
    const std::size_t offsets[4] = {offsetof(Margins, left), offsetof(Margins, top),
                                    offsetof(Margins, right), offsetof(Margins, bottom)};
    const std::size_t member = offsets[int(line.side)];
    for (const CandNumberRow& row : kCandNumberRows) {
        if (row.record == record && row.memberOffset == member)
            return row.editId;
    }
    return -1;
}

std::optional<CSkinImageDialog::DragGrab> CCandImageDialog::GrabAt(QPoint device) {
    const int index = LineAt(device);
    if (index < 0)
        return std::nullopt;
    const CandMarginLine& line = MarginLines()[index];
    const int editId = MarginField(line);
    if (editId < 0)
        return std::nullopt;
    // A far edge's margin grows as its line goes in, towards the window's middle.
    const int along = line.side == MarginSide::Left || line.side == MarginSide::Top ? 1 : -1;
    const bool across = line.side == MarginSide::Left || line.side == MarginSide::Right;
    DragField field{editId, FieldColumn()->NumberFieldValue(editId),
                    FieldColumn()->NumberRange(editId), across ? along : 0, across ? 0 : along};
    return DragGrab{{field}, QString(), 96, editId};
}

Qt::CursorShape CCandImageDialog::HoverCursor(QPoint device) {
    const int index = LineAt(device);
    if (index < 0)
        return Qt::ArrowCursor;
    const MarginSide side = MarginLines()[index].side;
    return side == MarginSide::Left || side == MarginSide::Right ? Qt::SizeHorCursor
                                                                 : Qt::SizeVerCursor;
}

// --- Parameters -----------------------------------------------------------------------------

CCandParamDialog::CCandParamDialog(bool vertical, const int* helpOn, Prompts& prompts)
    : CSkinParamDialog(vertical ? PageVertCand : PageHorzCand, helpOn, prompts),
      m_vertical(vertical) {}

int CCandParamDialog::ReadInt(std::size_t offset) const {
    return ReadIntField(Skin()->params, {offset, sizeof(int32_t)});
}

void CCandParamDialog::WriteInt(std::size_t offset, int value) {
    WriteIntField(Skin()->params, {offset, sizeof(int32_t)}, value);
}

CandStyle& CCandParamDialog::Style() {
    return m_vertical ? Skin()->params.vertStyle : Skin()->params.horzStyle;
}

SeparatorStyle& CCandParamDialog::Separator() {
    return m_vertical ? Skin()->params.vertSeparator : Skin()->params.horzSeparator;
}

bool CCandParamDialog::OnInitDialog() {
    if (CSkinData* skin = Skin()) {
        // The sample text of the drawing is set in the standard face and size on this page.
        skin->horzFontFace = QStringLiteral("微软雅黑");
        skin->vertFontFace = skin->horzFontFace;
        skin->horzFontSize = 12;
        skin->vertFontSize = 12;
    }
    return CSkinParamDialog::OnInitDialog();
}

void CCandParamDialog::BuildSections() {
    for (int i = 0; i < int(kCandSections.size()); ++i) {
        const CandSection& section = kCandSections[i];
        const QPoint origin =
            AddSection({section.title, m_vertical ? section.yVert : section.yHorz, 40,
                        section.helpHeading, m_vertical ? section.helpVert : section.helpHorz});
        BuildSection(i, origin);
    }
}

void CCandParamDialog::BuildSection(int section, QPoint o) {
    const CandWindowFields& window = Window();
    const int x = o.x(), y = o.y();
    if (section == SectionPageButtons) {
        // A plain label over the title in the title's colour; the pointer passes through it to
        // the title, whose help would otherwise never show.
        QWidget* label = AddLabel(QStringLiteral("翻页按钮"), x, y, 56, 8, IDC_TITLE);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (const LabelRow& row : kLabels) {
        if (row.section != section || (row.horzOnly && m_vertical))
            continue;
        AddLabel(QString::fromUtf16(row.text), x + row.x, y + row.y, row.width, 8, row.id);
        if (row.followsPlacement)
            m_placementControls.push_back(row.id);
    }
    for (const CandPictureRow& row : kCandPictureRows) {
        if (row.section == section) {
            AddPictureField(window.*row.slot, x + row.x, y + row.y, row.width, 10, row.fieldId,
                            x + 131, y + row.y - 1, row.browseId);
            if (row.enablesFirst <= row.enablesLast)
                EnableWhileFilled(row.fieldId, row.enablesFirst, row.enablesLast);
            if (row.followsPlacement)
                m_placementControls.push_back(row.fieldId);
        }
    }
    for (const CandNumberRow& row : kCandNumberRows) {
        if (row.section != section)
            continue;
        AddNumberField(CandNumberField(row, window), x + row.x, y + row.y, 30, 10, row.editId,
                       row.spinId, row.minimum, row.maximum);
        if (row.followsPlacement)
            m_placementControls.insert(m_placementControls.end(), {row.editId, row.spinId});
    }
    for (const CandColourRow& row : kCandColourRows) {
        if (row.section != section)
            continue;
        AddLabel(QString::fromUtf16(row.label), x, y + row.y + 1, row.labelWidth, 8);
        AddColourField(CandColour(row, window), x + row.x, y + row.y, row.swatchWidth, row.swatchId,
                       x + 105, x + 125, y + row.y - 1, row.pickId, row.chooseId);
    }
    BuildControls(section, o);
}

void CCandParamDialog::BuildControls(int section, QPoint o) {
    const int x = o.x(), y = o.y();
    for (const ButtonRow& row : kButtons) {
        if (row.section != section)
            continue;
        AddControl(kButtonClass, QString::fromUtf16(row.text), row.style, x + row.x, y + row.y,
                   row.width, 8, row.id);
        BindButton(row.id);
    }
    for (const ChoiceRow& row : kChoices) {
        if (row.section != section)
            continue;
        QWidget* combo = AddControl(kComboBoxClass, QString(), CBS_DROPDOWNLIST | CBS_AUTOHSCROLL,
                                    x + 36, y + row.y, 107, 60, row.id);
        const int count = m_vertical ? row.vertCount : row.horzCount;
        for (int i = 0; i < count; ++i)
            AddComboItem(combo, QString::fromUtf16(row.texts[i]));
        BindChoice(row.id, ChoiceField(row, Window()));
    }
    for (const DecimalRow& row : kDecimals) {
        if (row.section != section || (row.horzOnly && m_vertical))
            continue;
        AddControl(kEditClass, QString(), WS_BORDER | ES_AUTOHSCROLL, x + 44, y + row.y, 34, 10,
                   row.id);
        BindDecimal(row.id, Window().style + row.member);
    }
    if (section == SectionPageButtons) {
        AddLabel(QString(), x + 80, y + 42, 80, 8, CandId::kDistanceNote);
        m_placementControls.push_back(CandId::kDistanceNote);
        const int placement = Skin() ? ReadInt(Window().pageButtonPlace) : 2;
        CheckPlacement(placement);
        ApplyDistanceRule(placement);
    }
}

void CCandParamDialog::BindButton(int id) {
    const CandWindowFields& window = Window();
    for (const ButtonRow& row : kButtons) {
        if (row.id != id)
            continue;
        switch (row.binds) {
        case ButtonBinding::TileFlag:
            BindFlagRadio(id, window.tileFlag, row.value != 0);
            break;
        case ButtonBinding::DockingFlag:
            BindFlag(id, DockingFlags(window)[std::size_t(row.value)]);
            break;
        case ButtonBinding::SelectBox:
            BindRadio(id, {window.style + offsetof(CandStyle, selectBox), 1}, row.value,
                      row.fallback);
            break;
        case ButtonBinding::Placement:
            BindRadio(id, {window.pageButtonPlace, sizeof(int32_t)}, row.value, row.fallback);
            break;
        }
    }
}

void CCandParamDialog::LoadButtons(int section) {
    for (const ButtonRow& row : kButtons)
        if (row.section == section)
            LoadField(row.id);
}

void CCandParamDialog::CheckPlacement(int placement) {
    SetControlChecked(GetDlgItem(PlacementRadio(placement)), true);
}

void CCandParamDialog::ApplyDistanceRule(int placement) {
    const IntRange range = DistanceRange(m_vertical, placement);
    const bool signedDistance = range.minimum < 0;
    auto* spin = static_cast<UpDownControl*>(GetDlgItem(CandId::kDistanceSpin));
    if (spin)
        spin->SetRange(range.minimum, range.maximum);
    SetControlText(GetDlgItem(CandId::kDistanceNote),
                   signedDistance ? QStringLiteral("（左正右负）") : QStringLiteral("（距右边）"));
}

void CCandParamDialog::EnablePageButtonControls(int placement) {
    for (int id : m_placementControls)
        EnableControl(GetDlgItem(id), placement != 2);
}

void CCandParamDialog::ShowCodePlace(int codePlace) {
    const SeparatorLabels labels = SeparatorLabelsFor(codePlace);
    SetControlText(GetDlgItem(CandId::kStartMarginLabel), QString::fromUtf16(labels.startMargin));
    SetControlText(GetDlgItem(CandId::kEndMarginLabel), QString::fromUtf16(labels.endMargin));
    SetControlText(GetDlgItem(CandId::kSpacingLabel), QString::fromUtf16(labels.spacing));
    NameFieldsForAssistiveTools();
    // After the code string only while the code stands above the candidates.
    EnableControl(GetDlgItem(CandId::kAfterCode), codePlace == 0);
}

void CCandParamDialog::LoadValues() {
    CSkinData* skin = Skin();
    if (!skin)
        return;
    const CandWindowFields& window = Window();
    auto loadNumbers = [&](int section) {
        for (const CandNumberRow& row : kCandNumberRows)
            if (row.section == section)
                LoadNumberField(row.editId);
    };

    LoadPictureField(CandId::kBackground);
    loadNumbers(SectionBackground);
    LoadButtons(SectionBackground);
    loadNumbers(SectionDisplay);
    LoadPictureField(CandId::kForeground1);
    LoadPictureField(CandId::kForeground2);
    LoadButtons(SectionForeground);

    loadNumbers(SectionSeparator);
    LoadField(CandId::kLineStyle);
    LoadField(CandId::kCodePlace);
    ShowCodePlace(ReadInt(window.codePlace));
    LoadButtons(SectionCandidates);
    for (const CandColourRow& row : kCandColourRows)
        RepaintSwatch(row.swatchId);
    LoadField(CandId::kItemHeight);
    LoadField(CandId::kItemSpacing);

    // The distance's range follows the placement before the distance is shown, so a negative
    // distance of the vertical window is not cut to 0 by the range of the skin shown before.
    const int placement = ReadInt(window.pageButtonPlace);
    LoadButtons(SectionPageButtons);
    ApplyDistanceRule(placement);
    LoadNumberField(CandId::kDistanceEdit);
    for (int id : {CandId::kNextPage, CandId::kPrevPage, CandId::kHomePage, CandId::kEndPage})
        LoadPictureField(id);
    const bool anyPageButton =
        skin->HasPicture(window.prevPage) || skin->HasPicture(window.nextPage) ||
        skin->HasPicture(window.homePage) || skin->HasPicture(window.endPage);
    // Without any page button picture there is nothing to place; the stored placement stays.
    const int shownPlacement = anyPageButton ? placement : 2;
    if (!anyPageButton)
        CheckPlacement(2);
    EnablePageButtonControls(shownPlacement);
}

void CCandParamDialog::OnFieldCommand(int notifyCode, int id, QWidget*) {
    // The base has written the value; what else the page shows follows it.
    if (notifyCode == BN_CLICKED && IsPlacementRadio(id) && IsControlChecked(GetDlgItem(id)))
        OnPlacementClicked();
    else if (notifyCode == CBN_SELCHANGE && id == CandId::kCodePlace)
        ShowCodePlace(ReadInt(Window().codePlace));
}

void CCandParamDialog::OnPlacementClicked() {
    const CandWindowFields& window = Window();
    const int placement = ReadInt(window.pageButtonPlace);
    int distance = ReadInt(window.pageButtonOffset);
    if (placement == 1)
        distance = std::abs(distance);
    ApplyDistanceRule(placement);
    // Its write-back stores the distance: a negative one turns positive after the code.
    if (auto* spin = static_cast<UpDownControl*>(GetDlgItem(CandId::kDistanceSpin)))
        spin->SetPos(distance);
    EnablePageButtonControls(placement);
}

// --- Page -----------------------------------------------------------------------------------

CCandPage::CCandPage(bool vertical, const int* helpOn, Prompts& prompts)
    : CSkinEditPage(vertical ? PageVertCand : PageHorzCand, helpOn, prompts), m_vertical(vertical) {
}

CCandPage::~CCandPage() = default;

void CCandPage::CreateDialogs() {
    m_paramDialog = std::make_unique<CCandParamDialog>(m_vertical, HelpSwitch(), PagePrompts());
    CreateParamDialog(*m_paramDialog, m_vertical ? kVertParamHeight : kHorzParamHeight);
    m_drawingDialog = std::make_unique<CCandImageDialog>(m_vertical);
    CreateDrawingDialog(*m_drawingDialog);
}
