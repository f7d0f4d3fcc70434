#include "builder/census_recorder.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace tessla {

namespace {

enum Field {
    kPostId,
    kHemlen,
    kHemfo,
    kHemby,
    kHushnr,
    kFamst,
    kFamnr,
    kFamstkod,
    kFnamn,
    kEnamn,
    kTitel,
    kYrke,
    kYrkeskod,
    kLyte,
    kFodar,
    kFofors,
    kFofors1890,
    kFolen1890,
    kFoland1890,
    kScb1989,
    kGenus,
    kCivst,
    kTro,
    kNation,
    kFranv,
    kStruken,
    kOvrigt,
    kFieldCount
};
static_assert(kFieldCount == kCensusColumns.size());

// The enumerator's forms and slips, in parts per million of the persons written.
constexpr std::uint32_t kNameBlank = 500;
constexpr std::uint32_t kTitle[2] = {10000, 20000};
constexpr std::uint32_t kSingleWomanTitle[2] = {30000, 150000};
constexpr std::uint32_t kMarriedWomanTitle[2] = {2000, 30000};
constexpr std::uint32_t kPersonFaith = 1000;
constexpr std::uint32_t kDisability = 2500;
constexpr std::uint32_t kAbsent = 6000;
constexpr std::uint32_t kStruck = 2500;
constexpr std::uint32_t kRemark = 10000;
constexpr std::uint32_t kNationality = 500000;
constexpr std::uint32_t kBracketedCountry = 50000;
constexpr std::uint32_t kBracketedProvince = 10000;
constexpr std::uint32_t kUnknownBirthParish = 10000;
constexpr std::uint32_t kYearMissing = 3000;
constexpr std::uint32_t kYearIrregular = 4000;
constexpr std::uint32_t kRoleIrregular = 800;  // "b" or "B " for "B"

// The differences between two censuses of one person at recording noise 1. Ages were often given
// rather than birth years and reckoned back, more loosely for the old; most slips are a year, a few
// several (with these figures fewer than 0.5 % of those in two censuses differ by more than three).
constexpr Point kYearOff[] = {{0, 15000}, {14, 15000}, {15, 40000}, {59, 40000}, {60, 90000}};
constexpr Choice kYearSlip[] = {{"1", 760}, {"2", 190}, {"3", 40}, {"4", 5}, {"5", 3}, {"6", 2}};
constexpr std::uint32_t kCountyOnly = 30000;       // birth parish given as the county only
constexpr std::uint32_t kOtherSpelling = 100000;   // a first name spelled the other way
constexpr std::uint32_t kSecondNameLeft = 60000;   // of those with two or more names
constexpr std::uint32_t kSecondNameFirst = 20000;  // of those with two or more names

constexpr Choice kYearForms[] = {{"%d?", 30}, {"omkr. %d", 25}, {"ca %d", 20}, {"abt %d", 15}, {" %d", 10}};
constexpr Choice kBirthParishForms[] = {{"%s", 700},      {"%s sn", 80}, {"%s socken", 30}, {"%s, %s", 60},
                                        {"%s förs.", 30}, {"", 80},      {"D:o", 20}};

const char* kSexCode[2] = {"M", "K"};

void appendField(std::string& line, std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += value;
        return;
    }
    line += '"';
    for (char c : value) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

std::string format(std::string_view pattern, int number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, std::string(pattern).c_str(), number);
    return buffer;
}

// One spelling rule: `from` where it stands (at the start, anywhere or at the end) becomes `to`.
struct SpellingRule {
    enum Where { start, inside, end } where;
    std::string_view from, to;
};

// Each pair both ways: Carl/Karl, Christina/Kristina, Gustaf/Gustav, Olof/Olov, Sophia/Sofia,
// Eric/Erik, Pehr/Per, Oscar/Oskar, Mathilda/Matilda.
constexpr SpellingRule kSpellings[] = {
    {SpellingRule::start, "Chr", "Kr"},  {SpellingRule::start, "Kr", "Chr"},
    {SpellingRule::start, "Ca", "Ka"},   {SpellingRule::start, "Ka", "Ca"},
    {SpellingRule::start, "Cl", "Kl"},   {SpellingRule::start, "Kl", "Cl"},
    {SpellingRule::start, "Co", "Ko"},   {SpellingRule::end, "af", "av"},
    {SpellingRule::end, "av", "af"},     {SpellingRule::end, "of", "ov"},
    {SpellingRule::end, "ov", "of"},     {SpellingRule::inside, "ph", "f"},
    {SpellingRule::end, "ic", "ik"},     {SpellingRule::end, "ik", "ic"},
    {SpellingRule::inside, "ehr", "er"}, {SpellingRule::inside, "sc", "sk"},
    {SpellingRule::inside, "sk", "sc"},  {SpellingRule::inside, "th", "t"},
};

}  // namespace

std::string otherSpelling(std::string_view name) {
    for (const SpellingRule& rule : kSpellings) {
        std::size_t at = std::string_view::npos;
        if (rule.where == SpellingRule::start && name.starts_with(rule.from)) at = 0;
        if (rule.where == SpellingRule::end && name.ends_with(rule.from)) at = name.size() - rule.from.size();
        if (rule.where == SpellingRule::inside) at = name.find(rule.from, 1);
        if (at == std::string_view::npos) continue;
        std::string result(name);
        result.replace(at, rule.from.size(), rule.to);
        return result;
    }
    return std::string(name);
}

std::uint32_t scaledChance(std::uint32_t perMillion, double noise) {
    return static_cast<std::uint32_t>(std::min(1'000'000.0, perMillion * std::max(0.0, noise)));
}

CensusRecorder::CensusRecorder(std::uint64_t seed, int censusYear, double noise)
    : random_(seed), tables_(generatorTables()), year_(censusYear), noise_(noise) {}

void CensusRecorder::writeHeader(std::ostream& out) {
    std::string line;
    for (std::string_view column : kCensusColumns) {
        if (!line.empty()) line += ',';
        line += column;
    }
    out << line << '\n';
}

bool CensusRecorder::noisy(std::uint32_t perMillion) {
    return noise_ > 0 && random_.chance(scaledChance(perMillion, noise_));
}

void CensusRecorder::write(const CensusPerson& person, const HouseholdPlace& place, int household,
                           std::string_view postId, std::ostream& out) {
    std::array<std::string, kFieldCount>& r = record_;
    const Parish& parish = tables_.parishes[place.parish];
    const int setting = parish.town ? 1 : 0;
    const int age = year_ - person.birthYear;
    r[kPostId] = postId;
    r[kHemlen] = tables_.county(parish.county).name;
    r[kHemfo] = place.miswritten ? std::string("Västra Ny (Örebro län);Östergötland")
                                 : parish.name + " (" + r[kHemlen] + ");" + parish.province;
    r[kHemby] = place.place;
    r[kHushnr] = std::to_string(household);
    r[kFamst] = person.famst;
    r[kFamnr] = std::to_string(person.family);
    r[kFamstkod] = roleCode(person.role);
    r[kFnamn] = firstNames(person);
    const std::string surname = person.surname.text();
    r[kEnamn] = random_.chance(kNameBlank) ? surname + " " : surname;
    r[kTitel] = title(person, age, setting);
    r[kYrke] = person.occupation ? person.occupation->name : std::string();
    r[kYrkeskod] = person.occupation ? person.occupation->code : std::string();
    r[kLyte] = age >= 5 ? mark(kDisability, "disability") : std::string();
    r[kFodar] = birthYear(person);
    writeBirthPlace(person);
    r[kScb1989] = parish.code;
    r[kGenus] = kSexCode[static_cast<int>(person.sex)];
    r[kCivst] = std::string(1, person.civil);
    r[kTro] = !person.faith.empty() ? std::string(person.faith)
                                    : (age >= 15 ? mark(kPersonFaith, "faith") : std::string());
    r[kNation] = person.country && random_.chance(kNationality) ? person.country->nationality : std::string();
    r[kFranv] =
        !person.absence.empty()
            ? std::string(person.absence)
            : mark(person.sex == Sex::man && age >= 15 && age <= 50 ? kAbsent : kAbsent / 5, "absence");
    r[kStruken] = mark(kStruck, "deletion");
    r[kOvrigt] = mark(kRemark, "remark");
    line_.clear();
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (i) line_ += ',';
        appendField(line_, r[i]);
    }
    line_ += '\n';
    out.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

std::string CensusRecorder::mark(std::uint32_t perMillion, const char* kind) {
    return random_.chance(perMillion) ? tables_.marks.at(kind).pick(random_) : std::string();
}

std::string CensusRecorder::roleCode(char role) {
    if (!random_.chance(kRoleIrregular)) return std::string(1, role);
    return random_.chance(500000) ? std::string(1, static_cast<char>(role - 'A' + 'a'))
                                  : std::string(1, role) + " ";
}

std::string CensusRecorder::title(const CensusPerson& person, int age, int setting) {
    if (age < 20) return {};
    if (person.sex == Sex::man) return mark(kTitle[setting], "title-m");
    if (person.civil == 'O') return mark(kSingleWomanTitle[setting], "title-single");
    return person.civil == 'G' ? mark(kMarriedWomanTitle[setting], "title-married") : std::string();
}

std::string CensusRecorder::firstNames(const CensusPerson& person) {
    const auto& names = tables_.firstNames[static_cast<int>(person.sex)].items();
    std::array<std::string, 3> written;
    std::size_t count = person.firstNames.count;
    for (std::size_t i = 0; i < count; ++i) written[i] = names[person.firstNames.index[i]];
    if (noisy(kOtherSpelling)) written[0] = otherSpelling(written[0]);
    if (count >= 2 && noisy(kSecondNameFirst)) std::swap(written[0], written[1]);
    if (count >= 2 && noisy(kSecondNameLeft)) --count;
    std::string result;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) result += ' ';
        result += written[i];
    }
    return result;
}

std::string CensusRecorder::birthYear(const CensusPerson& person) {
    int year = person.birthYear;
    if (noisy(curve(kYearOff, year_ - year))) {
        const int slip = pick(random_, kYearSlip)[0] - '0';
        year += random_.chance(500000) ? slip : -slip;
        year = std::min(year, year_);
    }
    if (random_.chance(kYearMissing)) return {};
    if (!random_.chance(kYearIrregular)) return std::to_string(year);
    return random_.chance(200000) ? format("%d?", year / 10) : format(pick(random_, kYearForms), year);
}

void CensusRecorder::writeBirthPlace(const CensusPerson& person) {
    std::array<std::string, kFieldCount>& r = record_;
    if (person.country) {
        r[kFofors] = person.country->places.pick(random_);
        r[kFofors1890].clear();
        r[kFolen1890].clear();
        r[kFoland1890] =
            random_.chance(kBracketedCountry) ? "[" + person.country->name + "]" : person.country->name;
        return;
    }
    const Parish& born = tables_.parishes[person.birthParish];
    const std::string& county = tables_.county(born.county).name;
    r[kFolen1890] = county;
    r[kFoland1890] = random_.chance(kBracketedProvince) ? "[" + born.province + "]" : born.province;
    if (noisy(kCountyOnly)) {
        r[kFofors] = county;
        r[kFofors1890].clear();
        return;
    }
    const std::string pattern(pick(random_, kBirthParishForms));
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), born.name.c_str(), born.province.c_str());
    r[kFofors] = buffer;
    r[kFofors1890] = random_.chance(kUnknownBirthParish) ? std::string() : born.name + " (" + county + ")";
}

}  // namespace tessla
