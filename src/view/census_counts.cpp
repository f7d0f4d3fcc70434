#include "view/census_counts.h"

#include <utility>

#include "base/string_utils.h"
#include "database/database_check.h"

namespace tessla {

namespace {

// U+00A0 NO-BREAK SPACE in UTF-8.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

template <typename Options>
bool picksAmong(const Options& options);

template <>
bool picksAmong(const PersonSearch& s) {
    for (const Criterion* c :
         {&s.lastName, &s.firstNames, &s.occupation, &s.year, &s.birthPlace, &s.residence})
        if (c->fromList) return true;
    return false;
}

template <>
bool picksAmong(const ChildSearch& s) {
    for (const Criterion* c :
         {&s.childFirstNames, &s.childYear, &s.childResidence, &s.childBirthPlace, &s.fatherFirstNames,
          &s.fatherLastName, &s.fatherYear, &s.fatherOccupation, &s.fatherBirthPlace, &s.motherFirstNames,
          &s.motherLastName, &s.motherYear, &s.motherOccupation, &s.motherBirthPlace, &s.siblingFirstNames})
        if (c->fromList) return true;
    return false;
}

std::string yearOrName(Language language, std::span<const Census> censuses, std::size_t index) {
    const std::int32_t year = index < censuses.size() ? censuses[index].year : 0;
    return year != 0 ? std::to_string(year) : censusName(language, censuses, index);
}

std::string countText(const OtherCount& count) {
    switch (count.state) {
        case OtherCount::State::Counting:
            return "…";
        case OtherCount::State::Counted:
            return groupedNumber(count.count);
        case OtherCount::State::NotCounted:
            break;
    }
    return "–";
}

}  // namespace

bool hasListPicks(const CensusSearch& search) {
    return std::visit([](const auto& options) { return picksAmong(options); }, search);
}

std::optional<std::int32_t> countSearch(Database& db, const CensusSearch& search) {
    if (const auto* person = std::get_if<PersonSearch>(&search)) return dosokning(db, *person, nullptr);
    return dobarnsokning(db, std::get<ChildSearch>(search), nullptr);
}

std::string groupedNumber(std::int64_t n) {
    return groupedDigits(n, kNoBreakSpace);
}

std::string censusName(Language language, std::span<const Census> censuses, std::size_t index) {
    if (index < censuses.size()) {
        const Census& census = censuses[index];
        if (!census.label.empty()) return census.label.str();
        if (census.year != 0) return censusHeading(language, censuses, index);
    }
    return inLanguage(language, "Folkräkning ", "Census ") + std::to_string(index + 1);
}

std::string censusHeading(Language language, std::span<const Census> censuses, std::size_t index) {
    if (index >= censuses.size() || censuses[index].year == 0) return censusName(language, censuses, index);
    return inLanguage(language, "Folkräkning ", "Census of ") + std::to_string(censuses[index].year);
}

std::string CountsLine::text() const {
    std::string line = heading + lead;
    for (std::size_t i = 0; i < parts.size(); ++i)
        line += (i > 0 ? " · " : "") + parts[i].year + ": " + parts[i].count;
    return line;
}

CountsLine countsLine(Language language, std::span<const Census> censuses, std::size_t open,
                      std::span<const OtherCount> counts) {
    CountsLine line;
    line.heading = censusHeading(language, censuses, open);
    if (counts.empty()) return line;
    line.lead = inLanguage(language, " — samma sökning i ", " — the same search in ");
    for (const OtherCount& count : counts)
        line.parts.push_back({yearOrName(language, censuses, count.census), countText(count), count.census,
                              count.state == OtherCount::State::Counted});
    return line;
}

// ---- the counter ---------------------------------------------------------------------------------

OtherCensusCounter::OtherCensusCounter(std::vector<Configuration> censuses, Counted counted,
                                       std::uint64_t issuedBefore)
    : censuses_(std::move(censuses)),
      counted_(std::move(counted)),
      databases_(censuses_.size()),
      unusable_(censuses_.size(), false),
      issued_(issuedBefore),
      worker_([this](std::stop_token stop) { run(std::move(stop)); }) {}

OtherCensusCounter::~OtherCensusCounter() {
    worker_.request_stop();
    worker_.join();
}

std::uint64_t OtherCensusCounter::request(std::size_t open, const CensusSearch& search) {
    const std::lock_guard lock(mutex_);
    current_ = ++issued_;
    next_ = Job{current_, open, search};
    wake_.notify_one();
    return current_;
}

void OtherCensusCounter::cancel() {
    const std::lock_guard lock(mutex_);
    current_ = 0;
    next_.reset();
}

std::uint64_t OtherCensusCounter::current() const {
    const std::lock_guard lock(mutex_);
    return current_;
}

std::uint64_t OtherCensusCounter::issued() const {
    const std::lock_guard lock(mutex_);
    return issued_;
}

bool OtherCensusCounter::stale(std::uint64_t number) const {
    return current() != number;
}

void OtherCensusCounter::run(std::stop_token stop) {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return next_.has_value(); })) return;
            job = std::move(*next_);
            next_.reset();
        }
        runJob(job, stop);
    }
}

void OtherCensusCounter::runJob(const Job& job, const std::stop_token& stop) {
    const bool picks = hasListPicks(job.search);
    for (std::size_t k = 0; k < censuses_.size(); ++k) {
        if (k == job.open) continue;
        if (stop.stop_requested() || stale(job.number)) return;
        OtherCount count{k, OtherCount::State::NotCounted, 0};
        Database* db = picks ? nullptr : census(k);
        if (db != nullptr) {
            if (const std::optional<std::int32_t> found = countSearch(*db, job.search)) {
                count.state = OtherCount::State::Counted;
                count.count = *found;
            }
        }
        // A request made while this census was counted makes this count stale too.
        if (stale(job.number)) return;
        counted_(job.number, count);
    }
}

Database* OtherCensusCounter::census(std::size_t index) {
    if (unusable_[index]) return nullptr;
    if (databases_[index] == nullptr) {
        // Silent: a census that cannot be opened shows as not counted; opening it in the window
        // gives the user the message.
        auto db = std::make_unique<Database>(nullptr);
        if (openCheckedDatabase(*db, censuses_[index])) {
            unusable_[index] = true;
            return nullptr;
        }
        databases_[index] = std::move(db);
    }
    return databases_[index].get();
}

}  // namespace tessla
