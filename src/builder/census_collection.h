#pragma once

// Several censuses of one synthetic population: a census of the first year made as the single census is,
// then simulated year by year (deaths, births, children leaving home for service, marriages, emigration,
// moves towards the towns and the northern industrial parishes) and written at each census year by a roll
// of its own. The census nearest 1890 holds exactly the persons asked for: the population starts from the
// published growth between the years and is brought to the figure in that census's own year by a few
// more or fewer young emigrants. A seed always gives the same bytes.
//
// Written into a directory: census-<year>.csv for each year, in the census CSV format the builder reads,
// and truth.tsv, one line per row of every census in census order then row order, "year<TAB>POSTID<TAB>
// person id", the id the same for one person in every census. The truth is for tests and measurements:
// nothing in the program reads it. POSTIDs are the year, the parish and a number; households are
// numbered anew in every census, in an order of their own.
//
// Memory: every person who lives at any time between the first and the last census is kept, about 170
// bytes each (names and places as indices into the tables), with the households' member lists: for 5 M
// persons in 1890 over 1880-1900 about 1.3 GB.

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "builder/census_generator.h"
#include "database/database_identity.h"

namespace tessla {

inline constexpr std::size_t kCollectionCensusesMax = 8;
inline constexpr std::string_view kTruthFileName = "truth.tsv";

struct CollectionOptions {
    std::vector<int> years;     // ascending, two to eight, kFirstCensusYear to kLastCensusYear
    std::uint64_t persons = 0;  // in the census nearest 1890
    std::uint64_t seed = kDefaultGeneratorSeed;
    double recordingNoise = 1.0;  // scales every difference between two censuses of one person
};

// "1880,1890,1900" as years; throws std::invalid_argument with the reason when they cannot be a collection.
std::vector<int> parseCensusYears(std::string_view text);
// The census that holds exactly the persons asked for: the one nearest 1890, the earlier of two as near.
int anchorCensusYear(const std::vector<int>& years);
// The most persons the census nearest 1890 may hold, so that the largest census stays within what a
// database holds (with a margin for the simulation's own spread).
std::uint64_t collectionPersonsMax(const std::vector<int>& years);
// "census-1880.csv".
std::string censusFileName(int year);

// What the simulation did between the first and the last census, for checking its rates.
struct SimulationReport {
    std::uint64_t personYears = 0;  // persons alive at the start of each simulated year, summed
    std::uint64_t births = 0;
    std::uint64_t birthsOutsideMarriage = 0;
    std::uint64_t deaths = 0;
    std::uint64_t infantDeaths = 0;  // before their first birthday
    std::uint64_t emigrants = 0;
    std::uint64_t emigrantMen = 0;
    std::uint64_t emigrantsInFamilies = 0;
    std::uint64_t firstMarriages = 0;
    std::uint64_t marriageAgeSum[2] = {0, 0};  // of first marriages, by sex
    std::uint64_t westMarriages = 0;           // of men in the western counties
    std::uint64_t westMarriageAgeSum = 0;
    std::uint64_t brides = 0;           // women who married between two censuses
    std::uint64_t bridesRenamed = 0;    // of them recorded under another surname afterwards
    std::int64_t anchorAdjustment = 0;  // persons added (+) or sent away (-) in the census nearest 1890
    std::vector<std::uint64_t> censusPersons;  // persons written in each census
};

// Reports the persons simulated or written so far out of an estimated total.
using CollectionProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Writes the collection into `directory`, which must not exist or be empty. Throws std::invalid_argument for
// bad options, std::runtime_error when a file cannot be written, BuildCancelled when stopped; whatever it
// wrote is removed again when it throws.
SimulationReport generateCollection(const CollectionOptions& options, const std::string& directory,
                                    const CollectionProgress& progress = {}, std::stop_token stop = {});

}  // namespace tessla
