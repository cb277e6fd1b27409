#include "picture_watch.h"
#include "test_skins.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Bound on waiting for a report: a missing file is reported after some ten quiet periods.
constexpr int kReportBoundMs = 30 * PictureFileWatch::kSettleMs;
constexpr int kField = 7;

TEST(PictureFileWatch, AFileAwayLongerThanTheWaitIsWatchedAgainWhenItComesBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("away.png"));
    ASSERT_TRUE(WriteAll(path, "first"));
    int reports = 0;
    PictureFileWatch watch([&](int fieldId) {
        EXPECT_EQ(fieldId, kField);
        ++reports;
    });
    watch.Watch(kField, path);
    EXPECT_TRUE(watch.WatchedFolders().isEmpty());

    // Away for good, as far as the wait goes: reported once, and its folder watched.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports == 1; }, kReportBoundMs));
    EXPECT_EQ(watch.WatchedFolders(), QStringList{dir.path()});

    // Back: read again, the file watched, the folder no longer.
    ASSERT_TRUE(WriteAll(path, "second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports == 2; }, kReportBoundMs));
    EXPECT_TRUE(watch.WatchedFolders().isEmpty());
    EXPECT_EQ(watch.WatchedPath(kField), path);
    // And every later save is heard of.
    ASSERT_TRUE(WriteAll(path, "third"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports == 3; }, kReportBoundMs));
}

TEST(PictureFileWatch, ForgettingAFieldWhoseFileIsAwayEndsTheFolderWatch) {
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.png"));
    const QString two = dir.filePath(QStringLiteral("two.png"));
    ASSERT_TRUE(WriteAll(one, "1") && WriteAll(two, "2"));
    std::vector<int> reports;
    PictureFileWatch watch([&](int fieldId) { reports.push_back(fieldId); });
    watch.Watch(1, one);
    watch.Watch(2, two);
    ASSERT_TRUE(QFile::remove(one) && QFile::remove(two));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 2; }, kReportBoundMs));
    ASSERT_EQ(watch.WatchedFolders(), QStringList{dir.path()});

    // The folder is watched while any field waits in it.
    watch.Forget(1);
    EXPECT_EQ(watch.WatchedFolders(), QStringList{dir.path()});
    watch.Forget(2);
    EXPECT_TRUE(watch.WatchedFolders().isEmpty());
    ASSERT_TRUE(WriteAll(one, "back"));
    QTest::qWait(3 * PictureFileWatch::kSettleMs);
    EXPECT_EQ(reports.size(), 2u);
}

} // namespace
