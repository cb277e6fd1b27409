// Arbitrary bytes as a picture: what a designer picks for a slot and what every skin blob
// goes through.
#include "fuzz_support.h"
#include "png_mutator.h"
#include "reader_checks.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <functional>

namespace {

// Qt's decoders are not instrumented, so libFuzzer sees no coverage inside them. These extra
// counters tell it which decoder took an input, which pixel format it announced and whether
// the decode gave pixels, so that inputs reaching new decoder paths stay in the corpus.
__attribute__((section("__libfuzzer_extra_counters"))) uint8_t decoderCounters[4096];

void CountDecoderPath(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const bool readable = reader.canRead();
    const std::size_t path = std::hash<QByteArray>{}(reader.format()) * 31 +
                             std::size_t(reader.imageFormat()) * 2 + (readable ? 1 : 0);
    ++decoderCounters[path % sizeof decoderCounters];
}

} // namespace

QIRO_FUZZ_PNG_AWARE_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartQtOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CountDecoderPath(bytes);
    if (const char* broken = CheckPictureBytes(bytes))
        FuzzFailure(broken);
    return 0;
}
