// Load and save of a skin with all 26 pictures, each beside its baseline: the unavoidable
// work done with Qt alone (decoding the same PNG blobs from memory; encoding the pictures to
// PNG in memory), and each pair run in turns for the ratio report.
#include "in_turns.h"
#include "skin_file.h"
#include "synthetic_skin.h"
#include "unattended_prompts.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// The synthetic skin, saved once into a temporary folder, and the PNG blobs of that file.
struct SkinFiles {
    // Saves the skin first and then cuts the PNG blobs out of the very file the load benchmarks
    // read, so that the decoding baseline works on the same bytes. Without that file there is
    // nothing to measure, so a failure ends the whole program with code 1.
    SkinFiles() : skin(SyntheticSkin()) {
        loadPath = folder.filePath(QStringLiteral("load.ims"));
        savePath = folder.filePath(QStringLiteral("save.ims"));
        UnattendedPrompts prompts(/*echoMessages=*/true);
        if (!folder.isValid() || !skin->SaveToFile(loadPath, prompts)) {
            std::fprintf(stderr, "cannot write the benchmark skin\n");
            std::exit(1);
        }
        QFile file(loadPath);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // The blobs lie back to back in slot order from here on. With sizes 100, 0 and 50, the
        // slices start at +0 and +100, and the empty slot gets no blob. An index into `blobs` is
        // therefore not a slot number.
        qsizetype offset = qsizetype(kBlobAreaOffset);
        for (uint32_t size : skin->pictureSizes) {
            if (size != 0)
                blobs.push_back(bytes.mid(offset, qsizetype(size)));
            offset += qsizetype(size);
        }
    }

    std::unique_ptr<CSkinData> skin;
    // Deletes the folder and both files when it is destroyed, so the paths below are good only as
    // long as this object lives.
    QTemporaryDir folder;
    QString loadPath;
    QString savePath;
    std::vector<QByteArray> blobs;
};

// The first call draws, saves and slices the skin. The benchmarks call this before their timed
// loops, which keeps that work out of the figures.
SkinFiles& Files() {
    static SkinFiles files;
    return files;
}

void BM_LoadFromFile(benchmark::State& state) {
    const SkinFiles& files = Files();
    for (auto _ : state) {
        // Made afresh in each pass, so that each load starts from an empty skin and the release of
        // its pictures is timed too.
        CSkinData skin;
        if (!skin.LoadFromFile(files.loadPath)) {
            state.SkipWithError("the benchmark skin does not load");
            // SkipWithError only marks the run as failed; a range-based loop has to be left by
            // hand.
            break;
        }
        benchmark::DoNotOptimize(skin.GetPicture(Status));
    }
}

// The baseline of the load: the same blobs decoded by Qt from memory, with no file access. There
// is at most one blob per slot, so the index stays within `images`.
void BM_DecodePngBlobs(benchmark::State& state) {
    const SkinFiles& files = Files();
    std::array<QImage, kPictureCount> images;
    for (auto _ : state) {
        for (std::size_t i = 0; i < files.blobs.size(); ++i) {
            images[i] = QImage::fromData(files.blobs[i], "PNG");
            // constBits() reads without detaching, where bits() could add a deep copy to the
            // timing.
            benchmark::DoNotOptimize(images[i].constBits());
        }
        images = {}; // the load releases its pictures with the skin, inside its loop too
    }
}

void BM_SaveToFile(benchmark::State& state) {
    SkinFiles& files = Files();
    UnattendedPrompts prompts(/*echoMessages=*/true);
    for (auto _ : state) {
        // The same path is used each time, so after the first pass a save meets the file of the
        // one before.
        if (!files.skin->SaveToFile(files.savePath, prompts)) {
            state.SkipWithError("the benchmark skin cannot be saved");
            break;
        }
    }
}

// The baseline of the save: each picture encoded into a fresh memory buffer, with nothing written
// to disk. Slots without a picture are passed over.
void BM_EncodePngPictures(benchmark::State& state) {
    const CSkinData& skin = *Files().skin;
    for (auto _ : state) {
        for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
            const Picture* picture = skin.GetPicture(SkinPicture(slot));
            if (!picture)
                continue;
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture->Image().save(&buffer, "PNG");
            benchmark::DoNotOptimize(bytes.data());
        }
    }
}

// Its `ratio` counter is load time over decode time, so 11 ms against 10 ms gives 1.10. Both
// halves include freeing the pictures: the skin goes at the end of its lambda, and the images are
// cleared explicitly.
void BM_LoadInTurnsWithDecode(benchmark::State& state) {
    const SkinFiles& files = Files();
    std::array<QImage, kPictureCount> images;
    RunInTurns(
        state,
        [&] {
            CSkinData skin;
            skin.LoadFromFile(files.loadPath);
        },
        [&] {
            for (std::size_t i = 0; i < files.blobs.size(); ++i)
                images[i] = QImage::fromData(files.blobs[i], "PNG");
            images = {};
        });
}

void BM_SaveInTurnsWithEncode(benchmark::State& state) {
    SkinFiles& files = Files();
    UnattendedPrompts prompts(/*echoMessages=*/true);
    RunInTurns(
        state, [&] { files.skin->SaveToFile(files.savePath, prompts); },
        [&] {
            // Has to do the same work as BM_EncodePngPictures; if the two drift apart, the ratio
            // no longer matches the separate figures.
            for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
                if (const Picture* picture = files.skin->GetPicture(SkinPicture(slot))) {
                    QByteArray bytes;
                    QBuffer buffer(&bytes);
                    buffer.open(QIODevice::WriteOnly);
                    picture->Image().save(&buffer, "PNG");
                }
            }
        });
}

} // namespace

// A longer minimum time gives more pairs for the median that RunInTurns takes. The ratio report
// finds this benchmark and the next by name, so renaming either means changing its goal table.
BENCHMARK(BM_LoadInTurnsWithDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveInTurnsWithEncode)->Unit(benchmark::kMillisecond)->MinTime(4.0);
// Wall-clock time decides the number of iterations here, so time spent waiting for the disk
// counts, which CPU time would leave out.
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodePngBlobs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodePngPictures)->Unit(benchmark::kMillisecond)->UseRealTime();
