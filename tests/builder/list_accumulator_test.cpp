#include "builder/list_accumulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/census_input.h"

namespace tessla {
namespace {

struct ExpectedRow {
    std::string text;
    std::vector<std::int32_t> persons;
    bool firstLevel;
    std::uint32_t parent;
};

void expectRows(const ListAccumulator::FinishedList& list, const std::vector<ExpectedRow>& expected) {
    ASSERT_EQ(list.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ListAccumulator::Row& row = list.rows[i];
        EXPECT_EQ(row.text, expected[i].text) << i;
        EXPECT_EQ(std::vector<std::int32_t>(row.persons.begin(), row.persons.end()), expected[i].persons)
            << i;
        EXPECT_EQ(row.firstLevel, expected[i].firstLevel) << i;
        EXPECT_EQ(row.parent, expected[i].parent) << i;
    }
}

// Record r is person kPersonOf[r − 1].
const std::vector<std::int32_t> kPersonOf = {4, 1, 3, 2, 6, 5};

TEST(ListAccumulator, SortsMergesEqualValuesAndGivesEachPersonOnce) {
    ListAccumulator list;
    list.add("berg", 3);
    list.add("Ek", 2);
    list.add("Berg", 1);
    list.add("Ek", 2);  // the same record again
    list.add("BERG", 3);
    list.add("Alm", 4);
    list.add("Berg", 6);
    EXPECT_TRUE(list.contains("BERG"));
    EXPECT_FALSE(list.contains("bERG"));
    const ListAccumulator::FinishedList finished = list.finish(kPersonOf, false);
    // "Berg", "berg" and "BERG" are one row, spelled as the lowest record has it; record 3 came
    // in two of them and is one person.
    expectRows(finished, {{"Alm", {2}, false, 0}, {"Berg", {3, 4, 5}, false, 0}, {"Ek", {1}, false, 0}});
    EXPECT_FALSE(list.contains("Alm"));
    EXPECT_TRUE(list.finish(kPersonOf, false).rows.empty());
}

// Enough values that the index grows many times over.
TEST(ListAccumulator, FindsEveryValueAmongThousands) {
    constexpr int kValues = 5000;
    std::vector<std::int32_t> personOf;
    ListAccumulator list;
    for (std::uint32_t record = 1; record <= 2 * kValues; ++record) {
        list.add("name " + std::to_string(record % kValues), record);
        personOf.push_back(static_cast<std::int32_t>(record));
    }
    for (int value = 0; value < kValues; ++value) ASSERT_TRUE(list.contains("name " + std::to_string(value)));
    EXPECT_FALSE(list.contains("name"));
    const ListAccumulator::FinishedList finished = list.finish(personOf, false);
    ASSERT_EQ(finished.rows.size(), static_cast<std::size_t>(kValues));
    for (const ListAccumulator::Row& row : finished.rows) {
        const int value = std::stoi(std::string(row.text.substr(5)));
        const std::int32_t first = value == 0 ? kValues : value;
        EXPECT_EQ(std::vector<std::int32_t>(row.persons.begin(), row.persons.end()),
                  (std::vector<std::int32_t>{first, first + kValues}))
            << row.text;
    }
}

TEST(ListAccumulator, TreeListPutsPlacesUnderTheirFirstLevelRow) {
    ListAccumulator list;
    list.addPlace("Sverige", "", 1);
    list.addPlace("Amerika", "Boston", 2);
    list.addPlace("Amerika", "Chicago", 3);
    list.addPlace("Amerika", "Boston", 4);
    list.addPlace("R&B", "S&T", 5);
    expectRows(list.finish(kPersonOf, true), {{"Amerika", {1, 2, 3}, true, 0},
                                              {"Amerika&B, Boston", {1, 2}, false, 1},
                                              {"Amerika&B, Chicago", {3}, false, 1},
                                              {"R+B", {6}, true, 0},
                                              {"R+B&B, S+T", {6}, false, 4},
                                              {"Sverige", {4}, true, 0}});
}

TEST(ListAccumulator, RefusesAFirstLevelValueThatWouldSortAmongAnothersPlaces) {
    ListAccumulator list;
    list.addPlace("Amerika", "Boston", 1);
    list.addPlace("Amerika Nord", "", 2);
    EXPECT_THROW(list.finish(kPersonOf, true), CensusInputError);
}

}  // namespace
}  // namespace tessla
