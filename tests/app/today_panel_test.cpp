/*
 * Tests the home page (TodayPanel) and the main window (TFMainForm). Each test builds them over a
 * fresh program folder with a fixed clock, then reads widget texts, visibility and geometry back
 * by object name. The HomePage fixture fills the folder in SetUp. Open builds a panel whose clock
 * reads the fixture's now_ member, so a test moves time by assigning now_ and calling ClockTick or
 * IdleMinute. Other tests compare the panel's texts with the output of the day command run through
 * cli::Run, or check that the layout stays put on a 1366-pixel-wide window. Several save grabs of
 * the page as images under /tmp for inspection.
 */
#include "today_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <stdlib.h>

#include "test_folder.h"
#include "hebrew_calendar.h"
#include "commands.h"
#include "config_file.h"
#include "main_window.h"
#include "month_grid.h"
#include "places.h"
#include "program_folder.h"
#include "text_pad.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Each test gets its own TestFolder as program folder, so files written by one test, such as the
// current place or config.dta, never reach another.
class HomePage : public ::testing::Test {
protected:
    // Fills the folder from ALMAVOR_TEST_DATA before any panel or window is built, since both read
    // their places and settings from it at construction.
    void SetUp() override { PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA); }
    // Builds a panel in summer-time mode kSummerModeChanges, with diaspora rules unless told
    // otherwise. The 1366x680 size matches the room the layout tests allow on a 1366x768 screen.
    std::unique_ptr<TodayPanel> Open(QDateTime now, bool diaspora = true) {
        now_ = now;
        TodayPanel::Context c;
        c.programFolder = home_.path();
        c.summerTimeMode = kSummerModeChanges;
        c.diaspora = diaspora;
        // The lambda captures this, not the value of now, so a later assignment to now_ is what
        // the panel sees on its next ClockTick or IdleMinute; the panel must therefore not outlive
        // the fixture.
        c.now = [this] { return now_; };
        auto panel = std::make_unique<TodayPanel>(c);
        panel->resize(1366, 680);
        return panel;
    }
    // Looks a child up by object name and type. A missing or differently typed child fails the
    // current test with the name in the message, and nullptr is returned.
    template <class T>
    T* Find(QWidget* w, const char* name) {
        T* child = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // The main window on 14 March 2025 at 10:05, maximised on a 1366x768 screen.
    std::unique_ptr<TFMainForm> MaximisedOn1366() {
        // Both clocks, the civil date and the full date-time, are fixed at 14 March 2025, 10:05;
        // the third argument is passed as nullptr.
        auto window = std::make_unique<TFMainForm>(home_.path(), [] { return CivilDate{2025, 3, 14}; }, nullptr,
                                                   [] { return QDateTime(QDate(2025, 3, 14), QTime(10, 5)); });
        window->resize(1366, 706);  // under the desktop's bar and the title
        window->show();
        // Lets the pending show and layout events run, so geometries measured afterwards are the
        // laid-out ones.
        QApplication::processEvents();
        return window;
    }
    // Text reads a QLabel and Memo a QPlainTextEdit; a name of the other type finds nothing and
    // fails through Find.
    QString Text(QWidget* w, const char* name) { return Find<QLabel>(w, name)->text(); }
    QString Memo(QWidget* w, const char* name) { return Find<QPlainTextEdit>(w, name)->toPlainText(); }

    // home_ owns the temporary program folder for the test's life; now_ is what the clock given by
    // Open returns.
    TestFolder home_;
    QDateTime now_;
};

// An ordinary weekday in the default place: the civil and Hebrew date labels, the place heading,
// the moon, the times table, the year type and the summer-time offset.
TEST_F(HomePage, AnOrdinaryTuesdayInParis) {
    auto panel = Open(QDateTime(QDate(2024, 11, 12), QTime(10, 0)));
    EXPECT_EQ(Text(panel.get(), "Label7"), QString::fromUtf8("Mardi    12  Novembre 2024"));
    EXPECT_EQ(Text(panel.get(), "Label8"), QString::fromUtf8("Mardi    11  Hechvan 5785"));
    EXPECT_EQ(Text(panel.get(), "Label9"), QString::fromUtf8("Ville : PARIS (75)   Aujourd'hui  :"));
    EXPECT_EQ(Text(panel.get(), "Label28"), QString::fromUtf8("Lune croissante"));
    EXPECT_TRUE(Memo(panel.get(), "Memo2").contains(QString::fromUtf8("Lever du soleil : Nets    : 7.5")));
    // Only the hour of the entry time is fixed here, so the check holds whatever minutes the
    // tables give.
    EXPECT_TRUE(Text(panel.get(), "Label3").contains(QStringLiteral("Ent: 16.")));
    EXPECT_EQ(Text(panel.get(), "Label14"), QString::fromUtf8("L'année 5785 est du type HA CHA A"));
    EXPECT_EQ(Find<QLineEdit>(panel.get(), "Edit4")->text(), QStringLiteral("0"));  // winter time in November
    // ClockTick fills the time-dependent texts, Label46 and Memo9, so they are read only after it.
    panel->ClockTick();
    EXPECT_TRUE(Text(panel.get(), "Label46").startsWith(QStringLiteral("10 h 00 mn 00 sec = 10 h 0,0 halakim")));
    EXPECT_TRUE(Memo(panel.get(), "Memo9").contains(QStringLiteral(" dans :  ")));
    panel->show();  // a spin box fills its field when first shown
    panel->grab().save(QStringLiteral("/tmp/almavor-home-1366.png"));
}

// Walks the civil day box past the year end. On 31 December 2025, a day of 32 rolls over to 1
// January 2026, and the Hebrew year box follows to 5786. Day 30 with month 2 then shows Label56
// until month 3 makes it 30 March 2026.
TEST_F(HomePage, StepsOfTheDateFieldsAndTheIdleReturn) {
    auto panel = Open(QDateTime(QDate(2025, 12, 31), QTime(12, 0)));
    Find<QSpinBox>(panel.get(), "SpinEdit3")->setValue(32);  // a day past the year end
    EXPECT_EQ(panel->Civil(), (CivilDate{2026, 1, 1}));
    // 1 January 2026 falls in Hebrew year 5786, so the Hebrew year box must have followed the
    // civil roll-over.
    EXPECT_EQ(Find<QSpinBox>(panel.get(), "SpinEdit8")->value(), 5786);
    EXPECT_FALSE(panel->ShowingToday());
    // Once the panel leaves today, the heading ends with the date wording instead of the today
    // wording, and the return button SpeedButton2 becomes visible.
    EXPECT_TRUE(Text(panel.get(), "Label9").endsWith(QStringLiteral("Date  :")));
    EXPECT_TRUE(Find<QPushButton>(panel.get(), "SpeedButton2")->isVisibleTo(panel.get()));
    Find<QSpinBox>(panel.get(), "SpinEdit3")->setValue(30);
    Find<QSpinBox>(panel.get(), "SpinEdit9")->setValue(2);  // 30 February: an incorrect date
    EXPECT_TRUE(Find<QLabel>(panel.get(), "Label56")->isVisibleTo(panel.get()));
    Find<QSpinBox>(panel.get(), "SpinEdit9")->setValue(3);
    EXPECT_FALSE(Find<QLabel>(panel.get(), "Label56")->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->Civil(), (CivilDate{2026, 3, 30}));
    // The Hebrew month over Adar of a common year.
    panel->HebrewFieldChange(2, 6);
    // Field 2 is the Hebrew month. Stepping it from 6 to 7 in the common year reached above must
    // land on kNissan.
    panel->HebrewFieldChange(2, 7);
    EXPECT_EQ(panel->Hebrew().month, kNissan);
    // Nine idle minutes keep the chosen date and the tenth brings the panel back to today, so the
    // idle return happens at exactly ten.
    for (int minute = 0; minute < 9; ++minute) panel->IdleMinute();
    EXPECT_FALSE(panel->ShowingToday());
    panel->IdleMinute();
    EXPECT_TRUE(panel->ShowingToday());
}

// Friday afternoon, 15 November 2024: Memo6 shows, the times table has its entry row, and memo5
// carries a star. Then the civil fields move to October 1582.
TEST_F(HomePage, FridayEveningAndTheCivilReform) {
    auto panel = Open(QDateTime(QDate(2024, 11, 15), QTime(16, 30)));
    EXPECT_TRUE(Find<QLabel>(panel.get(), "Memo6")->isVisibleTo(panel.get()));
    EXPECT_TRUE(Memo(panel.get(), "Memo2").contains(QString::fromUtf8("Entrée de Chabbat         : ")));
    EXPECT_TRUE(Memo(panel.get(), "memo5").contains(QString::fromUtf8("★")));
    // Field 3 is the year, 2 the month and 1 the day. They are set in that order, so October and
    // 1582 are in place before the day moves.
    panel->CivilFieldChange(3, 1582);
    panel->CivilFieldChange(2, 10);
    panel->CivilFieldChange(1, 4);
    // Day 5 of October 1582 lies in the ten days skipped by the Gregorian reform, so stepping from
    // 4 to 5 must land on 15 October, which the test pins to 19 Tichri 5343.
    panel->CivilFieldChange(1, 5);  // the day after 4 October 1582
    EXPECT_EQ(panel->Civil(), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(panel->Hebrew(), (HebrewDate{5343, kTichri, 19}));
}

// The panel starts under Israel rules. Jerusalem sets the gmt field Edit3 to 2 and, on 24 October
// 2024, names Chemini Atseret with Simha Torah in Label13. Changing the country to Norway turns
// diaspora rules back on.
TEST_F(HomePage, JerusalemWithIsraelRulesAndAPolarDay) {
    auto panel = Open(QDateTime(QDate(2024, 10, 24), QTime(9, 0)), false);
    panel->CountryChange(QString::fromUtf8("Israël"));
    EXPECT_FALSE(panel->Diaspora());
    panel->CityChange(QString::fromUtf8("JÉRUSALEM"));
    EXPECT_EQ(Find<QLineEdit>(panel.get(), "Edit3")->text(), QStringLiteral("2"));
    EXPECT_TRUE(Text(panel.get(), "Label13").contains(QStringLiteral("Chemini Atseret et S. Torah")));
    panel->CountryChange(QString::fromUtf8("Norvège"));
    panel->CityChange(QString::fromUtf8("TROMSØ"));
    EXPECT_TRUE(panel->Diaspora());
    // 24 October in Tromsø is not polar; 21 June is.
    panel->CivilFieldChange(2, 6);
    // Month 6 then day 21 move the date to 21 June, when the sun at Tromsø stays above the
    // horizon, and Memo2 must say so. simplified() joins the words across line breaks.
    panel->CivilFieldChange(1, 21);
    EXPECT_TRUE(Memo(panel.get(), "Memo2").simplified().contains(QStringLiteral("toujours au-dessus de l'horizon")));
}

// Three panels at three moments: Saturday evening after the exit, the first day of Roch Hachana
// 5785, and a Sunday fast.
TEST_F(HomePage, SaturdayEveningRochHachanaAndAFast) {
    auto saturday = Open(QDateTime(QDate(2024, 11, 16), QTime(21, 0)));  // after the exit
    EXPECT_TRUE(Find<QLabel>(saturday.get(), "Memo7")->isVisibleTo(saturday.get()));
    EXPECT_TRUE(Text(saturday.get(), "Label3").startsWith(QStringLiteral("Aujourd'hui Chabbat: 16/11")));
    EXPECT_TRUE(Memo(saturday.get(), "Memo2").contains(QStringLiteral("Sortie de Chabbat         : ")));
    // Either text is accepted, so the check holds whichever of the two the panel shows at 21:00 on
    // a Saturday.
    EXPECT_TRUE(Memo(saturday.get(), "Memo9").contains(QStringLiteral("depuis")) ||
                Memo(saturday.get(), "Memo9").contains(QStringLiteral("Nuit"))) << Memo(saturday.get(), "Memo9").toStdString();
    // Panel7 is hidden once Chabbat has gone out.
    EXPECT_FALSE(Find<QLabel>(saturday.get(), "Panel7")->isVisibleTo(saturday.get()));  // Chabbat is over

    auto rh = Open(QDateTime(QDate(2024, 10, 3), QTime(9, 0)));
    // Label6 carries the holiday note and Label20 the Hebrew greeting.
    EXPECT_EQ(Text(rh.get(), "Label6"), QString::fromUtf8("Roch-Hachana-5785  *** CHANA TOVA***"));
    EXPECT_EQ(Text(rh.get(), "Label20"), QString::fromUtf8("שנה טובה"));

    auto fast = Open(QDateTime(QDate(2022, 7, 17), QTime(9, 0)));  // 17 Tamouz 5782 moved to Sunday 18
    EXPECT_TRUE(Text(fast.get(), "Label13").contains(QString::fromUtf8("17 Tamouz"))) << Text(fast.get(), "Label13").toStdString();
    EXPECT_TRUE(Memo(fast.get(), "Memo2").contains(QString::fromUtf8("Sortie de Jeûne du 17 Tamouz")));
    // A Hebrew month stepped over Adar of a leap year keeps Adar II.
    fast->HebrewFieldChange(3, 5784);
    fast->HebrewFieldChange(2, 6);
    // In the leap year 5784, month 7 after month 6 must be kAdarII, not Nissan as in the common
    // year of the earlier test.
    fast->HebrewFieldChange(2, 7);
    EXPECT_EQ(fast->Hebrew().month, kAdarII);
}

// The next-moment line at 17:00 and at 17:20 names two different moments. A tick one second after
// midnight then moves the panel to the new day.
TEST_F(HomePage, TheNextMomentAcrossTheEvening) {
    auto panel = Open(QDateTime(QDate(2024, 11, 12), QTime(17, 0)));
    panel->ClockTick();
    // The "0h" prefix checks that the moment is less than an hour away.
    EXPECT_TRUE(Memo(panel.get(), "Memo9").startsWith(QStringLiteral("2e Plag Hamin'ha dans :  0h "))) << Memo(panel.get(), "Memo9").toStdString();
    now_ = QDateTime(QDate(2024, 11, 12), QTime(17, 20));
    panel->ClockTick();
    EXPECT_TRUE(Memo(panel.get(), "Memo9").startsWith(QStringLiteral("Sortie des étoiles moy. dans :  0h "))) << Memo(panel.get(), "Memo9").toStdString();
    now_ = QDateTime(QDate(2024, 11, 13), QTime(0, 0, 1));  // midnight: today again, whatever the second
    panel->ClockTick();
    // The panel has followed the clock to 13 November, since it was showing today.
    EXPECT_EQ(panel->Civil(), (CivilDate{2024, 11, 13}));
}

TEST_F(HomePage, BatMitsvaOfAChildBornOn30AdarI) {
    auto panel = Open(QDateTime(QDate(2024, 11, 12), QTime(10, 0)));
    panel->HebrewFieldChange(3, 5771);  // a leap year
    panel->HebrewFieldChange(2, 6);
    panel->HebrewFieldChange(1, 30);
    // ASSERT stops here if the date fields did not reach 30 Adar I, since the rest depends on it.
    ASSERT_EQ(panel->Hebrew(), (HebrewDate{5771, kAdarI, 30}));
    // Clicking RadioButton6 switches Panel8 and Label26 to the bat-mitsva dates.
    Find<QRadioButton>(panel.get(), "RadioButton6")->click();
    EXPECT_TRUE(Text(panel.get(), "Panel8").endsWith(QString::fromUtf8("= 1 Nissan 5783")));  // 5783 is common
    EXPECT_TRUE(Text(panel.get(), "Label26").startsWith(QStringLiteral("Chabbat Bat-M. ")));
}

// Builds a full window over its own folder, then checks three things: its minimum size fits a
// 1366x768 screen; a 1366x706 window needs no scrolling; and every named control of the home page
// is present.
TEST_F(HomePage, MaximisedOnALargeScreen) {
    TestFolder other;
    PrepareProgramFolder(other.path(), ALMAVOR_TEST_DATA);
    TFMainForm window(other.path(), [] { return CivilDate{2025, 3, 14}; }, nullptr,
                      [] { return QDateTime(QDate(2025, 3, 14), QTime(18, 5)); });
    window.resize(1920, 1080);
    window.show();
    QApplication::processEvents();
    window.grab().save(QStringLiteral("/tmp/almavor-home-1920.png"));
    // Maximised on a 1366x768 screen (less a panel, the title and the menu bar), nothing is cut.
    const QSize least = window.Panel()->minimumSizeHint();
    EXPECT_LE(least.width(), 1366) << least.width();
    EXPECT_LE(least.height(), 680) << least.height();
    window.resize(1366, 706);  // maximised on 1366x768, under the desktop's bar and the title
    QApplication::processEvents();
    window.grab().save(QStringLiteral("/tmp/almavor-window-1366.png"));
    // Equal heights mean the panel fills the central widget exactly, so nothing has to scroll
    // vertically.
    EXPECT_EQ(window.Panel()->height(), window.centralWidget()->height());  // no scrolling
    window.resize(1049, 790);  // the design size
    window.grab().save(QStringLiteral("/tmp/almavor-home-design.png"));
    // On 14 March 2025, Label13 names Pourim.
    EXPECT_TRUE(window.Panel()->findChild<QLabel*>(QStringLiteral("Label13"))->text().contains(QStringLiteral("Pourim")));
    // Every control of the home page is there under its name.
    for (const char* name :
         {"Label27", "Label29", "Panel3", "Image4", "Label28", "Label13", "Label20", "Label9", "Label7", "Label8",
          "Label46", "Label6", "Label5", "Label3", "Label4", "Label30", "Label10", "Label11", "Label24", "Label14",
          "Label47", "SpinEdit3", "SpinEdit9", "SpinEdit5", "Edit5", "Edit13", "Edit7", "SpinEdit6", "SpinEdit10",
          "SpinEdit8", "Edit6", "Edit14", "Edit11", "Label31", "Label57", "SpeedButton2", "SpeedButton3", "Label55",
          "Label56", "GCalendar1", "HCalend1", "Edit9", "SpinEdit7", "Edit10", "ComboBox3", "RadioButton5",
          "RadioButton6", "Panel8", "Label37", "Label26", "Memo1", "SpinEdit1", "SpinEdit2", "Label32", "ComboBox1",
          "ComboBox2", "Edit1", "Edit2", "Edit3", "Edit4", "RadioButton3", "RadioButton4", "CheckBox1", "CheckBox2",
          "CheckBox3", "Label35", "Label38", "Label39", "Label40", "Label44", "Panel10", "Memo3", "Memo4", "Memo2",
          "memo5", "Memo6", "Memo7", "Memo9", "Label36", "Memo10", "Memo11", "Image2", "Panel7", "Panel4",
          "RadioButton1", "RadioButton2", "SpinEdit4", "Button5", "Label2", "Timer4", "Timer1", "Button1"})
        EXPECT_NE(window.Panel()->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
}

// After an impossible date, every way back to a real date shows again all
// that the error hid, and the incorrect date is where the next edit starts.
TEST_F(HomePage, AnIncorrectDateAndEveryWayBack) {
    // label names the case in the trace, back performs one way of leaving the impossible date, and
    // shown is the civil date expected after it.
    struct Way {
        const char* label;
        std::function<void(TodayPanel*)> back;
        CivilDate shown;
    };
    // Seven ways. Most return to today, 30 January 2026; a grid click picks 12 January; and typing
    // day 28 keeps the typed February, giving 28 February.
    const Way ways[] = {
        {"Aujourd'hui button", [this](TodayPanel* p) { Find<QPushButton>(p, "SpeedButton2")->click(); }, {2026, 1, 30}},
        {"second button", [this](TodayPanel* p) { Find<QPushButton>(p, "SpeedButton3")->click(); }, {2026, 1, 30}},
        {"return link", [this](TodayPanel* p) { emit Find<QLabel>(p, "Label57")->linkActivated(QStringLiteral("today")); },
         {2026, 1, 30}},
        {"grid click", [this](TodayPanel* p) { Find<TGCalendar>(p, "GCalendar1")->SetCalendarDate(2026, 1, 12); },
         {2026, 1, 12}},
        {"idle return", [](TodayPanel* p) { for (int i = 0; i < 10; ++i) p->IdleMinute(); }, {2026, 1, 30}},
        {"hourly return",
         [this](TodayPanel* p) {
             // Moves the clock from 10:30 to 11:30, so the tick crosses a full hour.
             now_ = now_.addSecs(3600);
             p->ClockTick();
         },
         {2026, 1, 30}},
        {"the day typed", [this](TodayPanel* p) { Find<QSpinBox>(p, "SpinEdit3")->setValue(28); }, {2026, 2, 28}},
    };
    // A fresh panel for each way, so no state from one return reaches the next.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.label);
        auto panel = Open(QDateTime(QDate(2026, 1, 30), QTime(10, 30)));
        // The panel is shown so that isVisible below reports real visibility, not only visibility
        // to the parent.
        panel->show();
        // Setting 15 first takes the panel off today. Day 30 then stays valid in January, and
        // month 2 makes it the impossible 30 February 2026.
        Find<QSpinBox>(panel.get(), "SpinEdit3")->setValue(15);
        Find<QSpinBox>(panel.get(), "SpinEdit3")->setValue(30);
        Find<QSpinBox>(panel.get(), "SpinEdit9")->setValue(2);  // 30 February
        EXPECT_TRUE(Find<QLabel>(panel.get(), "Label56")->isVisible());
        // While the date is impossible, the Hebrew day box SpinEdit6 is hidden, and Edit13 still
        // shows the typed month.
        EXPECT_FALSE(Find<QSpinBox>(panel.get(), "SpinEdit6")->isVisible());
        EXPECT_TRUE(Find<QPushButton>(panel.get(), "SpeedButton2")->isVisible());  // a way back is offered
        EXPECT_EQ(Find<QLineEdit>(panel.get(), "Edit13")->text(), QString::fromUtf8("Février"));
        // No old date beside the new month: the texts naming a date are not shown.
        for (const char* name : {"Label7", "Label8", "Label3", "Memo3"})
            EXPECT_FALSE(Find<QWidget>(panel.get(), name)->isVisible()) << name;
        way.back(panel.get());
        // The civil date after the return must be the one this way expects.
        EXPECT_EQ(panel->Civil(), way.shown);
        EXPECT_FALSE(Find<QLabel>(panel.get(), "Label56")->isVisible());
        for (const char* name : {"SpinEdit6", "SpinEdit10", "SpinEdit8", "ComboBox3", "Panel8", "Memo2"})
            EXPECT_TRUE(Find<QWidget>(panel.get(), name)->isVisible()) << name;
        // Label7 must show the day of the restored date again, for example 30, 12 or 28.
        EXPECT_TRUE(Text(panel.get(), "Label7").contains(QString::number(way.shown.day)));
        EXPECT_TRUE(Memo(panel.get(), "Memo2").contains(QStringLiteral("Lever du soleil")));
    }
}

// The return link and buttons, and the error texts, have their room: nothing
// moves when they appear, and the page needs no horizontal scrolling.
TEST_F(HomePage, NothingMovesWhenTheReturnControlsAppear) {
    // shown owns the window for the whole test; window and panel are only borrowed from it.
    const auto shown = MaximisedOn1366();
    TFMainForm& window = *shown;
    TodayPanel* panel = window.Panel();
    // Collects positions keyed by name. For the chosen widgets and each group box it keeps x and
    // width, with y at 0 and height 1, because row heights may change with the day texts. For the
    // parents of the return button and of the error label, it keeps the minimum size hint.
    const auto geometries = [&] {
        // Day texts come and go with the date (the rows share the height left);
        // the columns and the date entry keep their place across.
        std::map<std::string, QRect> out;
        for (const char* name : {"SpinEdit3", "SpinEdit6", "SpinEdit10", "Edit11", "Label7", "GCalendar1"}) {
            const QRect r = Find<QWidget>(panel, name)->geometry();
            out[name] = QRect(r.x(), 0, r.width(), 1);
        }
        for (const char* name : {"SpeedButton2", "Label56"}) {
            QWidget* dates = Find<QWidget>(panel, name)->parentWidget();
            out[std::string("dates ") + name] = QRect(QPoint(), dates->minimumSizeHint());
        }
        // Also checks, on each call, that the panel never needs more than the 1366-pixel width.
        EXPECT_LE(panel->minimumSizeHint().width(), 1366);

        for (QGroupBox* g : panel->findChildren<QGroupBox*>()) {
            const QRect r = g->geometry();
            out[g->title().toStdString()] = QRect(r.x(), 0, r.width(), 1);
        }
        return out;
    };
    // Leaving for day 20 and coming back lays out both the today and the other-day states before
    // the reference is measured.
    panel->CivilFieldChange(1, 20);
    panel->ReturnToToday();  // every control has been laid out once
    QApplication::processEvents();
    const auto today = geometries();
    // Day 20 is not today's date, 14 March, so the return controls appear. Every geometry must
    // match the reference.
    panel->CivilFieldChange(1, 20);  // another day: the return controls show
    QApplication::processEvents();
    EXPECT_TRUE(Find<QPushButton>(panel, "SpeedButton2")->isVisible());
    // A name absent from the reference, such as a group box whose title changed, makes at() throw
    // and ends the test.
    for (const auto& [name, rect] : geometries())
        EXPECT_EQ(rect, today.at(name)) << name;
    // Day 30 then month 2 gives 30 February, so the error text shows.
    panel->CivilFieldChange(1, 30);
    panel->CivilFieldChange(2, 2);  // the error text shows
    QApplication::processEvents();
    for (const auto& [name, rect] : geometries())
        EXPECT_EQ(rect, today.at(name)) << name;
    // Takes the first QScrollArea under the window; none at all stops the test.
    auto* area = window.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
}

// In Algiers on a Friday, with summer time chosen by the user, the entry time in Label3 must equal
// the one in the Memo2 table, both at once and after the next full hour.
TEST_F(HomePage, AlgiersInSummerTimeChosenByTheUser) {
    auto panel = Open(QDateTime(QDate(2025, 7, 11), QTime(10, 0)));  // a Friday
    panel->CountryChange(QString::fromUtf8("Algérie"));
    panel->CityChange(QStringLiteral("ALGER"));
    Find<QRadioButton>(panel.get(), "RadioButton3")->click();  // "h. d'été"
    const QString table = Memo(panel.get(), "Memo2");
    const int at = table.indexOf(QString::fromUtf8("Entrée de Chabbat"));
    ASSERT_GE(at, 0) << table.toStdString();
    // Takes the Memo2 text from the entry row, keeps that row's first line and everything after
    // its first ": ", trimmed, which leaves the time as the table shows it.
    const QString entry = table.mid(at).section(QLatin1Char('\n'), 0, 0).section(QStringLiteral(": "), 1).trimmed();
    // The trailing space keeps a time from matching a longer one that starts with it.
    EXPECT_TRUE(Text(panel.get(), "Label3").contains(QStringLiteral("Ent: ") + entry + QLatin1Char(' ')))
        << Text(panel.get(), "Label3").toStdString() << " / " << entry.toStdString();
    EXPECT_TRUE(Find<QRadioButton>(panel.get(), "RadioButton3")->isChecked());
    // At the full hour, a correction that no table decides is said to be the user's.
    now_ = now_.addSecs(3600);
    panel->ClockTick();
    EXPECT_EQ(Text(panel.get(), "Label44"), QString::fromUtf8("Correction manuelle heure été/hiver prise en compte"));
    EXPECT_TRUE(Text(panel.get(), "Label3").contains(QStringLiteral("Ent: ") + entry + QLatin1Char(' ')));
}

// The Hebrew side: 30 Hechvan of a year whose Hechvan has 29 days.
TEST_F(HomePage, AnIncorrectHebrewDateIsKeptAsTyped) {
    auto panel = Open(QDateTime(QDate(2024, 10, 24), QTime(10, 0)));
    panel->show();
    panel->HebrewFieldChange(3, 5784);
    // Guards the premise: Hechvan 5784 has 29 days.
    ASSERT_EQ(HebrewMonthLength(5784, kHechvan), 29);
    // Tichri always has 30 days, so day 30 is valid until the month becomes kHechvan.
    panel->HebrewFieldChange(2, kTichri);
    panel->HebrewFieldChange(1, 30);
    panel->HebrewFieldChange(2, kHechvan);  // 30 Hechvan 5784 does not exist
    EXPECT_TRUE(Find<QLabel>(panel.get(), "Label55")->isVisible());
    // During a Hebrew error, the civil day box is hidden and Edit14 keeps the month as typed.
    EXPECT_FALSE(Find<QSpinBox>(panel.get(), "SpinEdit3")->isVisible());
    EXPECT_EQ(Find<QLineEdit>(panel.get(), "Edit14")->text(), QStringLiteral("Hechvan"));
    panel->grab().save(QStringLiteral("/tmp/almavor-home-incorrect.png"));
    // Day 29 is valid in Hechvan 5784, so the error label goes and the civil boxes come back.
    panel->HebrewFieldChange(1, 29);
    EXPECT_EQ(panel->Hebrew(), (HebrewDate{5784, kHechvan, 29}));
    EXPECT_FALSE(Find<QLabel>(panel.get(), "Label55")->isVisible());
    EXPECT_TRUE(Find<QSpinBox>(panel.get(), "SpinEdit3")->isVisible());
}

// No city chosen, a country with "?", a polar night.
TEST_F(HomePage, PlacesWithoutTimes) {
    // A country without a city, a polar night, and a stored country ending in "?". Each leaves the
    // page without times.
    auto panel = Open(QDateTime(QDate(2024, 12, 20), QTime(10, 0)));  // a Friday
    panel->CountryChange(QStringLiteral("France"));
    // With only the country chosen, both memos ask for a place, and Label3 gives no entry time.
    EXPECT_EQ(Memo(panel.get(), "Memo10"), QString::fromUtf8("    Choisir une localité"));
    EXPECT_EQ(Memo(panel.get(), "Memo11"), QString::fromUtf8("    Choisir une localité"));
    EXPECT_FALSE(Text(panel.get(), "Label3").contains(QStringLiteral("Ent:")));

    panel->CountryChange(QString::fromUtf8("Norvège"));
    panel->CityChange(QString::fromUtf8("TROMSØ"));
    const QString polar = Memo(panel.get(), "Memo2");
    EXPECT_TRUE(polar.simplified().contains(QString::fromUtf8("Le soleil est toujours au-dessous de l'horizon")))
        << polar.toStdString();
    auto* memo2 = Find<QPlainTextEdit>(panel.get(), "Memo2");
    panel->show();
    panel->grab().save(QStringLiteral("/tmp/almavor-home-polar.png"));
    const QFontMetrics metrics(memo2->font());
    // Each line of the polar text must fit in Memo2's minimum width, less both frame sides and 8
    // pixels, so no line is cut or wrapped at the smallest width.
    for (const QString& line : polar.split(QLatin1Char('\n')))
        EXPECT_LE(metrics.horizontalAdvance(line), memo2->minimumWidth() - 2 * memo2->frameWidth() - 8)
            << line.toStdString();

    // A second folder whose stored place has a country ending in " ?"; a panel built on it must
    // hide the times table and Memo6.
    TestFolder odd;
    PrepareProgramFolder(odd.path(), ALMAVOR_TEST_DATA);
    CurrentPlace place = ReadCurrentPlace(odd.path());
    place.place.line.country = "France ?";
    WriteCurrentPlace(odd.path(), place);
    // Only the folder and the clock are set; summer-time mode and diaspora keep the Context
    // defaults.
    TodayPanel::Context c;
    c.programFolder = odd.path();
    c.now = [] { return QDateTime(QDate(2024, 12, 20), QTime(10, 0)); };
    TodayPanel hidden(c);
    hidden.show();
    EXPECT_FALSE(Find<QWidget>(&hidden, "Memo2")->isVisible());
    EXPECT_FALSE(Find<QWidget>(&hidden, "Memo6")->isVisible());
}

// The home page and `almavor day` say the same of a date.
TEST_F(HomePage, TheSameTextsAsTheDayCommand) {
    // label names the case in the trace; date is the day shown on both sides.
    struct Case {
        const char* label;
        QDate date;
    };
    const Case cases[] = {
        {"Chabbat before Pessa'h", QDate(2025, 4, 12)},
        {"an ordinary Tuesday", QDate(2024, 11, 12)},
        {"the fast of 17 Tamouz", QDate(2025, 7, 13)},
    };
    // Set for the whole loop, so every cli::Run below sees the fixture's folder, and removed after
    // it.
    setenv("ALMAVOR_HOME", home_.path().c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same today, 12 April 2025, goes to the panel and to the command, so texts relative
        // to today agree.
        const QDate today(2025, 4, 12);
        auto panel = Open(QDateTime(today, QTime(10, 0)));
        panel->CivilFieldChange(3, c.date.year());
        panel->CivilFieldChange(2, c.date.month());
        panel->CivilFieldChange(1, c.date.day());
        ASSERT_EQ(panel->Civil(), (CivilDate{c.date.year(), c.date.month(), c.date.day()}));
        std::istringstream in;
        std::ostringstream out, err;
        // Runs the day command with the ISO date, the three streams and a today function; a
        // nonzero status fails with the error stream's text.
        ASSERT_EQ(cli::Run({"day", c.date.toString(Qt::ISODate).toStdString()}, {in, out, err},
                           [&] { return CivilDate{today.year(), today.month(), today.day()}; }),
                  0)
            << err.str();
        std::map<std::string, std::string> day;
        std::istringstream lines(out.str());
        // Each output line is split at its first tab into key and text. Lines without a tab are
        // skipped, and a repeated key keeps its last text.
        for (std::string line; std::getline(lines, line);)
            if (const auto tab = line.find('\t'); tab != std::string::npos) day[line.substr(0, tab)] = line.substr(tab + 1);
        EXPECT_EQ(Text(panel.get(), "Label3").toStdString(), day["chabbat"]);
        EXPECT_EQ(Text(panel.get(), "Label6").toStdString(), day["note_du_jour"]);
        EXPECT_EQ(Text(panel.get(), "Label4").toStdString(), day["lecture"]);
        EXPECT_TRUE(Text(panel.get(), "Label9").toStdString().ends_with(day["entete_date"]));
        // Label13 is compared only when visible, against the command's text with TrimBlanks
        // applied.
        if (Find<QLabel>(panel.get(), "Label13")->isVisibleTo(panel.get())) {
            EXPECT_EQ(Text(panel.get(), "Label13").toStdString(), TrimBlanks(day["libelle"]));
        }
        // The command's entry and exit lines must each appear somewhere in the times table.
        for (const char* row : {"ligne_entree", "ligne_sortie"})
            EXPECT_TRUE(Memo(panel.get(), "Memo2").contains(QString::fromStdString(day[row]))) << row << " " << day[row];
    }
    unsetenv("ALMAVOR_HOME");
}

// The mode follows the place at start, and one change reaches everything.
TEST_F(HomePage, TheModeHasOneOwner) {
    // Stores Jerusalem as the current place while config.dta says Diaspora is true. At start the
    // window must follow the place: Israel rules in the window, panel and menu, and the config
    // value rewritten to false.
    CurrentPlace place = ReadCurrentPlace(home_.path());
    place.place = {"JÉRUSALEM", "Israël", "31°46'N", "35°14'E", "2", "Or Méïr", 0};
    WriteCurrentPlace(home_.path(), place);
    WriteConfigValue(home_.path() / "config.dta", "Diaspora", std::nullopt, true);
    TFMainForm window(home_.path(), [] { return CivilDate{2024, 10, 24}; }, nullptr,
                      [] { return QDateTime(QDate(2024, 10, 24), QTime(9, 0)); });
    const auto memo1 = [&] { return Memo(window.Panel(), "Memo1"); };
    EXPECT_FALSE(window.Diaspora());
    EXPECT_FALSE(window.Panel()->Diaspora());
    EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("Israel1"))->isChecked());
    EXPECT_FALSE(ConfigValueIsTrue(home_.path() / "config.dta", "Diaspora"));
    // Memo1 lists Simha Torah only under diaspora rules, as the checks before and after the
    // changes show.
    EXPECT_FALSE(memo1().contains(QStringLiteral("Simha Torah")));
    // Choosing Paris turns diaspora on everywhere at once: window, menu action, config file and
    // Memo1.
    window.Panel()->CountryChange(QStringLiteral("France"));
    window.Panel()->CityChange(QStringLiteral("PARIS (75)"));
    EXPECT_TRUE(window.Diaspora());
    EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("Diaspora1"))->isChecked());
    EXPECT_TRUE(ConfigValueIsTrue(home_.path() / "config.dta", "Diaspora"));
    EXPECT_TRUE(memo1().contains(QStringLiteral("Simha Torah")));
    // The Israel1 menu action turns diaspora off in the panel and checks RadioButton2.
    window.findChild<QAction*>(QStringLiteral("Israel1"))->trigger();
    EXPECT_FALSE(window.Panel()->Diaspora());
    EXPECT_FALSE(memo1().contains(QStringLiteral("Simha Torah")));
    EXPECT_TRUE(Find<QRadioButton>(window.Panel(), "RadioButton2")->isChecked());
}

TEST_F(HomePage, StylesTextsAndTheCaptionAfterMidnight) {
    // now is captured by reference in both clocks, so assigning it later moves the window's time.
    QDateTime now(QDate(2025, 3, 13), QTime(23, 59, 59));
    TFMainForm window(home_.path(), [&] { return CivilDate{now.date().year(), now.date().month(), now.date().day()}; },
                      nullptr, [&] { return now; });
    TodayPanel* panel = window.Panel();
    // The chosen rule and summer-time buttons are bold red from the start.
    EXPECT_TRUE(Find<QRadioButton>(panel, "RadioButton1")->styleSheet().contains(QStringLiteral("bold")));
    EXPECT_TRUE(Find<QRadioButton>(panel, "RadioButton2")->styleSheet().contains(QStringLiteral("blue")));
    auto* combo = Find<QComboBox>(panel, "ComboBox3");
    ASSERT_GT(combo->count(), 0);
    // The shown text is item 0 with three leading spaces. After picking index 2 and emitting
    // activated, the list is rebuilt and shows item 0 again.
    EXPECT_EQ(combo->currentText(), QStringLiteral("   ") + combo->itemText(0));
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("   ") + combo->itemText(0));  // rebuilt on a pick
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Jeudi 13 Mars 2025")));
    // From 23:59:59 to midnight, so the tick moves the caption from Thursday to Friday.
    now = QDateTime(QDate(2025, 3, 14), QTime(0, 0, 0));
    panel->ClockTick();
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Vendredi 14 Mars 2025"))) << window.windowTitle().toStdString();
}

// Every input has a name a screen reader can say; texts from files stay plain.
TEST_F(HomePage, EveryInputHasAnAccessibleName) {
    TFMainForm window(home_.path(), [] { return CivilDate{2025, 3, 14}; }, nullptr,
                      [] { return QDateTime(QDate(2025, 3, 14), QTime(10, 5)); });
    window.show();
    int inputs = 0;
    // Counts every input among the window's descendants: spin boxes, line edits, combo boxes,
    // plain text edits, buttons and MonthGrid. Qt's internal "qt_" children are skipped, as are
    // the line edits inside spin boxes and combo boxes, which their parent names.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                           qobject_cast<QAbstractButton*>(w) || qobject_cast<MonthGrid*>(w);
        if (!input || w->objectName().startsWith(QStringLiteral("qt_")) || (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget())) ||
            (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())))
            continue;
        ++inputs;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        // The accessible name must hold more than blanks.
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
    }
    // More than 30 inputs, so the loop cannot pass by finding almost none.
    EXPECT_GT(inputs, 30);
    // These labels show texts read from files, so they must use plain text and never render markup
    // from a file.
    for (const char* name : {"Label40", "Label9", "Label3", "Label6", "Label13", "Panel8"})
        EXPECT_EQ(Find<QLabel>(window.Panel(), name)->textFormat(), Qt::PlainText) << name;
}


// A place that lacks a letter or a field says what is missing, and keeps its
// previous line in the current place file.
TEST_F(HomePage, AnIncompletePlaceSaysWhatIsWrong) {
    // Breaks fields of the stored Paris place and checks the messages in Memo2. The file's stored
    // latitude must not change meanwhile.
    auto panel = Open(QDateTime(QDate(2024, 11, 12), QTime(10, 0)));
    const std::string stored = ReadCurrentPlace(home_.path()).place.line.latitudeText;
    auto* latitude = Find<QLineEdit>(panel.get(), "Edit1");
    // A latitude without N or S. editingFinished is emitted by hand, since setText does not emit
    // it.
    latitude->setText(QString::fromUtf8("48°52'"));
    emit latitude->editingFinished();
    QString memo = Memo(panel.get(), "Memo2").simplified();
    EXPECT_TRUE(memo.contains(QString::fromUtf8("La latitude 48°52' doit finir par N (Nord) ou S (Sud)"))) << memo.toStdString();
    EXPECT_FALSE(memo.contains(QStringLiteral("Choisissez une ville"))) << memo.toStdString();
    // The invalid latitude is not written back; the file keeps its previous line.
    EXPECT_EQ(ReadCurrentPlace(home_.path()).place.line.latitudeText, stored);
    // An empty gmt offset adds a second message, and both must show together.
    Find<QLineEdit>(panel.get(), "Edit3")->clear();
    emit Find<QLineEdit>(panel.get(), "Edit3")->editingFinished();
    memo = Memo(panel.get(), "Memo2").simplified();
    EXPECT_TRUE(memo.contains(QString::fromUtf8("doit finir par N (Nord)"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QString::fromUtf8("Indiquez le décalage gmt de PARIS (75)"))) << memo.toStdString();
    // With both fields repaired, one editingFinished brings the times table back.
    latitude->setText(QString::fromUtf8("48°52'N"));
    Find<QLineEdit>(panel.get(), "Edit3")->setText(QStringLiteral("1"));
    emit latitude->editingFinished();
    EXPECT_TRUE(Memo(panel.get(), "Memo2").contains(QStringLiteral("Lever du soleil")));
}

// The civil year box counts as history does: down from 1 comes -1, then down
// to the first year of the count; a date beyond its month steps down to the
// month's last day, never forward.
TEST_F(HomePage, TheYearArrowOverYearZeroAndStepsDownFromAnImpossibleDate) {
    // The box shows historical years, so there is no year 0. Box -1 is Civil year 0, and box -3761
    // is Civil -3760, the first Hebrew year.
    auto panel = Open(QDateTime(QDate(2024, 11, 12), QTime(10, 0)));
    auto* year = Find<QSpinBox>(panel.get(), "SpinEdit5");
    year->setValue(1);
    EXPECT_EQ(panel->Civil(), (CivilDate{1, 11, 12}));
    // One step down from 1 skips 0 and shows -1, while Civil() reports year 0.
    year->stepBy(-1);
    EXPECT_EQ(year->value(), -1);
    EXPECT_EQ(year->text(), QStringLiteral("-1"));
    EXPECT_EQ(panel->Civil(), (CivilDate{0, 11, 12}));
    EXPECT_TRUE(Text(panel.get(), "Label7").endsWith(QStringLiteral(" -1")));
    year->stepBy(1);
    EXPECT_EQ(panel->Civil(), (CivilDate{1, 11, 12}));
    year->stepBy(-1);
    // The step is clamped at the box's lowest value, -3761: Civil year -3760, Hebrew year 1.
    year->stepBy(-5000);
    EXPECT_EQ(year->text(), QStringLiteral("-3761"));
    EXPECT_EQ(panel->Civil(), (CivilDate{-3760, 11, 12}));
    EXPECT_EQ(Find<QSpinBox>(panel.get(), "SpinEdit8")->value(), 1);
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("0"));
    // Typing 0 and pressing Return is refused, so the year keeps -3760.
    QTest::keyClick(year, Qt::Key_Return);  // no year 0: the year stays
    EXPECT_EQ(panel->Civil(), (CivilDate{-3760, 11, 12}));

    // 31 January 2025, then month 2, gives the impossible 31 February. One step down sets the
    // month's last day, 28 February, not a day in March.
    year->setValue(2025);
    Find<QSpinBox>(panel.get(), "SpinEdit9")->setValue(1);
    Find<QSpinBox>(panel.get(), "SpinEdit3")->setValue(31);
    Find<QSpinBox>(panel.get(), "SpinEdit9")->setValue(2);  // 31 February: incorrect
    ASSERT_TRUE(Find<QLabel>(panel.get(), "Label56")->isVisibleTo(panel.get()));
    Find<QSpinBox>(panel.get(), "SpinEdit3")->stepBy(-1);
    EXPECT_EQ(panel->Civil(), (CivilDate{2025, 2, 28}));
    // 30 Adar I of 5784, then the year 5785 whose Adar has 29 days.
    panel->HebrewFieldChange(3, 5784);
    panel->HebrewFieldChange(2, kAdarI);
    panel->HebrewFieldChange(1, 30);
    panel->HebrewFieldChange(3, 5785);
    ASSERT_TRUE(Find<QLabel>(panel.get(), "Label55")->isVisibleTo(panel.get()));
    Find<QSpinBox>(panel.get(), "SpinEdit6")->stepBy(-1);
    EXPECT_EQ(panel->Hebrew(), (HebrewDate{5785, kAdarI, 29}));
}

// Enlarged, the list of important days covers the boxes above it: the page
// keeps its height and the bottom bar stays on a 1366x768 screen.
TEST_F(HomePage, TheImportantDaysGrowWithinThePage) {
    // A click on Memo1 enlarges it by at least 200 pixels over the boxes above it and hides
    // GCalendar1; a second click restores both.
    const auto shown = MaximisedOn1366();
    TFMainForm& window = *shown;
    TodayPanel* panel = window.Panel();
    auto* memo1 = Find<QPlainTextEdit>(panel, "Memo1");
    auto* bar = Find<QWidget>(panel, "Panel4");
    const int small = memo1->height();
    QTest::mouseClick(memo1->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    window.grab().save(QStringLiteral("/tmp/almavor-home-important-days.png"));
    EXPECT_GE(memo1->height(), small + 200);
    EXPECT_FALSE(Find<QWidget>(panel, "GCalendar1")->isVisible());
    // The panel still fills the central widget exactly, so the enlarged list makes nothing scroll.
    EXPECT_EQ(panel->height(), window.centralWidget()->height());  // no scrolling
    // The bottom of Panel4, mapped into window coordinates, must stay within the window's height.
    EXPECT_LE(panel->mapTo(&window, bar->geometry().bottomLeft()).y(), window.height());
    QTest::mouseClick(memo1->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(memo1->height(), small);
    EXPECT_TRUE(Find<QWidget>(panel, "GCalendar1")->isVisible());
}

// The feast and reading names of the day labels are shown without the
// dashes that fill them in the name table.
TEST_F(HomePage, DayLabelsWithoutFillerDashes) {
    // Four dates, each on a fresh panel. None of the day labels may show "--".
    for (const QDate day : {QDate(2025, 3, 10), QDate(2025, 3, 14), QDate(2025, 4, 13), QDate(2024, 12, 26)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        auto panel = Open(QDateTime(day, QTime(10, 0)));
        for (const char* name : {"Label13", "Label6", "Label5", "Label3", "Label4", "Label30", "Label10", "Label11",
                                 "Label21", "Label22", "Label23", "Label24"})
            EXPECT_FALSE(Text(panel.get(), name).contains(QStringLiteral("--"))) << name << " "
                                                                                  << Text(panel.get(), name).toStdString();
    }
}

// The count-down line stands at the height of the row it counts down to, and
// the star column has the table's colours.
TEST_F(HomePage, TheCountDownFollowsTheRowOfTheNextMoment) {
    // At 5:00 the next moment is dawn. The top of Memo9 must sit within one line spacing of the
    // dawn row in Memo2, both now and after a tick in the afternoon.
    auto panel = Open(QDateTime(QDate(2024, 11, 12), QTime(5, 0)));
    panel->show();
    QApplication::processEvents();
    auto* memo2 = Find<QPlainTextEdit>(panel.get(), "Memo2");
    auto* memo9 = Find<QWidget>(panel.get(), "Memo9");
    // Finds the first block of Memo2 whose trimmed text starts with the prefix and returns its top
    // in panel coordinates, or -1 if none does.
    const auto rowTop = [&](const QString& start) {
        for (QTextBlock b = memo2->document()->begin(); b.isValid(); b = b.next())
            if (b.text().trimmed().startsWith(start))
                return memo2->viewport()->mapTo(panel.get(), memo2->cursorRect(QTextCursor(b)).topLeft()).y();
        return -1;
    };
    const auto countDownTop = [&] { return memo9->mapTo(panel.get(), QPoint(0, 0)).y(); };
    const int dawn = rowTop(QStringLiteral("Aube"));
    ASSERT_GT(dawn, 0);
    EXPECT_NEAR(countDownTop(), dawn, memo2->fontMetrics().lineSpacing());
    now_ = QDateTime(QDate(2024, 11, 12), QTime(13, 0));  // in the afternoon
    panel->ClockTick();
    QApplication::processEvents();
    // The text of Memo9 before " dans" names the next moment, which is used to find its row.
    const QString next = Memo(panel.get(), "Memo9").section(QStringLiteral(" dans"), 0, 0);
    const int afternoon = rowTop(next);
    EXPECT_GT(afternoon, dawn) << next.toStdString();
    EXPECT_NEAR(countDownTop(), afternoon, memo2->fontMetrics().lineSpacing());
    // The star column on the table's background.
    auto* memo5 = Find<QPlainTextEdit>(panel.get(), "memo5");
    // Compares a pixel near memo5's bottom-left with one near Memo2's bottom-right, each 3 pixels
    // in so the frames are skipped.
    const QImage stars = memo5->grab().toImage(), table = memo2->grab().toImage();
    EXPECT_EQ(stars.pixelColor(2, stars.height() - 3), table.pixelColor(table.width() - 3, table.height() - 3));
}


// The text page lists N + 1 anniversaries; the combo shows N.
TEST_F(HomePage, TheTextPageListsOneAnniversaryMore) {
    auto panel = Open(QDateTime(QDate(2024, 11, 12), QTime(10, 0)));
    // A count of 5 gives 5 entries in the combo box.
    Find<QSpinBox>(panel.get(), "SpinEdit7")->setValue(5);
    EXPECT_EQ(Find<QComboBox>(panel.get(), "ComboBox3")->count(), 5);
    // Builds the text page from the panel's texts and finds the anniversaries heading, then the
    // next heading after it.
    const std::vector<std::string> lines = BuildHomePageText(panel->PageTexts());
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("    5 PROCHAIN(S) ANNIVERSAIRE(S) ", 0) == 0;
    });
    ASSERT_NE(heading, lines.end());
    const auto next = std::find_if(heading + 1, lines.end(), [](const std::string& l) {
        return l.rfind("    DATE DE BAR-MITSVA ", 0) == 0;
    });
    // Lines strictly between the two headings number next - heading - 1, which must be 6: the text
    // page lists one anniversary more than the combo box's 5.
    EXPECT_EQ(next - heading - 1, 6);
}

}  // namespace
}  // namespace almavor
