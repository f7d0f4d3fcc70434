#include "builder/census_collection.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "builder/build_error.h"
#include "builder/census_input.h"

namespace tessla {

namespace fs = std::filesystem;

namespace {

// ---- Rates, each from a published figure ----

// Population of Sweden at the censuses (31 December), Statistics Sweden as given in "Historisk statistik
// för Sverige" Del 1: the population the collection starts from is the persons asked for in the census
// nearest 1890 scaled by these (4 565 668 in 1880, 4 784 981 in 1890, 5 136 441 in 1900).
constexpr std::pair<int, std::uint64_t> kPopulation[] = {
    {1860, 3'859'728}, {1870, 4'168'525}, {1880, 4'565'668}, {1890, 4'784'981},
    {1900, 5'136'441}, {1910, 5'522'403}, {1920, 5'904'489}, {1930, 6'142'191}};

// Chance per thousand of dying within a year by completed age at the year's start, women; men have these
// times 1.1 as children and 1.12 between 15 and 74. A child dies in its birth year with 75 (boys) or 63
// (girls) per thousand. Shaped on the period life table of 1881-90 and set so that its expectation of life
// at birth is 48.4 years for men and 51.2 for women, against 48.55 and 51.47 in Sundbärg's table
// (Sweden: historical and statistical handbook, 1914, p. 139), and infant mortality about 100 per
// thousand (108 boys, 94 girls). The crude death rate of 1881-90 was 16.9 per thousand and of 1871-80
// 18.8 (Sundbärg, Sweden, its people and its industry, 1904, Table 22).
constexpr Point kDeath[] = {{0, 65},  {1, 28},  {2, 16},   {3, 11},   {4, 8},    {5, 5},    {9, 5},
                            {10, 4},  {14, 4},  {15, 4},   {19, 4},   {20, 6},   {24, 6},   {25, 7},
                            {34, 7},  {35, 9},  {44, 9},   {45, 12},  {54, 12},  {55, 22},  {64, 22},
                            {65, 46}, {74, 46}, {75, 105}, {84, 105}, {85, 230}, {94, 230}, {95, 400}};
constexpr std::uint32_t kDeathInBirthYear[2] = {75, 63};
// Mortality of other decades in per cent of that of 1881-90, following the expectation of life in the same
// table: 42.8 and 46.4 years in 1861-70, 50.94 and 53.63 in 1891-1900, 54.53 and 56.98 in 1901-10.
constexpr std::pair<int, std::uint32_t> kMortalityLevel[] = {
    {1860, 125}, {1871, 112}, {1881, 100}, {1891, 90}, {1901, 78}, {1911, 70}, {1921, 60}};

// Legitimate births per thousand married women in a year by the wife's age, 1876-95: 454 at 20-25, 376
// at 25-30, 320 at 30-35, 255 at 35-40, 145 at 40-45, 23 at 45-50 (Sundbärg 1904, Table 21).
constexpr Point kMaritalFertility[] = {{17, 454}, {24, 454}, {25, 376}, {29, 376}, {30, 320}, {34, 320},
                                       {35, 255}, {39, 255}, {40, 145}, {44, 145}, {45, 23},  {49, 23}};
// Births to unmarried women, per thousand a year; about one birth in ten was outside marriage in the
// 1880s, mostly to women in their twenties.
constexpr Point kUnmarriedFertility[] = {{19, 10}, {20, 40}, {29, 40}, {30, 20}, {36, 5}, {40, 0}};

// Emigration per ten thousand of the population by year: 46 000 left in 1881, 50 000 in 1882 and 1888,
// 51 000 in 1887 (about 10 per thousand), 9 to 10 per thousand in 1869, 1880 and 1892, 376 400 in all
// in 1881-90; about 60 % men; families a good third of the emigrants at first, a quarter later
// ("Swedish emigration to America", Le Nord, 1942, pp. 55-56). Emigrants were mostly 15 to 30: 8.6, 16.3
// and 10.4 per thousand of the ages 15-20, 20-25 and 25-30 when all ages gave 4.7.
constexpr std::pair<int, std::uint32_t> kEmigration[] = {
    {1860, 10}, {1866, 20}, {1867, 45}, {1868, 65},  {1869, 95},  {1870, 60},  {1871, 35},  {1872, 35},
    {1873, 35}, {1874, 20}, {1877, 15}, {1879, 40},  {1880, 95},  {1881, 100}, {1882, 105}, {1883, 70},
    {1884, 50}, {1885, 45}, {1886, 65}, {1887, 108}, {1888, 105}, {1889, 65},  {1890, 65},  {1891, 80},
    {1892, 93}, {1893, 80}, {1894, 25}, {1895, 35},  {1896, 35},  {1897, 25},  {1898, 20},  {1899, 25},
    {1900, 30}, {1901, 45}, {1902, 60}, {1903, 70},  {1904, 40},  {1905, 40},  {1906, 40},  {1907, 40},
    {1908, 35}, {1910, 45}, {1911, 30}, {1914, 20},  {1915, 10},  {1919, 15},  {1920, 20},  {1923, 45},
    {1924, 20}, {1925, 20}, {1930, 10}};
constexpr Point kEmigrantAge[] = {{14, 0},   {15, 86},  {19, 86},  {20, 163},
                                  {24, 163}, {25, 104}, {30, 104}, {36, 0}};
constexpr std::uint32_t kFamilyEmigrants[2] = {340000, 250000};  // share in families: up to 1890, after
constexpr std::uint32_t kEmigrantMen = 650000;                   // of single emigrants, giving 60 % in all
// Of those who left alone within the two years before a census, the share still written with their
// household and an absence remark.
constexpr std::uint32_t kWrittenAbsent = 250000;
constexpr std::string_view kAbroadRemarks[] = {"i Amerika", "Vistas i Amerika", "I Amerika"};
// Immigrants per ten thousand a year, most of them emigrants coming back: 47 600 in 1881-90, about 8 000 a
// year about 1900 (Le Nord, 1942, pp. 55-56).
constexpr std::pair<int, std::uint32_t> kImmigration[] = {
    {1860, 5}, {1881, 10}, {1891, 13}, {1897, 16}, {1911, 12}};

// First marriages per thousand unmarried a year, men by age; women are chosen among the unmarried of
// the man's county, two to three years younger on the whole. Mean ages at first marriage about 28 for
// men and 26 for women, and one to one and a half years higher in the west than in the east and north
// (Lundh, "The geography of marriage: regional variations in age at first marriage in Sweden,
// 1870-1900", Scandinavian Journal of History 2013).
constexpr Point kFirstMarriage[] = {{20, 0},   {21, 15}, {23, 55}, {25, 110}, {28, 140},
                                    {31, 115}, {35, 75}, {40, 35}, {50, 8},   {55, 0}};
constexpr int kWestCounties[] = {13, 14, 15, 16,
                                 17};  // Halland, Göteborg och Bohus, Älvsborg, Skaraborg, Värmland
constexpr int kWestDelay = 1;          // years
constexpr std::uint32_t kStayWithParents = 250000;  // farmers' sons who marry and stay as a second family
constexpr std::uint32_t kMarryElsewhere = 80000;    // couples who set up house in a town or in the north
constexpr std::uint32_t kWifeOwnSurname[2] = {50000, 850000};  // elsewhere, where it is the parish's custom
constexpr std::uint32_t kFamilyNameAtMarriage = 60000;         // men leaving a patronymic for a family name

// Children going into service by age, per thousand a year, and servants changing place.
constexpr Point kIntoService[] = {{14, 0}, {15, 120}, {16, 150}, {17, 180}, {19, 180}, {24, 150}, {30, 60}};
constexpr std::uint32_t kServantMoves = 300000;
// Households moving in a year, per million: young families most; a quarter of them to a town or to the
// sawmill and mining counties of the north (Gävleborg, Västernorrland, Norrbotten). The population starts
// spread as in 1890, so these flows are kept to what ten years of them leave within the county figures'
// precision.
constexpr std::uint32_t kHouseholdMoves = 12000;
constexpr std::uint32_t kMovesToTownOrNorth = 250000;
constexpr int kNorthernIndustrialCounties[] = {21, 22, 25};
// Crofters who become farmers, per million a year after 40.
constexpr std::uint32_t kCrofterToFarmer = 20000;

constexpr Choice kHeadFamst[] = {{"Husbonde", 80}, {"Husfader", 10}, {"Man", 10}};

// The rate of a table of (from year, rate) for a year.
std::uint32_t rateIn(std::span<const std::pair<int, std::uint32_t>> table, int year) {
    std::uint32_t rate = table.front().second;
    for (const auto& [from, perTenThousand] : table) {
        if (from <= year) rate = perTenThousand;
    }
    return rate;
}

std::uint64_t populationIn(int year) {
    for (std::size_t i = 1; i < std::size(kPopulation); ++i) {
        const auto& [y0, p0] = kPopulation[i - 1];
        const auto& [y1, p1] = kPopulation[i];
        if (year <= y1)
            return p0 + (p1 - p0) * static_cast<std::uint64_t>(std::max(0, year - y0)) / (y1 - y0);
    }
    return kPopulation[std::size(kPopulation) - 1].second;
}

bool inList(std::span<const int> list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// ---- The population ----

struct Member : CensusPerson {
    std::int32_t household = -1;  // -1: dead or abroad
    std::int32_t spouse = -1;
    Surname own;                // the surname the person had before marrying
    std::int16_t leftYear = 0;  // the year of emigration of one still written with the household
    bool married = false;       // has been married (first marriages are counted once)
};

struct Home {
    HouseholdPlace place;
    std::vector<std::uint32_t> members;
};

class Simulation {
  public:
    Simulation(const CollectionOptions& options, std::stop_token stop)
        : options_(options),
          stop_(stop),
          tables_(generatorTables()),
          random_(options.seed ^ 0x51A7'1A7E'0000ULL),
          draw_(tables_, random_) {
        for (const Occupation& occupation : tables_.occupations[0].at("head").items()) {
            if (occupation.name == "Torpare") crofter_ = &occupation;
            if (occupation.name == "Hemmansägare") farmer_ = &occupation;
        }
        for (std::size_t i = 0; i < tables_.parishes.size(); ++i) {
            const Parish& parish = tables_.parishes[i];
            drawing_.push_back(parish.town || inList(kNorthernIndustrialCounties, parish.county));
            if (drawing_.back()) drawingParishes_.push_back(static_cast<std::uint16_t>(i));
        }
    }

    void start(std::uint64_t persons, int year) {
        year_ = year;
        HouseholdMaker maker(persons, options_.seed, year);
        while (const GeneratedHousehold* made = maker.next()) {
            const auto home = static_cast<std::uint32_t>(homes_.size());
            homes_.push_back(Home{made->place, {}});
            const std::size_t first = people_.size();
            for (const CensusPerson& person : made->members) addMember(person, home);
            linkSpouses(first);
        }
    }

    // Simulates the years up to and including `year`, the next census.
    void runTo(int year, const std::function<void()>& yearDone) {
        nextCensus_ = year;
        while (year_ < year) {
            if (stop_.stop_requested()) throw BuildCancelled();
            ++year_;
            simulateYear();
            yearDone();
        }
    }

    // Brings the living population to exactly `persons`, as more or fewer young emigrants this year.
    void adjustTo(std::uint64_t persons) {
        std::uint64_t living = countLiving();
        report_.anchorAdjustment = static_cast<std::int64_t>(persons) - static_cast<std::int64_t>(living);
        while (living > persons) {
            const std::uint32_t who = randomLiving();
            if (!emigrantAlone(who)) continue;
            emigrate(who, false);
            --living;
        }
        while (living < persons) {
            addReturned();
            ++living;
        }
    }

    // The households of the census as written: by parish, in an order of the census's own.
    std::vector<std::uint32_t> censusOrder(GeneratorRandom& random) const {
        std::vector<std::uint32_t> order;
        for (std::uint32_t h = 0; h < homes_.size(); ++h) {
            if (!homes_[h].members.empty()) order.push_back(h);
        }
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return homes_[a].place.parish < homes_[b].place.parish;
        });
        for (std::size_t begin = 0; begin < order.size();) {
            std::size_t end = begin;
            while (end < order.size() && homes_[order[end]].place.parish == homes_[order[begin]].place.parish)
                ++end;
            for (std::size_t i = end - 1; i > begin; --i)
                std::swap(order[i], order[begin + random.below(i - begin + 1)]);
            begin = end;
        }
        return order;
    }

    const Home& home(std::uint32_t h) const { return homes_[h]; }
    const Member& person(std::uint32_t p) const { return people_[p]; }

    // Those written as away this census are gone from the next.
    void afterCensus() {
        for (std::uint32_t p = 0; p < people_.size(); ++p) {
            if (people_[p].household >= 0 && people_[p].leftYear != 0) leaveHome(p);
        }
        // Married women renamed since the census before: counted against those who married meanwhile.
        for (std::uint32_t p : bridesSinceCensus_) {
            const Member& bride = people_[p];
            if (bride.household < 0) continue;
            ++report_.brides;
            report_.bridesRenamed += !(bride.surname == bride.own);
        }
        bridesSinceCensus_.clear();
    }

    SimulationReport& report() { return report_; }
    std::uint64_t countLiving() const {
        std::uint64_t living = 0;
        for (const Home& home : homes_) living += home.members.size();
        return living;
    }

  private:
    // ---- Setting up ----

    void addMember(const CensusPerson& person, std::uint32_t home) {
        Member member;
        static_cast<CensusPerson&>(member) = person;
        member.id = static_cast<std::uint32_t>(people_.size() + 1);
        member.household = static_cast<std::int32_t>(home);
        member.own = person.surname;
        member.married = person.civil != 'O';
        homes_[home].members.push_back(static_cast<std::uint32_t>(people_.size()));
        people_.push_back(member);
    }

    // The head and the wife of each family of a household just made are each other's spouses.
    void linkSpouses(std::size_t first) {
        for (std::size_t a = first; a < people_.size(); ++a) {
            if (people_[a].role != 'F' || people_[a].civil != 'G') continue;
            for (std::size_t b = first; b < people_.size(); ++b) {
                if (people_[b].role == 'M' && people_[b].civil == 'G' &&
                    people_[b].family == people_[a].family) {
                    people_[a].spouse = static_cast<std::int32_t>(b);
                    people_[b].spouse = static_cast<std::int32_t>(a);
                }
            }
        }
    }

    // ---- One year ----

    void simulateYear() {
        std::uint64_t living = 0;
        for (const Member& member : people_) living += member.household >= 0 && member.leftYear == 0;
        report_.personYears += living;
        indexParishes();
        const std::uint32_t count = static_cast<std::uint32_t>(people_.size());
        for (std::uint32_t p = 0; p < count; ++p) {
            if (!present(p)) continue;
            if (dies(p)) continue;
            serviceAndMarriage(p);
        }
        marryWaiting();
        emigrateThisYear(living);
        for (std::uint64_t i = living * rateIn(kImmigration, year_) / 10000; i > 0; --i) addReturned();
        for (std::uint32_t p = 0; p < count; ++p) {
            if (present(p)) births(p);
        }
        moveHouseholds();
    }

    bool present(std::uint32_t p) const { return people_[p].household >= 0 && people_[p].leftYear == 0; }
    int ageOf(std::uint32_t p) const { return year_ - 1 - people_[p].birthYear; }  // at the year's start
    const Parish& parishOf(std::uint32_t p) const {
        return tables_.parishes[homes_[people_[p].household].place.parish];
    }
    int settingOf(std::uint32_t p) const { return parishOf(p).town ? 1 : 0; }

    void indexParishes() {
        byParish_.assign(tables_.parishes.size(), {});
        for (std::uint32_t h = 0; h < homes_.size(); ++h) {
            if (!homes_[h].members.empty()) byParish_[homes_[h].place.parish].push_back(h);
        }
    }

    bool dies(std::uint32_t p) {
        const Member& member = people_[p];
        const int age = ageOf(p);
        std::uint64_t perThousand = curve(kDeath, age) * rateIn(kMortalityLevel, year_) / 100;
        if (member.sex == Sex::man)
            perThousand = perThousand * (age < 5 ? 110 : (age >= 15 && age <= 74 ? 112 : 100)) / 100;
        if (!random_.chance(static_cast<std::uint32_t>(perThousand * 1000))) return false;
        ++report_.deaths;
        report_.infantDeaths +=
            age == 0 && random_.chance(500000);  // half of those dying at 0 had turned one
        die(p);
        return true;
    }

    void die(std::uint32_t p) {
        const std::int32_t spouse = people_[p].spouse;
        const std::uint32_t home = static_cast<std::uint32_t>(people_[p].household);
        const std::uint8_t family = people_[p].family;
        leaveHome(p);
        if (spouse >= 0) widow(static_cast<std::uint32_t>(spouse));
        settleFamily(home, family);
    }

    void widow(std::uint32_t p) {
        Member& member = people_[p];
        member.spouse = -1;
        member.civil = 'E';
        member.famst = member.sex == Sex::woman ? std::string_view("Änka") : std::string_view("Änkling");
    }

    // After someone left a family: a parent without spouse or children is on their own; children with no
    // parent left go to foster parents (the young) or into service (from 15).
    void settleFamily(std::uint32_t home, std::uint8_t family) {
        bool parent = false, child = false;
        for (std::uint32_t m : homes_[home].members) {
            if (people_[m].family != family) continue;
            parent = parent || people_[m].role == 'F' || people_[m].role == 'M';
            child = child || people_[m].role == 'B';
        }
        const std::vector<std::uint32_t> members = homes_[home].members;
        for (std::uint32_t m : members) {
            Member& member = people_[m];
            if (member.family != family) continue;
            if (!child && member.spouse < 0 && (member.role == 'F' || member.role == 'M')) {
                member.role = 'E';
                if (member.famst == "Dotter") member.famst = "Ogift";
            }
            if (!parent && member.role == 'B') placeOrphan(m);
        }
    }

    void placeOrphan(std::uint32_t p) {
        const auto home = static_cast<std::uint32_t>(people_[p].household);
        if (ageOf(p) >= 15 && goIntoService(p, homes_[home].place.parish)) return;
        for (int tries = 0; tries < 4; ++tries) {
            const std::int32_t foster = householdWithCouple(homes_[home].place.parish, home);
            if (foster < 0) break;
            const auto target = static_cast<std::uint32_t>(foster);
            const std::uint8_t family = coupleFamily(target);
            if (!fitsAsChild(p, target, family)) continue;
            moveTo(p, target, family);
            becomeFosterChild(p);
            return;
        }
        people_[p].role = 'E';
        people_[p].famst = "";
    }

    void becomeFosterChild(std::uint32_t p) {
        Member& child = people_[p];
        child.role = 'B';
        child.famst = child.sex == Sex::man ? "Fosterson" : "Fosterdotter";
    }

    // Whether the parents of a family are of an age to be the child's: 18 to 50 years older.
    bool fitsAsChild(std::uint32_t child, std::uint32_t home, std::uint8_t family) const {
        for (std::uint32_t m : homes_[home].members) {
            const Member& parent = people_[m];
            if (parent.family != family || (parent.role != 'F' && parent.role != 'M')) continue;
            const int gap = people_[child].birthYear - parent.birthYear;
            if (gap < 18 || gap > 50) return false;
        }
        return true;
    }

    // ---- Service and marriage ----

    void serviceAndMarriage(std::uint32_t p) {
        Member& member = people_[p];
        const int age = ageOf(p);
        if (member.role == 'B' && age == 14 && member.occupation != nullptr) {
            member.occupation =
                &draw_.occupation(member.sex == Sex::man ? "son" : "daughter", member.sex, settingOf(p));
        }
        if (member.civil != 'O') {
            if (member.occupation == crofter_ && age >= 40 && random_.chance(kCrofterToFarmer))
                member.occupation = farmer_;
            return;
        }
        if (member.sex == Sex::man && wantsToMarry(p)) {
            grooms_.push_back(p);
            return;
        }
        const bool servant = isServant(member);
        if (member.role == 'B' && random_.chance(curve(kIntoService, age) * 1000)) {
            leaveParents(p);
        } else if (servant && random_.chance(kServantMoves)) {
            goIntoService(p, nearbyParish(homes_[member.household].place.parish));
        }
    }

    static bool isServant(const Member& member) {
        return member.famst == "Dräng" || member.famst == "Piga" || member.famst == "Tjenarinna";
    }

    void leaveParents(std::uint32_t p) {
        const auto home = static_cast<std::uint32_t>(people_[p].household);
        const std::uint8_t family = people_[p].family;
        if (goIntoService(p, nearbyParish(homes_[home].place.parish))) settleFamily(home, family);
    }

    bool wantsToMarry(std::uint32_t p) {
        const bool west = inList(kWestCounties, parishOf(p).county);
        const int age = ageOf(p) - (west ? kWestDelay : 0);
        return random_.chance(curve(kFirstMarriage, age) * 1000);
    }

    // Each man who marries this year finds a wife among the unmarried women of his county.
    void marryWaiting() {
        std::vector<std::vector<std::uint32_t>> women(tables_.counties.rbegin()->first + 1);
        for (std::uint32_t p = 0; p < people_.size(); ++p) {
            const Member& member = people_[p];
            if (present(p) && member.sex == Sex::woman && member.civil == 'O' && ageOf(p) >= 18 &&
                ageOf(p) <= 45) {
                women[parishOf(p).county].push_back(p);
            }
        }
        for (std::uint32_t groom : grooms_) {
            if (!present(groom)) continue;
            auto& candidates = women[parishOf(groom).county];
            for (int tries = 0; tries < 24 && !candidates.empty(); ++tries) {
                const std::size_t at = random_.below(candidates.size());
                const std::uint32_t bride = candidates[at];
                const int gap = people_[groom].birthYear - people_[bride].birthYear;
                if (!present(bride) || gap < -10 || gap > 1 || (gap < -6 && !random_.chance(200000)))
                    continue;
                candidates[at] = candidates.back();
                candidates.pop_back();
                marry(groom, bride);
                break;
            }
        }
        grooms_.clear();
    }

    void marry(std::uint32_t groom, std::uint32_t bride) {
        countFirstMarriage(groom);
        countFirstMarriage(bride);
        bridesSinceCensus_.push_back(bride);
        const auto groomHome = static_cast<std::uint32_t>(people_[groom].household);
        const std::uint8_t groomFamily = people_[groom].family;
        const auto brideHome = static_cast<std::uint32_t>(people_[bride].household);
        const std::uint8_t brideFamily = people_[bride].family;
        std::vector<std::uint32_t> children;
        if (people_[bride].role == 'M') children = childrenOf(brideHome, brideFamily);
        const bool staying =
            people_[groom].role == 'B' && isFarmer(groomHome) && random_.chance(kStayWithParents);
        std::uint32_t home;
        std::uint8_t family;
        if (staying) {
            home = groomHome;
            family = newFamily(home);
            moveTo(groom, home, family);
        } else {
            home = newHome(marriageParish(groom, bride));
            family = 1;
            moveTo(groom, home, family);
        }
        moveTo(bride, home, family);
        setUpCouple(groom, bride, staying);
        for (std::uint32_t child : children) {
            moveTo(child, home, family);
            if (fitsAsChild(child, home, family)) {
                becomeFosterChild(child);
            } else {
                people_[child].role = 'E';
                people_[child].famst = "";
            }
        }
        settleFamily(groomHome, groomFamily);
        settleFamily(brideHome, brideFamily);
    }

    void countFirstMarriage(std::uint32_t p) {
        Member& member = people_[p];
        if (member.married) return;
        member.married = true;
        const int age = year_ - member.birthYear;
        ++report_.firstMarriages;
        report_.marriageAgeSum[static_cast<int>(member.sex)] += static_cast<std::uint64_t>(age);
        if (member.sex == Sex::man && inList(kWestCounties, parishOf(p).county)) {
            ++report_.westMarriages;
            report_.westMarriageAgeSum += static_cast<std::uint64_t>(age);
        }
    }

    void setUpCouple(std::uint32_t groom, std::uint32_t bride, bool staying) {
        Member& man = people_[groom];
        Member& woman = people_[bride];
        const int setting = settingOf(groom);
        man.spouse = static_cast<std::int32_t>(bride);
        woman.spouse = static_cast<std::int32_t>(groom);
        man.civil = woman.civil = 'G';
        man.role = 'F';
        woman.role = 'M';
        man.famst = staying ? std::string_view("Son") : pick(random_, kHeadFamst);
        woman.famst = staying ? std::string_view("Sonhustru") : std::string_view("Hustru");
        if (!staying) man.occupation = &draw_.occupation("head", Sex::man, setting);
        woman.occupation = &draw_.occupation("wife", Sex::woman, setting);
        if (man.occupation->name == "Soldat" && random_.chance(800000)) {
            man.surname = draw_.surnameOfKind("s");
        } else if (man.surname.name->ends_with("son") && random_.chance(kFamilyNameAtMarriage)) {
            man.surname = draw_.surnameOfKind("f");
        }
        const bool ownName = random_.chance(kWifeOwnSurname[wivesKeepOwnSurname(parishOf(bride))]);
        woman.surname = ownName ? woman.own : man.surname;
    }

    std::uint16_t marriageParish(std::uint32_t groom, std::uint32_t bride) {
        if (random_.chance(kMarryElsewhere)) return drawingParish();
        return random_.chance(750000) ? homes_[people_[groom].household].place.parish
                                      : homes_[people_[bride].household].place.parish;
    }

    // ---- Emigration ----

    void emigrateThisYear(std::uint64_t living) {
        const std::uint64_t target = living * rateIn(kEmigration, year_) / 10000;
        const std::uint32_t familyShare = kFamilyEmigrants[year_ <= 1890 ? 0 : 1];
        std::uint64_t gone = 0, inFamilies = 0;
        for (int tries = 0; gone < target && tries < 200 * static_cast<int>(target + 1); ++tries) {
            const std::uint32_t p = randomLiving();
            const bool asFamily = inFamilies * 1'000'000 < familyShare * (gone + 1);
            if (asFamily && youngFamilyHead(p)) {
                const std::uint64_t family = emigrateFamily(p);
                gone += family;
                inFamilies += family;
            } else if (!asFamily && emigrantAlone(p) &&
                       random_.chance(curve(kEmigrantAge, ageOf(p)) * 6000) &&
                       random_.chance(people_[p].sex == Sex::man ? kEmigrantMen : 1'000'000 - kEmigrantMen)) {
                emigrate(p, true);
                ++gone;
            }
        }
    }

    bool emigrantAlone(std::uint32_t p) const {
        const Member& member = people_[p];
        const int age = ageOf(p);
        return present(p) && member.civil == 'O' && member.role != 'M' && age >= 15 && age <= 35;
    }

    bool youngFamilyHead(std::uint32_t p) const {
        const Member& member = people_[p];
        return present(p) && member.role == 'F' && member.spouse >= 0 && ageOf(p) <= 40;
    }

    std::uint64_t emigrateFamily(std::uint32_t head) {
        const auto home = static_cast<std::uint32_t>(people_[head].household);
        const std::uint8_t family = people_[head].family;
        std::vector<std::uint32_t> leaving;
        for (std::uint32_t m : homes_[home].members) {
            if (people_[m].family == family) leaving.push_back(m);
        }
        for (std::uint32_t m : leaving) {
            ++report_.emigrantsInFamilies;
            emigrate(m, false);
        }
        return leaving.size();
    }

    void emigrate(std::uint32_t p, bool mayBeWritten) {
        ++report_.emigrants;
        report_.emigrantMen += people_[p].sex == Sex::man;
        if (mayBeWritten && nextCensus_ - year_ < 2 && random_.chance(kWrittenAbsent)) {
            people_[p].leftYear = static_cast<std::int16_t>(year_);
            people_[p].absence = kAbroadRemarks[random_.below(std::size(kAbroadRemarks))];
            return;
        }
        const auto home = static_cast<std::uint32_t>(people_[p].household);
        const std::uint8_t family = people_[p].family;
        leaveHome(p);
        settleFamily(home, family);
    }

    // One who came back from America this year, as a lodger.
    void addReturned() {
        const std::uint16_t parish = homes_[people_[randomLiving()].household].place.parish;
        const std::int32_t home = householdWithCouple(parish, -1);
        CensusPerson person;
        person.sex = random_.chance(600000) ? Sex::man : Sex::woman;
        const int age = random_.between(22, 40);
        person.birthYear = static_cast<std::int16_t>(year_ - age);
        person.firstNames = draw_.firstNames(person.sex, age);
        person.surname = draw_.ownSurname(person.sex, age, tables_.parishes[parish].town ? 1 : 0);
        person.birthParish = static_cast<std::uint16_t>(random_.below(tables_.parishes.size()));
        person.occupation = &draw_.occupation("lodger", person.sex, tables_.parishes[parish].town ? 1 : 0);
        person.famst = tables_.parishes[parish].town ? "Inneboende" : "Inhyses";
        const std::uint32_t target = home >= 0 ? static_cast<std::uint32_t>(home) : newHome(parish);
        person.family = newFamily(target);
        addMember(person, target);
    }

    // ---- Births ----

    void births(std::uint32_t p) {
        const Member& member = people_[p];
        if (member.sex != Sex::woman || member.household < 0) return;
        const int age = ageOf(p);
        if (member.civil == 'G' && member.spouse >= 0 && present(static_cast<std::uint32_t>(member.spouse)) &&
            people_[member.spouse].household == member.household) {
            const int fatherAge = ageOf(static_cast<std::uint32_t>(member.spouse));
            if (age >= 17 && age <= 48 && fatherAge <= 49 &&
                random_.chance(curve(kMaritalFertility, age) * 1000)) {
                bear(p, static_cast<std::uint32_t>(member.spouse));
            }
        } else if (member.civil == 'O' && age >= 19 && age <= 40 &&
                   random_.chance(curve(kUnmarriedFertility, age) * 1000)) {
            ++report_.birthsOutsideMarriage;
            becomeMother(p);
            bear(p, p);
        }
    }

    // An unmarried woman with her first child heads a family of her own in the household she lives in.
    void becomeMother(std::uint32_t p) {
        Member& mother = people_[p];
        if (mother.role == 'M') return;
        const std::uint32_t home = static_cast<std::uint32_t>(mother.household);
        const bool daughter = mother.role == 'B';
        const std::uint8_t family = mother.family;
        mother.family = newFamily(home);
        mother.role = 'M';
        mother.famst = daughter ? std::string_view("Dotter") : std::string_view("Ogift");
        if (daughter) settleFamily(home, family);
    }

    void bear(std::uint32_t mother, std::uint32_t father) {
        ++report_.births;
        const Member& mum = people_[mother];
        CensusPerson child;
        child.sex = random_.chance(486000) ? Sex::woman : Sex::man;
        if (random_.chance(kDeathInBirthYear[static_cast<int>(child.sex)] * 10 *
                           rateIn(kMortalityLevel, year_))) {
            ++report_.deaths;
            ++report_.infantDeaths;
            return;
        }
        child.birthYear = static_cast<std::int16_t>(year_);
        child.role = 'B';
        child.family = mum.family;
        child.firstNames = draw_.firstNames(child.sex, 0);
        child.surname = people_[father].surname;
        const std::string_view fatherFamst = people_[father].famst;
        const bool son = child.sex == Sex::man;
        child.famst = fatherFamst == "Son"                        ? (son ? "Sonson" : "Sondotter")
                      : fatherFamst == "Måg"                      ? (son ? "Dotterson" : "Dotterdotter")
                      : father == mother && mum.famst == "Dotter" ? (son ? "Oäkta son" : "Oäkta dotter")
                                                                  : (son ? "Son" : "Dotter");
        child.birthParish = homes_[mum.household].place.parish;
        child.occupation = &draw_.occupation("child", child.sex, settingOf(mother));
        addMember(child, static_cast<std::uint32_t>(mum.household));
    }

    // ---- Moving ----

    void moveHouseholds() {
        const auto count = static_cast<std::uint32_t>(homes_.size());
        for (std::uint32_t h = 0; h < count; ++h) {
            Home& home = homes_[h];
            if (home.members.empty() || !random_.chance(kHouseholdMoves)) continue;
            const std::uint32_t first = home.members.front();
            if (ageOf(first) > 45) continue;
            const std::uint16_t parish =
                random_.chance(kMovesToTownOrNorth) ? drawingParish() : nearbyParish(home.place.parish);
            home.place = newPlace(parish);
        }
    }

    // A household of the parish with a couple to take in a servant or a foster child; -1 when none.
    std::int32_t householdWithCouple(std::uint16_t parish, std::int64_t except) {
        const std::vector<std::uint32_t>& homes = byParish_[parish];
        for (int tries = 0; tries < 12 && !homes.empty(); ++tries) {
            const std::uint32_t h = homes[random_.below(homes.size())];
            if (static_cast<std::int64_t>(h) != except && !homes_[h].members.empty() &&
                coupleFamily(h) != 0) {
                return static_cast<std::int32_t>(h);
            }
        }
        return -1;
    }

    // The family number of the household's first couple, 0 when it has none.
    std::uint8_t coupleFamily(std::uint32_t home) const {
        for (std::uint32_t m : homes_[home].members) {
            if (people_[m].role == 'F' && people_[m].spouse >= 0) return people_[m].family;
        }
        return 0;
    }

    bool isFarmer(std::uint32_t home) const {
        for (std::uint32_t m : homes_[home].members) {
            const Occupation* occupation = people_[m].occupation;
            if (people_[m].role == 'F' && occupation != nullptr &&
                (occupation->code == "61110" || occupation->code == "61120")) {
                return true;
            }
        }
        return false;
    }

    // Into service as farmhand or maid in another household of `parish`; false when none takes the person.
    bool goIntoService(std::uint32_t p, std::uint16_t parish) {
        const std::int32_t home = householdWithCouple(parish, people_[p].household);
        if (home < 0) return false;
        const auto target = static_cast<std::uint32_t>(home);
        moveTo(p, target, newFamily(target));
        Member& servant = people_[p];
        const int setting = tables_.parishes[parish].town ? 1 : 0;
        const bool man = servant.sex == Sex::man;
        servant.role = 'E';
        servant.famst = man ? std::string_view("Dräng") : (setting == 1 ? "Tjenarinna" : "Piga");
        servant.occupation = &draw_.occupation(man ? "farmhand" : "maid", servant.sex, setting);
        return true;
    }

    std::vector<std::uint32_t> childrenOf(std::uint32_t home, std::uint8_t family) const {
        std::vector<std::uint32_t> children;
        for (std::uint32_t m : homes_[home].members) {
            if (people_[m].family == family && people_[m].role == 'B') children.push_back(m);
        }
        return children;
    }

    std::uint8_t newFamily(std::uint32_t home) const {
        int highest = 0;
        for (std::uint32_t m : homes_[home].members) highest = std::max<int>(highest, people_[m].family);
        return static_cast<std::uint8_t>(std::min(highest + 1, 255));
    }

    std::uint32_t newHome(std::uint16_t parish) {
        homes_.push_back(Home{newPlace(parish), {}});
        const auto home = static_cast<std::uint32_t>(homes_.size() - 1);
        byParish_[parish].push_back(home);
        return home;
    }

    // A place in the parish: a village of one of its households now and then, else a new one.
    HouseholdPlace newPlace(std::uint16_t parish) {
        HouseholdPlace place;
        place.parish = parish;
        const std::vector<std::uint32_t>& homes = byParish_[parish];
        if (!homes.empty() && random_.chance(600000)) {
            place.place = homes_[homes[random_.below(homes.size())]].place.place;
            return place;
        }
        if (tables_.parishes[parish].town) {
            place.place =
                tables_.places.at("street").pick(random_) + " " + std::to_string(random_.between(1, 80));
        } else {
            place.place = tables_.places.at("stem").pick(random_) + tables_.places.at("ending").pick(random_);
        }
        return place;
    }

    void leaveHome(std::uint32_t p) {
        Member& member = people_[p];
        std::vector<std::uint32_t>& members = homes_[member.household].members;
        members.erase(std::find(members.begin(), members.end(), p));
        member.household = -1;
    }

    void moveTo(std::uint32_t p, std::uint32_t home, std::uint8_t family) {
        leaveHome(p);
        people_[p].household = static_cast<std::int32_t>(home);
        people_[p].family = family;
        homes_[home].members.push_back(p);
    }

    std::uint16_t nearbyParish(std::uint16_t parish) {
        const int county = tables_.parishes[parish].county;
        const int near =
            std::clamp(parish + random_.between(-8, 8), 0, static_cast<int>(tables_.parishes.size()) - 1);
        return tables_.parishes[near].county == county ? static_cast<std::uint16_t>(near) : parish;
    }

    // A town or northern industrial parish, drawn by its population so that they grow alike.
    std::uint16_t drawingParish() {
        for (int tries = 0; tries < 64; ++tries) {
            const std::uint16_t parish = homes_[people_[randomLiving()].household].place.parish;
            if (drawing_[parish]) return parish;
        }
        return drawingParishes_[random_.below(drawingParishes_.size())];
    }

    std::uint32_t randomLiving() {
        for (;;) {
            const auto p = static_cast<std::uint32_t>(random_.below(people_.size()));
            if (present(p)) return p;
        }
    }

    const CollectionOptions& options_;
    std::stop_token stop_;
    const GeneratorTables& tables_;
    GeneratorRandom random_;
    PersonDraws draw_;
    const Occupation* crofter_ = nullptr;
    const Occupation* farmer_ = nullptr;
    std::vector<std::uint16_t> drawingParishes_;  // towns and the northern industrial parishes
    std::vector<bool> drawing_;                   // by parish
    int year_ = 0;
    int nextCensus_ = 0;
    std::vector<Member> people_;
    std::vector<Home> homes_;
    std::vector<std::vector<std::uint32_t>> byParish_;
    std::vector<std::uint32_t> grooms_;
    std::vector<std::uint32_t> bridesSinceCensus_;
    SimulationReport report_;
};

// ---- Writing ----

class CollectionFiles {
  public:
    explicit CollectionFiles(const std::string& directory) : directory_(directory) {
        std::error_code error;
        if (fs::exists(directory_, error) && !fs::is_empty(directory_, error)) {
            throw std::invalid_argument(directory + " is not empty");
        }
        createdDirectory_ = fs::create_directories(directory_, error);
        if (error) throw std::runtime_error("cannot create " + directory + ": " + error.message());
    }
    ~CollectionFiles() {
        if (kept_) return;
        std::error_code ignored;
        for (const fs::path& file : files_) fs::remove(file, ignored);
        if (createdDirectory_) fs::remove(directory_, ignored);
    }

    std::ofstream open(std::string_view name) {
        files_.push_back(directory_ / name);
        std::ofstream out(files_.back(), std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + files_.back().string());
        return out;
    }
    void close(std::ofstream& out) {
        out.close();
        if (!out) throw std::runtime_error("cannot write " + files_.back().string());
    }
    void keep() { kept_ = true; }

  private:
    fs::path directory_;
    std::vector<fs::path> files_;
    bool createdDirectory_ = false;
    bool kept_ = false;
};

std::uint64_t writeCensus(const Simulation& simulation, int year, const CollectionOptions& options,
                          std::ostream& csv, std::ostream& truth) {
    GeneratorRandom order(options.seed ^ (static_cast<std::uint64_t>(year) << 32));
    CensusRecorder recorder(options.seed ^ 0x4EC0'4D00ULL ^ static_cast<std::uint64_t>(year), year,
                            options.recordingNoise);
    CensusRecorder::writeHeader(csv);
    std::uint64_t written = 0;
    int parish = -1, household = 0;
    std::uint64_t number = 0;
    for (std::uint32_t h : simulation.censusOrder(order)) {
        const Home& home = simulation.home(h);
        if (home.place.parish != parish) {
            parish = home.place.parish;
            household = 0;
            number = 0;
        }
        ++household;
        for (std::uint32_t p : home.members) {
            const Member& member = simulation.person(p);
            char postId[32];
            std::snprintf(postId, sizeof postId, "%04d%04d%07llu", year, parish + 1,
                          static_cast<unsigned long long>(++number));
            recorder.write(member, home.place, household, postId, csv);
            truth << year << '\t' << postId << '\t' << member.id << '\n';
            ++written;
        }
    }
    return written;
}

}  // namespace

std::vector<int> parseCensusYears(std::string_view text) {
    std::vector<int> years;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        int year = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), year);
        if (error != std::errc() || end != part.data() + part.size()) {
            throw std::invalid_argument("\"" + std::string(part) + "\" is not a year");
        }
        years.push_back(year);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (comma != std::string_view::npos && text.empty()) throw std::invalid_argument("a year is missing");
    }
    if (years.size() < 2 || years.size() > kCollectionCensusesMax) {
        throw std::invalid_argument("a collection has two to " + std::to_string(kCollectionCensusesMax) +
                                    " censuses");
    }
    for (std::size_t i = 0; i < years.size(); ++i) {
        if (!isCensusYear(years[i])) {
            throw std::invalid_argument("census years are " + std::to_string(kFirstCensusYear) + " to " +
                                        std::to_string(kLastCensusYear));
        }
        if (i > 0 && years[i] <= years[i - 1]) throw std::invalid_argument("census years must ascend");
    }
    return years;
}

std::uint64_t collectionPersonsMax(const std::vector<int>& years) {
    std::uint64_t largest = 0;
    for (int year : years) largest = std::max(largest, populationIn(year));
    const std::uint64_t anchor = populationIn(anchorCensusYear(years));
    return std::min<std::uint64_t>(kMaxGeneratedPersons, kPersonsMax * anchor / largest * 95 / 100);
}

int anchorCensusYear(const std::vector<int>& years) {
    return *std::min_element(years.begin(), years.end(),
                             [](int a, int b) { return std::abs(a - 1890) < std::abs(b - 1890); });
}

std::string censusFileName(int year) {
    return "census-" + std::to_string(year) + ".csv";
}

SimulationReport generateCollection(const CollectionOptions& options, const std::string& directory,
                                    const CollectionProgress& progress, std::stop_token stop) {
    parseCensusYears([&] {
        std::string text;
        for (int year : options.years) text += (text.empty() ? "" : ",") + std::to_string(year);
        return text;
    }());
    const std::uint64_t most = collectionPersonsMax(options.years);
    if (options.persons < 1 || options.persons > most) {
        throw std::invalid_argument("the number of persons in these censuses must be 1 to " +
                                    std::to_string(most));
    }
    if (!(options.recordingNoise >= 0 && options.recordingNoise <= 10)) {
        throw std::invalid_argument("the recording noise must be 0 to 10");
    }
    const int anchor = anchorCensusYear(options.years);
    const int first = options.years.front();
    const std::uint64_t startPersons =
        std::max<std::uint64_t>(1, options.persons * populationIn(first) / populationIn(anchor));
    const auto years = static_cast<std::uint64_t>(options.years.back() - first);
    const std::uint64_t total = options.persons * (years + 2 * options.years.size());
    std::uint64_t done = 0;
    const auto tell = [&](std::uint64_t step) {
        done += step;
        if (progress) progress(std::min(done, total), total);
    };

    CollectionFiles files(directory);
    std::ofstream truth = files.open(kTruthFileName);
    Simulation simulation(options, stop);
    simulation.start(std::min(startPersons, kMaxGeneratedPersons), first);
    tell(options.persons);
    for (int year : options.years) {
        simulation.runTo(year, [&] { tell(options.persons); });
        if (year == anchor) simulation.adjustTo(options.persons);
        if (stop.stop_requested()) throw BuildCancelled();
        std::ofstream csv = files.open(censusFileName(year));
        simulation.report().censusPersons.push_back(writeCensus(simulation, year, options, csv, truth));
        files.close(csv);
        simulation.afterCensus();
        tell(options.persons);
    }
    files.close(truth);
    files.keep();
    return simulation.report();
}

}  // namespace tessla
