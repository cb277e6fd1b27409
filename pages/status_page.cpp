#include "status_page.h"

#include "drawing_guides.h"
#include "scroll_container.h"
#include "skin_data.h"
#include "status_bar.h"
#include "status_sections.h"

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

void CStatusParamDialog::BuildSections() {
    for (const StatusSection& section : kStatusSections) {
        const QPoint o = AddSection(section.title);
        const int x = o.x(), y = o.y();
        if (section.rectOffset != kNoRect) {
            const QString position = QString::fromUtf16(section.positionLabel);
            const QString size = QString::fromUtf16(section.sizeLabel);
            // Two rows: x and y, then cx and cy.
            const char16_t* names[4] = {u"x  =", u"y  =", u"cx =", u"cy ="};
            for (int i = 0; i < 4; ++i) {
                const int row = i / 2, column = i % 2;
                const int rowY = y + 13 + 14 * row;
                if (column == 0)
                    AddLabel(row == 0 ? position : size, x, rowY, 38, 8);
                AddLabel(QString::fromUtf16(names[i]), x + 38 + 55 * column, rowY, 20, 8);
                AddNumberField(RectMember(section.rectOffset, i), x + 58 + 55 * column, rowY - 1,
                               30, 10, section.firstEditId + i, section.firstSpinId + i,
                               kStatusNumberMin, kStatusNumberMax);
            }
        }
        for (int k = 0; k < section.rowCount; ++k) {
            const StatusPictureRow& row = section.rows[k];
            const int rowY = y + section.firstRowY + 14 * k;
            AddLabel(QString::fromUtf16(row.label), x, rowY, 36, 8);
            // The background's browse button is the one Enter presses.
            AddPictureField(row.slot, x + 36, rowY - 1, 93, 10, row.fieldId, x + 131, rowY - 2,
                            row.browseId, row.fieldId == kStatusBackgroundField);
            // Without a background there is no status bar: nothing else can be set.
            if (row.enablesFirst <= row.enablesLast)
                EnableWhileFilled(row.fieldId, row.enablesFirst, row.enablesLast);
        }
    }
}

void CStatusParamDialog::LoadValues() {
    for (const StatusSection& section : kStatusSections) {
        if (section.rectOffset != kNoRect) {
            for (int i = 0; i < 4; ++i)
                LoadNumberField(section.firstEditId + i);
        }
        for (int k = 0; k < section.rowCount; ++k)
            LoadPictureField(section.rows[k].fieldId);
    }
}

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
