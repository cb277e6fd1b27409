#include "png_messages.h"

#include <cstdio>
#include <dlfcn.h>
#include <png.h>

// Qt sets libpng's handlers with png_set_error_fn(png, nullptr, nullptr, warningHandler): no
// error handler, so libpng's default prints each error on standard error before it gives up on
// the picture. The program defines png_set_error_fn itself; the dynamic linker binds the
// program's definition before the library's, also for Qt's calls. It hands the library's own
// png_set_error_fn the same arguments, with the quiet handler below in place of a missing one.
// The handler gives up on the picture as libpng's default does, by png_longjmp.

namespace {

thread_local char lastError[256];

void KeepPngError(png_structp png, png_const_charp message) {
    std::snprintf(lastError, sizeof lastError, "%s", message ? message : "");
    png_longjmp(png, 1);
}

using SetErrorFn = void (*)(png_structrp, png_voidp, png_error_ptr, png_error_ptr);

SetErrorFn LibrarySetErrorFn() {
    static const auto function = reinterpret_cast<SetErrorFn>(dlsym(RTLD_NEXT, "png_set_error_fn"));
    return function;
}

} // namespace

extern "C" void png_set_error_fn(png_structrp png, png_voidp errorPointer,
                                 png_error_ptr errorFunction, png_error_ptr warningFunction) {
    if (const SetErrorFn library = LibrarySetErrorFn())
        library(png, errorPointer, errorFunction ? errorFunction : KeepPngError, warningFunction);
}

void ForgetPngError() {
    lastError[0] = 0;
}

QString LastPngError() {
    return QString::fromLatin1(lastError);
}
