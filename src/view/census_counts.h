#pragma once

// The censuses of a collection as the main window shows them, without pixels: the name of each
// census in the chooser, the line near the count that says which census is open and how many
// persons the same search finds in each other census, and the worker that counts them there.
//
// The other censuses are opened read-only by the worker, each in a database of its own beside the
// open one, and stay open while the counter lives; the windows never see them.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "base/configuration.h"
#include "base/language.h"
#include "base/utf8.h"
#include "database/database.h"
#include "search/child_search.h"
#include "search/person_search.h"

namespace tessla {

// The criteria of a search window: the person search's or the child search's.
using CensusSearch = std::variant<PersonSearch, ChildSearch>;

// Whether any filled criterion of `search` is rows picked from a word list. Picks are rows of the
// open census's lists, which another census numbers otherwise: such a search is not counted there.
bool hasListPicks(const CensusSearch& search);

// Runs `search` on `db` (its person list's result is replaced); nothing when no criterion is filled.
std::optional<std::int32_t> countSearch(Database& db, const CensusSearch& search);

// `n` with its digits in groups of three, a no-break space between groups ("1 203"), in both
// languages, so that a number is never broken over two lines. UTF-8.
std::string groupedNumber(std::int64_t n);

// The name of census `index` of `censuses` in the chooser: its label, else "Folkräkning 1890" /
// "Census of 1890", else (no year either) "Folkräkning 2" / "Census 2" by its place. UTF-8.
std::string censusName(Language language, std::span<const Census> censuses, std::size_t index);
// "Folkräkning 1890" / "Census of 1890" for census `index`; its name when it has no year. UTF-8.
std::string censusHeading(Language language, std::span<const Census> censuses, std::size_t index);

// What is known of the same search in another census.
struct OtherCount {
    enum class State : std::uint8_t {
        Counting,    // the worker has not come to it yet
        Counted,     // `count` persons
        NotCounted,  // list picks among the criteria, or a census that cannot be opened: "–"
    };
    std::size_t census = 0;
    State state = State::Counting;
    std::int32_t count = 0;
    friend bool operator==(const OtherCount&, const OtherCount&) = default;
};

// The line near the count: the open census's heading, and once a search has been counted
// elsewhere, " — samma sökning i " / " — the same search in " and each other census as
// "1880: 1 203", separated by " · ". A census being counted shows "…", one not counted "–".
// Only a counted census can be clicked to switch to it. UTF-8.
struct CountsLine {
    struct Part {
        std::string year;   // "1880"; the census's name when it has no year
        std::string count;  // "1 203", "…" or "–"
        std::size_t census = 0;
        bool clickable = false;
    };
    std::string heading;
    std::string lead;  // empty while nothing has been counted elsewhere
    std::vector<Part> parts;

    // The whole line as text.
    std::string text() const;
};

CountsLine countsLine(Language language, std::span<const Census> censuses, std::size_t open,
                      std::span<const OtherCount> counts);

// Counts a search in the other censuses of a collection on a thread of its own. A request replaces
// the one before it: the worker leaves an older request after the census it is counting (a count
// itself is not interrupted) and reports nothing more of it; the caller also tells a stale report
// by its request number. Destroying the counter stops the worker and waits for it.
class OtherCensusCounter {
  public:
    // Hears one census's count, on the worker thread: the request's number and the count.
    using Counted = std::function<void(std::uint64_t request, const OtherCount& count)>;

    // `censuses[k]` is the configuration with census k open (withCensusOpen). Request numbers
    // start after `issuedBefore`, so that a caller that replaces a counter never sees a number
    // again.
    OtherCensusCounter(std::vector<Configuration> censuses, Counted counted, std::uint64_t issuedBefore = 0);
    ~OtherCensusCounter();
    OtherCensusCounter(const OtherCensusCounter&) = delete;
    OtherCensusCounter& operator=(const OtherCensusCounter&) = delete;

    // Counts `search` in every census but `open`, in their order; returns the request's number.
    // With list picks among the criteria each census is reported NotCounted at once.
    std::uint64_t request(std::size_t open, const CensusSearch& search);
    // No request is current any more: the worker stops after the census it is counting.
    void cancel();
    // The number of the current request; 0 when none is.
    std::uint64_t current() const;
    // The number of the last request made.
    std::uint64_t issued() const;

  private:
    struct Job {
        std::uint64_t number = 0;
        std::size_t open = 0;
        CensusSearch search;
    };

    void run(std::stop_token stop);
    void runJob(const Job& job, const std::stop_token& stop);
    bool stale(std::uint64_t number) const;
    // The database of census `index`, opened and checked on first use; null when it cannot be used.
    Database* census(std::size_t index);

    std::vector<Configuration> censuses_;
    Counted counted_;
    std::vector<std::unique_ptr<Database>> databases_;  // the worker's alone
    std::vector<bool> unusable_;                        // the worker's alone

    mutable std::mutex mutex_;  // guards next_, current_ and issued_
    std::condition_variable_any wake_;
    std::optional<Job> next_;
    std::uint64_t current_ = 0;
    std::uint64_t issued_ = 0;
    std::jthread worker_;  // last: started once the rest is made, stopped and joined before it goes
};

}  // namespace tessla
