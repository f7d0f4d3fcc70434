#pragma once

// A collection of small censuses built from CSV rows into one temporary directory, with the
// collection's configuration file beside them, as `tessla-db generate --censuses … --build`
// leaves it: census k in "<dir>/<year>/", named by numbered keys.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/configuration.h"
#include "builder/database_builder.h"
#include "census_fixture.h"
#include "storage/temp_dir.h"

namespace tessla::test {

struct CollectionCensus {
    std::int32_t year;
    std::vector<CensusRow> rows;
};

// A person of household `household` (its head when `role` is "F").
inline CensusRow collectionPerson(const std::string& last, const std::string& first, const std::string& year,
                                  const std::string& household, const std::string& role = "F") {
    return {{"HEMLEN", "Uppsala län"},
            {"HEMFO", "Alunda (Uppsala län);Uppland"},
            {"HEMBY", "Alunda"},
            {"HUSHNR", household},
            {"FAMNR", "1"},
            {"FAMSTKOD", role},
            {"FNAMN", first},
            {"ENAMN", last},
            {"FODAR", year}};
}

class CollectionFixture {
  public:
    // Builds every census and names them in the configuration file, census `start` opened at start.
    explicit CollectionFixture(const std::vector<CollectionCensus>& censuses, std::size_t start = 0) {
        std::vector<Census> named;
        for (const CollectionCensus& census : censuses) {
            const std::string year = std::to_string(census.year);
            std::ofstream(dir_.path() + year + ".csv", std::ios::binary) << censusCsv(census.rows);
            BuildOptions options;
            options.csvPath = dir_.path() + year + ".csv";
            options.outDir = directory(census.year);
            options.skinDir = TESSLA_SKIN_DIR;
            buildDatabase(options, nullptr, nullptr);
            named.push_back({census.year, cdDirectoryOf(options.outDir), hdDirectoryOf(options.outDir),
                             Utf8("Folkräkningen " + year)});
        }
        writeCollectionConfiguration(iniPath(), named, start);
    }

    std::string iniPath() const { return dir_.path() + "tessla.ini"; }
    // The folder census `year` was built in.
    std::string directory(std::int32_t year) const { return dir_.path() + std::to_string(year); }

  private:
    TempDir dir_;
};

}  // namespace tessla::test
