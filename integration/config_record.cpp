/*
 * Translates between the raw bytes of the configuration record and numbers or texts. Values are
 * put together and taken apart one byte at a time, so the stored order is little-endian on any
 * host. The accessors work straight on the record's one byte array and take offsets as given, so a
 * field must fit inside the record.
 */
#include "config_record.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr uint32_t kFixedWord1 = 0x387B60DD; // offset 2
constexpr uint32_t kFixedWord2 = 0x00200010; // offset 6
constexpr uint16_t kFixedValue = 569;        // offset 10

// Option bytes of a new configuration (offset, value); the others are 0.
constexpr std::pair<std::size_t, uint8_t> kDefaultOptions[] = {
    {14, 5},  {16, 12}, {18, 1},  {20, 2},   {22, 14}, {25, 1},  {26, 1},
    {33, 16}, {36, 45}, {38, 61}, {40, 106}, {42, 92}, {44, 59},
};

} // namespace

uint16_t ImeConfigRecord::Size() const {
    // Bytes 0x4E and 0x01 give 0x014E, which is 334.
    return uint16_t(bytes[kSizeOffset] | bytes[kSizeOffset + 1] << 8);
}

void ImeConfigRecord::SetSize(uint16_t size) {
    bytes[kSizeOffset] = uint8_t(size);
    bytes[kSizeOffset + 1] = uint8_t(size >> 8);
}

uint32_t ImeConfigRecord::WordAt(std::size_t offset) const {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
}

void ImeConfigRecord::SetWordAt(std::size_t offset, uint32_t value) {
    // Lowest byte first: 0x00200010 is stored as 10 00 20 00.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = uint8_t(value >> (8 * i));
}

QString ImeConfigRecord::TextAt(std::size_t offset, std::size_t units) const {
    QString text;
    // Ends at the first NUL or, in a field without one, at the field's end.
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = char16_t(bytes[offset + 2 * i] | bytes[offset + 2 * i + 1] << 8);
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    return text;
}

void ImeConfigRecord::SetTextAt(std::size_t offset, std::size_t units, const QString& text) {
    std::fill_n(bytes.begin() + std::ptrdiff_t(offset), 2 * units, uint8_t(0));
    // One unit is held back for the NUL: a text of 40 units in a field of 32 keeps its first 31.
    const std::size_t count = std::min<std::size_t>(std::size_t(text.size()), units - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = text[qsizetype(i)].unicode();
        bytes[offset + 2 * i] = uint8_t(unit);
        bytes[offset + 2 * i + 1] = uint8_t(unit >> 8);
    }
}

ImeConfigRecord ParseConfigRecord(std::span<const std::byte> bytes) {
    ImeConfigRecord record;
    const std::size_t count = std::min(bytes.size(), ImeConfigRecord::kSize);
    // An empty span may carry a null pointer, which memcpy must not be given even for a count of
    // 0.
    if (count > 0)
        std::memcpy(record.bytes.data(), bytes.data(), count);
    if (record.Byte(ImeConfigRecord::kNormalisedByte) == 10)
        record.SetByte(ImeConfigRecord::kNormalisedByte, 0);
    return record;
}

ImeConfigRecord DefaultConfigRecord() {
    ImeConfigRecord record;
    record.SetSize(uint16_t(ImeConfigRecord::kSize));
    record.SetWordAt(2, kFixedWord1);
    record.SetWordAt(6, kFixedWord2);
    // 569 is 0x0239, stored as 39 02.
    record.bytes[10] = uint8_t(kFixedValue);
    record.bytes[11] = uint8_t(kFixedValue >> 8);
    for (const auto& [offset, value] : kDefaultOptions)
        record.SetByte(offset, value);
    record.SetFontFace1(QStringLiteral("微软雅黑"));
    record.SetFontFace2(QStringLiteral("微软雅黑"));
    return record;
}
