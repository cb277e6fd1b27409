#include "skin_file.h"

#include "file_replace.h"
#include "file_write.h"
#include "picture_export.h"
#include "prompts.h"
#include "shared_memory.h"
#include "skin_data.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

uint32_t ReadWord(std::span<const std::byte> bytes, std::size_t offset) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::to_integer<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

void AppendWord(QByteArray& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void ShowSaveMessage(Prompts& prompts, const QString& text) {
    prompts.ShowMessage({QStringLiteral("提示"), text, MessageButtons::Ok, MessageIcon::Information,
                         MessageOwner::Desktop});
}

} // namespace

QString SkinSectionName(const QString& path) {
    QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        fileName[dot] = QLatin1Char('_');
    return QStringLiteral("QIRO_SKIN__") + fileName;
}

SkinReadResult ParseSkinBytes(CSkinData& skin, std::span<const std::byte> bytes,
                              SkinReadRules rules) {
    const bool complete = rules == SkinReadRules::Complete;
    if (bytes.size() < kSizeTableOffset)
        return SkinReadResult::TooShort;
    SkinParamsBytes record;
    std::memcpy(record.data(), bytes.data(), record.size());
    skin.params = DeserializeParams(record);
    if (complete && skin.params.nameText.text[0] == 0)
        return SkinReadResult::EmptyName;

    // The size table has no count: it ends at the first word equal to the PNG signature.
    skin.pictureSizes.fill(0);
    std::size_t blobStart = 0;
    for (std::size_t i = 0;; ++i) {
        const std::size_t offset = kSizeTableOffset + 4 * i;
        if (offset + 4 > bytes.size()) {
            // An unfinished skin saved without any picture ends right after its whole table.
            if (!complete && i == kPictureCount && offset == bytes.size()) {
                blobStart = offset;
                break;
            }
            return SkinReadResult::NoPngSignature;
        }
        const uint32_t word = ReadWord(bytes, offset);
        if (word == kPngSignatureWord) {
            blobStart = offset;
            break;
        }
        if (i == kPictureCount)
            return SkinReadResult::TooManySizes;
        skin.pictureSizes[i] = word;
    }

    if (complete && skin.pictureSizes[0] == 0)
        return SkinReadResult::NoStatusPicture;
    // Sizes are 32-bit and at most 27 of them are added, so a 64-bit sum cannot wrap.
    uint64_t position = blobStart;
    int64_t pictureBudget = kMaxSkinPictureBytes;
    for (std::size_t blob = 0; blob < kPictureCount; ++blob) {
        const uint64_t size = skin.pictureSizes[blob];
        if (position + size > bytes.size())
            return SkinReadResult::BlobPastEnd;
        if (size != 0 && kBlobOrder[blob] != Preview) {
            const QByteArray blobBytes(reinterpret_cast<const char*>(bytes.data() + position),
                                       qsizetype(size));
            PicturePtr picture = Picture::Decode(blobBytes, pictureBudget);
            pictureBudget -= picture->PixelBytes();
            const bool undecodable = !picture->HasPixels();
            skin.PutPicture(kBlobOrder[blob], std::move(picture));
            if (undecodable)
                skin.KeepStoredBytes(kBlobOrder[blob], blobBytes);
        }
        position += size;
    }
    if (complete && !skin.HasPicture(HorzCand) && !skin.HasPicture(VertCand))
        return SkinReadResult::NoCandidateBackground;
    return SkinReadResult::Ok;
}

namespace {

SkinReadResult SkinReadResultOf(FileReadResult result) {
    switch (result) {
    case FileReadResult::Ok:
        return SkinReadResult::Ok;
    case FileReadResult::NoSuchFile:
        return SkinReadResult::NoSuchFile;
    case FileReadResult::NotRegularFile:
        return SkinReadResult::NotRegularFile;
    case FileReadResult::TooLarge:
        return SkinReadResult::TooLarge;
    case FileReadResult::CannotOpen:
        break;
    }
    return SkinReadResult::CannotOpen;
}

} // namespace

SkinReadResult ReadSkinFile(CSkinData& skin, const QString& path, SkinReadRules rules) {
    // The file is read into memory of our own and parsed from there. Its bytes are also shown
    // under the section name the input method shares, while the parse runs; where no section
    // of ours can be had (a name too long, another process's or user's section, no shared
    // memory at all) the read goes on without one, and nothing another process does to a
    // section reaches the parse.
    const FileRead file = ReadRegularFile(path, qint64(kMaxSkinFileSize), Links::Follow);
    if (file.result != FileReadResult::Ok)
        return SkinReadResultOf(file.result);
    if (file.bytes.size() < qsizetype(kSizeTableOffset))
        return SkinReadResult::TooShort;
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(file.bytes.data()),
                                           std::size_t(file.bytes.size()));
    SharedMemorySection section;
    const QString sectionName = QLatin1Char('/') + SkinSectionName(path);
    section.Publish(sectionName.toStdString(), bytes);
    return ParseSkinBytes(skin, bytes, rules);
}

int CSkinData::LoadFromFile(const QString& path) {
    return ReadSkinFile(*this, path) == SkinReadResult::Ok ? 1 : 0;
}

QString CSkinData::ReadSkinName(const QString& path) {
    CSkinData skin;
    if (!skin.LoadFromFile(path))
        return {};
    SkinParams params;
    skin.CopyParams(params);
    return TextOf(params.nameText.text);
}

std::optional<SkinLimitBreach> FindPictureLimitBreach(const CSkinData& skin) {
    using Limit = SkinLimitBreach::Limit;
    // The reader's budget: it decodes in blob order and never decodes the preview. A picture
    // without pixels is written as absent and takes nothing.
    constexpr int64_t kPictureLimit = int64_t(Picture::kAllocationLimitMegabytes) * 1024 * 1024;
    int64_t decoded = 0;
    for (const SkinPicture slot : kBlobOrder) {
        const Picture* picture = skin.GetPicture(slot);
        if (slot == Preview || !picture || !picture->HasPixels())
            continue;
        if (std::max(picture->Width(), picture->Height()) > Picture::kMaxSideLength)
            return SkinLimitBreach{Limit::PictureSide, slot, picture->PixelBytes()};
        if (picture->PixelBytes() > kPictureLimit)
            return SkinLimitBreach{Limit::PictureBytes, slot, picture->PixelBytes()};
        decoded += picture->PixelBytes();
        if (decoded > kMaxSkinPictureBytes)
            return SkinLimitBreach{Limit::AllPictureBytes, slot, decoded};
    }
    return std::nullopt;
}

std::optional<SkinLimitBreach>
FindFileSizeBreach(const std::array<QByteArray, kPictureCount>& blobs) {
    int64_t fileSize = kBlobAreaOffset;
    for (std::size_t blob = 0; blob < kPictureCount; ++blob) {
        fileSize += blobs[blob].size();
        if (fileSize > int64_t(kMaxSkinFileSize))
            return SkinLimitBreach{SkinLimitBreach::Limit::FileSize, kBlobOrder[blob], fileSize};
    }
    return std::nullopt;
}

namespace {

QString Mebibytes(int64_t bytes) {
    constexpr int64_t kMebibyte = 1024 * 1024;
    const QString number = bytes % kMebibyte == 0
                               ? QString::number(bytes / kMebibyte)
                               : QString::number(double(bytes) / kMebibyte, 'f', 1);
    return number + QStringLiteral(" MiB");
}

// The second line of the refusal: the picture and the limit it breaks.
QString DescribeBreach(const CSkinData& skin, const SkinLimitBreach& breach) {
    using Limit = SkinLimitBreach::Limit;
    const Picture* picture = skin.GetPicture(breach.slot);
    const QString name = PictureDisplayName(breach.slot) +
                         QStringLiteral("（%1 × %2）").arg(picture->Width()).arg(picture->Height());
    switch (breach.limit) {
    case Limit::FileSize:
        return QStringLiteral("%1：皮肤文件将有 %2，超过 %3 的上限")
            .arg(name, Mebibytes(breach.bytes), Mebibytes(int64_t(kMaxSkinFileSize)));
    case Limit::PictureSide:
        return QStringLiteral("%1：边长超过 %2 像素的上限")
            .arg(name, QString::number(Picture::kMaxSideLength));
    case Limit::PictureBytes:
        return QStringLiteral("%1：解码后 %2，超过单张图片 %3 的上限")
            .arg(name, Mebibytes(breach.bytes),
                 Mebibytes(int64_t(Picture::kAllocationLimitMegabytes) * 1024 * 1024));
    case Limit::AllPictureBytes:
        return QStringLiteral("%1：全部图片解码后合计 %2，超过 %3 的上限")
            .arg(name, Mebibytes(breach.bytes), Mebibytes(kMaxSkinPictureBytes));
    }
    return name;
}

// A complete skin whose status picture, or whose every candidate background, cannot be
// encoded would be written as a file the reader refuses; the picture that is lost.
std::optional<SkinPicture> LostRequiredPicture(const CSkinData& skin,
                                               const std::array<QByteArray, kPictureCount>& blobs) {
    if (!skin.IsComplete())
        return std::nullopt; // the user agreed to save it incomplete
    const auto kept = [&](SkinPicture slot) { return !blobs[BlobOfSlot(slot)].isEmpty(); };
    if (!kept(Status))
        return Status;
    if (!kept(HorzCand) && !kept(VertCand))
        return skin.HasPicture(HorzCand) ? HorzCand : VertCand;
    return std::nullopt;
}

QByteArray SkinFileBytes(const SkinParams& params,
                         const std::array<QByteArray, kPictureCount>& blobs) {
    const SkinParamsBytes record = SerializeParams(params);
    QByteArray bytes(reinterpret_cast<const char*>(record.data()), qsizetype(record.size()));
    qsizetype total = bytes.size() + qsizetype(4 * kPictureCount);
    for (const QByteArray& blob : blobs)
        total += blob.size();
    bytes.reserve(total);
    for (const QByteArray& blob : blobs)
        AppendWord(bytes, uint32_t(blob.size()));
    for (const QByteArray& blob : blobs)
        bytes.append(blob);
    return bytes;
}

} // namespace

int CSkinData::SaveToFile(const QString& path, Prompts& prompts) {
    // Nothing is written that the reader would refuse, or read with a picture lost.
    const auto refuse = [&](const SkinLimitBreach& breach) {
        ShowSaveMessage(prompts, QStringLiteral("皮肤图片超出读取上限，原有文件没有改动！\n") +
                                     DescribeBreach(*this, breach));
        return 0;
    };
    if (const std::optional<SkinLimitBreach> breach = FindPictureLimitBreach(*this))
        return refuse(*breach);

    // Every picture is encoded afresh; one that cannot be encoded is stored as absent. A
    // picture the file held but that did not decode goes back as the bytes it was read from.
    std::array<QByteArray, kPictureCount> blobs;
    for (std::size_t blob = 0; blob < kPictureCount; ++blob) {
        const SkinPicture slot = kBlobOrder[blob];
        if (const Picture* picture = GetPicture(slot))
            blobs[blob] = picture->HasPixels() ? picture->EncodePng() : StoredBytes(slot);
    }
    if (const std::optional<SkinPicture> lost = LostRequiredPicture(*this, blobs)) {
        ShowSaveMessage(prompts, QStringLiteral("皮肤图片无法编码，原有文件没有改动！\n%1")
                                     .arg(PictureDisplayName(*lost)));
        return 0;
    }
    if (const std::optional<SkinLimitBreach> breach = FindFileSizeBreach(blobs))
        return refuse(*breach);

    const FileWriteResult written = WriteWholeFile(path, SkinFileBytes(params, blobs));
    if (!written) {
        const QString row = written.FailedOpening()
                                ? QStringLiteral("该文件可能处于打开状态，请更名保存！")
                                : QStringLiteral("皮肤文件写入失败，原有文件没有改动！");
        ShowSaveMessage(prompts, row + u'\n' + written.ReasonForUser());
        return 0;
    }
    for (std::size_t blob = 0; blob < kPictureCount; ++blob)
        pictureSizes[blob] = uint32_t(blobs[blob].size());
    return 1;
}

QString DescribeReadResult(SkinReadResult result) {
    switch (result) {
    case SkinReadResult::Ok:
        return QStringLiteral("the skin file was read");
    case SkinReadResult::NoSuchFile:
        return QStringLiteral("no such file");
    case SkinReadResult::NotRegularFile:
        return QStringLiteral("not a regular file (a folder, FIFO, device or socket)");
    case SkinReadResult::CannotOpen:
        return QStringLiteral("the file cannot be opened or read");
    case SkinReadResult::TooLarge:
        return QStringLiteral("the file is too large for a skin file");
    case SkinReadResult::TooShort:
        return QStringLiteral("the file is too short for a skin file");
    case SkinReadResult::EmptyName:
        return QStringLiteral("empty skin name");
    case SkinReadResult::NoPngSignature:
        return QStringLiteral("no PNG signature after the size table");
    case SkinReadResult::TooManySizes:
        return QStringLiteral("more than 27 picture sizes");
    case SkinReadResult::NoStatusPicture:
        return QStringLiteral("no status bar picture");
    case SkinReadResult::BlobPastEnd:
        return QStringLiteral("picture data runs past the end of the file");
    case SkinReadResult::NoCandidateBackground:
        return QStringLiteral("no candidate window background");
    }
    return QStringLiteral("unknown failure");
}
