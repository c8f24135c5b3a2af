// TFConsult: the births table record by record, with its clock.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs.h"
#include "family_windows.h"
#include "hebrew_calendar.h"
#include "widgets.h"

namespace almavor {

namespace {

// Pairs a label with a pointer to a FamilyRecord string member. kShownFields and fields_ share
// indexes, which Deplacer relies on when filling the editors.
struct ShownField {
    const char* label;
    std::string FamilyRecord::*field;
};
const ShownField kShownFields[] = {
    {"Titre", &FamilyRecord::title},         {"Nom", &FamilyRecord::surname},
    {"Prénom", &FamilyRecord::firstName},    {"Prénom hébraïque", &FamilyRecord::hebrewFirstName},
    {"Chez", &FamilyRecord::careOf},         {"N°", &FamilyRecord::streetNumber},
    {"Adresse", &FamilyRecord::street},      {"Code", &FamilyRecord::postcode},
    {"Ville", &FamilyRecord::town},          {"Pays", &FamilyRecord::country},
    {"Téléphone", &FamilyRecord::phone},     {"J/N", &FamilyRecord::nightFlag},
    {"Bar Mitsva", &FamilyRecord::barMitsvaWords}, {"Notes", &FamilyRecord::notes},
};


}  // namespace

// The register is opened only after all widgets exist, because SupprimTriClick and TimerTick write
// into them. SupprimTriClick then builds the unsorted order and shows the first record, and
// TimerTick runs once so the clock is filled before the first one-second timeout.
TFConsult::TFConsult(const FamilyWindowContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName("TFConsult");
    setWindowTitle(QStringLiteral("Consultation par fiche"));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    auto* form = new QFormLayout;
    left->addLayout(form);
    for (const ShownField& f : kShownFields) {
        auto* e = new QLineEdit;
        e->setReadOnly(true);
        e->setObjectName(QStringLiteral("DBEdit_") + QString::fromUtf8(f.label));
        auto* l = new QLabel(QString::fromUtf8(f.label));
        l->setBuddy(e);
        form->addRow(l, e);
        fields_.push_back(e);
    }
    auto* nav = new QHBoxLayout;
    // First, previous, next and last all go through Deplacer, which clamps the position, so
    // "previous" on the first record stays put.
    AddRecordNavigator(nav, this,
                       {[this] { Deplacer(0); }, [this] { Deplacer(index_ - 1); }, [this] { Deplacer(index_ + 1); },
                        [this] { Deplacer(static_cast<int>(order_.size()) - 1); }});
    position_ = new QLabel;
    position_->setMinimumWidth(90);
    nav->addWidget(position_);
    nav->addStretch();
    left->addLayout(nav);
    countLabel_ = new QLabel;
    countLabel_->setObjectName("LabelEnregistrements");
    left->addWidget(countLabel_);
    grid_ = new QTableWidget(5, 3);
    grid_->setObjectName("StringGrid1");
    grid_->setAccessibleName(QStringLiteral("Dates de la fiche"));
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setColumnWidth(0, 170);
    grid_->setColumnWidth(1, 220);
    grid_->setColumnWidth(2, 260);
    grid_->setMinimumHeight(170);
    left->addWidget(grid_);

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    clock_ = new QLabel;
    clock_->setObjectName("LabelHeure");
    clock_->setMinimumWidth(300);
    civilDay_ = new QLabel;
    civilDay_->setObjectName("LabelJourCivil");
    hebrewDay_ = new QLabel;
    hebrewDay_->setObjectName("LabelJourHebreu");
    right->addWidget(clock_);
    right->addWidget(civilDay_);
    right->addWidget(hebrewDay_);
    currentDay_ = new QCheckBox(QStringLiteral("Jour courant"));
    currentDay_->setObjectName("CheckJourCourant");
    currentDay_->setChecked(true);
    right->addWidget(currentDay_);
    calendar_ = new QCalendarWidget;
    calendar_->setObjectName("Calendar1");
    calendar_->setAccessibleName(QStringLiteral("Calendrier"));
    right->addWidget(calendar_);
    auto* sort = new QPushButton(QStringLiteral("Trier alphab."));
    sort->setObjectName("BtnTrier");
    connect(sort, &QPushButton::clicked, this, &TFConsult::TrierAlphaClick);
    auto* unsort = new QPushButton(QStringLiteral("Supprim. tri"));
    unsort->setObjectName("BtnSupprimTri");
    connect(unsort, &QPushButton::clicked, this, &TFConsult::SupprimTriClick);
    auto* close = new QPushButton(QStringLiteral("Fermer"));
    close->setObjectName("BtnFermer");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    right->addWidget(sort);
    right->addWidget(unsort);
    right->addStretch();
    right->addWidget(close);

    const CivilDate today = ContextToday(context_);
    calendar_->setSelectedDate(QDate(today.year, today.month, today.day));
    // Opened as Naissance records in the DBase store. On failure the window still opens, with no
    // records and "0 / 0".
    opened_ = OpenRegisterForWindow(this, reg_, context_.programFolder, FamilyRecordKind::Naissance, StoreKind::DBase);
    if (!opened_) ShowMessage(this, MessageKind::Error, QStringLiteral("L'ensemble de données n'a pas pu être ouvert"));
    SupprimTriClick();
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TFConsult::TimerTick);
    timer_->start();
    TimerTick();
    resize(1100, 640);
}

void TFConsult::Deplacer(int index) {
    const int count = static_cast<int>(order_.size());
    // Example: with 5 records, Deplacer(7) shows the fifth as "5 / 5"; with none, the editors are
    // emptied.
    index_ = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    position_->setText(count == 0 ? QStringLiteral("0 / 0")
                                  : QString::number(index_ + 1) + " / " + QString::number(count));
    // order_ maps a shown position to an index in reg_.records.
    const FamilyRecord* r = count ? &reg_.records[order_[index_]] : nullptr;
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(r ? Q(r->*kShownFields[i].field) : QString());
    FillGrid();
}

void TFConsult::TrierAlphaClick() {
    // The sort is stable, so records with equal surnames keep their current relative order.
    // Surnames compare as raw std::string bytes, so case and accents count.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](int a, int b) { return reg_.records[a].surname < reg_.records[b].surname; });
    Deplacer(0);
}

void TFConsult::SupprimTriClick() {
    order_.clear();
    for (std::size_t i = 0; i < reg_.records.size(); ++i) order_.push_back(static_cast<int>(i));
    countLabel_->setText(QString::number(order_.size()) + QStringLiteral(" Enregistrements"));
    // Forgetting the grid key makes FillGrid redraw even if the same record stays shown.
    gridFor_.clear();
    Deplacer(0);
}

// Runs once a second. The clock always shows the current time, while the day shown is today or,
// with "Jour courant" unchecked, the calendar's selection.
void TFConsult::TimerTick() {
    CivilDate day = ContextToday(context_);
    if (!currentDay_->isChecked()) {
        const QDate d = calendar_->selectedDate();
        day = {d.year(), d.month(), d.day()};
    }
    clock_->setText(QTime::currentTime().toString("HH:mm:ss"));
    // The day is converted with the night flag false.
    const EventDate e = HebrewDateOfEvent(day, false);
    civilDay_->setText(Q(CivilWords(e.civil, e.civilWeekday)));
    hebrewDay_->setText(QString::number(e.hebrew.day) + " " + Q(HebrewMonthNameOf(e.hebrew.year, e.hebrew.month)) +
                        " " + QString::number(e.hebrew.year));
}

void TFConsult::FillGrid() {
    if (order_.empty()) {
        grid_->clearContents();
        gridFor_.clear();
        return;
    }
    const FamilyRecord& r = reg_.records[order_[index_]];
    // Record number plus civil date identifies what the grid shows. Deplacer calls this on every
    // move, and an unchanged key skips the rebuild.
    const std::string key = std::to_string(r.number) + "|" + CivilSlashes(r.eventDate);
    if (key == gridFor_) return;
    gridFor_ = key;
    grid_->clearContents();
    const auto set = [this](int row, int column, const QString& text) {
        grid_->setItem(row, column, new QTableWidgetItem(text));
    };
    // A record with no month keeps an empty grid; its key is already stored, so it is not retried.
    if (r.eventDate.month <= 0) return;
    const EventDate birth = HebrewDateOfEvent(r.eventDate, NightFlag(r.nightFlag));
    set(0, 0, QStringLiteral("Naissance civile"));
    set(0, 1, Q(CivilSlashes(r.eventDate)));
    set(0, 2, Q(CivilWords(birth.civil, birth.civilWeekday)));
    set(1, 0, QStringLiteral("Naissance hebr."));
    set(1, 1, Q(HebrewSlashes(birth.hebrew)));
    set(1, 2, Q(HebrewWords(birth.hebrew, birth.hebrewWeekday)));
    // The child's own sex decides; old records follow the title ("M", "M.", "Mr", "Rav" a Bar-Mitsva).
    if (const std::optional<bool> bat = IsBatMitsva(r.title, r.sex)) {
        // Bar or Bat Mitsva dates follow the context's Diaspora setting.
        const BarMitsvaResult b = BarMitsvaOfBirth(birth.hebrew, *bat, context_.diaspora);
        set(2, 0, *bat ? QStringLiteral("Bat Mitzva") : QStringLiteral("Bar Mitzva"));
        set(2, 1, Q(b.civilSlashes));
        set(2, 2, Q(b.hebrewWords));
    }
    set(3, 0, QStringLiteral("BAR_MITSVA"));
    set(3, 1, Q(r.barMitsvaWords));
    // The next anniversary: the birth's Hebrew day and month in the current
    // Hebrew year, or the next one when that day is already past.
    const CivilDate today = ContextToday(context_);
    // The Hebrew year is taken as the civil year plus 3760, plus one more from September on: 5
    // October 2024 gives 5785, and 1 March 2024 gives 5784.
    const int year = today.year + 3760 + (today.month >= 9 ? 1 : 0);
    HebrewDate next{year, birth.hebrew.month, birth.hebrew.day};
    CivilDate nextCivil = CivilOfHebrew(next);
    // If the anniversary is already before today, the same Hebrew day in the following year is
    // used.
    if (nextCivil < today) next.year += 1, nextCivil = CivilOfHebrew(next);
    set(4, 0, QStringLiteral("Prochain anniversaire"));
    set(4, 1, QString::number(next.day) + " " + Q(HebrewMonthNameOf(next.year, next.month)) + " " +
                  QString::number(next.year));
    set(4, 2, Q(CivilSlashes(nextCivil)));
}

}  // namespace almavor
