/*
 * Draws whole candidate windows from small solid-colour skins and looks for the expected colours
 * at the places the layout gives. LayoutOf repeats the measuring and layout steps for the same
 * skin and device, so the tests need no fixed coordinates that would depend on the installed
 * fonts. Because the layout follows the skin's parameters, it has to be computed again after a
 * change that moves or adds an element. The button choice by page state is checked separately,
 * without drawing.
 */
#include "cand_window.h"
#include "pixel_checks.h"
#include "sample_content.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "test_skins.h"

#include <gtest/gtest.h>

namespace {

// Skin colours keep red in the lowest byte, the reverse of QRgb, so 0x0000FF is red here. The
// QColor constants below are what the same colours look like in a drawn picture.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kBlack = 0;
const QColor kRedColor(255, 0, 0), kGreenColor(0, 255, 0), kBlueColor(0, 0, 255),
    kMagenta(255, 0, 255), kCyan(0, 255, 255);

// Opaque white backgrounds, red candidates, green selected candidate, black number and suffix
// colours, no selection box.
std::unique_ptr<CSkinData> WhiteSkin() {
    auto skin = std::make_unique<CSkinData>();
    skin->SetNewSkinDefaults(96);
    // Both windows need a background, since a window without one is not drawn. Plain white also
    // lets any text or box colour be told from what lies under it.
    skin->PutPicture(HorzCand, SolidPicture(40, 40, Qt::white));
    skin->PutPicture(VertCand, SolidPicture(40, 40, Qt::white));
    for (CandStyle* style : {&skin->params.horzStyle, &skin->params.vertStyle}) {
        SetStyleColor(*style, CandColorIndex, kRed);
        SetStyleColor(*style, SelectedColorIndex, kGreen);
        SetStyleColor(*style, NumberColorIndex, kBlack);
        SetStyleColor(*style, SuffixColorIndex, kBlack);
        SetStyleColor(*style, SelectBoxColorIndex, kBlue);
    }
    return skin;
}

// The layout DrawCandWindow uses, to find the elements in its picture.
CandLayout LayoutOf(const CSkinData& skin, bool horizontal, const QImage& dc) {
    // Font, canvas quality, device and sample must match those of the drawing. A difference in any
    // of them would shift the boxes away from the pixels they are meant to locate.
    std::vector<CandItem> items;
    const QString code = GetSampleContent(&items);
    CanvasPtr measuring = CSkinCanvas::CreateForMeasuring(dc, CSkinCanvas::kCandidateQuality);
    const CandTextMetrics metrics =
        MeasureCandTextMetrics(*measuring, dc, CandWindowFont(skin, horizontal), skin, horizontal,
                               SampleText{code, items});
    return LayoutCandWindow(CandWindowParamsOf(skin.params, horizontal), metrics);
}

QRect RectOf(const LayoutBox& box) {
    // A QRect built from a width and height reports right() as its last column, while
    // LayoutBox::right is one past it. Tests that step outside a box therefore add 1 to right().
    return QRect(box.left, box.top, box.Width(), box.Height());
}

// Text pixels drawn at full coverage keep their colour within a few levels on white.
constexpr int kInkTolerance = 8;

// The framework builds a new fixture for each test, so a test may change the skin freely without
// affecting the others.
class CandWindowTest : public testing::Test {
protected:
    QImage Draw(bool horizontal = true) {
        PicturePtr picture = DrawCandWindow(*skin, dc, horizontal);
        // A missing picture becomes a null QImage, which tests can detect with isNull() instead of
        // following a null pointer.
        return picture ? picture->Image() : QImage();
    }
    std::unique_ptr<CSkinData> skin = WhiteSkin();
    const QImage dc = CreateDeviceContext(96);
};

TEST_F(CandWindowTest, NoBackgroundNoPicture) {
    // Only the vertical background is removed, which shows that the two windows do not depend on
    // each other's pictures.
    skin->ClearPicture(VertCand);
    EXPECT_TRUE(Draw(true).width() > 0);
    EXPECT_TRUE(Draw(false).isNull());
}

TEST_F(CandWindowTest, SampleSizesFollowTheLayout) {
    for (bool horizontal : {true, false}) {
        const CandLayout layout = LayoutOf(*skin, horizontal, dc);
        const QImage out = Draw(horizontal);
        EXPECT_EQ(out.size(), QSize(layout.width, layout.height)) << horizontal;
        EXPECT_EQ(layout.cells.size(), horizontal ? 4u : 5u);
    }
}

TEST_F(CandWindowTest, BlackNumberAndSuffixColoursMeanTheCandidateColour) {
    for (bool horizontal : {true, false}) {
        const CandLayout layout = LayoutOf(*skin, horizontal, dc);
        QImage out = Draw(horizontal);
        const QRect selected = RectOf(layout.cells[0]);
        // The union spans the second candidate to the last one: the cells to the right in the
        // horizontal window, the rows below in the vertical one.
        QRect others = RectOf(layout.cells[1]) | RectOf(layout.cells.back());
        // Presence is checked with the narrow tolerance, absence with the wide one of 60, so that
        // even blended edge pixels of a wrong colour make the count non-zero.
        EXPECT_GT(CountNear(out, selected, kGreenColor, kInkTolerance), 0);
        EXPECT_EQ(CountNear(out, selected, kRedColor, 60), 0);
        EXPECT_GT(CountNear(out, others, kRedColor, kInkTolerance), 0);
        EXPECT_EQ(CountNear(out, others, Qt::black, 60), 0);
        EXPECT_EQ(CountNear(out, others, kGreenColor, 60), 0);

        // A number colour of its own shows in every candidate but the selected one.
        SetStyleColor(horizontal ? skin->params.horzStyle : skin->params.vertStyle,
                      NumberColorIndex, kBlue);
        out = Draw(horizontal);
        EXPECT_GT(CountNear(out, others, kBlueColor, kInkTolerance), 0);
        EXPECT_EQ(CountNear(out, selected, kBlueColor, 60), 0);
    }
}

TEST_F(CandWindowTest, SelectionBoxKinds) {
    const CandLayout layout = LayoutOf(*skin, true, dc);
    QRect box = RectOf(layout.cells[0]);
    EXPECT_EQ(CountNear(Draw(), box, kBlueColor, kPixelTolerance), 0); // selectBox 0: none

    skin->params.horzStyle.selectBox = 1;
    // selectionBox is empty while selectBox is 0, so the layout must be computed again after the
    // change before it can be dereferenced.
    box = RectOf(*LayoutOf(*skin, true, dc).selectionBox);
    QImage out = Draw();
    EXPECT_TRUE(PixelNear(out, box.topLeft() + QPoint(1, 1), kBlueColor));
    EXPECT_TRUE(PixelNear(out, box.bottomRight() - QPoint(1, 1), kBlueColor));
    // The first column past the box is still the white background, so the box is no wider than the
    // layout says.
    EXPECT_TRUE(PixelNear(out, QPoint(box.right() + 1, box.top() + 1), Qt::white));
    EXPECT_GT(CountNear(out, box, kGreenColor, kInkTolerance), 0); // text over the box
    // Kept from the square box as the reference: its corner must be nearly blue, while the rounded
    // one below lets the background through at the same pixel.
    const int squareCorner = ChannelDistance(out.pixel(box.left(), box.top()), kBlueColor);

    // Rounded: radius min(width / 10 - 1, height / 10 - 1), at least 1 for these rows.
    skin->params.horzStyle.selectBox = 2;
    ASSERT_GE(BoxRadius(box.width(), box.height(), true), 1.0f);
    out = Draw();
    EXPECT_LT(squareCorner, 20);
    EXPECT_GT(ChannelDistance(out.pixel(box.left(), box.top()), kBlueColor), 40);
    // Three columns along the top the arc has ended, so only the corner itself is cut away.
    EXPECT_TRUE(PixelNear(out, box.topLeft() + QPoint(3, 1), kBlueColor));
}

TEST_F(CandWindowTest, NegativeSeparatorAddsSilverBlockOverCodeRow) {
    skin->params.horzSeparator = {1, 1, -2, 1, 0, {}, kBlue};
    const CandLayout layout = LayoutOf(*skin, true, dc);
    const QImage out = Draw();
    const LayoutBox block = *layout.silverBlock;
    EXPECT_EQ(block.left, 3);
    EXPECT_EQ(block.top, 3);
    const QColor silver(0xC0, 0xC0, 0xC0);
    // Both samples lie near the right end of the code row, away from the short code text at the
    // left, and a little inside the block to avoid its edges.
    EXPECT_TRUE(PixelNear(out, {block.right - 3, block.top + 2}, silver));
    EXPECT_TRUE(PixelNear(out, {block.right - 3, block.bottom - 2}, silver));
    EXPECT_TRUE(PixelNear(out, {layout.width / 2, layout.separator->y1}, kBlueColor));
}

TEST_F(CandWindowTest, PageButtonsByPresentPictures) {
    skin->params.horzPageButtonPlace = ButtonsAfterCandidates;
    const CandLayout layout = LayoutOf(*skin, true, dc);
    const QRect backward = RectOf(*layout.backwardButton), forward = RectOf(*layout.forwardButton);
    // Drawn while the skin has no button pictures, to compare sizes with later.
    const QImage without = Draw();

    skin->PutPicture(HNextPage, SolidPicture(16, 16, kMagenta));
    QImage out = Draw();
    EXPECT_EQ(out.size(), without.size()); // the space is kept with or without pictures
    EXPECT_TRUE(AllNear(out, forward, kMagenta));
    // The backward button has no picture yet, so its space stays empty instead of borrowing the
    // forward one.
    EXPECT_EQ(CountNear(out, backward, kMagenta, 60), 0);

    // A strip of states: only its top square is shown, scaled to the button.
    PicturePtr strip = SolidPicture(16, 48, kCyan);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            strip->Image().setPixel(x, y, kMagenta.rgb());
    // The strip is magenta in its top 16 rows and cyan below. Squeezing all 48 rows into the
    // button would bring cyan into it and fail the check.
    skin->PutPicture(HNextPage, std::move(strip));
    skin->PutPicture(HPrevPage, SolidPicture(16, 16, kCyan));
    out = Draw();
    EXPECT_TRUE(AllNear(out, forward, kMagenta));
    EXPECT_TRUE(AllNear(out, backward, kCyan));
}

TEST(PageButtonPicturesTest, ByPageState) {
    struct Case {
        bool horizontal;
        int count, index;
        SkinPicture backward, forward;
    };
    // Backward changes to the home picture at index 0, forward to the end picture at index count -
    // 1. With 3 pages, index 0 gives home and next, index 2 gives previous and end. A single page
    // is both first and last, and a count of 0 is treated the same way.
    const Case cases[] = {
        {true, 3, 0, HHomePage, HNextPage},  {true, 3, 2, HPrevPage, HEndPage},
        {true, 3, 1, HPrevPage, HNextPage},  {true, 1, 0, HHomePage, HEndPage},
        {true, 0, 0, HHomePage, HEndPage},   {false, 3, 1, VPrevPage, VNextPage},
        {false, 2, 0, VHomePage, VNextPage},
    };
    for (const Case& c : cases) {
        const PageButtonPictures pictures = PageButtonPicturesFor(c.horizontal, c.count, c.index);
        EXPECT_EQ(pictures.backward, c.backward) << c.count << " pages, page " << c.index;
        EXPECT_EQ(pictures.forward, c.forward) << c.count << " pages, page " << c.index;
    }
}

TEST_F(CandWindowTest, SecondForegroundDocksToTheFirstMerge) {
    // Taken before any foreground is added, as the source of the pixels expected after the merges.
    const QImage plain = Draw(false);
    const int W = plain.width(), H = plain.height();
    // The first, right- and bottom-docked, widens the window by 40.
    skin->PutPicture(VertFGImage1, SolidPicture(W + 40, 20, kMagenta));
    skin->PutPicture(VertFGImage2, SolidPicture(10, 10, kCyan));
    // The second foreground docks against the already widened picture, so its 10 columns start at
    // W + 30. Docked to the original window they would end at W.
    skin->params.flags = VertFG2Top; // second: right and top
    const QImage out = Draw(false);
    EXPECT_EQ(out.size(), QSize(W + 40, H));
    // The merges copy pixels exactly: the window's own pixels come back unchanged.
    EXPECT_EQ(PixelAt(out, 5, H - 5), Hex(kMagenta));       // first foreground over the window
    EXPECT_EQ(PixelAt(out, 45, 30), PixelAt(plain, 5, 30)); // window moved right by 40
    EXPECT_EQ(PixelAt(out, W + 35, 5), Hex(kCyan));         // right edge of the merged picture
    EXPECT_EQ(PixelAt(out, W + 35, 12), PixelAt(plain, W - 5, 12)); // only 10 rows of it

    // A foreground without pixels (an undecodable picture) adds nothing.
    skin->PutPicture(VertFGImage1, std::make_unique<Picture>());
    // Both foregrounds must be out of the way: the first is present but empty, the second is
    // removed, and the window returns to its plain size.
    skin->ClearPicture(VertFGImage2);
    EXPECT_EQ(Draw(false).size(), QSize(W, H));
}

} // namespace
