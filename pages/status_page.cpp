/*
 * Draws the status bar with its current button states and lets the user select, move and resize
 * the rectangles of its sections. The rectangles are not kept here: SectionBox reads them from the
 * skin's record through the rows of kStatusTable, and a grab hands back the ids, values and ranges
 * of those fields. GrabAt sets m_selected, which Hit, NudgeGrab and the overlay then use. A click
 * goes another way, through HitStatusButton into m_states, which the next drawing shows. The page
 * creates the parameter dialog and the drawing, and takes the drawing's size from the background
 * picture.
 */
#include "status_page.h"

#include "drawing_guides.h"
#include "scroll_container.h"
#include "skin_data.h"
#include "status_bar.h"
#include "status_sections.h"

#include <QPainter>
#include <array>
#include <cstdlib>

namespace {

// Extra height of the parameter dialog over its column, at 96 DPI.
constexpr int kStatusParamHeight = 375;

// The fields of a section's rectangle, x, y, cx and cy ("语言按钮设置：x" ...); none (-1 each) for
// a section without one.
std::array<int, 4> RectFieldIds(int section) {
    // The range check lets callers pass m_selected while it is -1. The ids are found by name, so
    // the section titles and the texts x, y, cx and cy must stay the same as in the table.
    std::array<int, 4> ids{-1, -1, -1, -1};
    const auto& sections = kStatusTable.sections;
    if (section < 0 || std::size_t(section) >= sections.size())
        return ids;
    const QString title = QString::fromUtf16(sections[std::size_t(section)].title);
    const char16_t* names[4] = {u"x", u"y", u"cx", u"cy"};
    for (int i = 0; i < 4; ++i)
        ids[i] = FieldControlId(PageStatus, QString(title + u'：' + QString::fromUtf16(names[i])));
    return ids;
}

// The label that starts the line of a field in its column ("按钮位置", without its colon).
QString LineLabelOf(const FieldRow& field) {
    // Labels stand one unit lower than the fields of their line, 13 against 12 and 27 against 26,
    // hence the tolerance of 1. Asking for x == 0 skips labels such as "x  =" further along the
    // line.
    for (const FieldRow& row : kStatusTable.rows) {
        if (row.kind == FieldKind::Label && row.section == field.section && row.x == 0 &&
            std::abs(row.y - field.y) <= 1) {
            QString label = QString::fromUtf16(row.text);
            label.remove(QChar(u'：'));
            return label;
        }
    }
    return {};
}

} // namespace

// --- Drawing --------------------------------------------------------------------------------

QSize CStatusImageDialog::BackgroundSize() const {
    // A default QSize is -1 by -1 and so counts as empty, which is how the callers recognise a
    // missing skin or background.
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

// Goes by the background, not by the picture size passed in. A bar 200 wide is centred in a client
// 300 wide; in one 150 wide it starts at 0, so its left end stays in view. The vertical place is
// the centred one in both cases.
QPoint CStatusImageDialog::PictureOrigin(QSize, QSize client) const {
    const QSize background = BackgroundSize();
    const QPoint centred = StatusBarOrigin(client, background);
    return {client.width() > background.width() ? centred.x() : 0, centred.y()};
}

QPoint CStatusImageDialog::StatusOrigin() const {
    return DrawnOrigin(BackgroundSize());
}

// The ids come in the order x, y, cx, cy, which is the order QRect takes. If one of the four
// fields has no row, as for the background, the box is empty.
QRect CStatusImageDialog::SectionBox(int section) const {
    if (!Skin())
        return {};
    int values[4];
    const std::array<int, 4> ids = RectFieldIds(section);
    for (int i = 0; i < 4; ++i) {
        const FieldRow* row = FindFieldRow(PageStatus, ids[i]);
        if (!row)
            return {};
        values[i] = ReadIntField(Skin()->params, row->Target(false).Int());
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

// The selected rectangle is tried first, with its handles, so it can still be dragged where
// another one covers it. The others answer only for their inside, since no handles are drawn on
// them.
std::pair<int, RectGrip> CStatusImageDialog::Hit(QPoint device) const {
    if (BackgroundSize().isEmpty())
        return {-1, RectGrip::None};
    const QPoint origin = StatusOrigin();
    const Zoom zoom = View().zoom;
    if (const RectGrip grip =
            HitRect(SectionBox(m_selected), device, origin, zoom, true, GripSize());
        grip != RectGrip::None)
        return {m_selected, grip};
    // The buttons are drawn over the logo, later ones over earlier ones.
    for (int section = int(kStatusTable.sections.size()) - 1; section >= 0; --section) {
        if (HitRect(SectionBox(section), device, origin, zoom, false, 0) == RectGrip::Body)
            return {section, RectGrip::Body};
    }
    return {-1, RectGrip::None};
}

// The section must be one of the table, since it is used as an index, and FieldColumn() must
// exist. The current values and the allowed ranges go along, in the order of the ids.
CStatusImageDialog::DragGrab CStatusImageDialog::GrabOf(int section, RectGrip grip) const {
    const QRect box = SectionBox(section);
    const std::array<int, 4> fieldIds = RectFieldIds(section);
    int ids[4], values[4] = {box.x(), box.y(), box.width(), box.height()};
    IntRange ranges[4];
    for (int i = 0; i < 4; ++i) {
        ids[i] = fieldIds[i];
        ranges[i] = FieldColumn()->NumberRange(ids[i]);
    }
    // "语言按钮设置：按钮位置": the section and the line of the position's or the size's fields.
    const FieldRow* first = FindFieldRow(PageStatus, ids[grip == RectGrip::Body ? 0 : 2]);
    const QString title = QString::fromUtf16(kStatusTable.sections[std::size_t(section)].title);
    return {RectDragFields(grip, ids, values, ranges),
            first ? title + u'：' + LineLabelOf(*first) : QString()};
}

std::optional<CSkinImageDialog::DragGrab> CStatusImageDialog::GrabAt(QPoint device) {
    const auto [section, grip] = Hit(device);
    // The selection changes before the early return, so a press outside the rectangles clears it
    // and the frame disappears.
    if (section != m_selected) {
        m_selected = section;
        update();
    }
    if (section < 0)
        return std::nullopt;
    return GrabOf(section, grip);
}

std::optional<CSkinImageDialog::DragGrab> CStatusImageDialog::NudgeGrab() {
    // An empty box also covers a missing skin and a section without a rectangle. The grip is Body,
    // so the keys move the rectangle and do not resize it.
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
    const Zoom zoom = View().zoom;
    // The client size and the pointer are both brought to skin pixels first: at double zoom, a
    // client 400 wide counts as 200 here.
    const QPoint origin = PlacedOrigin(background, UnzoomSize(DeviceClientSize(), zoom));
    const StatusButtonHit hit = HitStatusButton(Skin()->params, origin, SkinPixelAt(device, zoom));
    if (hit == StatusButtonHit::None)
        return;
    ApplyStatusClick(m_states, hit);
    repaint();
}

QRect CStatusImageDialog::SelectedBoxShown(QPoint origin) const {
    if (!DrawsOverlay())
        return {};
    const QRect box = SectionBox(m_selected);
    const Zoom zoom = View().zoom;
    // Over the device pixels the box covers, at least one: as the guides lay a box.
    const QPoint topLeft = origin + ZoomPoint(box.topLeft(), zoom);
    // The far corner is zoomed as a point of its own, so two touching boxes share the same device
    // edge. It is built from width and height because QRect's right() is one less: 29, not 30, for
    // x 10 and width 20.
    const QPoint end = origin + ZoomPoint(box.topLeft() + QPoint(box.width(), box.height()), zoom);
    return QRect(topLeft,
                 QSize(std::max(end.x() - topLeft.x(), 1), std::max(end.y() - topLeft.y(), 1)));
}

// SelectedBoxShown relies on this test: it widens a box to at least one pixel, so it could not
// tell an empty one afterwards.
bool CStatusImageDialog::DrawsOverlay() const {
    return !SectionBox(m_selected).isEmpty() && !BackgroundSize().isEmpty();
}

void CStatusImageDialog::PaintOverlay(QPainter& painter, QPoint origin) {
    const QRect shown = SelectedBoxShown(origin);
    if (shown.isEmpty())
        return;
    // Dark and light dashes: visible over any picture.
    painter.setPen(QPen(Qt::white, 1));
    // With a 1-pixel pen drawRect covers one pixel more than the rectangle's width and height; the
    // adjustment keeps the frame inside the box.
    painter.drawRect(shown.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    painter.drawRect(shown.adjusted(0, 0, -1, -1));
    // Back to a solid line, so that the handles do not get dashed outlines.
    painter.setPen(QColor(0, 90, 200));
    for (const QRect& square :
         HandleSquares(SectionBox(m_selected), origin, View().zoom, GripSize())) {
        painter.fillRect(square, Qt::white);
        painter.drawRect(square.adjusted(0, 0, -1, -1));
    }
}

// --- Parameters -----------------------------------------------------------------------------

CStatusParamDialog::CStatusParamDialog(const int* helpOn, Prompts& prompts)
    : CSkinParamDialog(PageStatus, helpOn, prompts) {}

// --- Page -----------------------------------------------------------------------------------

CStatusPage::CStatusPage(const int* helpOn, Prompts& prompts)
    : CSkinEditPage(PageStatus, helpOn, prompts) {}

CStatusPage::~CStatusPage() = default;

// If the parameter dialog cannot be created, only the scroll reset is skipped; the drawing is
// created in either case.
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
    // The empty size tells LayoutDrawing that there is no status bar to lay out.
    if (!background || background->Width() <= 0)
        return {};
    return m_drawingDialog->LogicalSizeOf({background->Width(), background->Height()});
}
