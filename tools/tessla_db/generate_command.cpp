// tessla-db generate: the synthetic census CSV, to a file or stdout, with progress on stderr; with
// --censuses, a collection of censuses of one population with its truth file, into a directory.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "base/configuration.h"
#include "builder/census_collection.h"
#include "builder/census_generator.h"
#include "builder/collection_build.h"
#include "commands.h"
#include "options.h"
#include "progress_line.h"

namespace tessla::tool {

namespace {

constexpr std::string_view kUsage =
    "generate --persons N [--seed S] [--out FILE] | generate --censuses Y1,Y2,... --persons N [--seed S] "
    "[--recording-noise F] [--out DIR] [--build DIR [--skin DIR] [--help-texts DIR]]";

struct GenerateOptions {
    std::uint64_t persons = 0;
    std::uint64_t seed = kDefaultGeneratorSeed;
    std::string out;            // empty: stdout
    std::vector<int> censuses;  // empty: one census
    double recordingNoise = 1.0;
    std::string build;  // with censuses: the collection's folder to build, empty: none
    std::string skin;
    std::string helpTexts;
};

double noiseValue(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 10)) {
        throw UsageError("--recording-noise must be a number from 0 to 10");
    }
    return value;
}

GenerateOptions parseOptions(const Arguments& arguments) {
    const Options options(arguments,
                          {"--persons", "--seed", "--out", "--censuses", "--recording-noise", "--build",
                           "--skin", "--help-texts"},
                          {});
    options.required("--persons");
    GenerateOptions generate;
    generate.persons = static_cast<std::uint64_t>(
        options.number("--persons", 1, static_cast<std::int64_t>(kMaxGeneratedPersons), 0));
    generate.seed = static_cast<std::uint64_t>(
        options.number("--seed", 0, INT64_MAX, static_cast<std::int64_t>(kDefaultGeneratorSeed)));
    generate.out = options.value("--out").value_or("");
    if (!options.has("--censuses")) {
        for (const char* name : {"--recording-noise", "--build", "--skin", "--help-texts"}) {
            if (options.has(name)) throw UsageError(std::string(name) + " goes with --censuses");
        }
        return generate;
    }
    try {
        generate.censuses = parseCensusYears(options.required("--censuses"));
    } catch (const std::invalid_argument& error) {
        throw UsageError(std::string("--censuses: ") + error.what());
    }
    if (generate.persons > collectionPersonsMax(generate.censuses)) {
        throw UsageError("--persons: these censuses hold at most " +
                         std::to_string(collectionPersonsMax(generate.censuses)) +
                         " persons in the one nearest 1890");
    }
    generate.build = options.value("--build").value_or("");
    generate.skin = options.value("--skin").value_or("");
    generate.helpTexts = options.value("--help-texts").value_or("");
    if (generate.build.empty()) generate.out = options.required("--out");
    if (options.has("--recording-noise"))
        generate.recordingNoise = noiseValue(*options.value("--recording-noise"));
    return generate;
}

SimulationReport generateOrBuild(const GenerateOptions& options, ProgressLine& progress) {
    const CollectionOptions collection{options.censuses, options.persons, options.seed,
                                       options.recordingNoise};
    if (options.build.empty()) {
        return generateCollection(collection, options.out, [&](std::uint64_t done, std::uint64_t total) {
            progress.update({}, static_cast<double>(done) / static_cast<double>(total),
                            std::to_string(done) + " / " + std::to_string(total));
        });
    }
    CollectionBuildOptions build{collection, options.build, options.out, options.helpTexts, options.skin, {},
                                 {}};
    build.steps = [&](const BuildStep& step) { progress.update(step.what, step.done); };
    return buildCollection(build);
}

void generateCollection(const GenerateOptions& options) {
    ProgressLine progress = ProgressLine::forStderr("generate");
    const SimulationReport report = generateOrBuild(options, progress);
    std::string counts;
    for (std::size_t i = 0; i < options.censuses.size(); ++i) {
        counts += (i ? ", " : "") + std::to_string(options.censuses[i]) + ": " +
                  std::to_string(report.censusPersons[i]);
    }
    progress.note("wrote " + counts + " persons" +
                  (options.out.empty() ? "" : " and " + std::string(kTruthFileName) + " to " + options.out) +
                  (options.build.empty() ? ""
                                         : "; the collection and its " + std::string(kConfigurationFileName) +
                                               " are in " + options.build));
}

void generate(const GenerateOptions& options, std::ostream& out) {
    CensusGenerator generator(options.persons, options.seed);
    ProgressLine progress = ProgressLine::forStderr("generate");
    const auto update = [&] {
        const std::uint64_t done = generator.personsWritten();
        progress.update({}, static_cast<double>(done) / static_cast<double>(options.persons),
                        std::to_string(done) + " / " + std::to_string(options.persons) + " persons");
    };
    CensusGenerator::writeHeader(out);
    for (std::uint64_t households = 0; generator.writeNextHousehold(out); ++households) {
        if (households % 1024 == 0) update();
        if (!out) break;
    }
    out.flush();
    if (!out) {
        throw std::runtime_error(std::string("cannot write ") +
                                 (options.out.empty() ? "to standard output" : options.out) + ": " +
                                 std::strerror(errno));
    }
    update();
}

}  // namespace

int generateCommand(const Arguments& arguments) {
    return runCommand("generate", kUsage, [&] {
        const GenerateOptions options = parseOptions(arguments);
        if (!options.censuses.empty()) {
            generateCollection(options);
            return kExitOk;
        }
        if (options.out.empty()) {
            std::ios::sync_with_stdio(false);
            generate(options, std::cout);
            return kExitOk;
        }
        std::ofstream file(options.out, std::ios::binary | std::ios::trunc);
        if (!file) throw std::runtime_error("cannot create " + options.out + ": " + std::strerror(errno));
        generate(options, file);
        return kExitOk;
    });
}

}  // namespace tessla::tool
