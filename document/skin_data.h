#pragma once

#include "picture.h"
#include "skin_params.h"
#include "skin_picture.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class Prompts;

// Packed candidate colours, exchanged as 0x00BBGGRR. An index outside 0..4 reads as 0 and
// writes nothing.
uint32_t GetStyleColor(const CandStyle& style, int index);
void SetStyleColor(CandStyle& style, int index, uint32_t color);

// InfoText and LogFont hold NUL-terminated UTF-16 texts of 32 units.
QString TextOf(const char16_t (&units)[32]);
// Stores at most 31 units and a terminating NUL; the rest of the array is zeroed.
void SetText(char16_t (&units)[32], const QString& text);

// The skin document: the parameter record, the 27 picture slots and the sizes of the
// pictures' encoded forms. Owns its pictures.
class CSkinData {
public:
    static constexpr int kWindowHorz = 1;

    CSkinData();
    CSkinData(const CSkinData&) = delete;
    CSkinData& operator=(const CSkinData&) = delete;

    // The values of a new skin, for a screen of the given vertical resolution.
    void SetNewSkinDefaults(int screenDpiY);
    // Empties every slot and zeroes the record and the sizes; the font settings stay.
    void Reset();
    void CopyParams(SkinParams& out) const { out = params; }
    // 1 when the skin has a status background, a candidate background and a name.
    int IsComplete() const;
    // What a complete skin needs and this one lacks, each with the page where it is set, for
    // example "皮肤名称（预览图设置）"; empty for a complete skin.
    QStringList MissingParts() const;
    // The row height for a line height: lineHeight × itemHeight in single precision, truncated.
    // kind 1 is the horizontal window, anything else the vertical one.
    int ItemHeight(int lineHeight, int kind) const;

    // Picture slots. Put* takes ownership and releases what the slot held.
    const Picture* GetPicture(SkinPicture slot) const;
    Picture* GetPicture(SkinPicture slot);
    bool HasPicture(SkinPicture slot) const { return GetPicture(slot) != nullptr; }
    void PutPicture(SkinPicture slot, PicturePtr picture);
    void ClearPicture(SkinPicture slot);
    // The bytes a skin file held for a slot whose picture did not decode. Saving writes them
    // back while the slot holds a picture without pixels (only a read puts one there), so a
    // damaged picture is kept as it was until it is replaced or removed.
    void KeepStoredBytes(SkinPicture slot, QByteArray bytes);
    QByteArray StoredBytes(SkinPicture slot) const;

    // The skin file (skin_file.cpp). SaveToFile reports failures through `prompts`; reading
    // reports nothing. All give 1 on success and 0 on failure.
    int SaveToFile(const QString& path, Prompts& prompts);
    int LoadFromFile(const QString& path);
    static QString ReadSkinName(const QString& path);

    SkinParams params{};
    std::array<uint32_t, kPictureCount> pictureSizes{}; // indexed by blob number
    // Fonts of the editor's sample drawing of the candidate windows; never stored.
    QString horzFontFace = QStringLiteral("微软雅黑");
    int horzFontSize = 12;
    QString vertFontFace = QStringLiteral("微软雅黑");
    int vertFontSize = 12;

private:
    std::array<PicturePtr, kPictureCount> m_pictures;    // indexed by slot
    std::array<QByteArray, kPictureCount> m_storedBytes; // indexed by slot
};
