// Switching census in a collection: the program's one opening path, the main window's chooser,
// its shortcut, the line that names the open census and counts the same search elsewhere.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "collection_fixture.h"
#include "household_census.h"
#include "program/program.h"
#include "support/child.h"
#include "support/screenshots.h"
#include "windows/help_window.h"
#include "windows/list_picker_window.h"
#include "windows/main_window.h"
#include "windows/search_window.h"

namespace tessla {
namespace {

namespace fs = std::filesystem;
using test::collectionPerson;

std::vector<test::CensusRow> bergs(int n) {
    std::vector<test::CensusRow> rows;
    for (int k = 0; k < n; ++k)
        rows.push_back(collectionPerson("Berg", "Per", "1850", std::to_string(k + 1)));
    return rows;
}

// 1880: two Bergs and a Lind; 1890: three Bergs; 1900: five. The 1890 census opens at start.
std::vector<test::CollectionCensus> threeCensuses() {
    std::vector<test::CensusRow> first = bergs(2);
    first.push_back(collectionPerson("Lind", "Olof", "1840", "9"));
    return {{1880, first}, {1890, bergs(3)}, {1900, bergs(5)}};
}

// Whether `holds` comes true while events are let through (QTRY_* would fail unseen by gtest).
template <typename Condition>
bool eventually(Condition holds) {
    return QTest::qWaitFor(holds, 10000);
}

class CensusSwitchTest : public ::testing::Test {
  protected:
    void start(const std::string& ini) {
        program_ = std::make_unique<Program>();
        program_->setMessagePresenter([this](const QString& text) { messages_.push_back(text); });
        ASSERT_TRUE(program_->openDatabase(ini));
        help_ = std::make_unique<Ttextform>(*program_);
        picker_ = std::make_unique<Tsoktabform>(*program_, *help_);
        search_ = std::make_unique<Tsok_form>(*program_, *picker_, *help_);
        window_ = std::make_unique<Tmain_form>(*program_);
        window_->setPersonSearch(*search_);
        window_->show();
        window_->setWindowState(Qt::WindowNoState);
        window_->resize(1000, 700);
        QCoreApplication::processEvents();
    }
    void shoot(const char* name) {
        const QString shots = QStringLiteral(TESSLA_BINARY_DIR "/screenshots/census");
        QDir().mkpath(shots);
        test::saveShots(*window_, shots, QString::fromLatin1(name));
    }
    // Ctrl+`digit` in the main window; shortcuts reach an active window only.
    void pressCtrl(Qt::Key digit) {
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), digit, Qt::ControlModifier);
    }
    void TearDown() override {
        window_.reset();
        search_.reset();
        picker_.reset();
        help_.reset();
        program_.reset();
    }

    QLineEdit& lastNameField() { return test::child<QLineEdit>(*search_, "enedit"); }
    QComboBox& chooser() { return test::child<QComboBox>(*window_, "folkrakningval"); }
    QString line() { return test::child<QWidget>(*window_, "folkrakningar").accessibleName(); }
    std::int32_t results() { return window_->browser().resultCount(); }
    std::int32_t persons() { return program_->database().tessllista().rowCount(); }

    // The person search with `lastName` typed, ended by Enter, as the main window opens it.
    void searchLastName(const char* lastName) {
        QTimer::singleShot(0, search_.get(), [this, lastName] {
            lastNameField().setText(QString::fromUtf8(lastName));
            QTest::keyClick(search_.get(), Qt::Key_Return);
        });
        window_->dosoek();
    }
    // The button of the count of `year` in the line, once it can be clicked.
    QPushButton* countButton(const QString& year) {
        for (QPushButton* button : window_->findChildren<QPushButton*>(QStringLiteral("folkrakningantal")))
            if (button->isVisible() && button->isEnabled() && button->text().startsWith(year + ":"))
                return button;
        return nullptr;
    }

    std::unique_ptr<Program> program_;
    std::unique_ptr<Ttextform> help_;
    std::unique_ptr<Tsoktabform> picker_;
    std::unique_ptr<Tsok_form> search_;
    std::unique_ptr<Tmain_form> window_;
    std::vector<QString> messages_;
};

TEST_F(CensusSwitchTest, SwitchingStartsTheCensusAfreshAndKeepsTheTypedCriteria) {
    const test::CollectionFixture collection(threeCensuses(), 1);
    start(collection.iniPath());
    const std::vector<std::uint8_t> iniBefore = test::readBytes(collection.iniPath());
    searchLastName("Berg");
    ASSERT_EQ(results(), 3);
    // A pick in the last-name list, and the picker's rows there, belong to the 1890 census.
    TSPstruktlista& lastNames = program_->database().tessls(1);
    lastNames.vald().satt(1, true);
    program_->pickerPositions.save(1, {1, 1});

    pressCtrl(Qt::Key_1);
    ASSERT_TRUE(eventually([&] { return program_->openCensusIndex() == 0u; }));
    EXPECT_EQ(persons(), 3);
    EXPECT_EQ(results(), 0);
    EXPECT_EQ(program_->database().tessls(1).vald().antal(), 0);
    EXPECT_EQ(program_->pickerPositions.of(1), PickerPositions::Rows{});
    EXPECT_EQ(lastNameField().text(), QStringLiteral("Berg"));
    EXPECT_EQ(chooser().currentIndex(), 0);
    EXPECT_EQ(line(), QStringLiteral("Folkräkning 1880"));
    // The settings are the collection's, and switching wrote nothing.
    EXPECT_EQ(program_->configuration().printLimit, kLimitMax);
    EXPECT_EQ(test::readBytes(collection.iniPath()), iniBefore);

    // Enter in the search window searches the census now open.
    QTimer::singleShot(0, search_.get(), [this] { QTest::keyClick(search_.get(), Qt::Key_Return); });
    window_->dosoek();
    EXPECT_EQ(results(), 2);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(CensusSwitchTest, ACensusThatCannotBeOpenedLeavesTheOpenOneOpen) {
    const struct {
        const char* what;
        void (*spoil)(const test::CollectionFixture&);
    } cases[] = {
        {"its folder is gone", [](const test::CollectionFixture& c) { fs::remove_all(c.directory(1900)); }},
        {"its person list is another census's",
         [](const test::CollectionFixture& c) {
             const auto master = [&](std::int32_t year) {
                 const std::string dir = c.directory(year);
                 for (const DatabaseFile& file : databaseFiles(cdDirectoryOf(dir), hdDirectoryOf(dir)))
                     if (file.component == "tessllista" && file.main) return file.path;
                 return std::string();
             };
             fs::copy_file(master(1880), master(1900), fs::copy_options::overwrite_existing);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::CollectionFixture collection(threeCensuses(), 1);
        start(collection.iniPath());
        searchLastName("Berg");
        c.spoil(collection);
        messages_.clear();
        EXPECT_FALSE(program_->openCensus(2));
        ASSERT_TRUE(eventually([&] { return messages_.size() == 1u; }));
        EXPECT_TRUE(program_->database().isOpen());
        EXPECT_EQ(program_->openCensusIndex(), 1u);
        EXPECT_EQ(persons(), 3);
        EXPECT_EQ(results(), 3);
        // Through the chooser: the chooser goes back to the census still open.
        chooser().setCurrentIndex(2);
        emit chooser().activated(2);
        ASSERT_TRUE(eventually([&] { return messages_.size() == 2u; }));
        EXPECT_EQ(chooser().currentIndex(), 1);
        TearDown();
    }
}

TEST_F(CensusSwitchTest, TheSameSearchIsCountedElsewhereAndACountOpensItsCensus) {
    const test::CollectionFixture collection(threeCensuses(), 1);
    start(collection.iniPath());
    EXPECT_TRUE(chooser().isVisible());
    EXPECT_EQ(chooser().count(), 3);
    EXPECT_EQ(chooser().itemText(0), QStringLiteral("Folkräkningen 1880"));
    EXPECT_EQ(chooser().accessibleName(), QStringLiteral("Folkräkning"));
    searchLastName("Berg");
    ASSERT_TRUE(eventually([&] {
        return line() == QStringLiteral("Folkräkning 1890 — samma sökning i 1880: 2 · 1900: 5");
    })) << line().toStdString();
    shoot("counts_sv");

    QPushButton* count = countButton(QStringLiteral("1900"));
    ASSERT_NE(count, nullptr);
    QTest::mouseClick(count, Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return program_->openCensusIndex() == 2u; }));
    ASSERT_TRUE(eventually([&] { return results() == 5; }));
    // The first person of the new result is shown with the household of this census.
    EXPECT_TRUE(eventually([&] { return program_->household.size() > 0; }));
    EXPECT_GT(program_->household.findHouseholdRow(window_->browser().shownRecord()), 0);
    program_->setLanguage(Language::English);
    ASSERT_TRUE(eventually([&] {
        return line() == QStringLiteral("Census of 1900 — the same search in 1880: 2 · 1890: 3");
    })) << line().toStdString();
    EXPECT_EQ(chooser().accessibleName(), QStringLiteral("Census"));
    shoot("counts_en");

    // Another search makes the counts of the one before stale; a switch drops them.
    searchLastName("Lind");
    ASSERT_TRUE(eventually([&] {
        return line() == QStringLiteral("Census of 1900 — the same search in 1880: 1 · 1890: 0");
    })) << line().toStdString();
    pressCtrl(Qt::Key_2);
    ASSERT_TRUE(eventually([&] { return program_->openCensusIndex() == 1u; }));
    EXPECT_EQ(line(), QStringLiteral("Census of 1890"));
    QCoreApplication::processEvents();
    EXPECT_EQ(line(), QStringLiteral("Census of 1890"));
}

TEST_F(CensusSwitchTest, ASingleDatabaseShowsNoChooser) {
    const test::CensusFixture census(test::householdCensusRows());
    start(census.iniPath());
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_FALSE(test::child<QWidget>(*window_, "folkrakninglabel").isVisible());
    pressCtrl(Qt::Key_2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(program_->database().isOpen());
    EXPECT_EQ(program_->openCensusIndex(), 0u);
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace tessla
