#include "view/first_run.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <utility>

#include "base/language.h"
#include "builder/build_error.h"
#include "builder/collection_build.h"
#include "database/database.h"
#include "database/database_check.h"
#include "view/census_counts.h"

namespace tessla {
namespace {

FirstRunOutcome refusedAsTooLong(const std::string& directory) {
    return {FirstRunOutcome::Result::FolderTooLong, directory, {}};
}

FirstRunOutcome written(const std::string& directory, std::string error) {
    if (error.empty()) return {FirstRunOutcome::Result::Done, directory, {}};
    return {FirstRunOutcome::Result::ConfigurationUnwritten, directory, std::move(error)};
}

// Names `directory` in the user's file.
FirstRunOutcome writeUserFile(const FirstRunPlaces& places, const std::string& directory) {
    return written(directory, writeUserConfiguration(places.userFile, directory));
}

// Names every census of the collection in `directory` in the user's file, as the collection's own file does.
FirstRunOutcome writeUserCollection(const FirstRunPlaces& places, const std::string& directory) {
    const Configuration collection =
        readConfigurationFile((std::filesystem::path(directory) / kConfigurationFileName).string());
    return written(directory,
                   writeCollectionConfiguration(places.userFile, collection.censuses, collection.openCensus));
}

bool isCollection(const FirstRunPlaces& places) {
    return places.sampleYears.size() >= 2;
}

// Where the sample's databases go: the sample folder, or for a collection its folders of the years.
bool sampleFits(const FirstRunPlaces& places) {
    if (!isCollection(places)) return databaseDirectoryFits(places.sampleDirectory);
    return std::all_of(places.sampleYears.begin(), places.sampleYears.end(), [&](int year) {
        return databaseDirectoryFits(censusDirectory(places.sampleDirectory, year));
    });
}

}  // namespace

FirstRunPlaces FirstRunPlaces::fromEnvironment(const ConfigurationPlaces& places) {
    FirstRunPlaces first;
    first.userFile = userConfigurationPath(places);
    first.sampleDirectory = sampleDatabaseDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    first.skinDirectory = skinDirectoryFor(places.programDirectory);
    return first;
}

namespace {

// "1880, 1890 och 1900": the years, the last two joined by `and`.
std::string yearsInWords(const std::vector<int>& years, const std::string& and_) {
    std::string words;
    for (std::size_t i = 0; i < years.size(); ++i) {
        if (i > 0) words += i + 1 == years.size() ? " " + and_ + " " : ", ";
        words += std::to_string(years[i]);
    }
    return words;
}

}  // namespace

Utf8 sampleOffer(const FirstRunPlaces& places, Language language) {
    const std::string persons = groupedNumber(static_cast<std::int64_t>(places.samplePersons));
    const std::string sample =
        isCollection(places)
            ? inLanguage(language,
                         "ett exempel: påhittade folkräkningar år " +
                             yearsInWords(places.sampleYears, "och") +
                             " av en och samma befolkning, omkring " + persons + " personer i varje,",
                         "a sample: made-up censuses of " + yearsInWords(places.sampleYears, "and") +
                             " of one population, about " + persons + " persons in each,")
            : inLanguage(language,
                         "en exempeldatabas med en påhittad folkräkning av " + persons + " personer,",
                         "a sample database with a made-up census of " + persons + " persons,");
    return Utf8(
        inLanguage(language,
                   "Det finns ingen databas att söka i ännu. Tessla kan bygga " + sample +
                       " vilket tar ungefär en halv minut, eller använda en databas som du redan har.",
                   "There is no database to search yet. Tessla can build " + sample +
                       " which takes about half a minute, or use a database you already have."));
}

Utf8 firstRunMessage(const FirstRunOutcome& outcome, Language language) {
    const std::string& folder = outcome.folder;
    const std::string& detail = outcome.detail;
    switch (outcome.result) {
        case FirstRunOutcome::Result::Done:
        case FirstRunOutcome::Result::Cancelled:
            break;
        case FirstRunOutcome::Result::FolderTooLong: {
            const std::string most = std::to_string(kComponentDirectoryMax);
            return Utf8(
                inLanguage(language,
                           "Mappens sökväg är för lång: sökvägarna till databasens mappar cd/ och hd/ får ha "
                           "högst " +
                               most + " tecken.\n\n" + folder,
                           "The folder's path is too long: the paths of the database's folders cd/ and hd/ "
                           "may have at most " +
                               most + " characters.\n\n" + folder));
        }
        case FirstRunOutcome::Result::NoDatabase:
            return Utf8(inLanguage(
                language, "Mappen " + folder + " innehåller ingen databas som Tessla kan öppna.\n\n" + detail,
                "The folder " + folder + " holds no database that Tessla can open.\n\n" + detail));
        case FirstRunOutcome::Result::BuildFailed:
            return Utf8(inLanguage(language, "Exempeldatabasen kunde inte byggas.\n\n" + detail,
                                   "The sample database could not be built.\n\n" + detail));
        case FirstRunOutcome::Result::ConfigurationUnwritten:
            return Utf8(inLanguage(language, "Inställningsfilen kan inte skrivas.\n\n" + detail,
                                   "The configuration file cannot be written.\n\n" + detail));
    }
    return {};
}

FirstRunOutcome useDatabaseFolder(const FirstRunPlaces& places, const std::string& directory) {
    if (!databaseDirectoryFits(directory)) return refusedAsTooLong(directory);
    Configuration config;
    config.cdbasen = cdDirectoryOf(directory);
    config.hdbasen = hdDirectoryOf(directory);
    // Checked before anything is written: the files must all be there and open as a database.
    Database probe(nullptr);
    const std::optional<DatabaseProblem> problem = openCheckedDatabase(probe, config);
    probe.close();
    if (problem) return {FirstRunOutcome::Result::NoDatabase, directory, describeDatabaseProblem(*problem)};
    return writeUserFile(places, directory);
}

SampleRun::SampleRun(const FirstRunPlaces& places, BuildSteps observe) {
    if (!sampleFits(places)) {
        finish(refusedAsTooLong(places.sampleDirectory));
        return;
    }
    worker_ = std::jthread([this, places, observe = std::move(observe)](std::stop_token stop) {
        finish(run(places, observe, std::move(stop)));
    });
}

FirstRunOutcome SampleRun::run(const FirstRunPlaces& places, const BuildSteps& observe,
                               std::stop_token stop) {
    SampleOptions options;
    options.directory = places.sampleDirectory;
    options.persons = places.samplePersons;
    options.skinDir = places.skinDirectory;
    options.stop = std::move(stop);
    options.steps = [this, &observe](const BuildStep& step) {
        if (observe) observe(step);
        const std::lock_guard lock(mutex_);
        step_ = step;
    };
    try {
        if (isCollection(places)) {
            buildSampleCollection(options, places.sampleYears);
        } else {
            buildSampleDatabase(options);
        }
    } catch (const BuildCancelled&) {
        return {FirstRunOutcome::Result::Cancelled, places.sampleDirectory, {}};
    } catch (const std::exception& failure) {
        return {FirstRunOutcome::Result::BuildFailed, places.sampleDirectory, failure.what()};
    }
    return isCollection(places) ? writeUserCollection(places, places.sampleDirectory)
                                : writeUserFile(places, places.sampleDirectory);
}

void SampleRun::finish(FirstRunOutcome outcome) {
    const std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
    finished_ = true;
}

SampleRun::Progress SampleRun::progress() const {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::lock_guard lock(mutex_);
    return {step_.stage, step_.done, elapsed, finished_};
}

FirstRunOutcome SampleRun::outcome() const {
    const std::lock_guard lock(mutex_);
    return outcome_;
}

}  // namespace tessla
