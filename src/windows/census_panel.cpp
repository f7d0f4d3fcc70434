#include "windows/census_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "program/program.h"
#include "skin/control_palette.h"
#include "windows/main_grids.h"
#include "windows/window_controls.h"

namespace tessla {

namespace {

constexpr int kPoints = 10;
constexpr int kRowHeight = 22;
constexpr int kChooserWidth = 170;

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

CensusPanel::CensusPanel(QWidget& parent, Program& program, Chosen chosen)
    : program_(program),
      chosen_(std::move(chosen)),
      caption_(makeSerif<QLabel>(&parent, "folkrakninglabel", {kPoints, true, false, controlPalette::ink()})),
      chooser_(makeSerif<QComboBox>(&parent, "folkrakningval", {kPoints})),
      line_(new QWidget(&parent)),
      lineLayout_(new QHBoxLayout(line_)),
      heading_(makeSerif<QLabel>(line_, "folkrakningrad", {kPoints, true, false, controlPalette::ink()})) {
    caption_->setBuddy(chooser_);
    caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line_->setObjectName(QStringLiteral("folkrakningar"));
    // The counts read as words of the line: no frame and no room around them but a dotted one
    // while a count has the keyboard's focus.
    line_->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid transparent; padding: 0px 2px; }"
                       "QPushButton:focus { border: 1px dotted; }"));
    lineLayout_->setContentsMargins(0, 0, 0, 0);
    lineLayout_->setSpacing(0);
    lineLayout_->addWidget(heading_);
    lineLayout_->addStretch(1);
    QObject::connect(chooser_, &QComboBox::activated, chooser_, [this](int index) {
        if (index >= 0) chosen_(static_cast<std::size_t>(index), false);
    });
}

void CensusPanel::place(const MainLayout& layout, int right, int middle) {
    const bool several = program_.censuses().size() > 1;
    caption_->setVisible(several);
    chooser_->setVisible(several);
    const int captionWidth = caption_->sizeHint().width();
    chooser_->setGeometry(right - kChooserWidth, middle - kRowHeight / 2, kChooserWidth, kRowHeight);
    caption_->setGeometry(chooser_->x() - 6 - captionWidth, chooser_->y(), captionWidth, kRowHeight);
    const LayoutRect& result = layout.resultFrame;
    const int top = result.y - kAboveFrame - kRowHeight;
    // The line may reach as far as the chooser's caption.
    const int end = several ? caption_->x() - 12 : result.x + result.width - 2;
    line_->setGeometry(result.x + 2, top, std::max(0, end - result.x - 2), kRowHeight);
    fitHeading();
}

void CensusPanel::fitHeading() {
    int parts = 0;
    for (const QWidget* part : lineParts_) parts += part->sizeHint().width();
    const QString full = utf8(shown_.heading + shown_.lead);
    const bool fits = heading_->fontMetrics().horizontalAdvance(full) + parts <= line_->width();
    heading_->setText(fits || shown_.lead.empty() ? full : utf8(shown_.heading + " — "));
}

void CensusPanel::applyTexts(Language language) {
    caption_->setText(inLanguage(language, "Folkräkning:", "Census:"));
    chooser_->setAccessibleName(inLanguage(language, "Folkräkning", "Census"));
    chooser_->setToolTip(
        inLanguage(language, "Byt folkräkning (Ctrl+1 … Ctrl+9)", "Switch census (Ctrl+1 … Ctrl+9)"));
    const std::vector<Census>& censuses = program_.censuses();
    chooser_->clear();
    for (std::size_t k = 0; k < censuses.size(); ++k)
        chooser_->addItem(utf8(censusName(language, censuses, k)));
    chooser_->setCurrentIndex(static_cast<int>(program_.openCensusIndex()));
    showLine();
}

void CensusPanel::showOpenCensus() {
    request_ = 0;
    counts_.clear();
    chooser_->setCurrentIndex(static_cast<int>(program_.openCensusIndex()));
    showLine();
}

void CensusPanel::countingElsewhere(std::uint64_t request) {
    request_ = request;
    counts_.clear();
    for (std::size_t k = 0; k < program_.censuses().size(); ++k)
        if (k != program_.openCensusIndex()) counts_.push_back({k, OtherCount::State::Counting, 0});
    showLine();
}

void CensusPanel::counted(std::uint64_t request, const OtherCount& count) {
    if (request != request_) return;
    for (OtherCount& each : counts_)
        if (each.census == count.census) each = count;
    showLine();
}

void CensusPanel::showLine() {
    const Language language = program_.language();
    // A configuration of one database names no year for it; the database's identity does.
    std::vector<Census> censuses = program_.censuses();
    const std::size_t open = program_.openCensusIndex();
    if (open < censuses.size() && censuses[open].year == 0 && program_.database().isOpen())
        censuses[open].year = program_.database().identity().censusYear;
    shown_ = countsLine(language, censuses, open, counts_);
    const CountsLine& line = shown_;
    line_->setVisible(program_.database().isOpen());
    line_->setAccessibleName(utf8(line.text()));
    // A count's button may be the one whose click brought us here: it goes once the click is done.
    for (QWidget* part : lineParts_) {
        part->hide();
        part->deleteLater();
    }
    lineParts_.clear();
    for (std::size_t i = 0; i < line.parts.size(); ++i) {
        const CountsLine::Part& part = line.parts[i];
        if (i > 0) {
            auto* dot =
                makeSerif<QLabel>(line_, "folkrakningpunkt", {kPoints, true, false, controlPalette::ink()});
            dot->setText(QStringLiteral(" · "));
            lineParts_.push_back(dot);
        }
        auto* button =
            makeSerif<QPushButton>(line_, "folkrakningantal", {kPoints, true, false, controlPalette::ink()});
        button->setFlat(true);
        button->setText(utf8(part.year + ": " + part.count));
        button->setEnabled(part.clickable);
        button->setToolTip(
            inLanguage(language, "Öppna folkräkningen och sök där", "Open the census and search there"));
        button->setAccessibleDescription(button->toolTip());
        QFont font = button->font();
        font.setUnderline(part.clickable);
        button->setFont(font);
        if (part.clickable) {
            button->setCursor(Qt::PointingHandCursor);
            QObject::connect(button, &QPushButton::clicked, button,
                             [this, census = part.census] { chosen_(census, true); });
        }
        lineParts_.push_back(button);
    }
    // The parts stand after the heading, before the stretch that ends the line.
    for (std::size_t i = 0; i < lineParts_.size(); ++i) {
        lineLayout_->insertWidget(static_cast<int>(i) + 1, lineParts_[i]);
        lineParts_[i]->show();
    }
    fitHeading();
    if (!lineParts_.empty()) setReadingTabOrder(*line_->window());
}

}  // namespace tessla
