/*
 * The home panel shows one date in both calendars, with the chosen place's day times, a count-down
 * to the next moment, civil anniversaries, the Bar-Mitsva reading, the year's texts and the list
 * of important days. A date field change goes through CivilFieldChange or HebrewFieldChange to
 * PanelCivilChange or PanelHebrewChange, then to ShowDate, or to ShowIncorrectDate when the date
 * does not exist. ShowDate fills the fields and calls RecomputePanel, which asks BuildDayPage for
 * everything else. The flag guard_ is raised while code writes into the fields, so the change
 * handlers ignore those writes. A one-second timer drives the clock and the count-down and returns
 * to today when the hour changes; a one-minute timer, started by a user's change of date, returns
 * to today once IdleTick says so.
 */
#include "today_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "anniversaries.h"
#include "civil_calendar.h"
#include "day_times.h"
#include "dialogs.h"
#include "engine_tables.h"
#include "entry_exit.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "molad.h"
#include "month_grid.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"
#include "widgets.h"

namespace almavor {
namespace {

// Shown in the two hours memos when the page reports that no city is chosen.
constexpr const char* kChooseAPlace = "    Choisir une localité";

// The table's colour value is used directly as the index, so these six entries must stay in the
// order of that value.
const char* kColours[] = {
    "color: black; background: #ececec;",  // ordinary day
    "color: black; background: #fff59d;",  // minor feast
    "color: white; background: #1f4e9b;",  // feast or fast ending today
    "color: white; background: #7a1f1f;",  // fast
    "color: black; background: #b9f6a8;",  // eve of a feast
    "color: black; background: #a8ecf0;",  // Chabbat
};

// "Adar I" in a 13-month year, "Adar" in a 12-month year, the other names as in the table.
std::string MonthNameOf(int year, int month) {
    // The state is computed from the first of the month only to learn whether the year has 13
    // months.
    CalendarState st;
    HebrewToCivil(st, year, month, 1);
    return month == kAdarI && st.monthsInYear == 13 ? std::string("Adar I") : TrimBlanks(st.hebrewMonthNames[month]);
}

}  // namespace

// When the context gives no clock function, the system clock is used. Every "now" in the panel
// comes from context_.now.
TodayPanel::TodayPanel(const Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("Panel1"));
    if (!context_.now) context_.now = [] { return QDateTime::currentDateTime(); };
    BuildLayout();
    // What an incorrect date hides keeps its room: nothing moves when the error shows.
    for (bool civilSide : {true, false})
        for (QWidget* w : HiddenByAnIncorrectDate(civilSide)) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
    // The clock timer ticks every second and starts at once. The idle timer ticks every minute and
    // is started only when the user changes the date.
    timer4_ = new QTimer(this);
    timer4_->setObjectName(QStringLiteral("Timer4"));
    timer4_->setInterval(1000);
    connect(timer4_, &QTimer::timeout, this, &TodayPanel::ClockTick);
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(60000);
    connect(timer1_, &QTimer::timeout, this, &TodayPanel::IdleMinute);
    // ShowToday runs before the clock timer starts, so the first tick already finds a computed
    // page.
    ShowToday();
    timer4_->start();
}

// A press on the moon picture or word is consumed and emits moonClicked. Other events of those two
// widgets go on to the base filter.
bool TodayPanel::eventFilter(QObject* watched, QEvent* event) {
    // The moon picture and the moon word open the moon animation.
    if (watched == image4_ || watched == label28_) {
        if (event->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
        emit moonClicked();
        return true;
    }
    // A resize of the times memo moves its text lines, so the count-down line and the red star are
    // placed again.
    if (memo2_ && watched == memo2_->viewport() && event->type() == QEvent::Resize) PlaceCountDown();
    // A click on the list of important days makes it taller, or shorter again:
    // it grows upward over the boxes above it, so the page keeps its height.
    if (memo1_ && watched == memo1_->viewport() && event->type() == QEvent::MouseButtonPress) {
        ToggleImportantDaysSize();
        // Returning false lets the press still reach the list, so it keeps its usual behaviour.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// Each call flips the size. The boxes listed in coveredByImportantDays_ are hidden while the list
// is tall and shown again when it is short.
void TodayPanel::ToggleImportantDaysSize() {
    importantDaysTall_ = !importantDaysTall_;
    for (QWidget* box : coveredByImportantDays_) box->setVisible(!importantDaysTall_);
}

// The print size is 8 points plus the spin box value, so 2 gives 10.
int TodayPanel::PrintSize() const { return 8 + spinEdit4_->value(); }

// This compares the date held in civil_ with the clock's date. After an incorrect civil date,
// civil_ holds the typed, non-existent date, so the result is false.
bool TodayPanel::ShowingToday() const {
    const QDate d = context_.now().date();
    return civil_ == CivilDate{d.year(), d.month(), d.day()};
}

// GMT text that cannot be read counts as 0 hours.
double TodayPanel::GmtHours() const { return ReadGmtHours(edit3_->text().toStdString()).value_or(0); }

// Gives the clock time in decimal hours; for example, 14:30:36 gives 14 + 0.5 + 0.01 = 14.51.
double TodayPanel::NowHours() const {
    const QTime t = context_.now().time();
    return t.hour() + t.minute() / 60.0 + t.second() / 3600.0;
}

void TodayPanel::ShowToday() {
    // The stored place decides which places file is checked: checkBox3_ for kAllPlacesFile,
    // checkBox2_ for any other file.
    current_ = ReadCurrentPlace(context_.programFolder);
    checkBox2_->setChecked(current_.placesFile != kAllPlacesFile);
    checkBox3_->setChecked(current_.placesFile == kAllPlacesFile);
    LoadCities();
    // The place fields are written under guard_, so handlers that test it ignore these writes.
    guard_ = true;
    // The stored place is shown as it is, even when the places file lacks it.
    if (comboBox1_->findText(Q(current_.place.line.country)) < 0) comboBox1_->addItem(Q(current_.place.line.country));
    comboBox1_->setCurrentText(Q(current_.place.line.country));
    comboBox2_->clear();
    for (const std::string& c : PlaceCities(places_, current_.place.line.country)) comboBox2_->addItem(Q(c));
    if (comboBox2_->findText(Q(current_.place.line.city)) < 0) comboBox2_->addItem(Q(current_.place.line.city));
    comboBox2_->setCurrentText(Q(current_.place.line.city));
    edit1_->setText(Q(current_.place.line.latitudeText));
    edit2_->setText(Q(current_.place.line.longitudeText));
    edit3_->setText(Q(current_.place.line.gmtText));
    // The stored summer offset goes into the first request; RecomputePanel then replaces it with
    // the offset the page decides.
    summerOffset_ = current_.place.summerHours;
    edit4_->setText(QString::number(summerOffset_));
    label40_->setText(Q(current_.place.opinion));
    guard_ = false;
    // The mode follows the place: Israel for a country named "Israël", else the Diaspora.
    SetMode(Utf8Copy(current_.place.line.country, 1, 6) != "Israël");
    edit10_->setText(QStringLiteral("   %1  Prochains anniversaires civils").arg(spinEdit7_->value()));
    const QDate d = context_.now().date();
    // Setting the day of the first of this month to today's day gives today's civil and Hebrew
    // dates, through the same path as a user's edit.
    const PanelEntry today = PanelCivilChange({d.year(), d.month(), 1}, 1, d.day());
    ShowDate(today.civil, today.hebrew, false);
    BuildImportantDays(today.hebrew.year);
    // The clock is shown now; otherwise it would stay empty until the first tick, a second later.
    ShowClock(context_.now().time());  // the first tick is a second away
    lastHour_ = context_.now().time().hour();
    // started_ is set last, so the ShowDate above does not start the idle timer, and SetMode does
    // not build the important days a second time.
    started_ = true;
}

void TodayPanel::LoadCities() {
    // Only the country list is refilled here; ShowToday and CountryChange fill the city list from
    // places_.
    places_ = ReadPlacesFile(context_.programFolder / current_.placesFile);
    comboBox1_->clear();
    for (const std::string& c : PlaceCountries(places_)) comboBox1_->addItem(Q(c));
}

void TodayPanel::ShowDate(const CivilDate& civil, const HebrewDate& hebrew, bool byUser) {
    civil_ = civil;
    hebrew_ = hebrew;
    // Showing a real date ends any incorrect-date state: both error labels are hidden and every
    // widget hidden by either side is shown again.
    incorrect_ = false;
    label55_->hide();
    label56_->hide();
    for (QWidget* w : HiddenByAnIncorrectDate(true)) w->show();
    for (QWidget* w : HiddenByAnIncorrectDate(false)) w->show();
    FillDateFields();
    // Only a user's change after start-up counts as activity. QTimer::start restarts a running
    // timer, so each change gives a full idle period again.
    if (byUser && started_) {
        UserChangedDate(idle_);
        timer1_->start();
    }
    BuildAnniversaries();
    RecomputePanel();
    // Today shows label31_. Any other date shows label57_ and the two buttons that lead back to
    // today.
    const bool today = ShowingToday();
    label31_->setVisible(today);
    label57_->setVisible(!today);
    speedButton2_->setVisible(!today);
    speedButton3_->setVisible(!today);
}

void TodayPanel::FillDateFields() {
    // guard_ makes CivilFieldChange and HebrewFieldChange return at once while the spin boxes are
    // set here.
    guard_ = true;
    CalendarState st;
    // st comes from the Hebrew date and gives the weekday for both calendars' weekday fields, and
    // the Hebrew month names for the heading.
    HebrewToCivil(st, hebrew_.year, hebrew_.month, hebrew_.day);
    civilDay_->setValue(civil_.day);
    civilMonth_->setValue(civil_.month);
    // The civil year spin box shows HistoricalYear of the year, not the year itself.
    civilYear_->setValue(HistoricalYear(civil_.year));
    hebrewDay_->setValue(hebrew_.day);
    hebrewMonth_->setValue(hebrew_.month);
    hebrewYear_->setValue(hebrew_.year);
    edit5_->setText(QString::number(civil_.day));
    edit6_->setText(QString::number(hebrew_.day));
    edit13_->setText(Q(std::string(civilMonthNames[civil_.month])));
    edit14_->setText(Q(MonthNameOf(hebrew_.year, hebrew_.month)));
    edit7_->setText(Q(TrimBlanks(weekdayNames[st.weekday])));
    edit11_->setText(Q(TrimBlanks(weekdayNames[st.weekday])));
    gcalendar_->SetCalendarDate(civil_.year, civil_.month, civil_.day);
    hcalendar_->SetCalendarDate(hebrew_.year, hebrew_.month, hebrew_.day);
    // Heading: 10 blanks, the civil month and year, 27 blanks, then the Hebrew month and year.
    edit9_->setText(QString(10, QLatin1Char(' ')) + Q(std::string(civilMonthNames[civil_.month])) + QStringLiteral("  ") +
                    QString::number(civil_.year) + QString(27, QLatin1Char(' ')) +
                    Q(TrimBlanks(st.hebrewMonthNames[hebrew_.month])) + QStringLiteral("  ") + QString::number(hebrew_.year));
    guard_ = false;
}

// civilSide true means the civil date is the incorrect one. The Hebrew fields cannot then be
// derived, so they are hidden as well; with civilSide false the civil fields are hidden instead.
std::vector<QWidget*> TodayPanel::HiddenByAnIncorrectDate(bool civilSide) const {
    // The other calendar's fields, the anniversaries, the Bar-Mitsva panel, the
    // times, and every text that names a date.
    std::vector<QWidget*> w{comboBox3_, panel8_, label26_, memo2_,  memo5_, memo9_, label36_, memo6_,
                            memo7_,     label7_, label8_,  label3_, memo3_, label28_, image4_};
    if (civilSide) w.insert(w.end(), {hebrewDay_, hebrewMonth_, hebrewYear_, edit6_, edit14_, edit11_});
    else w.insert(w.end(), {civilDay_, civilMonth_, civilYear_, edit5_, edit13_, edit7_});
    return w;
}

// A date that does not exist is kept as typed, so that the next change starts
// from it; every text that describes a date is emptied until it is corrected,
// and the way back to today is offered.
void TodayPanel::ShowIncorrectDate(bool civilSide) {
    incorrect_ = true;
    (civilSide ? label56_ : label55_)->show();
    for (QWidget* w : HiddenByAnIncorrectDate(civilSide)) w->hide();
    // The typed day, month and year are written back under guard_. Only the weekday, which cannot
    // exist for a wrong date, is emptied.
    guard_ = true;
    if (civilSide) {
        civilDay_->setValue(civil_.day);
        civilMonth_->setValue(civil_.month);
        civilYear_->setValue(HistoricalYear(civil_.year));
        edit5_->setText(QString::number(civil_.day));
        edit13_->setText(Q(std::string(civilMonthNames[civil_.month])));
        edit7_->clear();
    } else {
        hebrewDay_->setValue(hebrew_.day);
        hebrewMonth_->setValue(hebrew_.month);
        hebrewYear_->setValue(hebrew_.year);
        edit6_->setText(QString::number(hebrew_.day));
        edit14_->setText(Q(MonthNameOf(hebrew_.year, hebrew_.month)));
        edit11_->clear();
    }
    guard_ = false;
    ClearDayInformation(info_);
    info_.hebrewLine.clear();
    info_.dateHeading = "Date  :";
    RefreshDayLabels();  // the year's texts stay: the year exists
    // The date cannot be today, so the today label is hidden and the way back to today is shown.
    label13_->hide();
    label31_->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{label57_, speedButton2_, speedButton3_}) w->show();
    // Like a valid user change, an incorrect one restarts the idle period that later returns the
    // panel to today.
    if (started_) {
        UserChangedDate(idle_);
        timer1_->start();
    }
}

void TodayPanel::CivilFieldChange(int element, int value) {
    if (guard_) return;
    // element says which field changed and value is its new content. The change is applied to the
    // current civil date.
    const PanelEntry e = PanelCivilChange(civil_, element, value);
    if (e.incorrect) {
        // Only civil_ takes the typed date. hebrew_ keeps the last valid date until the civil side
        // is corrected.
        civil_ = e.civil;
        ShowIncorrectDate(true);
        return;
    }
    ShowDate(e.civil, e.hebrew, true);
}

void TodayPanel::HebrewFieldChange(int element, int value) {
    if (guard_) return;
    // The same as CivilFieldChange from the Hebrew side: on an incorrect date only hebrew_ takes
    // the typed date.
    const PanelEntry e = PanelHebrewChange(hebrew_, element, value);
    if (e.incorrect) {
        hebrew_ = e.hebrew;
        ShowIncorrectDate(false);
        return;
    }
    ShowDate(e.civil, e.hebrew, true);
}


// The important-days year from the Hebrew or the civil spin box.
int TodayPanel::ListYear(bool hebrew) const { return hebrew ? spinEdit1_->value() : spinEdit2_->value(); }

Place TodayPanel::PanelPlace() const {
    // The place is taken from the fields as they are shown, in the order city, country, latitude,
    // longitude, GMT. Only the opinion comes from the stored place.
    Place p;
    p.line = {comboBox2_->currentText().toStdString(), comboBox1_->currentText().toStdString(),
              edit1_->text().toStdString(), edit2_->text().toStdString(), edit3_->text().toStdString()};
    p.opinion = current_.place.opinion;
    return p;
}

// The chosen button is checked and drawn in bold red, the other is unchecked and drawn in blue;
// the two are set explicitly rather than left to radio grouping.
void TodayPanel::StyleChoice(QRadioButton* chosen, QRadioButton* other) {
    chosen->setChecked(true);
    other->setChecked(false);
    chosen->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    other->setStyleSheet(QStringLiteral("color: blue;"));
}

void TodayPanel::RecomputePanel() {
    if (incorrect_) return;  // nothing is computed for a date that does not exist
    DayPageRequest request;
    request.programFolder = context_.programFolder;
    request.date = civil_;
    const QDate d = context_.now().date();
    request.today = {d.year(), d.month(), d.day()};
    request.diaspora = context_.diaspora;
    request.summerTimeMode = context_.summerTimeMode;
    request.dravel = context_.dravel;
    // Typed coordinates that are not in the places file are used as they stand, since the place
    // comes from the fields.
    request.place = PanelPlace();
    request.userSummerHours = summerOffset_;
    page_ = BuildDayPage(request);
    label28_->setText(Q(page_.moonWord));
    image4_->setPixmap(MoonPicture(context_.programFolder, hebrew_.day));

    // Summer or winter time of the date.
    summerOffset_ = page_.summer.summerOffset;
    edit4_->setText(QString::number(summerOffset_));
    if (summerOffset_ > 0) StyleChoice(radio3_, radio4_);
    else StyleChoice(radio4_, radio3_);
    label44_->setText(summerOffset_ > 0 ? QStringLiteral("Ce tableau est actuellement à l'heure d'été")
                                        : QStringLiteral("Ce tableau est actuellement à l'heure d'hiver"));
    label44_->setToolTip(Q(page_.summer.hint).replace(QLatin1Char('\r'), QLatin1Char('\n')));

    // The times of the day.
    timesComputed_ = page_.timesComputed;
    table_ = page_.table;
    // Without times the table memo holds a message instead of rows. Its width in characters is the
    // memo's minimum width over the width of 'M', minus 5, and at least 20. For example, 400 px
    // over 8 px gives 50, so lines of 45.
    if (!timesComputed_) {
        // What is wrong with the place, or a polar day or night: the message
        // in lines as wide as the table.
        const int width = std::max(20, memo2_->minimumWidth() / QFontMetrics(memo2_->font()).horizontalAdvance(
                                                                     QLatin1Char('M')) - 5);
        // The first line stays empty, as in the times table. The message's '\r' parts each start a
        // new wrapped paragraph, indented by three blanks.
        QStringList lines{QString()};
        for (const std::string& part :
             SplitFields(page_.placeComplete ? page_.result.message : page_.placeProblem, '\r'))
            for (const std::string& l : WrapWords(part, width)) lines << QStringLiteral("   ") + Q(l);
        memo2_->setPlainText(lines.join(QLatin1Char('\n')));
    } else {
        // The place is stored only when times could be computed, so an incomplete or wrong place
        // never overwrites the stored one.
        current_.place = PanelPlace();
        current_.place.summerHours = summerOffset_;
        WriteCurrentPlace(context_.programFolder, current_);
    }
    // The star column and the count-down take the table's colours.
    const QString colours = QString::fromLatin1(kColours[static_cast<int>(table_.colour)]);
    memo2_->setStyleSheet(colours);
    // The star column's own text is made invisible; the visible star is the nextStar_ label placed
    // by PlaceCountDown.
    memo5_->setStyleSheet(colours + QStringLiteral("color: transparent;"));  // its star is drawn by nextStar_
    memo9_->setStyleSheet(colours + QStringLiteral("color: #b00000; font-weight: bold;"));
    DrawTimes();
    // The times memos and their two labels are hidden when the page says so, while the count-down
    // memo is handled in UpdateNextMoment.
    const bool shown = !page_.timesHidden;
    for (QWidget* w : std::initializer_list<QWidget*>{memo2_, memo5_, label39_, label40_}) w->setVisible(shown);

    // Day information and the year.
    info_ = page_.info;
    label3_->setText(Q(page_.chabbatLine));
    RefreshLabels();
    label13_->setText(Q(page_.feastLabel));
    label13_->setVisible(!page_.feastLabel.empty());
    BuildBarMitsva();
    // UpdateNextMoment may redraw the table, so the Chabbat stars are placed after it, on the
    // final text.
    UpdateNextMoment();
    PlaceChabbatStars();
}

void TodayPanel::PlaceChabbatStars() {
    // Weekday 6 shows the entry star and weekday 7 the exit star, and neither is shown when times
    // are hidden or the date is incorrect.
    const bool shown = !page_.timesHidden && !incorrect_;
    PlaceRowStar(memo6_, shown && page_.st.weekday == 6, QString::fromUtf8("Entrée de Chabbat"));
    PlaceRowStar(memo7_, shown && page_.st.weekday == 7, QStringLiteral("Sortie de Chabbat"));
}

// The table of the day's times with its star column; a free line under the
// row of the next moment (countDownRow, -1: none) holds the count-down.
void TodayPanel::DrawTimesTable(int countDownRow, bool star) {
    // Both memos start with an empty line, so row i is text block i + 1 and its free count-down
    // line is block i + 2. PlaceCountDown relies on this layout.
    countDownRow_ = countDownRow;
    QStringList lines{QString()}, stars{QString()};
    for (int i = 0; i < static_cast<int>(table_.rows.size()); ++i) {
        lines << Q(table_.rows[i].text);
        stars << (star && i == countDownRow ? QStringLiteral("★") : QString());
        if (i == countDownRow) {
            lines << QString();
            stars << QString();
        }
    }
    // The scroll position is saved and restored around the new text, so the view does not jump
    // back to the top on every redraw.
    const int scrolled = memo2_->verticalScrollBar()->value();
    memo2_->setPlainText(lines.join(QLatin1Char('\n')));
    memo5_->setPlainText(stars.join(QLatin1Char('\n')));
    memo2_->verticalScrollBar()->setValue(scrolled);
    PlaceCountDown();
}

// The entry and exit stars sit at the end of their row of the times table.
void TodayPanel::PlaceRowStar(QLabel* star, bool shown, const QString& rowStart) {
    // The star is hidden first, so it stays hidden when the row is not found.
    star->hide();
    if (!shown || !timesComputed_) return;
    for (QTextBlock b = memo2_->document()->begin(); b.isValid(); b = b.next()) {
        // The first block whose trimmed text starts with rowStart is taken. The star is placed 6
        // px after the end of that line and centred on it vertically.
        if (!b.text().trimmed().startsWith(rowStart)) continue;
        QTextCursor end(b);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect r = memo2_->cursorRect(end);
        star->adjustSize();
        star->move(r.right() + 6, r.center().y() - star->height() / 2);
        star->show();
        return;
    }
}

void TodayPanel::DrawTimes() {
    // Without a city both hours memos ask for a place. With a city but no times they are emptied.
    if (!page_.cityChosen) {
        memo10_->setPlainText(QString::fromUtf8(kChooseAPlace));
        memo11_->setPlainText(QString::fromUtf8(kChooseAPlace));
    } else if (!timesComputed_) {
        memo10_->clear();
        memo11_->clear();
    }
    if (!timesComputed_) {
        memo3_->clear();
        return;
    }
    // The table is drawn without a count-down; UpdateNextMoment adds one when the date is today.
    DrawTimesTable(-1, false);
    // memo3_ repeats the weekday and month as shown in their fields, so it follows FillDateFields.
    memo3_->setText(QStringLiteral(" ") + edit7_->text() + QStringLiteral(" ") + QString::number(civil_.day) +
                    QStringLiteral(" ") + edit13_->text() + QStringLiteral(" ") + QString::number(civil_.year));
    QStringList hours;
    for (const std::string& l : page_.seasonalLines) hours << Q(l);
    memo11_->setPlainText(hours.join(QLatin1Char('\n')));
}

void TodayPanel::RefreshLabels() {
    CalendarState st;
    HebrewToCivil(st, hebrew_.year, hebrew_.month, hebrew_.day);
    label7_->setText(Q(CivilDateText(st)));
    label8_->setText(Q(HebrewDateText(st)));
    RefreshDayLabels();
    // The Hebrew year is set again on the state before YearTypeTexts reads it.
    st.hebrewYear = hebrew_.year;
    const YearTypeLines y = YearTypeTexts(st);
    // Eight label slots: slots 2 and 6 start empty and then get the Hebrew word and type code. The
    // other slots are cut to their first 45 characters.
    const std::string texts[8] = {y.typeLine, y.monthsLongLine, "", y.lunarCycleLine, y.solarCycleLine, y.shemitaLine, "",
                                  y.birkatHahamaLine};
    for (int i = 0; i < 8; ++i) yearLabels_[i]->setText(Q(Utf8Copy(texts[i], 1, 45)));
    yearLabels_[2]->setText(HebrewText(y.hebrewYearWord));
    yearLabels_[6]->setText(HebrewText(y.hebrewTypeCode));
    // Empty slots are hidden, so year lines that do not apply take no room.
    for (QLabel* l : yearLabels_) l->setVisible(!l->text().isEmpty());
}

void TodayPanel::RefreshDayLabels() {
    // The heading names the city currently shown in the combo box, even after an incorrect date.
    label9_->setText(QStringLiteral("Ville : ") + comboBox2_->currentText() + QStringLiteral("   ") + Q(info_.dateHeading));
    label6_->setText(Q(info_.dayNote));
    label5_->setText(Q(info_.secondaryNote));
    label4_->setText(Q(info_.readingLine));
    label30_->setText(Q(info_.chabbatNote));
    label10_->setText(Q(info_.weekHeading));
    for (int i = 0; i < 5; ++i) weekLabels_[i]->setText(Q(info_.weekNotes[i]));
    label20_->setText(HebrewText(info_.hebrewLine));
    // A line without text takes no room.
    for (QLabel* l : {label6_, label5_, label4_, label30_, label10_, label20_}) l->setVisible(!l->text().isEmpty());
    for (QLabel* l : weekLabels_) l->setVisible(!l->text().isEmpty());
}

void TodayPanel::UpdateNextMoment() {
    // When the date is not today, or there are no times, any count-down row already drawn is
    // removed and every trace of the next moment is cleared.
    if (!timesComputed_ || !ShowingToday()) {
        if (timesComputed_ && countDownRow_ >= 0) DrawTimesTable(-1, false);
        memo5_->clear();
        nextStar_->hide();
        memo9_->clear();
        memo9_->hide();
        label36_->clear();
        image2_->hide();
        panel7_->setVisible(false);
        // Without a chosen city memo10_ keeps its "choose a place" text.
        if (page_.cityChosen) memo10_->clear();
        return;
    }
    const NextMoment next = FindNextMoment(table_, NowHours());
    // After the last row, the count-down of the next dawn stands under the night.
    const int row = next.row >= 0 ? next.row : static_cast<int>(table_.rows.size()) - 1;
    // The table is redrawn only when the row changes, not on every tick, and the stars move with
    // the text.
    if (row != countDownRow_) {
        DrawTimesTable(row, next.row >= 0);
        PlaceChabbatStars();
    }
    memo9_->setPlainText(Q(next.text));
    PlaceCountDown();
    memo9_->setVisible(!page_.timesHidden);
    label36_->setText(Q(CollapseBlanks(next.text)));
    // blink_ flips on each call, so with the one-second clock the Chabbat entry text alternates
    // between red and blue every second.
    blink_ = !blink_;
    label36_->setStyleSheet(next.chabbatEntry ? (blink_ ? QStringLiteral("color: red; font-weight: bold;")
                                                       : QStringLiteral("color: blue; font-weight: bold;"))
                                              : QStringLiteral("font-weight: bold;"));
    const CalendarState st = [&] {
        CalendarState s;
        HebrewToCivil(s, hebrew_.year, hebrew_.month, hebrew_.day);
        return s;
    }();
    // Candle from ten minutes before the entry, the Chabbat mark after it.
    const double now = NowHours();
    // The entry and exit are read at the fixed indices 11 and 15 of the table; a negative
    // clockHours means the row has no time.
    const TimesRow& entry = table_.rows[11];
    // The candle shows from ten minutes before the entry to one minute after it. For example, an
    // entry at 19.5 (19:30) gives 19:20 up to 19:31.
    image2_->setVisible(st.weekday == 6 && entry.clockHours >= 0 && now >= entry.clockHours - 10.0 / 60 &&
                        now < entry.clockHours + 1.0 / 60);
    const TimesRow& exit = table_.rows[15];
    // The Chabbat mark shows on weekday 6 from one minute after the entry, and on weekday 7 until
    // the exit.
    panel7_->setVisible((st.weekday == 6 && entry.clockHours >= 0 && now >= entry.clockHours + 1.0 / 60) ||
                        (st.weekday == 7 && exit.clockHours >= 0 && now < exit.clockHours));
    // The current seasonal hour is recomputed on every tick from the page's times, the GMT and the
    // summer offset.
    memo10_->setPlainText(Q(CurrentSeasonalHours(page_.times, now, GmtHours(), summerOffset_)));
}

// The count-down on the free line under its row, across the table; the red
// star of the star column level with the row (the star's glyph comes from
// another font than the column's lines, so it is not left to their text).
void TodayPanel::PlaceCountDown() {
    // The star is shown only when there is a count-down row, the star column is visible and the
    // column holds the star for that row.
    nextStar_->setVisible(countDownRow_ >= 0 && !memo5_->toPlainText().trimmed().isEmpty() && !memo5_->isHidden());
    if (countDownRow_ < 0) return;
    // Block countDownRow_ + 2 is the free line, given the leading empty line and the row itself.
    const QTextBlock free = memo2_->document()->findBlockByNumber(countDownRow_ + 2);  // after the blank line and the row
    const QRect at = memo2_->cursorRect(QTextCursor(free));
    // The count-down memo covers the free line from its left edge to the right edge of the
    // viewport, keeping its own height.
    memo9_->setGeometry(at.left(), at.top(), memo2_->viewport()->width() - at.left(), memo9_->height());
    const QRect row = memo2_->cursorRect(QTextCursor(free.previous()));
    // The row's centre is carried from the table viewport to the star column viewport through
    // global coordinates, since the two memos scroll and sit apart.
    const QPoint centre = memo5_->viewport()->mapFromGlobal(memo2_->viewport()->mapToGlobal(row.center()));
    nextStar_->adjustSize();
    nextStar_->move((memo5_->viewport()->width() - nextStar_->width()) / 2, centre.y() - nextStar_->height() / 2);
}

void TodayPanel::BuildAnniversaries() {
    const QDate d = context_.now().date();
    // N + 1 years are reckoned (the text page lists them all), the combo shows N.
    const int count = spinEdit7_->value();
    // With count 5, six anniversaries are reckoned from the shown Hebrew date and today. The combo
    // lists the first five.
    anniversaryLines_ = NextCivilAnniversaries(hebrew_, {d.year(), d.month(), d.day()}, count + 1);
    comboBox3_->clear();
    for (int i = 0; i < count && i < static_cast<int>(anniversaryLines_.size()); ++i)
        comboBox3_->addItem(Q(anniversaryLines_[i]));
    // The edit text shows the first anniversary, indented by three blanks, or nothing when none is
    // found.
    comboBox3_->setEditText(anniversaryLines_.empty() ? QString() : QStringLiteral("   ") + Q(anniversaryLines_.front()));
    edit10_->setText(QStringLiteral("   %1  Prochains anniversaires civils").arg(spinEdit7_->value()));
}

void TodayPanel::BuildBarMitsva() {
    // The chosen button, Bat when radio6_ is checked, is drawn bold and the other plain.
    const bool bat = radio6_->isChecked();
    QFont bold = radio5_->font(), plain = radio5_->font();
    bold.setBold(true);
    plain.setBold(false);
    radio5_->setFont(bat ? plain : bold);
    radio6_->setFont(bat ? bold : plain);
    const BarMitsvaPanel p = BarMitsvaOf(hebrew_, bat, context_.diaspora);
    panel8_->setText(Q(p.caption));
    label26_->setText(Q(p.reading));
}

void TodayPanel::BuildImportantDays(int hebrewYear) {
    // The spin boxes are set under guard_, so handlers that test it ignore these writes.
    guard_ = true;
    spinEdit1_->setValue(hebrewYear);
    // The civil year is the Hebrew year minus 3760, so 5785 gives 2025.
    spinEdit2_->setValue(hebrewYear - 3760);
    guard_ = false;
    label32_->setText(Q(ImportantDaysHeading(hebrewYear)));
    QStringList lines;
    for (const std::string& l : ImportantDaysOfYear(hebrewYear, context_.diaspora)) lines << Q(l);
    memo1_->setPlainText(lines.join(QLatin1Char('\n')));
    // The list is shown from its first line, not where the previous text was scrolled.
    memo1_->moveCursor(QTextCursor::Start);
}

void TodayPanel::ReturnToToday() {
    const QDate d = context_.now().date();
    // Today is computed the same way as in ShowToday.
    const PanelEntry today = PanelCivilChange({d.year(), d.month(), 1}, 1, d.day());
    // The idle timer is stopped and its count reset. ShowDate is called with byUser false, so
    // neither is started again.
    timer1_->stop();
    idle_ = IdleReturn{};
    ShowDate(today.civil, today.hebrew, false);
}

void TodayPanel::ShowClock(const QTime& t) {
    memo4_->setText(QStringLiteral(" ") + t.toString(QStringLiteral("HH:mm:ss")));
    // A second form of the same time, built by ClockWithHalakim.
    label46_->setText(Q(ClockWithHalakim(t.hour(), t.minute(), t.second())));
}

void TodayPanel::ClockTick() {
    // Ticks that come while busy_ is set or a modal box is open are dropped, not queued, so the
    // clock catches up on the next free tick.
    if (busy_ || QApplication::activeModalWidget()) return;  // another computation or a modal box is running
    const QTime t = context_.now().time();
    ShowClock(t);
    if (HourChanged(lastHour_, t.hour())) {
        // The hour change recomputes today's page, summer offset included, and UpdateNextMoment
        // already runs inside it. That is why the tick then returns.
        ReturnToToday();
        // A correction typed by the user (no table decides) is said as such.
        if (timesComputed_ && !page_.summer.fromTable && summerOffset_ > 0)
            label44_->setText(QStringLiteral("Correction manuelle heure été/hiver prise en compte"));
        emit hourStruck();
        return;
    }
    UpdateNextMoment();
}

void TodayPanel::IdleMinute() {
    if (busy_ || QApplication::activeModalWidget()) return;
    // Each minute is counted by IdleTick. When it says the idle period is over, the panel returns
    // to today and the timer stops.
    if (IdleTick(idle_)) {
        timer1_->stop();
        ReturnToToday();
    }
}

void TodayPanel::CountryChange(const QString& country) {
    // The combo box is set only when it differs, so a call made from its own change does not set
    // it again.
    if (comboBox1_->currentText() != country) comboBox1_->setCurrentText(country);
    comboBox2_->clear();
    for (const std::string& c : PlaceCities(places_, country.toStdString())) comboBox2_->addItem(Q(c));
    // No city is selected and the coordinates are emptied until a city is chosen.
    comboBox2_->setCurrentIndex(-1);
    edit1_->clear();
    edit2_->clear();
    edit3_->clear();
    SetMode(Utf8Copy(country.toStdString(), 1, 6) != "Israël");
    RecomputePanel();
}

void TodayPanel::CityChange(const QString& city) {
    if (comboBox2_->currentText() != city) comboBox2_->setCurrentText(city);
    // A city not found in places_ for the shown country changes nothing.
    const PlaceLine* p = FindPlace(places_, city.toStdString(), comboBox1_->currentText().toStdString());
    if (!p) return;
    edit1_->setText(Q(p->latitudeText));
    edit2_->setText(Q(p->longitudeText));
    edit3_->setText(Q(p->gmtText));
    // The times are recomputed only when the city has all three of latitude, longitude and GMT.
    if (!p->latitudeText.empty() && !p->longitudeText.empty() && !p->gmtText.empty()) {
        SetMode(Utf8Copy(p->country, 1, 6) != "Israël");
        RecomputePanel();
    }
}

void TodayPanel::SummerClick(bool summer) {
    // The choice goes to BuildDayPage as userSummerHours, 1 or 0, and RecomputePanel shows the
    // offset the page decides.
    summerOffset_ = summer ? 1 : 0;
    edit4_->setText(summer ? QStringLiteral("1") : QStringLiteral("0"));
    RecomputePanel();
}

void TodayPanel::CityFileClick(bool all) {
    checkBox2_->setChecked(!all);
    checkBox3_->setChecked(all);
    // Only the file name changes here. LoadCities reads the lists from it, and RecomputePanel
    // stores the name with the place when times are computed.
    current_.placesFile = all ? kAllPlacesFile : kPlacesFile;
    RecomputePanel();
}

// The panel owns the mode: the radio buttons, the list of important days and
// the main window (menus, config.dta, other windows, through diasporaChanged)
// follow every change, whoever made it.
void TodayPanel::SetMode(bool diaspora) {
    // The first call counts as a change even when the mode is the same, so the signal is emitted
    // at least once.
    const bool changed = diaspora != context_.diaspora || !modeShown_;
    context_.diaspora = diaspora;
    modeShown_ = true;
    // The buttons are restyled on every call, changed or not.
    if (diaspora) StyleChoice(radio1_, radio2_);
    else StyleChoice(radio2_, radio1_);
    if (!changed) return;
    // Before start-up the important days are left to ShowToday, which builds them after its own
    // call.
    if (started_) BuildImportantDays(spinEdit1_->value());
    emit diasporaChanged(diaspora);
}

// For outside callers: it sets the mode and then recomputes the page in it.
void TodayPanel::SetDiaspora(bool diaspora) {
    SetMode(diaspora);
    RecomputePanel();
}

void TodayPanel::SetSummerTimeMode(const std::string& mode) {
    context_.summerTimeMode = mode;
    RecomputePanel();
}

}  // namespace almavor

namespace almavor {

// The mode follows the first six characters of the country shown, as in ShowToday.
void TodayPanel::FollowCountryMode() { SetDiaspora(Utf8Copy(comboBox1_->currentText().toStdString(), 1, 6) != "Israël"); }

HomePageTexts TodayPanel::PageTexts() const {
    const auto s = [](const QString& text) { return text.toStdString(); };
    // Hidden widgets give an empty string, so the home page carries only what the panel shows.
    const auto shown = [&](const QWidget* w, const QString& text) { return w->isHidden() ? std::string() : s(text); };
    const auto lines = [&](const QPlainTextEdit* memo) {
        std::vector<std::string> out;
        // A hidden or empty memo gives no lines at all.
        if (memo->isHidden() || memo->toPlainText().isEmpty()) return out;
        for (const QString& l : memo->toPlainText().split(QLatin1Char('\n'))) out.push_back(s(l));
        return out;
    };
    HomePageTexts p;
    p.feastLabel = shown(label13_, label13_->text().trimmed());
    p.civilDateText = s(label7_->text());
    p.hebrewDateText = s(label8_->text());
    p.clockText = shown(label46_, label46_->text());
    p.dayNote = shown(label6_, label6_->text());
    p.secondaryNote = shown(label5_, label5_->text());
    p.chabbatLine = shown(label3_, label3_->text());
    p.readingLine = shown(label4_, label4_->text());
    p.chabbatNote = shown(label30_, label30_->text());
    p.weekHeading = shown(label10_, label10_->text());
    for (const QLabel* l : weekLabels_) p.weekNotes.push_back(shown(l, l->text()));
    p.anniversaryCount = spinEdit7_->value();
    if (!comboBox3_->isHidden()) p.anniversaryLines = anniversaryLines_;
    p.batMitsva = radio6_->isChecked();
    p.barMitsvaDate = shown(panel8_, panel8_->text());
    p.barMitsvaReading = shown(label26_, label26_->text());
    p.hebrewYear = hebrew_.year;
    // The year slots 2 and 6, which hold the Hebrew texts, are not copied; slot 7 is passed on
    // separately.
    for (const int i : {0, 1, 3, 4, 5}) p.yearLabels.push_back(s(yearLabels_[i]->text()));
    p.label47 = s(yearLabels_[7]->text());
    p.timesSection = true;  // the "Horaires" check box stays checked
    p.city = s(comboBox2_->currentText());
    p.country = s(comboBox1_->currentText());
    p.latitude = s(edit1_->text());
    p.longitude = s(edit2_->text());
    p.gmt = s(edit3_->text());
    p.summerTime = summerOffset_ > 0;
    p.correction = s(edit4_->text());
    p.civilDay = civil_.day;
    p.civilMonthName = civilMonthNames[civil_.month];
    p.opinion = s(label40_->text());
    // The times as the table gives them (the page's count-down line is not one of them).
    if (timesComputed_ && !memo2_->isHidden()) {
        p.timesLines.emplace_back();
        for (const TimesRow& r : table_.rows) p.timesLines.push_back(r.text);
    } else {
        p.timesLines = lines(memo2_);
    }
    p.memo10Lines = lines(memo10_);
    p.memo11Lines = lines(memo11_);
    p.diaspora = context_.diaspora;
    p.importantDaysYear = spinEdit1_->value();
    p.importantDays = lines(memo1_);
    return p;
}

}  // namespace almavor
