/*
 * Checks how a skin's preview is put together: the status bar, the horizontal and vertical
 * candidate windows and the information texts are placed at positions stored in the skin, and the
 * picture is cut to the box around them. Expected pixels come from drawing an element on its own
 * and looking it up in the preview, shifted by the corner of that box. A skin position therefore
 * has to be reduced by the bounds' left and top before it can be used as a preview pixel.
 */
#include "cand_window.h"
#include "pixel_checks.h"
#include "preview.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "status_bar.h"
#include "test_skins.h"

#include <gtest/gtest.h>

namespace {

const QColor kStatusColour(200, 30, 30);

// New-skin positions (status (1, 1), horizontal (1, 100), vertical (1, 250)), opaque pictures,
// no information text.
std::unique_ptr<CSkinData> PreviewSkin() {
    auto skin = std::make_unique<CSkinData>();
    skin->SetNewSkinDefaults(96);
    skin->PutPicture(Status, SolidPicture(130, 22, kStatusColour));
    skin->PutPicture(HorzCand, SolidPicture(40, 40, Qt::white));
    skin->PutPicture(VertCand, SolidPicture(40, 40, QColor(0, 0, 200)));
    return skin;
}

// Each test gets a newly built skin, so it may clear pictures and move elements without affecting
// the others.
class PreviewTest : public testing::Test {
protected:
    std::unique_ptr<CSkinData> skin = PreviewSkin();
    const QImage dc = CreateDeviceContext(96);
};

TEST_F(PreviewTest, BoundsHoldEveryElementAtItsOwnSize) {
    const PicturePtr status = DrawStatusBar(*skin, 0, 1, 1);
    const PicturePtr horizontal = DrawCandWindow(*skin, dc, true);
    const PicturePtr vertical = DrawCandWindow(*skin, dc, false);
    const int widest = std::max({status->Width(), horizontal->Width(), vertical->Width()});
    const LayoutBox bounds =
        GetPreviewBounds(*skin, dc, status.get(), horizontal.get(), vertical.get());
    // All three elements start at x = 1, so the widest one sets the right edge, while the vertical
    // window, starting at 250, sets the bottom.
    EXPECT_EQ(bounds, (LayoutBox{1, 1, 1 + widest, 250 + vertical->Height()}));

    const PicturePtr preview = DrawPreview(*skin, dc);
    ASSERT_TRUE(preview);
    const QImage& out = preview->Image();
    // The bounds start at (1, 1), so preview coordinates are one less than skin positions: 250
    // becomes 249 here, and 100 becomes 99 below.
    EXPECT_EQ(out.size(), QSize(widest, 249 + vertical->Height()));
    // The elements are copied at their own sizes, exactly.
    EXPECT_EQ(PixelAt(out, 0, 0), PixelAt(status->Image(), 0, 0));
    EXPECT_EQ(PixelAt(out, 20, 99 + 20), PixelAt(horizontal->Image(), 20, 20));
    EXPECT_EQ(PixelAt(out, 20, 249 + 20), PixelAt(vertical->Image(), 20, 20));
    // Null pictures add nothing, and this skin has no information text, so the box stays empty.
    EXPECT_EQ(GetPreviewBounds(*skin, dc, nullptr, nullptr, nullptr), LayoutBox{});
}

TEST_F(PreviewTest, StatusBarAlone) {
    skin->ClearPicture(HorzCand);
    skin->ClearPicture(VertCand);
    const PicturePtr preview = DrawPreview(*skin, dc);
    ASSERT_TRUE(preview);
    // The stored position (1, 1) leaves no margin: a lone element fills the preview exactly.
    EXPECT_EQ(preview->Image(), DrawStatusBar(*skin, 0, 1, 1)->Image());

    skin->ClearPicture(Status);
    EXPECT_FALSE(DrawPreview(*skin, dc)); // nothing to show
}

TEST_F(PreviewTest, InformationTextsAddTheirMeasuredRectangles) {
    InfoText& name = skin->params.nameText;
    SetText(name.text, QStringLiteral("Abcd"));
    name.x = 10;
    name.y = 10;
    name.color = 0x0000C8;
    const LayoutBox text = MeasureInfoText(dc, name);
    EXPECT_EQ(text.left, 10);
    EXPECT_EQ(text.top, 10);
    EXPECT_GT(text.Width(), 20);
    EXPECT_GT(text.Height(), 10);
    EXPECT_EQ(MeasureInfoText(dc, skin->params.versionText), LayoutBox{}); // empty text
    // With no pictures passed in, the text's own rectangle is the whole result.
    EXPECT_EQ(GetPreviewBounds(*skin, dc, nullptr, nullptr, nullptr), text);

    // Drawn over the status bar, in its colour.
    skin->ClearPicture(HorzCand);
    skin->ClearPicture(VertCand);
    const PicturePtr preview = DrawPreview(*skin, dc);
    // The status bar at (1, 1) is the top left corner of the bounds, so the text at (10, 10) lands
    // at (9, 9).
    const QRect inPreview(text.left - 1, text.top - 1, text.Width(), text.Height());
    // The bar's green and blue are 30 and the text's are 0, so a tolerance of 8 cannot mistake bar
    // pixels for text.
    EXPECT_GT(CountNear(preview->Image(), inPreview, QColor(200, 0, 0, 254), 8), 0);
}

TEST_F(PreviewTest, BoundsHoldEverythingATextDraws) {
    // The only element, underlined: the underline falls below the text's measured box.
    for (SkinPicture slot : {Status, HorzCand, VertCand})
        skin->ClearPicture(slot);
    InfoText& name = skin->params.nameText;
    SetText(name.text, QStringLiteral("霁川 Skin"));
    name.font.underline = 1;
    name.x = 10;
    name.y = 200;
    name.color = 0xFFFFFF;
    // What the text draws on its own, on a picture large enough for anything it draws.
    PicturePtr alone = CreateBlankPicture(400, 300, dc);
    CanvasPtr canvas = CSkinCanvas::Create(*alone, CSkinCanvas::kDefaultQuality);
    DrawInfoText(*canvas, name);
    canvas.reset();
    auto ink = [](QRgb pixel) { return qAlpha(pixel) > 0; };
    const QRect drawn = InkBounds(alone->Image(), alone->Image().rect(), ink);
    // An empty drawing would make the containment check below meaningless.
    ASSERT_FALSE(drawn.isNull());

    const LayoutBox bounds = GetPreviewBounds(*skin, dc, nullptr, nullptr, nullptr);
    const QRect held(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    EXPECT_TRUE(held.contains(drawn))
        << "ink to row " << drawn.bottom() << ", bounds to row " << held.bottom();
    const PicturePtr preview = DrawPreview(*skin, dc);
    ASSERT_TRUE(preview);
    // Equal ink bounds, after moving the origin to the corner of the box, show that the preview
    // cuts off no row or column of the text, underline included.
    EXPECT_EQ(InkBounds(preview->Image(), preview->Image().rect(), ink),
              drawn.translated(-held.topLeft()));
}

TEST_F(PreviewTest, PositionsScaleWithTheResolution) {
    const QImage dc120 = CreateDeviceContext(120);
    skin->ClearPicture(VertCand);
    skin->params.previewStatusPos = {0, 0};
    skin->params.previewHorzPos = {100, 50};
    const PicturePtr horizontal = DrawCandWindow(*skin, dc120, true);
    // The status picture is left out, so the horizontal window alone decides the corner: 100 ×
    // 1.25 = 125 and 50 × 1.25 = 62.5.
    const LayoutBox bounds = GetPreviewBounds(*skin, dc120, nullptr, horizontal.get(), nullptr);
    EXPECT_EQ(bounds.left, 125);
    EXPECT_EQ(bounds.top, 63); // 62.5

    const PicturePtr preview = DrawPreview(*skin, dc120);
    // The status bar at (0, 0) fixes the preview's origin there, so scaled positions are pixel
    // coordinates directly. The pixel just left of the window must still be empty.
    EXPECT_TRUE(PixelNear(preview->Image(), {125, 63}, Qt::white));
    EXPECT_EQ(qAlpha(preview->Image().pixel(124, 63)), 0);

    // The stored font height is scaled as well: the same text is larger at 120 dots per inch.
    SetText(skin->params.nameText.text, QStringLiteral("霁川蓝"));
    const LayoutBox at96 = MeasureInfoText(dc, skin->params.nameText);
    const LayoutBox at120 = MeasureInfoText(dc120, skin->params.nameText);
    // 120 / 96 = 1.25; the tolerance absorbs font metrics that do not scale perfectly evenly.
    EXPECT_NEAR(double(at120.Height()) / at96.Height(), 1.25, 0.1);
}

TEST_F(PreviewTest, LaterElementsCoverEarlierOnes) {
    // The status bar starts at the same point, so pixel (5, 5) lies in both, and white shows that
    // the candidate window is painted second.
    skin->params.previewHorzPos = {1, 1}; // over the status bar
    const PicturePtr preview = DrawPreview(*skin, dc);
    EXPECT_TRUE(PixelNear(preview->Image(), {5, 5}, Qt::white));
}

TEST_F(PreviewTest, ElementsFarOutAreKeptWhole) {
    skin->ClearPicture(HorzCand);
    skin->params.previewStatusPos = {5000, 5000};
    skin->params.previewVertPos = {5000, 5030};
    const PicturePtr vertical = DrawCandWindow(*skin, dc, false);
    const PicturePtr preview = DrawPreview(*skin, dc);
    ASSERT_TRUE(preview);
    // The size follows from the distance between the elements, not from their coordinates: the
    // vertical window starts 30 rows below the bar, so the height is 30 plus its own.
    EXPECT_EQ(preview->Image().size(),
              QSize(std::max(130, vertical->Width()), 30 + vertical->Height()));
    EXPECT_TRUE(PixelNear(preview->Image(), {0, 0}, kStatusColour));
    EXPECT_EQ(PixelAt(preview->Image(), 20, 30 + 20), PixelAt(vertical->Image(), 20, 20));

    skin->params.previewStatusPos = {INT32_MIN, INT32_MAX}; // a damaged record
    // A height added to INT32_MAX no longer fits in 32 bits, yet the bounds must still come out
    // with a positive width. The finished preview merely serves as a picture to place.
    EXPECT_TRUE(GetPreviewBounds(*skin, dc, preview.get(), nullptr, nullptr).Width() > 0);
}

} // namespace
