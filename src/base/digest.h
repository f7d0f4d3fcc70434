#pragma once

// A 64-bit digest of bytes (FNV-1a): the same bytes in the same order always give the same value, and
// one byte changed almost always gives another. For telling data apart and seeing a file garbled, not
// for keeping anything secret.

#include <cstdint>
#include <span>
#include <string_view>

namespace tessla {

class Digest {
  public:
    void add(std::string_view bytes) {
        for (const char byte : bytes) addByte(static_cast<std::uint8_t>(byte));
    }
    void add(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) addByte(byte);
    }
    // The eight bytes of `number`, lowest first.
    void add(std::uint64_t number) {
        for (int i = 0; i < 8; ++i) addByte(static_cast<std::uint8_t>(number >> (8 * i)));
    }
    void addByte(std::uint8_t byte) { value_ = (value_ ^ byte) * kPrime; }
    std::uint64_t value() const { return value_; }

  private:
    static constexpr std::uint64_t kOffsetBasis = 0xCBF2'9CE4'8422'2325ULL;
    static constexpr std::uint64_t kPrime = 0x0000'0100'0000'01B3ULL;
    std::uint64_t value_ = kOffsetBasis;
};

}  // namespace tessla
