/*
 * Keeps the designer's sample text in QSettings and lets a dialog edit it. The setting reads the
 * stored sample once, when it is first asked for, and afterwards serves it from memory; SetSample
 * writes it back and announces a real change. The dialog does not touch the settings: it starts
 * from the sample it is given, and what Sample() returns must go to SetSample to last. The length
 * bound and the rule of at least one word hold on both sides, so what the dialog accepts can be
 * read again.
 */
#include "sample_text_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// This key also marks that a sample is stored at all. SetSample writes it even for an empty code.
const QString kCodeKey = QStringLiteral("sampleText/code");
const QString kWordsKey = QStringLiteral("sampleText/words");
const QString kSuffixesKey = QStringLiteral("sampleText/suffixes");
// Must stay the prefix of the three keys above: removing the group removes the keys below it, and
// a key outside it would survive a return to the default.
const QString kGroup = QStringLiteral("sampleText");

// Longest text a field of the dialog takes; the settings are read with the same bound, so that
// an edited settings file cannot hand the drawings a huge text.
constexpr int kMaxFieldLength = 100;

// The bound is inclusive, so 100 units pass and 101 fail. An empty list passes too; the caller
// tests for that itself.
bool WithinBound(const QStringList& texts) {
    return std::all_of(texts.begin(), texts.end(),
                       [](const QString& text) { return text.size() <= kMaxFieldLength; });
}

} // namespace

// Takes the stored sample whole or not at all: one bad part gives the default sample instead of a
// mixture. QSettings without arguments finds its place by the application's names, which must be
// set before this runs.
SampleText ReadStoredSampleText() {
    const QSettings settings;
    if (!settings.contains(kCodeKey))
        return DefaultSampleText();
    const QString code = settings.value(kCodeKey).toString();
    const QStringList words = settings.value(kWordsKey).toStringList();
    const QStringList suffixes = settings.value(kSuffixesKey).toStringList();
    // Three words with two suffixes end here, which lets the loop below index both lists with one
    // counter.
    if (words.isEmpty() || words.size() != suffixes.size() || words.size() > kMaxSampleCandidates ||
        !WithinBound(words) || !WithinBound(suffixes) || code.size() > kMaxFieldLength)
        return DefaultSampleText();
    std::vector<SampleCandidate> candidates;
    for (qsizetype i = 0; i < words.size(); ++i)
        candidates.push_back({words[i], suffixes[i]});
    return MakeSampleText(code, candidates);
}

// Built on the first call, so the settings are read then and not at program start.
CSampleTextSetting& CSampleTextSetting::Instance() {
    static CSampleTextSetting setting;
    return setting;
}

CSampleTextSetting::CSampleTextSetting() : m_sample(ReadStoredSampleText()) {}

void CSampleTextSetting::SetSample(const SampleText& sample) {
    QSettings settings;
    // The default is stored as the absence of the keys, which the next read turns back into the
    // default.
    if (sample == DefaultSampleText()) {
        settings.remove(kGroup);
    } else {
        QStringList words, suffixes;
        // Both lists grow together, an empty suffix included, because the read rejects lists of
        // different lengths.
        for (const CandItem& item : sample.items) {
            words << item.word;
            suffixes << item.suffix;
        }
        settings.setValue(kCodeKey, sample.code);
        settings.setValue(kWordsKey, words);
        settings.setValue(kSuffixesKey, suffixes);
    }
    // Only the signal depends on a change; the settings have been written above in either case.
    if (sample == m_sample)
        return;
    // Stored before the signal, so that a slot calling Sample() gets the new text.
    m_sample = sample;
    Q_EMIT Changed();
}

CSampleTextDialog::CSampleTextDialog(const SampleText& sample, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("样例文字"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // The same bound as the read's: a longer text would be saved, then rejected at the next start
    // together with the whole sample.
    auto newEdit = [this](const QString& accessibleName) {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(kMaxFieldLength);
        edit->setAccessibleName(accessibleName);
        return edit;
    };
    m_code = newEdit(QStringLiteral("编码串"));
    grid->addWidget(new QLabel(QStringLiteral("编码串："), this), 0, 0);
    grid->addWidget(m_code, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("候选字词"), this), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("后缀"), this), 1, 2);
    // Grid rows 0 and 1 hold the code and the headings, so candidate row 0 stands in grid row 2
    // and is numbered "1.".
    for (int row = 0; row < kRows; ++row) {
        const QString number = QStringLiteral("%1.").arg(row + 1);
        m_words[std::size_t(row)] = newEdit(QStringLiteral("候选 %1").arg(number));
        m_suffixes[std::size_t(row)] = newEdit(QStringLiteral("候选 %1 后缀").arg(number));
        grid->addWidget(new QLabel(number, this), row + 2, 0);
        grid->addWidget(m_words[std::size_t(row)], row + 2, 1);
        grid->addWidget(m_suffixes[std::size_t(row)], row + 2, 2);
        connect(m_words[std::size_t(row)], &QLineEdit::textChanged, this,
                &CSampleTextDialog::UpdateOk);
    }
    auto* note = new QLabel(
        QStringLiteral("没填候选字词的行不显示。横排候选框显示前4个候选（编码串在左时3个），"
                       "竖排候选框全部显示。只保存在本机的编辑器设置中，"
                       "不写入皮肤文件。"),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // A button with the reset role neither accepts nor rejects, so the dialog stays open. It only
    // refills the fields, and Cancel still drops that.
    m_default = buttons->addButton(QStringLiteral("恢复默认"), QDialogButtonBox::ResetRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_default, &QPushButton::clicked, this, [this] { ShowSample(DefaultSampleText()); });
    // Comes last because filling the fields fires UpdateOk, which needs m_ok and every word field.
    ShowSample(sample);
}

void CSampleTextDialog::ShowSample(const SampleText& sample) {
    m_code->setText(sample.code);
    for (int row = 0; row < kRows; ++row) {
        // Rows past the sample's end are emptied, or they would keep the previous sample's text:
        // with two items, rows 0 and 1 are filled and the rest cleared.
        const bool given = std::size_t(row) < sample.items.size();
        m_words[std::size_t(row)]->setText(given ? sample.items[std::size_t(row)].word : QString());
        m_suffixes[std::size_t(row)]->setText(given ? sample.items[std::size_t(row)].suffix
                                                    : QString());
    }
    // setText signals only a changed text. A sample without words shown in a new dialog changes
    // none, and OK would stay enabled without this call.
    UpdateOk();
}

// A row without a word is dropped along with its suffix, and later rows move up: words in the
// first and third rows give two candidates.
SampleText CSampleTextDialog::Sample() const {
    std::vector<SampleCandidate> candidates;
    for (int row = 0; row < kRows; ++row) {
        const QString word = m_words[std::size_t(row)]->text();
        if (!word.isEmpty())
            candidates.push_back({word, m_suffixes[std::size_t(row)]->text()});
    }
    return MakeSampleText(m_code->text(), candidates);
}

// Uses the same test for an empty word as Sample(), so OK is enabled only while at least one
// candidate would be passed on. A single space counts as a word in both.
void CSampleTextDialog::UpdateOk() {
    m_ok->setEnabled(std::any_of(m_words.begin(), m_words.end(),
                                 [](const QLineEdit* edit) { return !edit->text().isEmpty(); }));
}
