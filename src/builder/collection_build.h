#pragma once

// A whole collection of censuses built in one go: the censuses of one simulated population generated,
// each built into a database folder of its own named by its year, and the collection's configuration
// beside them naming every census, the one nearest 1890 opened at start. Stopping it, or any failure,
// leaves nothing behind.

#include <stop_token>
#include <string>

#include "builder/build_step.h"
#include "builder/census_collection.h"

namespace tessla {

struct CollectionBuildOptions {
    CollectionOptions collection;
    // Made for the collection: <directory>/<year>/ and tessla.ini; must not exist or be empty.
    std::string directory;
    std::string csvDirectory;  // where the census CSVs and the truth are kept; empty: not kept, but the truth
    std::string helpTextsDir;  // empty: the help texts built into the program
    std::string skinDir;       // empty: empty picture bases
    std::stop_token stop;
    // Generating takes the first part of `done`, each census's build an equal share of the rest.
    BuildSteps steps;
};

// The database folder of a census of the collection in `directory`: "<directory>/<year>/".
std::string censusDirectory(const std::string& directory, int year);

// Builds the collection; throws BuildCancelled when stopped, BuildError or the generator's and builder's
// other exceptions when it fails.
SimulationReport buildCollection(const CollectionBuildOptions& options);

}  // namespace tessla
