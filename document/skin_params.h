#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The fixed parameter record of a skin. It is stored verbatim, little-endian, at the head of
// every skin file, and the input method reads the same bytes: the layout is frozen. Every
// field is naturally aligned, so the C++ layout has no padding and the offsets below are
// checked at compile time. Use SerializeParams/DeserializeParams for the byte form.

// Flag bits of SkinParams::flags. Bits not listed are always 0.
enum SkinFlags : uint32_t {
    HorzBackTile = 0x4,  // centre of the horizontal background tiled (else stretched)
    VertBackTile = 0x8,
    HorzFG1Left = 0x10,  // HorzFGImage1 docks at the left edge (else right)
    HorzFG1Top = 0x20,   // HorzFGImage1 docks at the top edge (else bottom)
    HorzFG2Left = 0x40,
    HorzFG2Top = 0x80,
    VertFG1Left = 0x100,
    VertFG1Top = 0x200,
    VertFG2Left = 0x400,
    VertFG2Top = 0x800,
};

struct SkinRect {
    int32_t x, y, cx, cy;
    bool operator==(const SkinRect&) const = default;
};

struct Margins {
    int32_t left, top, right, bottom;
    bool operator==(const Margins&) const = default;
};

struct SeparatorStyle {
    int32_t startMargin;
    int32_t endMargin;
    int32_t width;      // 0 = no line; negative widths draw a block instead of a line
    uint8_t spacing;    // gap between the line and the texts
    uint8_t lineStyle;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    uint8_t reserved[2];
    uint32_t color;     // 0x00BBGGRR
    bool operator==(const SeparatorStyle&) const = default;
};

// Five colours packed as red, green, blue triples around the selection-box kind; read and
// write them with GetStyleColor/SetStyleColor (skin_data.h).
struct CandStyle {
    uint8_t selectBox;         // 1 rectangle, 2 rounded, anything else none
    uint8_t packedColors[15];  // bytes 1..15 of the record
    float itemHeight;          // row height as a multiple of the character height
    float itemSpacing;         // gap between candidates as a multiple of the character width
    bool operator==(const CandStyle&) const = default;
};

enum CandColorIndex : int {
    NumberColorIndex = 0,
    CandColorIndex = 1,
    SuffixColorIndex = 2,
    SelectBoxColorIndex = 3,
    SelectedColorIndex = 4,
};

// Shaped like the platform's logical-font record of the original format.
struct LogFont {
    int32_t height;  // negative: character height in pixels; positive: cell height
    int32_t width;
    int32_t escapement;
    int32_t orientation;
    int32_t weight;
    uint8_t italic;
    uint8_t underline;
    uint8_t strikeOut;
    uint8_t charSet;
    uint8_t outPrecision;
    uint8_t clipPrecision;
    uint8_t quality;
    uint8_t pitchAndFamily;
    char16_t faceName[32];  // UTF-16, NUL-terminated
    bool operator==(const LogFont&) const = default;
};

struct InfoText {
    char16_t text[32];  // UTF-16, NUL-terminated, at most 31 characters
    LogFont font;
    uint32_t color;     // 0x00BBGGRR
    int32_t x;
    int32_t y;
    bool operator==(const InfoText&) const = default;
};

struct PointI32 {
    int32_t x, y;
    bool operator==(const PointI32&) const = default;
};

struct SkinParams {
    uint32_t flags;
    SkinRect logoRect;
    SkinRect langButtonRect;
    SkinRect shapeButtonRect;
    SkinRect symbolButtonRect;
    SkinRect softkbButtonRect;
    SkinRect menuButtonRect;
    Margins horzTextMargins;
    Margins vertTextMargins;
    Margins horzBackMargins;
    Margins vertBackMargins;
    SeparatorStyle horzSeparator;
    SeparatorStyle vertSeparator;
    int32_t horzPageButtonPlace;   // 1 behind the code string, 0 behind the candidates, 2 none
    int32_t horzPageButtonOffset;
    int32_t vertPageButtonPlace;
    int32_t vertPageButtonOffset;
    int32_t horzCodePlace;         // 0 above, 1 embedded in the application, 2 left of the candidates
    uint32_t horzCodeColor;
    int32_t vertCodePlace;         // 0 above, 1 embedded
    uint32_t vertCodeColor;
    CandStyle horzStyle;
    CandStyle vertStyle;
    PointI32 previewStatusPos;
    PointI32 previewHorzPos;
    PointI32 previewVertPos;
    InfoText nameText;
    InfoText versionText;
    InfoText authorText;
    InfoText infoText;
    bool operator==(const SkinParams&) const = default;
};

inline constexpr std::size_t kSkinParamsSize = 980;

static_assert(sizeof(SkinRect) == 16 && sizeof(Margins) == 16);
static_assert(sizeof(SeparatorStyle) == 20 && offsetof(SeparatorStyle, spacing) == 12 &&
              offsetof(SeparatorStyle, lineStyle) == 13 && offsetof(SeparatorStyle, color) == 16);
static_assert(sizeof(CandStyle) == 24 && offsetof(CandStyle, itemHeight) == 16 &&
              offsetof(CandStyle, itemSpacing) == 20);
static_assert(sizeof(LogFont) == 92 && offsetof(LogFont, italic) == 20 &&
              offsetof(LogFont, pitchAndFamily) == 27 && offsetof(LogFont, faceName) == 28);
static_assert(sizeof(InfoText) == 168 && offsetof(InfoText, font) == 64 &&
              offsetof(InfoText, color) == 156 && offsetof(InfoText, x) == 160 &&
              offsetof(InfoText, y) == 164);
static_assert(offsetof(SkinParams, logoRect) == 4);
static_assert(offsetof(SkinParams, langButtonRect) == 20);
static_assert(offsetof(SkinParams, shapeButtonRect) == 36);
static_assert(offsetof(SkinParams, symbolButtonRect) == 52);
static_assert(offsetof(SkinParams, softkbButtonRect) == 68);
static_assert(offsetof(SkinParams, menuButtonRect) == 84);
static_assert(offsetof(SkinParams, horzTextMargins) == 100);
static_assert(offsetof(SkinParams, vertTextMargins) == 116);
static_assert(offsetof(SkinParams, horzBackMargins) == 132);
static_assert(offsetof(SkinParams, vertBackMargins) == 148);
static_assert(offsetof(SkinParams, horzSeparator) == 164);
static_assert(offsetof(SkinParams, vertSeparator) == 184);
static_assert(offsetof(SkinParams, horzPageButtonPlace) == 204);
static_assert(offsetof(SkinParams, horzPageButtonOffset) == 208);
static_assert(offsetof(SkinParams, vertPageButtonPlace) == 212);
static_assert(offsetof(SkinParams, vertPageButtonOffset) == 216);
static_assert(offsetof(SkinParams, horzCodePlace) == 220);
static_assert(offsetof(SkinParams, horzCodeColor) == 224);
static_assert(offsetof(SkinParams, vertCodePlace) == 228);
static_assert(offsetof(SkinParams, vertCodeColor) == 232);
static_assert(offsetof(SkinParams, horzStyle) == 236);
static_assert(offsetof(SkinParams, vertStyle) == 260);
static_assert(offsetof(SkinParams, previewStatusPos) == 284);
static_assert(offsetof(SkinParams, previewHorzPos) == 292);
static_assert(offsetof(SkinParams, previewVertPos) == 300);
static_assert(offsetof(SkinParams, nameText) == 308);
static_assert(offsetof(SkinParams, versionText) == 476);
static_assert(offsetof(SkinParams, authorText) == 644);
static_assert(offsetof(SkinParams, infoText) == 812);
static_assert(sizeof(SkinParams) == kSkinParamsSize);

using SkinParamsBytes = std::array<std::byte, kSkinParamsSize>;

// The record's file form, little-endian on every host.
SkinParamsBytes SerializeParams(const SkinParams& params);
SkinParams DeserializeParams(const SkinParamsBytes& bytes);
