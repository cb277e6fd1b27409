#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The sample content of the candidate windows: a typed code string with the caret in it, a page
// of candidates of which the first is selected, and page 1 of 3. The default is the typed code
// "aaa" with five candidates; the designer may type a sample of their own.

struct CandItem {
    QString number; // index as shown, digit and full stop
    QString word;
    QString suffix; // remaining code, reverse-lookup code, comment or mark
    bool operator==(const CandItem&) const = default;
};

inline constexpr int kSampleCaretPosition = 3;
inline constexpr int kSamplePageCount = 3;
inline constexpr int kSamplePageIndex = 1;
inline constexpr int kSampleCandidateCount = 5;
// The most candidates a sample holds: one page of the input method.
inline constexpr int kMaxSampleCandidates = 9;

// The text whose width, divided by its five characters, is the width of one Chinese character.
inline constexpr char16_t kCharWidthSample[] = u"霁川输入法";
// The code string of association input, shown without a caret.
inline constexpr char16_t kAssociationCode[] = u"联想输入";

// What the candidate windows show: the code string, the caret after `caretPosition` of its
// characters, and the candidates, numbered "1." onwards.
struct SampleText {
    QString code;
    std::vector<CandItem> items;
    int caretPosition = kSampleCaretPosition;
    bool operator==(const SampleText&) const = default;
};

// The default sample: "aaa" and five candidates.
const SampleText& DefaultSampleText();
// The stress sample: a long code string, rare characters of CJK extension B, emoji and a long
// suffix, to show overflow and font fallback.
const SampleText& StressSampleText();

// One candidate as the designer types it.
struct SampleCandidate {
    QString word;
    QString suffix;
};
// A sample of the designer's own: the candidates numbered in order (at most
// kMaxSampleCandidates of them are kept) and the caret after the whole code string.
SampleText MakeSampleText(const QString& code, const std::vector<SampleCandidate>& candidates);

// A sample text file: UTF-8, the code string on the first line, then one line per candidate,
// its word, a tab and its suffix (the tab and suffix may be left out); at most
// kMaxSampleCandidates candidates, at least one. Lines may end in CR LF; empty lines at the end
// are left out.
inline constexpr qint64 kMaxSampleTextFileBytes = 4096;
struct SampleTextRead {
    std::optional<SampleText> sample;
    QString error; // why there is no sample: "line 3 has no candidate word"
};
SampleTextRead ParseSampleText(const QByteArray& bytes);
// Reads the file as ParseSampleText takes it, without waiting on a FIFO or device and never
// more than kMaxSampleTextFileBytes.
SampleTextRead ReadSampleTextFile(const QString& path);

// The default sample's code string; with `items`, also fills it with its five candidates.
QString GetSampleContent(std::vector<CandItem>* items);

#include "cand_layout.h"

#include <QFont>

class CSkinCanvas;
class CSkinData;
class QPaintDevice;

// The font of a window's sample drawing: the skin's face and size for that window, regular.
QFont CandWindowFont(const CSkinData& skin, bool horizontal);

// The text metrics of the sample content: charWidth and lineHeight from one measurement of
// kCharWidthSample, the row height, the code string's widths, every candidate's width (all
// with the padded default format on `measuring`) and the device extent of the code before the
// caret on `dc`.
CandTextMetrics MeasureCandTextMetrics(const CSkinCanvas& measuring, const QPaintDevice& dc,
                                       const QFont& font, const CSkinData& skin, bool horizontal,
                                       const SampleText& sample);
