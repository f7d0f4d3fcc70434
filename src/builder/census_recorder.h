#pragma once

// How the roll of one census writes a person: the 27 fields of the census CSV from the person's facts,
// with the enumerator's own forms and slips (a year as "omkr. 1850", a role code in lower case, a
// remark now and then). With recording noise above zero it also makes the differences that keep two
// censuses of the same person from agreeing: a birth year off by one or more (more often for the old),
// a birth parish given as the county only, a first name spelled another way, a second name left out
// or put first. Noise F scales each of those chances by F.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "builder/census_person.h"
#include "builder/generator_random.h"

namespace tessla {

// The 27 columns in the order the generator writes them.
inline constexpr std::array<std::string_view, 27> kCensusColumns = {
    "POSTID",     "HEMLEN",  "HEMFO", "HEMBY",    "HUSHNR", "FAMST",  "FAMNR",  "FAMSTKOD",   "FNAMN",
    "ENAMN",      "TITEL",   "YRKE",  "YRKESKOD", "LYTE",   "FODAR",  "FOFORS", "FOFORS1890", "FOLEN1890",
    "FOLAND1890", "SCB1989", "GENUS", "CIVST",    "TRO",    "NATION", "FRANV",  "STRUKEN",    "ÖVRIGT"};

class CensusRecorder {
  public:
    CensusRecorder(std::uint64_t seed, int censusYear, double noise);

    // The header row: fields separated by ",", the line ended by "\n".
    static void writeHeader(std::ostream& out);
    // One person's row, in household `household` (numbered within its parish) at `place`.
    void write(const CensusPerson& person, const HouseholdPlace& place, int household,
               std::string_view postId, std::ostream& out);

    int censusYear() const { return year_; }

  private:
    std::string mark(std::uint32_t perMillion, const char* kind);
    std::string roleCode(char role);
    std::string title(const CensusPerson& person, int age, int setting);
    std::string firstNames(const CensusPerson& person);
    std::string birthYear(const CensusPerson& person);
    void writeBirthPlace(const CensusPerson& person);
    bool noisy(std::uint32_t perMillion);

    GeneratorRandom random_;
    const GeneratorTables& tables_;
    const int year_;
    const double noise_;
    std::array<std::string, kCensusColumns.size()> record_;
    std::string line_;
};

// The other spelling a record may give a first name (Carl for Karl, Gustaf for Gustav, Kristina for
// Christina); the name itself when it has none.
std::string otherSpelling(std::string_view name);

// Chances in parts per million scaled by the recording noise, at most certainty.
std::uint32_t scaledChance(std::uint32_t perMillion, double noise);

}  // namespace tessla
