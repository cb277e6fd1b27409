/*
 * Builds a row of view controls and turns their state into the drawing's DrawingView. Changes run
 * through ApplyControls, which takes the drawing's current view, overwrites it from the controls,
 * sets it back and then calls the page's callback; even the wheel zooms by setting the zoom box.
 * The backdrop is held apart in m_lastBackdrop and m_backdropPicture, because choosing a picture
 * can be cancelled. The sample text lives in CSampleTextSetting, shared between strips, whose
 * Changed signal makes a strip apply its controls again.
 */
#include "drawing_strip.h"

#include "picture.h"
#include "prompts.h"
#include "sample_text_dialog.h"
#include "skin_image_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <iterator>

namespace {

// Box indexes are compared with this and cast to DrawingBackdrop, so the backdrop box must list
// its items in the enum's order.
constexpr int kPictureBackdrop = int(DrawingBackdrop::Picture);

QComboBox* AddBox(QHBoxLayout& layout, QWidget* strip, const QStringList& items,
                  const QString& tip) {
    auto* box = new QComboBox(strip);
    box->addItems(items);
    box->setToolTip(tip);
    // StrongFocus accepts Tab and a click but not the wheel, so scrolling over the box doesn't
    // take the focus from another control.
    box->setFocusPolicy(Qt::StrongFocus);
    layout.addWidget(box);
    return box;
}

QCheckBox* AddCheck(QHBoxLayout& layout, QWidget* strip, const QString& text, const QString& tip) {
    auto* check = new QCheckBox(text, strip);
    check->setToolTip(tip);
    check->setFocusPolicy(Qt::StrongFocus);
    layout.addWidget(check);
    return check;
}

// The scroll area the drawing is the client of; null when it stands alone.
QScrollArea* ScrollAreaOf(QWidget& drawing) {
    // The walk ends at the nearest scroll area. If that one holds some larger widget instead of
    // the drawing, the answer is null, as its bars don't scroll the drawing itself.
    for (QWidget* parent = drawing.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(parent))
            return area->widget() == &drawing ? area : nullptr;
    }
    return nullptr;
}

// The zoom box lists the steps, then "适应".
constexpr int kZoomStepCount = int(std::size(DrawingView::kZoomSteps));
constexpr int kFitIndex = kZoomStepCount;

// ClampZoom returns one of the steps, so the search succeeds. A failed search would give
// kZoomStepCount, which is the index of "适应".
int IndexOfZoom(Zoom zoom) {
    const Zoom* first = std::begin(DrawingView::kZoomSteps);
    return int(std::find(first, std::end(DrawingView::kZoomSteps), ClampZoom(zoom)) - first);
}

} // namespace

CDrawingStrip::CDrawingStrip(QWidget* parent, CSkinImageDialog& drawing, Prompts& prompts,
                             std::function<void()> viewChanged)
    : QFrame(parent), m_drawing(drawing), m_prompts(prompts),
      m_viewChanged(std::move(viewChanged)) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->setSpacing(4);
    QStringList zooms;
    for (Zoom step : DrawingView::kZoomSteps)
        zooms << ZoomText(step);
    m_zoom =
        AddBox(*layout, this, zooms << QStringLiteral("适应"),
               QStringLiteral("缩放显示（Ctrl+滚轮）：放大时每个像素一个清晰的方块，缩小时平滑；"
                              "“适应”让整张图放进绘图区，并随窗口大小变化"));
    // Set before the signals are connected: ApplyControls reads the other controls, which don't
    // exist yet.
    m_zoom->setCurrentIndex(IndexOfZoom(1));
    // Entry i stands for kDpiChoices[i], so both lists must keep the same order and length.
    m_dpi = AddBox(
        *layout, this, {QStringLiteral("屏幕DPI"), "96 DPI", "120 DPI", "144 DPI", "192 DPI"},
        QStringLiteral("按此分辨率的屏幕绘制，如输入法所画：96、120、144、192 DPI 即缩放 "
                       "100%、125%、150%、200%"));
    m_backdrop = AddBox(
        *layout, this,
        {QStringLiteral("白色"), QStringLiteral("深色"), QStringLiteral("棋盘格"),
         QStringLiteral("图片...")},
        QStringLiteral("绘图后面的背景：白色、深色、棋盘格或一张图片，用来查看半透明的边缘"));
    m_guides = AddCheck(*layout, this, QStringLiteral("辅助线"),
                        QStringLiteral("在图上画出不拉伸边距、显示区域、编码串、候选项和按钮"));
    m_stress = AddCheck(*layout, this, QStringLiteral("压力样例"),
                        QStringLiteral("长编码串、扩展B区汉字、表情和长后缀；勾选时代替样例文字"));
    // A tool button: as narrow as its text, so that the strip stays within the drawing area.
    m_sampleText = new QToolButton(this);
    m_sampleText->setText(QStringLiteral("样例文字"));
    m_sampleText->setToolTip(
        QStringLiteral("自己输入编码串和候选词：所有页面的绘图、预览和皮肤检查都使用它"));
    m_sampleText->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_sampleText);
    connect(m_sampleText, &QToolButton::clicked, this, &CDrawingStrip::OpenSampleTextDialog);
    // Every page's strip follows the one setting, whichever page changed it.
    connect(&CSampleTextSetting::Instance(), &CSampleTextSetting::Changed, this,
            [this] { ApplyControls(); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { ApplyControls(); });
    connect(m_dpi, &QComboBox::currentIndexChanged, this, [this] { ApplyControls(); });
    // Unlike currentIndexChanged, activated also comes when the user picks the current entry
    // again, so "图片..." can ask for another file.
    connect(m_backdrop, &QComboBox::activated, this, &CDrawingStrip::OnBackdropChosen);
    connect(m_guides, &QCheckBox::toggled, this, [this] { ApplyControls(); });
    connect(m_stress, &QCheckBox::toggled, this, [this] { ApplyControls(); });
    drawing.installEventFilter(this);
    // Brings a new strip's drawing up to a sample text set earlier. The page's callback isn't
    // called from here.
    if (CSampleTextSetting::Instance().Sample() != DefaultSampleText()) {
        DrawingView view = drawing.View();
        view.sample = CSampleTextSetting::Instance().Sample();
        drawing.SetView(std::move(view));
    }
    adjustSize();
}

void CDrawingStrip::OfferSwitches(bool guides, bool samples) {
    // Hiding a check box doesn't clear it: ApplyControls still reads its state.
    m_guides->setVisible(guides);
    m_stress->setVisible(samples);
    m_sampleText->setVisible(samples);
    adjustSize();
}

void CDrawingStrip::OpenSampleTextDialog() {
    if (m_sampleDialog) {
        m_sampleDialog->raise();
        m_sampleDialog->activateWindow();
        return;
    }
    // open() returns at once, so the text is fetched on accepted, when the dialog still exists:
    // WA_DeleteOnClose defers the deletion to the event loop. The destroyed handler then clears
    // the pointer, without which the next click would raise a deleted dialog.
    m_sampleDialog = new CSampleTextDialog(CSampleTextSetting::Instance().Sample(), window());
    m_sampleDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sampleDialog, &QDialog::accepted, this,
            [this] { CSampleTextSetting::Instance().SetSample(m_sampleDialog->Sample()); });
    connect(m_sampleDialog, &QObject::destroyed, this, [this] { m_sampleDialog = nullptr; });
    m_sampleDialog->open();
}

void CDrawingStrip::OnBackdropChosen(int index) {
    if (index == kPictureBackdrop) {
        FileDialogRequest request;
        request.filterText = QStringLiteral("图片文件(*.png *.jpg *.jpeg *.bmp)");
        request.patterns = {"*.png", "*.jpg", "*.jpeg", "*.bmp"};
        const std::optional<QString> path = m_prompts.ChooseFile(request);
        // Read as the skin's pictures are: a FIFO or device chosen is refused at once.
        const PicturePtr picture = path ? Picture::DecodeFile(*path) : nullptr;
        // The box already shows "图片..." by now and has to be put back. setCurrentIndex doesn't
        // emit activated, so this method isn't entered again.
        if (!picture || !picture->HasPixels()) {
            // Cancelled or no picture: the backdrop stays what it was.
            m_backdrop->setCurrentIndex(m_lastBackdrop);
            return;
        }
        m_backdropPicture = picture->Image();
    }
    // Stored before ApplyControls runs, which takes the backdrop from here and not from the box.
    m_lastBackdrop = index;
    ApplyControls();
}

void CDrawingStrip::ApplyControls() {
    // Starting from the current view keeps the zoom in force while fitting, until the page sets a
    // new one. A box without a selection (index -1) counts as its first entry.
    DrawingView view = m_drawing.View();
    const int zoomIndex = std::clamp(m_zoom->currentIndex(), 0, kFitIndex);
    view.fit = zoomIndex == kFitIndex;
    // Fitting, the page sets the zoom at its next layout.
    if (!view.fit)
        view.zoom = DrawingView::kZoomSteps[zoomIndex];
    view.dpi = DrawingView::kDpiChoices[std::max(m_dpi->currentIndex(), 0)];
    view.backdrop = DrawingBackdrop(m_lastBackdrop);
    view.backdropPicture = m_backdropPicture;
    view.guides = m_guides->isChecked();
    view.sample =
        m_stress->isChecked() ? StressSampleText() : CSampleTextSetting::Instance().Sample();
    // The view is set before the callback, so that the page lays out with the new zoom and
    // resolution.
    m_drawing.SetView(std::move(view));
    if (m_viewChanged)
        m_viewChanged();
}

bool CDrawingStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_drawing && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        // A wheel turn without Ctrl passes on, so it can still scroll. With Ctrl, one event is one
        // zoom step whatever the size of its delta, and returning true keeps the drawing from
        // seeing it.
        if (wheel->modifiers() & Qt::ControlModifier && delta != 0) {
            ZoomAround(wheel->position(), StepZoom(m_drawing.View().zoom, delta > 0 ? 1 : -1));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CDrawingStrip::ZoomAround(QPointF pointer, Zoom zoom) {
    // The picture sits centred in the drawing (which is at least as large as the picture), so
    // the skin point under the pointer is its distance from the centre over the zoom.
    const Zoom before = m_drawing.View().zoom;
    const QPointF fromCentre = (pointer - QRectF(m_drawing.rect()).center()) / before.Scale();
    QScrollArea* area = ScrollAreaOf(m_drawing);
    const QPoint inViewport =
        area ? m_drawing.mapTo(area->viewport(), pointer.toPoint()) : QPoint();
    // From "适应" too the box shows the step the wheel reached, and the zoom no longer fits.
    m_zoom->setCurrentIndex(IndexOfZoom(zoom));
    // Setting the box has run ApplyControls and the page's callback, so the view and the drawing's
    // size are expected to be the new ones here; that is why the pointer's place was taken
    // earlier. At either end of the steps the zoom stays the same and the bars are left alone.
    if (!area || m_drawing.View().zoom == before)
        return;
    // Scrolled so that the same skin point comes back under the pointer.
    const QPointF after =
        QRectF(m_drawing.rect()).center() + fromCentre * m_drawing.View().zoom.Scale();
    // Example: a drawing 400 wide at 100 %, scrolled by 150, has the pointer at x = 300, thus 150
    // in the viewport and 100 from the centre. At 200 % it is 800 wide, the point moves to 400 +
    // 200 = 600, and the bar goes to 450. The bars hold the value within their range, so near an
    // edge the point can shift.
    area->horizontalScrollBar()->setValue(qRound(after.x()) - inViewport.x());
    area->verticalScrollBar()->setValue(qRound(after.y()) - inViewport.y());
}
