#include "preview_page.h"

#include "preview.h"
#include "scroll_container.h"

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
