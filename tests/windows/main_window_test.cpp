#include "windows/main_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>

#include "clipboard_census.h"
#include "household_census.h"
#include "program/program.h"
#include "skin/control_palette.h"
#include "skin/picture_button.h"
#include "skin/qt_text.h"
#include "skin/scroll_bar.h"
#include "storage/coded_text.h"
#include "support/accessible_tree.h"
#include "support/child.h"
#include "support/fake_search.h"
#include "support/next_modal.h"
#include "support/screenshots.h"
#include "test_text.h"
#include "view/clipboard_texts.h"
#include "widgets/elided_label.h"
#include "widgets/table_grid.h"
#include "widgets/text_view.h"
#include "windows/help_window.h"
#include "windows/search_window.h"
#include "windows/statistics_window.h"

namespace tessla {
namespace {

namespace fs = std::filesystem;
using test::Heard;
using test::listen;
using test::w;

class MainWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { census_ = new test::CensusFixture(test::householdCensusRows()); }
    static void TearDownTestSuite() {
        delete census_;
        census_ = nullptr;
    }

    // A program on `ini` (the census by default), opened as `main` opens it, and its main window,
    // shown at 790 × 590.
    void start(const std::string& ini = census_->iniPath()) {
        program_ = std::make_unique<Program>();
        program_->setMessagePresenter([this](const QString& text) { messages_.push_back(text); });
        program_->openDatabase(ini);
        window_ = std::make_unique<Tmain_form>(*program_);
        window_->setPersonSearch(search_);
        window_->show();
        window_->setWindowState(Qt::WindowNoState);
        resizeTo({790, 590});
    }
    void TearDown() override {
        window_.reset();
        program_.reset();
    }
    const RecordBrowser& browser() { return window_->browser(); }
    bool building() { return program_->busyGate().busy(); }
    // Runs `action` as soon as a household build is running (the build lets events through),
    // once; select another row after calling it.
    void duringTheNextBuild(QTimer& probe, std::function<void()> action) {
        QObject::connect(&probe, &QTimer::timeout, [this, &probe, action] {
            if (!building()) return;
            probe.stop();
            action();
        });
        probe.start(0);
    }

    template <class T>
    T& child(const char* name) {
        return test::child<T>(*window_, name);
    }
    TSPtab& persontab() { return child<TSPtab>("persontab"); }
    TSPtab& htab() { return child<TSPtab>("htab"); }
    TSPstruktlista& master() { return program_->database().tessllista(); }

    // The person-list entry of the first person whose display name begins with `name` (UTF-8).
    std::int32_t entryOf(std::string_view name) { return master().sokprefix(w(name)); }
    // A search that chooses every person whose display name begins with one of `names` (every
    // person when none are given).
    void searchFor(std::vector<std::string> names) {
        search_.action = [this, names] { test::choosePersons(master(), names); };
        window_->dosoek();
    }
    void resizeTo(QSize size) {
        window_->resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(window_->size(), size);
    }
    // One auto-repeated press of `key`, as a held key sends them.
    void repeatKey(QWidget& target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&target, &press);
    }
    // Lets the selection rest until its record and household are shown.
    void settle() { QTRY_COMPARE(child<QTimer>("idleTimer").isActive(), false); }
    // The record number of the person list's entry.
    std::int32_t recordOf(std::string_view name) {
        master().lasrad(entryOf(name));
        return static_cast<std::int32_t>(master().ord1());
    }
    // The text of the record view and the person text of `record`, each without the line ends at
    // its end (the view ends every text with one).
    static std::string withoutLineEnds(std::string text) {
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        return text;
    }
    std::string shownText() { return withoutLineEnds(child<TSPdyntex>("texten").kodtxt().text()); }
    std::string personText(std::int32_t record, Language language) {
        return withoutLineEnds(buildPersonText(loadPerson(program_->database().tessl(), record), language));
    }

    static test::CensusFixture* census_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<Tmain_form> window_;
    test::FakeSearch search_;
    std::vector<QString> messages_;
};

test::CensusFixture* MainWindowTest::census_ = nullptr;

// The words of a text, whatever blanks and line ends stand between them.
QStringList wordsOf(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

TEST_F(MainWindowTest, ASearchShowsTheFirstPersonWithHousehold) {
    start();
    EXPECT_TRUE(program_->database().isOpen());
    EXPECT_EQ(persontab().rowCount(), 0);
    EXPECT_EQ(child<QLabel>("antallabel").text(), "0 valda");

    searchFor({"Persdotter", "Nilsson"});
    settle();
    EXPECT_EQ(persontab().rowCount(), 2);
    EXPECT_EQ(persontab().currentRow(), 0);
    EXPECT_EQ(child<QLabel>("antallabel").text(), "2 valda");
    EXPECT_EQ(browser().selectedRecord(), 8);
    EXPECT_EQ(browser().shownRecord(), 8);
    EXPECT_EQ(child<QLabel>("postnrlabel").text(), "A-8");
    EXPECT_EQ(shownText(), personText(8, Language::Swedish));
    // Four families and three separators; Olof is the last, and his row is the current one.
    EXPECT_EQ(htab().rowCount(), 11);
    EXPECT_EQ(htab().currentRow(), 10);
    EXPECT_EQ(program_->household.householdCellStyle(11), 3u);
    EXPECT_EQ(child<QLabel>("plabel").text(), QString::fromUtf8("Hushåll för Nilsson, Olof, f. 1860"));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MainWindowTest, AMissingDatabaseFileIsNamedAndNoFileIsCreated) {
    test::CensusFixture census(std::vector<test::CensusRow>{{{"POSTID", "1"}, {"ENAMN", "Ek"}}});
    const Configuration config = readConfigurationFile(census.iniPath());
    std::string gone;
    for (const DatabaseFile& file : databaseFiles(config.cdbasen, config.hdbasen)) {
        if (file.component == "tessls1" && file.main) gone = file.path;
    }
    ASSERT_TRUE(fs::remove(gone));
    const auto files = [&] {
        return std::distance(fs::recursive_directory_iterator(config.programDirectory), {});
    };
    const auto before = files();

    start(census.iniPath());
    QTRY_COMPARE(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].contains(QString::fromStdString(census.iniPath())))
        << messages_[0].toStdString();
    EXPECT_TRUE(messages_[0].contains(QString::fromStdString(gone))) << messages_[0].toStdString();
    EXPECT_FALSE(program_->database().isOpen());
    EXPECT_EQ(persontab().rowCount(), 0);
    EXPECT_EQ(files(), before);
}

TEST_F(MainWindowTest, ASearchThatFindsNothingEmptiesEverything) {
    start();
    searchFor({"Lind, Karl"});
    settle();
    search_.action = [this] {
        master().vald().tomma();
        master().byggvy();
    };
    window_->dosoek();
    settle();
    EXPECT_EQ(persontab().rowCount(), 0);
    EXPECT_FALSE(persontab().isEnabled());
    EXPECT_EQ(child<QLabel>("antallabel").text(), "0 valda");
    EXPECT_EQ(browser().shownRecord(), 0);
    EXPECT_TRUE(shownText().empty());
    EXPECT_TRUE(child<QLabel>("postnrlabel").text().isEmpty());
    EXPECT_TRUE(child<QLabel>("plabel").text().isEmpty());
    EXPECT_EQ(htab().rowCount(), 0);
    EXPECT_FALSE(child<TSPknapp>("postejknapp").isEnabled());
}

// Escape leaves the list as it was; a search with every field empty cancels too, but has emptied
// the result, and the list must not go on showing rows of an empty selection.
TEST_F(MainWindowTest, AnEmptySearchEmptiesTheListAnEscapedOneLeavesIt) {
    start();
    searchFor({"Lind"});
    const std::int32_t rows = persontab().rowCount();
    ASSERT_GT(rows, 0);
    search_.action = [this] {
        master().vald().tomma();
        master().byggvy();
    };
    search_.ending = test::FakeSearch::Ending::escaped;
    window_->dosoek();
    EXPECT_EQ(persontab().rowCount(), rows) << "the list as it was until it is rebuilt";
    search_.ending = test::FakeSearch::Ending::emptySearch;
    window_->dosoek();
    EXPECT_EQ(persontab().rowCount(), 0);
    EXPECT_EQ(child<QLabel>("antallabel").text(), "0 valda");
}

// The clear button empties the list and clears the person search, which puts the focus in its
// first field when it next shows.
TEST_F(MainWindowTest, TheClearButtonEmptiesTheListAndClearsThePersonSearch) {
    start();
    searchFor({"Lind"});
    ASSERT_GT(persontab().rowCount(), 0);
    child<TSPknapp>("rensaknapp").click();
    EXPECT_EQ(persontab().rowCount(), 0);
    EXPECT_EQ(search_.cleared, 1);
    EXPECT_TRUE(search_.focusAsked());
}

// The "?" button and the table's help buttons (here a logo, in English) show their topics in the
// help window, in the language shown, and the toggles come up when it closes. Which button shows
// which topic is the main buttons' table (view/main_buttons_test.cpp).
TEST_F(MainWindowTest, TheHelpAboutAndLogoButtonsShowTheirTopics) {
    start();
    Ttextform help(*program_, window_.get());
    window_->setHelp(help);
    const struct {
        const char* button;
        Language language;
        std::string topic;
    } cases[] = {
        {"fragaknapp", Language::Swedish, "HJ001"},
        {"arkivoknapp", Language::English, "HJ024e"},
    };
    for (const auto& c : cases) {
        program_->setLanguage(c.language);
        QString title;
        const test::NextModal shown([&](QWidget& modal) {
            EXPECT_EQ(&modal, &help);
            title = test::child<QLabel>(modal, "rubriklabel").text();
        });
        child<TSPknapp>(c.button).click();
        EXPECT_EQ(program_->helpTopic, c.topic) << c.button;
        EXPECT_FALSE(title.isEmpty()) << c.button;
        EXPECT_FALSE(child<TSPknapp>(c.button).down()) << c.button;
    }
}

// The statistics button waits for persons in the list; the statistics count the result as it is
// when shown, again after a deselection.
TEST_F(MainWindowTest, TheStatisticsCountTheResultAsItIsWhenShown) {
    start();
    Ttextform help(*program_, window_.get());
    Tstatform statistics(*program_, help, window_.get());
    window_->setStatistics(statistics);
    EXPECT_FALSE(child<TSPknapp>("statknapp").isEnabled());
    searchFor({"Lind"});
    ASSERT_TRUE(child<TSPknapp>("statknapp").isEnabled());
    const auto persons = [&] {
        std::int32_t counted = -1;
        const test::NextModal shown([&](QWidget& modal) {
            EXPECT_EQ(&modal, &statistics);
            counted = statistics.table().statistics().persons;
        });
        child<TSPknapp>("statknapp").click();
        return counted;
    };
    EXPECT_EQ(persons(), persontab().rowCount());
    child<TSPknapp>("postejknapp").click();
    EXPECT_EQ(persons(), persontab().rowCount());
    child<TSPknapp>("rensaknapp").click();
    EXPECT_FALSE(child<TSPknapp>("statknapp").isEnabled());
}

TEST_F(MainWindowTest, TheShownRecordBelongsToTheSelectedRowOrHouseholdMember) {
    start();
    searchFor({"Lind", "Persdotter", "Nilsson"});
    for (std::int32_t row = 0; row < persontab().rowCount(); ++row) {
        persontab().setCurrentRow(row);
        settle();
        ASSERT_EQ(shownText(), personText(browser().selectedRecord(), Language::Swedish)) << row;
        ASSERT_EQ(htab().rowCount(), 11);
        for (std::int32_t member = 0; member < htab().rowCount(); ++member) {
            htab().setCurrentRow(member);
            if (htab().currentRow() != member) continue;  // a separator between families
            EXPECT_EQ(shownText(),
                      personText(program_->household.householdRecordNumber(member + 1), Language::Swedish));
        }
    }
}

// ---- the clipboard copies

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

// The height of a window 790 pixels wide whose result list shows `rows` rows; -1 when none does.
int heightShowing(std::int32_t rows) {
    for (int height = 590; height <= 1024; ++height)
        if (mainLayout(790, height).rows.result == rows) return height;
    return -1;
}

// The window's copy keys: Ctrl+C the record, Ctrl+Shift+C the list.
void pressCopyRecord(QWidget& window) {
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
}
void pressCopyList(QWidget& window) {
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
}

TEST_F(MainWindowTest, TheListCopyHoldsTheRowsOnScreenInBothLanguages) {
    start();
    const int height = heightShowing(16);
    ASSERT_GT(height, 0) << "no window height shows 16 result rows";
    resizeTo({790, height});
    searchFor({"Nr 00", "Nr 01", "Nr 02", "Nr 03", "Nr 040"});
    ASSERT_EQ(persontab().rowCount(), 40);
    persontab().setTopRow(9);
    ASSERT_EQ(persontab().visibleRowCount(), 16);
    // Rows 10 to 25, the persons "Nr 010" to "Nr 025", born 1800 + their number.
    QString expected;
    for (int k = 10; k <= 25; ++k) expected += QString::asprintf("Nr %03d, Anders\t%d\r\n", k, 1800 + k);

    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(&child<TSPknapp>("kopilistaknapp"), Qt::LeftButton);
    EXPECT_EQ(clipboardText(), expected);
    QTest::mouseClick(&child<TSPknapp>("usknapp"), Qt::LeftButton);
    QGuiApplication::clipboard()->clear();
    pressCopyList(*window_);
    EXPECT_EQ(clipboardText(), expected);
}

TEST_F(MainWindowTest, TheRecordAndListCopiesNeedPersonsInTheList) {
    start();
    TSPknapp &record = child<TSPknapp>("kopipostknapp"), &list = child<TSPknapp>("kopilistaknapp");
    TSPknapp& household = child<TSPknapp>("kopihushknapp");
    EXPECT_FALSE(record.isEnabled());
    EXPECT_FALSE(list.isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    pressCopyRecord(*window_);
    pressCopyList(*window_);
    EXPECT_EQ(clipboardText(), "before") << "the keys do what the disabled buttons would";
    // The household copy is always there; without a household it copies nothing.
    ASSERT_TRUE(household.isEnabled());
    QTest::mouseClick(&household, Qt::LeftButton);
    EXPECT_EQ(clipboardText(), "");

    searchFor({"Nilsson"});
    settle();
    EXPECT_TRUE(record.isEnabled());
    EXPECT_TRUE(list.isEnabled());
    QTest::mouseClick(&list, Qt::LeftButton);
    EXPECT_EQ(clipboardText(), "Nilsson, Olof\t1860\r\n");

    QTest::mouseClick(&child<TSPknapp>("postejknapp"), Qt::LeftButton);
    ASSERT_EQ(persontab().rowCount(), 0);
    EXPECT_FALSE(record.isEnabled());
    EXPECT_FALSE(list.isEnabled());
}

TEST_F(MainWindowTest, TheRecordCopyIsTheShownRecordAfterAHouseholdClick) {
    start();
    searchFor({"Persdotter", "Nilsson"});
    settle();
    const std::int32_t erik = recordOf("Lind, Erik");
    htab().setCurrentRow(program_->household.findHouseholdRow(erik) - 1);
    ASSERT_EQ(browser().shownRecord(), erik);
    ASSERT_NE(browser().selectedRecord(), erik);

    for (const Language language : {Language::Swedish, Language::English}) {
        SCOPED_TRACE(inLanguage(language, "Swedish", "English"));
        if (language == Language::English) QTest::mouseClick(&child<TSPknapp>("usknapp"), Qt::LeftButton);
        QGuiApplication::clipboard()->clear();
        if (language == Language::English)
            pressCopyRecord(*window_);
        else
            QTest::mouseClick(&child<TSPknapp>("kopipostknapp"), Qt::LeftButton);
        const QString copy = clipboardText();
        EXPECT_TRUE(copy.startsWith(inLanguage(language, "Post A-3\r\n\r\n", "Record A-3\r\n\r\n")))
            << copy.toStdString();
        EXPECT_FALSE(copy.contains('[')) << copy.toStdString();
        EXPECT_EQ(copy.count('\r'), copy.count(QStringLiteral("\r\n")));
        EXPECT_EQ(copy.count('\n'), copy.count(QStringLiteral("\r\n")));
        for (const char* word : {"Lind", "Erik", "1870"}) EXPECT_TRUE(copy.contains(word)) << word;
        EXPECT_EQ(copy, toQString(recordCopyText(program_->database().tessl(), erik, language)));
    }

    // Work that loads other persons (a print job) leaves the copy with the record shown.
    const std::int32_t olof = recordOf("Nilsson, Olof");
    program_->currentPerson = loadPerson(program_->database().tessl(), olof);
    QGuiApplication::clipboard()->clear();
    pressCopyRecord(*window_);
    EXPECT_TRUE(clipboardText().startsWith("Record A-3\r\n\r\n")) << clipboardText().toStdString();
}

TEST_F(MainWindowTest, ACopyAskedForDuringAHouseholdBuildIsMadeWhenItIsDone) {
    start();
    searchFor({"Nilsson", "Persdotter"});
    settle();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QString duringTheBuild;
    QTimer probe;
    duringTheNextBuild(probe, [&] {
        pressCopyRecord(*window_);
        duringTheBuild = clipboardText();
    });
    persontab().setCurrentRow(1);
    settle();
    QTRY_VERIFY(clipboardText() != "before");
    EXPECT_EQ(duringTheBuild, "before");
    // The record of the row selected, shown once its household was built.
    EXPECT_TRUE(clipboardText().startsWith("Post A-7\r\n\r\n")) << clipboardText().toStdString();
}

TEST_F(MainWindowTest, TheHouseholdCopyNamesTheRolesInEachLanguage) {
    start();
    searchFor({"Nilsson"});
    settle();
    const QString swedish = QString::fromUtf8(
        "Lind, Karl Johan\t1842\tFar\r\n"
        "Lind f. Berg, Anna Maria\t1845\tMor\r\n"
        "Lind, Erik\t1870\tBarn\r\n"
        "Lind, Stina\t1873\tBarn\r\n"
        "----------\r\n"
        "Lind, Per\t1815\tFar\r\n"
        "Lind, Kajsa\t1818\tMor\r\n"
        "----------\r\n"
        "Persdotter, Maja\t1858\tEnsam\r\n"
        "----------\r\n"
        "Nilsson, Olof\t1860\tEnsam\r\n");
    QTest::mouseClick(&child<TSPknapp>("kopihushknapp"), Qt::LeftButton);
    EXPECT_EQ(clipboardText(), swedish);

    // In English a person alone has an empty role word after the second tab.
    QTest::mouseClick(&child<TSPknapp>("usknapp"), Qt::LeftButton);
    QString english = swedish;
    english.replace("\tFar", "\tFather").replace("\tMor", "\tMother").replace("\tBarn", "\tChild");
    english.replace("\tEnsam", "\t");
    QTest::mouseClick(&child<TSPknapp>("kopihushknapp"), Qt::LeftButton);
    EXPECT_EQ(clipboardText(), english);
    EXPECT_TRUE(clipboardText().contains("Persdotter, Maja\t1858\t\r\n"));
}

TEST_F(MainWindowTest, ACopyOfAnyLengthReachesTheClipboardWhole) {
    test::CensusFixture census(test::clipboardCensusRows());
    start(census.iniPath());
    searchFor({"Mång"});
    settle();
    pressCopyRecord(*window_);
    const QString copy = clipboardText();
    EXPECT_GT(copy.toUtf8().size(), 7000);
    for (const int line : {1, 200})
        EXPECT_TRUE(copy.contains(QString::fromUtf8(test::longRemark(line)) + "\r\n")) << line;
    EXPECT_EQ(copy, toQString(recordCopyText(program_->database().tessl(), test::kLongRemarksRecord,
                                             Language::Swedish)));

    // A name of 305 characters is cut at 255 in the list copy.
    searchFor({"Långnamna"});
    pressCopyList(*window_);
    const QString cut = QString::fromUtf8("Långnamn") + QString(247, 'a') + "\r\n";
    EXPECT_EQ(clipboardText().toStdString(), cut.toStdString());
    window_.reset();
    program_.reset();
}

TEST_F(MainWindowTest, AHeldArrowKeyBuildsOnlyTheHouseholdItStopsAt) {
    start();
    searchFor({});
    settle();
    const int before = browser().householdBuilds();
    persontab().setFocus();
    // The event loop runs between two repeats, as it would go idle.
    for (int step = 0; step < 100; ++step) {
        repeatKey(persontab(), Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    QTest::keyRelease(&persontab(), Qt::Key_Down);
    settle();
    EXPECT_EQ(persontab().currentRow(), 100);
    // The one it stops at, and perhaps one where the machine held the test up between two repeats;
    // building at every step would make a hundred.
    EXPECT_LT(browser().householdBuilds() - before, 10);
    EXPECT_EQ(browser().shownRecord(), browser().selectedRecord());
}

TEST_F(MainWindowTest, CtrlQDuringAHouseholdBuildClosesWhenTheBuildIsDone) {
    start();
    searchFor({"Nilsson", "Persdotter"});
    settle();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTimer probe;
    duringTheNextBuild(probe, [&] {
        QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(window_->isVisible());
    });
    persontab().setCurrentRow(1);
    QTRY_VERIFY(!window_->isVisible());
    EXPECT_FALSE(probe.isActive());
    EXPECT_EQ(program_->household.size(), 11);  // built whole before the window closed
}

// Whatever opens a window waits for the build: a search, another search, a message. Each would
// otherwise run a modal loop inside the build, and a search would refill the hit selection the
// build reads its members from.
TEST_F(MainWindowTest, WindowsAndMessagesAskedForDuringAHouseholdBuildShowWhenItIsDone) {
    start();
    test::FakeSearch childSearch;
    window_->setChildSearch(childSearch);
    searchFor({"Nilsson", "Persdotter"});
    settle();
    std::vector<std::string> shown;
    search_.action = [&] {
        shown.push_back(building() ? "search during the build" : "search");
        program_->database().sokur2().fyllalla();
        master().vald().fyllalla();
        master().byggvy();
    };
    childSearch.action = [&] {
        shown.push_back(building() ? "child search during the build" : "child search");
    };
    program_->setMessagePresenter([&](const QString& text) {
        shown.push_back(building() ? "message during the build" : text.toStdString());
    });
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTimer probe;
    duringTheNextBuild(probe, [&] {
        child<TSPknapp>("sokbarnknapp").click();
        program_->message("a message");
        window_->dosoek();
    });
    persontab().setCurrentRow(1);
    QTRY_COMPARE(shown.size(), 3U);
    EXPECT_EQ(shown, (std::vector<std::string>{"child search", "a message", "search"}));
    EXPECT_EQ(program_->household.size(), 11) << "the household holds its own members only";
    EXPECT_EQ(persontab().rowCount(), master().rowCount());
}

// A mended fault: a new result shorter than the index of the row selected before had its last row
// selected, whether it held the person or not (the grid moved its current row inside the new
// count, and the window took that for the user's choice).
TEST_F(MainWindowTest, ANarrowedSearchKeepsItsPersonOrElseTakesTheFirstRow) {
    start();
    searchFor({});
    const std::int32_t all = persontab().rowCount();
    ASSERT_EQ(all, 160);
    // "Nr 149", fourth from the end; then it, Nilsson and the other Nr 14x and Nr 15x.
    persontab().setCurrentRow(all - 4);
    settle();
    const std::int32_t kept = recordOf("Nr 149");
    ASSERT_EQ(browser().selectedRecord(), kept);
    searchFor({"Nilsson", "Nr 14", "Nr 15"});
    EXPECT_EQ(persontab().rowCount(), 12);
    EXPECT_EQ(persontab().currentRow(), 10);
    EXPECT_EQ(browser().selectedRecord(), kept);
    settle();
    EXPECT_EQ(browser().shownRecord(), kept);
    EXPECT_EQ(child<QLabel>("postnrlabel").text(), "B-149");

    // Without the person, the first row.
    searchFor({"Lind"});
    EXPECT_EQ(persontab().currentRow(), 0);
    EXPECT_EQ(browser().selectedRecord(), recordOf("Lind"));
    settle();
    EXPECT_EQ(browser().shownRecord(), recordOf("Lind"));
}

// A mended fault: a window opened, or a copy made, before the selection rested saw the household
// of the person selected before; a window's own event loop then built the household meanwhile,
// where a search could refill the hit selection the build reads.
TEST_F(MainWindowTest, WhatIsAskedForBeforeTheSelectionRestsSeesItsHousehold) {
    start();
    searchFor({"Nilsson", "Nr 001"});
    settle();
    ASSERT_EQ(program_->household.size(), 11);
    persontab().setCurrentRow(1);  // Nr 001, alone in the household
    ASSERT_TRUE(browser().restPending());
    std::vector<std::int32_t> seen;
    search_.action = [&] {
        seen.push_back(program_->household.size());
        EXPECT_FALSE(building());
        EXPECT_FALSE(browser().restPending());
    };
    window_->dosoek();
    EXPECT_EQ(seen, std::vector<std::int32_t>{1});

    persontab().setCurrentRow(0);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(&child<TSPknapp>("kopihushknapp"), Qt::LeftButton);
    EXPECT_TRUE(clipboardText().contains("Nilsson")) << clipboardText().toStdString();
    EXPECT_EQ(program_->household.size(), 11);
}

// A household index that does not hold the person (a damaged one) shows no household row as the
// person's, rather than the row chosen in the household before.
TEST_F(MainWindowTest, AHouseholdWithoutThePersonShowsNoRowAsCurrent) {
    // The same census with Olof counted into household 8: its household index, put into the
    // census's database, leaves him out of household 7, where his record says he lives.
    std::vector<test::CensusRow> moved = test::householdCensusRows();
    for (auto& [field, value] : moved[7])
        if (field == "HUSHNR") value = "8";
    test::CensusFixture census(test::householdCensusRows());
    const test::CensusFixture other(moved);
    const fs::path into = fs::path(census.iniPath()).parent_path(),
                   from = fs::path(other.iniPath()).parent_path();
    int copied = 0;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (entry.path().filename().string().rfind("tessls5.", 0) != 0) continue;
        fs::copy_file(entry.path(), into / fs::relative(entry.path(), from),
                      fs::copy_options::overwrite_existing);
        ++copied;
    }
    ASSERT_GT(copied, 0);
    start(census.iniPath());
    searchFor({"Lind, Erik", "Nilsson"});
    settle();
    ASSERT_EQ(htab().currentRow(), program_->household.findHouseholdRow(recordOf("Lind, Erik")) - 1);
    ASSERT_GE(htab().currentRow(), 0);
    persontab().setCurrentRow(1);
    settle();
    EXPECT_GT(htab().rowCount(), 0);
    EXPECT_EQ(browser().householdRow(), -1);
    EXPECT_EQ(htab().currentRow(), -1);
    EXPECT_EQ(browser().shownRecord(), recordOf("Nilsson"));
}

TEST_F(MainWindowTest, ALongRecordGetsAScrollBarThatScrollsTheText) {
    start();
    searchFor({"Öberg"});
    auto& bar = child<Tspecscr>("textscr");
    auto& text = child<TSPdyntex>("texten");
    ASSERT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.max(), text.contentHeight() - text.height() + 1);
    EXPECT_EQ(bar.position(), 1);
    bar.setPosition(21);
    EXPECT_EQ(text.verticalOffset(), 20);
    searchFor({"Nilsson"});
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(text.verticalOffset(), 0);
}

TEST_F(MainWindowTest, TheWheelMovesTenRowsPerNotchAndKeepsSmallDeltas) {
    start();
    searchFor({});
    auto& bar = child<Tspecscr>("personscr");
    ASSERT_TRUE(bar.isVisible());
    const auto turn = [&](QWidget& over, int delta) {
        QWheelEvent event(QPointF(5, 5), over.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&over, &event);
    };
    turn(persontab(), -120);
    EXPECT_EQ(bar.position(), 11);
    EXPECT_EQ(persontab().topRow(), 10);
    turn(child<TSPdyntex>("texten"), 120);  // wherever the pointer is
    EXPECT_EQ(bar.position(), 1);
    turn(persontab(), 120);
    EXPECT_EQ(bar.position(), 1);
    for (int i = 0; i < 4; ++i) turn(htab(), -30);
    EXPECT_EQ(bar.position(), 11);
}

TEST_F(MainWindowTest, TheLanguageSwitchMovesButtonsAndRebuildsTexts) {
    start();
    searchFor({"Lind f. Berg"});
    settle();
    const std::int32_t member = program_->household.findHouseholdRow(recordOf("Lind, Erik")) - 1;
    htab().setCurrentRow(member);
    const std::int32_t shown = browser().shownRecord();
    ASSERT_EQ(shown, recordOf("Lind, Erik"));
    ASSERT_EQ(child<QLabel>("plabel").text(),
              QString::fromUtf8("Hushåll för Lind f. Berg, Anna Maria, f. 1845"));

    QTest::mouseClick(&child<TSPknapp>("usknapp"), Qt::LeftButton);
    EXPECT_EQ(program_->language(), Language::English);
    EXPECT_FALSE(child<TSPknapp>("statknapp").isVisible());
    EXPECT_FALSE(child<TSPknapp>("skrivknapp").isVisible());
    EXPECT_TRUE(child<TSPknapp>("skrivknapp_e").isVisible());
    EXPECT_EQ(child<TSPknapp>("skrivknapp_e").x(), 200);
    EXPECT_EQ(child<TSPknapp>("omknapp_e").x(), 297);
    EXPECT_EQ(browser().shownRecord(), shown);
    EXPECT_EQ(shownText(), personText(shown, Language::English));
    EXPECT_EQ(child<QLabel>("plabel").text(),
              QString::fromUtf8("Household: Lind f. Berg, Anna Maria, b. 1845"));
    EXPECT_EQ(child<QLabel>("antallabel").text(), "1 selected records");

    QTest::mouseClick(&child<TSPknapp>("sveknapp"), Qt::LeftButton);
    EXPECT_EQ(program_->language(), Language::Swedish);
    EXPECT_TRUE(child<TSPknapp>("statknapp").isVisible());
    EXPECT_EQ(child<TSPknapp>("skrivknapp").x(), 297);
    EXPECT_EQ(child<TSPknapp>("omknapp").x(), 395);
    EXPECT_EQ(shownText(), personText(shown, Language::Swedish));
    EXPECT_EQ(child<QLabel>("plabel").text(),
              QString::fromUtf8("Hushåll för Lind f. Berg, Anna Maria, f. 1845"));
}

// The title names the open census, in the language shown, and follows another census opened.
TEST_F(MainWindowTest, TheTitleNamesTheOpenCensusInTheLanguageShown) {
    const test::CensusFixture census1900(test::householdCensusRows(), {}, 1900);
    start(census1900.iniPath());
    EXPECT_EQ(window_->windowTitle(), QString::fromUtf8("Tessla – Folkräkningen 1900"));
    QTest::mouseClick(&child<TSPknapp>("usknapp"), Qt::LeftButton);
    EXPECT_EQ(window_->windowTitle(), QString::fromUtf8("Tessla – Census of 1900"));
    ASSERT_TRUE(program_->openDatabase(census_->iniPath()));
    EXPECT_EQ(window_->windowTitle(), QString::fromUtf8("Tessla – Census of 1890"));
    QTest::mouseClick(&child<TSPknapp>("sveknapp"), Qt::LeftButton);
    EXPECT_EQ(window_->windowTitle(), QString::fromUtf8("Tessla – Folkräkningen 1890"));
}

TEST_F(MainWindowTest, ANarrowWindowUsesTheSmallTableFont) {
    start();
    window_->setMinimumSize(0, 0);  // as a window manager may make it
    resizeTo({598, 420});
    EXPECT_EQ(persontab().defaultRowHeight(), 15);
    EXPECT_EQ(htab().defaultRowHeight(), 15);
    EXPECT_EQ(persontab().font().pointSize(), 9);
    resizeTo({600, 420});
    EXPECT_EQ(persontab().defaultRowHeight(), 16);
    EXPECT_EQ(persontab().font().pointSize(), 11);
    resizeTo({300, 100});  // no room for any row: each list keeps one
    EXPECT_EQ(persontab().height(), persontab().defaultRowHeight());
    EXPECT_EQ(htab().height(), htab().defaultRowHeight());
}

TEST_F(MainWindowTest, APrintLimitOfZeroHidesThePrintButton) {
    test::TempDir dir;
    const Configuration config = readConfigurationFile(census_->iniPath());
    const std::string ini = dir.path() + "tessla.ini";
    std::ofstream(ini) << "[kataloger]\ncdbasen=" << config.cdbasen << "\nhdbasen=" << config.hdbasen
                       << "\n[limits]\nutskrift=0\n";
    start(ini);
    EXPECT_FALSE(child<TSPknapp>("skrivknapp").isVisible());
    QTest::mouseClick(&child<TSPknapp>("usknapp"), Qt::LeftButton);
    EXPECT_FALSE(child<TSPknapp>("skrivknapp_e").isVisible());
}

// Every visible control lies inside its window, no two controls of one parent overlap, and every
// label's text fits, cut when it must be and whole again when the window grows; shrinking and
// growing the window in each language, without anything else happening between. Screenshots at
// one and two device pixels a pixel go under the build directory.
TEST_F(MainWindowTest, ControlsFitWithoutOverlapAtEverySizeAndLanguage) {
    const QString shots = QStringLiteral(TESSLA_BINARY_DIR "/screenshots/main");
    QDir().mkpath(shots);
    start();
    searchFor({"Lind", "Nilsson", "Persdotter", "Nr 0", "Långnamnsson"});
    ASSERT_EQ(persontab().rowCount(), 108);
    persontab().setCurrentRow(master().synligplats(entryOf("Långnamnsson")) - 1);
    settle();
    ASSERT_TRUE(
        child<ElidedLabel>("plabel").fullText().startsWith(QString::fromUtf8("Hushåll för Långnamnsson")));
    const auto name = [](const QWidget* widget) {
        return widget->objectName().isEmpty() ? std::string("an unnamed ") + widget->metaObject()->className()
                                              : widget->objectName().toStdString();
    };
    for (const Language language : {Language::Swedish, Language::English}) {
        program_->setLanguage(language);
        for (const QSize size : {QSize(1600, 1000), QSize(790, 590), QSize(1600, 1000)}) {
            resizeTo(size);
            const std::string where = QStringLiteral("%1x%2 %3")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(inLanguage(language, "sv", "en"))
                                          .toStdString();
            for (QWidget* widget : window_->findChildren<QWidget*>()) {
                if (!widget->isVisibleTo(window_.get())) continue;
                const QRect inWindow(widget->mapTo(window_.get(), QPoint(0, 0)), widget->size());
                EXPECT_TRUE(window_->rect().contains(inWindow)) << where << " " << name(widget);
                if (const auto* label = qobject_cast<ElidedLabel*>(widget)) {
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                        << where << " " << name(label);
                    if (size.width() == 1600) {
                        EXPECT_EQ(label->text(), label->fullText()) << where << " " << name(label);
                    }
                }
                for (QWidget* sibling :
                     widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (sibling == widget || !sibling->isVisibleTo(window_.get()) || sibling->isWindow())
                        continue;
                    EXPECT_FALSE(sibling->geometry().intersects(widget->geometry()))
                        << where << " " << name(widget) << " overlaps " << name(sibling);
                }
            }
            test::saveShots(*window_, shots,
                            QStringLiteral("main_%1x%2_%3")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(inLanguage(language, "sv", "en")));
        }
    }
}

// Closing the main window and showing it again, and opening the database again, paint from the
// program's picture caches, which live as long as the program (run under the sanitizers too).
TEST_F(MainWindowTest, ReopeningTheWindowAndTheDatabasePaintsFromLivePictureCaches) {
    start();
    searchFor({"Lind"});
    settle();
    const auto paintedPixels = [&] {
        const QImage image = window_->grab().toImage();
        return image.pixelColor(image.width() / 4, 20);
    };
    const QColor before = paintedPixels();
    ASSERT_NE(before, controlPalette::plainPaper()) << "the background picture shows";
    window_->close();
    window_->show();
    EXPECT_EQ(paintedPixels(), before);
    ASSERT_TRUE(program_->openDatabase(census_->iniPath()));
    QCoreApplication::processEvents();
    EXPECT_EQ(paintedPixels(), before);
    // The result list is drawn again from the database opened anew.
    EXPECT_EQ(persontab().rowCount(), master().visibleCount());
    EXPECT_EQ(shownText(), personText(browser().selectedRecord(), Language::Swedish));
    searchFor({"Lind"});
    settle();
    EXPECT_EQ(htab().rowCount(), 11);
    program_->closeDatabase();
    EXPECT_EQ(paintedPixels(), controlPalette::plainPaper()) << "no picture without a database";
}

TEST_F(MainWindowTest, EveryShownControlHasARoleAndANameInBothLanguages) {
    start();
    searchFor({"Persdotter", "Nilsson"});
    settle();
    const struct {
        Language language;
        std::map<QString, QString> names;
    } cases[] = {
        {Language::Swedish,
         {{"main_form", "Tessla – Folkräkningen 1890"},
          {"sokknapp", "Sök"},
          {"sokbarnknapp", "Sök barn"},
          {"statknapp", "Statistik"},
          {"skrivknapp", "Skriv ut"},
          {"omknapp", "Om Tessla"},
          {"avslutaknapp", "Avsluta"},
          {"stmknapp", "Om Stamma"},
          {"sveknapp", "Svenska"},
          {"persontab", "Resultatlista"},
          {"htab", "Hushåll"},
          {"antallabel", "2 valda"},
          {"postnrlabel", "A-8"},
          {"plabel", "Hushåll för Nilsson, Olof, f. 1860"}}},
        {Language::English,
         {{"main_form", "Tessla – Census of 1890"},
          {"sokknapp_e", "Search"},
          {"sokbarnknapp_e", "Child search"},
          {"skrivknapp_e", "Print"},
          {"omknapp_e", "About"},
          {"avslutaknapp_e", "Exit"},
          {"arkivoknapp", "About Arkivo"},
          {"usknapp", "English"},
          {"persontab", "Result list"},
          {"htab", "Household"},
          {"antallabel", "2 selected records"},
          {"plabel", "Household: Nilsson, Olof, b. 1860"}}},
    };
    for (const auto& c : cases) {
        program_->setLanguage(c.language);
        std::map<QString, Heard> heard;
        std::vector<std::string> faults;
        listen(QAccessible::queryAccessibleInterface(window_.get()), heard, faults);
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        for (const auto& [object, name] : c.names)
            EXPECT_EQ(heard[object].name, name) << object.toStdString();
        const std::map<QString, QAccessible::Role> roles = {
            {"main_form", QAccessible::Window},  {"avslutaknapp", QAccessible::PushButton},
            {"stmknapp", QAccessible::CheckBox}, {"sveknapp", QAccessible::RadioButton},
            {"persontab", QAccessible::Table},   {"hscr", QAccessible::ScrollBar},
            {"texten", QAccessible::Document},   {"antallabel", QAccessible::StaticText},
            {"huvudpanel", QAccessible::Pane},
        };
        for (const auto& [object, role] : roles) {
            const QString shown = object == "avslutaknapp"
                                      ? inLanguage(c.language, object, QStringLiteral("avslutaknapp_e"))
                                      : object;
            EXPECT_EQ(heard[shown].role, role) << shown.toStdString();
        }
    }
}

TEST_F(MainWindowTest, AssistiveClientsReadTheListsAndTheRecordAsShown) {
    start();
    searchFor({"Persdotter", "Nilsson"});
    settle();
    for (const Language language : {Language::Swedish, Language::English}) {
        program_->setLanguage(language);
        for (TSPtab* grid : {&persontab(), &htab()}) {
            QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
            ASSERT_EQ(table->rowCount(), grid->rowCount());
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    EXPECT_EQ(table->cellAt(row, column)->text(QAccessible::Name),
                              grid->shownText(row, column))
                        << grid->objectName().toStdString() << " " << row << "," << column;
            EXPECT_EQ(table->selectedRows(), QList<int>{grid->currentRow()});
        }
        EXPECT_FALSE(persontab().shownText(0, 0).isEmpty());

        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(&child<TSPdyntex>("texten"))->textInterface();
        ASSERT_NE(text, nullptr);
        const QString read = text->text(0, text->characterCount());
        EXPECT_FALSE(read.contains(QLatin1Char('['))) << "no codes";
        EXPECT_EQ(wordsOf(read), wordsOf(toQString(stripCodes(personText(8, language)))));
    }
}

TEST_F(MainWindowTest, TheFlagsPressedThroughTheirActionsSwitchTheLanguage) {
    start();
    for (const auto& [flag, language] :
         {std::pair{"usknapp", Language::English}, std::pair{"sveknapp", Language::Swedish}}) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&child<TSPknapp>(flag));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(program_->language(), language);
        EXPECT_TRUE(button->state().checked) << flag;
    }
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&child<TSPknapp>("usknapp"))->state().checked);
}

}  // namespace
}  // namespace tessla
