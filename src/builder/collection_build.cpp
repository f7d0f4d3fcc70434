#include "builder/collection_build.h"

#include <unistd.h>

#include <filesystem>

#include "base/configuration.h"
#include "builder/build_error.h"
#include "builder/database_builder.h"

namespace tessla {

namespace {

namespace fs = std::filesystem;

// The part of the whole work generating takes.
constexpr double kGeneratingEnds = 0.25;

// The collection's folder, removed again with all in it when the build does not finish, unless it held
// something before.
class CollectionFolder {
  public:
    explicit CollectionFolder(const fs::path& path) : path_(path) {
        std::error_code error;
        if (fs::exists(path_, error) && !fs::is_empty(path_, error))
            throw BuildError(path_.string() + " is not empty");
        fs::create_directories(path_, error);
        if (error) throw BuildError("cannot create " + path_.string() + ": " + error.message());
    }
    ~CollectionFolder() {
        if (kept_) return;
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    void keep() { kept_ = true; }

  private:
    fs::path path_;
    bool kept_ = false;
};

}  // namespace

std::string censusDirectory(const std::string& directory, int year) {
    return (fs::path(directory) / std::to_string(year)).string() + "/";
}

SimulationReport buildCollection(const CollectionBuildOptions& options) {
    if (options.directory.empty()) throw BuildError("no folder for the collection");
    const fs::path target = fs::absolute(options.directory).lexically_normal();
    CollectionFolder folder(target);
    const bool keepCsv = !options.csvDirectory.empty();
    const fs::path csv =
        keepCsv ? fs::path(options.csvDirectory) : target / (".censuses-" + std::to_string(::getpid()));
    const auto told = [&](BuildStage stage, const std::string& what, double done) {
        if (options.steps) options.steps(BuildStep{stage, what, done});
    };
    const SimulationReport report = generateCollection(
        options.collection, csv.string(),
        [&](std::uint64_t done, std::uint64_t total) {
            told(BuildStage::Generating, "generating the censuses", kGeneratingEnds * done / total);
        },
        options.stop);
    const std::vector<int>& years = options.collection.years;
    std::vector<Census> censuses;
    for (std::size_t i = 0; i < years.size(); ++i) {
        const double begin = kGeneratingEnds + (1 - kGeneratingEnds) * i / years.size();
        BuildOptions build;
        build.csvPath = (csv / censusFileName(years[i])).string();
        build.outDir = censusDirectory(target.string(), years[i]);
        build.year = years[i];
        build.helpTextsDir = options.helpTextsDir;
        build.skinDir = options.skinDir;
        build.stop = options.stop;
        build.steps = [&](const BuildStep& step) {
            told(step.stage, std::to_string(years[i]) + ": " + step.what,
                 begin + (1 - kGeneratingEnds) * step.done / years.size());
        };
        buildDatabase(build, nullptr, nullptr);
        censuses.push_back(Census{years[i], cdDirectoryOf(build.outDir), hdDirectoryOf(build.outDir),
                                  Utf8("Folkräkningen " + std::to_string(years[i]))});
    }
    std::error_code error;
    if (!keepCsv) {
        fs::rename(csv / kTruthFileName, target / kTruthFileName, error);
        fs::remove_all(csv, error);
    }
    const int anchor = anchorCensusYear(years);
    const std::size_t start =
        static_cast<std::size_t>(std::find(years.begin(), years.end(), anchor) - years.begin());
    const std::string unwritten =
        writeCollectionConfiguration((target / kConfigurationFileName).string(), censuses, start);
    if (!unwritten.empty()) throw BuildError(unwritten);
    folder.keep();
    return report;
}

}  // namespace tessla
