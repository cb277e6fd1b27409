// What the editor saves opens again in the editor: unfinished skins, skins with a picture that
// does not decode (kept byte for byte), and files that do not open say why.

#include "file_commands.h"
#include "scripted_prompts.h"
#include "skin_file.h"
#include "test_skins.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The stored bytes of picture number `blob` in the bytes of a skin file.
QByteArray BlobAt(const QByteArray& file, std::size_t blob) {
    // The pictures lie back to back from kBlobAreaOffset, and the table at kSizeTableOffset holds
    // one four-byte size for each. A picture starts after the sum of the sizes before it: with
    // sizes 100, 0 and 50, number 2 starts 100 bytes into the area and is 50 long. An empty slot
    // has size 0 and gives an empty array.
    qsizetype offset = qsizetype(kBlobAreaOffset);
    for (std::size_t i = 0; i < blob; ++i)
        offset += WordAt(file, qsizetype(kSizeTableOffset + 4 * i));
    return file.mid(offset, WordAt(file, qsizetype(kSizeTableOffset + 4 * blob)));
}

// One way to leave a skin unfinished: the flags say which parts are filled in, and `missing` lists
// the rest in the order the program reports them. `what` becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct UnfinishedCase {
    const char* what;
    bool name, status, candidate;
    QStringList missing;
};

// GoogleTest finds this by its argument type and prints the case with it; otherwise a failure
// would show the raw bytes of the struct.
void PrintTo(const UnfinishedCase& c, std::ostream* out) {
    *out << c.what;
}

class UnfinishedSkinTest : public ::testing::TestWithParam<UnfinishedCase> {};

TEST_P(UnfinishedSkinTest, SavedHalfDoneOpensAgainWithANoticeAndStaysUninstallable) {
    const UnfinishedCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("half.ims"));
    ScriptedPrompts prompts;
    FileCommands commands;
    commands.CreateNewSkin(96);
    // A reference to the commands' own skin, so the edits below are what SaveSkin writes.
    CSkinData& skin = *commands.Skin();
    if (c.name)
        SetText(skin.params.nameText.text, QStringLiteral("半成品"));
    if (c.status)
        skin.PutPicture(Status, SolidPicture(120, 22, Qt::red));
    // A vertical candidate picture alone is enough here; MinimalSkin fills the horizontal one
    // instead.
    if (c.candidate)
        skin.PutPicture(VertCand, SolidPicture(40, 40, Qt::blue));
    // A setting that has nothing to do with completeness, to show that the parameters of an
    // unfinished skin survive the round trip.
    skin.params.horzStyle.itemSpacing = 7.0f;

    const QString missing = c.missing.join(QStringLiteral("、"));
    // The new skin is incomplete and has no path yet, so the save needs a Yes to go on and then a
    // file name.
    prompts.messageAnswers = {MessageAnswer::Yes};
    prompts.fileAnswers = {path};
    ASSERT_EQ(commands.SaveSkin(prompts, 0), 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("皮肤资源不完整，是否继续保存？\n缺少：") + missing +
                  QStringLiteral("\n保存后可以再次打开继续编辑，补齐之前不能安装。"));

    // The input method's rules still refuse it: installing needs a complete skin.
    CSkinData strict;
    // The same file goes through two readers: this strict one refuses it, while OpenSkin below
    // takes it with a notice.
    EXPECT_NE(ReadSkinFile(strict, path), SkinReadResult::Ok);

    // Fresh prompts, so that the question asked while saving is not counted among the messages of
    // the open.
    ScriptedPrompts reopenPrompts;
    FileCommands reopened;
    reopened.CreateNewSkin(96);
    reopened.OpenSkin(reopenPrompts, path, {});
    EXPECT_EQ(reopened.CurrentPath(), path);
    ASSERT_EQ(reopenPrompts.messages.size(), 1u);
    EXPECT_EQ(reopenPrompts.messages[0].text,
              QStringLiteral("皮肤资源不完整，补齐之前不能安装。缺少：") + missing);
    EXPECT_EQ(reopened.Skin()->params.horzStyle.itemSpacing, 7.0f);
    EXPECT_EQ(reopened.Skin()->HasPicture(Status), c.status);
    EXPECT_EQ(reopened.Skin()->HasPicture(VertCand), c.candidate);
    EXPECT_EQ(reopened.Skin()->MissingParts(), c.missing);
}

// The exact texts that MissingParts() returns and both messages show. Each names the missing part
// and the settings page where it is supplied.
const QString kName = QStringLiteral("皮肤名称（预览图设置）");
const QString kStatus = QStringLiteral("状态栏背景图片（状态栏设置）");
const QString kCandidate = QStringLiteral("候选框背景图片（横排或竖排候选栏设置）");

INSTANTIATE_TEST_SUITE_P(
    EachKind, UnfinishedSkinTest,
    ::testing::Values(UnfinishedCase{"Nothing", false, false, false, {kName, kStatus, kCandidate}},
                      UnfinishedCase{"NameOnly", true, false, false, {kStatus, kCandidate}},
                      UnfinishedCase{"StatusOnly", false, true, false, {kName, kCandidate}},
                      UnfinishedCase{"NoName", false, true, true, {kName}},
                      UnfinishedCase{"NoStatus", true, false, true, {kStatus}},
                      UnfinishedCase{"NoCandidate", true, true, false, {kCandidate}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DamagedPicture, OpensWithANoticeAndSaveAsKeepsItsStoredBytes) {
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("damaged.ims"));
    const QString copy = dir.filePath(QStringLiteral("copy.ims"));
    ScriptedPrompts prompts;
    std::unique_ptr<CSkinData> seed = MinimalSkin();
    seed->PutPicture(SChineseButton, SolidPicture(20, 20, Qt::green));
    ASSERT_EQ(seed->SaveToFile(original, prompts), 1);
    QByteArray file = ReadAll(original);
    const std::size_t blob = BlobOfSlot(SChineseButton);
    // Four bytes of the picture's header overwritten: its checksum no longer matches.
    const qsizetype at = file.indexOf(BlobAt(file, blob)) + 16;
    file.replace(at, 4, "\xff\xff\xff\xff", 4);
    ASSERT_TRUE(WriteAll(original, file));
    // Taken from the damaged file, since these are the bytes the copy must hold.
    const QByteArray damaged = BlobAt(file, blob);

    FileCommands commands;
    commands.CreateNewSkin(96);
    commands.OpenSkin(prompts, original, {});
    ASSERT_EQ(commands.CurrentPath(), original);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(
        QStringLiteral("图片无法显示，保存时原样保留：IMS:\\SChineseButton.png（")))
        << prompts.messages[0].text.toStdString();
    // The slot stays filled but without pixels. Were it dropped on reading, there would be nothing
    // left to write back.
    EXPECT_FALSE(commands.Skin()->GetPicture(SChineseButton)->HasPixels());

    prompts.fileAnswers = {copy};
    // With 1 the save asks for a file although the skin already has a path.
    ASSERT_EQ(commands.SaveSkin(prompts, 1), 1);
    EXPECT_EQ(BlobAt(ReadAll(copy), blob), damaged);

    // Replaced, it is the new picture that is written; removed, nothing is.
    commands.Skin()->PutPicture(SChineseButton, SolidPicture(20, 20, Qt::yellow));
    prompts.fileAnswers = {copy};
    prompts.messageAnswers = {MessageAnswer::Yes};
    ASSERT_EQ(commands.SaveSkin(prompts, 1), 1);
    // A new picture must also do away with the kept bytes, or the damaged ones would be written
    // again.
    EXPECT_EQ(BlobAt(ReadAll(copy), blob),
              commands.Skin()->GetPicture(SChineseButton)->EncodePng());
    commands.Skin()->ClearPicture(SChineseButton);
    prompts.fileAnswers = {copy};
    prompts.messageAnswers = {MessageAnswer::Yes};
    ASSERT_EQ(commands.SaveSkin(prompts, 1), 1);
    EXPECT_TRUE(BlobAt(ReadAll(copy), blob).isEmpty());
}

TEST(UnreadableSkin, TheMessageSaysWhyOnItsLastLine) {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    ASSERT_EQ(MinimalSkin()->SaveToFile(dir.filePath(QStringLiteral("whole.ims")), prompts), 1);
    const QByteArray whole = ReadAll(dir.filePath(QStringLiteral("whole.ims")));
    QByteArray random(4096, '\0');
    // Looks random but is the same in every run, so the reason given stays the same too. The bytes
    // begin 13, 151, as 7919 + 13 leaves 151 when divided by 251.
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    // Each file and the reason its message must end with. The truncated one loses only its last 10
    // bytes, so its start is whole and the fault shows when the picture sizes are held against the
    // file's length.
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"empty.ims", {}, QStringLiteral("原因：文件太短（空文件或被截断），不是完整的皮肤文件。")},
        {"truncated.ims", whole.left(whole.size() - 10),
         QStringLiteral("原因：图片数据超出文件末尾，文件被截断或已损坏。")},
        {"random.ims", random, QStringLiteral("原因：图片尺寸表超过 27 项，文件已损坏。")},
        {"text.ims", QByteArray(2000, 'x'),
         QStringLiteral("原因：图片尺寸表超过 27 项，文件已损坏。")},
        {"folder.ims", {}, QStringLiteral("原因：不是普通文件（文件夹、管道、设备或套接字）。")},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // This case needs a folder at the path, so its bytes are not used.
        if (QString::fromLatin1(c.name) == u"folder.ims")
            ASSERT_TRUE(QDir().mkpath(path));
        else
            ASSERT_TRUE(WriteAll(path, c.bytes));
        FileCommands commands;
        commands.CreateNewSkin(96);
        // The prompts are shared by all rounds; without this the count of one message would fail
        // from the second round on.
        prompts.messages.clear();
        commands.OpenSkin(prompts, path, {});
        ASSERT_EQ(prompts.messages.size(), 1u) << c.name;
        const QStringList lines = prompts.messages[0].text.split(QStringLiteral("\r\n"));
        // The reason must stay a single line, the last of four; a further line break in the text
        // would fail here.
        ASSERT_EQ(lines.size(), 4) << c.name;
        EXPECT_EQ(lines[0], QStringLiteral("无法打开皮肤文件"));
        EXPECT_EQ(lines[2], QStringLiteral("文件已损坏或皮肤资源不完整。"));
        EXPECT_EQ(lines[3], c.reason) << c.name;
    }
}

} // namespace
