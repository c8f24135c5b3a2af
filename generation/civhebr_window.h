// The year-calendar window: whole years for one place, day by day, civil to
// Hebrew or Hebrew to civil (fixed by the menu item that opens it). The
// simplest calendar is written as text into the window; the other kinds are
// files (dates tables, workbooks, web pages, phone calendars, the community
// calendar). "Calculer" asks its questions (civhebr_logic.h), then runs the
// calendar with a progress box that can cancel it.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "calendar_run.h"
#include "civhebr_logic.h"
#include "date_checks.h"
#include "program_context.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace almavor {

// What the window takes from the main window.
struct CivHebrContext : ProgramContext {
    std::string summerTimeMode;
    std::string cityFileName = kPlacesFile;  // lieu.cal or lieu_all.cal
    PlaceLine place;                         // the main window's place, when lieuinim.cal is missing
    std::string mainOpinion = kOpinionOrMeir;
    bool hilloulotByConfig = false;  // the configuration's category HP
    // diasporaMode is shared with the main window.
    std::function<void(bool diaspora)> setDiaspora;
    // A computation runs: the main window's clock waits.
    std::function<void(bool busy)> setBusy;
    // The run itself (RunCalendar unless a test gives another).
    std::function<CalendarRunResult(const CalendarRunRequest&, const CalendarProgress&)> run;
};

// The home page's year and place, for its two year-calendar buttons.
struct CivHebrOpening {
    int year = 0;  // civil or Hebrew, by direction
    PlaceLine place;
    std::string opinion;
    bool operator==(const CivHebrOpening&) const = default;
};

class TFCivHebr : public QWidget {
    Q_OBJECT
public:
    TFCivHebr(const CivHebrContext& context, CalendarDirection direction, QWidget* parent = nullptr);

    CalendarDirection Direction() const { return direction_; }
    // The Bar-Mitsva calendar or table of the menu (civil direction).
    void SetUpBarMitsva(BarMitsvaBuild build);
    BarMitsvaBuild BarMitsva() const { return barMitsva_; }
    // The home page's year and place, "Horaires" on, destination "Memo",
    // then the text calendar.
    void OpenOnPlace(const CivHebrOpening& opening);
    // Everything the window holds, for "Calculer".
    CalculateInput Inputs() const;
    QPlainTextEdit* DirectionMemo() const;
    void ShowMemoLines(const std::vector<std::string>& lines, bool calendar);
    std::vector<std::string> MemoLines() const;
    bool Running() const { return running_; }

    // Handlers, one per control event.
    void SpinEdit5Change(int value);
    void CheckBox1Click();
    void CheckBox4Click();
    void CheckBox8Click();
    void GenderClick(bool girl);
    void ComboBox1Change(const QString& country);
    void ComboBox2Change(const QString& city);
    void ComboBox3Change(const QString& opinion);
    void ComboBox5Change(int kind);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Button1Click();
    void Button2Click();
    void Button4Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The window, one builder per group box (civhebr_window_layout.cpp).
    void BuildLayout();
    QGroupBox* BuildYearBox();
    QGroupBox* BuildOptionsBox();
    QGroupBox* BuildPlaceBox();
    QGroupBox* BuildShabbatBox();
    QGroupBox* BuildOutputBox();
    QWidget* BuildButtons();
    void ConnectHandlers();

    void ShowPlace(const PlaceLine& place, const std::string& opinion);
    void LoadPlace();
    void ReloadCities();
    void RefreshYears();
    void RefreshSummerRemark();
    void FillCities(const QString& country);
    int CivilYear() const;
    // Shows the answers of the questions and runs the request.
    void RunRequest(const CalendarRunRequest& request);
    void ApplyStep(const CalculateStep& step);

    CivHebrContext context_;
    CalendarDirection direction_;
    BarMitsvaBuild barMitsva_ = BarMitsvaBuild::None;
    CalendarCityList cities_;
    int previousYear_ = 0;
    bool updating_ = false, running_ = false;

    QLabel *label1_ = nullptr, *placeHeading1_ = nullptr, *placeHeading2_ = nullptr, *eastWestLabel_ = nullptr;
    QSpinBox *spinEdit5_ = nullptr, *spinEdit6_ = nullptr, *spinEdit3_ = nullptr, *spinEdit4_ = nullptr;
    QSpinBox *spinEdit1_ = nullptr, *spinEdit2_ = nullptr, *spinEdit7_ = nullptr, *estouest_ = nullptr;
    QComboBox *comboBox1_ = nullptr, *comboBox2_ = nullptr, *comboBox3_ = nullptr, *comboBox4_ = nullptr;
    QComboBox *comboBox5_ = nullptr, *comboBox6_ = nullptr, *comboBox7_ = nullptr;
    QCheckBox *checkBox1_ = nullptr, *checkBox2_ = nullptr, *checkBox3_ = nullptr, *checkBox4_ = nullptr;
    QCheckBox *checkBox7_ = nullptr, *checkBox8_ = nullptr, *checkBox9_ = nullptr, *checkBox10_ = nullptr;
    QCheckBox *checkBox11_ = nullptr, *checkBox12_ = nullptr, *checkBox13_ = nullptr;
    QCheckBox* checkBox14_ = nullptr;  // the daily times in the phone calendars' iCalendar file
    QLineEdit *edit1_ = nullptr, *edit3_ = nullptr, *edit4_ = nullptr, *edit5_ = nullptr;
    QRadioButton *radioButton1_ = nullptr, *radioButton2_ = nullptr, *radioButton3_ = nullptr;
    QPlainTextEdit *memo1_ = nullptr, *memo3_ = nullptr;
    std::vector<std::string> memoLines_[2];  // the last run's lines of Memo1 and Memo3, as saved and printed
    QPushButton *button1_ = nullptr, *button2_ = nullptr, *button3_ = nullptr, *button4_ = nullptr;
    QPushButton *speedButton1_ = nullptr, *speedButton2_ = nullptr;
    QTimer* timer1_ = nullptr;
};

}  // namespace almavor
