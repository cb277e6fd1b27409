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
// counters tell it which decoder took an input (by the format its header names) and whether it
// gave pixels, so that inputs reaching new decoders stay in the corpus. Only the header is
// peeked here: everything else goes through Picture::Decode and its limits.
__attribute__((section("__libfuzzer_extra_counters"))) uint8_t decoderCounters[4096];

void CountDecoderPath(const QByteArray& bytes, bool hadPixels) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    const std::size_t path = std::hash<QByteArray>{}(format)*2 + (hadPixels ? 1 : 0);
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
    bool hadPixels = false;
    if (const char* broken = CheckPictureBytes(bytes, &hadPixels))
        FuzzFailure(broken);
    CountDecoderPath(bytes, hadPixels);
    return 0;
}
