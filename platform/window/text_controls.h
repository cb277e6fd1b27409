#pragma once

#include "dialog.h"
#include "window_styles.h"

#include <QFrame>
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <optional>

// The controls of the window layer that show text: "Static", the group box and "Edit".
// CreateChildControl (child_controls.h) makes them; dialogs reach them through its functions.

// "Static": text, vertically centred with SS_CENTERIMAGE, sunken frame, owner-drawn.
class StaticControl : public QFrame {
    Q_OBJECT
public:
    StaticControl(uint32_t style, QWidget* parent);
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The colours the dialog gives this control, if any.
    std::optional<ControlColors> DialogColors();

private:
    uint32_t m_style;
    QString m_text;
};

// "Button" with BS_GROUPBOX: a thin frame with its caption set into the top line; it paints no
// background of its own, so the controls around it show on the dialog's colour.
class GroupBoxControl : public StaticControl {
    Q_OBJECT
public:
    explicit GroupBoxControl(QWidget* parent) : StaticControl(SS_LEFT, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Edit": a line edit whose text changes all report EN_CHANGE; with ES_NUMBER only digits
// can be typed (text set by code is taken as it is).
class EditControl : public QLineEdit {
    Q_OBJECT
public:
    EditControl(uint32_t style, QWidget* parent);
    // Sets the text and reports EN_CHANGE even when the text stays the same.
    void SetText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void ReportChange();
    uint32_t m_style;
};
