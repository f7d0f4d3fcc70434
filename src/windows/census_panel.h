#pragma once

// The main window's censuses: the chooser beside the language flags, with its caption, listing
// each census of the collection by its name (shown only when the collection has more than one),
// and the line near the count that says which census is open and, after a search, how many the
// same search finds in each other census, each count a button that opens that census and searches
// there. What the line says is view/census_counts.h's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/language.h"
#include "view/census_counts.h"
#include "view/main_layout.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace tessla {

class Program;

class CensusPanel {
  public:
    // `chosen` hears the census the user asks for: from the chooser or its shortcut (search
    // false), or from a count (search true: the same search there).
    using Chosen = std::function<void(std::size_t census, bool search)>;
    CensusPanel(QWidget& parent, Program& program, Chosen chosen);

    // The chooser and its caption end at `right`, centred on the row whose middle is `middle`; the
    // census line stands above the result list's count.
    void place(const MainLayout& layout, int right, int middle);
    void applyTexts(Language language);
    // The open census in the chooser and in the line, with no counts from elsewhere.
    void showOpenCensus();
    // The same search is being counted elsewhere: each other census shows "…" until its count comes.
    void countingElsewhere(std::uint64_t request);
    // A count from elsewhere for the request being counted; another request's is ignored.
    void counted(std::uint64_t request, const OtherCount& count);

  private:
    void showLine();
    // The heading with its lead when the line has room for it, else with only " — " before the
    // counts, so that a narrow window still shows every count.
    void fitHeading();

    Program& program_;
    Chosen chosen_;
    QLabel* caption_;
    QComboBox* chooser_;
    QWidget* line_;
    QHBoxLayout* lineLayout_;
    QLabel* heading_;
    std::vector<QWidget*> lineParts_;  // the counts' buttons and the dots between them
    CountsLine shown_;                 // the line as it is shown
    std::uint64_t request_ = 0;
    std::vector<OtherCount> counts_;
};

}  // namespace tessla
