/*
 * Pins the window geometry to numbers worked out by hand: fixed text metrics and the parameters of
 * a new skin go into LayoutCandWindow, and the returned boxes and lines are compared with the
 * expected ones, except for damaged input, where only positive sizes are required. No font is
 * measured and nothing is drawn, so a failure points at the arithmetic. The tests start from fresh
 * parameters and change a few fields, so the expected values share the same sums of margins, rows
 * and separator band. A box ends one past its last pixel, which is why touching cells share a
 * coordinate.
 */
#include "cand_layout.h"
#include "skin_data.h"

#include <gtest/gtest.h>

namespace {

// The text metrics of the worked examples: charWidth 16, lineHeight 21 and rows of 1.5 lines,
// a code string 30 wide, candidates of 40, 40, 52, 52 (and 52) pixels.
CandTextMetrics ExampleMetrics() {
    CandTextMetrics m;
    m.charWidth = 16;
    m.lineHeight = 21;
    // 1.5 lines of 21 are 31.5, cut to 31.
    m.itemHeight = 31;
    m.codeWidth = 30;
    m.codeCharWidth = 10;
    m.itemWidths = {40, 40, 52, 52, 52};
    m.caretExtent = {25, 19};
    return m;
}

// A new skin's window: margins 1, separator 1 wide with spacing 1, code above, no page buttons
// (offset 1), no selection box, horizontal item spacing 1.0.
CandWindowParams NewSkinWindow(bool horizontal) {
    // Going through CSkinData and CandWindowParamsOf, rather than filling the struct by hand,
    // keeps the skin defaults and their mapping under test too.
    CSkinData skin;
    skin.SetNewSkinDefaults(96);
    return CandWindowParamsOf(skin.params, horizontal);
}

TEST(CandLayoutTest, HorizontalWindowWithCodeAbove) {
    const CandLayout layout = LayoutCandWindow(NewSkinWindow(true), ExampleMetrics());
    EXPECT_EQ(layout.width, 250); // 4 × 16 + 184 + 2
    EXPECT_EQ(layout.height, 67); // 31 + 31 + 3 + 2
    ASSERT_EQ(layout.cells.size(), 4u);
    // Cells of itemWidth + gap, touching, in the row below the code and the separator band.
    EXPECT_EQ(layout.cells[0], (LayoutBox{1, 35, 57, 66}));
    // The second cell starts at 1 + 40 + 16 = 57. The fourth is 52 + 16 = 68 wide and ends at 249,
    // where the right margin begins.
    EXPECT_EQ(layout.cells[1], (LayoutBox{57, 35, 113, 66}));
    EXPECT_EQ(layout.cells[3], (LayoutBox{181, 35, 249, 66}));
    // No selection box: the code moves right by one code character.
    EXPECT_EQ(layout.code, (LayoutBox{11, 1, 41, 32}));
    // The caret is 19 high, centred in the 31-pixel row: (31 - 19) / 2 = 6 below the margin of 1.
    // Its x is 11 + 25 + 2, counted from the shifted code.
    EXPECT_EQ(layout.caret, (LayoutLine{38, 7, 38, 26}));
    // Margin 1, code row 31 and spacing 1 put the line at y 33. Another spacing below it makes the
    // band of 3 that ends at the cells' top, 35.
    EXPECT_EQ(layout.separator, (LayoutLine{1, 33, 249, 33}));
    EXPECT_EQ(layout.separatorWidth, 1);
    EXPECT_FALSE(layout.silverBlock);
    EXPECT_FALSE(layout.selectionBox);
    EXPECT_FALSE(layout.forwardButton);
}

TEST(CandLayoutTest, HorizontalPageButtons) {
    CandWindowParams window = NewSkinWindow(true);
    window.pageButtonPlace = ButtonsAfterCandidates;
    CandLayout layout = LayoutCandWindow(window, ExampleMetrics());
    EXPECT_EQ(layout.width, 282);                                   // two characters more
    EXPECT_EQ(layout.forwardButton, (LayoutBox{265, 43, 281, 59})); // offset 1 from the right
    // The buttons are 16 wide with one pixel between them, so the backward one ends at 265 - 1.
    EXPECT_EQ(layout.backwardButton, (LayoutBox{248, 43, 264, 59}));

    window.pageButtonPlace = ButtonsAfterCode;
    layout = LayoutCandWindow(window, ExampleMetrics());
    // Buttons in the code row use space that is already there, so the width falls back from 282.
    EXPECT_EQ(layout.width, 250);
    EXPECT_EQ(layout.forwardButton, (LayoutBox{233, 8, 249, 24})); // centred in the code row

    // Embedded code leaves the window without a code row, and buttons placed after the code vanish
    // with it.
    window.codePlace = CodeEmbedded;
    layout = LayoutCandWindow(window, ExampleMetrics());
    EXPECT_FALSE(layout.forwardButton);
    EXPECT_FALSE(layout.backwardButton);
}

TEST(CandLayoutTest, NegativeSeparatorLaysOutAsPositiveWithSilverBlock) {
    CandWindowParams window = NewSkinWindow(true);
    window.separator.width = -1;
    const CandLayout layout = LayoutCandWindow(window, ExampleMetrics());
    const CandLayout positive = LayoutCandWindow(NewSkinWindow(true), ExampleMetrics());
    EXPECT_EQ(layout.width, positive.width);
    EXPECT_EQ(layout.height, positive.height);
    EXPECT_EQ(layout.separator, positive.separator);
    EXPECT_EQ(layout.separatorWidth, 1);
    // The block lies 2 inside the margins at the left, top and right (1 + 2 and 249 - 2) and ends
    // at 32, the bottom of the code row.
    EXPECT_EQ(layout.silverBlock, (LayoutBox{3, 3, 247, 32}));
}

TEST(CandLayoutTest, ZeroItemSpacingMakesCellsAsWideAsCandidates) {
    CandWindowParams window = NewSkinWindow(true);
    window.itemSpacing = 0;
    window.selectBox = 1;
    const CandLayout layout = LayoutCandWindow(window, ExampleMetrics());
    // Without gaps only the four candidates and the margins remain: 184 + 2.
    EXPECT_EQ(layout.width, 186);
    EXPECT_EQ(layout.cells[1].left, layout.cells[0].right);
    EXPECT_EQ(layout.selectionBox, (LayoutBox{1, 35, 41, 66}));
    EXPECT_EQ(layout.code->left, 1); // with a selection box the code starts at the margin
}

TEST(CandLayoutTest, HorizontalWindowWithCodeAtTheLeft) {
    CandWindowParams window = NewSkinWindow(true);
    window.codePlace = CodeLeft;
    window.separator.width = -1;
    const CandLayout layout = LayoutCandWindow(window, ExampleMetrics());
    EXPECT_EQ(layout.contentShift, 51); // 30 + 1 + 2 × 10
    // Only three candidates fit beside the code, so the text sum is 40 + 40 + 52 = 132.
    EXPECT_EQ(layout.width, 235);       // 3 × 16 + 132 + (30 + 20 + 3) + 2
    EXPECT_EQ(layout.height, 33);
    ASSERT_EQ(layout.cells.size(), 3u);
    // The cells start at margin 1 + contentShift 51. With code and candidates sharing one row, the
    // height is 31 + 2.
    EXPECT_EQ(layout.cells[0], (LayoutBox{52, 1, 108, 32}));
    EXPECT_EQ(layout.code, (LayoutBox{11, 1, 41, 32}));
    EXPECT_EQ(layout.separator, (LayoutLine{54, 1, 54, 32}));
    EXPECT_EQ(layout.silverBlock, (LayoutBox{54, 3, 232, 1}));
}

TEST(CandLayoutTest, VerticalWindow) {
    CandWindowParams window = NewSkinWindow(false);
    window.selectBox = 1;
    CandTextMetrics metrics = ExampleMetrics();
    // Candidates of 40 with a gap of 16 need 56, less than the 128 of eight characters, so the
    // minimum width decides.
    metrics.itemWidths = {40, 40, 40, 40, 40};
    CandLayout layout = LayoutCandWindow(window, metrics);
    EXPECT_EQ(layout.width, 130);  // at least eight characters: 8 × 16 + 2
    EXPECT_EQ(layout.height, 191); // 6 rows + margins + band
    ASSERT_EQ(layout.cells.size(), 5u);
    EXPECT_EQ(layout.cells[0], (LayoutBox{1, 35, 57, 66}));
    // Rows follow each other without a gap: 35 + 4 × 31 = 159.
    EXPECT_EQ(layout.cells[4], (LayoutBox{1, 159, 57, 190}));
    EXPECT_EQ(layout.selectionBox, (LayoutBox{1, 35, 129, 66})); // the display area's width

    // One candidate wider than the minimum is enough to set the width of the whole window.
    metrics.itemWidths = {40, 40, 150, 40, 40};
    EXPECT_EQ(LayoutCandWindow(window, metrics).width, 150 + 16 + 2);

    window.codePlace = CodeEmbedded;
    layout = LayoutCandWindow(window, ExampleMetrics());
    EXPECT_EQ(layout.height, 160); // 5 rows + margins + the band, kept though nothing is drawn
    EXPECT_EQ(layout.cells[0].top, 1);
    EXPECT_FALSE(layout.code);
    EXPECT_FALSE(layout.separator);
}

TEST(CandLayoutTest, VerticalPageButtonsInTheirOwnRow) {
    CandWindowParams window = NewSkinWindow(false);
    window.pageButtonPlace = ButtonsAfterCandidates;
    window.pageButtonOffset = 5; // from the left edge
    CandLayout layout = LayoutCandWindow(window, ExampleMetrics());
    // One more row of 31 than the 191 of the window without buttons.
    EXPECT_EQ(layout.height, 222);
    EXPECT_EQ(layout.backwardButton, (LayoutBox{5, 198, 21, 214}));
    EXPECT_EQ(layout.forwardButton, (LayoutBox{22, 198, 38, 214}));

    window.pageButtonOffset = -3; // from the right edge
    layout = LayoutCandWindow(window, ExampleMetrics());
    // A negative offset counts back from the window's width: 130 - 3 = 127 is the forward button's
    // right edge, and the backward one again stands to its left.
    EXPECT_EQ(layout.forwardButton, (LayoutBox{111, 198, 127, 214}));
    EXPECT_EQ(layout.backwardButton, (LayoutBox{94, 198, 110, 214}));
}

TEST(CandLayoutTest, ShownCandidatesAndUnknownPlaces) {
    CandWindowParams window = NewSkinWindow(true);
    // The second argument is the number of candidates available. The horizontal window caps it at
    // four, or three with the code at the left, while the vertical one shows all five.
    EXPECT_EQ(ShownCandidateCount(window, 5), 4);
    window.codePlace = CodeEmbedded;
    EXPECT_EQ(ShownCandidateCount(window, 5), 4);
    window.codePlace = CodeLeft;
    EXPECT_EQ(ShownCandidateCount(window, 5), 3);
    EXPECT_EQ(ShownCandidateCount(NewSkinWindow(false), 5), 5);

    CSkinData skin;
    skin.SetNewSkinDefaults(96);
    // Place values come from skin data, so a number outside the known set, or one that this window
    // does not support, must fall back to embedded code or no buttons.
    skin.params.horzCodePlace = 7;
    skin.params.vertCodePlace = CodeLeft; // the vertical window has no code at the left
    skin.params.horzPageButtonPlace = -1;
    EXPECT_EQ(CandWindowParamsOf(skin.params, true).codePlace, CodeEmbedded);
    EXPECT_EQ(CandWindowParamsOf(skin.params, false).codePlace, CodeEmbedded);
    EXPECT_EQ(CandWindowParamsOf(skin.params, true).pageButtonPlace, NoButtons);
}

TEST(CandLayoutTest, DamagedNumbersCannotOverflow) {
    CSkinData skin;
    skin.SetNewSkinDefaults(96);
    // Adding two such margins already exceeds an int, and INT32_MIN has no positive counterpart,
    // so plain arithmetic or negation here would be undefined behaviour.
    skin.params.horzTextMargins = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    skin.params.horzSeparator.width = INT32_MIN;
    skin.params.horzStyle.itemSpacing = 1e30f;
    const CandLayout layout =
        LayoutCandWindow(CandWindowParamsOf(skin.params, true), ExampleMetrics());
    EXPECT_GT(layout.width, 0);
    EXPECT_GT(layout.height, 0);
}

TEST(CandLayoutTest, ForegroundDocking) {
    // Right and bottom: the larger foreground keeps the window at the right, below its top.
    ForegroundDocking docking = DockForeground({250, 67}, {300, 20}, false, false);
    // Each side is the larger of the two pictures: 300 from the foreground, 67 from the window.
    // The window shifts right by 300 - 250 = 50 and the foreground down by 67 - 20 = 47.
    EXPECT_EQ(docking.size, QSize(300, 67));
    EXPECT_EQ(docking.baseX, 50);
    EXPECT_EQ(docking.baseY, 0);
    EXPECT_EQ(docking.foregroundX, 0);
    EXPECT_EQ(docking.foregroundY, 47);

    // Docked left and top, both pictures start at the origin, and the height grows to the
    // foreground's 80.
    docking = DockForeground({250, 67}, {24, 80}, true, true);
    EXPECT_EQ(docking.size, QSize(250, 80));
    EXPECT_EQ(docking.baseX + docking.baseY + docking.foregroundX + docking.foregroundY, 0);
}

} // namespace
