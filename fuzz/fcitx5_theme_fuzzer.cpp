// Arbitrary bytes as a skin file that is exported as fcitx5 themes: the mapping of both
// windows of every skin that reads, and the text of their theme.conf.
#include "fuzz_support.h"
#include "png_mutator.h"
#include "theme_checks.h"

QIRO_FUZZ_PNG_AWARE_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartQtOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (const char* broken = CheckFcitx5Themes(AsBytes(data, size)))
        FuzzFailure(broken);
    return 0;
}
