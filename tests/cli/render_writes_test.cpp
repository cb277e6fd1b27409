#include "qiro_skin_runner.h"
#include "scripted_prompts.h"
#include "small_disk.h"
#include "test_skins.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The system's reasons in its own words, whatever the machine's language.
QProcessEnvironment PlainEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

ToolRun Render(const QStringList& arguments) {
    return RunQiroSkin(QStringList{QStringLiteral("render"), SampleSkinPath()} + arguments,
                       PlainEnvironment());
}

// A render onto a full disk leaves the pictures of the last render as they were and names
// the reason; a render at another resolution would have changed every one of them.
TEST(RenderWrites, OntoAFullDiskKeepsTheEarlierPicturesAndSaysWhy) {
    SmallDisk disk(2048);
    SKIP_UNLESS_MOUNTED(disk);
    const QString out = disk.Path(QStringLiteral("out"));
    const QString sheet = disk.Path(QStringLiteral("sheet.png"));
    ASSERT_EQ(Render({QStringLiteral("--out"), out}).exitCode, 0);
    ASSERT_EQ(
        Render({QStringLiteral("--sheet"), sheet, QStringLiteral("--dpi"), QStringLiteral("96")})
            .exitCode,
        0);
    const QStringList names = {QStringLiteral("out/status.png"), QStringLiteral("out/horz.png"),
                               QStringLiteral("out/vert.png"), QStringLiteral("out/preview.png"),
                               QStringLiteral("sheet.png")};
    std::vector<QByteArray> before;
    for (const QString& name : names)
        before.push_back(ReadAll(disk.Path(name)));
    ASSERT_TRUE(disk.FillLeaving(0));

    const ToolRun pictures =
        Render({QStringLiteral("--out"), out, QStringLiteral("--dpi"), QStringLiteral("144")});
    EXPECT_EQ(pictures.exitCode, 1);
    EXPECT_TRUE(pictures.err.contains(QStringLiteral("qiro-skin render: cannot write ") + out +
                                      QStringLiteral("/horz.png: No space left on device")))
        << pictures.err.toStdString();
    const ToolRun contactSheet =
        Render({QStringLiteral("--sheet"), sheet, QStringLiteral("--dpi"), QStringLiteral("144")});
    EXPECT_EQ(contactSheet.exitCode, 1);
    EXPECT_EQ(contactSheet.err, QStringLiteral("qiro-skin render: cannot write ") + sheet +
                                    QStringLiteral(": No space left on device\n"));
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ReadAll(disk.Path(names[i])), before[i]) << names[i].toStdString();
    EXPECT_EQ(disk.Names(), (QStringList{QStringLiteral("out"), QStringLiteral("sheet.png")}));
}

// A sheet larger than a picture may be is not drawn; the message says so, with its size.
TEST(RenderWrites, SheetTooLargeToDrawSaysSoWithItsSize) {
    QTemporaryDir dir;
    const QString skinPath = dir.filePath(QStringLiteral("WritesHugeSheet.ims"));
    auto skin = MinimalSkin();
    skin->PutPicture(Status, Picture::CreateBlank(2000, 2000)); // six states of it: 96 MB
    ScriptedPrompts prompts;
    ASSERT_EQ(skin->SaveToFile(skinPath, prompts), 1);
    const QString sheet = dir.filePath(QStringLiteral("sheet.png"));
    const ToolRun run = RunQiroSkin({QStringLiteral("render"), skinPath, QStringLiteral("--sheet"),
                                     sheet, QStringLiteral("--dpi"), QStringLiteral("96")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("qiro-skin render: the sheet is too large to draw: 2032 x ")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral(", more than the 64 MiB a picture may take")))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(sheet));
}

} // namespace
