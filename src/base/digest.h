#pragma once

// A 64-bit digest of bytes, for telling data apart and seeing a file garbled, not for keeping anything
// secret. The bytes are taken eight at a time (the last few of each piece one by one) as little-endian
// words, each mixed into the state as FNV-1a mixes a byte, and the state is stirred once more when read.
// Every step is one-to-one, so one piece changed always gives another value; the same pieces in the
// same order always give the same value, on any machine.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tessla {

class Digest {
  public:
    void add(std::string_view bytes) {
        addBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    void add(std::span<const std::uint8_t> bytes) { addBytes(bytes.data(), bytes.size()); }
    void add(std::uint64_t number) { mix(number); }
    void addByte(std::uint8_t byte) { mix(byte); }

    // The state stirred so that each of its bits moves every bit of the value (the finaliser of
    // splitmix64).
    std::uint64_t value() const {
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBULL;
        return z ^ (z >> 31);
    }

  private:
    void addBytes(const std::uint8_t* bytes, std::size_t count) {
        for (; count >= 8; bytes += 8, count -= 8) {
            std::uint64_t word = 0;
            for (int i = 0; i < 8; ++i) word |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
            mix(word);
        }
        for (; count > 0; ++bytes, --count) mix(*bytes);
    }
    void mix(std::uint64_t word) { state_ = (state_ ^ word) * kPrime; }

    static constexpr std::uint64_t kPrime = 0x0000'0100'0000'01B3ULL;  // FNV's 64-bit prime
    std::uint64_t state_ = 0xCBF2'9CE4'8422'2325ULL;                   // FNV's 64-bit offset basis
};

}  // namespace tessla
