/*
 * Supplies the fixed code strings and candidates for drawing sample windows, and measures such
 * content in a given font. GetSampleContent and CandWindowFont yield the text and font that
 * MeasureCandTextMetrics takes as arguments, so they come first. Nothing is kept between calls.
 */
#include "sample_content.h"

#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_font.h"

namespace {

QString StressSampleContent(std::vector<CandItem>* items) {
    if (items) {
        *items = {
            {QStringLiteral("1."), QStringLiteral("𠀀𠀁𠀂"), QString()},
            {QStringLiteral("2."), QStringLiteral("𪚥𠮷"), QStringLiteral("zhongguo")},
            {QStringLiteral("3."), QStringLiteral("😀👍"), QStringLiteral("emoji")},
            {QStringLiteral("4."), QStringLiteral("中华人民共和国"),
             QStringLiteral("zhonghuarenmingongheguo")},
            {QStringLiteral("5."), QStringLiteral("𤭢"), QStringLiteral("~ext-b~")},
        };
    }
    return QStringLiteral("zhonghuarenmingongheguowansui'wansui'wanwansui");
}

} // namespace

QString GetSampleContent(std::vector<CandItem>* items, SampleSet set) {
    if (set == SampleSet::Stress)
        return StressSampleContent(items);
    // Assignment replaces whatever the vector held, so a reused one still ends with five items;
    // null asks for the code string alone.
    if (items) {
        *items = {
            {QStringLiteral("1."), QStringLiteral("工"), QString()},
            {QStringLiteral("2."), QStringLiteral("工"), QStringLiteral("a")},
            {QStringLiteral("3."), QStringLiteral("工期"), QStringLiteral("d")},
            {QStringLiteral("4."), QStringLiteral("工艺"), QStringLiteral("n")},
            {QStringLiteral("5."), QStringLiteral("工匠"), QStringLiteral("r")},
        };
    }
    return QStringLiteral("aaa");
}

QFont CandWindowFont(const CSkinData& skin, bool horizontal) {
    return horizontal ? CreateSkinFont(skin.horzFontFace, skin.horzFontSize)
                      : CreateSkinFont(skin.vertFontFace, skin.vertFontSize);
}

CandTextMetrics MeasureCandTextMetrics(const CSkinCanvas& measuring, const QPaintDevice& dc,
                                       const QFont& font, const CSkinData& skin, bool horizontal,
                                       const QString& code, const std::vector<CandItem>& items) {
    CandTextMetrics m;
    const QString sample = QString::fromUtf16(kCharWidthSample);
    const QSize sampleSize = measuring.MeasureText(&dc, sample, font, false);
    // Integer division drops the remainder: a sample 83 wide gives 16 for each of its five
    // characters.
    m.charWidth = sampleSize.width() / int(sample.size());
    m.lineHeight = sampleSize.height();
    m.itemHeight = skin.ItemHeight(m.lineHeight, horizontal ? CSkinData::kWindowHorz : 0);
    m.codeWidth = measuring.MeasureText(&dc, code, font, false).width();
    // An empty code would divide by zero, so its character width is set to 0.
    m.codeCharWidth = code.isEmpty() ? 0 : m.codeWidth / int(code.size());
    // Widths are appended in the order of the items, so both share the same index.
    for (const CandItem& item : items)
        m.itemWidths.push_back(
            measuring.MeasureCandidate(&dc, item.number, item.word, item.suffix, font, false)
                .width());
    // Unlike the padded widths above, this is the plain extent on the device. "aaa" is measured
    // whole, the longer stress code only up to its third character.
    m.caretExtent = measuring.MeasureText(&dc, code.left(kSampleCaretPosition), font, true);
    m.drawCaret = code != QString::fromUtf16(kAssociationCode);
    return m;
}
