#pragma once

#include <QString>

// libpng reports a damaged PNG through an error handler. Qt's PNG reader and writer install
// none, and libpng's own prints "libpng error: ..." on standard error. The program installs a
// quiet one instead (see png_messages.cpp), which keeps the last message of the thread as the
// reason why a picture could not be decoded.

// Forgets the thread's last libpng error; called before a decode.
void ForgetPngError();
// The thread's last libpng error since ForgetPngError, or an empty text.
QString LastPngError();
