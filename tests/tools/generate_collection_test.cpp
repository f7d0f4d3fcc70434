// tessla-db generate --censuses: a collection of censuses of one population into a directory, its usage
// errors, a directory in the way, and the truth file that the builder will not take for a census.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../storage/temp_dir.h"
#include "run_tool.h"

namespace tessla {
namespace {

using test::runTool;
namespace fs = std::filesystem;

TEST(GenerateCollection, RefusesBadUsageWithStatusOneAndWritesNothing) {
    const test::TempDir dir;
    const std::string out = dir.path() + "c";
    const std::vector<std::vector<std::string>> cases = {
        {"--censuses", "1890", "--persons", "100", "--out", out},
        {"--censuses", "1890,1880", "--persons", "100", "--out", out},
        {"--censuses", "1850,1890", "--persons", "100", "--out", out},
        {"--censuses", "1880,1890", "--persons", "100"},
        {"--censuses", "1880,1890", "--persons", "100", "--out", out, "--recording-noise", "x"},
        {"--censuses", "1880,1890", "--persons", "100", "--out", out, "--recording-noise", "11"},
        {"--persons", "100", "--out", out, "--recording-noise", "2"},
    };
    for (std::vector<std::string> arguments : cases) {
        arguments.insert(arguments.begin(), "generate");
        const auto run = runTool(arguments);
        EXPECT_EQ(run.status, 1) << arguments[2] << " " << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out)) << arguments[2];
    }
}

TEST(GenerateCollection, WritesTheCensusesAndTruthOnceAndTheBuilderRefusesTheTruth) {
    const test::TempDir dir;
    const std::string out = dir.path() + "c";
    const auto run = runTool(
        {"generate", "--censuses", "1880,1890", "--persons", "3000", "--recording-noise", "2", "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("1890: 3000"), std::string::npos) << run.err;
    for (const char* name : {"census-1880.csv", "census-1890.csv", "truth.tsv"}) {
        EXPECT_GT(fs::file_size(fs::path(out) / name), 0u) << name;
    }
    const auto again = runTool({"generate", "--censuses", "1880,1890", "--persons", "3000", "--out", out});
    EXPECT_EQ(again.status, 2) << "a directory that is not empty";
    const auto build = runTool({"build", "--csv", out + "/truth.tsv", "--out", dir.path() + "db"});
    EXPECT_EQ(build.status, 2) << build.err;
    EXPECT_FALSE(fs::exists(dir.path() + "db"));
}

TEST(GenerateCollection, BuildsEachCensusIntoAFolderOfItsYearWithTheCollectionsConfiguration) {
    const test::TempDir dir;
    const std::string collection = dir.path() + "collection";
    const auto run =
        runTool({"generate", "--censuses", "1890,1900", "--persons", "2000", "--build", collection});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string ini = test::fileText(collection + "/tessla.ini");
    for (const char* line :
         {"cdbasen=/", "folkrakning1=1890\n", "folkrakning2=1900\n", "namn2=Folkräkningen 1900"}) {
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
    }
    EXPECT_NE(ini.find("hdbasen2=" + collection + "/1900/hd/"), std::string::npos) << ini;
    EXPECT_TRUE(fs::exists(collection + "/truth.tsv"));
    EXPECT_FALSE(fs::exists(collection + "/census-1890.csv")) << "the census CSVs are not kept without --out";
    const auto inspect = runTool({"inspect", "--ini", collection + "/tessla.ini"});
    EXPECT_EQ(inspect.status, 0) << inspect.err;
    EXPECT_TRUE(inspect.out.starts_with("tessllista\topen\t2000\t" + collection + "/1890/"))
        << "the census nearest 1890 opens at start:\n"
        << inspect.out;
    // Each census's database knows its year.
    for (const char* year : {"1890", "1900"}) {
        std::ofstream(dir.path() + year + ".ini")
            << "[kataloger]\ncdbasen=" << collection << "/" << year << "/cd/\nhdbasen=" << collection << "/"
            << year << "/hd/\n";
        const auto census = runTool({"inspect", "--ini", dir.path() + year + ".ini"});
        EXPECT_NE(census.out.find(std::string("\nidentity\t") + year + "\t"), std::string::npos)
            << census.out;
    }
}

}  // namespace
}  // namespace tessla
