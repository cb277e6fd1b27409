/*
 * Checks the outcome AskFcitx5ToReload reports for a missing, crashing, failing, hanging and
 * succeeding fcitx5-remote, with PATH cut down to a temporary folder so that an installed one is
 * not found.
 */
#include "fcitx5_theme_select.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// fcitx5-remote as a script in a PATH of its own.
class Fcitx5ReloadTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
    }
    void TearDown() override { qputenv("PATH", savedPath); }
    void Remote(const QByteArray& body) {
        const QString script = bin.filePath(QStringLiteral("fcitx5-remote"));
        ASSERT_TRUE(WriteAll(script, "#!/bin/sh\n" + body + '\n'));
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir bin;
    QByteArray savedPath;
};

TEST_F(Fcitx5ReloadTest, EachOutcomeAsItHappened) {
    // Must come first, while the folder holds no script yet.
    EXPECT_EQ(AskFcitx5ToReload().outcome, ReloadOutcome::NoRemote);

    // The shell ends itself by a signal, so there is no exit code to report and -1 is expected.
    Remote("echo 'Failed to create dbus connection' >&2\nkill -ABRT $$");
    ReloadResult result = AskFcitx5ToReload();
    EXPECT_EQ(result.outcome, ReloadOutcome::NotRunning);
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_EQ(result.said, QStringLiteral("Failed to create dbus connection"));

    Remote("exit 7");
    result = AskFcitx5ToReload();
    EXPECT_EQ(result.outcome, ReloadOutcome::Failed);
    EXPECT_EQ(result.exitCode, 7);

    // One that hangs is stopped after the time allowed.
    Remote("exec /bin/sleep 30");
    // exec puts sleep in the shell's own process, so stopping that one process leaves nothing
    // asleep behind it.
    EXPECT_EQ(AskFcitx5ToReload(300).outcome, ReloadOutcome::TimedOut);

    Remote("exit 0");
    EXPECT_EQ(AskFcitx5ToReload().outcome, ReloadOutcome::Reloaded);
}

} // namespace
