// Several censuses of one simulated population: the files and the truth, the simulated rates against the
// published figures the simulation cites, and what the recording does to one person between two censuses.

#include "builder/census_collection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "builder/build_error.h"
#include "csv_rows.h"

namespace tessla {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of this process's own: ctest runs each test of a suite in a process of its own, side by side.
fs::path scratch(const std::string& name) {
    const fs::path path =
        fs::path(::testing::TempDir()) / ("tessla-collection-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(path);
    return path;
}

// A written person: the fields by name, and the person id the truth gives the row.
struct Row {
    std::map<std::string, std::string> fields;
    std::string id;
    const std::string& operator[](const std::string& name) const { return fields.at(name); }
};

std::string trim(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(' ');
    return begin == std::string::npos ? std::string()
                                      : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The four-digit year in a written birth year ("1850", "omkr. 1850", "1850?"); 0 when there is none.
int yearIn(const std::string& text) {
    for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
        if (std::all_of(text.begin() + i, text.begin() + i + 4, [](char c) { return std::isdigit(c); })) {
            return std::stoi(text.substr(i, 4));
        }
    }
    return 0;
}

// A collection of 1880, 1890 and 1900 with 100 000 persons in 1890, read back whole.
class CollectionTest : public ::testing::Test {
  protected:
    static constexpr std::uint64_t kPersons = 100000;

    static void SetUpTestSuite() {
        directory_ = new fs::path(scratch("rates"));
        report_ =
            new SimulationReport(generateCollection({{1880, 1890, 1900}, kPersons, 1890, 1.0}, *directory_));
        censuses_ = new std::map<int, std::vector<Row>>;
        std::istringstream truth(readFile(*directory_ / "truth.tsv"));
        for (int year : {1880, 1890, 1900}) {
            const std::vector<test::CsvRow> rows =
                test::parseCsv(readFile(*directory_ / censusFileName(year)));
            std::vector<Row>& census = (*censuses_)[year];
            for (std::size_t r = 1; r < rows.size(); ++r) {
                Row row;
                for (std::size_t c = 0; c < rows[0].size(); ++c) row.fields[rows[0][c]] = rows[r][c];
                std::string truthYear, postId;
                std::getline(truth, truthYear, '\t');
                std::getline(truth, postId, '\t');
                std::getline(truth, row.id);
                EXPECT_EQ(truthYear, std::to_string(year));
                EXPECT_EQ(postId, row["POSTID"]) << "truth line out of step with the census";
                census.push_back(std::move(row));
            }
        }
        std::string rest;
        EXPECT_FALSE(std::getline(truth, rest)) << "truth longer than the censuses";
    }
    static void TearDownTestSuite() {
        fs::remove_all(*directory_);
        delete directory_;
        delete report_;
        delete censuses_;
    }

    // The persons of census `a` found again in census `b`, as pairs of rows.
    static std::vector<std::pair<const Row*, const Row*>> pairs(int a, int b) {
        std::map<std::string, const Row*> later;
        for (const Row& row : censuses_->at(b)) later[row.id] = &row;
        std::vector<std::pair<const Row*, const Row*>> found;
        for (const Row& row : censuses_->at(a)) {
            const auto match = later.find(row.id);
            if (match != later.end()) found.emplace_back(&row, match->second);
        }
        return found;
    }

    static double perThousandYears(std::uint64_t events) {
        return 1000.0 * static_cast<double>(events) / static_cast<double>(report_->personYears);
    }

    static fs::path* directory_;
    static SimulationReport* report_;
    static std::map<int, std::vector<Row>>* censuses_;
};

fs::path* CollectionTest::directory_ = nullptr;
SimulationReport* CollectionTest::report_ = nullptr;
std::map<int, std::vector<Row>>* CollectionTest::censuses_ = nullptr;

TEST_F(CollectionTest, WritesEachCensusAndATruthWithUniqueIdsAndThePersonsAskedIn1890) {
    EXPECT_EQ(censuses_->at(1890).size(), kPersons);
    EXPECT_EQ(report_->censusPersons,
              (std::vector<std::uint64_t>{censuses_->at(1880).size(), kPersons, censuses_->at(1900).size()}));
    std::set<std::string> postIds;
    for (const auto& [year, census] : *censuses_) {
        std::set<std::string> ids;
        for (const Row& row : census) {
            EXPECT_TRUE(postIds.insert(row["POSTID"]).second) << row["POSTID"];
            EXPECT_TRUE(ids.insert(row.id).second) << "person " << row.id << " twice in " << year;
        }
    }
    // The population grows as Sweden's did, 4 565 668 in 1880 and 5 136 441 in 1900 against 4 784 981.
    EXPECT_NEAR(static_cast<double>(censuses_->at(1880).size()) / kPersons, 0.954, 0.02);
    EXPECT_NEAR(static_cast<double>(censuses_->at(1900).size()) / kPersons, 1.073, 0.03);
    EXPECT_LT(std::abs(report_->anchorAdjustment), static_cast<std::int64_t>(kPersons / 33));
}

TEST_F(CollectionTest, SimulatedRatesFallWithinThePublishedFigures) {
    // Deaths 16.9 per thousand in 1881-90, 18.8 in 1871-80; births 28.5 per thousand in 1876-1900.
    EXPECT_GE(perThousandYears(report_->deaths), 15.0);
    EXPECT_LE(perThousandYears(report_->deaths), 19.5);
    EXPECT_GE(perThousandYears(report_->births), 25.0);
    EXPECT_LE(perThousandYears(report_->births), 32.0);
    const double infants = 1000.0 * report_->infantDeaths / report_->births;
    EXPECT_GE(infants, 80.0);
    EXPECT_LE(infants, 130.0);
    const double outside = static_cast<double>(report_->birthsOutsideMarriage) / report_->births;
    EXPECT_GE(outside, 0.04);
    EXPECT_LE(outside, 0.14);
    // Emigration about 8 per thousand a year in the 1880s and 4 to 5 in the 1890s; 60 % men; families a
    // quarter to a third.
    EXPECT_GE(perThousandYears(report_->emigrants), 4.5);
    EXPECT_LE(perThousandYears(report_->emigrants), 8.5);
    const double men = static_cast<double>(report_->emigrantMen) / report_->emigrants;
    EXPECT_GE(men, 0.55);
    EXPECT_LE(men, 0.66);
    const double families = static_cast<double>(report_->emigrantsInFamilies) / report_->emigrants;
    EXPECT_GE(families, 0.20);
    EXPECT_LE(families, 0.40);
    // First marriages about 28 for men and 26 for women, later in the west.
    const double menAge = static_cast<double>(report_->marriageAgeSum[0]) / (report_->firstMarriages / 2.0);
    const double womenAge = static_cast<double>(report_->marriageAgeSum[1]) / (report_->firstMarriages / 2.0);
    const double westAge = static_cast<double>(report_->westMarriageAgeSum) / report_->westMarriages;
    EXPECT_GE(menAge, 27.0);
    EXPECT_LE(menAge, 30.5);
    EXPECT_GE(womenAge, 24.5);
    EXPECT_LE(womenAge, 28.0);
    EXPECT_GE(westAge - menAge, 0.5);
    EXPECT_LE(westAge - menAge, 2.0);
}

TEST_F(CollectionTest, OnePersonKeepsSexAndNearlyAlwaysABirthYearWithinThree) {
    for (const auto& [a, b] : {std::pair{1880, 1890}, {1890, 1900}, {1880, 1900}}) {
        std::size_t compared = 0, within = 0, exact = 0;
        const auto found = pairs(a, b);
        EXPECT_GT(found.size(), censuses_->at(a).size() * (b - a == 10 ? 7 : 5) / 10) << a << "-" << b;
        for (const auto& [before, after] : found) {
            ASSERT_EQ((*before)["GENUS"], (*after)["GENUS"]) << "person " << before->id;
            const int y0 = yearIn((*before)["FODAR"]), y1 = yearIn((*after)["FODAR"]);
            if (y0 == 0 || y1 == 0) continue;
            ++compared;
            within += std::abs(y0 - y1) <= 3;
            exact += y0 == y1;
        }
        EXPECT_GE(static_cast<double>(within) / compared, 0.995) << a << "-" << b;
        // The recording does differ: not every year agrees.
        EXPECT_LT(static_cast<double>(exact) / compared, 0.98) << a << "-" << b;
    }
}

TEST_F(CollectionTest, WomenWhoMarriedAreRecordedUnderAnotherSurnameAsModelled) {
    std::size_t brides = 0, renamed = 0;
    for (const auto& [a, b] : {std::pair{1880, 1890}, {1890, 1900}}) {
        for (const auto& [before, after] : pairs(a, b)) {
            if ((*before)["GENUS"] != "K" || (*before)["CIVST"] != "O" || (*after)["CIVST"] != "G") continue;
            ++brides;
            renamed += trim((*before)["ENAMN"]) != trim((*after)["ENAMN"]);
        }
    }
    ASSERT_GT(brides, 1000u);
    const double observed = static_cast<double>(renamed) / brides;
    const double modelled = static_cast<double>(report_->bridesRenamed) / report_->brides;
    EXPECT_NEAR(observed, modelled, 0.04);
    EXPECT_GE(observed, 0.55);
    EXPECT_LE(observed, 0.95);
}

TEST(CollectionYears, AreCheckedBeforeAnythingIsWritten) {
    EXPECT_EQ(parseCensusYears("1880,1890,1900"), (std::vector<int>{1880, 1890, 1900}));
    for (const char* bad : {"1890", "1890,1880", "1880,1880", "1850,1860", "1920,1940", "1880,,1890", "1880,",
                            "18x0,1890", "1860,1870,1880,1890,1900,1910,1920,1930,1931"}) {
        EXPECT_THROW(parseCensusYears(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(anchorCensusYear({1860, 1870}), 1870);
    EXPECT_EQ(anchorCensusYear({1885, 1895}), 1885);
    EXPECT_EQ(anchorCensusYear({1880, 1890, 1900}), 1890);
    // 5 M in 1890 fits with 1900 (about 5.4 M), 6 M does not; a collection up to 1930 holds fewer.
    EXPECT_GE(collectionPersonsMax({1880, 1890, 1900}), 5'000'000u);
    EXPECT_LT(collectionPersonsMax({1880, 1890, 1900}), 6'000'000u);
    EXPECT_LT(collectionPersonsMax({1890, 1930}), collectionPersonsMax({1880, 1890, 1900}));
}

TEST(CollectionFiles, SameSeedSameBytesAndNothingLeftWhenRefusedOrStopped) {
    const fs::path a = scratch("a"), b = scratch("b");
    generateCollection({{1890, 1900}, 2000, 5, 1.0}, a.string());
    generateCollection({{1890, 1900}, 2000, 5, 1.0}, b.string());
    for (const std::string name : {"census-1890.csv", "census-1900.csv", "truth.tsv"}) {
        EXPECT_EQ(readFile(a / name), readFile(b / name)) << name;
    }
    EXPECT_THROW(generateCollection({{1890, 1900}, 2000, 5, 1.0}, a.string()), std::invalid_argument)
        << "a directory that is not empty";
    const fs::path stopped = scratch("stopped");
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(generateCollection({{1880, 1890}, 2000, 5, 1.0}, stopped.string(), {}, stop.get_token()),
                 BuildCancelled);
    EXPECT_FALSE(fs::exists(stopped));
    fs::remove_all(a);
    fs::remove_all(b);
}

}  // namespace
}  // namespace tessla
