// Arbitrary bytes as a skin file that is then checked: every lint rule over every skin that
// reads, at a resolution the input chooses.
#include "fuzz_support.h"
#include "lint_checks.h"
#include "png_mutator.h"

#include <iterator>

QIRO_FUZZ_PNG_AWARE_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartQtOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const int dpi = kLintFuzzDpis[size % std::size(kLintFuzzDpis)];
    if (const char* broken = CheckSkinLint(AsBytes(data, size), dpi))
        FuzzFailure(broken);
    return 0;
}
