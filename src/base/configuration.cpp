#include "base/configuration.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/cp1252.h"
#include "base/ini_file.h"

namespace tessla {
namespace {

namespace fs = std::filesystem;

std::string withTrailingSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

// An XDG base directory with "/": the variable's value when it is absolute, else `fallback` in
// the home directory; empty when neither is absolute.
std::string xdgDirectory(const std::string& value, const std::string& home, std::string_view fallback) {
    if (!value.empty() && value.front() == '/') return withTrailingSlash(value);
    if (!home.empty() && home.front() == '/') return withTrailingSlash(home) + std::string(fallback) + "/";
    return {};
}

std::string directoryValue(const IniFile& ini, std::string_view key) {
    std::string value = ini.readString("kataloger", key, "");
    if (value.size() > kDirectoryValueMax) value.resize(kDirectoryValueMax);
    return value;
}

std::int32_t limitValue(const IniFile& ini, std::string_view key) {
    return std::clamp(ini.readInteger("limits", key, kLimitMax), 0, kLimitMax);
}

std::string numbered(std::string_view key, int number) {
    return std::string(key) + std::to_string(number);
}

// A label as the file holds it: UTF-8, or else Windows-1252 (a file saved by an older editor).
Utf8 labelValue(const std::string& bytes) {
    Cp1252Error error;
    if (!utf8ToCp1252(Utf8View(bytes), &error) && error.malformedUtf8) return cp1252ToUtf8(bytes);
    return Utf8(bytes);
}

// The numbered censuses, up to the first without `cdbasen<k>`.
std::vector<Census> numberedCensuses(const IniFile& ini) {
    std::vector<Census> censuses;
    for (int k = 1; k <= kMaxCensuses && ini.value("kataloger", numbered("cdbasen", k)); ++k) {
        Census census;
        census.year = std::max(0, ini.readInteger("kataloger", numbered("folkrakning", k), 0));
        census.cdbasen = directoryValue(ini, numbered("cdbasen", k));
        census.hdbasen = directoryValue(ini, numbered("hdbasen", k));
        census.label = labelValue(ini.readString("kataloger", numbered("namn", k), ""));
        censuses.push_back(std::move(census));
    }
    return censuses;
}

// The censuses and the open one: the numbered census with the start directories, else the start
// database leading the numbered ones. A collection that names no start database opens its first
// census.
void readCensuses(const IniFile& ini, Configuration& config) {
    config.censuses = numberedCensuses(ini);
    const bool startNamed = ini.value("kataloger", "cdbasen") || ini.value("kataloger", "hdbasen");
    if (!config.censuses.empty() && !startNamed) {
        config = withCensusOpen(config, 0);
        return;
    }
    const auto start =
        std::find_if(config.censuses.begin(), config.censuses.end(), [&](const Census& census) {
            return census.cdbasen == config.cdbasen && census.hdbasen == config.hdbasen;
        });
    if (start != config.censuses.end()) {
        config.openCensus = static_cast<std::size_t>(start - config.censuses.begin());
        return;
    }
    Census alone;
    alone.cdbasen = config.cdbasen;
    alone.hdbasen = config.hdbasen;
    config.censuses.insert(config.censuses.begin(), std::move(alone));
    config.openCensus = 0;
}

// Writes `text` to `path` through a temporary beside it, creating the folder: the file is
// replaced whole or not at all.
std::string writeWholeFile(const std::string& path, const std::string& text) {
    const fs::path file(path);
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return "cannot create " + file.parent_path().string() + ": " + error.message();
    const fs::path temporary = file.parent_path() / ("." + file.filename().string() + ".new");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            fs::remove(temporary, error);
            return "cannot write " + temporary.string();
        }
    }
    fs::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "cannot write " + path + ": " + error.message();
    }
    return {};
}

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string programDirectory() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return withTrailingSlash(executable.parent_path().string());
}

ConfigurationPlaces configurationPlacesFromEnvironment() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr ? std::string() : std::string(value);
    };
    ConfigurationPlaces places;
    places.tesslaIni = variable("TESSLA_INI");
    places.programDirectory = programDirectory();
    places.xdgConfigHome = variable("XDG_CONFIG_HOME");
    places.home = variable("HOME");
    return places;
}

std::string userConfigurationPath(const ConfigurationPlaces& places) {
    const std::string base = xdgDirectory(places.xdgConfigHome, places.home, ".config");
    return base.empty() ? base : base + "tessla/" + std::string(kConfigurationFileName);
}

std::string configurationFilePath(const ConfigurationPlaces& places) {
    if (!places.tesslaIni.empty()) return places.tesslaIni;
    const std::string user = userConfigurationPath(places);
    for (const std::string& candidate :
         {places.programDirectory + std::string(kConfigurationFileName), user, places.systemFile}) {
        std::error_code error;
        if (!candidate.empty() && fs::is_regular_file(candidate, error)) return candidate;
    }
    return user;
}

std::string sampleDatabaseDirectory(const char* xdgDataHome, const char* home) {
    const std::string base =
        xdgDirectory(xdgDataHome == nullptr ? "" : xdgDataHome, home == nullptr ? "" : home, ".local/share");
    return base.empty() ? base : base + "tessla/sample/";
}

std::string cdDirectoryOf(const std::string& databaseDirectory) {
    return withTrailingSlash(databaseDirectory) + "cd/";
}

std::string hdDirectoryOf(const std::string& databaseDirectory) {
    return withTrailingSlash(databaseDirectory) + "hd/";
}

bool databaseDirectoryFits(const std::string& databaseDirectory) {
    return cdDirectoryOf(databaseDirectory).size() <= kComponentDirectoryMax &&
           hdDirectoryOf(databaseDirectory).size() <= kComponentDirectoryMax;
}

std::string writeUserConfiguration(const std::string& path, const std::string& databaseDirectory) {
    return writeWholeFile(path, "[kataloger]\ncdbasen=" + cdDirectoryOf(databaseDirectory) +
                                    "\nhdbasen=" + hdDirectoryOf(databaseDirectory) + "\n");
}

std::string writeCollectionConfiguration(const std::string& path, const std::vector<Census>& censuses,
                                         std::size_t start) {
    if (censuses.empty() || censuses.size() > static_cast<std::size_t>(kMaxCensuses))
        return "a collection names 1 to " + std::to_string(kMaxCensuses) + " censuses";
    if (start >= censuses.size()) return "the start census is not one of the collection";
    std::string text =
        "[kataloger]\ncdbasen=" + censuses[start].cdbasen + "\nhdbasen=" + censuses[start].hdbasen + "\n";
    for (std::size_t i = 0; i < censuses.size(); ++i) {
        const Census& census = censuses[i];
        if (holdsLineBreak(census.cdbasen) || holdsLineBreak(census.hdbasen) ||
            holdsLineBreak(census.label.str()))
            return "a directory or label of census " + std::to_string(i + 1) + " holds a line break";
        const std::string k = std::to_string(i + 1);
        if (census.year > 0) text += "folkrakning" + k + "=" + std::to_string(census.year) + "\n";
        text += "cdbasen" + k + "=" + census.cdbasen + "\nhdbasen" + k + "=" + census.hdbasen + "\n";
        if (!census.label.empty()) text += "namn" + k + "=" + census.label.str() + "\n";
    }
    return writeWholeFile(path, text);
}

Configuration withCensusOpen(const Configuration& config, std::size_t index) {
    if (index >= config.censuses.size()) return config;
    Configuration opened = config;
    opened.cdbasen = config.censuses[index].cdbasen;
    opened.hdbasen = config.censuses[index].hdbasen;
    opened.openCensus = index;
    return opened;
}

Configuration readConfiguration(const std::string& directory) {
    return readConfigurationFile(directory + std::string(kConfigurationFileName));
}

Configuration readConfigurationFile(const std::string& path) {
    IniFile ini;
    ini.load(path);
    Configuration config;
    const auto slash = path.rfind('/');
    config.programDirectory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    config.cdbasen = directoryValue(ini, "cdbasen");
    config.hdbasen = directoryValue(ini, "hdbasen");
    config.printLimit = limitValue(ini, "utskrift");
    config.exportLimit = limitValue(ini, "export");
    readCensuses(ini, config);
    return config;
}

}  // namespace tessla
