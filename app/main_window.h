// The main window: its menus open the tool windows and the documents, switch
// the options the whole program uses, and show the text version of the home
// page; its panel shows today's dates.
//
// One tool window at a time: before a menu item opens a window, every other
// tool window is closed and destroyed. They fall in three groups: the zmanim
// windows, the year-calendar window, and all the others (conversion, feasts,
// almanac, family and document windows). The main window itself stays.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "calendar_state.h"
#include "date_checks.h"
#include "conversion_windows.h"
#include "document_texts.h"
#include "feasts_window.h"
#include "startup.h"
#include "almanac.h"
#include "calc_window.h"
#include "civhebr_window.h"
#include "family_rules.h"
#include "family_windows.h"
#include "table_window.h"
#include "today_panel.h"
#include "zmanim_state.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace almavor {

// The tooltip of a menu item whose window is not part of the program yet.
inline constexpr const char* kComingLater = "Disponible dans une prochaine version";

class TFMainForm : public QMainWindow {
    Q_OBJECT
public:
    TFMainForm(const std::filesystem::path& programFolder, std::function<CivilDate()> today, QWidget* parent = nullptr,
               std::function<QDateTime()> now = {});
    // The tool windows go first: they work on records of this window.
    ~TFMainForm() override;
    TodayPanel* Panel() const { return panel_; }

    CalendarState& State() { return state_; }
    bool Diaspora() const { return diaspora_; }
    const std::string& SummerTimeMode() const { return settings_.summerTimeMode; }
    TFFetes* FeastsWindow() const { return feasts_; }
    TFNCH1* CivilConversionWindow() const { return civilConversion_; }
    TFHebr1* HebrewConversionWindow() const { return hebrewConversion_; }
    // False when the user ended the program at start (contradictory settings).
    bool Started() const { return started_; }
    // The text version of the page ("Memo8") or the acknowledgements are shown.
    bool PageShown() const;
    QPlainTextEdit* PageArea() const { return memo8_; }
    // The tool windows open now.
    std::vector<QWidget*> ToolWindows() const;

    enum class ToolGroup { Zmanim, YearCalendar, Others };
    // Closes and destroys every tool window, of every group.
    void CloseToolWindows();
    // A tool window just created: closed by the next one.
    void AddToolWindow(ToolGroup group, QWidget* window);

    // Menu handlers.
    void OuvrirClick();
    void OpenFeasts(int mode);
    void OpenConversion();
    // "Horaires en tous lieux du globe": the calculation window and its table
    // window; "Lieux géographiques": the places editor.
    void OpenZmanim();
    void OpenPlaces();
    TFcalcH* ZmanimWindow() const { return calc_; }
    // The almanac tables ("Di&vers", "Anal&yse"), the year-type, Omer,
    // Chemita/Yovel and moon windows, the family registers and the mailing.
    void OpenAlmanac(AlmanacTableKind kind);
    enum class YearWindow { Type, Omer, Yovel, Moon };
    void OpenYearWindow(YearWindow which);
    void OpenRegister(FamilyRecordKind kind);
    void OpenEvents();
    void OpenConsultation();
    void OpenMailing(bool maintenance);
    TFMemH* TableWindow() const { return table_; }
    // The year-calendar window: "&Calendriers" in either direction, the
    // Bar-Mitsva calendar and table, and the home page's two buttons.
    void OpenYearCalendar(CalendarDirection direction, BarMitsvaBuild build = BarMitsvaBuild::None);
    void YearCalendarButtonClick(bool hebrew);
    TFCivHebr* YearCalendarWindow() const { return civHebr_; }
    void DiasporaClick(bool diaspora);
    void SummerModeClick(int mode);
    void PicturesClick(bool shown);
    void PlanetsClick();
    // A document the user places in the program folder (books, approval
    // letters): opened when there, else "Document non installé : " + name.
    void OpenInstalledDocument(const QString& name);
    void OpenWebAddress(const char* key);
    void AcknowledgementsClick();

    // The text version of the home page.
    QStringList PageLines() const;
    void ShowPage();
    void ClosePage();
    void SavePage();
    void PrintPage();

public slots:
    // The document windows: "glossaire", "aide", "aide2", "ouvrages",
    // "lisezmoi", "avis", "apropos", "versions".
    void OpenDocumentWindow(const QString& which);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A click on the title opens the program's site.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void SetHints();
    QWidget* BuildPageArea();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption);
    QAction* AddLater(QMenu* menu, const char* name, const QString& caption);
    QAction* AddHidden(QMenu* menu, const char* name, const QString& caption);
    QAction* AddDocumentItem(QMenu* menu, const char* name, const QString& caption, const char* which);
    // The mode chosen (menus, state, config.dta, the open lists).
    void ApplyDiaspora(bool diaspora);
    // The eight option keys of config.dta, from the menus and the page.
    void SaveOptions();
    void UpdateCaption();
    std::string WebAddress(const char* key) const;
    // The year shared by the almanac windows (almanacYear).
    int AlmanacYear() const;
    void SetAlmanacYear(int hebrewYear);

    std::filesystem::path folder_;
    std::function<CivilDate()> today_;
    CalendarState state_;
    StartupSettings settings_;
    TodayLines todayLines_;
    bool diaspora_ = true;
    bool started_ = true;
    std::vector<std::pair<ToolGroup, QPointer<QWidget>>> tools_;
    QPointer<TFFetes> feasts_;
    QPointer<TFNCH1> civilConversion_;
    QPointer<TFHebr1> hebrewConversion_;
    ZmanimContext zmanim_;  // the engine of the zmanim windows
    QPointer<TFcalcH> calc_;
    QPointer<TFMemH> table_;
    QPointer<TFCivHebr> civHebr_;
    CivHebrOpening lastOpening_;  // the home page's last opening of the year calendar
    // The folder, clock, print size and Diaspora setting every window is given.
    ProgramContext Program() const;
    CivHebrContext YearCalendarContext();
    std::unique_ptr<AlmanacInputsMemory> almanacInputs_ = std::make_unique<AlmanacInputsMemory>();
    void ShowToolWindow(QWidget* window);
    FamilyWindowContext FamilyContext() const;
    QAction *diasporaAction_ = nullptr, *israelAction_ = nullptr;
    QAction* summerActions_[3] = {};
    QAction *picturesAction_ = nullptr, *noPicturesAction_ = nullptr;
    QAction* languageActions_[3] = {};
    TodayPanel* panel_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QPlainTextEdit* memo8_ = nullptr;
    QPushButton *pageSave_ = nullptr, *pagePrint_ = nullptr;
};

}  // namespace almavor
