#pragma once

#include <cstddef>
#include <cstdint>

// After libFuzzer's own mutation, recomputes the CRC of every PNG chunk found in the input (in
// every embedded PNG stream, as a skin file holds them). Without this almost every mutation
// inside a PNG fails its checksum and the decoders behind it are never reached.
std::size_t MutateKeepingPngChecksums(uint8_t* data, std::size_t size, std::size_t maxSize);

// Defines libFuzzer's custom mutator hook for a target.
#define QIRO_FUZZ_PNG_AWARE_MUTATOR                                                                \
    extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size,                \
                                                   std::size_t maxSize, unsigned int) {            \
        return MutateKeepingPngChecksums(data, size, maxSize);                                     \
    }
