#pragma once

#include "picture.h"

#include <QRect>

class CSkinData;

// Button states of the status bar.
enum StatusLanguage : int {
    LanguageSimplified,
    LanguageTraditional,
    LanguageEnglish,
    LanguageCapsLock
};
inline constexpr int kFullShape = 0;      // width state: 0 full width, anything else half
inline constexpr int kEnglishSymbols = 0; // punctuation state: 0 English, anything else Chinese

// The status bar in one state of its buttons: the Status picture at its own size with the logo
// and the five buttons scaled smoothly into their rectangles, later ones over earlier ones and
// cut at the background's edges. Null without a Status picture.
PicturePtr DrawStatusBar(const CSkinData& skin, int languageState, int shapeState, int symbolState);
// The part `part` (pixels of the status bar, within the background) of the same picture, and
// no more: a status bar may be a million pixels wide, and a view shows a window of it. The
// pixels are those of DrawStatusBar's picture there. Null without a Status picture or when
// `part` holds none of the background.
PicturePtr DrawStatusBarPart(const CSkinData& skin, int languageState, int shapeState,
                             int symbolState, QRect part);
