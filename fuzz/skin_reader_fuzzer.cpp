// Arbitrary bytes through the whole skin reader: the record, the size table and the decoding
// of every blob; a skin that reads must save and read back to the same skin.
#include "fuzz_support.h"
#include "png_mutator.h"
#include "reader_checks.h"

QIRO_FUZZ_PNG_AWARE_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartQtOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const QString scratch = ScratchPath(QStringLiteral("roundtrip.ims"));
    if (const char* broken = CheckSkinBytes(AsBytes(data, size), scratch))
        FuzzFailure(broken);
    return 0;
}
