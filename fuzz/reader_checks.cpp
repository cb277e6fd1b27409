/*
 * Runs outside bytes through the skin and picture readers and compares what comes out along two
 * routes. A skin is parsed in memory, saved, read back and compared slot by slot, or written to
 * disk as it is and read through the file reader while a section of the same name may be held. A
 * picture is decoded, encoded as PNG and decoded again. Each check returns a fixed text at the
 * first difference; input that is merely rejected by a reader counts as a pass.
 */
#include "reader_checks.h"

#include "picture.h"
#include "skin_data.h"
#include "skin_file.h"
#include "unattended_prompts.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// False both for a slot without a picture object and for one whose picture did not decode.
bool HasPixels(const CSkinData& skin, SkinPicture slot) {
    const Picture* picture = skin.GetPicture(slot);
    return picture && picture->HasPixels();
}

// Undecodable blobs give pictures without pixels, which the writer writes back as the bytes
// they were read from; the saved file reads back where the pictures that make a skin
// complete are kept, with pixels or with their stored bytes.
bool Kept(const CSkinData& skin, SkinPicture slot) {
    return HasPixels(skin, slot) || (skin.HasPicture(slot) && !skin.StoredBytes(slot).isEmpty());
}

// One candidate window is enough: status with only a vertical picture should read, while both
// candidates without a status should not.
bool SavedCopyShouldRead(const CSkinData& skin) {
    return Kept(skin, Status) && (Kept(skin, HorzCand) || Kept(skin, VertCand));
}

// Must run after the save, on the skin that was saved, since it takes that skin's size table as
// the one in the file.
const char* CheckSavedLayout(const CSkinData& saved, const QString& path) {
    // The sum is kept in 64 bits because the 32-bit sizes could wrap when added up.
    uint64_t blobBytes = 0;
    for (uint32_t size : saved.pictureSizes)
        blobBytes += size;
    if (uint64_t(QFileInfo(path).size()) != kBlobAreaOffset + blobBytes)
        return "the saved file is not the header and the blobs its table lists";
    if (saved.pictureSizes[BlobOfSlot(Preview)] != 0)
        return "the preview picture was saved";
    return nullptr;
}

// Expects the original after its save, when its size table describes the written file.
const char* CheckSameSkin(const CSkinData& original, const CSkinData& back) {
    if (SerializeParams(original.params) != SerializeParams(back.params))
        return "the record changed on its way through a save";
    if (original.pictureSizes != back.pictureSizes)
        return "the size table read back differs from the one written";
    // Counts slots, not blob numbers; the size table is the one indexed through BlobOfSlot.
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        const auto which = SkinPicture(slot);
        // The preview is never expected back, and neither is a picture with no pixels and no
        // stored bytes, so such slots must be empty in the copy.
        const bool kept = which != Preview && Kept(original, which);
        if (kept != back.HasPicture(which))
            return "a picture appeared or vanished on its way through a save";
        if (!kept)
            continue;
        // Once both sides agree on this, the original alone decides below whether pixels or stored
        // bytes are compared.
        if (HasPixels(original, which) != HasPixels(back, which))
            return "a picture decoded differently on its way through a save";
        if (HasPixels(original, which)
                ? original.GetPicture(which)->Image() != back.GetPicture(which)->Image()
                : original.StoredBytes(which) != back.StoredBytes(which))
            return "a picture's pixels or stored bytes changed on its way through a save";
    }
    return nullptr;
}

const char* CheckRoundTrip(CSkinData& skin, const QString& path) {
    UnattendedPrompts prompts;
    // The writer refuses what would not read back.
    if (!SavedCopyShouldRead(skin))
        return skin.SaveToFile(path, prompts)
                   ? "a skin without status or candidate pixels was saved"
                   : nullptr;
    // From here on the skin is known to be one that should read back, so a refused save is a
    // failure.
    if (!skin.SaveToFile(path, prompts))
        return "a skin that was read cannot be saved";
    if (const char* broken = CheckSavedLayout(skin, path))
        return broken;
    CSkinData back;
    const SkinReadResult result = ReadSkinFile(back, path);
    if (result != SkinReadResult::Ok)
        return "a saved skin does not read back";
    return CheckSameSkin(skin, back);
}

// Truncating matters because the path is used again for later inputs: a longer earlier file would
// otherwise leave its tail behind the new bytes.
bool WriteBytes(const QString& path, std::span<const std::byte> bytes) {
    QFile file(path);
    const auto size = qint64(bytes.size());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

// A section of the reader's name, larger than the file and full of 0xA5, held the way the
// input method holds it: plain POSIX calls, no lock of this program's readers.
class ForeignSection {
public:
    ForeignSection(const QString& path, std::size_t size)
        : m_name("/" + SkinSectionName(path).toStdString()), m_size(size + 64) {
        // O_EXCL makes this fail when the name is already taken, so the destructor only unlinks a
        // section that was created here.
        m_fd = shm_open(m_name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // When sizing fails the descriptor stays set for the destructor to close and unlink, and
        // Held() is false as nothing is mapped.
        if (m_fd < 0 || ftruncate(m_fd, off_t(m_size)) != 0)
            return;
        m_view = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
        if (m_view != MAP_FAILED)
            std::memset(m_view, 0xA5, m_size);
    }
    ForeignSection(const ForeignSection&) = delete;
    ForeignSection& operator=(const ForeignSection&) = delete;
    ~ForeignSection() {
        if (m_view != MAP_FAILED)
            munmap(m_view, m_size);
        if (m_fd >= 0) {
            close(m_fd);
            shm_unlink(m_name.c_str());
        }
    }
    bool Held() const { return m_view != MAP_FAILED; }
    // Call only while Held() is true, as it reads through the mapping.
    bool Untouched() const {
        struct stat info {};
        // The size is compared first: had the section been shrunk, reading mapped pages past its
        // new end would raise SIGBUS.
        if (fstat(m_fd, &info) != 0 || info.st_size != off_t(m_size))
            return false;
        const auto* bytes = static_cast<const unsigned char*>(m_view);
        return std::all_of(bytes, bytes + m_size, [](unsigned char byte) { return byte == 0xA5; });
    }

private:
    std::string m_name;
    std::size_t m_size;
    int m_fd = -1;
    void* m_view = MAP_FAILED;
};

} // namespace

const char* CheckSkinBytes(std::span<const std::byte> bytes, const QString& scratchPath) {
    CSkinData skin;
    const SkinReadResult result = ParseSkinBytes(skin, bytes);
    const int complete = skin.IsComplete();
    // Added up even when the parse failed, since the budget must hold for rejected input too.
    // Slots without a picture add nothing.
    int64_t pixelBytes = 0;
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        if (const Picture* picture = skin.GetPicture(SkinPicture(slot)))
            pixelBytes += picture->PixelBytes();
    }
    if (pixelBytes > kMaxSkinPictureBytes)
        return "the decoded pictures of a skin take more than the budget";
    if (result != SkinReadResult::Ok)
        return nullptr;
    if (!complete)
        return "a skin that reads is not complete";
    return CheckRoundTrip(skin, scratchPath);
}

// The parse in memory sets the expected result and name, and both ways of reading the file are
// measured against it.
const char* CheckSkinFile(std::span<const std::byte> bytes, const QString& path, bool sectionHeld) {
    if (!WriteBytes(path, bytes))
        return "cannot write the input file";
    CSkinData fromMemory;
    const SkinReadResult expected = ParseSkinBytes(fromMemory, bytes);
    // A file that does not read must give an empty name, even if its record holds one.
    const QString expectedName =
        expected == SkinReadResult::Ok ? TextOf(fromMemory.params.nameText.text) : QString();

    std::optional<ForeignSection> held;
    // The section lives until the function returns, so it is held during both reads below. Its
    // destructor then frees the name, which the next input needs for its exclusive create. Empty
    // input is read without a held section.
    if (sectionHeld && !bytes.empty() && !held.emplace(path, bytes.size()).Held())
        return "cannot hold a section of the reader's name";
    CSkinData fromFile;
    if (ReadSkinFile(fromFile, path) != expected)
        return "reading the file and parsing its bytes disagree";
    if (CSkinData::ReadSkinName(path) != expectedName)
        return "the name peek differs from the name the reader finds";
    if (held && !held->Untouched())
        return "the reader changed a section another process holds";
    return nullptr;
}

const char* CheckPictureBytes(const QByteArray& bytes, bool* hadPixels) {
    const PicturePtr picture = Picture::Decode(bytes);
    if (!picture)
        return "decoding gave no picture object";
    if (hadPixels)
        *hadPixels = picture->HasPixels();
    // Bytes that are no picture are a valid outcome and end the check here, after hadPixels has
    // been set.
    if (!picture->HasPixels())
        return nullptr;
    // Widened before multiplying, at 4 bytes per ARGB32 pixel: 65536 by 65536 gives 17179869184,
    // far past an int.
    const qint64 pixelBytes = qint64(picture->Width()) * picture->Height() * 4;
    if (pixelBytes > qint64(Picture::kAllocationLimitMegabytes) * 1024 * 1024)
        return "a decoded picture is larger than the allocation limit";
    // PNG stores straight alpha. Premultiplied pixels would lose colour in the conversion, and the
    // comparison below could then fail.
    if (picture->Image().format() != QImage::Format_ARGB32)
        return "a decoded picture is not straight ARGB";
    const QByteArray png = picture->EncodePng();
    if (png.isEmpty())
        return "a picture with pixels cannot be encoded";
    if (Picture::Decode(png)->Image() != picture->Image())
        return "a picture's pixels changed through PNG";
    return nullptr;
}
