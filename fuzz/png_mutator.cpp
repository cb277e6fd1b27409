/*
 * Lets libFuzzer mutate an input and then repairs the chunk checksums of each PNG stream found in
 * the result, so that a decoder does not reject it for a stale CRC alone. Streams are found by
 * their signature at any offset, which also covers pictures embedded in a larger file. The repair
 * comes after the mutation, works in place and keeps the size.
 */
#include "png_mutator.h"

#include <array>
#include <cstring>

extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

uint32_t Crc32(const uint8_t* bytes, std::size_t length) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
        c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t BigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Walks the chunks of the stream starting at `start` and rewrites their CRCs; stops at IEND or
// at the first chunk that does not fit.
void FixStream(uint8_t* data, std::size_t size, std::size_t start) {
    std::size_t at = start + sizeof kSignature;
    // A chunk takes at least 12 bytes: length, type and CRC with 4 each.
    while (at + 12 <= size) {
        const uint32_t length = BigEndian(data + at);
        // The loop condition guarantees that the subtraction cannot wrap, whereas adding a huge
        // length to `at` could overflow where size_t has 32 bits.
        if (length > size - at - 12)
            return;
        // The CRC covers the type and the data but not the length field, so an empty chunk is
        // summed over 4 bytes.
        const uint32_t crc = Crc32(data + at + 4, 4 + std::size_t(length));
        uint8_t* out = data + at + 8 + length;
        out[0] = uint8_t(crc >> 24);
        out[1] = uint8_t(crc >> 16);
        out[2] = uint8_t(crc >> 8);
        out[3] = uint8_t(crc);
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            return;
        at += 12 + std::size_t(length);
    }
}

} // namespace

std::size_t MutateKeepingPngChecksums(uint8_t* data, std::size_t size, std::size_t maxSize) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    for (std::size_t at = 0; at + sizeof kSignature <= size; ++at) {
        if (std::memcmp(data + at, kSignature, sizeof kSignature) == 0)
            FixStream(data, size, at);
    }
    return size;
}
