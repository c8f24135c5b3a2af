// "Table des horaires": the table window of the zmanim window. It shows the
// last run (the header of the place and the dates, the grid of every line, the
// memo of zemanim.txt and a chart of the chosen columns over the dates), saves
// a copy of zemanim.txt under a chosen name, prints it in landscape, opens it,
// hands it to the spreadsheet workbooks, and computes the twilight table of
// the run's place and start date.
//
// The window does not compute a table: the zmanim window runs the builder,
// writes zemanim.txt and hands the table over with ShowTable.
#pragma once

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "extra_tables.h"
#include "program_context.h"
#include "time_table.h"

class QButtonGroup;
class QChartView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace almavor {

class TimeTableModel;

class TFMemH : public QWidget {
    Q_OBJECT
public:
    struct Context : ProgramContext {
        ZmanimContext* zmanim = nullptr;  // the engine the zmanim window runs (twilight table, seconds)
    };
    explicit TFMemH(const Context& context, QWidget* parent = nullptr);
    ~TFMemH() override;

    // The run to show: header, grid, memo, chart; the buttons are enabled.
    void ShowTable(const TimeTable& table);
    // The place and dates of the zmanim window before any run (twilight table).
    void SetRunContext(const TableOptions& options);
    // "Affiche les secondes" of the zmanim window: no 14-column tables then.
    void SetSecondsShown(bool shown);
    // "Tableaux toutes les colonnes", as the community calendar run asks it.
    void HandOffAllColumns();

    const TimeTable& Table() const;
    // What the middle of the window shows now.
    enum class View { Grid, Memo, Chart, Help, Twilight };
    View CurrentView() const;
    // The twilight table's lines (empty before "Calculer").
    const std::vector<std::string>& TwilightLines() const { return twilightLines_; }

    // Handlers of the controls.
    void BitBtn1Click();       // "Imprimer"
    void BitBtn2Click();       // "Enregister"
    void BitBtn3Click();       // "Retour à l'écran du choix"
    void Button1Click();       // "Graphiques"
    void Button2Click();       // "Aide" of the graphs (graph.dta)
    void Button3Click();       // "Aide" of the tables (table.dta)
    void Button4Click();       // "Voir le mémo"
    void Button5Click();       // "Voir la grille"
    void Button6Click();       // "Tableaux 14 colonnes"
    void Button7Click();       // "Tableaux toutes les colonnes"
    void Button8Click();       // "Voir le fichier"
    void Button9Click();       // "Voir le graphique"
    void Button10Click();      // twilight "Calculer"
    void Button11Click();      // twilight "Graphique"
    void Button12Click();      // twilight "Imprimer"
    void Button13Click();      // twilight "Enregistrer"

signals:
    void backToChoice();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildHeader();
    QWidget* BuildButtons();
    QGroupBox* BuildTwilightPanel();
    void ShowView(View view);
    void FillHeader(const TableOptions& options);
    void SizeGridColumns();
    // The help memo with graph.dta or table.dta, or back to the last view.
    void ToggleHelp(const char* file);
    // Where a table of this run is saved, the proposed name and the source.
    struct SaveTarget {
        std::filesystem::path folder, source;
        std::string proposedName;
    };
    SaveTarget TableSaveTarget() const;
    enum class HandOff { Graphs, FourteenColumns, AllColumns };
    void HandOffTable(HandOff which);
    bool PrintLines(const std::vector<std::string>& lines, int pointSize, bool portrait);
    std::filesystem::path File(const char* name) const;

    Context context_;
    TableOptions runOptions_;
    bool secondsShown_ = false;
    bool hasTable_ = false;
    View view_ = View::Grid, viewBeforeHelp_ = View::Grid;
    std::string helpFile_;
    std::vector<std::string> twilightLines_;
    TwilightTable twilightTable_;  // the last computed twilight table

    TimeTableModel* model_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* headerLabels_[7] = {};
    QStackedWidget* stack_ = nullptr;
    QTableView* grid_ = nullptr;
    QPlainTextEdit *memo_ = nullptr, *help_ = nullptr, *twilight_ = nullptr;
    QChartView* chartView_ = nullptr;
    QButtonGroup* viewButtons_ = nullptr;
    QPushButton *print_ = nullptr, *save_ = nullptr, *back_ = nullptr, *graphs_ = nullptr, *graphHelp_ = nullptr,
                *tableHelp_ = nullptr, *showMemo_ = nullptr, *showGrid_ = nullptr, *fourteen_ = nullptr,
                *allColumns_ = nullptr, *showFile_ = nullptr, *showChart_ = nullptr;
    QLineEdit *twilightMin_ = nullptr, *twilightMax_ = nullptr, *twilightStep_ = nullptr;
    QPushButton *twilightRun_ = nullptr, *twilightGraph_ = nullptr, *twilightPrint_ = nullptr,
                *twilightSave_ = nullptr;
};

}  // namespace almavor
