#include "status_page.h"

#include "drawing_guides.h"
#include "scroll_container.h"
#include "skin_data.h"
#include "status_bar.h"

namespace {

// Extra height of the parameter dialog over its column, at 96 DPI.
constexpr int kStatusParamHeight = 375;

} // namespace

// --- Drawing --------------------------------------------------------------------------------

QSize CStatusImageDialog::BackgroundSize() const {
    const Picture* background = Skin() ? Skin()->GetPicture(Status) : nullptr;
    return background ? QSize(background->Width(), background->Height()) : QSize();
}

PicturePtr CStatusImageDialog::DrawSkinPicture(const QPaintDevice&) {
    return DrawStatusBar(*Skin(), m_states.language, m_states.shape, m_states.symbol);
}

std::vector<DrawingGuide> CStatusImageDialog::SkinGuides(const QPaintDevice&) const {
    return StatusBarGuides(Skin()->params);
}

std::optional<QSize> CStatusImageDialog::KnownPictureSize() const {
    const QSize background = BackgroundSize();
    return background.isEmpty() ? std::nullopt : std::optional<QSize>(background);
}

PicturePtr CStatusImageDialog::DrawSkinPicturePart(const QPaintDevice&, QRect part) {
    return DrawStatusBarPart(*Skin(), m_states.language, m_states.shape, m_states.symbol, part);
}

QPoint CStatusImageDialog::PictureOrigin(QSize, QSize client) const {
    const QSize background = BackgroundSize();
    const QPoint centred = StatusBarOrigin(client, background);
    return {client.width() > background.width() ? centred.x() : 0, centred.y()};
}

void CStatusImageDialog::OnLButtonDown(const QPoint& point) {
    const QSize background = BackgroundSize();
    if (background.isEmpty())
        return;
    // Hit in the unzoomed status bar, where the rectangles of the record are.
    const Zoom zoom = View().zoom;
    const QPoint origin = PlacedOrigin(background, UnzoomSize(DeviceClientSize(), zoom));
    const StatusButtonHit hit =
        HitStatusButton(Skin()->params, origin, SkinPixelAt(ToDevicePixels(point), zoom));
    if (hit == StatusButtonHit::None)
        return;
    ApplyStatusClick(m_states, hit);
    repaint();
}

// --- Parameters -----------------------------------------------------------------------------

CStatusParamDialog::CStatusParamDialog(const int* helpOn, Prompts& prompts)
    : CSkinParamDialog(PageStatus, helpOn, prompts) {}

// --- Page -----------------------------------------------------------------------------------

CStatusPage::CStatusPage(const int* helpOn, Prompts& prompts)
    : CSkinEditPage(PageStatus, helpOn, prompts) {}

CStatusPage::~CStatusPage() = default;

void CStatusPage::CreateDialogs() {
    m_paramDialog = std::make_unique<CStatusParamDialog>(HelpSwitch(), PagePrompts());
    if (CreateParamDialog(*m_paramDialog, kStatusParamHeight))
        ParamContainer()->SetVerticalScrollPosition(0);
    m_drawingDialog = std::make_unique<CStatusImageDialog>();
    CreateDrawingDialog(*m_drawingDialog);
}

void CStatusPage::LayoutDrawing() {
    if (DrawingPictureSize().isEmpty()) {
        // No status bar: the drawing shows a white area, never a picture the skin lost.
        m_drawingDialog->repaint();
        return;
    }
    CSkinEditPage::LayoutDrawing();
}

QSize CStatusPage::DrawingPictureSize() const {
    // The status bar is as large as its background picture.
    const Picture* background = Skin() ? Skin()->GetPicture(Status) : nullptr;
    if (!background || background->Width() <= 0)
        return {};
    return m_drawingDialog->LogicalSizeOf({background->Width(), background->Height()});
}
