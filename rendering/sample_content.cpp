/*
 * Provides the sample text of the candidate windows and measures it for their layout. A sample is
 * either one of two built-in ones, constructed on first use and shared from then on, or made from
 * a designer's input. A file passes from ReadSampleTextFile to ParseSampleText, which checks it
 * and hands the accepted lines to MakeSampleText; the first check that fails ends the reading with
 * a reason and no sample. MeasureCandTextMetrics turns a sample and a font into widths and
 * heights.
 */
#include "sample_content.h"

#include "file_replace.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_font.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

QString NumberOf(std::size_t index) {
    return QStringLiteral("%1.").arg(index + 1);
}

SampleTextRead Refused(const QString& error) {
    return {std::nullopt, error};
}

// Tabs pass here because one may separate word and suffix; the code string is checked for them
// separately. A carriage return inside a line counts as a control character.
bool HasControlCharacter(const QString& line) {
    return std::any_of(line.begin(), line.end(),
                       [](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
}

// The file's lines, without line ends and without the empty lines at the end.
QStringList LinesOf(const QString& text) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // Has to follow the removal of carriage returns, since a last line of only CR becomes empty
    // there. Empty lines further up stay, so line numbers in the reasons match the file.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

const SampleText& StressSampleText() {
    // The caret position is not given, so it keeps its default of 3 and stands after "zho".
    static const SampleText stress{
        QStringLiteral("zhonghuarenmingongheguowansui'wansui'wanwansui"),
        {
            {QStringLiteral("1."), QStringLiteral("𠀀𠀁𠀂"), QString()},
            {QStringLiteral("2."), QStringLiteral("𪚥𠮷"), QStringLiteral("zhongguo")},
            {QStringLiteral("3."), QStringLiteral("😀👍"), QStringLiteral("emoji")},
            {QStringLiteral("4."), QStringLiteral("中华人民共和国"),
             QStringLiteral("zhonghuarenmingongheguo")},
            {QStringLiteral("5."), QStringLiteral("𤭢"), QStringLiteral("~ext-b~")},
        }};
    return stress;
}

const SampleText& DefaultSampleText() {
    static const SampleText sample{
        QStringLiteral("aaa"),
        {
            {QStringLiteral("1."), QStringLiteral("工"), QString()},
            {QStringLiteral("2."), QStringLiteral("工"), QStringLiteral("a")},
            {QStringLiteral("3."), QStringLiteral("工期"), QStringLiteral("d")},
            {QStringLiteral("4."), QStringLiteral("工艺"), QStringLiteral("n")},
            {QStringLiteral("5."), QStringLiteral("工匠"), QStringLiteral("r")},
        }};
    return sample;
}

SampleText MakeSampleText(const QString& code, const std::vector<SampleCandidate>& candidates) {
    // The caret counts UTF-16 units, as QString does: a character outside the basic plane moves it
    // by 2.
    SampleText sample{code, {}, int(code.size())};
    for (const SampleCandidate& candidate : candidates) {
        if (sample.items.size() == std::size_t(kMaxSampleCandidates))
            break;
        sample.items.push_back({NumberOf(sample.items.size()), candidate.word, candidate.suffix});
    }
    return sample;
}

SampleTextRead ParseSampleText(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result is assigned to a QString, so hasError has an answer only
    // after this line. Stateless decoding also reports a sequence cut off at the end of the bytes.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Refused(QStringLiteral("it is not UTF-8 text"));
    // A byte order mark left here would become the first character of the code string; at 0xFEFF
    // it passes the control character check.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = LinesOf(text);
    if (lines.isEmpty())
        return Refused(QStringLiteral("it is empty; its first line is the code string, each "
                                      "further line a candidate: word, tab, suffix"));
    if (lines.size() == 1)
        return Refused(QStringLiteral("it has no candidate line after the code string"));
    if (lines.size() - 1 > kMaxSampleCandidates)
        return Refused(QStringLiteral("it has %1 candidates, more than the %2 of one page")
                           .arg(lines.size() - 1)
                           .arg(kMaxSampleCandidates));
    if (lines.first().contains(u'\t') || HasControlCharacter(lines.first()))
        return Refused(QStringLiteral("line 1, the code string, holds a tab or control character"));
    std::vector<SampleCandidate> candidates;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split(u'\t');
        const QString number = QString::number(i + 1);
        if (parts.size() > 2 || HasControlCharacter(lines[i]))
            return Refused(QStringLiteral("line %1 holds more than one tab or a control character")
                               .arg(number));
        // An empty line between candidates ends up here, because splitting it gives one empty
        // part; so does a line that starts with its only tab.
        if (parts.first().isEmpty())
            return Refused(QStringLiteral("line %1 has no candidate word").arg(number));
        candidates.push_back({parts.first(), parts.size() > 1 ? parts[1] : QString()});
    }
    return {MakeSampleText(lines.first(), candidates), QString()};
}

SampleTextRead ReadSampleTextFile(const QString& path) {
    const FileRead read = ReadRegularFile(path, kMaxSampleTextFileBytes, Links::Follow);
    if (read.result == FileReadResult::TooLarge)
        return Refused(QStringLiteral("it is larger than the %1 bytes a sample text may take")
                           .arg(kMaxSampleTextFileBytes));
    if (read.result != FileReadResult::Ok)
        return Refused(DescribeFileRead(read.result));
    return ParseSampleText(read.bytes);
}

QString GetSampleContent(std::vector<CandItem>* items) {
    if (items)
        *items = DefaultSampleText().items;
    return DefaultSampleText().code;
}

QFont CandWindowFont(const CSkinData& skin, bool horizontal) {
    return horizontal ? CreateSkinFont(skin.horzFontFace, skin.horzFontSize)
                      : CreateSkinFont(skin.vertFontFace, skin.vertFontSize);
}

CandTextMetrics MeasureCandTextMetrics(const CSkinCanvas& measuring, const QPaintDevice& dc,
                                       const QFont& font, const CSkinData& skin, bool horizontal,
                                       const SampleText& sample) {
    const QString& code = sample.code;
    CandTextMetrics m;
    const QString widthSample = QString::fromUtf16(kCharWidthSample);
    const QSize sampleSize = measuring.MeasureText(&dc, widthSample, font, false);
    m.charWidth = sampleSize.width() / int(widthSample.size());
    m.lineHeight = sampleSize.height();
    m.itemHeight = skin.ItemHeight(m.lineHeight, horizontal ? CSkinData::kWindowHorz : 0);
    m.codeWidth = measuring.MeasureText(&dc, code, font, false).width();
    // Average over UTF-16 units, rounded down; an empty code string would divide by zero.
    m.codeCharWidth = code.isEmpty() ? 0 : m.codeWidth / int(code.size());
    for (const CandItem& item : sample.items)
        m.itemWidths.push_back(
            measuring.MeasureCandidate(&dc, item.number, item.word, item.suffix, font, false)
                .width());
    // `left` gives the whole string when the caret position exceeds its length, so a code of 2
    // characters with the default caret of 3 is measured whole.
    m.caretExtent = measuring.MeasureText(&dc, code.left(sample.caretPosition), font, true);
    m.drawCaret = code != QString::fromUtf16(kAssociationCode);
    return m;
}
