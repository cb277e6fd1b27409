/*
 * Pins down the in-memory skin: how colours are packed into a style, what a new skin starts with,
 * when a skin counts as complete, and what a reset keeps. The tests work on CSkinData and its
 * parameter record directly, without touching a file, and mostly start from MinimalSkin, which is
 * already complete.
 */
#include "skin_data.h"
#include "test_skins.h"

#include <gtest/gtest.h>

namespace {

TEST(StyleColor, EachIndexUsesItsOwnBytesAndNoOther) {
    struct Case {
        int index;
        int red, green, blue;  // byte offsets inside CandStyle
    };
    const Case cases[] = {
        {NumberColorIndex, 1, 2, 3},    {CandColorIndex, 12, 13, 14},
        {SuffixColorIndex, 7, 11, 15},  {SelectBoxColorIndex, 4, 5, 6},
        {SelectedColorIndex, 8, 9, 10},
    };
    for (const Case& c : cases) {
        CandStyle style{};
        // The filler makes a stray write visible: after a set, just the three listed bytes may
        // differ from 0xEE. The suffix colour is the odd one, as its bytes 7, 11 and 15 each
        // follow the three bytes of another colour. Byte 0 belongs to no colour.
        std::memset(&style, 0xEE, 16);
        SetStyleColor(style, c.index, 0x00332211);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&style);
        for (int i = 0; i < 16; ++i) {
            const int expected = i == c.red ? 0x11 : i == c.green ? 0x22 : i == c.blue ? 0x33 : 0xEE;
            EXPECT_EQ(bytes[i], expected) << "index " << c.index << " byte " << i;
        }
        // The top byte must come back as zero although the neighbouring bytes hold 0xEE, so a
        // getter that copied four bytes would fail here.
        EXPECT_EQ(GetStyleColor(style, c.index), 0x00332211u) << "index " << c.index;
    }
}

TEST(StyleColor, IndexOutsideRangeReadsZeroAndWritesNothing) {
    CandStyle style{};
    std::memset(&style, 0x5A, sizeof style);
    const CandStyle before = style;
    SetStyleColor(style, 5, 0x00FFFFFF);
    SetStyleColor(style, -1, 0x00FFFFFF);
    // The whole structure is compared, not just the colour bytes, because a bad index could also
    // reach the fields behind them.
    EXPECT_EQ(std::memcmp(&style, &before, sizeof style), 0);
    EXPECT_EQ(GetStyleColor(style, 5), 0u);
}

TEST(SkinData, NewSkinDefaults) {
    CSkinData skin;
    skin.SetNewSkinDefaults(96);
    const SkinParams& p = skin.params;
    EXPECT_EQ(p.flags, 0u);
    EXPECT_EQ(p.logoRect, (SkinRect{1, 1, 20, 20}));
    EXPECT_EQ(p.menuButtonRect, (SkinRect{101, 1, 20, 20}));
    EXPECT_EQ(p.vertBackMargins, (Margins{1, 1, 1, 1}));
    EXPECT_EQ(p.horzSeparator.width, 1);
    EXPECT_EQ(p.horzSeparator.color, 0x006D6D6Du);
    EXPECT_EQ(p.horzPageButtonPlace, 2);
    EXPECT_EQ(p.vertPageButtonOffset, 1);
    EXPECT_EQ(p.vertCodeColor, 0x006D6D6Du);
    EXPECT_EQ(GetStyleColor(p.horzStyle, NumberColorIndex), 0u);
    EXPECT_EQ(GetStyleColor(p.horzStyle, CandColorIndex), 0x006D6D6Du);
    EXPECT_EQ(p.horzStyle.selectBox, 0);
    EXPECT_EQ(p.horzStyle.itemHeight, 1.5f);
    EXPECT_EQ(p.horzStyle.itemSpacing, 1.0f);
    EXPECT_EQ(p.vertStyle.itemSpacing, 0.0f);
    EXPECT_EQ(p.previewVertPos, (PointI32{1, 250}));
    EXPECT_EQ(p.authorText.x, 1);
    EXPECT_EQ(TextOf(p.authorText.font.faceName), QStringLiteral("微软雅黑"));
    EXPECT_EQ(p.nameText.font.height, -16);
    EXPECT_EQ(p.nameText.font.weight, 0);
    EXPECT_FALSE(skin.IsComplete());

    CSkinData large;
    large.SetNewSkinDefaults(120);
    // Font heights follow the resolution passed in: 16 at 96 becomes 16 * 120 / 96 = 20, kept
    // negative.
    EXPECT_EQ(large.params.infoText.font.height, -20);
}

TEST(SkinData, CompleteNeedsStatusACandidateBackgroundAndAName) {
    auto skin = MinimalSkin();
    EXPECT_TRUE(skin->IsComplete());
    skin->PutPicture(VertCand, SolidPicture(4, 4, Qt::red));
    // The vertical background is already in place when the horizontal one goes, so this leaves
    // exactly one of the two.
    skin->ClearPicture(HorzCand);
    EXPECT_TRUE(skin->IsComplete()) << "either candidate background will do";
    skin->ClearPicture(VertCand);
    EXPECT_FALSE(skin->IsComplete());

    auto unnamed = MinimalSkin(QString());
    EXPECT_FALSE(unnamed->IsComplete());
    auto noStatus = MinimalSkin();
    noStatus->ClearPicture(Status);
    EXPECT_FALSE(noStatus->IsComplete());
    // A picture without pixels still counts as present.
    noStatus->PutPicture(Status, std::make_unique<Picture>());
    EXPECT_TRUE(noStatus->IsComplete());
}

TEST(SkinData, ItemHeightTruncatesTheSinglePrecisionProduct) {
    CSkinData skin;
    skin.SetNewSkinDefaults(96);
    EXPECT_EQ(skin.ItemHeight(17, 1), 25);  // 25.5
    // The second argument picks the style: 1 read the horizontal one above, 2 reads the vertical
    // one changed here.
    skin.params.vertStyle.itemHeight = 1.25f;
    EXPECT_EQ(skin.ItemHeight(17, 2), 21);  // 21.25
    skin.params.vertStyle.itemHeight = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(skin.ItemHeight(17, 2), 0) << "a damaged record gives no undefined conversion";
}

TEST(SkinData, ResetEmptiesSlotsAndRecordButKeepsFonts) {
    auto skin = MinimalSkin();
    skin->horzFontSize = 15;
    skin->pictureSizes[3] = 99;
    skin->Reset();
    for (std::size_t slot = 0; slot < kPictureCount; ++slot)
        EXPECT_FALSE(skin->HasPicture(SkinPicture(slot)));
    const SkinParams zero{};
    EXPECT_EQ(skin->params, zero);
    EXPECT_EQ(skin->pictureSizes[3], 0u);
    EXPECT_TRUE(TextOf(skin->params.nameText.text).isEmpty());
    // The font size and face are members of the skin, not of the record, so zeroing the record
    // does not touch them.
    EXPECT_EQ(skin->horzFontSize, 15);
    EXPECT_EQ(skin->vertFontFace, QStringLiteral("微软雅黑"));
}

TEST(SkinData, TextsKeepAtMostThirtyOneUnitsAndATerminator) {
    char16_t units[32];
    SetText(units, QString(40, QLatin1Char('x')));
    EXPECT_EQ(units[31], 0);
    EXPECT_EQ(TextOf(units), QString(31, QLatin1Char('x')));
    // Such an array can come from a damaged file, so TextOf has to stop at the array's end instead
    // of searching on for a zero.
    std::fill(std::begin(units), std::end(units), u'y');  // no terminator at all
    EXPECT_EQ(TextOf(units).size(), 32);
}

} // namespace
