// Unsaved work comes back after the editor was killed: a child editor edits a skin until it
// is killed with SIGKILL, and the next start offers what it had.

#include "editor_dialog_run.h"
#include "printable_name.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_edit_dialog.h"
#include "skin_file.h"
#include "skin_recovery.h"
#include "test_skins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using D = CSkinEditDialog;
enum { kRecover, kDiscard };
enum { kSave, kDontSave, kCancel };
constexpr int kIntervalMs = 250;

struct Edit {
    int value;
    qint64 at; // ms since the child started
};

// Runs recovery_child on `skin` until it has made `count` edits, then kills it with SIGKILL.
std::vector<Edit> EditUntilKilled(const QString& skin, const QString& home, int count) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder :
         {"XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString path = home + u'/' + QLatin1String(folder);
        QDir().mkpath(path);
        environment.insert(QLatin1String(folder), path);
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(QIRO_RECOVERY_CHILD), {skin, QString::number(kIntervalMs)});
    std::vector<Edit> edits;
    while (int(edits.size()) < count && child.waitForReadyRead(20'000)) {
        while (child.canReadLine()) {
            const QList<QByteArray> words = child.readLine().trimmed().split(' ');
            if (words.size() == 2)
                edits.push_back({words[0].toInt(), words[1].toLongLong()});
        }
    }
    child.kill(); // SIGKILL: nothing of the editor runs after it
    child.waitForFinished();
    return edits;
}

TEST(Recovery, AKilledEditorsEditsComeBackAtTheNextStartUpToTheInterval) {
    QTemporaryDir home;
    const QString skin = home.filePath(QStringLiteral("Blue.ims"));
    ASSERT_TRUE(QFile::copy(SampleSkinPath(), skin));
    const QByteArray original = ReadAll(skin);
    const std::vector<Edit> edits = EditUntilKilled(skin, home.path(), 40);
    ASSERT_EQ(edits.size(), 40u);
    const QString state = home.filePath(QStringLiteral("XDG_STATE_HOME"));

    SkinRecovery folder(state + QStringLiteral("/qiro-skin-editor/recovery"));
    std::vector<RecoveryCopy> left = folder.LeftBehind();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].skinPath, skin);
    CSkinData copy;
    ASSERT_EQ(ReadSkinFile(copy, left[0].copyPath, SkinReadRules::Unfinished), SkinReadResult::Ok);
    const int recovered = copy.params.langButtonRect.x;
    // Every edit older than the interval (and some time to write) is in the copy.
    const qint64 killedAt = edits.back().at;
    int lastOld = 0;
    for (const Edit& edit : edits) {
        if (edit.at <= killedAt - kIntervalMs - 500)
            lastOld = edit.value;
    }
    EXPECT_GE(recovered, lastOld);
    EXPECT_LE(recovered, edits.back().value);
    EXPECT_EQ(ReadAll(skin), original); // the skin file itself untouched

    // The next start asks, naming the file and the time, and brings it back modified.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state));
    ScriptedPrompts prompts;
    D dialog(prompts, skin);
    RunDialog(dialog, [&] {
        ASSERT_EQ(prompts.choices.size(), 1u);
        const ChoiceRequest& question = prompts.choices[0];
        EXPECT_EQ(question.answers, (QStringList{QStringLiteral("恢复"), QStringLiteral("丢弃")}));
        EXPECT_TRUE(question.text.contains(PrintableName(skin)));
        EXPECT_TRUE(question.text.contains(left[0].written.toString(QStringLiteral("HH:mm:ss"))));
        EXPECT_EQ(dialog.Skin()->params.langButtonRect.x, recovered);
        EXPECT_EQ(dialog.CurrentFilePath(), skin);
        EXPECT_EQ(dialog.IsModified(), 1);
        EXPECT_TRUE(dialog.isWindowModified());
        // This run holds the copy now: nothing is left behind while it runs.
        EXPECT_TRUE(folder.LeftBehind().empty());
        EXPECT_EQ(QDir(folder.DefaultFolder()).entryList({QStringLiteral("*.ims")}).size(), 1);
        prompts.choiceAnswers = {kDontSave};
        SendCommand(&dialog, D::CmdExit);
    });
    // A clean exit removes it.
    EXPECT_TRUE(QDir(folder.DefaultFolder()).entryList({QStringLiteral("*.ims")}).isEmpty());
}

TEST(Recovery, DiscardedAndSavedSinceCopiesAreGone) {
    QTemporaryDir home;
    const QString folderPath = home.filePath(QStringLiteral("recovery"));
    const QString kept = home.filePath(QStringLiteral("kept.ims"));
    const QString savedSince = home.filePath(QStringLiteral("saved.ims"));
    {
        SkinRecovery first(folderPath), second(folderPath), third(folderPath);
        ASSERT_TRUE(first.Write(*MinimalSkin(), kept));
        ASSERT_TRUE(second.Write(*MinimalSkin(), savedSince));
        ASSERT_TRUE(third.Write(*MinimalSkin(), QString()));
        // One copy per file: another running editor does not get it.
        SkinRecovery rival(folderPath);
        EXPECT_FALSE(rival.Write(*MinimalSkin(), kept));
        EXPECT_TRUE(rival.LeftBehind().empty()); // their editors still run
    }                                            // the three "die" without removing their copies
    ScriptedPrompts prompts;
    ASSERT_EQ(MinimalSkin()->SaveToFile(savedSince, prompts), 1);
    QFile saved(savedSince);
    ASSERT_TRUE(saved.open(QIODevice::ReadWrite));
    ASSERT_TRUE(saved.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                  QFileDevice::FileModificationTime));

    SkinRecovery next(folderPath);
    std::vector<RecoveryCopy> left = next.LeftBehind();
    ASSERT_EQ(left.size(), 2u);
    QStringList paths{left[0].skinPath, left[1].skinPath};
    paths.sort();
    EXPECT_EQ(paths, (QStringList{QString(), kept}));
    next.Discard(left[0]);
    next.Discard(left[1]);
    EXPECT_TRUE(next.LeftBehind().empty());
    EXPECT_TRUE(QDir(folderPath).entryList(QDir::Files).isEmpty());
}

} // namespace
