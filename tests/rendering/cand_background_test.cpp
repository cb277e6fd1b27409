#include "cand_background.h"
#include "pixel_checks.h"
#include "skin_canvas.h"

#include <gtest/gtest.h>

namespace {

// A 20 × 20 picture whose every pixel is distinct: red = column × 10, green = row × 10.
PicturePtr Numbered() {
    PicturePtr picture = Picture::CreateBlank(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture->Image().setPixel(x, y, qRgb(x * 10, y * 10, 128));
    return picture;
}

QImage Background(const Picture& picture, Margins margins, bool tile, QSize window) {
    PicturePtr target = Picture::CreateBlank(window.width(), window.height());
    {
        CanvasPtr canvas = CSkinCanvas::Create(*target, CSkinCanvas::kCandidateQuality);
        DrawCandBackground(*canvas, picture, margins, tile, QRect(QPoint(0, 0), window));
    }
    return target->Image();
}

// The source column and row that the window pixel (x, y) shows.
QPoint SourceOf(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return {qRed(pixel) / 10, qGreen(pixel) / 10};
}

TEST(CandBackgroundTest, PassesCutAtTheMargins) {
    using P = std::vector<PieceDraw>;
    // Stretch: top band, middle scaled from 12 to 22 rows, bottom band.
    EXPECT_EQ(VerticalPass(20, 20, 30, 4, 4, false),
              (P{{QRect(0, 0, 20, 4), QRect(0, 0, 20, 4)},
                 {QRect(0, 4, 20, 12), QRect(0, 4, 20, 22)},
                 {QRect(0, 16, 20, 4), QRect(0, 26, 20, 4)}}));
    // Tile: the 12-row middle once, then its first 10 rows.
    EXPECT_EQ(VerticalPass(20, 20, 30, 4, 4, true),
              (P{{QRect(0, 0, 20, 4), QRect(0, 0, 20, 4)},
                 {QRect(0, 4, 20, 12), QRect(0, 4, 20, 12)},
                 {QRect(0, 4, 20, 10), QRect(0, 16, 20, 10)},
                 {QRect(0, 16, 20, 4), QRect(0, 26, 20, 4)}}));
    // Tile across 50: three times 12 columns and the first 6, placed from the window's x.
    const P columns = HorizontalPass(20, 30, 50, 4, 4, true, QPoint(7, 0));
    ASSERT_EQ(columns.size(), 6u);
    EXPECT_EQ(columns[3].destination, QRect(7 + 28, 0, 12, 30));
    EXPECT_EQ(columns[4], (PieceDraw{QRect(4, 0, 6, 30), QRect(7 + 40, 0, 6, 30)}));
    EXPECT_EQ(columns[5], (PieceDraw{QRect(16, 0, 4, 30), QRect(7 + 46, 0, 4, 30)}));
    // A window lower than both margins: no middle, the bottom band over the top band.
    EXPECT_EQ(VerticalPass(20, 20, 6, 4, 4, false), (P{{QRect(0, 0, 20, 4), QRect(0, 0, 20, 4)},
                                                       {QRect(0, 16, 20, 4), QRect(0, 2, 20, 4)}}));
}

TEST(CandBackgroundTest, StretchCopiesCornersAndSamplesTheCentre) {
    const PicturePtr picture = Numbered();
    const QImage out = Background(*picture, {4, 4, 4, 4}, false, {50, 30});
    for (QPoint corner :
         {QPoint(0, 0), QPoint(3, 3), QPoint(46, 0), QPoint(49, 29), QPoint(0, 26)}) {
        const QPoint source(corner.x() < 4 ? corner.x() : corner.x() - 30,
                            corner.y() < 4 ? corner.y() : corner.y() - 10);
        EXPECT_EQ(SourceOf(out, corner.x(), corner.y()), source) << corner.x() << "," << corner.y();
    }
    // The 12 × 12 centre fills 42 × 22, each pixel from under its centre.
    for (int x = 4; x < 46; ++x)
        EXPECT_EQ(SourceOf(out, x, 10).x(), 4 + (2 * (x - 4) + 1) * 12 / 84) << "column " << x;
    for (int y = 4; y < 26; ++y)
        EXPECT_EQ(SourceOf(out, 10, y).y(), 4 + (2 * (y - 4) + 1) * 12 / 44) << "row " << y;
}

TEST(CandBackgroundTest, TileRepeatsTheCentre) {
    const PicturePtr picture = Numbered();
    const QImage out = Background(*picture, {4, 4, 4, 4}, true, {50, 30});
    for (int x = 4; x < 46; ++x)
        EXPECT_EQ(SourceOf(out, x, 2).x(), 4 + (x - 4) % 12) << "column " << x;
    for (int y = 4; y < 26; ++y)
        EXPECT_EQ(SourceOf(out, 2, y).y(), 4 + (y - 4) % 12) << "row " << y;
    EXPECT_EQ(SourceOf(out, 49, 29), QPoint(19, 19));
}

TEST(CandBackgroundTest, LowWindowShowsBottomBandOverTopBand) {
    const PicturePtr picture = Numbered();
    const QImage out = Background(*picture, {4, 4, 4, 4}, false, {20, 6});
    EXPECT_EQ(SourceOf(out, 5, 0).y(), 0);
    EXPECT_EQ(SourceOf(out, 5, 1).y(), 1);
    for (int y = 2; y < 6; ++y)
        EXPECT_EQ(SourceOf(out, 5, y).y(), 14 + y) << "row " << y;
}

TEST(CandBackgroundTest, NoMarginsStretchesSmoothlyWhateverTheTileBit) {
    // Left half red, right half blue: tiling would bring red back at the right.
    PicturePtr picture = Picture::CreateBlank(10, 10);
    picture->Image().fill(QColor(0, 0, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            picture->Image().setPixel(x, y, qRgb(255, 0, 0));
    const QImage out = Background(*picture, {0, 0, 0, 0}, true, {40, 10});
    EXPECT_TRUE(PixelNear(out, {12, 5}, QColor(255, 0, 0)));
    EXPECT_TRUE(PixelNear(out, {30, 5}, QColor(0, 0, 255)));
    // Smooth: the seam is blended, not cut.
    EXPECT_GT(qRed(out.pixel(19, 5)), 0);
    EXPECT_GT(qBlue(out.pixel(19, 5)), 0);
}

} // namespace
