/*
 * Provides the form window where the user chooses dates, a place, an opinion, columns and rounding
 * options, then starts a table run, a batch output or a three-step "ledra" series. Every widget is
 * read into one CalcControls value by Controls() and written back by ShowControls(), which blocks
 * all signals while it sets them. Most handlers follow the same order: read the controls, let a
 * helper adjust them, show them again, save the settings where needed, and call Changed().
 * Changed() copies the controls into the shared zmanim_ options and refreshes the notice and which
 * widgets are enabled. Runs hand their tables to the table window through the tableReady and
 * showTableWindow signals, and closing during a run is deferred through closeAfterRun_ until the
 * run has stopped.
 */
#include "calc_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "batch_tables.h"
#include "text_file.h"
#include "config_file.h"
#include "dialogs.h"
#include "widgets.h"

namespace almavor {
namespace {

// Converts through QString::toStdString, so the result is UTF-8.
std::string S(const QString& text) { return text.toStdString(); }

// Selects the item whose text is the number in decimal. When no item matches, such as a year
// outside the list, the combo silently keeps its current item.
void SetNumber(QComboBox* combo, int value) {
    const int index = combo->findText(QString::number(value));
    if (index >= 0) combo->setCurrentIndex(index);
}
// QString::toInt gives 0 when the text is not a number, so an empty combo reads as 0.
int Number(const QComboBox* combo) { return combo->currentText().toInt(); }

// Any answer other than Yes or No, including a closed message box, counts as Cancel.
Answer AnswerOf(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Yes: return Answer::Yes;
        case MessageAnswer::No: return Answer::No;
        default: return Answer::Cancel;
    }
}

}  // namespace

// Works on context.zmanim when one is given; otherwise it uses the window's own ownZmanim_ object,
// so zmanim_ is never null.
TFcalcH::TFcalcH(const Context& context, QWidget* parent)
    : QWidget(parent), context_(context), zmanim_(context.zmanim ? context.zmanim : &ownZmanim_) {
    setObjectName(QStringLiteral("TFcalcH"));
    setWindowTitle(QString::fromUtf8(
        "Calcul des horaires de la journée juive selon la date, la localité et l'opinion rabbinique"));
    setWindowFlag(Qt::Window);
    // Fills in the program folder only when the shared object has none, so a folder set by its
    // owner is kept.
    if (zmanim_->programFolder.empty()) zmanim_->programFolder = context_.programFolder;
    // A clock supplied in the context takes precedence; without one, the system date is used.
    // Every later "today" goes through context_.today.
    if (!context_.today) context_.today = [] {
        const QDate d = QDate::currentDate();
        return CivilDate{d.year(), d.month(), d.day()};
    };
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    // The form: three columns of groups over the row of buttons, the whole
    // of it within 1040 x 662 so that it is seen at once on a 1366 x 768
    // screen, frame and task bar included.
    auto* content = new QWidget(this);
    // The background colour needs autoFillBackground, or the palette's Window colour would not be
    // painted.
    content->setObjectName(QStringLiteral("PanelForm"));
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(0x9f, 0xee, 0xee));
    content->setPalette(palette);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(BuildDates());
    left->addWidget(BuildOpinion());
    left->addWidget(BuildDays());
    left->addWidget(BuildTossefet());
    left->addWidget(BuildHomeOpinion());
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(BuildPlace());
    middle->addWidget(BuildOptions());
    middle->addWidget(BuildBatch());
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(BuildColumns());
    right->addWidget(BuildUserAngles());
    right->addStretch();
    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);
    grid->addWidget(BuildButtons(), 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content);
    // The size of the form with every group shown (the user angles too), so
    // that nothing moves when one appears.
    const QSize hint = sizeHint().expandedTo(QSize(909, 600));
    setFixedSize(std::min(hint.width(), kFormMaxWidth), std::min(hint.height(), kFormMaxHeight));

    // A single shot, so each pause between ledra runs starts only after the previous run has
    // ended.
    ledraTimer_ = new QTimer(this);
    ledraTimer_->setObjectName(QStringLiteral("TimerLedra"));
    ledraTimer_->setSingleShot(true);
    connect(ledraTimer_, &QTimer::timeout, this, &TFcalcH::LedraNext);

    // The places, the saved settings, the home opinion.
    placesFileName_ = PeekCurrentPlace(context_.programFolder).placesFile;
    places_ = ReadPlacesFile(PlacesFile());
    FillCountries();
    CalcControls c;
    const CivilDate today = context_.today();
    // The year is clamped to the list's range because SetNumber cannot select a year the combo
    // does not hold.
    c.hebrewYear = std::clamp(HebrewYearOf(today), kFirstListHebrewYear, kLastListHebrewYear);
    // Defaults to the whole civil year, 1 January to 31 December of today's year, unless saved
    // settings replace it.
    c.range = DateRange{1, 1, today.year, 31, 12, today.year};
    if (const auto settings = ReadZmanimSettings(context_.programFolder)) ApplySettings(c, *settings);
    // Set after the saved settings, so at opening the tossefet is always the standard one for the
    // shown place.
    c.tossefet = StandardTossefet(c.place.city, c.place.country);
    OpeningFineOptions(c, zmanim_->options);
    // The city list stays empty until a country is known.
    if (!c.place.country.empty()) FillCities(c.place.country);
    ShowControls(c);
    const std::string home = PeekCurrentPlace(context_.programFolder).place.opinion;
    // An exact match is tried first. If there is none, an opinion starting with "Admour" selects
    // item 6 and one starting with "Beth Din" selects item 1. Any other opinion leaves the combo
    // where it was.
    const int homeIndex = homeOpinion_->findText(Q(home));
    if (homeIndex >= 0) homeOpinion_->setCurrentIndex(homeIndex);
    else if (home.rfind("Admour", 0) == 0) homeOpinion_->setCurrentIndex(6);
    else if (home.rfind("Beth Din", 0) == 0) homeOpinion_->setCurrentIndex(1);
    zmanim_->options.homeOpinion = S(homeOpinion_->currentText());

    const LedraSettings ledra = ReadLedraSettings(context_.programFolder);
    // The working year saved under "annee_h_ledra" is used when present; otherwise it falls back
    // to the form's Hebrew year.
    const int ledraYear = ReadWorkingYear(context_.programFolder, "annee_h_ledra").value_or(c.hebrewYear);
    ledra_->setText(Q(LedraCaption(ledraYear, ledra.years)));
    // The option boxes start disabled until the activation button is pressed.
    optionsActive_ = false;
    // Makes zmanim_->options match the form before any user action.
    Changed();
}

TFcalcH::~TFcalcH() = default;

std::filesystem::path TFcalcH::PlacesFile() const { return context_.programFolder / placesFileName_; }

// ---------------------------------------------------------------------------
// The controls and their state.

CalcControls TFcalcH::Controls() const {
    // Builds the CalcControls value from the current widgets alone, with no side effects, so it
    // can be called on every refresh.
    CalcControls c;
    c.place = {S(city_->currentText().trimmed()), S(country_->currentText().trimmed()), S(latitude_->text()),
               S(longitude_->text()), S(gmt_->text())};
    c.opinion = S(opinion_->currentText());
    c.hebrewMode = hebrewMode_->isChecked();
    c.hebrewYear = Number(hebrewYear_);
    c.range = DateRange{Number(fromDay_), Number(fromMonth_), Number(fromYear_),
                        Number(toDay_),   Number(toMonth_),   Number(toYear_)};
    c.increment = increment_->value();
    c.hourShift = hourShift_->value();
    c.summerWinterDates = summerDates_->isChecked();
    c.withFeasts = withFeasts_->isChecked();
    c.fullDate = fullDate_->isChecked();
    c.allShabbatEntries = allEntries_->isChecked();
    // currentIndex is -1 when nothing is selected, so it is raised to 0 before the cast.
    c.days = static_cast<DayChoice>(std::max(0, days_->currentIndex()));
    // Radio button 1 maps to the 13-month grid and button 2 to the 12-month grid; any other state,
    // including none checked, maps to Tables.
    c.layout = layouts_[1]->isChecked() ? TableLayout::Grid13Months
               : layouts_[2]->isChecked() ? TableLayout::Grid12Months
                                          : TableLayout::Tables;
    for (int i = 0; i < kTimeColumnCount; ++i) c.columns[i] = columns_[i]->isChecked();
    c.tenthHour = tenthHour_->isChecked();
    c.hamets = hamets_->isChecked();
    c.hametsBounds = static_cast<HametsBounds>(std::max(0, hametsBounds_->currentIndex()));
    c.rounding.houmra = houmra_->isChecked();
    c.rounding.round2930 = round2930_->isChecked();
    c.rounding.showSeconds = seconds_->isChecked();
    c.rounding.showDecimal = decimal_->isChecked();
    c.rounding.sunCentre = sunCentre_->isChecked();
    c.rounding.trace = trace_->isChecked();
    c.rounding.iterate = iteration_->isChecked();
    c.rounding.refraction = S(refraction_->currentText());
    c.tossefet = tossefet_->value();
    for (int i = 0; i < 5; ++i) c.userAngles[i] = S(angles_[i]->text().trimmed());
    c.shemaNightAngle = S(shemaAngle_->text().trimmed());
    // The language comes from the config file, read again on every call, not from a widget.
    c.english = ReadConfigValue(context_.programFolder / kConfigFile, "langage") == "anglais";
    return c;
}

void TFcalcH::ShowControls(const CalcControls& c) {
    // Both guards are needed: the blockers stop signals, and updating_ stops handlers that are
    // still reached directly. The blockers are released before updating_ is cleared.
    updating_ = true;
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* o : findChildren<QWidget*>()) blockers.push_back(std::make_unique<QSignalBlocker>(o));
    // The edit text is replaced only when it differs, so a text the user is typing is left alone.
    if (c.place.city != S(city_->currentText())) city_->setEditText(Q(c.place.city));
    if (c.place.country != S(country_->currentText())) country_->setEditText(Q(c.place.country));
    latitude_->setText(Q(c.place.latitudeText));
    longitude_->setText(Q(c.place.longitudeText));
    gmt_->setText(Q(c.place.gmtText));
    // An opinion not in the list falls back to the first item.
    opinion_->setCurrentIndex(std::max(0, opinion_->findText(Q(c.opinion))));
    hebrewMode_->setChecked(c.hebrewMode);
    civilMode_->setChecked(!c.hebrewMode);
    SetNumber(hebrewYear_, c.hebrewYear);
    SetNumber(fromDay_, c.range.fromDay);
    SetNumber(fromMonth_, c.range.fromMonth);
    SetNumber(fromYear_, c.range.fromYear);
    SetNumber(toDay_, c.range.toDay);
    SetNumber(toMonth_, c.range.toMonth);
    SetNumber(toYear_, c.range.toYear);
    increment_->setValue(c.increment);
    hourShift_->setValue(c.hourShift);
    summerDates_->setChecked(c.summerWinterDates);
    withFeasts_->setChecked(c.withFeasts);
    fullDate_->setChecked(c.fullDate);
    allEntries_->setChecked(c.allShabbatEntries);
    days_->setCurrentIndex(static_cast<int>(c.days));
    // Relies on the TableLayout values being the indices of layouts_, the same mapping Controls()
    // reads back.
    layouts_[static_cast<int>(c.layout)]->setChecked(true);
    for (int i = 0; i < kTimeColumnCount; ++i) columns_[i]->setChecked(c.columns[i]);
    tenthHour_->setChecked(c.tenthHour);
    hamets_->setChecked(c.hamets);
    hametsBounds_->setCurrentIndex(static_cast<int>(c.hametsBounds));
    houmra_->setChecked(c.rounding.houmra);
    round2930_->setChecked(c.rounding.round2930);
    seconds_->setChecked(c.rounding.showSeconds);
    decimal_->setChecked(c.rounding.showDecimal);
    sunCentre_->setChecked(c.rounding.sunCentre);
    trace_->setChecked(c.rounding.trace);
    iteration_->setChecked(c.rounding.iterate);
    refraction_->setCurrentIndex(std::max(0, refraction_->findText(Q(c.rounding.refraction))));
    tossefet_->setValue(c.tossefet);
    // The "default" box mirrors whether the value equals the standard tossefet of the place shown.
    tossefetDefault_->setChecked(c.tossefet == StandardTossefet(c.place.city, c.place.country));
    for (int i = 0; i < 5; ++i) {
        angles_[i]->setText(Q(c.userAngles[i]));
        // An angle that differs from its default is painted orange, and its default box is
        // cleared.
        const bool changed = UserAngleChanged(c, i);
        angles_[i]->setStyleSheet(changed ? QStringLiteral("background: orange;") : QString());
        angleDefaults_[i]->setChecked(!changed);
    }
    shemaAngle_->setText(Q(c.shemaNightAngle));
    blockers.clear();
    updating_ = false;
    // ShowControls does not call Changed(); callers that need the options updated call it
    // afterwards.
    RefreshEnabled();
}

void TFcalcH::Changed() {
    // Ignored while ShowControls is setting widgets, so the options are copied once from the final
    // state.
    if (updating_) return;
    CopyToZmanimOptions(Controls(), zmanim_->options);
    RefreshNotice();
    RefreshEnabled();
}

void TFcalcH::RefreshNotice() {
    const CalcControls c = Controls();
    notice_->setText(Q(SummerTimeNotice(MakeTableOptions(c), context_.programFolder, context_.summerTimeMode)));
}

// Column numbers passed to TimeColumnCaption start at 1. A column whose caption is empty for the
// current opinion kind is hidden.
void TFcalcH::RefreshColumnCaptions() {
    const bool bureau = IsBureauOpinion(S(opinion_->currentText()));
    for (int i = 0; i < kTimeColumnCount; ++i) {
        const std::string caption = TimeColumnCaption(i + 1, bureau);
        columns_[i]->setText(Q(caption));
        columns_[i]->setVisible(!caption.empty());
    }
}

void TFcalcH::RefreshEnabled() {
    const CalcControls c = Controls();
    // The increment applies only to the Tables layout; grids disable it.
    const bool grid = c.layout != TableLayout::Tables;
    increment_->setEnabled(IncrementAvailable(c) && !grid);
    run_->setText(c.hebrewMode ? QStringLiteral("Calcul année hébr.") : QStringLiteral("Calcul année civile"));
    withFeasts_->setVisible(c.summerWinterDates);
    fullDate_->setVisible(c.summerWinterDates);
    hametsBounds_->setVisible(c.hamets);
    // "Page Web pour " + the city (a long name cut, so that the form keeps its size).
    QString city = Q(CityWithoutDistrict(c.place.city)).trimmed();
    if (city.isEmpty()) city = QStringLiteral("Paris");
    if (city.size() > 18) city = city.left(17) + QChar(0x2026);
    batchKinds_[1]->setText(QStringLiteral("Page Web pour ") + city);
    anglesGroup_->setVisible(IsUserAnglesOpinion(c.opinion));
    angleWarning_->setVisible(AnyUserAngleChanged(c));
    // These widgets are usable only while the options are activated.
    for (QWidget* w : std::initializer_list<QWidget*>{conformes_, halakha_, bureau_, seconds_, decimal_, sunCentre_,
                                                      trace_, iteration_, refraction_})
        w->setEnabled(optionsActive_);
    // Houmra and 29/30 rounding also need the current rounding to allow them.
    houmra_->setEnabled(optionsActive_ && RoundingsAvailable(c.rounding));
    round2930_->setEnabled(optionsActive_ && RoundingsAvailable(c.rounding));
    RefreshColumnCaptions();
}

void TFcalcH::WriteSettings() {
    WriteZmanimSettings(context_.programFolder, SettingsOfControls(Controls()));
}

// ---------------------------------------------------------------------------
// Years, dates and days.

void TFcalcH::ThisYearClick() {
    // ThisYear may give a Hebrew year outside the list, so it is clamped again before being shown.
    CalcControls c = Controls();
    ThisYear(c, context_.today());
    c.hebrewYear = std::clamp(c.hebrewYear, kFirstListHebrewYear, kLastListHebrewYear);
    ShowControls(c);
    WriteSettings();
    Changed();
}

void TFcalcH::HebrewModeClick(bool checked) {
    // Toggled fires for both radio buttons; acting only on the checked one runs the switch once.
    if (updating_ || !checked) return;
    CalcControls c = Controls();
    SwitchToHebrewMode(c);
    ShowControls(c);
    WriteSettings();
    Changed();
}

void TFcalcH::CivilModeClick(bool checked) {
    // Switching to civil mode changes no field; it only saves the settings and updates the
    // options.
    if (updating_ || !checked) return;
    WriteSettings();
    Changed();
}

void TFcalcH::HebrewYearChange(int) {
    // Lets ChooseHebrewYear recompute the dependent fields from the year just selected.
    CalcControls c = Controls();
    ChooseHebrewYear(c, c.hebrewYear);
    ShowControls(c);
    WriteSettings();
    Changed();
}

void TFcalcH::DateChange(int) {
    WriteSettings();
    Changed();
}

void TFcalcH::HourShiftChange(int) { Changed(); }
void TFcalcH::SummerDatesClick(bool) { Changed(); }

void TFcalcH::DaysChange(int index) {
    CalcControls c = Controls();
    // The index is clamped to the twelve DayChoice values, 0 to 11. This choice is not written to
    // the settings file.
    ChooseDays(c, static_cast<DayChoice>(std::clamp(index, 0, 11)));
    ShowControls(c);
    Changed();
}

void TFcalcH::LayoutClick(bool checked) {
    // Only the newly checked layout radio button acts, as in HebrewModeClick.
    if (updating_ || !checked) return;
    CalcControls c = Controls();
    ChooseLayout(c, c.layout);
    ShowControls(c);
    Changed();
}

void TFcalcH::OpinionChange(int) {
    WriteSettings();
    Changed();
}

void TFcalcH::HomeOpinionChange(int) {
    // The home opinion is saved on its own record, apart from the other settings, and does not go
    // through Changed().
    const std::string opinion = S(homeOpinion_->currentText());
    zmanim_->options.homeOpinion = opinion;
    WriteHomeOpinion(context_.programFolder, opinion);
}

// ---------------------------------------------------------------------------
// Place.

void TFcalcH::FillCountries() {
    // Signals are blocked so that clearing and refilling do not reach CountryChange. The typed
    // text is restored with no item selected.
    const QSignalBlocker blocker(country_);
    const QString text = country_->currentText();
    country_->clear();
    for (const std::string& country : PlaceCountries(places_)) country_->addItem(Q(country));
    country_->setCurrentIndex(-1);
    country_->setEditText(text);
}

void TFcalcH::FillCities(const std::string& country) {
    // The city edit text is emptied because the old city belongs to the previous list.
    const QSignalBlocker blocker(city_);
    city_->clear();
    for (const std::string& city : PlaceCities(places_, country)) city_->addItem(Q(city));
    city_->setCurrentIndex(-1);
    city_->setEditText(QString());
}

void TFcalcH::CountryChange(int index) {
    // An index of -1 comes from a cleared combo and is ignored.
    if (index < 0) return;
    FillCities(S(country_->itemText(index)));
    // The old coordinates belonged to a city of the previous country, so they are cleared until a
    // city is chosen.
    latitude_->clear();
    longitude_->clear();
    gmt_->clear();
    Changed();
}

void TFcalcH::CityChange(int index) {
    if (index < 0) return;
    const std::string city = S(city_->itemText(index));
    // Searches first within the shown country, then by city name alone in any country. If neither
    // finds the city, the form is left unchanged.
    const PlaceLine* place = FindPlace(places_, city, S(country_->currentText().trimmed()));
    if (!place) place = FindPlace(places_, city);
    if (!place) return;
    CalcControls c = Controls();
    c.place = *place;
    // Choosing a city resets the tossefet to that place's standard value.
    c.tossefet = StandardTossefet(c.place.city, c.place.country);
    ShowControls(c);
    Changed();
}

void TFcalcH::SavePlaceClick() {
    const QString file = QString::fromStdString(placesFileName_);
    if (ShowMessage(this, MessageKind::Confirmation, Q(SavePlaceQuestion(placesFileName_)), MessageButtons::YesNo) !=
        MessageAnswer::Yes)
        return;
    const CalcControls c = Controls();
    const PlaceLine line = NewPlaceLine(c);
    int error = 0;
    // The last character of the latitude and longitude texts is dropped before the range check,
    // and the GMT text must read as hours. Any failure stops the save with one error message.
    if (!ValidatePlace(error, line) ||
        !ReadInRange(line.latitudeText.substr(0, line.latitudeText.size() - 1), kLatitudeRange) ||
        !ReadInRange(line.longitudeText.substr(0, line.longitudeText.size() - 1), kLongitudeRange) ||
        !ReadGmtHours(line.gmtText)) {
        ShowMessage(this, MessageKind::Error, QString::fromUtf8(kPlaceDefinitionError));
        return;
    }
    if (!AppendPlace(PlacesFile(), line)) {
        ShowMessage(this, MessageKind::Error, QStringLiteral("Erreur :\rLe fichier ") + file +
                                                  QStringLiteral(" n'a pas pu être écrit."));
        return;
    }
    // The file is read again so that the lists include the new line, and the new place is then
    // shown as chosen.
    places_ = ReadPlacesFile(PlacesFile());
    FillCountries();
    FillCities(line.country);
    CalcControls shown = c;
    shown.place.city = line.city;
    shown.place.country = line.country;
    ShowControls(shown);
    Changed();
}

void TFcalcH::DeletePlaceClick() {
    // Shows an information message only; no place is removed.
    ShowMessage(this, MessageKind::Information, Q(DeletePlaceInformation(placesFileName_)));
}

// ---------------------------------------------------------------------------
// Columns and options.

void TFcalcH::SelectAllClick() {
    // Signals are blocked per box so that Changed() runs once after all boxes are set, not once
    // per box.
    for (QCheckBox* c : columns_) {
        const QSignalBlocker blocker(c);
        c->setChecked(true);
    }
    Changed();
}

void TFcalcH::DeselectClick() {
    for (QCheckBox* c : columns_) {
        const QSignalBlocker blocker(c);
        c->setChecked(false);
    }
    Changed();
}

void TFcalcH::TenthHourClick(bool) { Changed(); }
void TFcalcH::HametsClick(bool) { Changed(); }

void TFcalcH::ActivationClick() {
    // Toggles whether the option boxes are usable and updates the button text to offer the
    // opposite action.
    optionsActive_ = !optionsActive_;
    activation_->setText(optionsActive_ ? QStringLiteral("DESACTIVATION du choix des paramètres")
                                        : QStringLiteral("ACTIVATION du choix des paramètres"));
    RefreshEnabled();
}

void TFcalcH::HalakhaClick() {
    CalcControls c = Controls();
    // A preset replaces the whole rounding set, not only some of its fields.
    c.rounding = HalakhaPreset();
    ShowControls(c);
    Changed();
}

void TFcalcH::BureauClick() {
    CalcControls c = Controls();
    c.rounding = BureauPreset();
    ShowControls(c);
    Changed();
}

void TFcalcH::HoumraClick(bool checked) {
    if (updating_) return;
    CalcControls c = Controls();
    // SetHoumra may adjust other rounding fields as well, so the whole form is shown again.
    SetHoumra(c.rounding, checked);
    ShowControls(c);
    Changed();
}

void TFcalcH::Round2930Click(bool checked) {
    if (updating_) return;
    CalcControls c = Controls();
    SetRound2930(c.rounding, checked);
    ShowControls(c);
    Changed();
}

void TFcalcH::SecondsClick(bool) { Changed(); }
void TFcalcH::OptionClick(bool) { Changed(); }

void TFcalcH::TossefetDefaultClick(bool) {
    const CalcControls c = Controls();
    // The box is checked again even when the user cleared it, so clicking it always restores the
    // standard value.
    tossefet_->setValue(StandardTossefet(c.place.city, c.place.country));
    tossefetDefault_->setChecked(true);
}

void TFcalcH::UserAngleEdit(int index) {
    const CalcControls c = Controls();
    const bool changed = UserAngleChanged(c, index);
    // Same marking as in ShowControls, for one angle after an edit.
    angles_[index]->setStyleSheet(changed ? QStringLiteral("background: orange;") : QString());
    angleDefaults_[index]->setChecked(!changed);
    Changed();
}

void TFcalcH::UserAngleDefaultClick(int index) {
    angles_[index]->setText(QString::fromUtf8(kDefaultUserAngles[index]));
    UserAngleEdit(index);
}

void TFcalcH::AngleWarningClick() {
    // Resets all five angles, each through the same path as its own default box.
    for (int i = 0; i < 5; ++i) UserAngleDefaultClick(i);
}

// Makes the angle warning react like a button: a mouse release, Space or Return resets the angles,
// and the event is consumed.
bool TFcalcH::eventFilter(QObject* watched, QEvent* event) {
    if (watched == angleWarning_) {
        const bool click = event->type() == QEvent::MouseButtonRelease;
        const bool key = event->type() == QEvent::KeyPress &&
                         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return);
        if (click || key) {
            AngleWarningClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Buttons.

void TFcalcH::BackToGridClick() {
    // Hides rather than closes, so the form keeps its state for the next time it is shown.
    emit showTableWindow();
    hide();
}

void TFcalcH::SaveClick() { ShowMessage(this, MessageKind::Information, QString::fromUtf8(kSaveInformation)); }
void TFcalcH::PrintClick() { ShowMessage(this, MessageKind::Information, QString::fromUtf8(kPrintInformation)); }

void TFcalcH::CloseClick() {
    // Goes through closeEvent, which defers the close while a run is in progress.
    emit closeBoth();
    close();
}

BatchKind TFcalcH::CheckedBatchKind() const {
    // The radio button's index is the BatchKind value. With none checked, Memo is used, which is
    // an ordinary run.
    for (int i = 0; i < 11; ++i)
        if (batchKinds_[i]->isChecked()) return static_cast<BatchKind>(i);
    return BatchKind::Memo;
}

void TFcalcH::BatchClick() {
    // Re-entry guard: nothing starts while a run or a ledra series is in progress.
    if (running_ || LedraRunning()) return;
    RunFourFiles();
}

void TFcalcH::RunClick() {
    if (running_ || LedraRunning()) return;
    const BatchKind kind = CheckedBatchKind();
    if (kind == BatchKind::Memo) Run();
    else RunBatch(kind);
}

// Fills c and options for a run. It returns false when the user cancels or the plan is refused,
// and then nothing should run.
bool TFcalcH::PrepareWindowRun(CalcControls& c, TableOptions& options) {
    // The tossefet of the place: asked, confirmed or told, or the run stops.
    c = Controls();
    const auto ask = [this](const std::string& text) {
        return AnswerOf(ShowMessage(this, MessageKind::Confirmation, Q(text), MessageButtons::YesNoCancel));
    };
    const TossefetChoice choice = AskTossefet(c.place.city, c.place.country, c.tossefet, ask);
    if (choice.stop) return false;
    if (!choice.information.empty()) ShowMessage(this, MessageKind::Information, Q(choice.information));
    c.tossefet = choice.tossefet;
    // The layout's dates and the refusals, then the settings saved and the hour
    // shift confirmed.
    RunPlan plan = PrepareRun(c, choice.marseilleExit);
    // The form is updated even when the plan has an error, so it shows the dates PrepareRun chose.
    ShowControls(c);
    Changed();
    if (!plan.error.empty()) {
        ShowMessage(this, MessageKind::Error, Q(plan.error));
        return false;
    }
    if (plan.writeSettings) WriteSettings();
    if (!plan.shiftQuestion.empty() &&
        ShowMessage(this, MessageKind::Confirmation, Q(plan.shiftQuestion), MessageButtons::YesNo) !=
            MessageAnswer::Yes)
        return false;
    // Copied again because c may have changed since the last Changed().
    CopyToZmanimOptions(c, zmanim_->options);
    options = plan.options;
    return true;
}

void TFcalcH::ShowBatchResult(const BatchResult& result, const TableOptions& options) {
    if (!result.error.empty()) {
        ShowMessage(this, MessageKind::Error, Q(result.error));
        return;
    }
    if (!result.lines.empty()) {
        // The lines of the series in the table window's text area.
        TimeTable table;
        table.options = options;
        table.headerLines = result.lines;
        emit tableReady(table);
        emit showTableWindow();
    }
    if (!result.message.empty()) ShowMessage(this, MessageKind::Information, Q(result.message));
}

void TFcalcH::RunBatch(BatchKind kind) {
    const std::filesystem::path& folder = context_.programFolder;
    // This kind skips PrepareWindowRun, so no tossefet, date or shift question is asked; only the
    // longitude text is used.
    if (kind == BatchKind::AllLatitudes) {
        // Six opinions at every quarter degree: no question of the place.
        CopyToZmanimOptions(Controls(), zmanim_->options);
        running_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TimeTable table = BuildLatitudeTable(*zmanim_, S(longitude_->text().trimmed()));
        const bool written = WriteTextLines(folder / kLatitudeFile, LatitudeTableLines(table), true);
        QApplication::restoreOverrideCursor();
        running_ = false;
        const std::string path = (folder / kLatitudeFile).string();
        if (!written) {
            ShowMessage(this, MessageKind::Error, Q("Erreur :\rLe fichier " + path + "\rn'a pas pu être écrit."));
            return;
        }
        // The table window shows it, and its table buttons make its workbook.
        table.options.place.city = S(city_->currentText().trimmed());
        table.options.place.country = S(country_->currentText().trimmed());
        emit tableReady(table);
        emit showTableWindow();
        ShowMessage(this, MessageKind::Information, Q("Le tableau de toutes les latitudes est écrit dans le fichier :\r" + path));
        return;
    }
    if (kind == BatchKind::DailyList && actuj_->isChecked()) {
        // "Actuj": the five columns of the short layout, on the form too.
        CalcControls c = Controls();
        c.columns.fill(false);
        // Column numbers 2, 3, 12, 14 and 16 count from 1, hence the minus one for the array
        // index.
        for (int column : {2, 3, 12, 14, 16}) c.columns[column - 1] = true;
        ShowControls(c);
        Changed();
    }
    CalcControls c;
    TableOptions options;
    if (!PrepareWindowRun(c, options)) return;
    running_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BatchResult result;
    switch (kind) {
        case BatchKind::WebPage: result = WriteWebPage(*zmanim_, options, folder); break;
        case BatchKind::WebList: result = WriteWebPagesOfList(*zmanim_, options, folder); break;
        case BatchKind::WorldList: result = WriteWorldIndex(*zmanim_, options, folder); break;
        case BatchKind::Book: result = WriteBook(*zmanim_, options, folder, false); break;
        case BatchKind::BookRottenberg: result = WriteBook(*zmanim_, options, folder, true); break;
        case BatchKind::PlatesWithShema: result = WritePlates(*zmanim_, options, folder, true); break;
        case BatchKind::PlatesWithoutShema: result = WritePlates(*zmanim_, options, folder, false); break;
        case BatchKind::HametsList: result = WriteHametsList(*zmanim_, options, folder); break;
        case BatchKind::DailyList:
            // Nothing at all when villactu.cal is missing.
            result.lines = DailyPlacesList(*zmanim_, options, folder, actuj_->isChecked());
            break;
        case BatchKind::Memo:
        case BatchKind::AllLatitudes: break;
    }
    QApplication::restoreOverrideCursor();
    running_ = false;
    // A close asked during the run is carried out on the next event-loop pass. By then running_ is
    // false, so closeEvent lets it through.
    if (closeAfterRun_) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    ShowBatchResult(result, options);
}

void TFcalcH::RunFourFiles() {
    CalcControls c;
    TableOptions options;
    if (!PrepareWindowRun(c, options)) return;
    running_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The same preparation as other runs, but with no close check: the result is always shown.
    const BatchResult result = WriteFourFiles(*zmanim_, options, context_.programFolder);
    QApplication::restoreOverrideCursor();
    running_ = false;
    ShowBatchResult(result, options);
}

bool TFcalcH::Run() {
    CalcControls c;
    TableOptions options;
    if (!PrepareWindowRun(c, options)) return false;
    // The run, with a progress bar when it lasts.
    running_ = true;
    // The dialog appears only if the run lasts more than a second. With no auto reset or close,
    // reaching the maximum does not hide it before the run returns.
    QProgressDialog progress(QStringLiteral("Calcul des horaires…"), QStringLiteral("Annuler"), 0, 1, this);
    progress.setObjectName(QStringLiteral("ProgressRun"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(1000);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // Keeps the maximum at least 1. For example, a total of 0 gives maximum 1 and a value of at
    // most 1. Returning false tells the builder to stop, either on Cancel or when the window is
    // asked to close.
    const auto onProgress = [&](int done, int total) {
        if (progress.maximum() != std::max(1, total)) progress.setMaximum(std::max(1, total));
        progress.setValue(std::min(done, std::max(1, total)));
        return !progress.wasCanceled() && !closeAfterRun_;
    };
    // A builder supplied in the context replaces BuildRunTable.
    const TimeTable table =
        context_.build ? context_.build(*zmanim_, options, onProgress) : BuildRunTable(*zmanim_, options, onProgress);
    progress.close();
    running_ = false;
    if (closeAfterRun_) {
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    }
    if (!table.error.empty()) {
        ShowMessage(this, MessageKind::Error, Q(table.error));
        return false;
    }
    // The return value is true only when a table was produced; LedraNext relies on it to go on or
    // stop.
    if (table.cancelled) return false;
    // The table: its files, then the table window.
    if (!WriteRunFiles(table, context_.programFolder))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Erreur :\rLe fichier des horaires n'a pas pu être écrit."));
    emit tableReady(table);
    emit showTableWindow();
    return true;
}

// ---------------------------------------------------------------------------
// The "ledra" run: three runs at the city's longitude, 5' west and 5' east.

void TFcalcH::LedraClick() {
    if (running_ || LedraRunning()) return;
    const CalcControls c = Controls();
    // Coordinates come from the places file when the place is listed, otherwise from the fields.
    // An unreadable longitude stops the series before any run.
    const PlaceLine* place = FindPlace(places_, c.place.city, c.place.country);
    ledraLatitude_ = place ? place->latitudeText : c.place.latitudeText;
    ledraCityLongitude_ = place ? place->longitudeText : c.place.longitudeText;
    const auto longitudes = LedraLongitudes(ledraCityLongitude_);
    if (!longitudes) {
        ShowMessage(this, MessageKind::Error, QString::fromUtf8(kPlaceDefinitionError));
        return;
    }
    ledraLongitudes_ = *longitudes;
    latitude_->setText(Q(ledraLatitude_));
    // Step 0 runs at once; later steps follow the timer.
    ledraStep_ = 0;
    LedraNext();
}

void TFcalcH::LedraNext() {
    // Any step outside 0 to 2 means no series is in progress, such as a timeout after StopLedra.
    if (ledraStep_ < 0 || ledraStep_ > 2) return;
    longitude_->setText(Q(ledraLongitudes_[ledraStep_]));
    Changed();
    // A cancelled or failed run ends the whole series.
    if (!Run()) {
        StopLedra();
        return;
    }
    emit handOffAllColumns();
    if (++ledraStep_ > 2) {
        StopLedra();
        return;
    }
    // The pause is read from the settings at each step, so a change takes effect before the next
    // run.
    ledraTimer_->start(ReadLedraSettings(context_.programFolder).pauseSeconds * 1000);
}

void TFcalcH::StopLedra() {
    ledraTimer_->stop();
    // The city's longitude is restored only when a series was in progress.
    if (ledraStep_ >= 0) {
        ledraStep_ = -1;
        longitude_->setText(Q(ledraCityLongitude_));
        Changed();
    }
}

void TFcalcH::closeEvent(QCloseEvent* event) {
    if (running_) {
        // The run stops at its next step, then the window closes.
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    // Stops a pending ledra timer so that no run starts after the window has closed.
    StopLedra();
    QWidget::closeEvent(event);
}

}  // namespace almavor
