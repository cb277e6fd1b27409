#include "skin_edit_page.h"

#include "child_controls.h"
#include "finding_target.h"
#include "lint_indicator.h"
#include "sample_text_dialog.h"
#include "scroll_container.h"
#include "skin_image_dialog.h"
#include "skin_param_dialog.h"
#include "window_styles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>
#include <optional>

namespace {

// Logical pixels between the view strip and a picture below it.
constexpr int kStripGap = 2;

// Creates a page's dialog at its placement in a container, shown, as the container's client.
template <class Dialog>
int CreateInContainer(Dialog& dialog, CScrollContainer& container, const RectLTRB& placement,
                      CSkinData* skin) {
    // The parent is the viewport, not the container itself, so a drawing dialog's parentWidget()
    // is the visible area that PictureOrigin centres in.
    if (!dialog.CreateChild(container.viewport(), placement, skin))
        return 0;
    dialog.show();
    container.SetClient(&dialog);
    // SetClient takes over the dialog's size only while the container has no scroll size, so the
    // size is stated here for a container that already had one.
    container.SetScrollSize(placement.ToRect().size());
    return 1;
}

} // namespace

CSkinEditPage::CSkinEditPage(int pageId, const int* helpOn, Prompts& prompts)
    : m_pageId(pageId), m_helpOn(helpOn), m_prompts(prompts) {}

CSkinEditPage::~CSkinEditPage() = default;

int CSkinEditPage::CreatePage(const RectLTRB& pageRect, QWidget* parent, CSkinData* skin) {
    // Stored first because OnInitDialog hands m_skin to the lint indicator and to the dialogs.
    m_skin = skin;
    return CPageDialog::CreatePage(pageRect, parent);
}

void CSkinEditPage::SetSkin(CSkinData* skin) {
    m_skin = skin;
    if (m_lintIndicator)
        m_lintIndicator->Schedule(skin);
    // The drawing gets the skin before the parameter dialog, whose SetSkin ends in a change report
    // when loading touched a field; a repaint that follows then draws the new skin.
    if (CSkinImageDialog* drawing = DrawingDialog())
        drawing->SetSkin(skin);
    if (CSkinParamDialog* params = ParamDialog())
        params->SetSkin(skin);
}

void CSkinEditPage::SetHelp(int on) {
    if (CSkinParamDialog* params = ParamDialog())
        params->SetHelpTexts(on);
}

bool CSkinEditPage::OnInitDialog() {
    CPageDialog::OnInitDialog();
    const int w = PageRect().Width(), h = PageRect().Height();

    // The page's name stands out at 11 points, smoothed.
    m_frameFont = font();
    m_frameFont.setPointSize(11);
    m_frameFont.setStyleStrategy(QFont::PreferAntialias);
    QWidget* frame = CreateChildControl(kButtonClass, QString(), BS_GROUPBOX,
                                        QRect(15, 5, w - 30, h - 20), IDC_TITLE, this);
    frame->setFont(m_frameFont);
    m_frame = frame;

    m_drawingContainer = new CScrollContainer(this, false);
    m_drawingContainer->setGeometry(
        DialogUnitsToPixels(this, RectLTRB{20, 15, w - 200, h - 20}).ToRect());
    m_drawingContainer->show();

    RectLTRB column = DialogUnitsToPixels(this, RectLTRB{w - 190, 10, w - 15, h - 16});
    column.top += 1;
    column.right -= 1;
    column.bottom += 1;
    m_paramContainer = new CScrollContainer(this, true);
    m_paramContainer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_paramContainer->setGeometry(column.ToRect());
    m_paramContainer->show();
    // What the page's rectangle lays out; a larger page grows the frame and the drawing area
    // and moves the column along its right edge (FollowPageSize).
    m_laidOut = {size(), frame->geometry(), m_drawingContainer->geometry(), column.ToRect()};

    const LintArea areas[] = {LintArea::StatusBar, LintArea::HorzCand, LintArea::VertCand,
                              LintArea::Preview};
    m_lintIndicator = new CLintIndicator(areas[std::clamp(m_pageId, 1, 4) - 1], this);
    m_lintIndicator->Schedule(m_skin);
    connect(m_lintIndicator, &CLintIndicator::FindingChosen, this, &CSkinEditPage::FindingChosen);

    CreateDialogs();
    PutStripBeforeParams();
    // A PNG dropped on the drawing becomes the page's first picture (its background).
    if (CSkinParamDialog* params = ParamDialog())
        params->AcceptPictureDrops(DrawingDialog());
    return true;
}

namespace {

// The controls inside `root` that Tab reaches, in the order Tab reaches them.
std::vector<QWidget*> TabStopsIn(QWidget& root) {
    std::vector<QWidget*> stops;
    for (QWidget* widget = root.nextInFocusChain(); widget && widget != &root;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && root.isAncestorOf(widget))
            stops.push_back(widget);
    }
    return stops;
}

} // namespace

void CSkinEditPage::PutStripBeforeParams() {
    // The strip is made after the column, which Tab would reach first; it reads before it.
    CSkinParamDialog* params = ParamDialog();
    if (!m_drawingStrip || !params)
        return;
    std::vector<QWidget*> order = TabStopsIn(*m_drawingStrip);
    const std::vector<QWidget*> fields = TabStopsIn(*params);
    order.insert(order.end(), fields.begin(), fields.end());
    // The findings' count comes after the fields, while it is shown, and its list after it.
    if (m_lintIndicator) {
        order.push_back(m_lintIndicator);
        if (CFindingsPanel* panel = m_lintIndicator->Panel())
            order.push_back(panel);
    }
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

int CSkinEditPage::CreateParamDialog(CSkinParamDialog& dialog, int extraHeight) {
    const QSize client = m_paramContainer->ClientSize();
    // The width of the vertical bar is left free in advance, because the extra height makes that
    // bar appear. A 200 x 400 client with a 16-pixel bar and 100 extra pixels at 96 DPI gives a
    // dialog of 184 x 500.
    const RectLTRB placement{0, 0, client.width() - CScrollContainer::VerticalScrollBarWidth(this),
                             client.height() + ScaleForDpiY(this, extraHeight)};
    return CreateParamDialog(dialog, placement);
}

int CSkinEditPage::CreateParamDialog(CSkinParamDialog& dialog, const RectLTRB& placement) {
    return CreateInContainer(dialog, *m_paramContainer, placement, m_skin);
}

int CSkinEditPage::CreateDrawingDialog(CSkinImageDialog& dialog) {
    const QSize client = m_drawingContainer->ClientSize();
    if (!CreateInContainer(dialog, *m_drawingContainer,
                           RectLTRB{0, 0, client.width(), client.height()}, m_skin))
        return 0;
    dialog.SetFieldColumn(ParamDialog()); // drags on the drawing write the column's fields
    // The first page's strip comes with the rest of its column, right after the first frame.
    CSkinParamDialog* params = ParamDialog();
    if (params && params->HasWaitingRows()) {
        params->AfterWaitingRows([this, drawing = &dialog] {
            CreateDrawingStrip(*drawing);
            PutStripBeforeParams();
            LayoutDrawing();
        });
        return 1;
    }
    CreateDrawingStrip(dialog);
    return 1;
}

void CSkinEditPage::CreateDrawingStrip(CSkinImageDialog& dialog) {
    // Over the drawing area's top-left corner; a drawing that cannot be centred below the
    // strip starts under it, so that the strip never covers the picture's corner.
    // The first layout's paint measures what the new view draws; the second makes room for it.
    m_drawingStrip = new CDrawingStrip(this, dialog, m_prompts, [this] {
        LayoutDrawing();
        LayoutDrawing();
    });
    m_drawingStrip->OfferSwitches(m_pageId != PagePreview, m_pageId != PageStatus);
    m_drawingStrip->move(m_drawingContainer->geometry().topLeft() + QPoint(2, 2));
    m_drawingStrip->show();
    m_drawingStrip->raise();
    dialog.SetReservedTop(m_drawingStrip->geometry().bottom() + 1 -
                          m_drawingContainer->geometry().top() + kStripGap);
}

CDrawingStrip* CSkinEditPage::DrawingStrip() const {
    if (CSkinParamDialog* params = ParamDialog(); !m_drawingStrip && params)
        params->BuildWaitingRows();
    return m_drawingStrip;
}

void CSkinEditPage::resizeEvent(QResizeEvent* event) {
    CPageDialog::resizeEvent(event);
    FollowPageSize();
}

void CSkinEditPage::FollowPageSize() {
    if (m_laidOut.page.isEmpty() || !m_drawingContainer || !m_paramContainer)
        return;
    const QSize growth = size() - m_laidOut.page;
    if (growth == m_growth)
        return;
    m_growth = growth;
    if (m_frame)
        m_frame->setGeometry(m_laidOut.frame.adjusted(0, 0, growth.width(), growth.height()));
    m_drawingContainer->setGeometry(
        m_laidOut.drawingArea.adjusted(0, 0, growth.width(), growth.height()));
    m_paramContainer->setGeometry(
        m_laidOut.column.translated(growth.width(), 0).adjusted(0, 0, 0, growth.height()));
    if (m_lintIndicator)
        m_lintIndicator->PlaceIn(m_drawingContainer->geometry());
    LayoutDrawing();
}

intptr_t CSkinEditPage::OnNotify(intptr_t pageId, intptr_t changed) {
    if (changed)
        ClearFindingMarks();
    LayoutDrawing();
    if (m_lintIndicator) {
        m_lintIndicator->PlaceIn(m_drawingContainer->geometry());
        if (changed)
            m_lintIndicator->Schedule(m_skin);
    }
    if (changed && pageId >= PageStatus && pageId <= PagePreview)
        SendNotify(parentWidget(), pageId, 1);
    return 0;
}

QSize LayoutDrawingSize(QSize area, QSize picture, int verticalBar, int horizontalBar) {
    // Each bar takes its room from the area; a bar that comes can make the other one needed
    // (a picture a few pixels narrower than the area no longer fits beside a vertical bar).
    bool horizontal = picture.width() > area.width();
    const bool vertical = picture.height() > area.height() - (horizontal ? horizontalBar : 0);
    if (vertical && !horizontal)
        horizontal = picture.width() > area.width() - verticalBar;
    const int visibleWidth = area.width() - (vertical ? verticalBar : 0);
    const int visibleHeight = area.height() - (horizontal ? horizontalBar : 0);
    return {std::max(visibleWidth, picture.width()), std::max(visibleHeight, picture.height())};
}

QSize CSkinEditPage::DrawingPictureSize() const {
    CSkinImageDialog* drawing = DrawingDialog();
    // Without a drawing the size is invalid (-1 x -1), and LayoutDrawingSize then returns the area
    // unchanged.
    return drawing ? drawing->DrawnLogicalSize() : QSize();
}

QSize CSkinEditPage::DrawingLayoutSize() const {
    // The whole area, bars or not: which bars the new size needs is decided in one pass here,
    // not by the bars the last size left.
    // The picture keeps the view strip's rows clear above it.
    const int reserved = DrawingDialog() ? DrawingDialog()->ReservedTop() : 0;
    const QSize picture = DrawingPictureSize();
    const QSize needed = picture.isEmpty() ? picture : picture + QSize(0, reserved);
    return LayoutDrawingSize(m_drawingContainer->AreaSize(), needed,
                             CScrollContainer::VerticalScrollBarWidth(this),
                             CScrollContainer::HorizontalScrollBarHeight(this));
}

Zoom CSkinEditPage::FittingZoom() const {
    CSkinImageDialog* drawing = DrawingDialog();
    // The whole picture below the view strip, without scroll bars.
    const QSize area = m_drawingContainer->AreaSize() - QSize(0, drawing->ReservedTop());
    const QSize room(LogicalToDevicePixels(drawing, area.width()),
                     LogicalToDevicePixels(drawing, area.height()));
    return FitZoom(drawing->PictureSize(), room);
}

bool CSkinEditPage::ApplyFittingZoom() {
    CSkinImageDialog* drawing = DrawingDialog();
    if (!drawing->View().fit)
        return false;
    const Zoom fitting = FittingZoom();
    if (fitting == drawing->View().zoom)
        return false;
    DrawingView view = drawing->View();
    view.zoom = fitting;
    drawing->SetView(std::move(view));
    return true;
}

void CSkinEditPage::LayoutDrawing() {
    if (!DrawingDialog() || !m_drawingContainer)
        return;
    ApplyFittingZoom();
    const QSize size = DrawingLayoutSize();
    ResizeDrawing(size.width(), size.height());
    // The size came from the picture drawn before the change; when the new one needs another
    // area (a window grown past the area) or another fitting zoom, the drawing follows at
    // once, not one edit late.
    const bool refitted = ApplyFittingZoom();
    const QSize needed = DrawingLayoutSize();
    if (refitted || needed != size)
        ResizeDrawing(needed.width(), needed.height());
}

void CSkinEditPage::ResizeDrawing(int width, int height) {
    // The caller must have checked that the drawing and its container exist, as LayoutDrawing
    // does.
    CSkinImageDialog* drawing = DrawingDialog();
    drawing->resize(width, height);
    m_drawingContainer->SetClient(drawing);
    // The container may enlarge the dialog again: FitClient takes the larger of this size and the
    // visible area in each direction.
    m_drawingContainer->SetScrollSize({width, height});
    // repaint() paints a visible widget before it returns, where update() would only queue the
    // paint. LayoutDrawing relies on this when it asks for the layout size a second time.
    drawing->repaint();
}

namespace {

// The finding as the checks measure it at `dpi`: margins and pictures keep their pixels while
// the texts grow, so a window's regions are measured again rather than scaled. None when that
// resolution does not report it.
std::optional<LintFinding> MeasuredAt(const LintFinding& finding, const CSkinData& skin, int dpi,
                                      const SampleText& sample) {
    for (LintFinding& again : LintSkin(skin, dpi, sample)) {
        if (again.rule == finding.rule && again.area == finding.area &&
            again.element == finding.element && again.field == finding.field)
            return std::move(again);
    }
    return std::nullopt;
}

// Where the finding leads on a drawing drawn at `dpi`.
FindingTarget TargetOnDrawing(const LintFinding& finding, const CSkinData* skin, int dpi,
                              const SampleText& sample) {
    const bool sameMeasure = dpi == CLintIndicator::kLintDpi || finding.area == LintArea::StatusBar;
    if (!sameMeasure && skin) {
        if (const std::optional<LintFinding> again = MeasuredAt(finding, *skin, dpi, sample))
            return TargetOfFinding(*again, dpi, dpi);
    }
    return TargetOfFinding(finding, CLintIndicator::kLintDpi, dpi);
}

} // namespace

void CSkinEditPage::ShowFinding(const LintFinding& finding) {
    CSkinImageDialog* drawing = DrawingDialog();
    const FindingTarget target =
        drawing ? TargetOnDrawing(finding, m_skin, drawing->DrawingDpi(),
                                  CSampleTextSetting::Instance().Sample())
                : TargetOfFinding(finding, CLintIndicator::kLintDpi, CLintIndicator::kLintDpi);
    if (target.page != m_pageId)
        return;
    CSkinParamDialog* params = ParamDialog();
    if (QWidget* field =
            params && target.controlId ? params->GetDlgItem(target.controlId) : nullptr) {
        m_paramContainer->ensureWidgetVisible(field);
        field->setFocus(Qt::OtherFocusReason);
    }
    if (drawing) {
        std::vector<QRect> regions = target.regions;
        if (regions.empty() && target.partXControlId)
            regions = drawing->PartBoxes(target.partXControlId);
        drawing->SetFindingMarks(regions);
        // Any later press outside the findings list takes the marks away.
        if (!regions.empty())
            qApp->installEventFilter(this);
    }
}

void CSkinEditPage::ClearFindingMarks() {
    qApp->removeEventFilter(this);
    if (CSkinImageDialog* drawing = DrawingDialog())
        drawing->SetFindingMarks({});
}

bool CSkinEditPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const CFindingsPanel* panel = m_lintIndicator ? m_lintIndicator->Panel() : nullptr;
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool inPanel = widget && panel && (widget == panel || panel->isAncestorOf(widget));
        if (!inPanel)
            ClearFindingMarks();
    }
    return CPageDialog::eventFilter(watched, event);
}

void CSkinEditPage::OnDestroy() {
    ClearFindingMarks();
    if (CSkinImageDialog* drawing = DrawingDialog())
        drawing->DestroyWindow();
    if (CSkinParamDialog* params = ParamDialog())
        params->DestroyWindow();
}
