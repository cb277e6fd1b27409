#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_file.h"
#include "test_skins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// Above a tiny skin's run: the code, font and file pages a skin with more windows, pictures and
// texts touches (the sample takes under one more MiB).
constexpr qint64 kRicherSkin = 4 * kMiB;

// A qiro-skin run as a child of its own, so that wait4 gives its peak resident memory alone.
struct MeasuredRun {
    int exitCode = -1;
    qint64 peakBytes = 0;
};

MeasuredRun RunQiroSkinMeasured(const QStringList& arguments) {
    std::vector<std::string> words{QIRO_SKIN_TOOL};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument).toStdString());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) { // only async-signal-safe calls until exec
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // A guard for the machine should the bound be broken: the run fails instead of taking
        // many gigabytes.
        const rlimit guard{4 * 1024 * kMiB, 4 * 1024 * kMiB};
        ::setrlimit(RLIMIT_AS, &guard);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    MeasuredRun run;
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakBytes = qint64(usage.ru_maxrss) * 1024; // kilobytes on Linux
    return run;
}

qint64 DecodedPictureBytes(const QString& skinPath) {
    CSkinData skin;
    if (ReadSkinFile(skin, skinPath) != SkinReadResult::Ok)
        return -1;
    qint64 bytes = 0;
    for (int slot = 0; slot < int(kPictureCount); ++slot) {
        if (const Picture* picture = skin.GetPicture(SkinPicture(slot)))
            bytes += picture->PixelBytes();
    }
    return bytes;
}

// The export's peak memory follows what fcitx5 shows, not the skin's pictures' extremes: at
// most three times the decoded pictures above what the program takes for a tiny skin, and
// never above a gigabyte (the largest skin the reader accepts holds 128 MiB of pictures). A page
// button strip 32768 wide once made a 32768 × 32768 square.
TEST(ExportFcitx5Memory, PeakFollowsTheDecodedPictures) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the resident memory of an instrumented program says nothing of the goal";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedPrompts prompts;
    auto tiny = MinimalSkin(QStringLiteral("小"));
    const QString tinyPath = dir.filePath(QStringLiteral("tiny.ims"));
    ASSERT_TRUE(tiny->SaveToFile(tinyPath, prompts));
    auto strip = MinimalSkin(QStringLiteral("长"));
    strip->params.horzPageButtonPlace = 0; // shown after the candidates
    strip->PutPicture(HPrevPage, SolidPicture(32768, 512, QColor(20, 40, 200)));
    strip->PutPicture(HNextPage, SolidPicture(12, 36, QColor(200, 40, 20)));
    const QString stripPath = dir.filePath(QStringLiteral("strip.ims"));
    ASSERT_TRUE(strip->SaveToFile(stripPath, prompts));
    strip.reset();

    const auto exportTo = [&](const QString& skin, const QString& out) {
        return RunQiroSkinMeasured({QStringLiteral("export-fcitx5"), skin, QStringLiteral("--out"),
                                    dir.filePath(out), QStringLiteral("--force")});
    };
    const MeasuredRun baseline = exportTo(tinyPath, QStringLiteral("tiny"));
    ASSERT_EQ(baseline.exitCode, 0);
    for (const QString& skin : {SampleSkinPath(), stripPath}) {
        SCOPED_TRACE(skin.toStdString());
        const qint64 decoded = DecodedPictureBytes(skin);
        ASSERT_GT(decoded, 0);
        const MeasuredRun run = exportTo(skin, QStringLiteral("out"));
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_LE(run.peakBytes, baseline.peakBytes + kRicherSkin + 3 * decoded)
            << "peak " << run.peakBytes / kMiB << " MiB, baseline " << baseline.peakBytes / kMiB
            << " MiB, pictures " << decoded / kMiB << " MiB";
        EXPECT_LE(run.peakBytes, 1024 * kMiB);
    }
}

} // namespace
