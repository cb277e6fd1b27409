#include "cand_page.h"

#include "cand_window.h"
#include "child_controls.h"
#include "drawing_guides.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "up_down_control.h"
#include "window_styles.h"

#include <cstdlib>

namespace {

// Extra height of the parameter dialog over its column, at 96 DPI.
constexpr int kHorzParamHeight = 575;
// Smaller than the horizontal height because the vertical column has no item spacing row; its last
// section starts at 412 instead of 426.
constexpr int kVertParamHeight = 550;

// The placement radio of a stored placement: 1 after the code, 0 after the candidates, any
// other value none.
int PlacementRadio(int placement) {
    // The no-button radio corresponds to 2 in the record, the value OnPlacementClicked writes for
    // it.
    return placement == 1   ? CandId::kAfterCode
           : placement == 0 ? CandId::kAfterCands
                            : CandId::kNoPageButtons;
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

// Takes the same skin, device, direction and sample as DrawSkinPicture, so the guides are worked
// out for the picture being shown. It needs a skin too.
std::vector<DrawingGuide> CCandImageDialog::SkinGuides(const QPaintDevice& dc) const {
    return CandWindowGuides(*Skin(), dc, !m_vertical, View().sample);
}

const std::vector<CandMarginLine>& CCandImageDialog::MarginLines() {
    if (!m_marginLines) {
        const QImage dc = CreateDeviceContext(DrawingDpi());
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
    // By MarginSide: left, top, right, bottom.
    static constexpr const char16_t* kNinePiece[4] = {u"背景设置：左不拉伸", u"背景设置：上不拉伸",
                                                      u"背景设置：右不拉伸", u"背景设置：下不拉伸"};
    static constexpr const char16_t* kDisplayArea[4] = {
        u"显示区设置：左边距", u"显示区设置：上边距", u"显示区设置：右边距", u"显示区设置：下边距"};
    const char16_t* row = (line.displayArea ? kDisplayArea : kNinePiece)[int(line.side)];
    return FieldControlId(m_vertical ? PageVertCand : PageHorzCand, QStringView(row));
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

// The offset counts bytes from the start of SkinParams, normally taken from Window(), and must
// belong to a four-byte member. Needs a skin.
int CCandParamDialog::ReadInt(std::size_t offset) const {
    return ReadIntField(Skin()->params, {offset, sizeof(int32_t)});
}

// Sets the sample fonts of both directions whichever window the page shows, and does so ahead of
// the base class's own initialisation. With no skin that step is skipped and the initialisation
// still runs.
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
    CSkinParamDialog::BuildSections();
    const int placement = Skin() ? ReadInt(Window().pageButtonPlace) : 2;
    CheckPlacement(placement);
    ApplyDistanceRule(placement);
}

// Touches the radio and not the record, which lets LoadValues show "none" for a skin whose stored
// placement is something else.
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
    EnableRowsFollowing(FieldFollows::Placement, placement != 2);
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
    // The background first: what it enables comes before what the other rows enable.
    LoadRows(SectionBackground);
    LoadRows(SectionDisplay);
    LoadRows(SectionForeground);
    LoadRows(SectionSeparator);
    LoadRows(SectionCode);
    ShowCodePlace(ReadInt(window.codePlace));
    LoadRows(SectionCandidates);

    // The distance's range follows the placement before the distance is shown, so a negative
    // distance of the vertical window is not cut to 0 by the range of the skin shown before.
    const int placement = ReadInt(window.pageButtonPlace);
    ApplyDistanceRule(placement);
    LoadRows(SectionPageButtons);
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

// Each dialog is put in its member before the base class's create call, so ParamDialog() and
// DrawingDialog() already return it during that call.
void CCandPage::CreateDialogs() {
    m_paramDialog = std::make_unique<CCandParamDialog>(m_vertical, HelpSwitch(), PagePrompts());
    CreateParamDialog(*m_paramDialog, m_vertical ? kVertParamHeight : kHorzParamHeight);
    m_drawingDialog = std::make_unique<CCandImageDialog>(m_vertical);
    CreateDrawingDialog(*m_drawingDialog);
}
