#include "view/census_counts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "collection_fixture.h"
#include "test_text.h"

namespace tessla {
namespace {

using test::collectionPerson;
using State = OtherCount::State;

TEST(CensusCountsTest, GroupsDigitsByThreeWithNoBreakSpaces) {
    const struct {
        std::int64_t n;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1\u00a0000"},
                 {1203, "1\u00a0203"},
                 {123456, "123\u00a0456"},
                 {5136441, "5\u00a0136\u00a0441"},
                 {-1203, "-1\u00a0203"}};
    for (const auto& c : cases) EXPECT_EQ(groupedNumber(c.n), c.text) << c.n;
}

std::vector<Census> threeCensuses() {
    return {{1880, "/a/", "/a/", Utf8()},
            {1890, "/b/", "/b/", Utf8("Folkräkningen 1890")},
            {0, "/c/", "/c/", Utf8()}};
}

TEST(CensusCountsTest, NamesEachCensusByLabelYearOrPlace) {
    const std::vector<Census> censuses = threeCensuses();
    const struct {
        std::size_t index;
        Language language;
        const char* name;
        const char* heading;
    } cases[] = {
        {0, Language::Swedish, "Folkräkning 1880", "Folkräkning 1880"},
        {0, Language::English, "Census of 1880", "Census of 1880"},
        {1, Language::Swedish, "Folkräkningen 1890", "Folkräkning 1890"},
        {1, Language::English, "Folkräkningen 1890", "Census of 1890"},
        {2, Language::Swedish, "Folkräkning 3", "Folkräkning 3"},
        {2, Language::English, "Census 3", "Census 3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(censusName(c.language, censuses, c.index), c.name) << c.index;
        EXPECT_EQ(censusHeading(c.language, censuses, c.index), c.heading) << c.index;
    }
}

TEST(CensusCountsTest, LineTellsTheOpenCensusAndTheSameSearchElsewhere) {
    std::vector<Census> censuses = threeCensuses();
    censuses[2].year = 1900;
    const std::vector<OtherCount> counted = {{0, State::Counted, 1203}, {2, State::Counted, 1377}};
    const std::vector<OtherCount> mixed = {{0, State::Counting, 0}, {2, State::NotCounted, 0}};
    const struct {
        Language language;
        std::vector<OtherCount> counts;
        const char* text;
    } cases[] = {
        {Language::Swedish, {}, "Folkräkning 1890"},
        {Language::English, {}, "Census of 1890"},
        {Language::Swedish, counted,
         "Folkräkning 1890 — samma sökning i 1880: 1\u00a0203 · 1900: 1\u00a0377"},
        {Language::English, counted,
         "Census of 1890 — the same search in 1880: 1\u00a0203 · 1900: 1\u00a0377"},
        {Language::Swedish, mixed, "Folkräkning 1890 — samma sökning i 1880: … · 1900: –"},
    };
    for (const auto& c : cases) EXPECT_EQ(countsLine(c.language, censuses, 1, c.counts).text(), c.text);

    const CountsLine line = countsLine(Language::Swedish, censuses, 1, mixed);
    ASSERT_EQ(line.parts.size(), 2u);
    EXPECT_FALSE(line.parts[0].clickable);
    EXPECT_FALSE(line.parts[1].clickable);
    EXPECT_EQ(line.parts[1].census, 2u);
    EXPECT_TRUE(countsLine(Language::Swedish, censuses, 1, counted).parts[1].clickable);
}

TEST(CensusCountsTest, ListPicksAmongTheCriteriaAreFound) {
    PersonSearch typed;
    typed.lastName.text = "Berg";
    PersonSearch picked = typed;
    picked.residence = {"Alunda", true, PlaceKind::Parish};
    ChildSearch child;
    child.siblingFirstNames = {"Anna", true, PlaceKind::Parish};
    EXPECT_FALSE(hasListPicks(CensusSearch(typed)));
    EXPECT_TRUE(hasListPicks(CensusSearch(picked)));
    EXPECT_TRUE(hasListPicks(CensusSearch(child)));
    EXPECT_FALSE(hasListPicks(CensusSearch(ChildSearch{})));
}

// Three censuses: Berg twice, three times and five times; Lind once in 1880 alone. The 1890 census
// is open in these tests, and the counter counts the other two.
class OtherCensusCounterTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const auto bergs = [](int n) {
            std::vector<test::CensusRow> rows;
            for (int k = 0; k < n; ++k)
                rows.push_back(collectionPerson("Berg", "Per", "1850", std::to_string(k + 1)));
            return rows;
        };
        std::vector<test::CensusRow> first = bergs(2);
        first.push_back(collectionPerson("Lind", "Olof", "1840", "9"));
        collection_ = new test::CollectionFixture({{1880, first}, {1890, bergs(3)}, {1900, bergs(5)}}, 1);
    }
    static void TearDownTestSuite() {
        delete collection_;
        collection_ = nullptr;
    }

    static std::vector<Configuration> configurations() {
        const Configuration config = readConfigurationFile(collection_->iniPath());
        std::vector<Configuration> each;
        for (std::size_t k = 0; k < config.censuses.size(); ++k) each.push_back(withCensusOpen(config, k));
        return each;
    }
    static CensusSearch lastName(const char* name) {
        PersonSearch search;
        search.lastName.text = name;
        return search;
    }

    // Collects the counts the worker reports, and waits for them.
    struct Heard {
        std::mutex mutex;
        std::condition_variable arrived;
        std::vector<std::pair<std::uint64_t, OtherCount>> counts;

        OtherCensusCounter::Counted callback() {
            return [this](std::uint64_t request, const OtherCount& count) {
                const std::lock_guard lock(mutex);
                counts.emplace_back(request, count);
                arrived.notify_all();
            };
        }
        // The counts of `request`, once `n` of them have arrived.
        std::vector<OtherCount> of(std::uint64_t request, std::size_t n) {
            std::unique_lock lock(mutex);
            std::vector<OtherCount> found;
            arrived.wait_for(lock, std::chrono::seconds(30), [&] {
                found.clear();
                for (const auto& [number, count] : counts)
                    if (number == request) found.push_back(count);
                return found.size() >= n;
            });
            return found;
        }
    };

    static test::CollectionFixture* collection_;
};

test::CollectionFixture* OtherCensusCounterTest::collection_ = nullptr;

TEST_F(OtherCensusCounterTest, CountsTheSearchInEveryOtherCensusInTheirOrder) {
    Heard heard;
    OtherCensusCounter counter(configurations(), heard.callback());
    const std::uint64_t berg = counter.request(1, lastName("Berg"));
    EXPECT_THAT(heard.of(berg, 2),
                ::testing::ElementsAre(OtherCount{0, State::Counted, 2}, OtherCount{2, State::Counted, 5}));
    const std::uint64_t lind = counter.request(1, lastName("Lind"));
    EXPECT_GT(lind, berg);
    EXPECT_THAT(heard.of(lind, 2),
                ::testing::ElementsAre(OtherCount{0, State::Counted, 1}, OtherCount{2, State::Counted, 0}));
    // Another census open: the one open before is counted, the new one is not.
    const std::uint64_t fromFirst = counter.request(0, lastName("Berg"));
    EXPECT_THAT(heard.of(fromFirst, 2),
                ::testing::ElementsAre(OtherCount{1, State::Counted, 3}, OtherCount{2, State::Counted, 5}));
}

TEST_F(OtherCensusCounterTest, ListPicksAndUnusableCensusesAreNotCounted) {
    std::vector<Configuration> censuses = configurations();
    censuses[2].cdbasen = collection_->directory(1900) + "/missing/";
    Heard heard;
    OtherCensusCounter counter(censuses, heard.callback());
    const std::uint64_t typed = counter.request(1, lastName("Berg"));
    EXPECT_THAT(heard.of(typed, 2), ::testing::ElementsAre(OtherCount{0, State::Counted, 2},
                                                           OtherCount{2, State::NotCounted, 0}));
    PersonSearch picked;
    picked.lastName = {"Berg", true, PlaceKind::Parish};
    const std::uint64_t picks = counter.request(1, picked);
    EXPECT_THAT(heard.of(picks, 2), ::testing::ElementsAre(OtherCount{0, State::NotCounted, 0},
                                                           OtherCount{2, State::NotCounted, 0}));
}

TEST_F(OtherCensusCounterTest, ANewerRequestOrACancelLeavesTheOlderOneUnheard) {
    Heard heard;
    std::uint64_t issued = 0;
    {
        OtherCensusCounter counter(configurations(), heard.callback(), 40);
        const std::uint64_t first = counter.request(1, lastName("Berg"));
        const std::uint64_t second = counter.request(1, lastName("Lind"));
        EXPECT_EQ(first, 41u);
        EXPECT_EQ(counter.current(), second);
        heard.of(second, 2);
        counter.cancel();
        EXPECT_EQ(counter.current(), 0u);
        issued = counter.issued();
        // Destroyed with a request pending: the worker stops and is waited for.
        counter.request(1, lastName("Berg"));
    }
    EXPECT_EQ(issued, 42u);
    // Whatever the worker reported of the first request came before the second was made; after it,
    // only the second request's counts.
    const std::lock_guard lock(heard.mutex);
    bool secondBegun = false;
    for (const auto& [number, count] : heard.counts) {
        if (number == 42) secondBegun = true;
        if (secondBegun) {
            EXPECT_NE(number, 41u);
        }
    }
}

}  // namespace
}  // namespace tessla
