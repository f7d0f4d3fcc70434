#include "builder/list_accumulator.h"

#include <algorithm>
#include <new>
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
    const auto found = index_.find(value);
    if (found != index_.end()) {
        if ((*found)->records.add(record, records_)) ++recordCount_;
        return;
    }
    Value* const added =
        new (values_.allocate(sizeof(Value), alignof(Value))) Value{values_.copy(value), RecordList(record)};
    index_.insert(added);
    order_.push_back(added);
    ++recordCount_;
}

void ListAccumulator::addPlace(std::string_view value, std::string_view place, std::uint32_t record) {
    const std::string first = withoutAmpersand(value);
    add(first, record);
    if (!place.empty()) add(first + std::string(kPlaceMark) + withoutAmpersand(place), record);
}

ListAccumulator::FinishedList ListAccumulator::finish(std::span<const std::int32_t> personOf, bool tree) {
    index_ = {};
    std::vector<Value*> sorted = std::exchange(order_, {});
    std::sort(sorted.begin(), sorted.end(), [](const Value* a, const Value* b) {
        return CollCompareTie(a->text, b->text, static_cast<std::int32_t>(a->records.front()),
                              static_cast<std::int32_t>(b->records.front()), kOrder) < 0;
    });
    FinishedList list;
    list.persons.reserve(recordCount_);
    std::vector<std::size_t> starts;
    list.rows = mergedRows(sorted, personOf, tree, list.persons, starts);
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
    list.texts = std::exchange(values_, {});
    return list;
}

// The rows of the sorted values, equal values merged into one row; each row's persons appended to
// `persons` as they come, its first one's place there in `starts`.
std::vector<ListAccumulator::Row> ListAccumulator::mergedRows(std::span<Value* const> sorted,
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
