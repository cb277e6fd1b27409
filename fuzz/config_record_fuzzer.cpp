// Arbitrary bytes as the input method's configuration file: the record read from them, and
// the file written back from that record.
#include "config_checks.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartQtOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const QString path = ScratchPath(QStringLiteral("Qiro.cfg"));
    if (const char* broken = CheckConfigBytes(AsBytes(data, size), path))
        FuzzFailure(broken);
    return 0;
}
