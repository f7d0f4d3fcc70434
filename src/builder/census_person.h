#pragma once

// A person and a household of the synthetic census as the generator keeps them between making and
// writing: the facts of the person (sex, birth year, names, birth parish) apart from how one census
// records them. Names are indices into the compiled-in tables, so a population of millions stays small.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "builder/generator_tables.h"

namespace tessla {

// Up to three first names, as indices into the first names of the person's sex.
struct FirstNames {
    std::array<std::uint16_t, 3> index{};
    std::uint8_t count = 0;
};

// A surname of the tables, or its "-dotter" form for a patronymic in "-sson".
struct Surname {
    const std::string* name = nullptr;
    bool daughterForm = false;

    std::string text() const {
        if (name == nullptr) return {};
        if (!daughterForm) return *name;
        return name->substr(0, name->size() - 3) + "dotter";
    }
    bool operator==(const Surname&) const = default;
};

struct CensusPerson {
    std::uint32_t id = 0;  // the same person in every census of a collection
    std::int16_t birthYear = 0;
    Sex sex = Sex::man;
    char role = 'E';  // F, M, B or E
    char civil = 'O';
    std::uint8_t family = 1;
    std::string_view famst;  // always a literal of the generator
    FirstNames firstNames;
    Surname surname;
    const Occupation* occupation = nullptr;
    const Country* country = nullptr;  // born abroad
    std::string_view faith;
    std::uint16_t birthParish = 0;  // index of GeneratorTables::parishes, unless born abroad
    std::string_view absence;       // a remark the household gives for one who is away
};

// Where a household lives: its parish, its village or address, and whether the roll miswrote its parish.
struct HouseholdPlace {
    std::uint16_t parish = 0;
    std::string place;
    bool miswritten = false;
};

}  // namespace tessla
