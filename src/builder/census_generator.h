#pragma once

// A synthetic census of Sweden about 1890, written as the census CSV that the database builder reads:
// UTF-8, the 27 person fields by name in a header row, RFC 4180 quoting, the rows of a household together.
// The persons are spread over the parishes as the 1890 population was, parish by parish, each parish's
// households numbered from 1. A seed always gives the same bytes. Households are made and written one at a
// time, so memory does not grow with the number of persons.
//
// The households are made by `HouseholdMaker`, for any census year; the collection of several censuses
// starts its population from them.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <vector>

#include "builder/census_person.h"
#include "builder/census_recorder.h"
#include "builder/generator_random.h"

namespace tessla {

inline constexpr std::uint64_t kMaxGeneratedPersons = 6'000'000;
inline constexpr std::uint64_t kDefaultGeneratorSeed = 1890;

struct GeneratedHousehold {
    HouseholdPlace place;
    std::vector<CensusPerson> members;
};

// Households of a census year, parish by parish, with the household kinds, ages, names and occupations of
// the 1890 tables.
class HouseholdMaker {
  public:
    // `persons` from 1 to kMaxGeneratedPersons; throws std::invalid_argument otherwise.
    HouseholdMaker(std::uint64_t persons, std::uint64_t seed, int censusYear);
    ~HouseholdMaker();

    // The next household, cut so that exactly `persons` are made in all; null once all are made.
    const GeneratedHousehold* next();
    std::uint64_t made() const;
    std::uint64_t total() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

class CensusGenerator {
  public:
    // `persons` from 1 to kMaxGeneratedPersons; throws std::invalid_argument otherwise.
    CensusGenerator(std::uint64_t persons, std::uint64_t seed);
    ~CensusGenerator();

    static void writeHeader(std::ostream& out) { CensusRecorder::writeHeader(out); }
    // Writes the rows of the next household; false when all persons have been written.
    bool writeNextHousehold(std::ostream& out);

    std::uint64_t personsWritten() const { return maker_.made(); }
    std::uint64_t personsTotal() const { return maker_.total(); }

  private:
    HouseholdMaker maker_;
    CensusRecorder recorder_;
    std::uint16_t parish_ = 0;
    int household_ = 0;
    std::uint64_t postNumber_ = 0;
};

// Header and all households of `persons` persons.
void generateCensus(std::uint64_t persons, std::uint64_t seed, std::ostream& out);

// What the household maker and the simulation of a population through time both draw from the tables.
class PersonDraws {
  public:
    PersonDraws(const GeneratorTables& tables, GeneratorRandom& random) : tables_(tables), random_(random) {}

    FirstNames firstNames(Sex sex, int age);
    // A surname of kind "p" (patronymic), "f" (family name), "s" (soldier's name) or a country's.
    Surname surnameOfKind(const std::string& kind);
    // A patronymic or a family name, patronymics more often in the countryside (`setting` 0).
    Surname familySurname(int setting);
    // A person's own surname; older country women often keep the "-dotter" form.
    Surname ownSurname(Sex sex, int age, int setting);
    // An occupation of a group ("head", "wife", "child", "maid", ...) in a setting.
    const Occupation& occupation(std::string_view group, Sex sex, int setting);

  private:
    const GeneratorTables& tables_;
    GeneratorRandom& random_;
};

// Whether a married woman of the parish is written under her own surname rather than her husband's:
// the custom of the parish (common in Dalarna and Norrland, rare elsewhere), decided by its code.
bool wivesKeepOwnSurname(const Parish& parish);

}  // namespace tessla
