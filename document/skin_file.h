#pragma once

#include "skin_picture.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

class CSkinData;

// Why a skin file could not be read. CSkinData::LoadFromFile only says whether it could;
// the command-line tool names the reason.
enum class SkinReadResult {
    Ok,
    NoSuchFile,
    CannotOpen,
    TooLarge,
    TooShort,
    EmptyName,
    NoPngSignature,
    TooManySizes,
    NoStatusPicture,
    BlobPastEnd,
    NoCandidateBackground,
    NotRegularFile, // a folder, FIFO, socket or device at the name
};

inline constexpr uint32_t kPngSignatureWord = 0x474E5089; // 0x89 'P' 'N' 'G', little-endian
inline constexpr std::size_t kSizeTableOffset = 980;
inline constexpr std::size_t kBlobAreaOffset = 1088;
// Larger files are refused before anything is allocated; real skins are a few megabytes.
inline constexpr std::size_t kMaxSkinFileSize = 256u * 1024 * 1024;
// The decoded pictures of one skin together take at most this many bytes (real skins take a
// few megabytes). A small file of huge, highly compressed pictures would otherwise take
// gigabytes; the pictures past the budget read as undecodable (pictures without pixels).
inline constexpr int64_t kMaxSkinPictureBytes = 128ll * 1024 * 1024;

// A limit of the reader (the ones above and the per-picture limits of Picture) that a skin
// about to be written breaks: the file would not read, or the picture would read undecodable.
struct SkinLimitBreach {
    enum class Limit {
        FileSize,        // the whole file over kMaxSkinFileSize
        PictureSide,     // a side over Picture::kMaxSideLength
        PictureBytes,    // one picture's pixels over Picture::kAllocationLimitMegabytes
        AllPictureBytes, // the pictures read so far over kMaxSkinPictureBytes
    };
    Limit limit;
    SkinPicture slot; // the first picture, in the reader's order, that breaks it
    int64_t bytes;    // of the file, the picture's pixels or the pictures' pixels so far
};
// The first limit that the reader would find broken by the pictures of `skin`, in the
// reader's order; nothing when it decodes them all. Asked before the pictures are encoded.
std::optional<SkinLimitBreach> FindPictureLimitBreach(const CSkinData& skin);
// The same for the size of a file of the encoded pictures `blobs` (indexed by blob number).
std::optional<SkinLimitBreach>
FindFileSizeBreach(const std::array<QByteArray, kPictureCount>& blobs);

// Which skins a read accepts. The input method, its install and `qiro-skin` take complete
// skins only: a name, a status bar background and a candidate background. The editor's own
// open also takes a skin saved unfinished, so that whatever it saves opens again; it refuses
// only what does not read at all.
enum class SkinReadRules { Complete, Unfinished };

// Reads a skin file into a freshly constructed skin (record zero, slots empty). On failure
// the skin may hold part of the file and is to be discarded.
SkinReadResult ReadSkinFile(CSkinData& skin, const QString& path,
                            SkinReadRules rules = SkinReadRules::Complete);
// Parses the bytes of a whole skin file into a freshly constructed skin. Every length is
// read once and checked before use. A picture that does not decode keeps its stored bytes
// beside its slot (CSkinData::StoredBytes), so that saving writes it back as it was.
SkinReadResult ParseSkinBytes(CSkinData& skin, std::span<const std::byte> bytes,
                              SkinReadRules rules = SkinReadRules::Complete);

// Plain words for a read failure, for messages on a terminal.
QString DescribeReadResult(SkinReadResult result);

// Name of the shared memory section through which a skin file is read: "QIRO_SKIN__" and the
// file name with its first "." replaced by "_".
QString SkinSectionName(const QString& path);
