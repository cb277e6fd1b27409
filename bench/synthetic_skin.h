#pragma once

#include "skin_data.h"

#include <cstdint>
#include <memory>

// A skin as a designer makes one, for the benchmarks: all 26 pictures the editor fills, at the
// sizes of real skins (backgrounds a few hundred pixels each way, buttons 16 to 32 pixels),
// drawn with gradients, rounded borders and a fine texture so that they compress like real
// artwork rather than like flat colour.
std::unique_ptr<CSkinData> SyntheticSkin();

// Bytes of the skin's decoded pictures: width × height × 4 summed over its slots.
uint64_t DecodedPictureBytes(const CSkinData& skin);
