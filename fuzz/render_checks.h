#pragma once

#include <cstddef>
#include <span>

// What the editor does with a skin file as soon as it has read it: draws both candidate
// windows, the status bar in every language state and the preview, on a screen of 96 dots per
// inch or, when `highResolution`, of 144. For the fuzz target and the regression tests (see
// reader_checks.h); nullptr when everything drew within the picture limits.
const char* CheckSkinDrawing(std::span<const std::byte> bytes, bool highResolution);
