#include "base/configuration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "base/ini_file.h"

namespace tessla {
namespace {

namespace fs = std::filesystem;

class ConfigurationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tessla-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string directory() const { return dir_.string() + "/"; }
    void writeIni(const std::string& text) const {
        std::ofstream(dir_ / "tessla.ini", std::ios::binary) << text;
    }

    fs::path dir_;
};

TEST_F(ConfigurationTest, MissingFileGivesDefaults) {
    const Configuration config = readConfiguration(directory());
    EXPECT_EQ(config.programDirectory, directory());
    EXPECT_EQ(config.cdbasen, "");
    EXPECT_EQ(config.hdbasen, "");
    EXPECT_EQ(config.printLimit, 10000);
    EXPECT_EQ(config.exportLimit, 10000);
}

TEST_F(ConfigurationTest, ReadsDirectoriesAsWrittenAndCutsThemAt200) {
    const std::string longDir = "/" + std::string(250, 'x') + "/";
    writeIni("; database locations\r\n[Kataloger]\r\nCDBASEN = /media/cdrom \r\nhdbasen=" + longDir + "\r\n");
    const Configuration config = readConfiguration(directory());
    EXPECT_EQ(config.cdbasen, "/media/cdrom");  // no "/" added: paths are plain concatenation
    EXPECT_EQ(config.hdbasen, longDir.substr(0, 200));
}

TEST_F(ConfigurationTest, ClampsLimits) {
    struct Case {
        const char* value;
        std::int32_t expected;
    } cases[] = {
        {"-5", 0},   {"20000", 10000}, {"abc", 10000},         {"", 10000}, {"250", 250}, {"0", 0},
        {"+42", 42}, {"12x", 10000},   {"99999999999", 10000}, {" 7 ", 7},
    };
    for (const auto& c : cases) {
        writeIni(std::string("[limits]\nutskrift=") + c.value + "\nexport=" + c.value + "\n");
        const Configuration config = readConfiguration(directory());
        EXPECT_EQ(config.printLimit, c.expected) << c.value;
        EXPECT_EQ(config.exportLimit, c.expected) << c.value;
    }
}

// The numbered censuses of `[kataloger]`, as "year cd hd label" each, and the open one.
TEST_F(ConfigurationTest, ReadsTheCensusesOfACollection) {
    const std::string three =
        "folkrakning1=1880\ncdbasen1=/c/80/cd/\nhdbasen1=/c/80/hd/\nnamn1=Folkr\xC3\xA4kningen 1880\n"
        "folkrakning2=1890\ncdbasen2=/c/90/cd/\nhdbasen2=/c/90/hd/\n"
        "folkrakning3=1900\ncdbasen3=/c/00/cd/\nhdbasen3=/c/00/hd/\n";
    std::string ten;
    for (int k = 1; k <= 10; ++k)
        ten += "folkrakning" + std::to_string(k) + "=" + std::to_string(1860 + 10 * k) + "\ncdbasen" +
               std::to_string(k) + "=/c/" + std::to_string(k) + "/\n";
    struct Case {
        const char* name;
        std::string kataloger;
        std::vector<std::string> censuses;
        std::size_t open;
        std::string cdbasen;
    } cases[] = {
        {"none", "cdbasen=/c/db/cd/\nhdbasen=/c/db/hd/\n", {"0 /c/db/cd/ /c/db/hd/ "}, 0, "/c/db/cd/"},
        {"empty file", "", {"0   "}, 0, ""},
        {"one",
         "cdbasen=/c/90/cd/\nhdbasen=/c/90/hd/\nfolkrakning1=1890\ncdbasen1=/c/90/cd/\nhdbasen1=/c/90/hd/\n",
         {"1890 /c/90/cd/ /c/90/hd/ "},
         0,
         "/c/90/cd/"},
        {"three, the second at start",
         "cdbasen=/c/90/cd/\nhdbasen=/c/90/hd/\n" + three,
         {"1880 /c/80/cd/ /c/80/hd/ Folkr\xC3\xA4kningen 1880", "1890 /c/90/cd/ /c/90/hd/ ",
          "1900 /c/00/cd/ /c/00/hd/ "},
         1,
         "/c/90/cd/"},
        {"no start named: the first",
         three,
         {"1880 /c/80/cd/ /c/80/hd/ Folkr\xC3\xA4kningen 1880", "1890 /c/90/cd/ /c/90/hd/ ",
          "1900 /c/00/cd/ /c/00/hd/ "},
         0,
         "/c/80/cd/"},
        {"start not in the list leads it",
         "cdbasen=/c/db/cd/\nhdbasen=/c/db/hd/\nfolkrakning1=1880\ncdbasen1=/c/80/cd/\nhdbasen1=/c/80/hd/\n",
         {"0 /c/db/cd/ /c/db/hd/ ", "1880 /c/80/cd/ /c/80/hd/ "},
         0,
         "/c/db/cd/"},
        {"start differs in hd only",
         "cdbasen=/c/80/cd/\nhdbasen=/c/xx/hd/\nfolkrakning1=1880\ncdbasen1=/c/80/cd/\nhdbasen1=/c/80/hd/\n",
         {"0 /c/80/cd/ /c/xx/hd/ ", "1880 /c/80/cd/ /c/80/hd/ "},
         0,
         "/c/80/cd/"},
        {"a gap ends the list",
         "folkrakning1=1880\ncdbasen1=/c/80/\nfolkrakning2=1890\nhdbasen2=/c/90/\nfolkrakning3=1900\n"
         "cdbasen3=/c/00/\n",
         {"1880 /c/80/  "},
         0,
         "/c/80/"},
        {"a tenth is not read",
         ten,
         {"1870 /c/1/  ", "1880 /c/2/  ", "1890 /c/3/  ", "1900 /c/4/  ", "1910 /c/5/  ", "1920 /c/6/  ",
          "1930 /c/7/  ", "1940 /c/8/  ", "1950 /c/9/  "},
         0,
         "/c/1/"},
        {"a label not in UTF-8 is Windows-1252, a bad year none",
         "folkrakning1=18x0\ncdbasen1=/c/80/\nnamn1=R\xE4kning \x96 1880\n",
         {"0 /c/80/  R\xC3\xA4kning \xE2\x80\x93 1880"},
         0,
         "/c/80/"},
    };
    for (const Case& c : cases) {
        writeIni("[limits]\nexport=12\n[kataloger]\n" + c.kataloger);
        const Configuration config = readConfiguration(directory());
        std::vector<std::string> censuses;
        for (const Census& census : config.censuses)
            censuses.push_back(std::to_string(census.year) + " " + census.cdbasen + " " + census.hdbasen +
                               " " + census.label.str());
        EXPECT_EQ(censuses, c.censuses) << c.name;
        EXPECT_EQ(config.openCensus, c.open) << c.name;
        EXPECT_EQ(config.cdbasen, c.cdbasen) << c.name;
        EXPECT_EQ(config.exportLimit, 12) << c.name;
    }
}

TEST_F(ConfigurationTest, OpeningAnotherCensusKeepsTheLimits) {
    writeIni(
        "[limits]\nutskrift=7\n[kataloger]\ncdbasen1=/a/cd/\nhdbasen1=/a/hd/\ncdbasen2=/b/cd/\nhdbasen2=/b/"
        "hd/\n");
    const Configuration config = readConfiguration(directory());
    const Configuration second = withCensusOpen(config, 1);
    EXPECT_EQ(second.cdbasen, "/b/cd/");
    EXPECT_EQ(second.hdbasen, "/b/hd/");
    EXPECT_EQ(second.openCensus, 1u);
    EXPECT_EQ(second.printLimit, 7);
    EXPECT_EQ(second.censuses, config.censuses);
    EXPECT_EQ(withCensusOpen(config, 2).cdbasen, "/a/cd/");  // outside: unchanged
}

TEST_F(ConfigurationTest, ACollectionIsWrittenWholeAndReadBack) {
    const std::vector<Census> censuses = {
        {1880, "/c/80/cd/", "/c/80/hd/", Utf8("Folkr\xC3\xA4kningen 1880")},
        {1890, "/c/90/cd/", "/c/90/hd/", Utf8()},
        {1900, "/c/00/cd/", "/c/00/hd/", Utf8("1900")},
    };
    const std::string path = (dir_ / "collection/tessla.ini").string();
    ASSERT_EQ(writeCollectionConfiguration(path, censuses, 1), "");
    const Configuration config = readConfigurationFile(path);
    EXPECT_EQ(config.censuses, censuses);
    EXPECT_EQ(config.openCensus, 1u);
    EXPECT_EQ(config.hdbasen, "/c/90/hd/");

    // What cannot be read back as written leaves the file as it was.
    std::vector<Census> broken = censuses;
    broken[2].label = Utf8("two\nlines");
    std::vector<Census> tooMany(10, censuses[0]);
    for (const auto& [list, start] :
         {std::pair{broken, std::size_t{0}}, std::pair{tooMany, std::size_t{0}},
          std::pair{censuses, std::size_t{3}}, std::pair{std::vector<Census>{}, std::size_t{0}}}) {
        EXPECT_NE(writeCollectionConfiguration(path, list, start), "");
        EXPECT_EQ(readConfigurationFile(path).censuses, censuses);
    }
    EXPECT_FALSE(fs::exists(dir_ / "collection/.tessla.ini.new"));
}

TEST(IniFileTest, FirstKeyWinsAndSectionsAreSeparate) {
    IniFile ini;
    ini.parse("[a]\nkey=1\nkey=2\n[b]\nkey=3\nnoequals\n# comment=4\n");
    EXPECT_EQ(ini.readString("A", "KEY", "-"), "1");
    EXPECT_EQ(ini.readString("b", "key", "-"), "3");
    EXPECT_EQ(ini.readString("c", "key", "-"), "-");
    EXPECT_EQ(ini.readString("b", "# comment", "-"), "-");
    EXPECT_FALSE(ini.load("/nonexistent/tessla.ini"));
}

TEST(ProgramDirectoryTest, IsTheTestExecutablesDirectoryWithASlash) {
    const std::string dir = programDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(fs::path(dir).parent_path(), fs::canonical("/proc/self/exe").parent_path());
}

// HOME and the XDG variables pointed at a temporary directory for one test, restored after it.
class ConfigurationLookupTest : public ConfigurationTest {
  protected:
    void SetUp() override {
        ConfigurationTest::SetUp();
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
            ::unsetenv(name);
        }
        ::setenv("HOME", (dir_ / "home").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
        ConfigurationTest::TearDown();
    }
    // The environment's places, with the program directory and the system file moved into the
    // temporary directory.
    ConfigurationPlaces places() const {
        ConfigurationPlaces places = configurationPlacesFromEnvironment();
        places.programDirectory = (dir_ / "bin").string() + "/";
        places.systemFile = (dir_ / "etc/tessla/tessla.ini").string();
        return places;
    }
    std::string touch(const std::string& relative) const {
        const fs::path file = dir_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "[kataloger]\n";
        return file.string();
    }

    static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TESSLA_INI"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(ConfigurationLookupTest, TesslaIniThenBesideTheProgramThenTheUsersFileThenTheSystemFile) {
    struct Case {
        bool tesslaIni, beside, user, system;
        const char* expected;  // relative to the temporary directory
    } cases[] = {
        {true, true, true, true, "named.ini"},  // TESSLA_INI wins, even when the file is missing
        {false, true, true, true, "bin/tessla.ini"},
        {false, false, true, true, "home/.config/tessla/tessla.ini"},
        {false, false, false, true, "etc/tessla/tessla.ini"},
        {false, false, false, false, "home/.config/tessla/tessla.ini"},  // none: the user's, to be written
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_);
        if (c.tesslaIni) ::setenv("TESSLA_INI", (dir_ / "named.ini").c_str(), 1);
        if (c.beside) touch("bin/tessla.ini");
        if (c.user) touch("home/.config/tessla/tessla.ini");
        if (c.system) touch("etc/tessla/tessla.ini");
        EXPECT_EQ(configurationFilePath(places()), (dir_ / c.expected).string()) << c.expected;
        ::unsetenv("TESSLA_INI");
    }
}

TEST_F(ConfigurationLookupTest, XdgVariablesCountOnlyWhenAbsolute) {
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    const std::string user = touch("config/tessla/tessla.ini");
    touch("home/.config/tessla/tessla.ini");
    EXPECT_EQ(configurationFilePath(places()), user);
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(userConfigurationPath(places()), (dir_ / "home/.config/tessla/tessla.ini").string());
    ::unsetenv("HOME");
    EXPECT_EQ(userConfigurationPath(places()), "");

    const std::string data = (dir_ / "data").string();
    EXPECT_EQ(sampleDatabaseDirectory(data.c_str(), "/home/u"), data + "/tessla/sample/");
    EXPECT_EQ(sampleDatabaseDirectory(nullptr, "/home/u"), "/home/u/.local/share/tessla/sample/");
    EXPECT_EQ(sampleDatabaseDirectory("data", "/home/u/"), "/home/u/.local/share/tessla/sample/");
    EXPECT_EQ(sampleDatabaseDirectory(nullptr, nullptr), "");
}

TEST_F(ConfigurationLookupTest, TheUsersFileNamesTheChosenDatabaseAndNothingElseIsWritten) {
    const std::string user = userConfigurationPath(places());
    touch("home/.config/tessla/tessla.ini");  // an older choice is replaced
    EXPECT_EQ(writeUserConfiguration(user, "/srv/census/db"), "");
    const Configuration config = readConfigurationFile(user);
    EXPECT_EQ(config.cdbasen, "/srv/census/db/cd/");
    EXPECT_EQ(config.hdbasen, "/srv/census/db/hd/");
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    EXPECT_EQ(files, std::vector<std::string>{user});

    touch("blocked");  // a file where the folder should be
    EXPECT_NE(writeUserConfiguration((dir_ / "blocked/tessla.ini").string(), "/srv/census/db"), "");
}

TEST(DatabaseDirectoryFits, TheCdAndHdPathsMayHave128Characters) {
    const std::string longest = "/" + std::string(kComponentDirectoryMax - 5, 'x');  // + "/cd/" = 128
    EXPECT_TRUE(databaseDirectoryFits(longest));
    EXPECT_TRUE(databaseDirectoryFits(longest + "/"));
    EXPECT_FALSE(databaseDirectoryFits(longest + "y"));
    EXPECT_EQ(cdDirectoryOf(longest).size(), kComponentDirectoryMax);
    EXPECT_EQ(hdDirectoryOf("/d/"), "/d/hd/");
}

}  // namespace
}  // namespace tessla
