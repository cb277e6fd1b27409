/*
 * Checks one byte sequence against the configuration reader and writer, and returns a message for
 * the first broken property or null when all hold. The bytes are parsed in memory, then written to
 * a file and read back, and both records must agree. The record is then written over that same
 * file, so the steps depend on their order: the old file has to be there for its tail to be kept.
 */
#include "config_checks.h"

#include "config_file.h"
#include "config_record.h"

#include <QFile>

namespace {

bool WriteBytes(const QString& path, std::span<const std::byte> bytes) {
    QFile file(path);
    const auto size = qint64(bytes.size());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const char* CheckParsedHead(const ImeConfigRecord& record, std::span<const std::byte> bytes) {
    for (std::size_t i = 0; i < ImeConfigRecord::kSize; ++i) {
        // Input shorter than the record counts as zeros from its end on.
        uint8_t expected = i < bytes.size() ? std::to_integer<uint8_t>(bytes[i]) : 0;
        if (i == ImeConfigRecord::kNormalisedByte && expected == 10)
            expected = 0;
        if (record.bytes[i] != expected)
            return "the record is not the head of the bytes";
    }
    return nullptr;
}

// Reads every text field and stores it back: the texts and the bytes outside them survive.
ImeConfigRecord WithTextsStoredAgain(const ImeConfigRecord& record) {
    ImeConfigRecord copy = record;
    copy.SetFontFace1(record.FontFace1());
    copy.SetFontFace2(record.FontFace2());
    copy.SetImcFile(record.ImcFile());
    copy.SetSkinFile(record.SkinFile());
    return copy;
}

} // namespace

const char* CheckConfigBytes(std::span<const std::byte> bytes, const QString& path) {
    const ImeConfigRecord record = ParseConfigRecord(bytes);
    if (const char* broken = CheckParsedHead(record, bytes))
        return broken;
    if (!WriteBytes(path, bytes))
        return "cannot write the input file";
    ImeConfigRecord fromFile;
    if (ReadConfigFile(path, fromFile) != ConfigFileState::Read || !(fromFile == record))
        return "reading the file and parsing its bytes disagree";

    const ImeConfigRecord changed = WithTextsStoredAgain(record);
    if (!WriteConfigFile(path, changed))
        return "the record cannot be written back";
    ImeConfigRecord sized = changed;
    // The writer is expected to store kSize in the size field whatever the input held there, so
    // the expected bytes get it too.
    sized.SetSize(uint16_t(ImeConfigRecord::kSize));
    QByteArray expected(reinterpret_cast<const char*>(sized.bytes.data()),
                        qsizetype(sized.bytes.size()));
    if (bytes.size() > ImeConfigRecord::kSize)
        expected.append(reinterpret_cast<const char*>(bytes.data()) + ImeConfigRecord::kSize,
                        qsizetype(bytes.size() - ImeConfigRecord::kSize));
    // ReadBytes returns an empty array when the file cannot be opened. The expected bytes always
    // include a whole record, so that case is reported as a mismatch as well.
    if (ReadBytes(path) != expected)
        return "the file written is not the record followed by the old file's tail";
    return nullptr;
}
