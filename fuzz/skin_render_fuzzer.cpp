// Arbitrary bytes as a skin file that the editor then draws: every value of the record, however
// damaged, goes through the candidate window layout, the status bar and the preview.
#include "fuzz_support.h"
#include "png_mutator.h"
#include "render_checks.h"

QIRO_FUZZ_PNG_AWARE_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartQtOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (const char* broken = CheckSkinDrawing(AsBytes(data, size), size % 2 == 1))
        FuzzFailure(broken);
    return 0;
}
