#include "program/program.h"

#include <filesystem>

#include <QMessageBox>
#include <QTimer>

#include "skin/qt_text.h"

namespace tessla {

Program::Program()
    : maintiler_(database_.sysbild(), 2, TSPtilemode::tmUtsnitt),
      metiler_(database_.sysbild(), 3, TSPtilemode::tmHel00),
      kttiler_(database_.sysbild(), 5, TSPtilemode::tmHel),
      kttilerkn_(database_.sysbild(), 2, TSPtilemode::tmHel),
      mainfigur_(database_.sysbild(), 100) {
    bindPictureCaches(nullptr);
}

Program::~Program() {
    closeDatabase();
}

bool Program::openDatabase(const std::string& path) {
    if (!openConfigured(readConfigurationFile(path), path)) return false;
    // Another collection: its other censuses are counted by a counter of its own, whose request
    // numbers go on from the last one's, so that a count still queued from before is told stale.
    const std::uint64_t issued = counter_ != nullptr ? counter_->issued() : 0;
    counter_.reset();
    if (configuration_.censuses.size() > 1) {
        std::vector<Configuration> censuses;
        for (std::size_t k = 0; k < configuration_.censuses.size(); ++k)
            censuses.push_back(withCensusOpen(configuration_, k));
        counter_ = std::make_unique<OtherCensusCounter>(
            std::move(censuses),
            [this](std::uint64_t request, const OtherCount& count) {
                QMetaObject::invokeMethod(
                    this, [this, request, count] { tellCounted(request, count); }, Qt::QueuedConnection);
            },
            issued);
    }
    return true;
}

bool Program::openCensus(std::size_t index) {
    if (index >= configuration_.censuses.size() || index == configuration_.openCensus) return false;
    return openConfigured(withCensusOpen(configuration_, index), configurationPath_);
}

bool Program::openConfigured(Configuration config, const std::string& path) {
    // The database open now stays open until the new one has been opened and checked.
    if (database_.isOpen()) {
        Database probe(nullptr);
        if (const auto problem = openCheckedDatabase(probe, config)) {
            queueMessage(problemMessage(*problem, path));
            return false;
        }
    }
    const bool another = config.cdbasen != configuration_.cdbasen || config.hdbasen != configuration_.hdbasen;
    closeDatabase();
    configurationPath_ = path;
    configuration_ = std::move(config);
    if (const auto problem = openCheckedDatabase(database_, configuration_)) {
        queueMessage(problemMessage(*problem, path));
        return false;
    }
    // The same database opened again keeps its result and picks; another starts with none.
    if (another) clearEveryPick(database_, pickerPositions);
    // Opening makes the skin's picture base anew.
    bindPictureCaches(&database_.sysbild());
    emit databaseOpened();
    return true;
}

std::uint64_t Program::countElsewhere(const CensusSearch& search) {
    if (counter_ == nullptr || !database_.isOpen()) return 0;
    return counter_->request(configuration_.openCensus, search);
}

void Program::tellCounted(std::uint64_t request, const OtherCount& count) {
    if (counter_ != nullptr && counter_->current() == request) emit countedElsewhere(request, count);
}

void Program::closeDatabase() {
    if (counter_ != nullptr) counter_->cancel();
    bindPictureCaches(nullptr);
    household.clearHousehold();
    currentPerson = {};
    database_.close();
}

void Program::bindPictureCaches(TSPbildbas* skin) {
    for (TSPtiler* tiler : {&maintiler_, &metiler_, &kttiler_, &kttilerkn_}) tiler->setBildbas(skin);
    mainfigur_.setBildbas(skin);
}

void Program::setLanguage(Language language) {
    if (language == language_) return;
    language_ = language;
    emit languageChanged(language);
}

void Program::runBusy(const std::function<void()>& work) {
    {
        const BusyGate::Hold hold(busyGate_);
        work();
    }
    QTimer::singleShot(0, this, [this] { busyGate_.runWaiting(); });
}

void Program::whenSettled(std::string_view kind, std::function<void()> action) {
    busyGate_.whenFree(kind, [this, action = std::move(action)] {
        if (settle_) settle_();
        action();
    });
}

// The program starts in Swedish, and the fault concerns whoever set the program up, so the message
// gives both languages; the configuration file is named as the program found it.
QString Program::problemMessage(const DatabaseProblem& problem, const std::string& path) {
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(path, error);
    const QString file = QString::fromStdString(path);
    QString text = QStringLiteral("Databasen kan inte öppnas. The database cannot be opened.\n\n");
    text += QStringLiteral("Inställningsfil / configuration file: %1").arg(file);
    if (!exists) text += QStringLiteral(" (finns inte / does not exist)");
    text += QStringLiteral("\n\n") + QString::fromStdString(describeDatabaseProblem(problem));
    return text;
}

void Program::message(std::string_view text) {
    queueMessage(toQString(text));
}

void Program::queueMessage(QString text) {
    messages_.push_back(std::move(text));
    if (messages_.size() > 1 || showingMessages_) return;
    // During busy work the messages wait their turn at the gate with the windows asked for.
    if (busyGate_.busy()) {
        busyGate_.whenFree("messages", [this] { showQueuedMessages(); });
    } else {
        QTimer::singleShot(0, this, [this] { showQueuedMessages(); });
    }
}

// A message box runs its own event loop, in which further messages may be queued; they are shown
// by this same loop, one after the other.
void Program::showQueuedMessages() {
    if (showingMessages_) return;
    showingMessages_ = true;
    while (!messages_.empty()) {
        const QString text = messages_.front();
        messages_.pop_front();
        if (presenter_) {
            presenter_(text);
        } else {
            QMessageBox::warning(messageWindow_, QStringLiteral("Tessla"), text);
        }
    }
    showingMessages_ = false;
}

}  // namespace tessla
