/*
 * Checks the built-in sample and the text metrics measured from it, which feed the window layout.
 * Expected metrics are derived from a direct measurement on the same canvas, so they hold for
 * whatever font is installed.
 */
#include "sample_content.h"
#include "skin_canvas.h"
#include "skin_data.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleContentTest, CodeAndCandidates) {
    std::vector<CandItem> items;
    // The item list is optional: a caller that needs only the code string passes null.
    EXPECT_EQ(GetSampleContent(nullptr), QStringLiteral("aaa"));
    EXPECT_EQ(GetSampleContent(&items), QStringLiteral("aaa"));
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].number, QStringLiteral("1."));
    EXPECT_TRUE(items[0].suffix.isEmpty());
    EXPECT_EQ(items[2].word, QStringLiteral("工期"));
    EXPECT_EQ(items[4].suffix, QStringLiteral("r"));
}

TEST(SampleContentTest, MetricsComeFromTheWindowsOwnFont) {
    CSkinData skin;
    skin.SetNewSkinDefaults(96);
    // Differs from the horizontal font size, so that measuring with the wrong window's font would
    // show.
    skin.vertFontSize = 24;
    const QImage dc = CreateDeviceContext(96);
    CanvasPtr canvas = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kCandidateQuality);
    std::vector<CandItem> items;
    const QString code = GetSampleContent(&items);
    auto metricsOf = [&](bool horizontal, const QString& shown) {
        return MeasureCandTextMetrics(*canvas, dc, CandWindowFont(skin, horizontal), skin,
                                      horizontal, SampleText{shown, items});
    };
    const CandTextMetrics horizontal = metricsOf(true, code), vertical = metricsOf(false, code);

    const QSize sample = canvas->MeasureText(&dc, QString::fromUtf16(kCharWidthSample),
                                             CandWindowFont(skin, true), false);
    EXPECT_EQ(horizontal.charWidth, sample.width() / 5);
    EXPECT_EQ(horizontal.lineHeight, sample.height());
    // The product is cut, not rounded: a height of 21 gives 31.
    EXPECT_EQ(horizontal.itemHeight, int(float(sample.height()) * 1.5f));
    // The code string has three characters.
    EXPECT_EQ(horizontal.codeCharWidth, horizontal.codeWidth / 3);
    EXPECT_EQ(horizontal.itemWidths.size(), 5u);
    // The caret is placed by the device extent, which has no padding.
    EXPECT_LT(horizontal.caretExtent.width(), horizontal.codeWidth);
    EXPECT_TRUE(horizontal.drawCaret);
    // Twice the font size gives about twice the width; the slack of 2 covers rounding and the
    // integer division.
    EXPECT_NEAR(vertical.charWidth, 2 * horizontal.charWidth, 2);

    const CandTextMetrics association = metricsOf(true, QString::fromUtf16(kAssociationCode));
    EXPECT_FALSE(association.drawCaret);
    // The flag must also reach the layout, which then returns no caret line.
    EXPECT_FALSE(LayoutCandWindow(CandWindowParamsOf(skin.params, true), association).caret);
}

} // namespace
