// The zmanim calculation window "Calcul des horaires de la journée juive
// selon la date, la localité et l'opinion rabbinique": a place, an opinion,
// dates, columns and the fine options of the engine, then a table run. The
// table itself is shown by the table window: this window only emits it
// (tableReady), and asks for the table window with showTableWindow and
// closeBoth. What it decides lives in calc_logic.h; the groups of controls
// are built in calc_window_panels.cpp.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include "batch_pages.h"
#include "calc_logic.h"
#include "date_checks.h"
#include "places.h"
#include "program_context.h"
#include "time_table.h"
#include "zmanim_state.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace almavor {

// The largest client area of the window: with its frame and the task bar it
// fits a 1366 x 768 screen.
inline constexpr int kFormMaxWidth = 1040, kFormMaxHeight = 662;

class TFcalcH : public QWidget {
    Q_OBJECT
public:
    using TableBuilder = std::function<TimeTable(ZmanimContext&, const TableOptions&,
                                                 const std::function<bool(int, int)>& progress)>;
    struct Context : ProgramContext {
        // The program's engine options (copied from the controls on every
        // change); the window keeps its own when none is given.
        ZmanimContext* zmanim = nullptr;
        std::string summerTimeMode = kSummerModeChanges;
        // The table builder (BuildRunTable when empty: by the kind of the run).
        TableBuilder build;
    };
    explicit TFcalcH(const Context& context, QWidget* parent = nullptr);
    ~TFcalcH() override;

    // The state of the controls, and the controls set from a state.
    CalcControls Controls() const;
    void ShowControls(const CalcControls& controls);
    const ZmanimContext& Zmanim() const { return *zmanim_; }
    // The "ledra" sequence is under way (a run or a pause).
    bool LedraRunning() const { return ledraStep_ >= 0; }

    // Handlers of the controls.
    // "Calcul année civile" / "Calcul année hébr.": the table, or the series
    // of the checked radio of "Tableaux en série".
    void RunClick();
    void BackToGridClick();          // "Retour à la grille"
    void SaveClick();                // "Enregister"
    void PrintClick();               // "Imprimer"
    void CloseClick();               // "Fermer"
    void LedraClick();               // "Calcul horaires est-ouest-secondes pour ledra"
    void ThisYearClick();            // "Cette année"
    void HebrewModeClick(bool checked);
    void CivilModeClick(bool checked);
    void HebrewYearChange(int index);
    void DateChange(int index);
    void HourShiftChange(int value);
    void SummerDatesClick(bool checked);
    void OpinionChange(int index);
    void DaysChange(int index);
    void LayoutClick(bool checked);
    void CountryChange(int index);
    void CityChange(int index);
    void SavePlaceClick();           // "Enregistrer cette localité"
    void DeletePlaceClick();         // "Supprimer cette localité"
    void SelectAllClick();           // "Tout sélectionner"
    void DeselectClick();            // "Désélectionner"
    void TenthHourClick(bool checked);
    void HametsClick(bool checked);
    void ActivationClick();          // "ACTIVATION du choix des paramètres spécifiques"
    void HalakhaClick();             // " à la HALAKHA "
    void BureauClick();              // "      au B d L      "
    void HoumraClick(bool checked);
    void Round2930Click(bool checked);
    void SecondsClick(bool checked);
    void OptionClick(bool checked);  // the other option boxes and the refraction list
    void TossefetDefaultClick(bool checked);
    void UserAngleEdit(int index);
    void UserAngleDefaultClick(int index);
    void AngleWarningClick();        // the red memo: every angle back to its default
    void HomeOpinionChange(int index);
    void BatchClick();               // "Contruit 4 fic + plaq"
    // The checked radio of "Tableaux en série".
    BatchKind CheckedBatchKind() const;

signals:
    void tableReady(const almavor::TimeTable& table);
    void showTableWindow();
    void closeBoth();
    void handOffAllColumns();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builders of the groups (calc_window_panels.cpp).
    QGroupBox* BuildDates();
    QGroupBox* BuildOpinion();
    QGroupBox* BuildDays();
    QGroupBox* BuildPlace();
    QGroupBox* BuildColumns();
    QGroupBox* BuildOptions();
    QGroupBox* BuildTossefet();
    QGroupBox* BuildUserAngles();
    QGroupBox* BuildHomeOpinion();
    QWidget* BuildButtons();
    QGroupBox* BuildBatch();

    // Every change ends here: the engine options, the notice, what is shown.
    void Changed();
    void RefreshNotice();
    void RefreshColumnCaptions();
    void RefreshEnabled();
    void WriteSettings();
    void ReadSettings();
    void FillCountries();
    void FillCities(const std::string& country);
    std::filesystem::path PlacesFile() const;
    void StartLedraRun();
    void LedraNext();
    void StopLedra();
    // One run; false when refused, cancelled or stopped by a question.
    bool Run();
    // Steps 1 to 8 of a run (the tossefet questions, the layout, the
    // refusals, the settings, the hour shift); false when the run stops.
    bool PrepareWindowRun(CalcControls& controls, TableOptions& options);
    // A series of "Tableaux en série", or the four files.
    void RunBatch(BatchKind kind);
    void RunFourFiles();
    // The message of a series, and its lines in the table window.
    void ShowBatchResult(const BatchResult& result, const TableOptions& options);

    Context context_;
    ZmanimContext ownZmanim_;
    ZmanimContext* zmanim_;
    std::vector<PlaceLine> places_;
    std::string placesFileName_ = kPlacesFile;
    bool updating_ = true;  // until the form is built and filled
    bool optionsActive_ = false;
    bool running_ = false;
    bool closeAfterRun_ = false;
    // The "ledra" sequence: step 0..2 of the three longitudes, -1 when idle.
    int ledraStep_ = -1;
    std::array<std::string, 3> ledraLongitudes_;
    std::string ledraLatitude_, ledraCityLongitude_;
    QTimer* ledraTimer_ = nullptr;

    // Dates.
    QRadioButton *hebrewMode_ = nullptr, *civilMode_ = nullptr;
    QComboBox* hebrewYear_ = nullptr;
    QPushButton* thisYear_ = nullptr;
    QComboBox *fromDay_ = nullptr, *fromMonth_ = nullptr, *fromYear_ = nullptr;
    QComboBox *toDay_ = nullptr, *toMonth_ = nullptr, *toYear_ = nullptr;
    QSpinBox *hourShift_ = nullptr, *increment_ = nullptr;
    QCheckBox *summerDates_ = nullptr, *withFeasts_ = nullptr, *fullDate_ = nullptr;
    QLabel* notice_ = nullptr;
    // Opinion, days and layout.
    QComboBox *opinion_ = nullptr, *days_ = nullptr;
    QRadioButton* layouts_[3] = {};
    QCheckBox* allEntries_ = nullptr;
    // Place.
    QComboBox *country_ = nullptr, *city_ = nullptr;
    QLineEdit *latitude_ = nullptr, *longitude_ = nullptr, *gmt_ = nullptr;
    QPushButton *savePlace_ = nullptr, *deletePlace_ = nullptr;
    // Columns.
    QCheckBox* columns_[kTimeColumnCount] = {};
    QCheckBox *tenthHour_ = nullptr, *hamets_ = nullptr;
    QComboBox* hametsBounds_ = nullptr;
    // Specific parameters.
    QPushButton *activation_ = nullptr, *halakha_ = nullptr, *bureau_ = nullptr;
    QLabel* conformes_ = nullptr;
    QCheckBox *houmra_ = nullptr, *round2930_ = nullptr, *seconds_ = nullptr, *decimal_ = nullptr;
    QCheckBox *sunCentre_ = nullptr, *trace_ = nullptr, *iteration_ = nullptr;
    QComboBox* refraction_ = nullptr;
    // Shabbat entry and user angles.
    QSpinBox* tossefet_ = nullptr;
    QRadioButton* tossefetDefault_ = nullptr;
    QGroupBox* anglesGroup_ = nullptr;
    QLineEdit* angles_[5] = {};
    QRadioButton* angleDefaults_[5] = {};
    QLabel* angleWarning_ = nullptr;
    // Home opinion, buttons, batch controls.
    QComboBox* homeOpinion_ = nullptr;
    QPushButton *run_ = nullptr, *ledra_ = nullptr;
    QRadioButton* batchKinds_[11] = {};
    QCheckBox *web_ = nullptr, *actuj_ = nullptr;
    QLineEdit* shemaAngle_ = nullptr;
};

}  // namespace almavor
