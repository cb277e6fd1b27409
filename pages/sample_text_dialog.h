#pragma once

#include "sample_content.h"

#include <QDialog>
#include <QObject>
#include <array>

class QLineEdit;
class QPushButton;

// The designer's own sample text for the candidate windows: an editor setting (QSettings), never
// part of the skin. Every page's drawing, the preview and the findings count follow it.
class CSampleTextSetting : public QObject {
    Q_OBJECT
public:
    // The one setting of the editor, read from the settings on first use.
    static CSampleTextSetting& Instance();

    const SampleText& Sample() const { return m_sample; }
    // Keeps `sample` in the settings (the default removes it) and tells every drawing.
    void SetSample(const SampleText& sample);

Q_SIGNALS:
    void Changed();

private:
    CSampleTextSetting();
    SampleText m_sample;
};

// The sample text the settings hold; the default sample when they hold none or a damaged one.
SampleText ReadStoredSampleText();

// "样例文字": the code string and five candidates, each a word and a suffix, with "恢复默认".
// Rows without a word are left out and the others numbered in order; 确定 needs at least one
// word.
class CSampleTextDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = kSampleCandidateCount;

    CSampleTextDialog(const SampleText& sample, QWidget* parent);

    // The sample as typed.
    SampleText Sample() const;
    // Fills the fields with `sample` (its first kRows candidates).
    void ShowSample(const SampleText& sample);

    QLineEdit* CodeEdit() const { return m_code; }
    QLineEdit* WordEdit(int row) const { return m_words[std::size_t(row)]; }
    QLineEdit* SuffixEdit(int row) const { return m_suffixes[std::size_t(row)]; }
    QPushButton* DefaultButton() const { return m_default; }
    QPushButton* OkButton() const { return m_ok; }

private:
    void UpdateOk();

    QLineEdit* m_code;
    std::array<QLineEdit*, kRows> m_words{};
    std::array<QLineEdit*, kRows> m_suffixes{};
    QPushButton* m_default;
    QPushButton* m_ok;
};
