// The home page: today's dates (or the date the user picks), the notes of the
// day and of the week, the coming Chabbat, the year's characteristics, the
// moon, the times of the day for the chosen place with the next significant
// moment and a live clock, the next anniversaries of the date, the
// Bar/Bat-Mitsva of a child born that day and the important days of a year.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include "calendar_state.h"
#include "day_information.h"
#include "day_page.h"
#include "home_page_text.h"
#include "panel_logic.h"
#include "places.h"
#include "program_context.h"
#include "zmanim_state.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace almavor {

class TGCalendar;
class THCalend;

class TodayPanel : public QWidget {
    Q_OBJECT
public:
    struct Context : ProgramContext {
        CalendarState* state = nullptr;
        std::function<QDateTime()> now;  // the clock (tests set their own)
        std::string summerTimeMode;
        bool dravel = false;
    };
    TodayPanel(const Context& context, QWidget* parent = nullptr);

    // The displayed date.
    CivilDate Civil() const { return civil_; }
    HebrewDate Hebrew() const { return hebrew_; }
    bool ShowingToday() const;
    bool Diaspora() const { return context_.diaspora; }
    int PrintSize() const;

    void ShowToday();
    void RecomputePanel();
    void ReturnToToday();
    void SetDiaspora(bool diaspora);
    void SetSummerTimeMode(const std::string& mode);
    // The mode the country of the place gives (Israël: Israel rules).
    void FollowCountryMode();
    // What the page shows now, for its text version.
    HomePageTexts PageTexts() const;
    // The place shown and its places file, and the year of the important
    // days (Hebrew, or the civil year beside it): the year-calendar buttons.
    Place ShownPlace() const { return PanelPlace(); }
    const std::string& PlacesFileName() const { return current_.placesFile; }
    int ListYear(bool hebrew) const;
    // A computation of another window or a modal box is running: the clock
    // and the idle timer skip their ticks.
    void SetBusy(bool busy) { busy_ = busy; }

    // Handlers.
    void CivilFieldChange(int element, int value);
    void HebrewFieldChange(int element, int value);
    void ClockTick();
    void IdleMinute();
    void CountryChange(const QString& country);
    void CityChange(const QString& city);
    void SummerClick(bool summer);
    void CityFileClick(bool all);

signals:
    void diasporaChanged(bool diaspora);
    // The moon picture or the moon word was clicked: the moon animation.
    void moonClicked();
    // The clock struck a full hour: the page shows today again (a new day after midnight).
    void hourStruck();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The page gives its wrapped day lines the room its columns have; a scroll area
    // around it then only scrolls when the screen is below the page's minimum size.
    bool hasHeightForWidth() const override { return false; }
    int heightForWidth(int) const override { return -1; }

signals:
    void closeRequested();
    // "Calendrier civil hébr" / "Calendrier hébr cvil".
    void yearCalendarRequested(bool hebrew);
    // The two buttons of the text version of the page.
    void printPageRequested();
    void showPageRequested();

private:
    void ShowClock(const QTime& t);
    void PlaceRowStar(QLabel* star, bool shown, const QString& rowStart);
    // The page, one builder per group box (today_panel_layout.cpp).
    void BuildLayout();
    QLayout* BuildTitle();
    QGroupBox* BuildDateBox();
    QGroupBox* BuildDayBox();
    QGroupBox* BuildYearBox();
    QGroupBox* BuildPlaceBox();
    QGroupBox* BuildTimesBox();
    QGroupBox* BuildMonthBox();
    QGroupBox* BuildAnniversaryBox();
    QGroupBox* BuildSeasonalBox();
    QGroupBox* BuildImportantDaysBox();
    QWidget* BuildBottomBar();
    void ConnectHandlers();
    void ShowDate(const CivilDate& civil, const HebrewDate& hebrew, bool byUser);
    void FillDateFields();
    void RefreshLabels();
    void RefreshDayLabels();
    void DrawTimes();
    void DrawTimesTable(int countDownRow, bool star);
    void PlaceChabbatStars();
    void PlaceCountDown();
    void UpdateNextMoment();
    Place PanelPlace() const;
    void SetMode(bool diaspora);
    void StyleChoice(QRadioButton* chosen, QRadioButton* other);
    std::vector<QWidget*> HiddenByAnIncorrectDate(bool civilSide) const;
    void ShowIncorrectDate(bool civilSide);
    void NameInputs();
    void BuildAnniversaries();
    void BuildBarMitsva();
    void BuildImportantDays(int hebrewYear);
    void ToggleImportantDaysSize();
    void LoadCities();
    double GmtHours() const;
    double NowHours() const;

    static constexpr int kSmallMemo1 = 76;  // least height of the list of important days

    Context context_;
    CivilDate civil_{};
    HebrewDate hebrew_{};
    CurrentPlace current_;
    std::vector<PlaceLine> places_;
    DayInformationTexts info_;
    std::vector<std::string> anniversaryLines_;  // N + 1 lines; the combo shows N
    DayPage page_;
    TimesTable table_;
    bool timesComputed_ = false;
    double summerOffset_ = 0;
    IdleReturn idle_;
    int lastHour_ = -1;
    bool guard_ = false, started_ = false, busy_ = false, incorrect_ = false;
    bool blink_ = false;
    int countDownRow_ = -1;                           // the row with the count-down under it
    bool importantDaysTall_ = false;                  // the list covers the boxes above it
    std::vector<QWidget*> coveredByImportantDays_;  // the month grids, anniversaries and seasonal hours
    bool modeShown_ = false;  // the rule buttons were styled once  // the count-down to the Chabbat entry blinks red and blue

    // Controls, by their names.
    QLabel *label27_, *label29_, *image4_, *label28_, *label13_, *label20_, *label9_, *label7_, *label8_, *label46_;
    QLabel *label6_, *label5_, *label3_, *label4_, *label30_, *label10_, *weekLabels_[5], *yearLabels_[8];
    QLabel *label31_, *label57_, *label55_, *label56_, *label32_, *label37_, *label26_, *panel8_;
    QLabel *label39_, *label40_, *label44_, *label36_, *memo6_, *memo7_, *image2_, *panel7_, *label2_;
    QLabel* nextStar_ = nullptr;  // the red star of the next moment, over the star column
    QSpinBox *civilDay_, *civilMonth_, *civilYear_, *hebrewDay_, *hebrewMonth_, *hebrewYear_;
    QSpinBox *spinEdit7_, *spinEdit1_, *spinEdit2_, *spinEdit4_;
    QLineEdit *edit5_, *edit13_, *edit7_, *edit6_, *edit14_, *edit11_, *edit9_, *edit10_;
    QLineEdit *edit1_, *edit2_, *edit3_, *edit4_;
    QPushButton *speedButton2_, *speedButton3_, *button5_;
    TGCalendar* gcalendar_;
    THCalend* hcalendar_;
    QComboBox *comboBox1_, *comboBox2_, *comboBox3_;
    QRadioButton *radio1_, *radio2_, *radio3_, *radio4_, *radio5_, *radio6_;
    QCheckBox *checkBox2_, *checkBox3_;
    QPlainTextEdit *memo1_ = nullptr, *memo2_ = nullptr, *memo5_ = nullptr, *memo9_ = nullptr, *memo10_ = nullptr,
                   *memo11_ = nullptr;
    QLabel *memo3_, *memo4_;
    QTimer *timer4_, *timer1_;
};

}  // namespace almavor
