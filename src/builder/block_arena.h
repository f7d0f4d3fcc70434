#pragma once

// Memory for many small pieces that all live as long as their arena: taken one after the other
// from blocks of a fixed size, never moved and never freed one by one. A collection that grows
// piece by piece in an arena copies nothing on the way and holds no spare room beyond the rest of
// its last block, where a growing vector holds up to twice its size and, while it grows, three
// times.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tessla {

class BlockArena {
  public:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    BlockArena() = default;
    // The pieces move with their blocks and stay where they are; the arena moved from is empty.
    BlockArena(BlockArena&& other) noexcept;
    BlockArena& operator=(BlockArena&& other) noexcept;

    // `size` uninitialised bytes aligned to `alignment` (a power of two, at most
    // alignof(std::max_align_t)); a piece larger than a block gets a block of its own.
    std::uint8_t* allocate(std::size_t size, std::size_t alignment = 1);
    // A copy of `text` that lives as long as the arena.
    std::string_view copy(std::string_view text);

    // The bytes of all blocks taken so far.
    std::size_t capacity() const { return capacity_; }

  private:
    std::uint8_t* newBlock(std::size_t size);

    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::uint8_t* next_ = nullptr;  // free room of the current block
    std::uint8_t* end_ = nullptr;
    std::size_t capacity_ = 0;
};

}  // namespace tessla
