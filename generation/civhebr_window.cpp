/*
 * Runs the year-calendar window in Qt. TFCivHebr keeps the typed year, the place fields and the
 * options. Inputs copies them into a CalculateInput, and Button1Click passes it to WalkCalculate,
 * showing each question in a message box and walking again with the longer answer list until the
 * chain ends; RunRequest then runs the request under a progress box and shows the lines in the
 * memo of the current direction. The updating_ flag silences the handlers that test it while the
 * code itself sets widgets. The running_ flag blocks a second run, closing the window and
 * reloading cities during a run. The constructor must build the layout and load the cities before
 * it sets defaults, the place and the years.
 */
#include "civhebr_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextOption>

#include "calendar_memo.h"
#include "calendar_state.h"
#include "community_calendar.h"
#include "config_file.h"
#include "dialogs.h"
#include "hebrew_calendar.h"
#include "text_file.h"
#include "text_pad.h"
#include "widgets.h"

namespace almavor {

namespace {

// Converts a QString with toStdString, which produces UTF-8.
std::string S(const QString& text) { return text.toStdString(); }
// "\r" in the texts is a line break. A hint names a country from the places
// file: shown as the plain text it is, never read as markup.
QString Hint(const std::string& text) {
    // An empty hint gives an empty string, which clears the tooltip.
    if (text.empty()) return {};
    // convertFromPlainText escapes the markup characters, so a country name is shown exactly as
    // written, and the replaced '\n' become line breaks in the tooltip.
    return Qt::convertFromPlainText(Q(text).replace(QLatin1Char('\r'), QLatin1Char('\n')), Qt::WhiteSpaceNormal);
}

// Maps the chain's question kinds onto the dialog kinds. The return after the switch covers a
// value outside the enumeration.
MessageKind KindOf(CalendarQuestion::Kind kind) {
    switch (kind) {
        case CalendarQuestion::Kind::Error: return MessageKind::Error;
        case CalendarQuestion::Kind::Warning: return MessageKind::Warning;
        case CalendarQuestion::Kind::Information: return MessageKind::Information;
        case CalendarQuestion::Kind::Confirmation: return MessageKind::Confirmation;
    }
    return MessageKind::Error;
}

// The same mapping for the button sets; an unknown value falls back to a single OK.
MessageButtons ButtonsOf(CalendarQuestion::Buttons buttons) {
    switch (buttons) {
        case CalendarQuestion::Buttons::Ok: return MessageButtons::Ok;
        case CalendarQuestion::Buttons::YesNo: return MessageButtons::YesNo;
        case CalendarQuestion::Buttons::YesCancel: return MessageButtons::YesCancel;
        case CalendarQuestion::Buttons::YesNoCancel: return MessageButtons::YesNoCancel;
        case CalendarQuestion::Buttons::OkCancelIgnore: return MessageButtons::OkCancelIgnore;
    }
    return MessageButtons::Ok;
}

// An unexpected answer becomes Cancel, so it is never read as Yes or Ok.
CalendarAnswer AnswerOf(MessageAnswer a) {
    switch (a) {
        case MessageAnswer::Ok: return CalendarAnswer::Ok;
        case MessageAnswer::Yes: return CalendarAnswer::Yes;
        case MessageAnswer::No: return CalendarAnswer::No;
        case MessageAnswer::Cancel: return CalendarAnswer::Cancel;
        case MessageAnswer::Ignore: return CalendarAnswer::Ignore;
    }
    return CalendarAnswer::Cancel;
}

// Selects the item whose text matches. An editable combo without a match takes the text as typed;
// a non-editable one keeps its current selection.
void SetComboText(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    if (i >= 0) combo->setCurrentIndex(i);
    else if (combo->isEditable()) combo->setEditText(text);
}

}  // namespace

TFCivHebr::TFCivHebr(const CivHebrContext& context, CalendarDirection direction, QWidget* parent)
    : QWidget(parent), context_(context), direction_(direction) {
    setObjectName(QStringLiteral("FCivHebr"));
    // Without a run function from the caller, RunCalendar is used, so RunRequest can always call
    // context_.run.
    if (!context_.run) context_.run = [](const CalendarRunRequest& r, const CalendarProgress& p) { return RunCalendar(r, p); };
    setWindowTitle(Q(CalendarWindowCaption(direction_)));
    BuildLayout();
    // The cities are loaded after BuildLayout because the country combo must exist before it is
    // filled.
    cities_ = LoadCalendarCities(context_.programFolder, context_.cityFileName);
    for (const std::string& c : cities_.countries) comboBox1_->addItem(Q(c));
    ConnectHandlers();

    // Defaults, then the remembered year and place.
    updating_ = true;
    // These defaults are set under updating_, so SpinEdit5Change and the other guarded handlers
    // ignore them.
    spinEdit1_->setValue(1);
    spinEdit2_->setValue(1);
    spinEdit3_->setValue(1);
    // The last month is 12 for a civil year and 13 for a Hebrew year.
    spinEdit4_->setValue(direction_ == CalendarDirection::CivilToHebrew ? 12 : 13);
    spinEdit7_->setValue(18);
    checkBox3_->setChecked(true);
    checkBox4_->setChecked(true);
    checkBox8_->setChecked(true);
    checkBox10_->setChecked(true);
    // The boy and girl boxes appear only while a Bar-Mitsva build is set up.
    checkBox10_->hide();
    checkBox11_->hide();
    radioButton2_->setChecked(true);
    // Without a today function, 1 January 2025 stands in for today.
    const CivilDate today = context_.today ? context_.today() : CivilDate{2025, 1, 1};
    int year = today.year;
    if (direction_ == CalendarDirection::CivilToHebrew) {
        // Civil direction: the year remembered in kCivilYearFile, or today's civil year if none is
        // stored.
        year = ReadWorkingYear(context_.programFolder, kCivilYearFile).value_or(today.year);
    } else {
        CalendarState st;
        // Hebrew direction: today is converted, and its Hebrew year is used when no Hebrew year is
        // remembered.
        CivilToHebrew(st, today.year, today.month, today.day);
        year = ReadWorkingYear(context_.programFolder, kHebrewYearFile).value_or(st.hebrewYear);
    }
    spinEdit5_->setValue(year);
    // previousYear_ records where the year came from, so the skip over year 0 knows which way it
    // went.
    previousYear_ = spinEdit5_->value();
    updating_ = false;
    // LoadPlace runs after the guard is cleared because it sets the guard itself around ShowPlace.
    LoadPlace();
    RefreshYears();
}

void TFCivHebr::ConnectHandlers() {
    // valueChanged also fires on values set by code, which is why SpinEdit5Change tests updating_.
    connect(spinEdit5_, &QSpinBox::valueChanged, this, &TFCivHebr::SpinEdit5Change);
    connect(checkBox1_, &QCheckBox::clicked, this, &TFCivHebr::CheckBox1Click);
    connect(checkBox4_, &QCheckBox::clicked, this, &TFCivHebr::CheckBox4Click);
    // toggled fires for setChecked as well, so the Levana caption follows every change of state.
    // The boxes wired to clicked react only to the user, and code that checks them calls their
    // handler by hand.
    connect(checkBox8_, &QCheckBox::toggled, this, &TFCivHebr::CheckBox8Click);
    connect(checkBox10_, &QCheckBox::clicked, this, [this] { GenderClick(false); });
    connect(checkBox11_, &QCheckBox::clicked, this, [this] { GenderClick(true); });
    // textActivated fires only on a user's choice, so SetComboText in ShowPlace does not refill
    // the cities or overwrite the coordinates.
    connect(comboBox1_, &QComboBox::textActivated, this, &TFCivHebr::ComboBox1Change);
    connect(comboBox2_, &QComboBox::textActivated, this, &TFCivHebr::ComboBox2Change);
    connect(comboBox3_, &QComboBox::currentTextChanged, this, &TFCivHebr::ComboBox3Change);
    connect(comboBox5_, &QComboBox::currentIndexChanged, this, &TFCivHebr::ComboBox5Change);
    connect(speedButton1_, &QPushButton::clicked, this, &TFCivHebr::SpeedButton1Click);
    connect(speedButton2_, &QPushButton::clicked, this, &TFCivHebr::SpeedButton2Click);
    connect(button1_, &QPushButton::clicked, this, &TFCivHebr::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &TFCivHebr::Button2Click);
    connect(button4_, &QPushButton::clicked, this, &TFCivHebr::Button4Click);
    // Closing goes through closeEvent, which refuses while a run is in progress.
    connect(button3_, &QPushButton::clicked, this, &QWidget::close);
}

// A place and its opinion in the fields, the east/west minutes of its city.
void TFCivHebr::ShowPlace(const PlaceLine& place, const std::string& opinion) {
    // The country is set and its cities filled before the city is chosen, so the city can be found
    // among the items.
    SetComboText(comboBox1_, Q(place.country));
    FillCities(Q(place.country));
    SetComboText(comboBox2_, Q(place.city));
    edit3_->setText(Q(place.latitudeText));
    edit4_->setText(Q(place.longitudeText));
    edit5_->setText(Q(place.gmtText));
    SetComboText(comboBox3_, Q(opinion));
    // The east/west minutes come from the city name alone, not from the opinion.
    estouest_->setValue(DefaultEastWestMinutes(place.city));
}

// The place of lieuinim.cal, or the main window's place.
void TFCivHebr::LoadPlace() {
    CalendarPlaceMemory m;
    if (auto read = ReadCalendarPlaceMemory(context_.programFolder)) {
        m = *read;
    } else {
        const PlaceLine& p = context_.place;
        // Each field the main window leaves empty is Paris's.
        const PlaceLine& paris = kDefaultPlace;
        const auto either = [](const std::string& text, const std::string& otherwise) {
            return text.empty() ? otherwise : text;
        };
        // Each empty field of the main window's place is replaced by the same field of
        // kDefaultPlace. The opinion is the main window's.
        m = {{either(p.city, paris.city), either(p.country, paris.country), either(p.latitudeText, paris.latitudeText),
              either(p.longitudeText, paris.longitudeText), either(p.gmtText, paris.gmtText)},
             context_.mainOpinion};
    }
    updating_ = true;
    // ShowPlace sets the fields under the guard. ComboBox3Change is then called directly, so the
    // label is set even if the opinion text did not change.
    ShowPlace(m.place, m.opinion);
    updating_ = false;
    ComboBox3Change(comboBox3_->currentText());
}

void TFCivHebr::FillCities(const QString& country) {
    // clear() also empties the edit text, so the typed city is saved first and put back
    // afterwards, even when the new country does not list it.
    const QString city = comboBox2_->currentText();
    comboBox2_->clear();
    for (const std::string& c : cities_.CitiesOf(S(country))) comboBox2_->addItem(Q(c));
    comboBox2_->setEditText(city);
}

int TFCivHebr::CivilYear() const {
    // In the Hebrew direction the civil year is the one shown beside the typed year.
    return direction_ == CalendarDirection::CivilToHebrew ? spinEdit5_->value() : spinEdit6_->value();
}

void TFCivHebr::RefreshYears() {
    // For example, civil 2025 gives 5785, and Hebrew 5785 gives 2025.
    const int other = OtherCalendarYear(direction_, spinEdit5_->value());
    spinEdit6_->setValue(other);
    label1_->setText(Q(YearsLabel(direction_, spinEdit5_->value())));
    // The summer-time remark depends on the civil year, so it is refreshed on every change of
    // year.
    RefreshSummerRemark();
}

void TFCivHebr::RefreshSummerRemark() {
    const SummerTimeRemark r =
        SummerRemark(context_.programFolder, context_.summerTimeMode, S(comboBox1_->currentText()), CivilYear());
    edit1_->setText(Q(r.text));
    edit1_->setToolTip(Hint(r.hint));
}

// ---------------------------------------------------------------------------
// Handlers.

void TFCivHebr::SpinEdit5Change(int value) {
    if (updating_) return;
    // Only a civil year skips 0. Going down from previous 1, 0 becomes -1; going up from -1, 0
    // becomes 1. The correction is set under the guard, so the nested valueChanged returns at
    // once.
    if (direction_ == CalendarDirection::CivilToHebrew && value == 0) {
        updating_ = true;
        spinEdit5_->setValue(SkipCivilYearZero(value, previousYear_));
        updating_ = false;
    }
    // previousYear_ is taken after the correction, so the next step starts from -1 or 1, never
    // from 0.
    previousYear_ = spinEdit5_->value();
    RefreshYears();
}

void TFCivHebr::CheckBox1Click() {
    const bool firsts = checkBox1_->isChecked();
    // "First of month only" hides the Shabbat-and-feasts box and the readings box.
    checkBox2_->setVisible(!firsts);
    checkBox3_->setVisible(!firsts);
}

void TFCivHebr::CheckBox4Click() {
    const bool times = checkBox4_->isChecked();
    // Without "Horaires", the place fields and their headings are hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{edit1_, edit3_, edit4_, edit5_, comboBox1_, comboBox2_, comboBox3_,
                                                      placeHeading1_, placeHeading2_})
        w->setVisible(times);
    const DestinationCaptions c = DestinationCaptionsFor(times);
    radioButton1_->setText(QString::fromUtf8(c.city));
    radioButton3_->setText(QString::fromUtf8(c.list));
    // Re-applies the listed coordinates of the current city when the list has it.
    ComboBox2Change(comboBox2_->currentText());
}

void TFCivHebr::CheckBox8Click() { checkBox8_->setText(QString::fromUtf8(LevanaCaption(checkBox8_->isChecked()))); }

void TFCivHebr::GenderClick(bool girl) {
    // Makes the two boxes behave as a pair. Redoing the setup updates the caption for the gender
    // chosen.
    checkBox10_->setChecked(!girl);
    checkBox11_->setChecked(girl);
    if (barMitsva_ != BarMitsvaBuild::None) SetUpBarMitsva(barMitsva_);
}

void TFCivHebr::ComboBox1Change(const QString& country) {
    FillCities(country);
    // Choosing a country selects its first city and applies that city's coordinates.
    if (comboBox2_->count() > 0) comboBox2_->setCurrentIndex(0);
    ComboBox2Change(comboBox2_->currentText());
    RefreshSummerRemark();
}

void TFCivHebr::ComboBox2Change(const QString& city) {
    if (updating_) return;
    // A city not in the list leaves the typed coordinates as they are, but its east/west minutes
    // are still reset.
    if (const PlaceLine* p = cities_.Find(S(city), S(comboBox1_->currentText()))) {
        edit3_->setText(Q(p->latitudeText));
        edit4_->setText(Q(p->longitudeText));
        edit5_->setText(Q(p->gmtText));
    }
    estouest_->setValue(DefaultEastWestMinutes(S(city)));
}

// The daily times of the iCalendar file go with the phone calendars only.
void TFCivHebr::ComboBox5Change(int kind) {
    // The kind index is compared with the numeric value of CalendarKind::Mobile.
    checkBox14_->setEnabled(kind == static_cast<int>(CalendarKind::Mobile));
}

void TFCivHebr::ComboBox3Change(const QString&) {
    // The east/west angle serves the opinion of Rav Rottenberg, whose
    // spreadsheet calendars are computed three times (centre, east, west).
    eastWestLabel_->setText(QStringLiteral("Minutes d'angle\nentre est / ouest"));
}

void TFCivHebr::SpeedButton1Click() {
    const CivilDate today = context_.today ? context_.today() : CivilDate{2025, 1, 1};
    int year = today.year;
    if (direction_ == CalendarDirection::HebrewToCivil) {
        CalendarState st;
        CivilToHebrew(st, today.year, today.month, today.day);
        year = st.hebrewYear;
    }
    // setValue triggers SpinEdit5Change, which refreshes the years. The direct RefreshYears call
    // also covers a year that did not change, when no signal fires.
    spinEdit5_->setValue(year);
    RefreshYears();
}

void TFCivHebr::SpeedButton2Click() {
    spinEdit1_->setValue(1);
    spinEdit2_->setValue(1);
    spinEdit3_->setValue(1);
    checkBox1_->setChecked(false);
    checkBox2_->setChecked(false);
    checkBox3_->setChecked(true);
    // clicked does not fire for setChecked, so both handlers are called by hand to update
    // visibility and captions.
    CheckBox1Click();
    spinEdit7_->setValue(18);
    checkBox4_->setChecked(true);
    CheckBox4Click();
    // The reset turned "Horaires" back on; SetUpBarMitsva turns it off again for a Bar-Mitsva
    // build.
    if (barMitsva_ != BarMitsvaBuild::None) SetUpBarMitsva(barMitsva_);
}

void TFCivHebr::SetUpBarMitsva(BarMitsvaBuild build) {
    barMitsva_ = build;
    const bool bar = build != BarMitsvaBuild::None;
    if (bar) {
        setWindowTitle(Q(BarMitsvaCaption(build, checkBox11_->isChecked())));
        // A Bar-Mitsva build runs without times, published for the web and sent to the list
        // destination. Both memos are cleared.
        checkBox4_->setChecked(false);
        CheckBox4Click();
        checkBox9_->setChecked(true);
        radioButton3_->setChecked(true);
        memo1_->clear();
        memo3_->clear();
    } else {
        setWindowTitle(Q(CalendarWindowCaption(direction_)));
    }
    for (const char* name : kHiddenForBarMitsva)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(!bar);
    for (const char* name : kShownForBarMitsva)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(bar);
}

void TFCivHebr::OpenOnPlace(const CivHebrOpening& o) {
    updating_ = true;
    // The year is set under the guard, so SpinEdit5Change does not run until the place is shown;
    // RefreshYears follows once everything is set.
    spinEdit5_->setValue(o.year);
    previousYear_ = spinEdit5_->value();
    ShowPlace(o.place, o.opinion);
    comboBox5_->setCurrentIndex(0);
    radioButton2_->setChecked(true);
    updating_ = false;
    checkBox4_->setChecked(true);
    CheckBox4Click();
    RefreshYears();
    // Opening on a place computes at once with the first kind and the memo destination.
    Button1Click();
}

CalculateInput TFCivHebr::Inputs() const {
    CalculateInput in;
    in.direction = direction_;
    in.kind = comboBox5_->currentIndex();
    in.firstYear = spinEdit5_->value();
    in.yearCount = spinEdit1_->value();
    in.firstMonth = spinEdit3_->value();
    in.lastMonth = spinEdit4_->value();
    in.firstOfMonthOnly = checkBox1_->isChecked();
    in.shabbatAndFeastsOnly = checkBox2_->isChecked();
    in.readings = checkBox3_->isChecked();
    in.times = checkBox4_->isChecked();
    in.hilloulot = checkBox7_->isChecked();
    in.hilloulotByConfig = context_.hilloulotByConfig;
    in.sephardicLevana = checkBox8_->isChecked();
    in.showOpinion = checkBox12_->isChecked();
    in.allShabbatEntries = checkBox13_->isChecked();
    // The PlaceLine fields are in the order city, country, latitude, longitude, GMT, each with its
    // spaces trimmed.
    in.place = {S(comboBox2_->currentText().trimmed()), S(comboBox1_->currentText().trimmed()),
                S(edit3_->text().trimmed()), S(edit4_->text().trimmed()), S(edit5_->text().trimmed())};
    in.opinion = S(comboBox3_->currentText());
    in.entryChoice = S(comboBox4_->currentText());
    in.starChoice = S(comboBox6_->currentText());
    in.hametsChoice = S(comboBox7_->currentText());
    in.mainOpinion = context_.mainOpinion;
    in.tossefet = spinEdit7_->value();
    in.eastWest = estouest_->value();
    // Radio button 1 means the city file, button 3 the list file, and anything else the memo.
    in.destination = radioButton1_->isChecked()   ? CalendarDestination::CityFile
                     : radioButton3_->isChecked() ? CalendarDestination::ListFile
                                                  : CalendarDestination::Memo;
    in.web = checkBox9_->isChecked();
    // Daily times count only while the box is enabled, that is, for the phone kind.
    in.icsDailyTimes = checkBox14_->isEnabled() && checkBox14_->isChecked();
    in.barMitsva = barMitsva_;
    in.girl = checkBox11_->isChecked();
    in.summerTimeMode = context_.summerTimeMode;
    in.programFolder = context_.programFolder;
    return in;
}

QPlainTextEdit* TFCivHebr::DirectionMemo() const {
    return direction_ == CalendarDirection::CivilToHebrew ? memo1_ : memo3_;
}

// The memo shows a text calendar on the stops of its day lines, its caption
// line of the times as a legend over their columns; any other text on the
// usual stops. The calendar's own lines are kept for saving and printing, as
// long as the user has not edited the memo.
void TFCivHebr::ShowMemoLines(const std::vector<std::string>& lines, bool calendar) {
    QPlainTextEdit* memo = DirectionMemo();
    // Tab stops are measured in widths of a space in the memo's font.
    const qreal blank = QFontMetricsF(memo->font()).horizontalAdvance(QLatin1Char(' '));
    QTextOption option = memo->document()->defaultTextOption();
    QList<QTextOption::Tab> tabs;
    if (calendar)
        for (const CalendarMemoTab& t : CalendarMemoTabs(direction_))
            tabs << QTextOption::Tab(t.column * blank, t.right ? QTextOption::RightTab : QTextOption::LeftTab);
    option.setTabs(tabs);
    memo->document()->setDefaultTextOption(option);
    QStringList shown;
    // Calendar lines are reshaped for display, while memoLines_ keeps them unchanged for saving
    // and printing.
    for (const std::string& l : calendar ? CalendarMemoLines(lines, direction_) : lines) shown << Q(l);
    memo->setPlainText(shown.join(QLatin1Char('\n')));
    memo->moveCursor(QTextCursor::Start);
    // Marking the document unmodified lets MemoLines tell whether the user has edited it since.
    memo->document()->setModified(false);
    memoLines_[direction_ == CalendarDirection::CivilToHebrew ? 0 : 1] = lines;
}

std::vector<std::string> TFCivHebr::MemoLines() const {
    const QPlainTextEdit* memo = DirectionMemo();
    // An untouched, non-empty memo returns the kept lines; otherwise its text is split at line
    // breaks.
    if (!memo->document()->isModified() && !memo->document()->isEmpty()) return memoLines_[direction_ == CalendarDirection::CivilToHebrew ? 0 : 1];
    std::vector<std::string> lines;
    for (const QString& l : memo->toPlainText().split(QLatin1Char('\n'))) lines.push_back(S(l));
    return lines;
}

// The fields as the questions left them.
void TFCivHebr::ApplyStep(const CalculateStep& step) {
    // The Tossefet and the corrected fields are written back, so the window shows what the chain
    // decided.
    edit3_->setText(Q(step.latitudeText));
    edit4_->setText(Q(step.longitudeText));
    SetComboText(comboBox3_, Q(step.opinion));
    SetComboText(comboBox4_, Q(step.entryChoice));
    SetComboText(comboBox6_, Q(step.starChoice));
    spinEdit7_->setValue(step.tossefet);
}

void TFCivHebr::Button1Click() {
    if (running_) return;
    const CalculateInput in = Inputs();
    std::vector<CalendarAnswer> answers;
    // Each walk replays the chain from the start over all answers so far. A first walk with no
    // answers returns the first question; a Yes is appended, and the second walk passes that
    // question.
    CalculateStep step = WalkCalculate(in, answers);
    while (step.state == CalculateStep::State::Ask) {
        answers.push_back(
            AnswerOf(ShowMessage(this, KindOf(step.question.kind), Q(step.question.text), ButtonsOf(step.question.buttons))));
        step = WalkCalculate(in, answers);
    }
    switch (step.state) {
        case CalculateStep::State::Refused:
            // A refusal is shown as an error, and nothing is run.
            ShowMessage(this, MessageKind::Error, Q(step.question.text));
            return;
        // After a correction the user must press "Calculer" again to compute.
        case CalculateStep::State::Corrected: ApplyStep(step); return;
        case CalculateStep::State::Run:
            ApplyStep(step);
            // The main window learns of the diaspora choice before the run starts.
            if (context_.setDiaspora) context_.setDiaspora(step.diaspora);
            RunRequest(step.request);
            return;
        default: return;
    }
}

void TFCivHebr::RunRequest(const CalendarRunRequest& request) {
    running_ = true;
    if (context_.setBusy) context_.setBusy(true);
    // A range of 0 to 0 shows a busy bar until the run reports a total.
    QProgressDialog progress(QStringLiteral("Calcul du calendrier..."), QStringLiteral("Annuler"), 0, 0, this);
    progress.setObjectName(QStringLiteral("Progress"));
    progress.setWindowModality(Qt::ApplicationModal);
    // The box appears only if the run takes longer than 500 ms.
    progress.setMinimumDuration(500);
    const CalendarProgress onProgress = [&progress](int done, int total) {
        // The maximum is set once a total is known. The value is capped by the total: done 7 with
        // total 0 gives min(7, 0) = 0. processEvents lets the Cancel button be pressed, and
        // returning false asks the run to stop.
        if (total > 0 && progress.maximum() != total) progress.setMaximum(total);
        progress.setValue(std::min(done, std::max(total, 0)));
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    const CalendarRunResult result = context_.run(request, onProgress);
    progress.reset();
    running_ = false;
    if (context_.setBusy) context_.setBusy(false);

    // Lines are shown even from an unfinished run. The calendar layout serves only the text kind
    // outside a Bar-Mitsva build.
    if (!result.memoLines.empty() || result.done) {
        const bool calendar = request.barMitsva == BarMitsvaBuild::None && request.options.kind == CalendarKind::Text;
        ShowMemoLines(result.memoLines, calendar);
    }
    if (!result.error.empty()) ShowMessage(this, MessageKind::Error, Q(result.error));
    if (result.done) {
        const bool list = request.options.kind == CalendarKind::Mobile ||
                          request.destination == CalendarDestination::ListFile;
        const CalendarPlace& p = request.options.place;
        WriteCalendarPlaceMemory(context_.programFolder,
                                 list ? PlaceholderPlaceMemory()
                                      : CalendarPlaceMemory{p, request.options.opinion});
        // The files of the run are opened only when it has finished.
        for (const auto& file : result.toOpen) StartDocument(this, QString::fromStdString(file.string()));
    }
}

void TFCivHebr::Button2Click() {
    // The proposed name is built from the city and the typed year, inside the folder of the
    // current direction.
    const QString file = AskSaveFileName(
        this, QStringLiteral("Enregistrer le calendrier"),
        QString::fromStdString(CalendarSaveFolder(context_.programFolder, direction_).string()),
        Q(CalendarSaveName(S(comboBox2_->currentText()), spinEdit5_->value())),
        QStringLiteral("Fichier RichTextFormat (*.rtf);;Fichier Texte (*.txt)"));
    if (file.isEmpty()) return;
    std::vector<std::string> lines = MemoLines();
    // An .rtf name gets the Rich Text form of the lines; any other name gets them as plain text.
    if (file.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)) lines = RtfDocumentLines(lines);
    if (!WriteTextLines(file.toStdString(), lines))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Impossible d'écrire le fichier ") + file);
}

void TFCivHebr::Button4Click() {
    // Printing starts with four empty lines and indents each line by two spaces.
    QStringList lines{QString(), QString(), QString(), QString()};
    for (const std::string& l : MemoLines()) lines << QStringLiteral("  ") + Q(l);
    PrintTextLines(this, lines, context_.printSize, true);
}

// At each activation the places file is read again (the places editor may
// have changed it): the countries and the cities of the current country are
// rebuilt, the texts typed are kept.
bool TFCivHebr::event(QEvent* e) {
    // Reloading is skipped during a run or while the code is setting widgets itself.
    if (e->type() == QEvent::WindowActivate && !running_ && !updating_) ReloadCities();
    return QWidget::event(e);
}

void TFCivHebr::ReloadCities() {
    // The texts shown are saved before the combos are cleared, then restored under the guard so no
    // handler overwrites the coordinates.
    const QString country = comboBox1_->currentText(), city = comboBox2_->currentText();
    cities_ = LoadCalendarCities(context_.programFolder, context_.cityFileName);
    updating_ = true;
    comboBox1_->clear();
    for (const std::string& c : cities_.countries) comboBox1_->addItem(Q(c));
    SetComboText(comboBox1_, country);
    FillCities(country);
    SetComboText(comboBox2_, city);
    updating_ = false;
}

void TFCivHebr::closeEvent(QCloseEvent* event) {
    // A run in progress is cancelled from its progress box first.
    if (running_) {
        // While running_ is set, the close is ignored, so the progress box has to cancel the run
        // first.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace almavor
