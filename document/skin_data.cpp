/*
 * Fills, queries and empties the in-memory skin: one parameter record plus two arrays indexed by
 * slot, one of pictures and one of raw stored bytes. SetNewSkinDefaults and Reset both start from
 * a zeroed record and drop pictures and stored bytes together, so nothing of an earlier skin
 * lingers in the slots. Slot methods check the index themselves, and the completeness queries go
 * through them. Candidate colours have no plain field access here: they are packed and unpacked
 * byte by byte through one offset table.
 */
#include "skin_data.h"

#include <cmath>
#include <cstring>

namespace {

// Byte offsets of each colour's red, green and blue inside CandStyle, by colour index.
constexpr int kColorBytes[5][3] = {
    {1, 2, 3},    // number
    {12, 13, 14}, // candidate
    {7, 11, 15},  // suffix
    {4, 5, 6},    // selection box
    {8, 9, 10},   // selected candidate
};

// Views the style as raw bytes, which C++ allows through a byte type. The offsets in kColorBytes
// hold only while the layout of CandStyle stays as it is.
uint8_t* StyleBytes(CandStyle& style) {
    return reinterpret_cast<uint8_t*>(&style);
}
const uint8_t* StyleBytes(const CandStyle& style) {
    return reinterpret_cast<const uint8_t*>(&style);
}

// Grey of new-skin lines and code strings; Linux has no grey-text system colour to read.
constexpr uint32_t kDefaultGrey = 109 | (109 << 8) | (109 << 16);

void SetRect(SkinRect& rect, int32_t x, int32_t y, int32_t cx, int32_t cy) {
    rect = {x, y, cx, cy};
}

void SetNewSeparator(SeparatorStyle& separator) {
    separator = {};
    separator.startMargin = 1;
    separator.endMargin = 1;
    separator.width = 1;
    separator.spacing = 1;
    separator.lineStyle = 0;
    separator.color = kDefaultGrey;
}

// The vertical style passes 0 spacing and the horizontal one 1. Zeroing comes first because the
// colour setters touch only their own three bytes.
void SetNewStyle(CandStyle& style, float itemSpacing) {
    style = {};
    SetStyleColor(style, NumberColorIndex, 0);
    SetStyleColor(style, SuffixColorIndex, 0);
    SetStyleColor(style, SelectBoxColorIndex, kDefaultGrey);
    SetStyleColor(style, SelectedColorIndex, kDefaultGrey);
    SetStyleColor(style, CandColorIndex, kDefaultGrey);
    style.itemHeight = 1.5f;
    style.itemSpacing = itemSpacing;
}

void SetNewInfoText(InfoText& info, int screenDpiY) {
    info = {};
    info.color = 0;
    info.x = 1;
    info.y = 1;
    // Converts 12 points to pixels and rounds: at 96 dpi 12 * 96 / 72 = 16, stored as -16. In the
    // LOGFONT convention a negative height measures the characters, not the cell.
    info.font.height = -static_cast<int32_t>(std::lround(12.0 * screenDpiY / 72.0));
    SetText(info.font.faceName, QStringLiteral("微软雅黑"));
}

} // namespace

uint32_t GetStyleColor(const CandStyle& style, int index) {
    if (index < 0 || index > 4)
        return 0;
    const uint8_t* bytes = StyleBytes(style);
    const int* at = kColorBytes[index];
    return uint32_t(bytes[at[0]]) | uint32_t(bytes[at[1]]) << 8 | uint32_t(bytes[at[2]]) << 16;
}

// Red is the lowest byte. For the suffix, whose bytes lie apart, 0x112233 puts 0x33 at offset 7,
// 0x22 at 11 and 0x11 at 15. Bits above the low 24 are dropped.
void SetStyleColor(CandStyle& style, int index, uint32_t color) {
    if (index < 0 || index > 4)
        return;
    uint8_t* bytes = StyleBytes(style);
    const int* at = kColorBytes[index];
    bytes[at[0]] = color & 0xFF;
    bytes[at[1]] = (color >> 8) & 0xFF;
    bytes[at[2]] = (color >> 16) & 0xFF;
}

QString TextOf(const char16_t (&units)[32]) {
    std::size_t length = 0;
    // The bound keeps an array with no NUL from being read past its end; it then gives all 32
    // units.
    while (length < 32 && units[length] != 0)
        ++length;
    return QString::fromUtf16(units, static_cast<qsizetype>(length));
}

void SetText(char16_t (&units)[32], const QString& text) {
    std::memset(units, 0, sizeof units);
    // With the array already zeroed, stopping at 31 units leaves the last one as the terminator; a
    // text of 40 units keeps its first 31.
    const qsizetype length = std::min<qsizetype>(text.size(), 31);
    std::memcpy(units, text.utf16(), static_cast<std::size_t>(length) * sizeof(char16_t));
}

CSkinData::CSkinData() = default;

void CSkinData::SetNewSkinDefaults(int screenDpiY) {
    params = {};
    SkinRect* buttons[6] = {&params.logoRect,         &params.langButtonRect,
                            &params.shapeButtonRect,  &params.symbolButtonRect,
                            &params.softkbButtonRect, &params.menuButtonRect};
    // Six 20 by 20 buttons in a row without gaps: x runs 1, 21, 41 and so on to 101.
    for (int i = 0; i < 6; ++i)
        SetRect(*buttons[i], 1 + 20 * i, 1, 20, 20);
    for (Margins* margins : {&params.horzTextMargins, &params.vertTextMargins,
                             &params.horzBackMargins, &params.vertBackMargins})
        *margins = {1, 1, 1, 1};
    SetNewSeparator(params.horzSeparator);
    SetNewSeparator(params.vertSeparator);
    params.horzPageButtonPlace = 2;
    params.horzPageButtonOffset = 1;
    params.vertPageButtonPlace = 2;
    params.vertPageButtonOffset = 1;
    params.horzCodePlace = 0;
    params.horzCodeColor = kDefaultGrey;
    params.vertCodePlace = 0;
    params.vertCodeColor = kDefaultGrey;
    SetNewStyle(params.horzStyle, 1.0f);
    SetNewStyle(params.vertStyle, 0.0f);
    params.previewStatusPos = {1, 1};
    params.previewHorzPos = {1, 100};
    params.previewVertPos = {1, 250};
    for (InfoText* info :
         {&params.nameText, &params.versionText, &params.authorText, &params.infoText})
        SetNewInfoText(*info, screenDpiY);
    params.flags = 0;
    for (auto& picture : m_pictures)
        picture.reset();
    m_storedBytes.fill({});
}

void CSkinData::Reset() {
    for (auto& picture : m_pictures)
        picture.reset();
    m_storedBytes.fill({});
    params = {};
    pictureSizes.fill(0);
}

// Tests the same three conditions as MissingParts; change both together, or a skin could be
// incomplete with nothing listed as missing.
int CSkinData::IsComplete() const {
    const bool hasCandidateBackground = HasPicture(HorzCand) || HasPicture(VertCand);
    return HasPicture(Status) && hasCandidateBackground && params.nameText.text[0] != 0 ? 1 : 0;
}

QStringList CSkinData::MissingParts() const {
    QStringList missing;
    if (params.nameText.text[0] == 0)
        missing << QStringLiteral("皮肤名称（预览图设置）");
    if (!HasPicture(Status))
        missing << QStringLiteral("状态栏背景图片（状态栏设置）");
    if (!HasPicture(HorzCand) && !HasPicture(VertCand))
        missing << QStringLiteral("候选框背景图片（横排或竖排候选栏设置）");
    return missing;
}

int CSkinData::ItemHeight(int lineHeight, int kind) const {
    const float factor =
        kind == kWindowHorz ? params.horzStyle.itemHeight : params.vertStyle.itemHeight;
    // Truncates towards zero: a line height of 15 with factor 1.5 gives 22.5, so 22. Converting a
    // float outside the int range is undefined, hence the check before the cast.
    const float height = static_cast<float>(lineHeight) * factor;
    // A damaged record may hold NaN or huge factors; keep the result a defined integer.
    if (!std::isfinite(height) || std::fabs(height) >= 2147483520.0f)
        return 0;
    return static_cast<int>(height);
}

const Picture* CSkinData::GetPicture(SkinPicture slot) const {
    return slot >= 0 && slot < int(kPictureCount) ? m_pictures[slot].get() : nullptr;
}

Picture* CSkinData::GetPicture(SkinPicture slot) {
    return slot >= 0 && slot < int(kPictureCount) ? m_pictures[slot].get() : nullptr;
}

// Leaves the slot's stored bytes alone, also when clearing. With a slot out of range nothing
// changes and the picture passed in is given up.
void CSkinData::PutPicture(SkinPicture slot, PicturePtr picture) {
    if (slot >= 0 && slot < int(kPictureCount))
        m_pictures[slot] = std::move(picture);
}

void CSkinData::ClearPicture(SkinPicture slot) {
    PutPicture(slot, nullptr);
}

void CSkinData::KeepStoredBytes(SkinPicture slot, QByteArray bytes) {
    if (slot >= 0 && slot < int(kPictureCount))
        m_storedBytes[slot] = std::move(bytes);
}

// An empty result means either a slot out of range or one with no bytes kept.
QByteArray CSkinData::StoredBytes(SkinPicture slot) const {
    return slot >= 0 && slot < int(kPictureCount) ? m_storedBytes[slot] : QByteArray();
}
