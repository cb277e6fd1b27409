#pragma once

#include <QString>
#include <vector>

// The fixed sample content of the candidate windows: the typed code "aaa" with the caret after
// it, five candidates of which the first is selected, and page 1 of 3.

struct CandItem {
    QString number; // index as shown, digit and full stop
    QString word;
    QString suffix; // remaining code, reverse-lookup code, comment or mark
};

inline constexpr int kSampleCaretPosition = 3;
inline constexpr int kSamplePageCount = 3;
inline constexpr int kSamplePageIndex = 1;
inline constexpr int kSampleCandidateCount = 5;

// The text whose width, divided by its five characters, is the width of one Chinese character.
inline constexpr char16_t kCharWidthSample[] = u"霁川输入法";
// The code string of association input, shown without a caret.
inline constexpr char16_t kAssociationCode[] = u"联想输入";

// Which sample the drawings show: the normal one, or the stress sample (a long code string,
// rare characters of CJK extension B, emoji and a long suffix) that shows overflow and font
// fallback.
enum class SampleSet { Normal, Stress };

// The sample code string; with `items`, also fills it with the five sample candidates.
QString GetSampleContent(std::vector<CandItem>* items, SampleSet set = SampleSet::Normal);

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
                                       const QString& code, const std::vector<CandItem>& items);
