#include "preview_page.h"

#include "child_controls.h"
#include "page_dialog.h"
#include "preview.h"
#include "preview_rules.h"
#include "preview_sections.h"
#include "scroll_container.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "window_styles.h"

#include <QLineEdit>

namespace {

// The parameter dialog is this much narrower and taller than its column, at 96 DPI.
constexpr int kPreviewParamNarrower = 17;
constexpr int kPreviewParamTaller = 80;

// The information text whose section holds the control.
const PreviewTextSection* TextSectionOf(int id) {
    for (const PreviewTextSection& section : kPreviewTextSections)
        if (id >= section.textEditId && id <= section.FontButtonId())
            return &section;
    return nullptr;
}

} // namespace

// --- Drawing --------------------------------------------------------------------------------

PicturePtr CPreviewImageDialog::DrawSkinPicture(const QPaintDevice& dc) {
    return DrawPreview(*Skin(), dc, View().sample);
}

// --- Parameters -----------------------------------------------------------------------------

CPreviewParamDialog::CPreviewParamDialog(const int* helpOn, Prompts& prompts)
    : CSkinParamDialog(PagePreview, helpOn, prompts), m_prompts(prompts) {}

void CPreviewParamDialog::BuildSections() {
    BuildPositionSection();
    for (const PreviewTextSection& section : kPreviewTextSections)
        BuildTextSection(section);
}

void CPreviewParamDialog::BuildPositionSection() {
    const QPoint o = AddSection(kPreviewTitle);
    for (std::size_t i = 0; i < kPreviewPositionRows.size(); ++i) {
        const PreviewPositionRow& row = kPreviewPositionRows[i];
        const int rowY = o.y() + 14 * int(i);
        AddLabel(QString::fromUtf16(row.label), o.x(), rowY + 15, 38, 8);
        AddLabel(QStringLiteral("x  ="), 45, rowY + 15, 20, 8);
        AddNumberField(PointMember(row.pointOffset, 0), 65, rowY + 14, 30, 10, row.xEditId,
                       row.xEditId + 1, kPreviewNumberMin, kPreviewNumberMax);
        AddLabel(QStringLiteral("y  ="), 100, rowY + 15, 20, 8);
        AddNumberField(PointMember(row.pointOffset, 1), 120, rowY + 14, 30, 10, row.xEditId + 2,
                       row.xEditId + 3, kPreviewNumberMin, kPreviewNumberMax);
    }
}

void CPreviewParamDialog::BuildTextSection(const PreviewTextSection& section) {
    const int x = CSkinParamDialog::kSectionX, y = section.y;
    // Only the first section's title has help, so the others are plain titles.
    AddLabel(QString::fromUtf16(section.title), x, y, 56, 8, IDC_TITLE);

    const int textY = y + section.textRowDrop;
    AddLabel(QString::fromUtf16(section.textLabel), x, textY + 14, 36, 8);
    QWidget* text = AddControl(kEditClass, QString(), WS_BORDER | ES_AUTOHSCROLL, 43, textY + 13,
                               107, 10, section.textEditId);
    // The field holds no more than the skin keeps, so what it shows is what is stored.
    if (auto* edit = qobject_cast<QLineEdit*>(text))
        edit->setMaxLength(kInfoTextLimit);

    const int lowerY = y + section.lowerRowsDrop;
    const std::size_t position = section.infoOffset + offsetof(InfoText, x);
    AddLabel(QStringLiteral("绘制位置："), x, lowerY + 29, 38, 8);
    AddLabel(QStringLiteral("x  ="), 45, lowerY + 29, 20, 8);
    AddNumberField(PointMember(position, 0), 65, lowerY + 28, 30, 10, section.XEditId(),
                   section.XEditId() + 1, kPreviewNumberMin, kPreviewNumberMax);
    AddLabel(QStringLiteral("y  ="), 100, lowerY + 29, 20, 8);
    AddNumberField(PointMember(position, 1), 120, lowerY + 28, 30, 10, section.YEditId(),
                   section.YEditId() + 1, kPreviewNumberMin, kPreviewNumberMax);

    AddLabel(QStringLiteral("绘制字体颜色："), x, lowerY + 44, 56, 8);
    AddControl(kButtonClass, QStringLiteral("..."), BS_FLAT, 65, lowerY + 43, 30, 11,
               section.FontButtonId());
}

InfoText* CPreviewParamDialog::InfoOf(const PreviewTextSection& section) const {
    if (!Skin())
        return nullptr;
    auto* record = reinterpret_cast<unsigned char*>(&Skin()->params);
    return reinterpret_cast<InfoText*>(record + section.infoOffset);
}

void CPreviewParamDialog::LoadValues() {
    for (const PreviewPositionRow& row : kPreviewPositionRows) {
        LoadNumberField(row.xEditId);
        LoadNumberField(row.xEditId + 2);
    }
    for (const PreviewTextSection& section : kPreviewTextSections) {
        if (InfoText* item = InfoOf(section)) {
            const QString text = TextOf(item->text);
            QWidget* edit = GetDlgItem(section.textEditId);
            SetControlText(edit, text);
            // The field holds 30 characters; a longer text stays stored as it is until edited.
            MarkField(edit, text == CutInfoText(text)
                                ? QString()
                                : QStringLiteral("皮肤中的文字长于%1个字符，此处只显示前%1个。")
                                      .arg(kInfoTextLimit));
        }
        LoadNumberField(section.XEditId());
        LoadNumberField(section.YEditId());
    }
}

void CPreviewParamDialog::OnFieldCommand(int notifyCode, int id, QWidget* control) {
    const PreviewTextSection* section = TextSectionOf(id);
    InfoText* item = section ? InfoOf(*section) : nullptr;
    if (!item)
        return;
    // The base reports what changed: OK in the font dialog without a change reports nothing.
    if (notifyCode == EN_CHANGE && id == section->textEditId)
        ApplyInfoText(*item, ControlText(control));
    else if (notifyCode == BN_CLICKED && id == section->FontButtonId())
        PickFont(item->font, &item->color);
}

bool CPreviewParamDialog::PickFont(LogFont& font, uint32_t* color) {
    // The record's height is in pixels of the screen the font was chosen on.
    const QImage screen = CreateDeviceContext(GetWindowDpi(this).y);
    const std::optional<FontChoice> chosen = m_prompts.ChooseFont(
        FontChoiceOf(font, color ? std::optional<uint32_t>(*color) : std::nullopt, screen));
    if (!chosen)
        return false;
    ApplyFontChoice(*chosen, screen, font, color);
    return true;
}

// --- Page -----------------------------------------------------------------------------------

CPreviewPage::CPreviewPage(const int* helpOn, Prompts& prompts)
    : CSkinEditPage(PagePreview, helpOn, prompts) {}

CPreviewPage::~CPreviewPage() = default;

void CPreviewPage::CreateDialogs() {
    m_paramDialog = std::make_unique<CPreviewParamDialog>(HelpSwitch(), PagePrompts());
    const QSize column = ParamContainer()->ClientSize();
    CreateParamDialog(*m_paramDialog,
                      RectLTRB{0, 0, column.width() - ScaleForDpiX(this, kPreviewParamNarrower),
                               column.height() + ScaleForDpiY(this, kPreviewParamTaller)});
    m_drawingDialog = std::make_unique<CPreviewImageDialog>();
    CreateDrawingDialog(*m_drawingDialog);
}
