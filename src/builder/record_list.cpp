#include "builder/record_list.h"

namespace tessla {

bool RecordList::add(std::uint32_t record, BlockArena& arena) {
    if (record == last_) return false;
    const std::uint32_t difference = record - last_;
    if (room_ < varintSize(difference)) startChunk(arena);
    std::uint8_t* const end = putVarint(tail_, difference);
    room_ = static_cast<std::uint16_t>(room_ - (end - tail_));
    tail_ = end;
    last_ = record;
    return true;
}

void RecordList::startChunk(BlockArena& arena) {
    const std::size_t number =
        head_ == nullptr ? 0 : std::min<std::size_t>(chunkNumber_ + 1, kLastGrowingChunk);
    const std::size_t size = chunkSize(number);
    std::uint8_t* const chunk = arena.allocate(size);
    std::uint8_t* const link = chunk + size - kLinkSize;
    std::memset(link, 0, kLinkSize);
    if (head_ == nullptr) {
        head_ = chunk;
    } else {
        std::memset(tail_, 0, room_);
        std::memcpy(tail_ + room_, &chunk, kLinkSize);
    }
    tail_ = chunk;
    room_ = static_cast<std::uint16_t>(size - kLinkSize);
    chunkNumber_ = static_cast<std::uint16_t>(number);
}

}  // namespace tessla
