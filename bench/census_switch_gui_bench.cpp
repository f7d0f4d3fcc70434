// Switching census in the main window on a generated collection, offscreen: from the switch to the
// first record painted (the census opened through the program's opening path, checked first, the
// same search made there as a click on its count makes it, the window painted), and the window's
// own time for each count of the same search from another census (the count taken over and the
// line painted; the counting itself runs on the worker). The collection is the one whose
// tessla.ini TESSLA_BENCH_INI names, from `tessla-db generate --censuses … --build`; the search is
// the last name in TESSLA_BENCH_LAST_NAME (default Andersson). Times per step are reported as their
// median and worst ("median_ms", "worst_ms").

#include <benchmark/benchmark.h>

#include "gui_bench_main.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "program/program.h"
#include "windows/help_window.h"
#include "windows/list_picker_window.h"
#include "windows/main_window.h"
#include "windows/search_window.h"

namespace tessla {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Lets events through until `holds` comes true, at most two minutes.
template <typename Condition>
bool waitUntil(Condition holds) {
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    while (!holds()) {
        if (Clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void reportSteps(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) {
        state.SkipWithError("nothing measured");
        return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["steps"] = static_cast<double>(ms.size());
}

// The program on the collection, its main window at 1600 × 1000 and the real person search.
struct Session {
    Program program;
    std::unique_ptr<Ttextform> help;
    std::unique_ptr<Tsoktabform> picker;
    std::unique_ptr<Tsok_form> search;
    std::unique_ptr<Tmain_form> window;

    Session() {
        program.setMessagePresenter([](const QString& text) { qWarning("%s", qPrintable(text)); });
        program.openDatabase(std::getenv("TESSLA_BENCH_INI"));
        help = std::make_unique<Ttextform>(program);
        picker = std::make_unique<Tsoktabform>(program, *help);
        search = std::make_unique<Tsok_form>(program, *picker, *help);
        window = std::make_unique<Tmain_form>(program);
        window->setPersonSearch(*search);
        window->show();
        window->setWindowState(Qt::WindowNoState);
        window->resize(1600, 1000);
        QCoreApplication::processEvents();
    }
    // The person search by last name, ended by Enter, as the main window opens it.
    void searchLastName() {
        const char* name = std::getenv("TESSLA_BENCH_LAST_NAME");
        const QString lastName = QString::fromUtf8(name != nullptr ? name : "Andersson");
        whenShown([this, lastName] {
            search->findChild<QLineEdit*>(QStringLiteral("enedit"))->setText(lastName);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(search.get(), &enter);
        });
        window->dosoek();
    }
    // Runs `act` once the search window shows: the main window first lets a household being built
    // finish, and Enter in a window not yet shown would end it before it is shown at all.
    void whenShown(std::function<void()> act) {
        QTimer::singleShot(1, search.get(), [this, act = std::move(act)]() mutable {
            if (search->isVisible()) {
                act();
            } else {
                whenShown(std::move(act));
            }
        });
    }
};

// A click on the count of another census, once the counts of the search have come: that census
// opened (checked first), the same search made there, its first record shown and the window
// painted. Each click goes on to the next census in turn.
void BM_SwitchToFirstRecordPainted(benchmark::State& state) {
    Session session;
    const std::size_t censuses = session.program.censuses().size();
    if (censuses < 2) {
        state.SkipWithError("TESSLA_BENCH_INI names no collection");
        return;
    }
    session.searchLastName();
    std::vector<double> ms;
    for (auto _ : state) {
        const std::size_t next = (session.program.openCensusIndex() + 1) % censuses;
        const QString year = QString::number(session.program.censuses()[next].year) + QStringLiteral(":");
        QPushButton* count = nullptr;
        waitUntil([&] {
            for (QPushButton* button :
                 session.window->findChildren<QPushButton*>(QStringLiteral("folkrakningantal")))
                if (button->isVisible() && button->isEnabled() && button->text().startsWith(year))
                    count = button;
            return count != nullptr;
        });
        if (count == nullptr) {
            state.SkipWithError("no count to click");
            return;
        }
        const auto start = Clock::now();
        count->click();
        session.window->repaint();
        ms.push_back(msSince(start));
        if (session.program.openCensusIndex() != next || session.window->browser().shownRecord() < 1)
            state.SkipWithError("the census did not open with a record shown");
    }
    reportSteps(state, ms);
    state.counters["persons"] = session.program.database().tessllista().rowCount();
    state.counters["found"] = session.window->browser().resultCount();
}
BENCHMARK(BM_SwitchToFirstRecordPainted)->Iterations(6)->Unit(benchmark::kMillisecond);

// The window's time for each count from another census: its handler (connected between two
// timestamps, so that it runs between them) and the paint of the line.
void BM_CountFromElsewhereInTheWindow(benchmark::State& state) {
    Session session;
    QWidget* line = session.window->findChild<QWidget*>(QStringLiteral("folkrakningar"));
    Clock::time_point start;
    std::vector<double> ms;
    std::size_t heard = 0;
    // The window connected its handler at its making, and a signal calls its slots in the order
    // they were connected: this one ends the clock after the window's. The clock starts when the
    // worker's queued call reaches the program (an event filter on it).
    Program& program = session.program;
    QObject::connect(&program, &Program::countedElsewhere, line, [&] {
        line->repaint();
        ms.push_back(msSince(start));
        ++heard;
    });
    class Clocking : public QObject {
      public:
        explicit Clocking(Clock::time_point& start) : start_(start) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::MetaCall) start_ = Clock::now();
            return QObject::eventFilter(watched, event);
        }

      private:
        Clock::time_point& start_;
    } clocking(start);
    program.installEventFilter(&clocking);
    const std::size_t others = program.censuses().size() - 1;
    for (auto _ : state) {
        const std::size_t before = heard;
        session.searchLastName();
        waitUntil([&] { return heard >= before + others; });
    }
    program.removeEventFilter(&clocking);
    reportSteps(state, ms);
}
BENCHMARK(BM_CountFromElsewhereInTheWindow)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessla

int main(int argc, char** argv) {
    return tessla::runDatabaseGuiBenchmarks(argc, argv);
}
