#include "preview_page.h"

#include "cand_window.h"
#include "child_controls.h"
#include "page_dialog.h"
#include "preview.h"
#include "preview_sections.h"
#include "scroll_container.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "status_bar.h"
#include "window_styles.h"

#include <cstddef>
#include <cstring>

namespace {

// The parameter dialog is this much narrower and taller than its column, at 96 DPI.
constexpr int kPreviewParamNarrower = 17;
constexpr int kPreviewParamTaller = 80;

} // namespace

// --- Drawing --------------------------------------------------------------------------------

PicturePtr CPreviewImageDialog::DrawSkinPicture(const QPaintDevice& dc) {
    m_elements.reset();
    return DrawPreview(*Skin(), dc, View().sample);
}

const std::vector<CPreviewImageDialog::Element>& CPreviewImageDialog::Elements() {
    if (!m_elements)
        m_elements = MeasureElements();
    return *m_elements;
}

std::vector<CPreviewImageDialog::Element> CPreviewImageDialog::MeasureElements() const {
    if (!Skin())
        return {};
    const CSkinData& skin = *Skin();
    const QImage dc = CreateDeviceContext(DrawnDpi());
    // The parts DrawPreview composes, placed as it places them in the picture of their bounds.
    const PicturePtr status =
        DrawStatusBar(skin, kPreviewLanguageState, kPreviewShapeState, kPreviewSymbolState);
    const PicturePtr horizontal = DrawCandWindow(skin, dc, true, View().sample);
    const PicturePtr vertical = DrawCandWindow(skin, dc, false, View().sample);
    const LayoutBox bounds =
        GetPreviewBounds(skin, dc, status.get(), horizontal.get(), vertical.get());
    const QPoint corner(bounds.left, bounds.top);
    CanvasPtr scaling = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kDefaultQuality);
    if (!scaling)
        return {};
    const std::pair<std::size_t, const Picture*> pictures[] = {
        {offsetof(SkinParams, previewStatusPos), status.get()},
        {offsetof(SkinParams, previewHorzPos), horizontal.get()},
        {offsetof(SkinParams, previewVertPos), vertical.get()},
    };
    std::vector<Element> elements;
    const QString title = QString::fromUtf16(kPreviewTitle.title);
    for (const PreviewPositionRow& row : kPreviewPositionRows) {
        for (const auto& [offset, picture] : pictures) {
            if (offset != row.pointOffset || !picture)
                continue;
            PointI32 at;
            std::memcpy(&at, reinterpret_cast<const char*>(&skin.params) + offset, sizeof at);
            const QPoint placed(scaling->ScaleX(at.x), scaling->ScaleY(at.y));
            QString label = QString::fromUtf16(row.label);
            label.remove(QChar(u'：'));
            elements.push_back({QRect(placed - corner, QSize(picture->Width(), picture->Height())),
                                row.xEditId, row.xEditId + 2, title + u'：' + label + u"位置"});
        }
    }
    for (const PreviewTextSection& section : kPreviewTextSections) {
        InfoText text;
        std::memcpy(&text, reinterpret_cast<const char*>(&skin.params) + section.infoOffset,
                    sizeof text);
        const LayoutBox box = MeasureInfoText(dc, text);
        if (box.Width() <= 0 || box.Height() <= 0)
            continue;
        elements.push_back({QRect(box.left, box.top, box.Width(), box.Height()).translated(-corner),
                            section.XEditId(), section.YEditId(),
                            QString::fromUtf16(section.title) + u"：绘制位置"});
    }
    return elements;
}

const CPreviewImageDialog::Element* CPreviewImageDialog::ElementAt(QPoint device) {
    const std::vector<Element>& elements = Elements();
    // The texts are drawn over the windows, the windows over the status bar.
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        if (HitRect(element->box, device, PictureOriginInClient(), View().zoom, false, 0) ==
            RectGrip::Body)
            return &*element;
    }
    return nullptr;
}

std::optional<CSkinImageDialog::DragGrab> CPreviewImageDialog::GrabAt(QPoint device) {
    const Element* element = ElementAt(device);
    if (!element)
        return std::nullopt;
    const int x = element->xEditId, y = element->yEditId;
    const std::vector<DragField> fields = {
        {x, FieldColumn()->NumberFieldValue(x), FieldColumn()->NumberRange(x), 1, 0},
        {y, FieldColumn()->NumberFieldValue(y), FieldColumn()->NumberRange(y), 0, 1}};
    // The positions are scaled for the resolution drawn: at 144 DPI a skin pixel is 1.5.
    return DragGrab{fields, element->stepName, DrawnDpi()};
}

Qt::CursorShape CPreviewImageDialog::HoverCursor(QPoint device) {
    return ElementAt(device) ? Qt::SizeAllCursor : Qt::ArrowCursor;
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
