#pragma once

#include "picture.h"
#include "sample_content.h"

#include <vector>

class CSkinData;

// One picture of a whole skin for reviews: a column per resolution, each with the status bar
// in every state of its state buttons, both candidate windows and the preview, every picture
// labelled and laid over a checkerboard so that transparency shows. Null when the sheet
// cannot be made; `laidOut`, when given, gets the size the sheet takes (or would take: a sheet
// larger than a picture may be is not drawn).
PicturePtr DrawContactSheet(const CSkinData& skin, const std::vector<int>& resolutions,
                            QSize* laidOut = nullptr,
                            const SampleText& sample = DefaultSampleText());

// The sheet as PNG bytes, compressed lightly: a sheet has millions of pixels, most of them
// the checkerboard, and the default compression takes several times as long for a file only a
// little smaller. Empty when it cannot be encoded.
QByteArray EncodeSheetPng(const Picture& sheet);

// The status states the sheet shows: every language state, then full shape, then English
// punctuation, so that each state picture of each button appears once.
struct StatusState {
    int language, shape, symbol;
    const char* label;
};
inline constexpr StatusState kSheetStatusStates[] = {
    {0, 1, 1, "status: SChinese, HalfShape, CSymbol"},
    {1, 1, 1, "status: TChinese, HalfShape, CSymbol"},
    {2, 1, 1, "status: English, HalfShape, CSymbol"},
    {3, 1, 1, "status: CapsLock, HalfShape, CSymbol"},
    {0, 0, 1, "status: SChinese, FullShape, CSymbol"},
    {0, 1, 0, "status: SChinese, HalfShape, ESymbol"},
};
