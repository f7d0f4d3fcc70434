#include "database/database_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../census_fixture.h"
#include "base/digest.h"
#include "database/database_check.h"
#include "storage/little_endian.h"

namespace tessla {
namespace {

namespace fs = std::filesystem;
namespace fmt = identity_format;

std::vector<test::CensusRow> persons(int count) {
    std::vector<test::CensusRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"POSTID", std::to_string(i)}, {"HUSHNR", std::to_string(i)}, {"ENAMN", "Berg"}});
    return rows;
}

TEST(DatabaseIdentityTest, ABuildWritesItsYearPersonsAndABuildOfItsOwn) {
    test::CensusFixture fixture(persons(3), {}, 1880);
    const DatabaseIdentity& identity = fixture.db().identity();
    EXPECT_EQ(identity.censusYear, 1880);
    EXPECT_EQ(identity.persons, 3u);
    ASSERT_TRUE(identity.build.has_value());
    EXPECT_NE(*identity.build, 0u);
    // Read again from the file, and written and read back whole.
    const std::string hd = readConfigurationFile(fixture.iniPath()).hdbasen;
    EXPECT_EQ(readDatabaseIdentity(hd, 3).identity, identity);
    EXPECT_EQ(parseDatabaseIdentity(identityBytes(identity)).identity, identity);

    // Another build of the same census, and one of another census, are other builds.
    test::CensusFixture again(persons(3), {}, 1880);
    test::CensusFixture other(persons(4), {}, 1880);
    EXPECT_NE(again.db().identity().build, identity.build);
    EXPECT_NE(other.db().identity().build, identity.build);
}

TEST(DatabaseIdentityTest, ADatabaseWithoutAnIdentityIsACensusOf1890WithoutABuild) {
    test::CensusFixture fixture(persons(3), {}, 1900);
    const Configuration config = readConfigurationFile(fixture.iniPath());
    fixture.db().close();
    ASSERT_TRUE(fs::remove(identityFilePath(config.hdbasen)));
    Database db(nullptr);
    ASSERT_EQ(openCheckedDatabase(db, config), std::nullopt);
    EXPECT_EQ(db.identity(), (DatabaseIdentity{1890, 3, std::nullopt}));
    EXPECT_FALSE(fs::exists(identityFilePath(config.hdbasen))) << "opening creates no identity";
}

// An identity's bytes with the digest made anew, as a writer of another layout would make them.
std::vector<std::uint8_t> resealed(std::vector<std::uint8_t> bytes) {
    Digest digest;
    digest.add(std::span<const std::uint8_t>(bytes).first(fmt::kDigestOffset));
    putFixed64(bytes.data() + fmt::kDigestOffset, digest.value());
    return bytes;
}

TEST(DatabaseIdentityTest, ADamagedIdentityIsRefusedSayingWhatIsWrong) {
    const std::vector<std::uint8_t> good = identityBytes({1880, 3, 0x0123'4567'89AB'CDEFULL});
    struct Case {
        const char* what;
        std::function<std::vector<std::uint8_t>()> bytes;
        const char* problem;
    } cases[] = {
        {"empty", [] { return std::vector<std::uint8_t>{}; }, "is not 32 bytes long"},
        {"cut short", [&] { return std::vector<std::uint8_t>(good.begin(), good.end() - 1); },
         "is not 32 bytes long"},
        {"longer",
         [&] {
             auto bytes = good;
             bytes.push_back(0);
             return bytes;
         },
         "is not 32 bytes long"},
        {"another file",
         [&] {
             auto bytes = good;
             bytes[0] = 'X';
             return bytes;
         },
         "is no database identity"},
        {"a later layout",
         [&] {
             auto bytes = good;
             putFixed32(bytes.data() + fmt::kVersionOffset, 2);
             return resealed(bytes);
         },
         "is of another layout (version 2)"},
        {"a bit of the build flipped",
         [&] {
             auto bytes = good;
             bytes[fmt::kBuildOffset + 3] ^= 0x10;
             return bytes;
         },
         "is garbled"},
        {"a year changed",
         [&] {
             auto bytes = good;
             putFixed32(bytes.data() + fmt::kYearOffset, 1890);
             return bytes;
         },
         "is garbled"},
        {"a year before the census years",
         [] {
             return identityBytes({1850, 3, 7});
         },
         "names the census year 1850, not one of 1860-1930"},
        {"a year that is negative as a signed number",
         [] {
             return identityBytes({-1, 3, 7});
         },
         "names the census year 4294967295, not one of 1860-1930"},
        {"no build",
         [] {
             return identityBytes({1880, 3, 0});
         },
         "names no build"},
        {"other persons",
         [] {
             return identityBytes({1880, 4, 7});
         },
         "counts 4 persons, the master list 3"},
    };
    for (const Case& c : cases) {
        const test::TempDir dir;
        test::writeBytes(identityFilePath(dir.path()), c.bytes());
        const IdentityReading reading = readDatabaseIdentity(dir.path(), 3);
        EXPECT_EQ(reading.identity, std::nullopt) << c.what;
        EXPECT_EQ(reading.problem, identityFilePath(dir.path()) + " " + c.problem) << c.what;
    }
    const test::TempDir dir;
    test::writeBytes(identityFilePath(dir.path()), good);
    EXPECT_EQ(readDatabaseIdentity(dir.path(), 3).problem, "") << "the untouched bytes are good";
}

TEST(DatabaseIdentityTest, ADatabaseWithADamagedIdentityDoesNotOpen) {
    test::CensusFixture fixture(persons(3));
    const Configuration config = readConfigurationFile(fixture.iniPath());
    fixture.db().close();
    const std::string path = identityFilePath(config.hdbasen);
    std::vector<std::uint8_t> bytes = test::readBytes(path);
    bytes[fmt::kPersonsOffset] ^= 1;
    test::writeBytes(path, bytes);

    Database db(nullptr);
    const auto problem = openCheckedDatabase(db, config);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, DatabaseProblem::Kind::BadIdentity);
    EXPECT_EQ(describeDatabaseProblem(*problem),
              "the database's identity cannot be used: " + path + " is garbled");
    EXPECT_FALSE(db.isOpen());
}

}  // namespace
}  // namespace tessla
