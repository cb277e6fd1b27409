#include "status_page.h"

#include "drawing_guides.h"
#include "scroll_container.h"
#include "skin_data.h"
#include "status_bar.h"
#include "status_sections.h"

#include <QPainter>
#include <cstring>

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

QPoint CStatusImageDialog::StatusOrigin() const {
    const int zoom = View().zoom;
    return PlacedOrigin(BackgroundSize(), UnzoomSize(DeviceClientSize(), zoom)) * zoom;
}

QRect CStatusImageDialog::SectionBox(int section) const {
    if (section < 0 || section >= int(kStatusSections.size()) ||
        kStatusSections[section].rectOffset == kNoRect || !Skin())
        return {};
    SkinRect rect;
    std::memcpy(
        &rect, reinterpret_cast<const char*>(&Skin()->params) + kStatusSections[section].rectOffset,
        sizeof rect);
    return QRect(rect.x, rect.y, rect.cx, rect.cy);
}

std::pair<int, RectGrip> CStatusImageDialog::Hit(QPoint device) const {
    if (BackgroundSize().isEmpty())
        return {-1, RectGrip::None};
    const QPoint origin = StatusOrigin();
    const int zoom = View().zoom;
    if (const RectGrip grip =
            HitRect(SectionBox(m_selected), device, origin, zoom, true, GripSize());
        grip != RectGrip::None)
        return {m_selected, grip};
    // The buttons are drawn over the logo, later ones over earlier ones.
    for (int section = int(kStatusSections.size()) - 1; section >= 0; --section) {
        if (HitRect(SectionBox(section), device, origin, zoom, false, 0) == RectGrip::Body)
            return {section, RectGrip::Body};
    }
    return {-1, RectGrip::None};
}

CStatusImageDialog::DragGrab CStatusImageDialog::GrabOf(int section, RectGrip grip) const {
    const StatusSection& table = kStatusSections[section];
    const QRect box = SectionBox(section);
    int ids[4], values[4] = {box.x(), box.y(), box.width(), box.height()};
    IntRange ranges[4];
    for (int i = 0; i < 4; ++i) {
        ids[i] = table.firstEditId + i;
        ranges[i] = FieldColumn()->NumberRange(ids[i]);
    }
    // "语言按钮设置：按钮位置", the row's label without its colon.
    QString row =
        QString::fromUtf16(grip == RectGrip::Body ? table.positionLabel : table.sizeLabel);
    row.remove(QChar(u'：'));
    return {RectDragFields(grip, ids, values, ranges),
            QString::fromUtf16(table.title.title) + u'：' + row};
}

std::optional<CSkinImageDialog::DragGrab> CStatusImageDialog::GrabAt(QPoint device) {
    const auto [section, grip] = Hit(device);
    if (section != m_selected) {
        m_selected = section;
        update();
    }
    if (section < 0)
        return std::nullopt;
    return GrabOf(section, grip);
}

std::optional<CSkinImageDialog::DragGrab> CStatusImageDialog::NudgeGrab() {
    if (m_selected < 0 || SectionBox(m_selected).isEmpty() || !FieldColumn())
        return std::nullopt;
    return GrabOf(m_selected, RectGrip::Body);
}

Qt::CursorShape CStatusImageDialog::HoverCursor(QPoint device) {
    switch (Hit(device).second) {
    case RectGrip::None:
        return Qt::ArrowCursor;
    case RectGrip::Body:
        return Qt::SizeAllCursor;
    case RectGrip::TopLeft:
    case RectGrip::BottomRight:
        return Qt::SizeFDiagCursor;
    case RectGrip::TopRight:
    case RectGrip::BottomLeft:
        return Qt::SizeBDiagCursor;
    }
    return Qt::ArrowCursor;
}

void CStatusImageDialog::OnDrawingClick(QPoint device) {
    const QSize background = BackgroundSize();
    if (background.isEmpty())
        return;
    // Hit in the unzoomed status bar, where the rectangles of the record are.
    const int zoom = View().zoom;
    const QPoint origin = PlacedOrigin(background, UnzoomSize(DeviceClientSize(), zoom));
    const StatusButtonHit hit = HitStatusButton(Skin()->params, origin, UnzoomPoint(device, zoom));
    if (hit == StatusButtonHit::None)
        return;
    ApplyStatusClick(m_states, hit);
    repaint();
}

void CStatusImageDialog::PaintOverlay(QPainter& painter, QPoint origin) {
    const QRect box = SectionBox(m_selected);
    if (box.isEmpty() || BackgroundSize().isEmpty())
        return;
    const int zoom = View().zoom;
    const QRect shown(origin + box.topLeft() * zoom, box.size() * zoom);
    // Dark and light dashes: visible over any picture.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(shown.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    painter.drawRect(shown.adjusted(0, 0, -1, -1));
    painter.setPen(QColor(0, 90, 200));
    for (const QRect& square : HandleSquares(box, origin, zoom, GripSize())) {
        painter.fillRect(square, Qt::white);
        painter.drawRect(square.adjusted(0, 0, -1, -1));
    }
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
