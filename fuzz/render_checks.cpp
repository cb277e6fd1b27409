/*
 * Parses the bytes as a skin and, if that succeeds, draws each window the editor would show,
 * checking the size of every result. The first picture over the limit ends the run with its
 * message.
 */
#include "render_checks.h"

#include "cand_window.h"
#include "preview.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_file.h"
#include "status_bar.h"

namespace {

// A null picture passes, since a draw that produced nothing has no size to exceed. The limit is
// widened to 64 bits before it is turned into bytes.
bool WithinLimits(const PicturePtr& picture) {
    return !picture ||
           picture->PixelBytes() <= qint64(Picture::kAllocationLimitMegabytes) * 1024 * 1024;
}

} // namespace

const char* CheckSkinDrawing(std::span<const std::byte> bytes, bool highResolution) {
    CSkinData skin;
    if (ParseSkinBytes(skin, bytes) != SkinReadResult::Ok)
        return nullptr; // the editor shows only skins that read
    const QImage dc = CreateDeviceContext(highResolution ? 144 : 96);
    for (bool horizontal : {true, false}) {
        if (!WithinLimits(DrawCandWindow(skin, dc, horizontal)))
            return "a candidate window is larger than a picture may be";
    }
    for (int language :
         {LanguageSimplified, LanguageTraditional, LanguageEnglish, LanguageCapsLock}) {
        if (!WithinLimits(DrawStatusBar(skin, language, language % 2, language / 2)))
            return "the status bar is larger than a picture may be";
    }
    if (!WithinLimits(DrawPreview(skin, dc)))
        return "the preview is larger than a picture may be";
    return nullptr;
}
