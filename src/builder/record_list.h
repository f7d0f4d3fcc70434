#pragma once

// A growing list of ascending record numbers, held compactly while a census is read: the first
// number, then the differences between successive numbers as varints in a chain of chunks taken
// from an arena (most differences take one byte). A chunk holds its bytes, then the address of the
// next chunk; the first takes 16 bytes, each next one twice as many up to 256, so that the many
// short lists take little and the long ones few links. A number too long for the rest of a chunk
// goes to the next, its room filled with 0 bytes, which no difference begins with. Appending never
// copies; the list's bytes live as long as the arena.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "builder/block_arena.h"
#include "builder/varint.h"

namespace tessla {

class RecordList {
  public:
    explicit RecordList(std::uint32_t first) : first_(first), last_(first) {}

    // Appends `record`, which is not below the last one; the last one again is left out.
    // True when it was appended.
    bool add(std::uint32_t record, BlockArena& arena);

    std::uint32_t front() const { return first_; }

    // Calls `each` with every record, in order.
    template <class Each>
    void forEach(Each each) const {
        std::uint32_t record = first_;
        each(record);
        std::size_t chunkNumber = 0;
        for (const std::uint8_t* chunk = head_; chunk != nullptr; ++chunkNumber) {
            const std::uint8_t* link = chunk + chunkSize(chunkNumber) - kLinkSize;
            const std::uint8_t* next = nextChunk(link);
            const std::uint8_t* end = next != nullptr ? link : tail_;
            for (const std::uint8_t* at = chunk; at < end && *at != 0;) {
                std::uint32_t difference = 0;
                at = getVarint(at, difference);
                record += difference;
                each(record);
            }
            chunk = next;
        }
    }

  private:
    static constexpr std::size_t kLinkSize = sizeof(std::uint8_t*);
    static constexpr std::size_t kFirstChunkSize = 16;
    static constexpr std::size_t kLastGrowingChunk = 4;  // the fifth chunk and all after it: 256 bytes

    static constexpr std::size_t chunkSize(std::size_t chunkNumber) {
        return kFirstChunkSize << std::min(chunkNumber, kLastGrowingChunk);
    }
    static const std::uint8_t* nextChunk(const std::uint8_t* link) {
        const std::uint8_t* next = nullptr;
        std::memcpy(&next, link, kLinkSize);
        return next;
    }
    void startChunk(BlockArena& arena);

    std::uint8_t* head_ = nullptr;  // the first chunk, null while the list holds one record
    std::uint8_t* tail_ = nullptr;  // where the next difference goes in the last chunk
    std::uint32_t first_;
    std::uint32_t last_;
    std::uint16_t room_ = 0;         // bytes free at tail_ before the last chunk's link
    std::uint16_t chunkNumber_ = 0;  // of the last chunk, counted up to where chunks stop growing
};

}  // namespace tessla
