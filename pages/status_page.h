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
// stay when another skin is opened.
class CStatusImageDialog : public CSkinImageDialog {
    Q_OBJECT
public:
    const StatusButtonStates& States() const { return m_states; }
    // A click at a point of the window (logical pixels): the language button steps to its
    // next state, shape and punctuation toggle; other places do nothing.
    void OnLButtonDown(const QPoint& point) override;

protected:
    PicturePtr DrawSkinPicture(const QPaintDevice& dc) override;
    std::vector<DrawingGuide> SkinGuides(const QPaintDevice& dc) const override;
    // Centred by the status background's size; at the left edge when it is wider.
    QPoint PictureOrigin(QSize picture, QSize client) const override;
    // The bar is drawn at its background's size, so only the part shown needs drawing.
    std::optional<QSize> KnownPictureSize() const override;
    PicturePtr DrawSkinPicturePart(const QPaintDevice& dc, QRect part) override;
    QString DrawingName() const override { return QStringLiteral("状态栏"); }

private:
    QSize BackgroundSize() const;

    StatusButtonStates m_states;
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
