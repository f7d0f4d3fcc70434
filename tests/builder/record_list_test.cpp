#include "builder/record_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "builder/block_arena.h"
#include "builder/varint.h"

namespace tessla {
namespace {

std::vector<std::uint32_t> recordsOf(const RecordList& list) {
    std::vector<std::uint32_t> records;
    list.forEach([&](std::uint32_t record) { records.push_back(record); });
    return records;
}

TEST(Varint, WritesExactBytesAndReadsThemBack) {
    const struct {
        std::uint32_t value;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {(1u << 28) - 1, {0xFF, 0xFF, 0xFF, 0x7F}},
        {1u << 28, {0x80, 0x80, 0x80, 0x80, 0x01}},
        {std::numeric_limits<std::uint32_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& c : cases) {
        std::uint8_t buffer[kVarintMax + 1] = {};
        std::uint8_t* const end = putVarint(buffer, c.value);
        EXPECT_EQ(std::vector<std::uint8_t>(buffer + 0, end), c.bytes) << c.value;
        EXPECT_EQ(varintSize(c.value), c.bytes.size()) << c.value;
        std::uint32_t read = 12345;
        EXPECT_EQ(getVarint(buffer, read), end) << c.value;
        EXPECT_EQ(read, c.value);
    }
}

TEST(BlockArena, PiecesStayInPlaceAlignedAndWhole) {
    BlockArena arena;
    std::vector<std::pair<std::string_view, std::string>> copies;
    for (int i = 0; i < 20000; ++i) {
        // Texts of 0 to 40 bytes, and now and then one larger than a block.
        const std::string text = i % 5000 == 7
                                     ? std::string(BlockArena::kBlockSize + 3, 'x')
                                     : std::string(static_cast<std::size_t>(i % 41), char('a' + i % 26));
        copies.emplace_back(arena.copy(text), text);
        const auto* aligned = arena.allocate(24, 8);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 8, 0u);
    }
    for (const auto& [copy, text] : copies) ASSERT_EQ(copy, text);

    const std::size_t capacity = arena.capacity();
    EXPECT_GT(capacity, 0u);
    BlockArena moved = std::move(arena);
    EXPECT_EQ(moved.capacity(), capacity);
    EXPECT_EQ(arena.capacity(), 0u);  // NOLINT(bugprone-use-after-move): the moved-from arena is empty
    EXPECT_EQ(arena.copy("again"), "again");
    for (const auto& [copy, text] : copies) ASSERT_EQ(copy, text);
}

// Lists of record numbers as the builder adds them: ascending, a record now and then twice.
TEST(RecordList, GivesBackEveryRecordInOrderOnce) {
    const struct {
        const char* name;
        std::uint32_t first;
        std::vector<std::uint32_t> steps;  // the differences to the records added after the first
    } cases[] = {
        {"one record", 7, {}},
        {"the first record again", 7, {0}},
        {"consecutive records over many chunks", 1, std::vector<std::uint32_t>(5000, 1)},
        {"repeats between them", 1, {1, 0, 0, 1, 0, 1, 1, 0}},
        // Five-byte differences leave a chunk too little room for the next one, whose chunk
        // starts after 0 bytes; the first record reaches the top of the range.
        {"large differences", 1, std::vector<std::uint32_t>(40, 1u << 28)},
        {"differences of mixed sizes", 0xFFFFu, {1,     200, 3, 70000, 1, 1, 1 << 21, 5, 128, 127,
                                                 16384, 1,   1, 1,     1, 1, 300,     2, 9,   1 << 22}},
        {"the highest record", std::numeric_limits<std::uint32_t>::max() - 2, {1, 0, 1}},
    };
    for (const auto& c : cases) {
        BlockArena arena;
        RecordList list(c.first);
        std::vector<std::uint32_t> expected = {c.first};
        for (const std::uint32_t step : c.steps) {
            const std::uint32_t record = expected.back() + step;
            EXPECT_EQ(list.add(record, arena), step != 0) << c.name;
            if (step != 0) expected.push_back(record);
        }
        EXPECT_EQ(list.front(), c.first) << c.name;
        EXPECT_EQ(recordsOf(list), expected) << c.name;
    }
}

// The builder grows thousands of lists side by side in one arena, record by record.
TEST(RecordList, ListsGrowingSideBySideKeepTheirOwnRecords) {
    constexpr std::uint32_t kLists = 300;
    BlockArena arena;
    std::vector<RecordList> lists;
    std::vector<std::vector<std::uint32_t>> expected(kLists);
    for (std::uint32_t record = 1; record <= kLists; ++record) {
        lists.emplace_back(record);
        expected[record - 1].push_back(record);
    }
    for (std::uint32_t record = kLists + 1; record <= 60000; ++record) {
        const std::uint32_t list = (record * 7919u) % kLists;
        lists[list].add(record, arena);
        expected[list].push_back(record);
    }
    for (std::uint32_t i = 0; i < kLists; ++i) EXPECT_EQ(recordsOf(lists[i]), expected[i]) << i;
}

TEST(RecordList, TakesAboutAByteARecordWhereTheyAreClose) {
    BlockArena arena;
    RecordList list(1);
    constexpr std::uint32_t kRecords = 1000000;
    for (std::uint32_t record = 2; record <= kRecords; ++record) list.add(record, arena);
    // A vector of 32-bit numbers takes four bytes a record, and up to twelve while it grows.
    EXPECT_LT(arena.capacity(), kRecords * 11 / 10);
}

}  // namespace
}  // namespace tessla
