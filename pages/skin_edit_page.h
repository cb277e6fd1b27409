#pragma once

#include "drawing_strip.h"
#include "lint_indicator.h"
#include "page_dialog.h"
#include "scroll_container.h"

#include <QFont>
#include <QPointer>

class CSkinData;
class CSkinImageDialog;
class CSkinParamDialog;
class Prompts;

// Page identifiers, carried by the change reports (page id, 1) and repaint requests (page id, 0).
enum PageId : int { PageStatus = 1, PageHorzCand = 2, PageVertCand = 3, PagePreview = 4 };

// The size of a drawing in an area: as large as the area, grown to a larger picture in either
// direction; the scroll bar that growing brings takes its room from the other direction while
// that one still comes from the area.
QSize LayoutDrawingSize(QSize area, QSize picture, int verticalBar, int horizontalBar);

// The frame every editor page shares: the group box with the page's name at 11 points, the
// drawing on the left and the bordered, vertically scrolling parameter column on the right.
// A page notification (page id, 0) lays the drawing out and repaints it; (page id, 1) does the
// same and passes the change on to the main dialog, for ids 1 to 4 only.
//
//     auto page = std::make_unique<CStatusPage>(&helpSwitch, prompts);
//     page->CreatePage(mainDialog.GetPageRect(), &mainDialog, skin);
//     page->SetSkin(skin);
class CSkinEditPage : public CPageDialog {
    Q_OBJECT
public:
    CSkinEditPage(int pageId, const int* helpOn, Prompts& prompts);
    ~CSkinEditPage() override;

    // Stores the rectangle (dialog units of the parent) and the skin, and creates the page as
    // a child of the parent, which gets its change reports. 1 when created.
    int CreatePage(const RectLTRB& pageRect, QWidget* parent, CSkinData* skin);
    // Hands another skin to the page's dialogs, which reload their fields from it.
    virtual void SetSkin(CSkinData* skin);
    // Help on or off for the page's section titles.
    virtual void SetHelp(int on);

    int PageId() const { return m_pageId; }
    CSkinData* Skin() const { return m_skin; }
    const int* HelpSwitch() const { return m_helpOn; }
    Prompts& PagePrompts() const { return m_prompts; }
    CScrollContainer* DrawingContainer() const { return m_drawingContainer; }
    // The view switches over the drawing; nullptr where the page has no drawing. The first
    // page's strip is made with the rest of its column (CSkinParamDialog::BuildWaitingRows).
    CDrawingStrip* DrawingStrip() const;
    CScrollContainer* ParamContainer() const { return m_paramContainer; }
    // The page's dialogs; nullptr where the page has none.
    virtual CSkinParamDialog* ParamDialog() const { return nullptr; }
    virtual CSkinImageDialog* DrawingDialog() const { return nullptr; }
    // The count of the skin checks' findings for this page, in the drawing's corner.
    CLintIndicator* LintIndicator() const { return m_lintIndicator; }
    // Leads to a finding on this page: gives its field the focus, scrolled into view in the
    // column, and marks its regions on the drawing until the next click elsewhere or the next
    // change of the skin.
    void ShowFinding(const LintFinding& finding);
    void ClearFindingMarks();

    bool OnInitDialog() override;
    intptr_t OnNotify(intptr_t pageId, intptr_t changed) override;
    void OnDestroy() override;
    // The zoom at which the drawing's whole picture fits the drawing area below the view strip
    // (FitZoom); the view's zoom while it fits.
    Zoom FittingZoom() const;

Q_SIGNALS:
    // A finding chosen in the page's findings list; the main dialog shows its page.
    void FindingChosen(const LintFinding& finding);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Creates the page's parameter and drawing dialogs (called at the end of OnInitDialog).
    virtual void CreateDialogs() {}
    // The drawing's layout for a notification or a new page size: sets a fitting view's zoom,
    // grows the drawing to a picture larger than the visible area (so the area scrolls) and
    // repaints it.
    virtual void LayoutDrawing();
    // The size (logical pixels) the layout makes room for: the last picture drawn.
    virtual QSize DrawingPictureSize() const;
    // The drawing's size for that picture in the drawing area (LayoutDrawingSize).
    QSize DrawingLayoutSize() const;

    // The parameter dialog in the column: as wide as the column less a vertical scroll bar and
    // `extraHeight` (logical pixels at 96 DPI) taller than it. 1 when created.
    int CreateParamDialog(CSkinParamDialog& dialog, int extraHeight);
    // The same at a placement of the page's own (logical pixels of the column).
    int CreateParamDialog(CSkinParamDialog& dialog, const RectLTRB& placement);
    // The drawing dialog filling the drawing area. 1 when created.
    int CreateDrawingDialog(CSkinImageDialog& dialog);
    // The view strip over the drawing, Tab reaching it before the column.
    void CreateDrawingStrip(CSkinImageDialog& dialog);
    // Sizes the drawing dialog to (width, height), makes it the drawing area's client again and
    // repaints it at once.
    void ResizeDrawing(int width, int height);

private:
    // Tab reads the page as it is laid out: the view strip over the drawing, then the fields.
    void PutStripBeforeParams();
    // A fitting view takes the zoom that fits the picture last drawn; true when it changed.
    bool ApplyFittingZoom();
    // A page larger than its rectangle: the frame and the drawing area grow by as much, the
    // column keeps its width along the right edge and grows in height only.
    void FollowPageSize();

    // The page's size as its rectangle lays it out, and the frame's, the drawing area's and the
    // column's places in it (pixels).
    struct LaidOut {
        QSize page;
        QRect frame, drawingArea, column;
    };
    LaidOut m_laidOut;
    QSize m_growth{0, 0}; // the page's growth the last layout followed
    QPointer<QWidget> m_frame;

    int m_pageId;
    const int* m_helpOn;
    Prompts& m_prompts;
    CSkinData* m_skin = nullptr;
    QFont m_frameFont;
    QPointer<CScrollContainer> m_drawingContainer;
    QPointer<CDrawingStrip> m_drawingStrip;
    QPointer<CScrollContainer> m_paramContainer;
    QPointer<CLintIndicator> m_lintIndicator;
};
