#include "builder/census_generator.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tessla {

namespace {

// Shares married by age about 1890 (public knowledge, rounded): heads of couples are drawn from these.
constexpr Point kMarriedMen[] = {{21, 0},      {24, 150000}, {28, 450000}, {33, 700000}, {40, 820000},
                                 {55, 800000}, {65, 680000}, {75, 480000}, {90, 250000}};
constexpr Point kWidowed[] = {{30, 20000},  {45, 100000}, {60, 300000},
                              {70, 500000}, {80, 700000}, {95, 850000}};
// Chance that a woman of an age bore a child in a year, counting only children alive at the census.
constexpr Point kFertility[] = {{17, 0},      {19, 75000},  {22, 230000}, {27, 280000},
                                {34, 255000}, {39, 185000}, {43, 85000},  {46, 0}};
// Chance that a child of an age still lives with its parents.
constexpr Point kAtHome[] = {{0, 990000},  {14, 970000}, {16, 700000}, {20, 450000},
                             {25, 250000}, {30, 100000}, {36, 0}};

// Household kinds by setting (countryside, town); weights per thousand households.
enum class HouseholdKind { couple, widow, widower, singleMan, singleWoman, unmarriedMother };
constexpr std::uint32_t kHouseholdWeights[2][6] = {{660, 90, 30, 40, 60, 20}, {600, 100, 25, 80, 110, 50}};

// Rates in parts per million.
constexpr std::uint32_t kPatronymic[2] = {700000, 450000};
constexpr std::uint32_t kHeadAbroad[2] = {15000, 35000};
constexpr std::uint32_t kPersonAbroad = 10000;
constexpr std::uint32_t kServants = 550000;  // farmers' households with farm servants
constexpr std::uint32_t kTownMaid = 150000;
constexpr std::uint32_t kLodgerAlone[2] = {90000, 180000};
constexpr std::uint32_t kLodgerFamily[2] = {30000, 60000};
constexpr std::uint32_t kElderParent = 150000;
constexpr std::uint32_t kSecondGeneration = 120000;  // married child's family, heads over 50
constexpr std::uint32_t kSibling = 20000;
constexpr std::uint32_t kAloneOld = 400000;  // persons alone drawn from the old
constexpr std::uint32_t kFoster = 20000;
// Wives written under their own surname: most where that is the parish's custom, a few elsewhere.
constexpr std::uint32_t kWifeOwnSurname[2] = {50000, 850000};
constexpr std::uint32_t kDaughterForm = 400000;  // of older country wives keeping a patronymic
constexpr std::uint32_t kSoldierName = 800000;
constexpr std::uint32_t kDivorced = 2000;
constexpr std::uint32_t kUnknownCivil = 1000;
constexpr std::uint32_t kHouseholdFaith = 6000;
constexpr std::uint32_t kCottage = 150000;
constexpr std::uint32_t kNextVillage = 150000;
constexpr std::uint32_t kNextAddress = 300000;
// The source writes a few households of Hammar (Örebro län) under a wrong parish and province; the
// program corrects exactly this text when it shows a residence, so the census carries it.
constexpr std::uint32_t kMiswrittenHammar = 30000;

constexpr Choice kHeadFamst[] = {{"Husbonde", 80}, {"Husfader", 10}, {"Man", 10}};
constexpr Choice kWifeFamst[] = {{"Hustru", 90}, {"Maka", 5}, {"Hustrun", 5}};
constexpr Choice kWidowFamst[] = {{"Änka", 80}, {"Husmoder", 20}};
constexpr Choice kAloneFamst[] = {{"Ensam", 40}, {"", 15}, {"Ogift", 25}, {"Inhyses", 20}};

// How a family's members are written: the head's and spouse's FAMST and groups, the children's FAMST.
struct FamilyStyle {
    std::string_view head, wife, son, daughter;
    std::string_view headGroup, wifeGroup;
};

// The same name or another spelling of it (Karl and Carl, Johan and Johannes): not given twice.
bool sameName(std::string_view a, std::string_view b) {
    return a.substr(1, 3) == b.substr(1, 3);
}

}  // namespace

FirstNames PersonDraws::firstNames(Sex sex, int age) {
    const auto& names = tables_.firstNames[static_cast<int>(sex)];
    const std::uint32_t second = age >= 60 ? 350000 : 600000;
    const int count = random_.chance(second) ? (random_.chance(120000) ? 3 : 2) : 1;
    FirstNames result;
    for (int i = 0; i < count; ++i) {
        const std::size_t index = names.pickIndex(random_);
        const std::string& name = names.items()[index];
        if (std::any_of(result.index.begin(), result.index.begin() + result.count,
                        [&](std::uint16_t other) { return sameName(name, names.items()[other]); })) {
            continue;
        }
        result.index[result.count++] = static_cast<std::uint16_t>(index);
    }
    return result;
}

Surname PersonDraws::surnameOfKind(const std::string& kind) {
    return Surname{&tables_.surnames.at(kind).pick(random_)};
}

Surname PersonDraws::familySurname(int setting) {
    return surnameOfKind(random_.chance(kPatronymic[setting]) ? "p" : "f");
}

Surname PersonDraws::ownSurname(Sex sex, int age, int setting) {
    Surname surname = familySurname(setting);
    surname.daughterForm = sex == Sex::woman && setting == 0 && age >= 45 &&
                           surname.name->ends_with("sson") && random_.chance(kDaughterForm);
    return surname;
}

const Occupation& PersonDraws::occupation(std::string_view group, Sex sex, int setting) {
    std::string key(group);
    if (group == "child" || group == "lodger" || group == "single" || group == "elder") {
        key += sex == Sex::man ? "-m" : "-k";
    }
    return tables_.occupations[setting].at(key).pick(random_);
}

bool wivesKeepOwnSurname(const Parish& parish) {
    if (parish.town) return false;
    unsigned hash = 0;
    for (char c : parish.code) hash = hash * 31 + static_cast<unsigned char>(c);
    const bool north = parish.county >= 20;  // Dalarna and Norrland
    return hash % 100 < (north ? 70u : 8u);
}

class HouseholdMaker::Impl {
  public:
    Impl(std::uint64_t persons, std::uint64_t seed, int censusYear)
        : total_(persons),
          year_(censusYear),
          random_(seed),
          tables_(generatorTables()),
          draw_(tables_, random_) {
        for (int setting = 0; setting < 2; ++setting) {
            for (int k = 0; k < 6; ++k) {
                householdKinds_[setting].add(static_cast<HouseholdKind>(k), kHouseholdWeights[setting][k]);
            }
        }
        placeParishes();
    }

    const GeneratedHousehold* next() {
        if (made_ >= total_) return nullptr;
        while (made_ >= parishTarget_[parish_]) enterParish(parish_ + 1);
        makeHousehold();
        const std::size_t count = std::min<std::uint64_t>(members_.size(), total_ - made_);
        members_.resize(count);
        made_ += count;
        return &household_;
    }

    std::uint64_t made_ = 0;
    const std::uint64_t total_;

  private:
    // Each parish gets the persons of its share of its county's 1890 population, parishes of one county
    // differing in size and towns larger; households are made parish by parish.
    void placeParishes() {
        const std::vector<Parish>& parishes = tables_.parishes;
        std::vector<std::uint64_t> size(parishes.size());
        std::map<int, std::uint64_t> countySize;
        for (std::size_t i = 0; i < parishes.size(); ++i) {
            size[i] = (100 + random_.below(300)) * (parishes[i].town ? 4 : 1);
            countySize[parishes[i].county] += size[i];
        }
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < parishes.size(); ++i) {
            const int county = parishes[i].county;
            sum += tables_.county(county).population * 1000 * size[i] / countySize[county];
            parishWeight_.push_back(sum);
        }
        for (std::uint64_t cumulative : parishWeight_) parishTarget_.push_back(total_ * cumulative / sum);
        parishTarget_.back() = total_;
        enterParish(0);
    }

    void enterParish(std::size_t index) {
        parish_ = index;
        const Parish& parish = tables_.parishes[index];
        countyBegin_ = countyEnd_ = index;
        while (countyBegin_ > 0 && tables_.parishes[countyBegin_ - 1].county == parish.county) --countyBegin_;
        while (countyEnd_ < tables_.parishes.size() && tables_.parishes[countyEnd_].county == parish.county) {
            ++countyEnd_;
        }
        setting_ = parish.town ? 1 : 0;
        moveOn();
    }

    const Parish& parish() const { return tables_.parishes[parish_]; }

    // The next village (countryside) or address (town) of the parish.
    void moveOn() {
        if (setting_ == 1) {
            street_ =
                tables_.places.at("street").pick(random_) + " " + std::to_string(random_.between(1, 80));
            return;
        }
        village_.clear();
        if (random_.chance(120000)) village_ = tables_.places.at("qualifier").pick(random_);
        village_ += tables_.places.at("stem").pick(random_);
        village_ += tables_.places.at("ending").pick(random_);
    }

    std::string place() {
        if (setting_ == 1) {
            if (random_.chance(kNextAddress)) moveOn();
            return street_;
        }
        if (random_.chance(kNextVillage)) moveOn();
        if (!random_.chance(kCottage)) return village_;
        return village_ + ", " + tables_.places.at("cottage").pick(random_);
    }

    // ---- Household composition ----

    void makeHousehold() {
        members_.clear();
        nextFamily_ = 1;
        household_.place.parish = static_cast<std::uint16_t>(parish_);
        household_.place.place = place();
        household_.place.miswritten =
            parish().name == "Hammar" && parish().county == 18 && random_.chance(kMiswrittenHammar);
        switch (householdKinds_[setting_].pick(random_)) {
            case HouseholdKind::couple:
                makeCoupleHousehold();
                break;
            case HouseholdKind::widow:
                makeWidowedHousehold(Sex::woman);
                break;
            case HouseholdKind::widower:
                makeWidowedHousehold(Sex::man);
                break;
            case HouseholdKind::singleMan:
                addAlone(Sex::man, 20, 95);
                break;
            case HouseholdKind::singleWoman:
                addAlone(Sex::woman, 20, 95);
                break;
            case HouseholdKind::unmarriedMother:
                makeUnmarriedMother();
                break;
        }
        if (random_.chance(kHouseholdFaith)) {
            const std::string& faith = tables_.marks.at("faith").pick(random_);
            for (CensusPerson& person : members_) {
                if (person.family == 1) person.faith = faith;
            }
        }
    }

    void makeCoupleHousehold() {
        const int headAge = marriedAge();
        const Occupation& occupation = draw_.occupation("head", Sex::man, setting_);
        const bool abroad = random_.chance(kHeadAbroad[setting_]);
        const Country* country = abroad ? &tables_.countries.pick(random_) : nullptr;
        const Surname surname = familySurname(occupation, country);
        const FamilyStyle style{
            pick(random_, kHeadFamst), pick(random_, kWifeFamst), "Son", "Dotter", "head", "wife"};
        addFamily(style, headAge, surname, &occupation, country);
        const bool farmer = occupation.code == "61110" || occupation.code == "61120";
        if (farmer && random_.chance(kServants)) addServants(1 + static_cast<int>(random_.below(3)));
        if (setting_ == 1 && random_.chance(kTownMaid)) addServant(Sex::woman);
        addRelatives(headAge, surname);
        addLodgers();
    }

    void makeWidowedHousehold(Sex sex) {
        const int age = widowedAge(sex);
        CensusPerson& head = addPerson(sex, age, 'E', nextFamily_++);
        head.famst = sex == Sex::woman ? pick(random_, kWidowFamst) : std::string_view("Änkling");
        head.civil = 'E';
        head.occupation = &draw_.occupation(sex == Sex::woman ? "widow" : "head", sex, setting_);
        head.surname = sex == Sex::woman ? draw_.ownSurname(sex, age, setting_)
                                         : familySurname(*head.occupation, nullptr);
        const Surname surname = head.surname;
        const int motherAge = sex == Sex::woman ? age : age - random_.between(0, 8);
        if (addChildren(1, motherAge, age, surname, "Son", "Dotter") > 0)
            members_.front().role = sex == Sex::man ? 'F' : 'M';
        if (random_.chance(kServants / 3)) addServants(1);
        addLodgers();
    }

    void makeUnmarriedMother() {
        const int age = random_.between(19, 42);
        CensusPerson& mother = addPerson(Sex::woman, age, 'M', nextFamily_++);
        mother.famst = "Ogift";
        mother.surname = draw_.ownSurname(Sex::woman, age, setting_);
        mother.occupation = &draw_.occupation("single", Sex::woman, setting_);
        const Surname surname = mother.surname;
        const bool written = random_.chance(300000);
        if (addChildren(1, age, age, surname, written ? "Oäkta son" : "Son",
                        written ? "Oäkta dotter" : "Dotter") == 0) {
            members_.front().role = 'E';
        }
    }

    // Head (F), wife (M) and their children (B) as one family; members are appended.
    void addFamily(const FamilyStyle& style, int headAge, const Surname& surname,
                   const Occupation* occupation, const Country* country) {
        const int family = nextFamily_++;
        CensusPerson& head = addPerson(Sex::man, headAge, 'F', family);
        head.famst = style.head;
        head.civil = 'G';
        head.surname = surname;
        head.occupation = occupation ? occupation : &draw_.occupation(style.headGroup, Sex::man, setting_);
        head.country = country;
        const int wifeAge = std::max(18, headAge - random_.between(-3, 4) - random_.between(0, 7));
        CensusPerson& wife = addPerson(Sex::woman, wifeAge, 'M', family);
        wife.famst = style.wife;
        wife.civil = 'G';
        wife.surname = random_.chance(kWifeOwnSurname[wivesKeepOwnSurname(parish())])
                           ? draw_.ownSurname(Sex::woman, wifeAge, setting_)
                           : surname;
        wife.occupation = &draw_.occupation(style.wifeGroup, Sex::woman, setting_);
        if (country && random_.chance(400000)) wife.country = country;
        addChildren(family, wifeAge, headAge, surname, style.son, style.daughter);
    }

    // Children of a mother and father of the given ages (parents 18 to 50 years older); returns how many.
    int addChildren(int family, int motherAge, int fatherAge, const Surname& surname, std::string_view son,
                    std::string_view daughter) {
        int count = 0;
        const int youngest = std::max(0, fatherAge - 50);
        for (int age = youngest; age <= std::min(motherAge, fatherAge) - 18; ++age) {
            const std::uint64_t chance = static_cast<std::uint64_t>(curve(kFertility, motherAge - age)) *
                                         curve(kAtHome, age) / 1'000'000 * survival(age) / 1'000'000;
            if (!random_.chance(static_cast<std::uint32_t>(chance))) continue;
            const Sex sex = random_.chance(487000) ? Sex::woman : Sex::man;
            CensusPerson& child = addPerson(sex, age, 'B', family);
            const bool foster = random_.chance(kFoster);
            child.famst = foster ? (sex == Sex::man ? "Fosterson" : "Fosterdotter")
                                 : (sex == Sex::man ? son : daughter);
            child.surname = foster ? draw_.ownSurname(sex, age, setting_) : surname;
            child.occupation =
                &draw_.occupation(age < 15 ? "child" : (sex == Sex::man ? "son" : "daughter"), sex, setting_);
            ++count;
        }
        return count;
    }

    // Married child's family (old heads), parents of the head, unmarried siblings: all in the household.
    void addRelatives(int headAge, const Surname& surname) {
        if (headAge >= 50 && random_.chance(kSecondGeneration)) {
            const bool son = random_.chance(600000);
            const int age = std::max(22, headAge - random_.between(22, 32));
            const FamilyStyle style =
                son ? FamilyStyle{"Son", "Sonhustru", "Sonson", "Sondotter", "son", "wife"}
                    : FamilyStyle{"Måg", "Dotter", "Dotterson", "Dotterdotter", "son", "wife"};
            addFamily(style, age, son ? surname : draw_.familySurname(setting_), nullptr, nullptr);
        }
        if (headAge <= 50 && random_.chance(kElderParent)) {
            const Sex sex = random_.chance(650000) ? Sex::woman : Sex::man;
            const int age = std::min(99, headAge + random_.between(22, 40));
            CensusPerson& elder = addPerson(sex, age, 'E', 1);
            const bool ownParent = random_.chance(600000);
            elder.famst =
                sex == Sex::woman ? (ownParent ? "Moder" : "Svärmoder") : (ownParent ? "Fader" : "Svärfar");
            elder.civil = 'E';
            elder.surname = sex == Sex::man && ownParent ? surname : draw_.ownSurname(sex, age, setting_);
            elder.occupation = &draw_.occupation("elder", sex, setting_);
        }
        if (random_.chance(kSibling)) {
            const Sex sex = random_.chance(600000) ? Sex::woman : Sex::man;
            CensusPerson& sibling = addPerson(sex, std::max(18, headAge + random_.between(-12, 12)), 'E', 1);
            sibling.famst = sex == Sex::woman ? "Syster" : "Broder";
            sibling.surname = surname;
            sibling.occupation = &draw_.occupation("single", sex, setting_);
        }
    }

    void addServants(int count) {
        for (int i = 0; i < count; ++i) addServant(random_.chance(480000) ? Sex::woman : Sex::man);
    }

    void addServant(Sex sex) {
        const int age = sampleAge(sex, 14, 35);
        CensusPerson& servant = addPerson(sex, age, 'E', nextFamily_++);
        servant.occupation = &draw_.occupation(sex == Sex::man ? "farmhand" : "maid", sex, setting_);
        servant.famst = sex == Sex::man ? std::string_view("Dräng")
                                        : (setting_ == 1 && random_.chance(500000) ? "Tjenarinna" : "Piga");
        servant.surname = draw_.ownSurname(sex, age, setting_);
        if (random_.chance(kPersonAbroad * 3)) servant.country = &tables_.countries.pick(random_);
    }

    void addLodgers() {
        const std::string_view famst = setting_ == 1 ? "Inneboende" : "Inhyses";
        if (random_.chance(kLodgerFamily[setting_])) {
            const FamilyStyle style{famst, "Hustru", "Son", "Dotter", "lodger", "wife"};
            addFamily(style, marriedAge(), draw_.familySurname(setting_), nullptr, nullptr);
        }
        if (random_.chance(kLodgerAlone[setting_])) {
            const Sex sex = random_.chance(600000) ? Sex::woman : Sex::man;
            CensusPerson& lodger = addAlone(sex, 18, 95);
            lodger.famst = famst;
            lodger.occupation = &draw_.occupation("lodger", sex, setting_);
        }
    }

    // A person alone in the household, older ones often widowed.
    CensusPerson& addAlone(Sex sex, int minAge, int maxAge) {
        const int age = sampleAge(sex, random_.chance(kAloneOld) ? 55 : minAge, maxAge);
        CensusPerson& person = addPerson(sex, age, 'E', nextFamily_++);
        person.civil = civilAlone(age);
        person.famst =
            person.civil == 'E' ? (sex == Sex::woman ? "Änka" : "Änkling") : pick(random_, kAloneFamst);
        person.surname = draw_.ownSurname(sex, age, setting_);
        person.occupation =
            &draw_.occupation(person.civil == 'E' && sex == Sex::woman ? "widow" : "single", sex, setting_);
        if (random_.chance(kPersonAbroad)) person.country = &tables_.countries.pick(random_);
        return person;
    }

    CensusPerson& addPerson(Sex sex, int age, char role, int family) {
        CensusPerson& person = members_.emplace_back();
        person.sex = sex;
        person.birthYear = static_cast<std::int16_t>(year_ - age);
        person.role = role;
        person.family = static_cast<std::uint8_t>(family);
        person.firstNames = draw_.firstNames(sex, age);
        if (age >= 15 && random_.chance(kPersonAbroad)) person.country = &tables_.countries.pick(random_);
        person.birthParish = static_cast<std::uint16_t>(birthParish(age));
        return person;
    }

    // ---- People ----

    int sampleAge(Sex sex, int low, int high) {
        const auto& cumulative = tables_.cumulativeAge[static_cast<int>(sex)];
        const std::uint64_t base = low == 0 ? 0 : cumulative[low - 1];
        const std::uint64_t r = base + random_.below(cumulative[high] - base);
        return static_cast<int>(std::upper_bound(cumulative.begin(), cumulative.end(), r) -
                                cumulative.begin());
    }

    // Children alive at an age per million born, from the age pyramid.
    std::uint32_t survival(int age) const {
        const auto& men = tables_.cumulativeAge[0];
        const auto& women = tables_.cumulativeAge[1];
        const std::uint64_t born = men[0] + women[0];
        const std::uint64_t alive =
            men[age] - (age ? men[age - 1] : 0) + women[age] - (age ? women[age - 1] : 0);
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(1'000'000, alive * 1'000'000 / born));
    }

    int marriedAge() {
        for (;;) {
            const int age = sampleAge(Sex::man, 21, 85);
            if (random_.chance(curve(kMarriedMen, age))) return age;
        }
    }

    int widowedAge(Sex sex) {
        for (;;) {
            const int age = sampleAge(sex, 28, 95);
            if (random_.chance(curve(kWidowed, age))) return age;
        }
    }

    char civilAlone(int age) {
        if (random_.chance(kDivorced)) return 'X';
        if (random_.chance(kUnknownCivil)) return 'U';
        return random_.chance(curve(kWidowed, age)) ? 'E' : 'O';
    }

    Surname familySurname(const Occupation& occupation, const Country* country) {
        if (country && tables_.surnames.count(country->name) && random_.chance(700000)) {
            return draw_.surnameOfKind(country->name);
        }
        if (occupation.name == "Soldat" && random_.chance(kSoldierName)) return draw_.surnameOfKind("s");
        return draw_.familySurname(setting_);
    }

    // Mostly the parish of residence or one near it, some elsewhere in the county, some anywhere.
    std::size_t birthParish(int age) {
        const std::uint64_t r = random_.below(1'000'000);
        const std::uint64_t same = age < 15 ? 780000 : 450000;
        if (r < same) return parish_;
        if (r < same + 200000) {
            const std::int64_t near = static_cast<std::int64_t>(parish_) + random_.between(-6, 6);
            return static_cast<std::size_t>(std::clamp<std::int64_t>(
                near, static_cast<std::int64_t>(countyBegin_), static_cast<std::int64_t>(countyEnd_) - 1));
        }
        if (r < same + 320000) return countyBegin_ + random_.below(countyEnd_ - countyBegin_);
        const std::uint64_t w = random_.below(parishWeight_.back());
        return std::upper_bound(parishWeight_.begin(), parishWeight_.end(), w) - parishWeight_.begin();
    }

    const int year_;
    GeneratorRandom random_;
    const GeneratorTables& tables_;
    PersonDraws draw_;
    WeightedList<HouseholdKind> householdKinds_[2];
    std::vector<std::uint64_t> parishWeight_;  // cumulative
    std::vector<std::uint64_t> parishTarget_;  // persons made when the parish is done
    std::size_t parish_ = 0;
    std::size_t countyBegin_ = 0;
    std::size_t countyEnd_ = 0;
    int setting_ = 0;
    int nextFamily_ = 1;
    std::string village_;
    std::string street_;
    GeneratedHousehold household_;
    std::vector<CensusPerson>& members_ = household_.members;
};

HouseholdMaker::HouseholdMaker(std::uint64_t persons, std::uint64_t seed, int censusYear) {
    if (persons < 1 || persons > kMaxGeneratedPersons) {
        throw std::invalid_argument("the number of persons must be 1 to " +
                                    std::to_string(kMaxGeneratedPersons));
    }
    impl_ = std::make_unique<Impl>(persons, seed, censusYear);
}

HouseholdMaker::~HouseholdMaker() = default;

const GeneratedHousehold* HouseholdMaker::next() {
    return impl_->next();
}
std::uint64_t HouseholdMaker::made() const {
    return impl_->made_;
}
std::uint64_t HouseholdMaker::total() const {
    return impl_->total_;
}

// The single census of 1890 is written as made: no recording noise, POSTIDs of parish and number.
CensusGenerator::CensusGenerator(std::uint64_t persons, std::uint64_t seed)
    : maker_(persons, seed, 1890), recorder_(seed ^ 0x5EC0'4D5EULL, 1890, 0.0) {}

CensusGenerator::~CensusGenerator() = default;

bool CensusGenerator::writeNextHousehold(std::ostream& out) {
    const GeneratedHousehold* household = maker_.next();
    if (household == nullptr) return false;
    if (household->place.parish != parish_) {
        parish_ = household->place.parish;
        household_ = 0;
        postNumber_ = 0;
    }
    ++household_;
    for (const CensusPerson& person : household->members) {
        char postId[32];
        std::snprintf(postId, sizeof postId, "%04u%07llu", static_cast<unsigned>(parish_) + 1,
                      static_cast<unsigned long long>(++postNumber_));
        recorder_.write(person, household->place, household_, postId, out);
    }
    return true;
}

void generateCensus(std::uint64_t persons, std::uint64_t seed, std::ostream& out) {
    CensusGenerator generator(persons, seed);
    CensusGenerator::writeHeader(out);
    while (generator.writeNextHousehold(out)) {
    }
}

}  // namespace tessla
