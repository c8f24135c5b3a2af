/*
 * Builds the two linked date conversion windows, civil to Hebrew and Hebrew to civil, each made of
 * a month grid, entry fields, step buttons and a scrolled description. The grid holds the shown
 * date; its change signal calls Describe, which fills the labels from DescribeCivilDate or
 * DescribeHebrewDate, rewrites the fields with updating_ set, and, when linked, pushes the
 * converted date to the partner. While Describe runs, idle_ is false, so the partner's own
 * Describe stops instead of sending the date back. Entry fields and step buttons only compute a
 * new date and pass it to ShowDate. OpenConversionWindows pairs the windows, places them and picks
 * which opening date leads.
 */
#include "conversion_windows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "civil_calendar.h"
#include "dialogs.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "molad.h"
#include "month_grid.h"
#include "text_pad.h"
#include "widgets.h"

namespace almavor {
namespace {

const char* const kLinkHint =
    "Si validé, tout changement sur un des calendiers affecte automatiquement le second.\r"
    "Si dévalidé, les deux calendiers sont complétement indépendants";

// Tooltip and message texts use '\r' as the line break; Qt needs '\n', so each '\r' is swapped
// before display.
QString Lines(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

QLabel* MakeLabel(QWidget* parent, const char* name, bool bold = false) {
    QLabel* l = PlainLabel(parent, name, {}, LabelWrap::Wrapped);  // day notes and names come from tables and files
    // Bold labels are the civil and Hebrew date lines, which are also drawn two points larger than
    // the base font.
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        l->setFont(f);
    }
    return l;
}

// SetLinked sets this caption again on every change, so the text always matches the box's state.
QString LinkCaption(bool linked) {
    return linked ? QStringLiteral("Les 2 calendriers ci-contre sont interdépendants")
                  : QStringLiteral("Les 2 calendriers ci-contre sont indépendants");
}

// Each window opens at this size; its lower part scrolls on a smaller screen.
constexpr int kWindowWidth = 560;
constexpr int kWindowHeight = 680;
// Both grids get the same fixed height, so the entry block under them never moves when a month
// needs more rows.
constexpr int kGridHeight = 210;
// Pixels left between the two windows by PlaceSideBySide.
constexpr int kWindowGap = 10;

// The entry fields, each under its label (the label names the field for
// screen readers too).
QGridLayout* EntryFields(QWidget* parent, const std::vector<std::pair<const char*, QSpinBox*>>& fields) {
    // One column per field, in the order given: the label in row 0 and its spin box in row 1.
    // setBuddy links the label's mnemonic to the field.
    auto* grid = new QGridLayout;
    int column = 0;
    for (const auto& [caption, spin] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption), parent);
        label->setBuddy(spin);
        spin->setAccessibleName(label->text());
        grid->addWidget(label, 0, column);
        grid->addWidget(spin, 1, column);
        ++column;
    }
    return grid;
}

// The lower part of a window, scrolled when the window is shorter than it.
QScrollArea* Scrolled(QWidget* parent, QWidget* content) {
    // widgetResizable lets the content take the area's width, and the minimum height keeps some of
    // the description visible on a short screen.
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("ScrollBox1"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidget(content);
    area->setMinimumHeight(110);
    return area;
}

// The lines of the scrolled part keep one line each (a long line scrolls
// sideways), so their heights never change with the text.
void KeepLines(QWidget* lower) {
    // This overrides the wrapping set by MakeLabel, and findChildren sees only labels that already
    // exist, so it must run after every label of the lower part is created.
    for (QLabel* l : lower->findChildren<QLabel*>()) l->setWordWrap(false);
}

// A label whose room is kept while it is empty or hidden, so that showing
// the reform text never moves what lies around it.
void ReserveRoom(QLabel* label, int lines) {
    // The label keeps its place in the layout even while hidden. Its minimum height is lineSpacing
    // × lines + 2; with a 16-pixel line spacing and one line, that is 18 pixels.
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * lines + 2);
}

QCheckBox* LinkBox(QWidget* parent) {
    // Windows start linked. SetLinked later keeps the caption and the fetch button in step with
    // this state.
    auto* box = new QCheckBox(LinkCaption(true), parent);
    box->setObjectName(QStringLiteral("CheckBox3"));
    box->setChecked(true);
    box->setToolTip(Lines(kLinkHint));
    return box;
}

QPushButton* FetchButton(QWidget* parent, const char* caption) {
    QPushButton* b = NamedButton(parent, QStringLiteral("Button1"), QString::fromUtf8(caption));
    QSizePolicy policy = b->sizePolicy();
    policy.setRetainSizeWhenHidden(true);  // shown when unlinked, without moving the buttons
    // Starts hidden; SetLinked shows it only when the windows are unlinked and a partner still
    // exists.
    b->setSizePolicy(policy);
    b->setVisible(false);
    return b;
}

QLabel* MoonImage(QWidget* parent) {
    // The size is fixed at 64 × 64; Describe scales each moon picture down to fit it.
    QLabel* moon = MakeLabel(parent, "Image1");
    moon->setFixedSize(64, 64);
    moon->setToolTip(Lines("Voir aussi le Menu\rDivers/Phases Lune"));
    moon->setAccessibleName(QStringLiteral("Phase de la lune"));
    return moon;
}

// The step buttons: day, month, year, then years by 10, 100 and 1000.
struct StepButton {
    // Both the object name "SpeedButton<index>" and the value that StepOfButton decodes.
    int index;  // SpeedButton index
    const char* text;
};
// Entries come in pairs, forward then back. StepPanel relies on this order to put forward in row 0
// and back in row 1 of each column.
constexpr StepButton kSteps[] = {{2, "Jour +"}, {3, "Jour -"}, {4, "Mois +"},  {5, "Mois -"},  {6, "An +"},
                                 {7, "An -"},   {8, "+10"},    {9, "-10"},     {10, "+100"},   {11, "-100"},
                                 {12, "+1000"}, {13, "-1000"}};

enum class StepUnit { Day, Month, Year };

// What a step button does: SpeedButton2..7 day, month, year forward and
// back, 8..13 years by 10, 100 and 1000.
std::pair<StepUnit, int> StepOfButton(int which) {
    // Indexed by which - 8: button 11 gives kYears[3] = -100 years. Any index outside 2..13 yields
    // a year step of 0.
    static constexpr int kYears[] = {10, -10, 100, -100, 1000, -1000};
    switch (which) {
        case 2: return {StepUnit::Day, 1};
        case 3: return {StepUnit::Day, -1};
        case 4: return {StepUnit::Month, 1};
        case 5: return {StepUnit::Month, -1};
        case 6: return {StepUnit::Year, 1};
        case 7: return {StepUnit::Year, -1};
        default: return {StepUnit::Year, (which >= 8 && which <= 13) ? kYears[which - 8] : 0};
    }
}

QWidget* StepPanel(QWidget* parent, const std::function<void(int)>& onStep) {
    auto* box = new QGroupBox(QStringLiteral("Déplacer"), parent);
    auto* grid = new QGridLayout(box);
    int column = 0;
    // Takes kSteps two at a time, which gives six columns (day, month, year, 10, 100, 1000) with
    // forward above back.
    for (std::size_t i = 0; i < std::size(kSteps); i += 2) {
        for (int k = 0; k < 2; ++k) {
            const StepButton& s = kSteps[i + k];
            auto* b = NamedButton(box, QStringLiteral("SpeedButton%1").arg(s.index), QString::fromUtf8(s.text));
            b->setAutoDefault(false);
            // s is captured by value, so each button reports its own index to onStep.
            QObject::connect(b, &QPushButton::clicked, box, [onStep, s] { onStep(s.index); });
            grid->addWidget(b, k, column);
        }
        ++column;
    }
    return box;
}

QString MonthsHint(bool hebrew) {
    QStringList lines;
    for (int m = 1; m <= (hebrew ? 13 : 12); ++m) {
        const QString name = hebrew ? (m == kAdarI ? QStringLiteral("Adar (I)") : Q(TrimBlanks(hebrewMonthNamesLeap[m])))
                                    : Q(std::string(civilMonthNames[m]));
        lines << QString::number(m) + QStringLiteral(" : ") + name;
    }
    return lines.join(QLatin1Char('\n'));
}

std::string AlmanacText(CalendarState& st, int hebrewYear) {
    std::string out;
    // Works on a copy, so YearTekufot and MonthMolad never change the caller's state; the copy
    // only gets the requested Hebrew year.
    CalendarState work = st;
    work.hebrewYear = hebrewYear;
    YearTekufot(work);
    static const char* const kNames[5] = {"", "TICHRI ", "TEVET  ", "NISSAN ", "TAMOUZ "};
    // The four tekufot come first, each with weekday, civil day, month and historical year.
    for (int i = 1; i <= 4; ++i) {
        const TekufaRecord& t = work.tekufaRecords[i];
        out += std::string(kNames[i]) + "  " + PadRight(t.weekdayName, 10) + PadIntLeft(t.civilDay, 2) + " " +
               PadRight(civilMonthNames[t.civilMonth], 10) + std::to_string(HistoricalYear(t.civilYear)) + "\n";
    }
    // The months of the year, then slot 14: Tichri of the next year.
    for (int slot = 1; slot <= 14; ++slot) {
        const MoladRecord r = MonthMolad(work, slot, hebrewYear);
        // A slot whose molad record has weekday 0 gets no line.
        if (r.weekday == 0) continue;
        // Slot 14 is named as Tichri followed by the next year's number, so the list ends on the
        // following new year's molad.
        const std::string name = slot == 14 ? std::string(work.hebrewMonthNames[kTichri]) + std::to_string(hebrewYear + 1)
                                            : std::string(work.hebrewMonthNames[slot]);
        out += "Molad " + name + " " + PadRight(weekdayNames[r.weekday], 10) + r.timeText + "\n";
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- both windows

ConversionWindow::ConversionWindow(const ConversionContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {}

void ConversionWindow::FollowPartner(ConversionWindow* partner) {
    // When the partner is destroyed, PartnerGone unlinks this window and switches off the link and
    // fetch controls.
    partnerWindow_ = partner;
    if (partner) connect(partner, &QObject::destroyed, this, &ConversionWindow::PartnerGone);
}

// The other window was closed and freed: nothing left to link to or fetch from.
void ConversionWindow::PartnerGone() {
    // The pointer is cleared before SetLinked, so fetch visibility is worked out with no partner.
    partnerWindow_.clear();
    SetLinked(false);
    link_->setEnabled(false);
    fetch_->setVisible(false);
}

void ConversionWindow::SetDiaspora(bool diaspora) {
    // Describe runs only on a real change. It also refreshes a linked partner.
    if (diaspora == context_.diaspora) return;
    context_.diaspora = diaspora;
    Describe();
}

bool ConversionWindow::Linked() const { return link_->isChecked(); }

void ConversionWindow::SetLinked(bool linked) {
    link_->setChecked(linked);
    link_->setText(LinkCaption(linked));
    // The fetch button is shown only when unlinked and with a live partner, since it copies the
    // partner's last conversion.
    fetch_->setVisible(!linked && partnerWindow_);
}

void ConversionWindow::CheckBox3Click() {
    SetLinked(link_->isChecked());
    // Both check boxes are kept in agreement. The partner's SetLinked does not call back, so no
    // loop forms. Linking again does not resynchronise the dates until the next change.
    if (partnerWindow_) partnerWindow_->SetLinked(link_->isChecked());
}

// ---------------------------------------------------------------- TFNCH1

TFNCH1::TFNCH1(const ConversionContext& context, QWidget* parent) : ConversionWindow(context, parent) {
    setObjectName(QStringLiteral("TFNCH1"));
    setWindowTitle(QStringLiteral("Conversion dates civiles ---> dates hébraïque"));
    // Without a today callback, the grid opens on 1 January 2025.
    const CivilDate today = context_.today ? context_.today() : CivilDate{2025, 1, 1};
    grid_ = new TGCalendar(this, GridDate{today.year, today.month, today.day});
    grid_->setObjectName(QStringLiteral("GCalendar1"));
    grid_->setMinimumWidth(300);
    grid_->setFixedHeight(kGridHeight);

    // Entry fields and steps: a fixed block under the grid, never moved by
    // what the description below shows.
    day_ = NamedSpinBox(this, "SpinEdit1", 0, 32);
    // The spin ranges reach one past each end so a typed 0 or 13 can roll over. The day field uses
    // the same trick with 0..32, handled in SpinEdit1Change.
    month_ = NamedSpinBox(this, "SpinEdit2", 0, 13);
    month_->setToolTip(MonthsHint(false));
    year_ = NamedSpinBox(this, "SpinEdit3", -3761, kLastHebrewYear - 3760);
    // Holds HistoricalYear(year), which is one lower for years <= 0. Year 0 shows as -1 and year
    // -3761 as -3762, hence the lower bound.
    historical_ = NamedSpinBox(this, "SpinEdit4", -3762, kLastHebrewYear - 3760);
    historical_->setReadOnly(true);
    historical_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QGridLayout* spins = EntryFields(
        this, {{"Jour", day_}, {"Mois", month_}, {"Année", year_}, {"Année historique", historical_}});
    auto* today1 = NamedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("Aujourd'hui"));

    // The description of the day, in the scrolled part.
    auto* lower = new QWidget(this);
    civilLine_ = MakeLabel(lower, "Label1", true);
    hebrewLine_ = MakeLabel(lower, "Label2", true);
    yearLine_ = MakeLabel(lower, "Label3");
    noteLine_ = MakeLabel(lower, "Label4");
    omerLine_ = MakeLabel(lower, "Label5");
    engineLine_ = MakeLabel(lower, "Label6");
    solar_ = MakeLabel(lower, "Label7");
    lunar_ = MakeLabel(lower, "Label8");
    shemita_ = MakeLabel(lower, "Label9");
    reform_ = MakeLabel(lower, "Label10");
    ReserveRoom(reform_, 1);
    reformPanel_ = MakeLabel(lower, "Panel1");
    reformPanel_->setText(QStringLiteral("Réforme du calendrier civil"));
    reformPanel_->setStyleSheet(QStringLiteral("color: #8a1c1c; font-weight: bold;"));
    // Space for the reform line and panel is kept empty, so showing them in October 1582 does not
    // shift the labels around them.
    ReserveRoom(reformPanel_, 1);
    moon_ = MoonImage(lower);
    almanac_ = new QPlainTextEdit(lower);
    almanac_->setObjectName(QStringLiteral("Memo1"));
    almanac_->setAccessibleName(QStringLiteral("Tekoufot et moladot de l'année"));
    almanac_->setReadOnly(true);
    almanac_->setFont(TableFont(8));
    almanac_->setLineWrapMode(QPlainTextEdit::NoWrap);
    almanac_->setFixedHeight(140);

    auto* description = new QGroupBox(QStringLiteral("Date hébraïque"), lower);
    auto* d = new QGridLayout(description);
    d->addWidget(civilLine_, 0, 0);
    // The moon spans the first three rows in column 1; the lines below span both columns.
    d->addWidget(moon_, 0, 1, 3, 1, Qt::AlignTop | Qt::AlignRight);
    d->addWidget(hebrewLine_, 1, 0);
    d->addWidget(yearLine_, 2, 0);
    d->addWidget(noteLine_, 3, 0, 1, 2);
    d->addWidget(omerLine_, 4, 0, 1, 2);
    d->addWidget(engineLine_, 5, 0, 1, 2);
    d->addWidget(solar_, 6, 0, 1, 2);
    d->addWidget(lunar_, 7, 0, 1, 2);
    d->addWidget(shemita_, 8, 0, 1, 2);
    d->addWidget(reformPanel_, 9, 0, 1, 2);
    d->addWidget(reform_, 10, 0, 1, 2);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(description);
    lowerLayout->addWidget(almanac_);
    lowerLayout->addStretch(1);
    // Placed after the last label is created, so every line of the lower part stays unwrapped.
    KeepLines(lower);

    link_ = LinkBox(this);
    fetch_ = FetchButton(this, "Récupère la date civile de la fenètre de droite");
    auto* print = NamedButton(this, QStringLiteral("Button6"), QStringLiteral("Imprimer"), Lines("Imprime le calendrier\rcomme à l'écran"));
    auto* close = NamedButton(this, QStringLiteral("Button5"), QStringLiteral("Fermer"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(link_, 1);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* top = new QHBoxLayout;
    top->addLayout(spins);
    top->addWidget(today1, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(top);
    layout->addWidget(StepPanel(this, [this](int which) { Step(which); }));
    // Only the scrolled part stretches; the grid, fields and buttons keep their heights.
    layout->addWidget(Scrolled(this, lower), 1);
    layout->addWidget(fetch_);
    layout->addLayout(buttons);
    // OpenConversionWindows may replace this size when the two windows do not fit side by side.
    resize(kWindowWidth, kWindowHeight);

    connect(grid_, &MonthGrid::changed, this, &TFNCH1::GCalendar1Change);
    connect(day_, &QSpinBox::valueChanged, this, &TFNCH1::SpinEdit1Change);
    connect(month_, &QSpinBox::valueChanged, this, &TFNCH1::SpinEdit2Change);
    connect(year_, &QSpinBox::valueChanged, this, &TFNCH1::SpinEdit3Change);
    connect(today1, &QPushButton::clicked, this, &TFNCH1::SpeedButton1Click);
    connect(fetch_, &QPushButton::clicked, this, &TFNCH1::Button1Click);
    connect(print, &QPushButton::clicked, this, &TFNCH1::Button6Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(link_, &QCheckBox::clicked, this, &TFNCH1::CheckBox3Click);
    // Fills the window once. No partner is set yet, so nothing is pushed.
    Describe();
}

CivilDate TFNCH1::Date() const {
    // The grid is the only store of the shown date; the spin boxes only mirror it.
    const GridDate g = grid_->Date();
    return {g.year, g.month, g.day};
}

void TFNCH1::SetPartner(TFHebr1* partner) { FollowPartner(partner); }

TFHebr1* TFNCH1::Partner() const { return static_cast<TFHebr1*>(PartnerWindow()); }

bool TFNCH1::ShowDate(const CivilDate& date) {
    // An invalid date is refused without touching the grid, and the result is false.
    if (CheckCivilDate(date) != DateProblem::None) return false;
    const CivilDate before = Date();
    grid_->SetCalendarDate(date.year, date.month, date.day);
    if (Date() == before) Describe();  // no change event: still describe
    // The check uses ReformInputRule(date) rather than date, so a request the reform rule moves
    // still counts as shown.
    return Date() == ReformInputRule(date);
}

void TFNCH1::GCalendar1Change() { Describe(); }

void TFNCH1::Describe() {
    // While this is false, the partner's Describe sees this window as busy and does not send its
    // conversion back. That ends the exchange after one round trip.
    idle_ = false;
    const CivilDate date = Date();
    CalendarState local;
    // Uses the shared engine state when the context provides one, otherwise a throwaway one.
    CalendarState& st = context_.state ? *context_.state : local;
    {
        // The keeper's scope covers the description, the almanac and the moon, and ends before the
        // fields are rewritten.
        StateKeeper keep(st);
        const CivilDayDescription d = DescribeCivilDate(st, date, context_.diaspora);
        // Kept for the partner: it reads this through LastHebrew for its fetch button, and it is
        // pushed below when linked.
        lastHebrew_ = {d.hebrewYear, d.hebrewMonth, d.hebrewDay};
        civilLine_->setText(Q(d.civilLine));
        hebrewLine_->setText(Q(d.hebrewLine));
        yearLine_->setText(Q(d.yearLine));
        noteLine_->setText(Q(d.noteLine));
        omerLine_->setText(Q(d.omerLine));
        engineLine_->setText(Q(d.engineNotes));
        solar_->setText(Q(d.solarCycle));
        lunar_->setText(Q(d.lunarCycle));
        shemita_->setText(Q(d.shemitaCycle));
        reform_->setText(Q(d.reformLine));
        reformPanel_->setVisible(d.reformPanel);
        almanac_->setPlainText(Q(AlmanacText(st, d.hebrewYear)));
        const QPixmap moon = MoonPicture(context_.programFolder, d.hebrewDay);
        moon_->setPixmap(moon.isNull() ? QPixmap() : moon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // The main window receives the unscaled picture, and only when one was found.
        if (context_.moonToMainWindow && !moon.isNull()) context_.moonToMainWindow(moon);
    }
    // setValue fires valueChanged; the set flag makes the Spin handlers return at once instead of
    // normalising the date again.
    updating_ = true;
    day_->setValue(date.day);
    month_->setValue(date.month);
    year_->setValue(date.year);
    historical_->setValue(HistoricalYear(date.year));
    year_->setToolTip(date.year == 0 ? Lines("L'année astronomique inclus l'année 0\rqui correspond à -1 de l'année civile\rdonc l'année 0 n'existe pas")
                                     : QString());
    updating_ = false;
    // The partner is updated only after this window's fields match its grid.
    if (Linked() && Partner() && Partner()->Idle()) Partner()->ShowDate(lastHebrew_);
    idle_ = true;
}

void TFNCH1::Refuse() { ShowMessage(this, MessageKind::Information, QString::fromUtf8(kOutOfRangeMessage)); }

void TFNCH1::SpinEdit1Change() {
    if (updating_) return;
    CivilDate d = Date();
    const int typed = day_->value();
    // Typing 0 gives the last day of the previous month, stepped back from day 1; 0 in March 2024
    // gives 29 February 2024. At the lower limit the step is refused, and Describe puts the shown
    // day back.
    if (typed < 1) {
        const auto previous = StepCivilDay({d.year, d.month, 1}, -1);
        if (previous) ShowDate(*previous);
        else Describe();
        return;
    }
    // A day past the month's length gives the first of the next month: 31 typed in April steps
    // from 30 April to 1 May.
    if (typed > CivilMonthLength(d.year, d.month)) {
        const auto next = StepCivilDay({d.year, d.month, CivilMonthLength(d.year, d.month)}, 1);
        if (next) ShowDate(*next);
        else Describe();
        return;
    }
    d.day = typed;
    // Element 3 marks the day here; 2 marks the month and 1 the year in the handlers below.
    ShowDate(NormaliseCivilEntry(d, 3));
}

void TFNCH1::SpinEdit2Change() {
    if (updating_) return;
    CivilDate d = Date();
    d.month = month_->value();
    ShowDate(NormaliseCivilEntry(d, 2));
}

void TFNCH1::SpinEdit3Change() {
    if (updating_) return;
    CivilDate d = Date();
    d.year = year_->value();
    const CivilDate n = NormaliseCivilEntry(d, 1);
    // A message appears only when the normalised date itself is invalid; Describe then writes the
    // shown year back into the field.
    if (!ShowDate(n) && CheckCivilDate(n) != DateProblem::None) {
        Refuse();
        Describe();
    }
}

void TFNCH1::SpeedButton1Click() {
    // Does nothing without a today callback.
    if (context_.today) ShowDate(context_.today());
}

void TFNCH1::Step(int which) {
    const auto [unit, delta] = StepOfButton(which);
    const CivilDate d = Date();
    const std::optional<CivilDate> next = unit == StepUnit::Day     ? StepCivilDay(d, delta)
                                          : unit == StepUnit::Month ? StepCivilMonth(d, delta)
                                                                    : StepCivilYear(d, delta);
    // A step that would leave the verified range leaves the grid where it is.
    if (!next) {
        Refuse();
        return;
    }
    ShowDate(*next);
}

void TFNCH1::Button1Click() {
    // Copies the partner's last civil conversion, which its Describe keeps.
    if (TFHebr1* partner = Partner()) ShowDate(partner->LastCivil());
}

void TFNCH1::Button6Click() { PrintWidget(this, this); }


// ---------------------------------------------------------------- TFHebr1

TFHebr1::TFHebr1(const ConversionContext& context, QWidget* parent) : ConversionWindow(context, parent) {
    setObjectName(QStringLiteral("TFHebr1"));
    setWindowTitle(QStringLiteral("Conversion  dates hébraïques ---> dates civiles"));
    const CivilDate today = context_.today ? context_.today() : CivilDate{2025, 1, 1};
    grid_ = new THCalend(this, GridDate{today.year, today.month, today.day});
    grid_->setObjectName(QStringLiteral("HCalend1"));
    grid_->setMinimumWidth(300);
    grid_->setFixedHeight(kGridHeight);
    // Day 0 and month 0 are the roll-over entries handled in SpinEditChange.
    day_ = NamedSpinBox(this, "SpinEdit1", 0, 31);
    month_ = NamedSpinBox(this, "SpinEdit2", 0, 14);
    month_->setToolTip(MonthsHint(true));
    year_ = NamedSpinBox(this, "SpinEdit3", kFirstHebrewYear, kLastHebrewYear);
    QGridLayout* spins = EntryFields(this, {{"Jour", day_}, {"Mois", month_}, {"Année", year_}});
    auto* today1 = NamedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("Aujourd'hui"));

    auto* lower = new QWidget(this);
    hebrewLine_ = MakeLabel(lower, "Label1", true);
    civilLine_ = MakeLabel(lower, "Label2", true);
    yearLine_ = MakeLabel(lower, "Label3");
    reform_ = MakeLabel(lower, "Label10");
    ReserveRoom(reform_, 1);
    moon_ = MoonImage(lower);
    auto* description = new QGroupBox(QStringLiteral("Date civile"), lower);
    auto* d = new QGridLayout(description);
    d->addWidget(hebrewLine_, 0, 0);
    d->addWidget(moon_, 0, 1, 3, 1, Qt::AlignTop | Qt::AlignRight);
    d->addWidget(civilLine_, 1, 0);
    d->addWidget(yearLine_, 2, 0);
    d->addWidget(reform_, 3, 0, 1, 2);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(description);
    lowerLayout->addStretch(1);
    KeepLines(lower);

    status_ = MakeLabel(this, "StatusBar1");
    status_->setFrameShape(QFrame::StyledPanel);
    // The status line has room for two lines, so longer notes do not resize the window's bottom.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2 + 6);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    link_ = LinkBox(this);
    fetch_ = FetchButton(this, "Récupère la date hébraïque de la fenètre de gauche");
    auto* print = NamedButton(this, QStringLiteral("Button15"), QStringLiteral("Imprimer"), Lines("Imprime le calendrier\rcomme à l'écran"));
    auto* close = NamedButton(this, QStringLiteral("Button5"), QStringLiteral("Fermer"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(link_, 1);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* top = new QHBoxLayout;
    top->addLayout(spins);
    top->addWidget(today1, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(top);
    layout->addWidget(StepPanel(this, [this](int which) { Step(which); }));
    layout->addWidget(Scrolled(this, lower), 1);
    layout->addWidget(fetch_);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    resize(kWindowWidth, kWindowHeight);

    connect(grid_, &MonthGrid::changed, this, &TFHebr1::HCalend1Change);
    // One handler serves all three fields, because it rebuilds the date from all three values.
    for (QSpinBox* s : {day_, month_, year_}) connect(s, &QSpinBox::valueChanged, this, &TFHebr1::SpinEditChange);
    connect(today1, &QPushButton::clicked, this, &TFHebr1::SpeedButton1Click);
    connect(fetch_, &QPushButton::clicked, this, &TFHebr1::Button1Click);
    connect(print, &QPushButton::clicked, this, &TFHebr1::Button15Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(link_, &QCheckBox::clicked, this, &TFHebr1::CheckBox3Click);
    Describe();
}

HebrewDate TFHebr1::Date() const {
    const GridDate g = grid_->Date();
    return {g.year, g.month, g.day};
}

void TFHebr1::SetPartner(TFNCH1* partner) { FollowPartner(partner); }

TFNCH1* TFHebr1::Partner() const { return static_cast<TFNCH1*>(PartnerWindow()); }

bool TFHebr1::ShowDate(const HebrewDate& date) {
    if (CheckHebrewDate(date) != DateProblem::None) return false;
    const HebrewDate before = Date();
    grid_->SetCalendarDate(date.year, date.month, date.day);
    if (Date() == before) Describe();
    // The result is an exact match with the request; no reform rule applies to Hebrew dates.
    return Date() == date;
}

void TFHebr1::HCalend1Change() { Describe(); }

void TFHebr1::Describe() {
    idle_ = false;
    const HebrewDate date = Date();
    CalendarState local;
    CalendarState& st = context_.state ? *context_.state : local;
    // The lambda ends the StateKeeper's scope right after the description, yet still yields d as a
    // const value.
    const HebrewDayDescription d = [&] {
        StateKeeper keep(st);
        return DescribeHebrewDate(st, date, context_.diaspora);
    }();
    lastCivil_ = {d.civilYear, d.civilMonth, d.civilDay};
    hebrewLine_->setText(Q(d.hebrewLine));
    civilLine_->setText(Q(d.civilLine));
    yearLine_->setText(Q(d.yearLine));
    status_->setText(Q(d.statusLine));
    reform_->setText(Q(d.reformLine));
    // The moon is chosen by the Hebrew day of the month. Unlike the civil window, this window
    // sends no picture to the main window.
    const QPixmap moon = MoonPicture(context_.programFolder, date.day);
    moon_->setPixmap(moon.isNull() ? QPixmap() : moon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    updating_ = true;
    day_->setValue(date.day);
    month_->setValue(date.month);
    year_->setValue(date.year);
    updating_ = false;
    if (Linked() && Partner() && Partner()->Idle()) Partner()->ShowDate(lastCivil_);
    idle_ = true;
}

void TFHebr1::SpinEditChange() {
    if (updating_) return;
    HebrewDate d{year_->value(), month_->value(), day_->value()};
    // Day 0 gives the last day of the previous month, stepped back from day 1.
    if (d.day < 1) {
        const auto previous = StepHebrewDay({d.year, d.month, 1}, -1);
        if (previous) ShowDate(*previous);
        else Describe();  // 1 Tichri 1: no day before
        return;
    }
    // Month 0 gives the month before Tichri of the typed year. The shown day is clamped to that
    // month's length: shown day 30 into a 29-day month gives 29.
    if (d.month < 1) {
        const auto previous = StepHebrewMonth({d.year, kTichri, 1}, -1);
        if (previous) ShowDate({previous->year, previous->month, std::min(Date().day, HebrewMonthLength(previous->year, previous->month))});
        else Describe();
        return;
    }
    // The shown date is passed along so NormaliseHebrewEntry can tell which way the month moved
    // when it skips Adar II in a common year.
    ShowDate(NormaliseHebrewEntry(d, Date()));
}

void TFHebr1::SpeedButton1Click() {
    if (!context_.today) return;
    // A fresh state is used, so the shared engine state is not touched.
    CalendarState st;
    const CivilDate t = context_.today();
    CivilToHebrew(st, t.year, t.month, t.day);
    ShowDate({st.hebrewYear, st.hebrewMonth, st.hebrewDay});
}

void TFHebr1::Step(int which) {
    const auto [unit, delta] = StepOfButton(which);
    const HebrewDate d = Date();
    const std::optional<HebrewDate> next = unit == StepUnit::Day     ? StepHebrewDay(d, delta)
                                           : unit == StepUnit::Month ? StepHebrewMonth(d, delta)
                                                                     : StepHebrewYear(d, delta);
    // Unlike the civil window, this shows the message directly rather than through a Refuse
    // helper.
    if (!next) {
        ShowMessage(this, MessageKind::Information, QString::fromUtf8(kOutOfRangeMessage));
        return;
    }
    ShowDate(*next);
}

void TFHebr1::Button1Click() {
    if (TFNCH1* partner = Partner()) ShowDate(partner->LastHebrew());
}

void TFHebr1::Button15Click() { PrintWidget(this, this); }


SideBySide PlaceSideBySide(const QRect& available, const QSize& civil, const QSize& hebrew, const QMargins& frame) {
    // Each window adds its frame margins to its client size, on both sides.
    const int frameWidth = frame.left() + frame.right(), frameHeight = frame.top() + frame.bottom();
    int civilWidth = civil.width(), hebrewWidth = hebrew.width();
    const int room = available.width() - kWindowGap - 2 * frameWidth;
    // When the two widths do not fit, the room is split in half, with the odd pixel going to the
    // Hebrew window. Example: 1000 pixels available, 5-pixel side frames and gap 10 give room 970,
    // so each window gets 485.
    if (civilWidth + hebrewWidth > room) {
        civilWidth = std::max(1, room / 2);
        hebrewWidth = std::max(1, room - civilWidth);
    }
    const int maxHeight = std::max(1, available.height() - frameHeight);
    const int total = civilWidth + hebrewWidth + kWindowGap + 2 * frameWidth;
    // The pair is shifted right by up to 20 pixels where space allows. With 1920 available and a
    // total of 1150, the offset is 20; with the 1000 example above, it is 0.
    const int left = available.left() + std::max(0, std::min(20, available.width() - total));
    SideBySide out;
    out.civil = QRect(left + frame.left(), available.top() + frame.top(), civilWidth, std::min(civil.height(), maxHeight));
    // civil.right() is the last pixel, so +1 reaches its end. The left window's right frame, the
    // gap and this window's left frame follow.
    out.hebrew = QRect(out.civil.right() + 1 + frame.right() + kWindowGap + frame.left(), available.top() + frame.top(),
                       hebrewWidth, std::min(hebrew.height(), maxHeight));
    return out;
}

std::pair<TFNCH1*, TFHebr1*> OpenConversionWindows(const ConversionContext& context, QWidget* parent) {
    auto* civil = new TFNCH1(context, parent);
    auto* hebrew = new TFHebr1(context, parent);
    civil->SetPartner(hebrew);
    hebrew->SetPartner(civil);
    // With no screen found, the windows keep their default positions.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const SideBySide place = PlaceSideBySide(screen->availableGeometry(), civil->size(), hebrew->size());
        civil->setGeometry(place.civil);
        hebrew->setGeometry(place.hebrew);
    }
    // The windows are shown before the opening dates are set.
    civil->show();
    hebrew->show();
    // Both open on the working years; the year written last leads and, the
    // windows being linked, the other window follows it.
    const CivilDate today = context.today ? context.today() : civil->Date();
    const ConversionOpening opening = OpeningDates(context.programFolder, today);
    // The leading window is set last. Its linked push then overwrites the date the other window
    // was just given, so the leader's year wins.
    if (opening.hebrewLeads) {
        civil->ShowDate(opening.civil);
        hebrew->ShowDate(opening.hebrew);
    } else {
        hebrew->ShowDate(opening.hebrew);
        civil->ShowDate(opening.civil);
    }
    return {civil, hebrew};
}

}  // namespace almavor
