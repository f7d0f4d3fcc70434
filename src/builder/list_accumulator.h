#pragma once

// Collects the rows of one word list while the census is read, then turns them into the rows
// the list stores: sorted in the list's order, values equal under that order merged (keeping
// the spelling of the lowest record), persons as ascending person numbers. The values' texts and
// records are held in arenas (see BlockArena and RecordList), the values in a deque found through
// an open-addressing index, so that the lists of a census of millions of persons take one or two
// bytes a record.

#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "builder/block_arena.h"
#include "builder/record_list.h"

namespace tessla {

class ListAccumulator {
  public:
    struct Row {
        std::string_view text;
        std::span<const std::int32_t> persons;  // ascending, no duplicates
        bool firstLevel;                        // a tree list's first-level row
        std::uint32_t parent;                   // a second-level row's parent row, else 0
    };
    // The rows of a finished list; their texts and persons live as long as it.
    struct FinishedList {
        std::vector<Row> rows;
        std::vector<std::int32_t> persons;  // the rows' persons, row after row
        BlockArena texts;
    };

    // `record` (1-based) belongs to the row `value`. Records must come in ascending order.
    void add(std::string_view value, std::uint32_t record);
    // A tree list's first-level row `value` and, when `place` is not empty, its second-level row
    // (text: value + "&B, " + place). "&" in either is written "+".
    void addPlace(std::string_view value, std::string_view place, std::uint32_t record);

    // The rows in stored order, persons given by `personOf[record − 1]`; the accumulator is left
    // empty. For a tree list, throws CensusInputError when a first-level value is extended by
    // another with a byte below "&", which would separate a row from its places.
    FinishedList finish(std::span<const std::int32_t> personOf, bool tree);

    // The row holding `value` exactly as added so far, or null.
    bool contains(std::string_view value) const { return slots_[slotOf(value)] != 0; }

  private:
    struct Value {
        std::string_view text;  // in texts_
        RecordList records;
    };

    // The slot of `value` in slots_, or the free slot where it would go.
    std::size_t slotOf(std::string_view value) const;
    // Doubles slots_ and places every value anew.
    void growIndex();
    static std::vector<Row> mergedRows(std::span<const Value* const> sorted,
                                       std::span<const std::int32_t> personOf, bool tree,
                                       std::vector<std::int32_t>& persons, std::vector<std::size_t>& starts);

    static constexpr std::size_t kFirstSlots = 16;

    std::deque<Value> values_;  // in the order first added
    BlockArena texts_;          // the values' texts
    BlockArena records_;        // the values' records
    std::size_t recordCount_ = 0;
    // The index of the values by their text, open addressing: a value's number + 1, 0 where free;
    // a power of two in size, at most half full.
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(kFirstSlots);
};

}  // namespace tessla
