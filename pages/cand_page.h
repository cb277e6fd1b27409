#pragma once

#include "cand_sections.h"
#include "drawing_guides.h"
#include "skin_edit_page.h"
#include "skin_image_dialog.h"
#include "skin_param_dialog.h"
#include "skin_params.h"

#include <memory>

// The candidate window pages: one class each for the page, its drawing and its parameters,
// made for the horizontal (vertical = false) or the vertical window.

// With the guides on, the background's nine-piece lines and the display area's edges can be
// dragged: the pointer shows a resize cursor over one, and its margin's value beside it while
// it is dragged.
class CCandImageDialog : public CSkinImageDialog {
    Q_OBJECT
public:
    explicit CCandImageDialog(bool vertical) : m_vertical(vertical) {}
    bool IsVertical() const { return m_vertical; }
    // The lines a drag moves as drawn last (picture pixels), with their margins.
    const std::vector<CandMarginLine>& MarginLines();

protected:
    PicturePtr DrawSkinPicture(const QPaintDevice& dc) override;
    std::vector<DrawingGuide> SkinGuides(const QPaintDevice& dc) const override;
    QString DrawingName() const override {
        return m_vertical ? QStringLiteral("竖排候选栏") : QStringLiteral("横排候选栏");
    }
    std::optional<DragGrab> GrabAt(QPoint device) override;
    Qt::CursorShape HoverCursor(QPoint device) override;

private:
    // The line under the pointer (index into MarginLines), -1 for none or with the guides off.
    int LineAt(QPoint device);
    // The number field of a line's margin; -1 where the column has none.
    int MarginField(const CandMarginLine& line) const;

    bool m_vertical;
    // Measured again after every paint, which may follow a change of the skin or the view.
    std::optional<std::vector<CandMarginLine>> m_marginLines;
};

class CCandParamDialog : public CSkinParamDialog {
    Q_OBJECT
public:
    CCandParamDialog(bool vertical, const int* helpOn, Prompts& prompts);
    bool IsVertical() const { return m_vertical; }

    bool OnInitDialog() override;
    void LoadValues() override;

protected:
    void OnFieldCommand(int notifyCode, int id, QWidget* control) override;
    void BuildSections() override;

private:
    const CandWindowFields& Window() const { return CandFieldsOf(m_vertical); }
    // The window's int32 members by offset.
    int ReadInt(std::size_t offset) const;

    void CheckPlacement(int placement);
    // Range and note of the distance for a placement: negative distances only on the vertical
    // window and only while the buttons are not after the code.
    void ApplyDistanceRule(int placement);
    // Enables the rows that follow the placement unless there are no page buttons.
    void EnablePageButtonControls(int placement);
    void ShowCodePlace(int codePlace);
    void OnPlacementClicked();

    bool m_vertical;
};

class CCandPage : public CSkinEditPage {
    Q_OBJECT
public:
    CCandPage(bool vertical, const int* helpOn, Prompts& prompts);
    ~CCandPage() override;

    bool IsVertical() const { return m_vertical; }
    CSkinParamDialog* ParamDialog() const override { return m_paramDialog.get(); }
    CSkinImageDialog* DrawingDialog() const override { return m_drawingDialog.get(); }

protected:
    void CreateDialogs() override;

private:
    bool m_vertical;
    std::unique_ptr<CCandImageDialog> m_drawingDialog;
    std::unique_ptr<CCandParamDialog> m_paramDialog;
};
