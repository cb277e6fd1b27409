#pragma once

#include "field_rules.h"
#include "skin_edit_page.h"
#include "skin_image_dialog.h"
#include "skin_param_dialog.h"

#include <memory>

// The status bar page: the status bar as the input method draws it, whose language, shape and
// punctuation buttons switch the state shown when clicked, beside the sections of the
// background, the logo and the five buttons.

// The status bar drawing. The button states belong to the drawing, not to the skin: they
// stay when another skin is opened. A press on the logo's or a button's rectangle selects it
// (a frame with corner handles over the drawing): dragging it moves it, dragging a handle
// resizes it from that corner, and the arrow keys move the selected one by 1 pixel (10 with
// Shift). A click that moves nothing steps the language button to its next state and toggles
// shape and punctuation; other places do nothing.
class CStatusImageDialog : public CSkinImageDialog {
    Q_OBJECT
public:
    const StatusButtonStates& States() const { return m_states; }
    // The selected rectangle's section in the column's table (kStatusTable); -1 for none.
    int SelectedSection() const { return m_selected; }

protected:
    PicturePtr DrawSkinPicture(const QPaintDevice& dc) override;
    std::vector<DrawingGuide> SkinGuides(const QPaintDevice& dc) const override;
    // Centred by the status background's size; at the left edge when it is wider.
    QPoint PictureOrigin(QSize picture, QSize client) const override;
    // The bar is drawn at its background's size, so only the part shown needs drawing.
    std::optional<QSize> KnownPictureSize() const override;
    PicturePtr DrawSkinPicturePart(const QPaintDevice& dc, QRect part) override;
    QString DrawingName() const override { return QStringLiteral("状态栏"); }

    std::optional<DragGrab> GrabAt(QPoint device) override;
    void OnDrawingClick(QPoint device) override;
    Qt::CursorShape HoverCursor(QPoint device) override;
    std::optional<DragGrab> NudgeGrab() override;
    void PaintOverlay(QPainter& painter, QPoint origin) override;
    bool DrawsOverlay() const override;

private:
    QSize BackgroundSize() const;
    // The status bar's pixel (0, 0) in the client area's device pixels, zoomed.
    QPoint StatusOrigin() const;
    // The record's rectangle of a section, as a box of the status bar.
    QRect SectionBox(int section) const;
    // The selected section's box over the drawing, the status bar's pixel (0, 0) at `origin`;
    // empty for none.
    QRect SelectedBoxShown(QPoint origin) const;
    // What the pointer grabs: of the selected rectangle its handles and inside, else the inside
    // of the topmost rectangle under it. (section, grip); (-1, None) for nothing.
    std::pair<int, RectGrip> Hit(QPoint device) const;
    DragGrab GrabOf(int section, RectGrip grip) const;

    StatusButtonStates m_states;
    int m_selected = -1;
};

// The status bar's parameters: its table (status_sections.h), nothing of its own.
class CStatusParamDialog : public CSkinParamDialog {
    Q_OBJECT
public:
    CStatusParamDialog(const int* helpOn, Prompts& prompts);
};

class CStatusPage : public CSkinEditPage {
    Q_OBJECT
public:
    CStatusPage(const int* helpOn, Prompts& prompts);
    ~CStatusPage() override;

    CSkinParamDialog* ParamDialog() const override { return m_paramDialog.get(); }
    CSkinImageDialog* DrawingDialog() const override { return m_drawingDialog.get(); }
    CStatusImageDialog& StatusDrawing() const { return *m_drawingDialog; }

protected:
    void CreateDialogs() override;
    void LayoutDrawing() override;
    QSize DrawingPictureSize() const override;

private:
    std::unique_ptr<CStatusImageDialog> m_drawingDialog;
    std::unique_ptr<CStatusParamDialog> m_paramDialog;
};
