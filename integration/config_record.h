#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The input method's configuration record, the first 334 bytes of "Qiro.cfg", little-endian.
// The input method owns the format: the editor keeps the bytes as they are and changes only
// the fields it has accessors for, so everything else passes through untouched.
struct ImeConfigRecord {
    static constexpr std::size_t kSize = 334;

    // Byte offsets of the fields.
    static constexpr std::size_t kSizeOffset = 0;     // uint16, set to kSize on every write
    static constexpr std::size_t kOptionsOffset = 12; // one byte per option, 12 to 47
    static constexpr std::size_t kOptionsEnd = 48;
    static constexpr std::size_t kFontFace1Offset = 54;  // UTF-16, 32 units
    static constexpr std::size_t kFontFace2Offset = 118; // UTF-16, 32 units
    static constexpr std::size_t kImcFileOffset = 182;   // UTF-16, 32 units
    static constexpr std::size_t kSkinFileOffset = 246;  // UTF-16, 36 units
    static constexpr std::size_t kFontFaceUnits = 32;
    static constexpr std::size_t kImcFileUnits = 32;
    static constexpr std::size_t kSkinFileUnits = 36;

    // The option bytes the editor handles.
    static constexpr std::size_t kSkinOptionByte = 25; // the install sets it to 0
    static constexpr std::size_t kNormalisedByte = 37; // 10 there reads as 0

    std::array<uint8_t, kSize> bytes{};

    uint16_t Size() const;
    void SetSize(uint16_t size);
    uint8_t Byte(std::size_t offset) const { return bytes[offset]; }
    void SetByte(std::size_t offset, uint8_t value) { bytes[offset] = value; }

    // NUL-terminated texts inside their fields. Setting stores at most units - 1 characters
    // and zeroes the rest of the field.
    QString FontFace1() const { return TextAt(kFontFace1Offset, kFontFaceUnits); }
    QString FontFace2() const { return TextAt(kFontFace2Offset, kFontFaceUnits); }
    QString ImcFile() const { return TextAt(kImcFileOffset, kImcFileUnits); }
    QString SkinFile() const { return TextAt(kSkinFileOffset, kSkinFileUnits); }
    void SetFontFace1(const QString& text) { SetTextAt(kFontFace1Offset, kFontFaceUnits, text); }
    void SetFontFace2(const QString& text) { SetTextAt(kFontFace2Offset, kFontFaceUnits, text); }
    void SetImcFile(const QString& text) { SetTextAt(kImcFileOffset, kImcFileUnits, text); }
    void SetSkinFile(const QString& text) { SetTextAt(kSkinFileOffset, kSkinFileUnits, text); }

    uint32_t WordAt(std::size_t offset) const;
    void SetWordAt(std::size_t offset, uint32_t value);

    bool operator==(const ImeConfigRecord&) const = default;

private:
    QString TextAt(std::size_t offset, std::size_t units) const;
    void SetTextAt(std::size_t offset, std::size_t units, const QString& text);
};

// The record read from the bytes at the head of a configuration file: a zeroed record with up
// to 334 bytes copied in (a shorter file leaves the tail 0, a longer one is cut), and byte 37
// read as 0 when it holds 10. Any byte string is accepted.
//     ImeConfigRecord ParseConfigRecord(std::span<const std::byte> bytes);
ImeConfigRecord ParseConfigRecord(std::span<const std::byte> bytes);

// The record's values for a new configuration: the fixed values, the default options and the
// font faces. `imcFile` and `skinFile` are left empty; MakeDefaultConfig fills them from the
// data folder.
ImeConfigRecord DefaultConfigRecord();
