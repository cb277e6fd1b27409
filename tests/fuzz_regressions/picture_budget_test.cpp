// A small skin file of huge, highly compressed pictures: the reader keeps the decoded
// pictures of one skin within kMaxSkinPictureBytes, so such a file cannot take gigabytes.
#include "skin_data.h"
#include "skin_file.h"
#include "test_skins.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

TEST(SkinPictureBudget, PicturesPastTheBudgetReadAsUndecodable) {
    // 4096 × 4096 transparent pixels: 64 MiB decoded, a few kilobytes as PNG.
    const QByteArray huge = Picture::CreateBlank(4096, 4096)->EncodePng();
    ASSERT_FALSE(huge.isEmpty());
    ASSERT_LT(huge.size(), 1024 * 1024);
    std::array<QByteArray, kPictureCount> blobs;
    for (SkinPicture slot : {Status, Logo, HorzCand})
        blobs[BlobOfSlot(slot)] = huge;
    const QByteArray file = SkinFileBytes(QStringLiteral("大图"), blobs);

    CSkinData skin;
    ASSERT_EQ(
        ParseSkinBytes(skin, std::as_bytes(std::span(file.constData(), std::size_t(file.size())))),
        SkinReadResult::Ok);
    // Blob order: Status (0) and Logo (1) use up the budget, HorzCand (11) gets no pixels.
    EXPECT_TRUE(skin.GetPicture(Status)->HasPixels());
    EXPECT_TRUE(skin.GetPicture(Logo)->HasPixels());
    ASSERT_TRUE(skin.HasPicture(HorzCand));
    EXPECT_FALSE(skin.GetPicture(HorzCand)->HasPixels());
    EXPECT_EQ(skin.GetPicture(HorzCand)->Problem(),
              QStringLiteral("4096 × 4096 pixels would take 64.0 MiB, more than the 0.0 MiB left "
                             "of what the pictures together may take"));
    EXPECT_EQ(skin.GetPicture(Status)->PixelBytes() + skin.GetPicture(Logo)->PixelBytes(),
              kMaxSkinPictureBytes);
}

} // namespace
