#include "builder/block_arena.h"

#include <cstring>
#include <utility>

namespace tessla {

BlockArena::BlockArena(BlockArena&& other) noexcept
    : blocks_(std::exchange(other.blocks_, {})),
      next_(std::exchange(other.next_, nullptr)),
      end_(std::exchange(other.end_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)) {}

BlockArena& BlockArena::operator=(BlockArena&& other) noexcept {
    blocks_ = std::exchange(other.blocks_, {});
    next_ = std::exchange(other.next_, nullptr);
    end_ = std::exchange(other.end_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
}

std::uint8_t* BlockArena::allocate(std::size_t size, std::size_t alignment) {
    const std::size_t padding = (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
    if (next_ != nullptr && padding + size <= static_cast<std::size_t>(end_ - next_)) {
        std::uint8_t* piece = next_ + padding;
        next_ = piece + size;
        return piece;
    }
    // A piece larger than a block keeps the current block for the pieces after it.
    if (size > kBlockSize) return newBlock(size);
    next_ = newBlock(kBlockSize);
    end_ = next_ + kBlockSize;
    std::uint8_t* piece = next_;
    next_ += size;
    return piece;
}

std::string_view BlockArena::copy(std::string_view text) {
    if (text.empty()) return {};
    std::uint8_t* piece = allocate(text.size());
    std::memcpy(piece, text.data(), text.size());
    return {reinterpret_cast<const char*>(piece), text.size()};
}

std::uint8_t* BlockArena::newBlock(std::size_t size) {
    blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(size));
    capacity_ += size;
    return blocks_.back().get();
}

}  // namespace tessla
