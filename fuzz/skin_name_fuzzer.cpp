// Arbitrary bytes as a skin file on disk: the read through the shared memory section and the
// name peek must agree with a parse of the same bytes in memory. Inputs of odd length are read
// while a larger section of the reader's name is already held, filled with other bytes.
#include "fuzz_support.h"
#include "png_mutator.h"
#include "reader_checks.h"

QIRO_FUZZ_PNG_AWARE_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartQtOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const QString path = ScratchPath(QStringLiteral("peek.ims"));
    if (const char* broken = CheckSkinFile(AsBytes(data, size), path, size % 2 == 1))
        FuzzFailure(broken);
    return 0;
}
