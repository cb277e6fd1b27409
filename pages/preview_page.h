#pragma once

#include "skin_edit_page.h"
#include "skin_image_dialog.h"
#include "skin_param_dialog.h"

#include <cstdint>
#include <memory>

// The preview page: the skin's preview picture (status bar, both candidate windows and the
// four information texts) beside the places of its parts and the texts with their fonts.

// The preview picture, centred while it is smaller than the area. Clicks do nothing.
class CPreviewImageDialog : public CSkinImageDialog {
    Q_OBJECT
public:
    void OnLButtonDown(const QPoint&) override {}

protected:
    PicturePtr DrawSkinPicture(const QPaintDevice& dc) override;
    QString DrawingName() const override { return QStringLiteral("预览图"); }
};

// The preview's parameters: its table (preview_sections.h), nothing of its own.
class CPreviewParamDialog : public CSkinParamDialog {
    Q_OBJECT
public:
    CPreviewParamDialog(const int* helpOn, Prompts& prompts);
};

class CPreviewPage : public CSkinEditPage {
    Q_OBJECT
public:
    CPreviewPage(const int* helpOn, Prompts& prompts);
    ~CPreviewPage() override;

    CSkinParamDialog* ParamDialog() const override { return m_paramDialog.get(); }
    CSkinImageDialog* DrawingDialog() const override { return m_drawingDialog.get(); }

protected:
    void CreateDialogs() override;
    // Lays out again when the repaint brought a picture that needs another size, which the
    // first layout (made for the previous picture) would cut off.

private:
    std::unique_ptr<CPreviewImageDialog> m_drawingDialog;
    std::unique_ptr<CPreviewParamDialog> m_paramDialog;
};
