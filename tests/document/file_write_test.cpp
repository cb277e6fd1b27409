#include "file_write.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class WholeFileWrite : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// A link the user made at the name stays a link; where it leads gets the content.
TEST_F(WholeFileWrite, FollowsALinkAtTheName) {
    ASSERT_TRUE(QDir().mkdir(Path(QStringLiteral("skins"))));
    const QString real = Path(QStringLiteral("skins/Blue.ims"));
    ASSERT_TRUE(WriteAll(real, "old"));
    const QString link = Path(QStringLiteral("Blue.ims"));
    ASSERT_EQ(::symlink("skins/Blue.ims", QFile::encodeName(link).constData()), 0);
    const QString dangling = Path(QStringLiteral("New.ims"));
    ASSERT_EQ(::symlink("skins/New.ims", QFile::encodeName(dangling).constData()), 0);

    for (const QString& name : {link, dangling}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(WriteWholeFile(name, "new"));
        EXPECT_TRUE(QFileInfo(name).isSymLink());
        EXPECT_EQ(ReadAll(name), "new");
    }
    EXPECT_EQ(ReadAll(real), "new");
}

// A folder or a FIFO at the name is refused at once (a FIFO is never opened) and stays.
TEST_F(WholeFileWrite, RefusesWhatIsNotARegularFile) {
    const QString folder = Path(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString fifo = Path(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& name : {folder, fifo}) {
        SCOPED_TRACE(name.toStdString());
        const FileWriteResult result = WriteWholeFile(name, "png");
        EXPECT_EQ(result.WhatFailed(), FileWriteResult::Failure::NotARegularFile);
        EXPECT_TRUE(result.FailedOpening());
        EXPECT_EQ(result.ReasonForUser(), QStringLiteral("该名称不是普通文件"));
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// The new file keeps the mode of the one it replaces.
TEST_F(WholeFileWrite, KeepsTheOldFilesMode) {
    const QString name = Path(QStringLiteral("shared.ims"));
    ASSERT_TRUE(WriteAll(name, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0640), 0);
    ASSERT_TRUE(WriteWholeFile(name, "new"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(name), "new");
}

} // namespace
