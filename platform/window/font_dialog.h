#pragma once

#include "prompts.h"

#include <QColor>
#include <QDialog>
#include <QFont>

class QCheckBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The font dialog behind Prompts::ChooseFont: face, size, bold and italic; when the choice has
// a colour, also underline, strike-out and the colour.
//
//     FontDialog dialog(initial, parent);
//     if (dialog.exec() == QDialog::Accepted) use(dialog.Choice());
class FontDialog : public QDialog {
    Q_OBJECT
public:
    FontDialog(const FontChoice& initial, QWidget* parent);

    // What the dialog shows now; the face stays as given until the user picks another, even
    // when it is not installed and shown through a substitute.
    FontChoice Choice() const;

    QFontComboBox* FaceBox() const { return m_face; }
    QSpinBox* SizeBox() const { return m_size; }
    QCheckBox* BoldBox() const { return m_bold; }
    QCheckBox* ItalicBox() const { return m_italic; }
    QCheckBox* UnderlineBox() const { return m_underline; }
    QCheckBox* StrikeOutBox() const { return m_strikeOut; }
    void SetColor(const QColor& color);

private:
    void UpdateSample();

    FontChoice m_initial;
    bool m_faceChanged = false;
    QColor m_color;
    QFontComboBox* m_face;
    QSpinBox* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    QPushButton* m_colorButton = nullptr;
    QLabel* m_sample;
};

// The Qt font of a choice (colour aside).
QFont QtFontOf(const FontChoice& choice);
