/*
 * Checks the export of a skin's pictures as PNG files into a sub-folder of a folder the user
 * picks. Each export test builds a skin in memory, queues the folder answers in ScriptedPrompts
 * and calls ExportPictures, whose result is the number of files written, or -1 when it stopped
 * before writing. The files on disk, the folder dialog and the closing message are then compared
 * with that count. The skin's path only gives the sub-folder its name; it need not exist.
 */
#include "picture_export.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "test_skins.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sorted by name, so the expected lists in the tests must be in that order too.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

TEST(PictureNames, DisplayNamesCarryThePrefixAndTheSlotName) {
    EXPECT_EQ(PictureDisplayName(Status), QStringLiteral("IMS:\\Status.png"));
    EXPECT_EQ(PictureDisplayName(ConfigButton), QStringLiteral("IMS:\\ConfigButton.png"));
    EXPECT_EQ(PictureDisplayName(VEndPage), QStringLiteral("IMS:\\VEndPage.png"));
    // The preview has no display name, in keeping with its being left out of the export.
    EXPECT_TRUE(PictureDisplayName(Preview).isEmpty());
    EXPECT_TRUE(IsPictureDisplayName(PictureDisplayName(HorzCand)));
    // The prefix counts only at the start: a real path with IMS: further along is not a display
    // name.
    EXPECT_FALSE(IsPictureDisplayName(QStringLiteral("/home/a/IMS:x.png")));
}

// Only the last extension is cut, in either case of letters: "Blue.v2.ims" gives "Blue.v2". Where
// that leaves nothing usable, the name for an unsaved skin is taken: ".ims" leaves an empty name
// and "..ims" leaves ".", which would be the chosen folder itself.
TEST(PictureExport, FolderNameFollowsTheSkinFile) {
    const struct {
        const char* skinPath;
        const char* folder;
    } cases[] = {
        {"", "SkinImage"},
        {"/skins/Blue.ims", "Blue"},
        {"/skins/Blue.v2.ims", "Blue.v2"},
        {"/skins/蓝色 天空.IMS", "蓝色 天空"},
        {"/skins/..ims", "SkinImage"}, // never the chosen folder's parent
        {"/skins/.ims", "SkinImage"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFolderName(QString::fromUtf8(c.skinPath)), QString::fromUtf8(c.folder))
            << c.skinPath;
}

TEST(PictureExport, NeverSavedSkinWritesItsPicturesIntoSkinImageAndCountsThem) {
    QTemporaryDir dir;
    auto skin = MinimalSkin(); // Status and HorzCand
    skin->PutPicture(Logo, SolidPicture(4, 4, Qt::red));
    ScriptedPrompts prompts;
    prompts.folderAnswers = {dir.path()};
    // Two pictures from MinimalSkin and the logo; the message below must state the same number.
    EXPECT_EQ(ExportPictures(*skin, QString(), prompts), 3);

    const QString folder = dir.filePath(QStringLiteral("SkinImage"));
    EXPECT_EQ(FilesIn(folder),
              (QStringList{QStringLiteral("HorzCand.png"), QStringLiteral("Logo.png"),
                           QStringLiteral("Status.png")}));
    ASSERT_EQ(prompts.folderTitles.size(), 1u);
    EXPECT_EQ(prompts.folderTitles[0], QStringLiteral("请选择图片文件保存文件夹"));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], (MessageRequest{QStringLiteral("霁川输入法"),
                                                   QStringLiteral("共有3张图片保存到了\r\n") +
                                                       folder + QStringLiteral("\r\n请查看。"),
                                                   MessageButtons::Ok, MessageIcon::Information,
                                                   MessageOwner::MainWindow}));
}

TEST(PictureExport, TheFolderDialogStartsWhereTheLastExportWent) {
    QTemporaryDir first, second;
    auto skin = MinimalSkin();
    ScriptedPrompts prompts;
    // An empty answer plays a cancelled dialog. Call 1 picks the first folder, call 2 starts there
    // and is cancelled, call 3 starts there again and picks the second, and call 4 starts in the
    // second.
    prompts.folderAnswers = {first.path(), std::nullopt, second.path(), std::nullopt};
    ExportPictures(*skin, QString(), prompts);
    ExportPictures(*skin, QString(), prompts); // cancelled: the folder stays the last chosen
    ExportPictures(*skin, QString(), prompts);
    ExportPictures(*skin, QString(), prompts);
    ASSERT_EQ(prompts.folderStarts.size(), 4u);
    EXPECT_EQ(prompts.folderStarts[1], first.path());
    EXPECT_EQ(prompts.folderStarts[2], first.path());
    EXPECT_EQ(prompts.folderStarts[3], second.path());
}

TEST(PictureExport, SavedSkinUsesItsNameExportNamesAndReplacesOlderFiles) {
    QTemporaryDir dir;
    auto skin = MinimalSkin();
    skin->PutPicture(ConfigButton, SolidPicture(3, 3, Qt::blue));
    skin->PutPicture(CapsLockButton, SolidPicture(3, 3, Qt::blue));
    skin->PutPicture(SChineseButton, SolidPicture(3, 3, Qt::blue));
    skin->PutPicture(Preview, SolidPicture(3, 3, Qt::blue)); // never exported
    skin->PutPicture(VertCand, std::make_unique<Picture>()); // no pixels: not counted
    ScriptedPrompts prompts;
    prompts.folderAnswers = {dir.path()};
    // Seven slots are filled: two by MinimalSkin and five here. The preview and the picture
    // without pixels drop out, which leaves 5.
    ASSERT_EQ(ExportPictures(*skin, QStringLiteral("/anywhere/Blue.ims"), prompts), 5);

    const QString folder = dir.filePath(QStringLiteral("Blue"));
    // Some files are not named after their slot: ConfigButton is written as ToolMenu,
    // CapsLockButton as CapsLk and SChineseButton as SChinese.
    EXPECT_EQ(FilesIn(folder),
              (QStringList{QStringLiteral("CapsLk.png"), QStringLiteral("HorzCand.png"),
                           QStringLiteral("SChinese.png"), QStringLiteral("Status.png"),
                           QStringLiteral("ToolMenu.png")}));

    // A second export into the same folder replaces the first one's files.
    skin->PutPicture(ConfigButton, SolidPicture(7, 5, Qt::green));
    prompts.folderAnswers = {dir.path()};
    ASSERT_EQ(ExportPictures(*skin, QStringLiteral("/anywhere/Blue.ims"), prompts), 5);
    const QImage replaced(QDir(folder).filePath(QStringLiteral("ToolMenu.png")));
    EXPECT_EQ(replaced.size(), QSize(7, 5));
    EXPECT_EQ(skin->HasPicture(Preview), true); // the export changes nothing in the skin
}

TEST(PictureExport, FolderNamedAfterAFileWithANewlineIsShownEscaped) {
    QTemporaryDir dir;
    auto skin = MinimalSkin();
    ScriptedPrompts prompts;
    prompts.folderAnswers = {dir.path()};
    ASSERT_EQ(ExportPictures(*skin, QStringLiteral("/anywhere/Bl\nue.ims"), prompts), 2);
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The newline in the name is shown as a backslash and an n, while the message's own line
    // breaks stay real. Unescaped, a file name could add lines to the message.
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("共有2张图片保存到了\r\n") +
                                            dir.filePath(QStringLiteral("Bl\\nue")) +
                                            QStringLiteral("\r\n请查看。"));
}

TEST(PictureExport, CancelOrAMissingFolderStopsWithoutAMessage) {
    auto skin = MinimalSkin();
    ScriptedPrompts prompts;
    // No folder answer is queued, which counts as a cancelled dialog.
    EXPECT_EQ(ExportPictures(*skin, QString(), prompts), -1); // cancelled
    prompts.folderAnswers = {QStringLiteral("/nonexistent/folder")};
    EXPECT_EQ(ExportPictures(*skin, QString(), prompts), -1);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST(PictureExport, UnwritableFolderReportsZero) {
    QTemporaryDir dir;
    // A file where the sub-folder should be: the folder cannot be made, nothing is written.
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("SkinImage")), "in the way"));
    auto skin = MinimalSkin();
    ScriptedPrompts prompts;
    prompts.folderAnswers = {dir.path()};
    // Unlike the -1 above, a folder was chosen here and the export was tried, so the user gets a
    // message, with a count of 0.
    EXPECT_EQ(ExportPictures(*skin, QString(), prompts), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("共有0张图片")));
}

} // namespace
