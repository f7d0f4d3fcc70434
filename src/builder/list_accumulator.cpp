#include "builder/list_accumulator.h"

#include <algorithm>
#include <utility>

#include "base/cp1252.h"
#include "builder/census_input.h"
#include "storage/collation.h"

namespace tessla {
namespace {

constexpr auto kOrder = CollationOrder::AccentRankOrder;
constexpr std::string_view kPlaceMark = "&B, ";

std::string withoutAmpersand(std::string_view value) {
    std::string text(value);
    std::replace(text.begin(), text.end(), '&', '+');
    return text;
}

bool isPlaceRow(std::string_view text) {
    return text.find('&') != std::string_view::npos;
}

// True when `longer` is `value` followed by a byte below "&" (blank, "!", quote, "#", "$", "%").
bool extendsBelowAmpersand(std::string_view value, std::string_view longer) {
    return longer.size() > value.size() && CollCompareN(value, longer, value.size(), kOrder) == 0 &&
           static_cast<unsigned char>(longer[value.size()]) < '&';
}

}  // namespace

void ListAccumulator::add(std::string_view value, std::uint32_t record) {
    const std::size_t slot = slotOf(value);
    if (slots_[slot] != 0) {
        if (values_[slots_[slot] - 1].records.add(record, records_)) ++recordCount_;
        return;
    }
    values_.push_back({texts_.copy(value), RecordList(record)});
    // Each value holds a record of its own, so there are far fewer than 2^32 of them.
    slots_[slot] = static_cast<std::uint32_t>(values_.size());
    ++recordCount_;
    if (values_.size() * 2 > slots_.size()) growIndex();
}

std::size_t ListAccumulator::slotOf(std::string_view value) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>()(value) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0 || values_[slots_[slot] - 1].text == value) return slot;
    }
}

void ListAccumulator::growIndex() {
    slots_.assign(slots_.size() * 2, 0);
    for (std::size_t i = 0; i < values_.size(); ++i)
        slots_[slotOf(values_[i].text)] = static_cast<std::uint32_t>(i + 1);
}

void ListAccumulator::addPlace(std::string_view value, std::string_view place, std::uint32_t record) {
    const std::string first = withoutAmpersand(value);
    add(first, record);
    if (!place.empty()) add(first + std::string(kPlaceMark) + withoutAmpersand(place), record);
}

ListAccumulator::FinishedList ListAccumulator::finish(std::span<const std::int32_t> personOf, bool tree) {
    slots_ = std::vector<std::uint32_t>(kFirstSlots);
    std::vector<const Value*> sorted;
    sorted.reserve(values_.size());
    for (const Value& value : values_) sorted.push_back(&value);
    std::sort(sorted.begin(), sorted.end(), [](const Value* a, const Value* b) {
        return CollCompareTie(a->text, b->text, static_cast<std::int32_t>(a->records.front()),
                              static_cast<std::int32_t>(b->records.front()), kOrder) < 0;
    });
    FinishedList list;
    list.persons.reserve(recordCount_);
    std::vector<std::size_t> starts;
    list.rows = mergedRows(sorted, personOf, tree, list.persons, starts);
    values_ = {};
    records_ = {};
    recordCount_ = 0;
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const auto begin = list.persons.begin() + static_cast<std::ptrdiff_t>(starts[i]);
        const auto end = i + 1 < starts.size()
                             ? list.persons.begin() + static_cast<std::ptrdiff_t>(starts[i + 1])
                             : list.persons.end();
        // A merged row's persons may come twice; the ones left over stay unused in `persons`.
        std::sort(begin, end);
        list.rows[i].persons = std::span<const std::int32_t>(begin, std::unique(begin, end));
    }
    list.texts = std::exchange(texts_, {});
    return list;
}

// The rows of the sorted values, equal values merged into one row; each row's persons appended to
// `persons` as they come, its first one's place there in `starts`.
std::vector<ListAccumulator::Row> ListAccumulator::mergedRows(std::span<const Value* const> sorted,
                                                              std::span<const std::int32_t> personOf,
                                                              bool tree, std::vector<std::int32_t>& persons,
                                                              std::vector<std::size_t>& starts) {
    std::vector<Row> rows;
    std::uint32_t lastFirstLevel = 0;
    std::uint32_t previousRecord = 0;  // the lowest record of the previous row
    for (const Value* value : sorted) {
        if (rows.empty() || CollCompare(rows.back().text, value->text, kOrder) != 0) {
            const bool firstLevel = tree && !isPlaceRow(value->text);
            if (firstLevel && !rows.empty() && rows.back().firstLevel &&
                extendsBelowAmpersand(rows.back().text, value->text)) {
                throw CensusInputError(
                    "rows " + std::to_string(previousRecord) + " and " +
                    std::to_string(value->records.front()) + " of the census: the values \"" +
                    cp1252ToUtf8(rows.back().text).str() + "\" and \"" + cp1252ToUtf8(value->text).str() +
                    "\" cannot both be places of a list: the second would sort between the first and its "
                    "places");
            }
            previousRecord = value->records.front();
            if (firstLevel) lastFirstLevel = static_cast<std::uint32_t>(rows.size() + 1);
            rows.push_back({value->text, {}, firstLevel, tree && !firstLevel ? lastFirstLevel : 0});
            starts.push_back(persons.size());
        }
        value->records.forEach([&](std::uint32_t record) { persons.push_back(personOf[record - 1]); });
    }
    return rows;
}

}  // namespace tessla
