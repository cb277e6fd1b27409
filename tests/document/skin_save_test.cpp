#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_file.h"
#include "small_disk.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A picture of noise, which PNG cannot squeeze: its file takes about 4 bytes a pixel.
PicturePtr NoisePicture(int width, int height) {
    PicturePtr picture = Picture::CreateBlank(width, height);
    QRandomGenerator noise(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->Image().setPixel(x, y, noise.generate());
    return picture;
}

// The single message a save showed, or an empty text.
QString OnlyMessage(const ScriptedPrompts& prompts) {
    EXPECT_EQ(prompts.messages.size(), 1u);
    return prompts.messages.empty() ? QString() : prompts.messages.back().text;
}

// A full disk, with no room at all or with 8 KB left: the write fails part of the way, in the
// last bytes of the file. The skin there stays byte for byte, no new file is left behind, and
// the message says why.
TEST(SkinSave, OntoAFullDiskKeepsTheOldFileAndSaysSo) {
    for (const qint64 bytesLeft : {qint64(0), qint64(8192)}) {
        SCOPED_TRACE(bytesLeft);
        SmallDisk disk(64);
        SKIP_UNLESS_MOUNTED(disk);
        const QString path = disk.Path(QStringLiteral("WritesFullDisk.ims"));
        ScriptedPrompts prompts;
        ASSERT_EQ(MinimalSkin(QStringLiteral("旧"))->SaveToFile(path, prompts), 1);
        const QByteArray old = ReadAll(path);
        ASSERT_TRUE(disk.FillLeaving(bytesLeft));

        // Some 13 KB: more than is left, written in small pieces.
        auto skin = MinimalSkin(QStringLiteral("新"));
        skin->PutPicture(Logo, NoisePicture(56, 56));
        const auto sizesBefore = skin->pictureSizes;
        EXPECT_EQ(skin->SaveToFile(path, prompts), 0);

        EXPECT_EQ(ReadAll(path), old);
        EXPECT_EQ(disk.Names(), QStringList{QStringLiteral("WritesFullDisk.ims")});
        EXPECT_EQ(skin->pictureSizes, sizesBefore);
        EXPECT_EQ(OnlyMessage(prompts),
                  QStringLiteral("皮肤文件写入失败，原有文件没有改动！\n磁盘空间不足"));
    }
}

// Keeps the effective user another than root while it lives, so that a file's mode counts.
class AsAnotherUser {
public:
    AsAnotherUser() : m_switched(::geteuid() == 0 && ::seteuid(kNobody) == 0) {}
    ~AsAnotherUser() {
        if (m_switched) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }

private:
    static constexpr uid_t kNobody = 65534;
    bool m_switched;
};

// The name cannot be written: the row of a file that cannot be created, and the reason below.
TEST(SkinSave, UnwritableNameSaysWhy) {
    QTemporaryDir dir;
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto searchable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readable | searchable | QFile::WriteOwner));
    const QString readOnly = dir.filePath(QStringLiteral("ReadOnly.ims"));
    ASSERT_TRUE(WriteAll(readOnly, "the designer's skin"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, readable));
    const QString gone = dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {readOnly, "权限不足"},
        {gone + QStringLiteral("/Blue.ims"), "文件夹不存在"},
        {dir.path(), "该名称不是普通文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = ReadAll(c.path);
        ScriptedPrompts prompts;
        int result = -1;
        {
            AsAnotherUser nobody;
            result = MinimalSkin()->SaveToFile(c.path, prompts);
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadAll(c.path), before);
        EXPECT_EQ(OnlyMessage(prompts), QStringLiteral("该文件可能处于打开状态，请更名保存！\n") +
                                            QString::fromUtf8(c.reason));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("ReadOnly.ims")});
}

// What the reader would refuse is not written: three 4000 × 4000 backgrounds each fit the
// reader's limit for one picture, but not its budget for all of them; the third, in the
// reader's order, would read as undecodable.
TEST(SkinSave, RefusesPicturesTheReaderWouldNotDecode) {
    const auto threeBackgrounds = [] {
        auto skin = MinimalSkin();
        for (SkinPicture slot : {Status, HorzCand, VertCand})
            skin->PutPicture(slot, Picture::CreateBlank(4000, 4000));
        return skin;
    };
    const auto withLogo = [](QImage image) {
        auto skin = MinimalSkin();
        skin->PutPicture(Logo, std::make_unique<Picture>(std::move(image)));
        return skin;
    };
    const struct {
        const char* what;
        std::function<std::unique_ptr<CSkinData>()> skin;
        const char* detail;
    } cases[] = {
        {"all pictures together", threeBackgrounds,
         "IMS:\\VertCand.png（4000 × 4000）：全部图片解码后合计 183.1 MiB，超过 128 MiB 的上限"},
        {"one picture", [&] { return withLogo(QImage(4200, 4000, QImage::Format_ARGB32)); },
         "IMS:\\Logo.png（4200 × 4000）：解码后 64.1 MiB，超过单张图片 64 MiB 的上限"},
        {"a side", [&] { return withLogo(QImage(1000001, 1, QImage::Format_ARGB32)); },
         "IMS:\\Logo.png（1000001 × 1）：边长超过 1000000 像素的上限"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WritesOverBudget.ims"));
    ScriptedPrompts seed;
    ASSERT_EQ(MinimalSkin(QStringLiteral("旧"))->SaveToFile(path, seed), 1);
    const QByteArray old = ReadAll(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        EXPECT_EQ(c.skin()->SaveToFile(path, prompts), 0);
        EXPECT_EQ(ReadAll(path), old);
        EXPECT_EQ(OnlyMessage(prompts),
                  QStringLiteral("皮肤图片超出读取上限，原有文件没有改动！\n") +
                      QString::fromUtf8(c.detail));
    }

    // Two of them fit: saved, and every picture reads back with its pixels.
    auto two = threeBackgrounds();
    two->PutPicture(Status, SolidPicture(120, 22, Qt::gray));
    ScriptedPrompts prompts;
    ASSERT_EQ(two->SaveToFile(path, prompts), 1);
    CSkinData back;
    ASSERT_EQ(ReadSkinFile(back, path), SkinReadResult::Ok);
    for (SkinPicture slot : {Status, HorzCand, VertCand})
        EXPECT_TRUE(back.GetPicture(slot)->HasPixels()) << slot;
}

} // namespace
