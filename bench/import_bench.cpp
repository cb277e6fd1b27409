// Importing an fcitx5 theme against loading a skin file of the same pictures.
#include "fcitx5_import.h"
#include "in_turns.h"
#include "skin_data.h"
#include "synthetic_skin.h"
#include "unattended_prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// A theme of the synthetic skin's horizontal window (background, overlay, page buttons) and a
// skin file that holds those pictures and the status bar the import makes.
struct ImportFiles {
    // Each file step folds its result into `written`, so one check at the end covers the folder,
    // the pictures and the theme.conf, and a failed step skips the later writes.
    ImportFiles() {
        const std::unique_ptr<CSkinData> synthetic = SyntheticSkin();
        theme = folder.filePath(QStringLiteral("theme"));
        skinPath = folder.filePath(QStringLiteral("same-pictures.ims"));
        // The folder has to exist first, since saving a PNG or opening theme.conf creates no
        // directories.
        bool written = folder.isValid() && QDir().mkpath(theme);
        const struct {
            SkinPicture slot;
            const char* file;
        } kPictures[] = {{HorzCand, "panel.png"},
                         {HorzFGImage1, "overlay.png"},
                         {HPrevPage, "prev.png"},
                         {HNextPage, "next.png"}};
        CSkinData same;
        same.SetNewSkinDefaults(96);
        SetText(same.params.nameText.text, QStringLiteral("bench"));
        for (const auto& picture : kPictures) {
            const Picture* source = synthetic->GetPicture(picture.slot);
            written = written && bool(source->SavePngFile(theme + "/" + picture.file));
            same.PutPicture(picture.slot, std::make_unique<Picture>(source->Image()));
        }
        // Only the skin file gets this picture, as the theme has no PNG for it.
        same.PutPicture(Status, std::make_unique<Picture>(synthetic->GetPicture(Status)->Image()));
        QFile conf(theme + QStringLiteral("/theme.conf"));
        written = written && conf.open(QIODevice::WriteOnly) &&
                  conf.write("[Metadata]\nName=bench\n[InputPanel/Background]\nImage=panel.png\n"
                             "Overlay=overlay.png\n[InputPanel/Background/Margin]\nLeft=8\n"
                             "Right=8\nTop=8\nBottom=8\n[InputPanel/TextMargin]\nLeft=5\n"
                             "Right=5\nTop=4\nBottom=4\n[InputPanel/PrevPage]\nImage=prev.png\n"
                             "[InputPanel/NextPage]\nImage=next.png\n") > 0;
        // Closing flushes the buffered text, so the import reads a complete theme.conf.
        conf.close();
        UnattendedPrompts prompts(/*echoMessages=*/true);
        if (!written || !same.SaveToFile(skinPath, prompts)) {
            std::fprintf(stderr, "cannot write the import benchmark's files\n");
            std::exit(1);
        }
    }

    // Deletes both the theme and the skin file when destroyed, so it must outlive every run that
    // reads them.
    QTemporaryDir folder;
    QString theme, skinPath;
};

void BM_ImportInTurnsWithLoad(benchmark::State& state) {
    // Static, so the files are written once, before any timing, and shared by repeated calls of
    // this function.
    static const ImportFiles files;
    // The import is the numerator: 6 ms against a 4 ms load gives a `ratio` of 1.5.
    RunInTurns(
        state,
        [&] { benchmark::DoNotOptimize(ImportSkinSource(files.theme, ImportWindows::Horz)); },
        [&] {
            // A new skin each time keeps loads independent; its construction and destruction count
            // in the baseline's time.
            CSkinData skin;
            skin.LoadFromFile(files.skinPath);
        });
}
// The minimum time adds a suffix to the reported name, which the ratio report's filter accepts and
// its key leaves out.
BENCHMARK(BM_ImportInTurnsWithLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
