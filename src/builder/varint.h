#pragma once

// Unsigned 32-bit numbers in a base-128 code of one to five bytes: seven bits a byte, the lowest
// first, the high bit set on every byte but the last. Small numbers take one byte; no number but
// 0 has a 0 as its first byte. For the builder's own memory, which it wrote itself.

#include <cstddef>
#include <cstdint>

namespace tessla {

inline constexpr std::size_t kVarintMax = 5;  // the most bytes one number takes

inline constexpr std::size_t varintSize(std::uint32_t value) {
    std::size_t size = 1;
    for (; value >= 0x80; value >>= 7) ++size;
    return size;
}

// Writes `value` at `out`, which has room for varintSize(value) bytes; returns the byte after it.
inline std::uint8_t* putVarint(std::uint8_t* out, std::uint32_t value) {
    for (; value >= 0x80; value >>= 7) *out++ = static_cast<std::uint8_t>(value | 0x80);
    *out++ = static_cast<std::uint8_t>(value);
    return out;
}

// Reads the number putVarint wrote at `in` into `value`; returns the byte after it.
inline const std::uint8_t* getVarint(const std::uint8_t* in, std::uint32_t& value) {
    value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *in++;
        value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return in;
    }
}

}  // namespace tessla
