#pragma once

#include <QDialog>

class QListWidget;
struct SkinTemplate;

// "从模板新建": a grid of the skin templates, each shown by its own preview (the status bar and
// both windows as the renderer draws them) over a checkerboard, so that translucent edges show.
// The arrows move between them, Enter or a double click takes one, Escape takes none; every
// entry is named for assistive tools by the template's name and one-line caption.
class CTemplateGallery : public QDialog {
    Q_OBJECT
public:
    explicit CTemplateGallery(QWidget* parent = nullptr);

    // The template chosen when the dialog was accepted; nullptr before, and after a cancel.
    const SkinTemplate* Chosen() const;
    QListWidget& Grid() { return *m_grid; }
    QSize sizeHint() const override;

    // The size each picture is shown at, in device-independent pixels.
    static constexpr QSize kPictureSize{220, 170};

private:
    QListWidget* m_grid;
    QSize m_preferredGrid;
};

// Shows the gallery modally over `parent`; the chosen template, or nullptr.
const SkinTemplate* ChooseSkinTemplate(QWidget* parent);
