/*
 * Draws the preview and lets its parts be found and dragged. MeasureElements works out the box of
 * each part it can place, in picture pixels, together with the ids of its x and y fields; Elements
 * keeps that result until DrawSkinPicture drops it. Hit tests, hover cursor, drags and marked
 * boxes all read this one list, so its placement must stay in step with DrawPreview's. The page
 * itself only creates the parameter and drawing dialogs.
 */
#include "preview_page.h"

#include "cand_window.h"
#include "preview.h"
#include "preview_sections.h"
#include "scroll_container.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "status_bar.h"

#include <cstring>
#include <iterator>

namespace {

// The parameter dialog is this much narrower and taller than its column, at 96 DPI.
constexpr int kPreviewParamNarrower = 17;
constexpr int kPreviewParamTaller = 80;

// A part of the preview a drag places, by the rows of the column that hold it.
struct PlacedPart {
    // The names are the keys FindFieldRow looks the rows up by, so they must match the rows'
    // names; a part with a row that is not found gets no box.
    const char16_t* x;
    const char16_t* y;
    const char16_t* stepName;
    // Null for the windows. Entries of kPlacedTexts must set it, since their InfoText is read
    // through this row.
    const char16_t* text = nullptr; // an information text's own row
};

// The status bar and the windows, in the order DrawPreview draws them.
constexpr PlacedPart kPlacedWindows[] = {
    {u"预览图设置：状态栏 x", u"预览图设置：状态栏 y", u"预览图设置：状态栏位置"},
    {u"预览图设置：横候选栏 x", u"预览图设置：横候选栏 y", u"预览图设置：横候选栏位置"},
    {u"预览图设置：竖候选栏 x", u"预览图设置：竖候选栏 y", u"预览图设置：竖候选栏位置"},
};

// The information texts, drawn over the windows.
constexpr PlacedPart kPlacedTexts[] = {
    {u"皮肤名称设置：绘制位置 x", u"皮肤名称设置：绘制位置 y", u"皮肤名称设置：绘制位置",
     u"皮肤名称设置：皮肤名称"},
    {u"皮肤版本设置：绘制位置 x", u"皮肤版本设置：绘制位置 y", u"皮肤版本设置：绘制位置",
     u"皮肤版本设置：皮肤版本"},
    {u"皮肤作者设置：绘制位置 x", u"皮肤作者设置：绘制位置 y", u"皮肤作者设置：绘制位置",
     u"皮肤作者设置：作者名称"},
    {u"其他信息设置：绘制位置 x", u"其他信息设置：绘制位置 y", u"其他信息设置：绘制位置",
     u"其他信息设置：其他信息"},
};

} // namespace

// --- Drawing --------------------------------------------------------------------------------

PicturePtr CPreviewImageDialog::DrawSkinPicture(const QPaintDevice& dc) {
    // The boxes belong to the picture drawn before; the next Elements call measures the parts
    // anew.
    m_elements.reset();
    return DrawPreview(*Skin(), dc, View().sample);
}

// The reference, like the pointer ElementAt returns, points into the kept list and is valid only
// until the next DrawSkinPicture.
const std::vector<CPreviewImageDialog::Element>& CPreviewImageDialog::Elements() {
    // An empty result is kept as well, so a picture without parts is not measured again on every
    // mouse move.
    if (!m_elements)
        m_elements = MeasureElements();
    return *m_elements;
}

std::vector<QRect> CPreviewImageDialog::PartBoxes(int xControlId) {
    std::vector<QRect> boxes;
    for (const Element& element : Elements()) {
        // Boxes without an area are dropped, so a part that takes no room yields no region to
        // mark.
        if (element.xEditId == xControlId && !element.box.isEmpty())
            boxes.push_back(element.box);
    }
    return boxes;
}

std::vector<CPreviewImageDialog::Element> CPreviewImageDialog::MeasureElements() const {
    if (!Skin())
        return {};
    const CSkinData& skin = *Skin();
    const QImage dc = CreateDeviceContext(DrawingDpi());
    // The parts DrawPreview composes, placed as it places them in the picture of their bounds.
    const PicturePtr status =
        DrawStatusBar(skin, kPreviewLanguageState, kPreviewShapeState, kPreviewSymbolState);
    const PicturePtr horizontal = DrawCandWindow(skin, dc, true, View().sample);
    const PicturePtr vertical = DrawCandWindow(skin, dc, false, View().sample);
    const LayoutBox bounds =
        GetPreviewBounds(skin, dc, status.get(), horizontal.get(), vertical.get());
    // The picture's pixel (0, 0) lies at the corner of the bounds, so the corner is subtracted
    // from every box: with bounds.left at -10, a part placed at 30 starts at 40 in the picture.
    const QPoint corner(bounds.left, bounds.top);
    // Used only to turn skin positions into pixels of the drawing's resolution; nothing is drawn
    // on it.
    CanvasPtr scaling = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kDefaultQuality);
    if (!scaling)
        return {};
    std::vector<Element> elements;
    // Paired with kPlacedWindows by index, so both must keep the same order.
    const Picture* windows[] = {status.get(), horizontal.get(), vertical.get()};
    for (std::size_t i = 0; i < std::size(kPlacedWindows); ++i) {
        const PlacedPart& part = kPlacedWindows[i];
        const FieldRow* x = FindFieldRow(PagePreview, QStringView(part.x));
        const FieldRow* y = FindFieldRow(PagePreview, QStringView(part.y));
        if (!windows[i] || !x || !y)
            continue;
        // Only the position is scaled, for instance 20 to 30 at 144 DPI; the size below is taken
        // from the finished picture, already in its pixels.
        const QPoint placed(scaling->ScaleX(ReadIntField(skin.params, x->Target(false).Int())),
                            scaling->ScaleY(ReadIntField(skin.params, y->Target(false).Int())));
        elements.push_back(
            {QRect(placed - corner, QSize(windows[i]->Width(), windows[i]->Height())), x->id, y->id,
             QString::fromUtf16(part.stepName)});
    }
    for (const PlacedPart& part : kPlacedTexts) {
        const FieldRow* text = FindFieldRow(PagePreview, QStringView(part.text));
        const FieldRow* x = FindFieldRow(PagePreview, QStringView(part.x));
        const FieldRow* y = FindFieldRow(PagePreview, QStringView(part.y));
        if (!text || !x || !y)
            continue;
        InfoText info;
        // The text row's offset is taken as the start of the whole InfoText, so the text has to be
        // the first thing in that structure. Copying the bytes avoids reading the parameters
        // through a pointer of another type.
        std::memcpy(&info, reinterpret_cast<const char*>(&skin.params) + text->Target(false).offset,
                    sizeof info);
        const LayoutBox box = MeasureInfoText(dc, info);
        // A text that takes no room has nothing to grab or mark.
        if (box.Width() <= 0 || box.Height() <= 0)
            continue;
        elements.push_back({QRect(box.left, box.top, box.Width(), box.Height()).translated(-corner),
                            x->id, y->id, QString::fromUtf16(part.stepName)});
    }
    return elements;
}

const CPreviewImageDialog::Element* CPreviewImageDialog::ElementAt(QPoint device) {
    const std::vector<Element>& elements = Elements();
    // The texts are drawn over the windows, the windows over the status bar.
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        // The box is in picture pixels and the point in the window's, so HitRect also gets the
        // picture's origin and the zoom. Only a hit on the body counts, as parts are moved and not
        // resized.
        if (HitRect(element->box, device, PictureOriginInClient(), View().zoom, false, 0) ==
            RectGrip::Body)
            return &*element;
    }
    return nullptr;
}

// Nothing under the pointer means no drag. Otherwise the drag starts from the values and ranges
// the column's fields hold now; the pairs 1, 0 and 0, 1 tie the x field to horizontal movement and
// the y field to vertical.
std::optional<CSkinImageDialog::DragGrab> CPreviewImageDialog::GrabAt(QPoint device) {
    const Element* element = ElementAt(device);
    if (!element)
        return std::nullopt;
    const int x = element->xEditId, y = element->yEditId;
    const std::vector<DragField> fields = {
        {x, FieldColumn()->NumberFieldValue(x), FieldColumn()->NumberRange(x), 1, 0},
        {y, FieldColumn()->NumberFieldValue(y), FieldColumn()->NumberRange(y), 0, 1}};
    // The positions are scaled for the resolution drawn: at 144 DPI a skin pixel is 1.5.
    return DragGrab{fields, element->stepName, DrawingDpi()};
}

// Uses the same hit test as GrabAt, so the move cursor shows just where a drag can begin.
Qt::CursorShape CPreviewImageDialog::HoverCursor(QPoint device) {
    return ElementAt(device) ? Qt::SizeAllCursor : Qt::ArrowCursor;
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
    // At 96 DPI a column of 300 by 400 gives a dialog of 283 by 480; both offsets grow with the
    // resolution.
    CreateParamDialog(*m_paramDialog,
                      RectLTRB{0, 0, column.width() - ScaleForDpiX(this, kPreviewParamNarrower),
                               column.height() + ScaleForDpiY(this, kPreviewParamTaller)});
    m_drawingDialog = std::make_unique<CPreviewImageDialog>();
    CreateDrawingDialog(*m_drawingDialog);
}
