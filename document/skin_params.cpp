/*
 * Converts the parameter record to and from its 980-byte file form. One cursor template serves
 * both directions and follows the shared field list, so writing and reading cannot differ in order
 * or width.
 */
#include "skin_params.h"

#include "skin_params_fields.h"

#include <bit>
#include <cstring>

namespace {

// Walks the record in file order and copies each leaf to or from the byte form, least
// significant byte first, whatever the host's byte order.
template <bool Writing> class LittleEndianCursor {
public:
    using Bytes = std::conditional_t<Writing, SkinParamsBytes, const SkinParamsBytes>;
    explicit LittleEndianCursor(Bytes& bytes) : m_bytes(bytes) {}

    // Sub-records and arrays recurse on this same cursor, so the position runs on until a number
    // reaches Leaf. When writing, Leaf leaves the bits alone and the field gets its own value
    // back.
    template <class T> void operator()(const char*, T& field) {
        if constexpr (SkinSubRecord<T>) {
            VisitFields(field, *this);
        } else if constexpr (std::is_array_v<T>) {
            for (auto& element : field)
                (*this)("", element);
        } else if constexpr (std::is_same_v<T, float>) {
            auto bits = std::bit_cast<uint32_t>(field);
            Leaf(bits);
            field = std::bit_cast<float>(bits);
        } else {
            using U = std::make_unsigned_t<T>;
            // Shifts work on the unsigned twin: an int32_t of -16 is stored as F0 FF FF FF and
            // converts back to -16.
            auto bits = static_cast<U>(field);
            Leaf(bits);
            field = static_cast<T>(bits);
        }
    }

    std::size_t Position() const { return m_position; }

private:
    template <class U> void Leaf(U& value) {
        if constexpr (Writing) {
            for (std::size_t i = 0; i < sizeof(U); ++i)
                m_bytes[m_position + i] = std::byte((value >> (8 * i)) & 0xFF);
        } else {
            value = 0;
            for (std::size_t i = 0; i < sizeof(U); ++i)
                value |= U(std::to_integer<U>(m_bytes[m_position + i]) << (8 * i));
        }
        // Advances by the field's size alone; this matches the struct offsets because the record
        // has no padding.
        m_position += sizeof(U);
    }

    Bytes& m_bytes;
    std::size_t m_position = 0;
};

} // namespace

SkinParamsBytes SerializeParams(const SkinParams& params) {
    SkinParamsBytes bytes{};
    SkinParams copy = params;  // the cursor reads and writes through the same references
    LittleEndianCursor<true> cursor(bytes);
    VisitFields(copy, cursor);
    return bytes;
}

// Any bytes decode, as values are not range-checked here; users of the record must cope with odd
// ones, as ItemHeight does with NaN.
SkinParams DeserializeParams(const SkinParamsBytes& bytes) {
    SkinParams params{};
    LittleEndianCursor<false> cursor(bytes);
    VisitFields(params, cursor);
    return params;
}
