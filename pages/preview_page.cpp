#include "preview_page.h"

#include "child_controls.h"
#include "page_dialog.h"
#include "preview.h"
#include "preview_sections.h"
#include "scroll_container.h"
#include "skin_data.h"
#include "window_styles.h"

namespace {

// The parameter dialog is this much narrower and taller than its column, at 96 DPI.
constexpr int kPreviewParamNarrower = 17;
constexpr int kPreviewParamTaller = 80;

} // namespace

// --- Drawing --------------------------------------------------------------------------------

PicturePtr CPreviewImageDialog::DrawSkinPicture(const QPaintDevice& dc) {
    return DrawPreview(*Skin(), dc, View().sample);
}

// --- Parameters -----------------------------------------------------------------------------

CPreviewParamDialog::CPreviewParamDialog(const int* helpOn, Prompts& prompts)
    : CSkinParamDialog(PagePreview, helpOn, prompts) {}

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
    AddControl(kEditClass, QString(), WS_BORDER | ES_AUTOHSCROLL, 43, textY + 13, 107, 10,
               section.textEditId);
    BindText(section.textEditId, section.infoOffset);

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
    BindFont(section.FontButtonId(), section.infoOffset);
}

void CPreviewParamDialog::LoadValues() {
    for (const PreviewPositionRow& row : kPreviewPositionRows) {
        LoadNumberField(row.xEditId);
        LoadNumberField(row.xEditId + 2);
    }
    for (const PreviewTextSection& section : kPreviewTextSections) {
        LoadField(section.textEditId);
        LoadNumberField(section.XEditId());
        LoadNumberField(section.YEditId());
    }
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
