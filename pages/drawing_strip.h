#pragma once

#include "drawing_view.h"

#include <QFrame>
#include <functional>

class CSampleTextDialog;
class CSkinImageDialog;
class Prompts;
class QCheckBox;
class QComboBox;
class QToolButton;

// The strip of view switches over a page's drawing: zoom (25 % to 800 % or fitting the drawing
// area; also Ctrl + mouse wheel on the drawing, around the pointer), the resolution drawn for,
// the backdrop, guides, the stress sample and the designer's own sample text. It writes the
// drawing's view and asks the page to lay the drawing out again; it never touches the skin. The
// stress sample, while on, is shown instead of the sample text.
class CDrawingStrip : public QFrame {
    Q_OBJECT
public:
    CDrawingStrip(QWidget* parent, CSkinImageDialog& drawing, Prompts& prompts,
                  std::function<void()> viewChanged);

    QComboBox* ZoomBox() const { return m_zoom; }
    QComboBox* DpiBox() const { return m_dpi; }
    QComboBox* BackdropBox() const { return m_backdrop; }
    QCheckBox* GuidesBox() const { return m_guides; }
    QCheckBox* StressBox() const { return m_stress; }
    QToolButton* SampleTextButton() const { return m_sampleText; }
    // The open "样例文字" dialog; null while none is open.
    CSampleTextDialog* SampleTextDialog() const { return m_sampleDialog; }
    // Offers the guides and the samples only where the drawing has them.
    void OfferSwitches(bool guides, bool samples);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnBackdropChosen(int index);
    // Zooms to `zoom`, keeping the skin point under the pointer (drawing pixels) where it is.
    void ZoomAround(QPointF pointer, Zoom zoom);
    void ApplyControls();
    void OpenSampleTextDialog();

    CSkinImageDialog& m_drawing;
    Prompts& m_prompts;
    std::function<void()> m_viewChanged;
    QComboBox* m_zoom;
    QComboBox* m_dpi;
    QComboBox* m_backdrop;
    QCheckBox* m_guides;
    QCheckBox* m_stress;
    QToolButton* m_sampleText;
    CSampleTextDialog* m_sampleDialog = nullptr;
    int m_lastBackdrop = 0;
    QImage m_backdropPicture;
};
