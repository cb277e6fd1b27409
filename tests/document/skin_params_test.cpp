/*
 * Pins the byte layout of the parameter record, which skin files depend on. One test sets chosen
 * fields and looks for them at fixed offsets; the other starts from arbitrary bytes and goes
 * through the record and back.
 */
#include "skin_params.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

uint32_t WordOf(const SkinParamsBytes& bytes, std::size_t offset) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::to_integer<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

TEST(SkinParams, SerializesEveryFieldLittleEndianAtItsFileOffset) {
    SkinParams params{};
    params.flags = 0x00000A04;
    params.langButtonRect.cx = 0x11223344;
    params.vertBackMargins.bottom = -2;
    params.vertSeparator.spacing = 0xAB;
    params.vertSeparator.lineStyle = 3;
    params.vertSeparator.color = 0x00C0FFEE;
    params.vertPageButtonOffset = -1000;
    params.vertCodeColor = 0x00123456;
    params.vertStyle.selectBox = 2;
    params.vertStyle.itemHeight = 1.5f;
    params.previewVertPos.y = 250;
    params.nameText.text[0] = u'蓝';
    params.infoText.font.weight = 700;
    params.infoText.font.italic = 1;
    params.infoText.font.faceName[0] = u'A';
    params.infoText.y = 0x01020304;

    const SkinParamsBytes bytes = SerializeParams(params);

    struct Expected {
        std::size_t offset;
        uint32_t word;
    };
    // Offsets are written as the start of a structure plus the place inside it: 812 + 64 + 16 is
    // the info text, past its 64 bytes of characters, then the font's weight.
    const Expected expected[] = {
        {0, 0x00000A04},   {20 + 8, 0x11223344}, {148 + 12, 0xFFFFFFFE},
        {184 + 16, 0x00C0FFEE}, {216, uint32_t(-1000)}, {232, 0x00123456},
        {260 + 16, 0x3FC00000},  // 1.5f
        {300 + 4, 250},    {308, 0x84DD},  // 蓝 = U+84DD, then a NUL unit
        {812 + 64 + 16, 700}, {812 + 64 + 20, 1}, {812 + 64 + 28, 'A'}, {812 + 164, 0x01020304},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(WordOf(bytes, e.offset), e.word) << "offset " << e.offset;
    // These fields are one byte wide, so they are checked singly rather than as a word with their
    // neighbours.
    EXPECT_EQ(std::to_integer<int>(bytes[184 + 12]), 0xAB);
    EXPECT_EQ(std::to_integer<int>(bytes[184 + 13]), 3);
    EXPECT_EQ(std::to_integer<int>(bytes[260]), 2);
}

TEST(SkinParams, ByteFormReadsBackToTheSameRecord) {
    SkinParamsBytes bytes;
    // The pattern starts 11, 48, 85 and repeats only after 256 bytes, so shifted or swapped bytes
    // show.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::byte((i * 37 + 11) & 0xFF);
    const SkinParams params = DeserializeParams(bytes);
    // Bytes are compared, not fields, because a float read from arbitrary bits may be NaN, which
    // never equals itself.
    EXPECT_EQ(SerializeParams(params), bytes);
    // On this little-endian host the byte form is also the in-memory form.
    EXPECT_EQ(std::memcmp(&params, bytes.data(), bytes.size()), 0);
}

} // namespace
