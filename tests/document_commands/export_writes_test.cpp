/*
 * Checks that exporting a skin's pictures onto a disk without enough room leaves an earlier export
 * untouched. A first export creates the SkinImage folder, its two files are read into memory, the
 * disk is filled up, and a second export with bigger pictures must then fail for both.
 */
#include "picture_export.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "small_disk.h"
#include "test_skins.h"

#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

PicturePtr NoisePicture(int width, int height) {
    PicturePtr picture = Picture::CreateBlank(width, height);
    // The fixed seed gives the same pixels in every run, so the size of the file does not vary.
    QRandomGenerator noise(11);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->Image().setPixel(x, y, noise.generate());
    return picture;
}

// An export onto a full disk replaces none of the earlier export's files, counts nothing as
// written and says how many pictures could not be written and why.
TEST(PictureExportWrites, OntoAFullDiskKeepsTheEarlierFilesAndSaysSo) {
    SmallDisk disk(64);
    SKIP_UNLESS_MOUNTED(disk);
    ScriptedPrompts first;
    first.folderAnswers = {disk.Root()};
    ASSERT_EQ(ExportPictures(*MinimalSkin(), QString(), first), 2);
    const QString folder = disk.Path(QStringLiteral("SkinImage"));
    const QString status = folder + QStringLiteral("/Status.png");
    const QString horz = folder + QStringLiteral("/HorzCand.png");
    const QByteArray oldStatus = ReadAll(status);
    const QByteArray oldHorz = ReadAll(horz);
    ASSERT_TRUE(disk.FillLeaving(4096));

    auto skin = MinimalSkin();
    // 1600 pixels at about 4 bytes each make some 6400 bytes, so neither picture fits into the
    // 4096 bytes left.
    skin->PutPicture(Status, NoisePicture(40, 40));
    skin->PutPicture(HorzCand, NoisePicture(40, 40));
    ScriptedPrompts prompts;
    prompts.folderAnswers = {disk.Root()};
    EXPECT_EQ(ExportPictures(*skin, QString(), prompts), 0);

    EXPECT_EQ(ReadAll(status), oldStatus);
    EXPECT_EQ(ReadAll(horz), oldHorz);
    // Hidden files are listed too, so that a half-written file left behind would show.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("HorzCand.png"), QStringLiteral("Status.png")}));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("共有0张图片保存到了\r\n") + folder +
                  QStringLiteral("\r\n请查看。\r\n另有2张图片写入失败：磁盘空间不足"));
}

} // namespace
