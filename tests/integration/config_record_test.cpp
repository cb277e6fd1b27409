/*
 * Checks the 334-byte configuration record and the file that stores it. The ConfigRecord tests
 * work on bytes in memory: parsing, defaults and the limits of text fields. The ConfigFileTest
 * cases go through LoadConfig and SaveConfig, which take no path and find the file through the
 * installation that FakeInstallation sets up, while FakeService records the notifications sent.
 * Together they fix which bytes a load and save may change and when a notification goes out.
 */
#include "config_file.h"
#include "config_record.h"
#include "fake_installation.h"
#include "fake_service.h"
#include "test_skins.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace {

// Makes its own copy of the bytes, so a result stays valid after the record changes or goes away.
QByteArray Bytes(const ImeConfigRecord& record) {
    return QByteArray(reinterpret_cast<const char*>(record.bytes.data()),
                      qsizetype(record.bytes.size()));
}

ImeConfigRecord Parse(const QByteArray& bytes) {
    return ParseConfigRecord(
        std::as_bytes(std::span(bytes.constData(), std::size_t(bytes.size()))));
}

// A record-sized block whose byte i holds (i * 7 + 3) mod 256, so every byte is told apart.
QByteArray Pattern(qsizetype size) {
    // As 7 is odd, values repeat only after 256 bytes: bytes 0 and 256 both hold 3. Byte 37 gets
    // 262 mod 256 = 6, not 10, so parsing leaves this pattern unchanged and the tests can compare
    // it byte for byte.
    QByteArray bytes(size, 0);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 3) & 0xFF);
    return bytes;
}

TEST(ConfigRecord, ParseCopiesAtMost334BytesIntoAZeroedRecord) {
    const QByteArray longer = Pattern(400);
    EXPECT_EQ(Bytes(Parse(longer)), longer.left(334));

    // 20 bytes given plus 314 zeros make the full 334; an empty input gives a record of zeros.
    const QByteArray shorter = Pattern(20);
    const QByteArray parsed = Bytes(Parse(shorter));
    EXPECT_EQ(parsed.left(20), shorter);
    EXPECT_EQ(parsed.mid(20), QByteArray(314, 0));

    EXPECT_EQ(Bytes(Parse({})), QByteArray(334, 0));
}

TEST(ConfigRecord, Byte37HoldingTenReadsAsZero) {
    // Exactly 10 is replaced; its neighbours 9 and 11 are kept, and so is byte 36 next to it.
    for (const auto& [stored, read] : {std::pair{10, 0}, {11, 11}, {0, 0}, {9, 9}}) {
        QByteArray bytes = Pattern(334);
        bytes[37] = char(stored);
        const ImeConfigRecord record = Parse(bytes);
        EXPECT_EQ(record.Byte(37), read) << stored;
        EXPECT_EQ(record.Byte(36), uint8_t(bytes[36]));
    }
    // A file that ends before byte 37 is not touched there either.
    EXPECT_EQ(Parse(QByteArray(37, 10)).Byte(37), 0);
}

TEST(ConfigRecord, DefaultRecordHoldsTheFixedValuesAndOptions) {
    const QByteArray bytes = Bytes(DefaultConfigRecord());
    ASSERT_EQ(bytes.size(), 334);
    // Numbers are stored low byte first: 334 is 0x014E, so byte 0 holds 0x4E and byte 1 holds
    // 0x01.
    EXPECT_EQ(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, 334);
    EXPECT_EQ(WordAt(bytes, 2), 0x387B60DDu);
    EXPECT_EQ(WordAt(bytes, 6), 0x00200010u);
    EXPECT_EQ(uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8, 569);

    // Offset to value for the options that are not zero. The loop checks each offset from 12 to
    // 47, so one missing from this map must read as 0.
    const std::map<int, int> options = {{14, 5},   {16, 12}, {18, 1},  {20, 2},  {22, 14},
                                        {25, 1},   {26, 1},  {33, 16}, {36, 45}, {38, 61},
                                        {40, 106}, {42, 92}, {44, 59}};
    for (int offset = 12; offset < 48; ++offset) {
        const auto it = options.find(offset);
        EXPECT_EQ(uint8_t(bytes[offset]), it == options.end() ? 0 : it->second) << offset;
    }
    EXPECT_EQ(bytes.mid(48, 6), QByteArray(6, 0));
    // Four characters of two bytes each plus the NUL make 10 bytes; fromHex skips the spaces.
    const QByteArray face = QByteArray::fromHex("ae5f6f8f c596 d19e 0000"); // 微软雅黑, UTF-16LE
    EXPECT_EQ(bytes.mid(54, 10), face);
    EXPECT_EQ(bytes.mid(118, 10), face);
    EXPECT_EQ(bytes.mid(182), QByteArray(334 - 182, 0)); // file names are filled from the folder
}

TEST(ConfigRecord, TextFieldsStayInsideTheirBytes) {
    ImeConfigRecord record =
        ParseConfigRecord(std::as_bytes(std::span(Pattern(334).constData(), std::size_t(334))));
    const ImeConfigRecord before = record;
    // The field starts at byte 246 and takes 36 * 2 = 72 bytes, so it ends before 318. Of the 50
    // characters 35 fit, and the NUL lands at 246 + 70 = 316. The bytes on both sides must equal
    // those of the earlier copy.
    record.SetSkinFile(QString(50, u'x')); // 36 units: 35 characters and the NUL

    const QByteArray after = Bytes(record);
    EXPECT_EQ(record.SkinFile(), QString(35, u'x'));
    EXPECT_EQ(after.mid(246 + 70, 2), QByteArray(2, 0));
    EXPECT_EQ(after.left(246), Bytes(before).left(246));
    EXPECT_EQ(after.mid(318), Bytes(before).mid(318));
}

// The configuration file in a fake data folder, with a service that counts notifications.
class ConfigFileTest : public testing::Test {
protected:
    FakeInstallation install;
    FakeService service;
};

TEST_F(ConfigFileTest, WriteKeepsTheTailOfALongerFileAndSetsTheSize) {
    // Longer than a record: bytes 334 to 499 are not part of the record, so they survive only if
    // saving takes them over from the existing file.
    const QByteArray old = Pattern(500);
    ASSERT_TRUE(WriteAll(install.ConfigPath(), old));
    ImeConfigRecord record;
    ASSERT_EQ(ReadConfigFile(install.ConfigPath(), record), ConfigFileState::Read);
    record.SetSkinFile(QStringLiteral("New.ims"));

    ASSERT_EQ(SaveConfig(record), 1);
    const QByteArray written = ReadAll(install.ConfigPath());
    ASSERT_EQ(written.size(), 500);
    EXPECT_EQ(uint8_t(written[0]) | uint8_t(written[1]) << 8, 334);
    // Bytes 2 to 245 lie between the size, which saving sets to 334, and the skin file name, which
    // the test changed.
    EXPECT_EQ(written.mid(2, 244), old.mid(2, 244));
    // "New.ims" as UTF-16LE: 7 characters and the NUL, 16 bytes.
    EXPECT_EQ(written.mid(246, 16), QByteArray::fromHex("4e0065007700 2e0069006d007300 0000"));
    EXPECT_EQ(written.mid(334), old.mid(334));
    EXPECT_EQ(service.Requests().size(), 1u);
    // Hidden files are listed too, so a leftover whose name starts with a dot would also be
    // counted.
    EXPECT_EQ(QDir(install.DataFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left behind";
}

TEST_F(ConfigFileTest, ShortFileIsReadZeroFilledAndWrittenAs334Bytes) {
    QByteArray old = Pattern(100);
    old[37] = 10;
    ASSERT_TRUE(WriteAll(install.ConfigPath(), old));
    ImeConfigRecord record;
    ASSERT_EQ(LoadConfig(record), 1);
    // Loading a file that exists sends nothing; the notification belongs to writing.
    EXPECT_TRUE(service.Requests().empty());

    ASSERT_EQ(SaveConfig(record), 1);
    // 100 old bytes and 234 zeros make 334. Beyond that only the size and byte 37 differ: its 10
    // became 0 on loading and is saved that way.
    QByteArray expected = old + QByteArray(234, 0);
    expected[0] = char(334 & 0xFF);
    expected[1] = char(334 >> 8);
    expected[37] = 0;
    EXPECT_EQ(ReadAll(install.ConfigPath()), expected);
}

TEST_F(ConfigFileTest, MissingFileIsCreatedWithDefaultsAndNotified) {
    ASSERT_TRUE(WriteAll(install.DataPath(QStringLiteral("Qiro.imc")), "imc"));
    // A second .imc file, so the test shows that Qiro.imc is preferred and not merely the only
    // choice.
    ASSERT_TRUE(WriteAll(install.DataPath(QStringLiteral("Other.imc")), "imc"));
    ASSERT_TRUE(WriteAll(install.DataPath(QStringLiteral("Qiro.ims")), "ims"));

    ImeConfigRecord record;
    ASSERT_EQ(LoadConfig(record), 1);
    EXPECT_EQ(record.ImcFile(), QStringLiteral("Qiro.imc"));
    EXPECT_EQ(record.SkinFile(), QStringLiteral("Qiro.ims"));
    // The created file must match the record handed back to the caller, file names included.
    EXPECT_EQ(ReadAll(install.ConfigPath()), Bytes(record));
    const std::vector<std::array<int32_t, 2>> configChanged = {{15, 0}};
    // Compares the whole list, so a second request would fail as well as a wrong one.
    EXPECT_EQ(service.Requests(), configChanged);
}

TEST_F(ConfigFileTest, DefaultFileNamesFallBackToAnyFileOfTheirKind) {
    // Without Qiro.imc and Qiro.ims: whichever file of the kind the folder lists first;
    // folders never count.
    ASSERT_TRUE(QDir().mkpath(install.DataPath(QStringLiteral("Folder.imc"))));
    ASSERT_TRUE(WriteAll(install.DataPath(QStringLiteral("A.imc")), "imc"));
    ASSERT_TRUE(WriteAll(install.DataPath(QStringLiteral("B.imc")), "imc"));
    ASSERT_TRUE(QDir().mkpath(install.DataPath(QStringLiteral("Folder.ims"))));

    ImeConfigRecord record;
    MakeDefaultConfig(record);
    // Either file is accepted because the listing order is not fixed. The folder named like an
    // .imc file must not be chosen.
    EXPECT_TRUE(record.ImcFile() == QStringLiteral("A.imc") ||
                record.ImcFile() == QStringLiteral("B.imc"))
        << record.ImcFile().toStdString();
    // Only a folder matches .ims here, so the name stays empty.
    EXPECT_EQ(record.SkinFile(), QString());
}

TEST_F(ConfigFileTest, UnreadableFileIsNeitherReadNorReplaced) {
    // A folder in the file's place exists but cannot be read as a file, even by root.
    ASSERT_TRUE(QDir().mkpath(install.ConfigPath()));
    ImeConfigRecord record = DefaultConfigRecord();
    // A marker that shows a failed load leaves the caller's record as it was, without filling in
    // defaults.
    record.SetSkinFile(QStringLiteral("untouched"));

    EXPECT_EQ(LoadConfig(record), 0);
    EXPECT_EQ(record.SkinFile(), QStringLiteral("untouched"));
    // Saving must fail too, without putting a file in the folder's place or notifying the service.
    EXPECT_EQ(SaveConfig(record), 0);
    EXPECT_TRUE(QFileInfo(install.ConfigPath()).isDir());
    EXPECT_TRUE(service.Requests().empty());
}

TEST(ConfigFileWithoutInstall, NothingIsWrittenOrSent) {
    FakeInstallation install;
    FakeService service;
    // Removed only after both fakes are set up: the data folder still exists, so it is the absent
    // installation record alone that makes loading and saving return 0.
    FakeInstallation::RemoveRecord();
    ImeConfigRecord record;
    EXPECT_EQ(LoadConfig(record), 0);
    EXPECT_EQ(SaveConfig(DefaultConfigRecord()), 0);
    EXPECT_TRUE(service.Requests().empty());
    EXPECT_FALSE(QFileInfo::exists(install.ConfigPath()));
}

} // namespace
