#pragma once

#include "picture.h"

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
