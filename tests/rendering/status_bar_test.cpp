/*
 * Draws status bars from a skin in which each button picture has a plain colour of its own, then
 * reads the pixels back to tell which picture landed in which rectangle. StatusSkin paints the
 * pictures with ColourOf and the tests ask ColourOf for the colour to expect, so the two cannot
 * drift apart. The last test compares a bar drawn in parts with the same areas cut from the whole
 * bar.
 */
#include "pixel_checks.h"
#include "skin_data.h"
#include "status_bar.h"
#include "test_skins.h"

#include <gtest/gtest.h>

namespace {

const QColor kBackground(40, 40, 40);

// A distinct opaque colour for each button picture.
QColor ColourOf(SkinPicture slot) {
    // Steps of 25 degrees around the colour wheel repeat only after 72 slots: slot 14 gives 350,
    // slot 15 gives 375 % 360 = 15. Full saturation keeps every one apart from the grey
    // background.
    return QColor::fromHsv(int(slot) * 25 % 360, 255, 200);
}

// New-skin rectangles (20 × 20 in a row from x = 1) and 16 × 16 pictures for every element.
std::unique_ptr<CSkinData> StatusSkin() {
    auto skin = std::make_unique<CSkinData>();
    skin->SetNewSkinDefaults(96);
    skin->PutPicture(Status, SolidPicture(130, 22, kBackground));
    for (SkinPicture slot :
         {Logo, SChineseButton, TChineseButton, EnglishButton, CapsLockButton, FullShapeButton,
          HalfShapeButton, CSymbolButton, ESymbolButton, SoftkbButton, ConfigButton})
        skin->PutPicture(slot, SolidPicture(16, 16, ColourOf(slot)));
    return skin;
}

QRect RectOf(const SkinRect& r) {
    return QRect(r.x, r.y, r.cx, r.cy);
}

TEST(StatusBarTest, ButtonsAreScaledIntoTheirRectangles) {
    const auto skin = StatusSkin();
    const PicturePtr bar = DrawStatusBar(*skin, 0, 0, 0);
    ASSERT_TRUE(bar);
    const QImage& out = bar->Image();
    EXPECT_EQ(out.size(), QSize(130, 22));
    const SkinParams& p = skin->params;
    // The whole 20 × 20 rectangle must have the colour, so a 16 × 16 picture drawn at its own size
    // would fail.
    EXPECT_TRUE(AllNear(out, RectOf(p.logoRect), ColourOf(Logo)));
    EXPECT_TRUE(AllNear(out, RectOf(p.softkbButtonRect), ColourOf(SoftkbButton)));
    EXPECT_TRUE(AllNear(out, RectOf(p.menuButtonRect), ColourOf(ConfigButton)));
    EXPECT_TRUE(PixelNear(out, {0, 0}, kBackground));
    // Six rectangles of 20 from x = 1 end before 121, so column 125 is bare background.
    EXPECT_TRUE(PixelNear(out, {125, 10}, kBackground));
}

TEST(StatusBarTest, PicturesByState) {
    struct Case {
        int language, shape, symbol;
        // Empty when no picture belongs to the language state; the rectangle must then show the
        // background.
        std::optional<SkinPicture> languagePicture;
        SkinPicture shapePicture, symbolPicture;
    };
    // For shape and symbol, 0 picks one picture and the other values tried, 1, 7 and -1, pick the
    // second. The language has a picture for 0 to 3 only.
    const Case cases[] = {
        {0, 0, 0, SChineseButton, FullShapeButton, ESymbolButton},
        {1, 1, 1, TChineseButton, HalfShapeButton, CSymbolButton},
        {2, 7, 7, EnglishButton, HalfShapeButton, CSymbolButton},
        {3, -1, -1, CapsLockButton, HalfShapeButton, CSymbolButton},
        {4, 0, 1, std::nullopt, FullShapeButton, CSymbolButton}, // no such language state
    };
    const auto skin = StatusSkin();
    const SkinParams& p = skin->params;
    for (const Case& c : cases) {
        const PicturePtr bar = DrawStatusBar(*skin, c.language, c.shape, c.symbol);
        const QImage& out = bar->Image();
        const QColor language = c.languagePicture ? ColourOf(*c.languagePicture) : kBackground;
        EXPECT_TRUE(AllNear(out, RectOf(p.langButtonRect), language)) << c.language;
        EXPECT_TRUE(AllNear(out, RectOf(p.shapeButtonRect), ColourOf(c.shapePicture))) << c.shape;
        EXPECT_TRUE(AllNear(out, RectOf(p.symbolButtonRect), ColourOf(c.symbolPicture)))
            << c.symbol;
    }
}

TEST(StatusBarTest, EmptyMissingAndOutsideElements) {
    auto skin = StatusSkin();
    // Without a width nothing is drawn. The check below names the button's former area in numbers,
    // because the changed rectangle no longer covers it.
    skin->params.langButtonRect.cx = 0;
    skin->ClearPicture(FullShapeButton);
    // Reaches to 160 × 41 on a bar of 130 × 22, so 10 columns and 21 rows of it remain visible.
    skin->params.menuButtonRect = {120, 1, 40, 40}; // beyond the background
    const PicturePtr bar = DrawStatusBar(*skin, 0, 0, 0);
    const QImage& out = bar->Image();
    EXPECT_EQ(out.size(), QSize(130, 22));
    EXPECT_TRUE(AllNear(out, QRect(21, 1, 20, 20), kBackground));
    EXPECT_TRUE(AllNear(out, RectOf(skin->params.shapeButtonRect), kBackground));
    EXPECT_TRUE(AllNear(out, QRect(120, 1, 10, 21), ColourOf(ConfigButton)));

    // The background gives the bar its size, so without it there is no picture at all, even though
    // the buttons still have theirs.
    skin->ClearPicture(Status);
    EXPECT_FALSE(DrawStatusBar(*skin, 0, 0, 0));
}

} // namespace

namespace {

TEST(StatusBarTest, APartIsThatPartOfTheWholeBar) {
    auto skin = StatusSkin();
    // Elements scaled smoothly, cut at the background's edge, and a translucent background.
    skin->PutPicture(Status, SolidPicture(130, 22, QColor(40, 90, 200, 140)));
    // The logo starts 3 columns left of the bar. The menu button ends at 118 + 19 = 137 and 4 + 27
    // = 31, past the right and bottom edges.
    skin->params.logoRect = {-3, 2, 23, 13};
    skin->params.menuButtonRect = {118, 4, 19, 27};
    const PicturePtr whole = DrawStatusBar(*skin, 1, 1, 1);
    ASSERT_TRUE(whole);
    // The whole bar, its two opposite corner pixels, and areas whose edges cut through scaled
    // buttons, where a shifted scaling would show.
    const QRect parts[] = {{0, 0, 130, 22},  {0, 0, 1, 1},    {5, 3, 40, 9},
                           {100, 0, 30, 22}, {129, 21, 1, 1}, {17, 6, 60, 16}};
    for (const QRect& part : parts) {
        SCOPED_TRACE(testing::Message()
                     << part.x() << "," << part.y() << " " << part.width() << "x" << part.height());
        const PicturePtr drawn = DrawStatusBarPart(*skin, 1, 1, 1, part);
        ASSERT_TRUE(drawn);
        // The same operations on the same pixels, moved by whole pixels.
        EXPECT_TRUE(ImagesNear(drawn->Image(), whole->Image().copy(part), 0));
    }
    // Cut to the background; nothing of it, nothing drawn.
    EXPECT_EQ(DrawStatusBarPart(*skin, 1, 1, 1, {120, 10, 50, 50})->Image().size(), QSize(10, 12));
    // Column 130 is the first one past the bar, so nothing is left after cutting.
    EXPECT_FALSE(DrawStatusBarPart(*skin, 1, 1, 1, {130, 0, 5, 5}));
}

} // namespace
