// The main window: its menus open the tool windows and switch the options
// the whole program uses; its panel shows today's dates.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <functional>

#include "calendar_state.h"
#include "date_checks.h"
#include "conversion_windows.h"
#include "feasts_window.h"
#include "startup.h"
#include "today_panel.h"

class QAction;
class QLabel;

namespace almavor {



class TFMainForm : public QMainWindow {
    Q_OBJECT
public:
    TFMainForm(const std::filesystem::path& programFolder, std::function<CivilDate()> today, QWidget* parent = nullptr,
               std::function<QDateTime()> now = {});
    TodayPanel* Panel() const { return panel_; }

    CalendarState& State() { return state_; }
    bool Diaspora() const { return diaspora_; }
    const std::string& SummerTimeMode() const { return settings_.summerTimeMode; }
    TFFetes* FeastsWindow() const { return feasts_; }
    TFNCH1* CivilConversionWindow() const { return civilConversion_; }
    TFHebr1* HebrewConversionWindow() const { return hebrewConversion_; }
    // False when the user ended the program at start (contradictory settings).
    bool Started() const { return started_; }

    // Menu handlers.
    void OpenFeasts(int mode);
    void OpenConversion();
    void DiasporaClick(bool diaspora);
    void SummerModeClick(int mode);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CloseToolWindows();
    // The mode chosen (menus, state, config.dta, the open lists).
    void ApplyDiaspora(bool diaspora);
    void UpdateCaption();

    std::filesystem::path folder_;
    std::function<CivilDate()> today_;
    CalendarState state_;
    StartupSettings settings_;
    TodayLines todayLines_;
    bool diaspora_ = true;
    bool started_ = true;
    QPointer<TFFetes> feasts_;
    QPointer<TFNCH1> civilConversion_;
    QPointer<TFHebr1> hebrewConversion_;
    QAction *diasporaAction_, *israelAction_;
    QAction* summerActions_[3];
    TodayPanel* panel_ = nullptr;
};

}  // namespace almavor
