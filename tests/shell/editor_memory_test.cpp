// The editor's peak memory on skins the reader accepts, measured on the built program as a
// child process: started on the skin, ended after its first painted frame.
#include "editor_child.h"
#include "skin_data.h"
#include "test_skins.h"
#include "unattended_prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int64_t kMiB = 1024 * 1024;
constexpr int64_t kGiB = 1024 * kMiB;

// A skin of `status`, `horz` and `vert` backgrounds, saved to `path`.
void SaveSkin(const QString& path, QSize status, QSize horz, QSize vert) {
    auto skin = MinimalSkin(QStringLiteral("内存"));
    skin->PutPicture(Status, SolidPicture(status.width(), status.height(), QColor(30, 120, 200)));
    skin->PutPicture(HorzCand, SolidPicture(horz.width(), horz.height(), QColor(250, 250, 240)));
    skin->PutPicture(VertCand, SolidPicture(vert.width(), vert.height(), QColor(250, 250, 240)));
    UnattendedPrompts prompts(true);
    ASSERT_EQ(skin->SaveToFile(path, prompts), 1);
}

class EditorMemoryTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the sanitizers' shadow memory and quarantine are no measure of the "
                        "program's own: peak memory is measured on the plain build";
#endif
        if (!QFile::exists(QString::fromLatin1(kGnuTime)))
            GTEST_SKIP() << "GNU time is not installed (Debian: time), which measures the peak";
        ASSERT_TRUE(dir.isValid());
    }
    // The editor on `skin` to its first painted frame, or with the picture of page `page` taken.
    ChildRun Run(const QString& skin, int page = 1) {
        const QString home = dir.filePath(QStringLiteral("home%1").arg(runs++));
        const QStringList arguments =
            page == 1
                ? QStringList{QStringLiteral("--exit-after-first-paint"), skin}
                : QStringList{QStringLiteral("--screenshot"), home + QStringLiteral("/shot.png"),
                              QStringLiteral("--page"), QString::number(page), skin};
        const std::optional<ChildRun> run = RunEditor(arguments, home, GetParam());
        EXPECT_TRUE(run) << "the editor did not end within a minute, or GNU time said nothing";
        EXPECT_EQ(run ? run->exitCode : -1, 0);
        return run.value_or(ChildRun{});
    }
    QTemporaryDir dir;
    int runs = 0;
};

TEST_P(EditorMemoryTest, PeakFollowsThePicturesNotTheGrownDrawing) {
    // The program's own: a skin file that does not exist yet, so the new skin.
    const int64_t baseline = Run(dir.filePath(QStringLiteral("none.ims"))).peakBytes;
    ASSERT_GT(baseline, 0);

    // Pictures drawn for a screen scaled 200 %: 3.1 MB decoded.
    const QString ordinary = dir.filePath(QStringLiteral("memory_ordinary.ims"));
    SaveSkin(ordinary, {840, 64}, {840, 192}, {440, 640});
    const int64_t decoded = (840 * 64 + 840 * 192 + 440 * 640) * 4;
    const int64_t ordinaryPeak = Run(ordinary).peakBytes;
    EXPECT_LE(ordinaryPeak, baseline + 3 * decoded);

    // A status bar of 1,000,000 × 16: 64 MB decoded, as much as the reader takes for one picture.
    const QString giant = dir.filePath(QStringLiteral("memory_giant_status.ims"));
    SaveSkin(giant, {1'000'000, 16}, {40, 40}, {40, 40});
    const int64_t giantPeak = Run(giant).peakBytes;
    EXPECT_LE(giantPeak, kGiB);
    EXPECT_LE(giantPeak, baseline + 3 * 64'000'000);
    // The baseline's drawing (a new skin, no picture) goes through a buffer of the whole drawing
    // area, a few MB at 200 %, which the giant's plain backdrop does not: most of the picture.
    EXPECT_GE(giantPeak, baseline + 56'000'000) << "the skin was read: its picture is in memory";

    // The preview page composes that status bar with the windows.
    const int64_t giantPreviewPeak = Run(giant, 4).peakBytes;
    EXPECT_LE(giantPreviewPeak, kGiB);

    // The same width as the horizontal candidate window, on its page.
    const QString giantCand = dir.filePath(QStringLiteral("memory_giant_cand.ims"));
    SaveSkin(giantCand, {40, 16}, {1'000'000, 16}, {40, 40});
    const int64_t giantCandPeak = Run(giantCand, 2).peakBytes;
    EXPECT_LE(giantCandPeak, kGiB);

    std::printf(
        "scale %.0f: baseline %.1f MiB; ordinary %.1f MiB (%.1f MiB decoded); status "
        "1,000,000 x 16 %.1f MiB, on the preview %.1f MiB; candidate window 1,000,000 x 16 %.1f "
        "MiB\n",
        GetParam(), double(baseline) / kMiB, double(ordinaryPeak) / kMiB, double(decoded) / kMiB,
        double(giantPeak) / kMiB, double(giantPreviewPeak) / kMiB, double(giantCandPeak) / kMiB);
}

INSTANTIATE_TEST_SUITE_P(Scales, EditorMemoryTest, ::testing::Values(1.0, 2.0),
                         [](const auto& info) { return info.param == 1.0 ? "Scale1" : "Scale2"; });

} // namespace
