// The table window's hand-offs to the spreadsheet (the workbooks written by
// the program, opened with the desktop's spreadsheet program) and the
// twilight table of the run's place and start date.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs.h"
#include "extra_tables.h"
#include "table_window.h"
#include "text_file.h"
#include "time_workbooks.h"
#include "twilight_workbook.h"
#include "widgets.h"

namespace almavor {

namespace fs = std::filesystem;

namespace {

// Without an engine, default options are used, so a workbook can still be chosen.
ZmanimOptions OptionsOf(const ZmanimContext* zmanim) { return zmanim ? zmanim->options : ZmanimOptions{}; }

}  // namespace

// Maps the button to its workbook kind, and ChooseTimeWorkbook gives the file name and layout. A
// refusal without an error text returns silently. The workbook is written into the program folder,
// and the desktop opens it only if writing succeeded.
void TFMemH::HandOffTable(HandOff which) {
    const WorkbookHandOff handOff = which == HandOff::Graphs            ? WorkbookHandOff::Graphs
                                    : which == HandOff::FourteenColumns ? WorkbookHandOff::FourteenColumns
                                                                        : WorkbookHandOff::AllColumns;
    const WorkbookChoice choice = ChooseTimeWorkbook(Table().options, handOff, OptionsOf(context_.zmanim));
    if (!choice.ok) {
        if (!choice.error.empty()) ShowMessage(this, MessageKind::Error, Q(choice.error));
        return;
    }
    const fs::path path = context_.programFolder / choice.fileName;
    const std::string error = WriteTimeTableWorkbook(Table(), path, choice.layout);
    if (!error.empty()) {
        ShowMessage(this, MessageKind::Error, Q(error));
        return;
    }
    StartDocument(this, QString::fromStdString(path.string()));
}

void TFMemH::Button1Click() { HandOffTable(HandOff::Graphs); }
void TFMemH::Button6Click() { HandOffTable(HandOff::FourteenColumns); }
void TFMemH::Button7Click() { HandOffTable(HandOff::AllColumns); }
// Does the same as "Tableaux toutes les colonnes", but can be called by the community calendar run
// without a click.
void TFMemH::HandOffAllColumns() { HandOffTable(HandOff::AllColumns); }

// "Calculer": the crossings of the sun's centre for the altitudes of the
// three edits, at the place and on the start date of the run.
void TFMemH::Button10Click() {
    // The table is built by the engine, so without one "Calculer" does nothing.
    if (!context_.zmanim) return;
    // Cleared first, so after an error or a table that was not computed, the three twilight
    // buttons again ask for "Calculer" first.
    twilightLines_.clear();
    twilightTable_ = TwilightTable{};
    const TwilightTable table =
        BuildTwilightTable(*context_.zmanim, runOptions_, twilightMin_->text().trimmed().toStdString(),
                           twilightMax_->text().trimmed().toStdString(), twilightStep_->text().trimmed().toStdString());
    if (!table.error.empty()) {
        ShowMessage(this, MessageKind::Error, Q(table.error));
        return;
    }
    QStringList lines;
    for (const std::string& line : table.lines) lines << Q(line);
    // The lines are shown even when the table was not computed. Only a computed table is kept for
    // the buttons and written to its file.
    twilight_->setPlainText(lines.join(QLatin1Char('\n')));
    ShowView(View::Twilight);
    if (!table.computed) return;
    twilightLines_ = table.lines;
    twilightTable_ = table;
    WriteTwilightFile(table, context_.programFolder);
}

namespace {

const char* const kTwilightFirst = "Erreur :\rEffectuer d'abord les calculs en appuyant\rsur le bouton \"calculer\" ci-contre.\r";
const char* const kTwilightFirstSave = "Erreur :\rEffectuer d'abord les calculs en appuyant\rsur le bouton \"calculer\" ci-dessus.\r";

}  // namespace

// "Graphique" of the twilight panel: the altitudes and their crossings as a
// workbook with its chart.
void TFMemH::Button11Click() {
    // twilightLines_ is filled only by a computed table, so an empty list means no usable table
    // yet.
    if (twilightLines_.empty()) {
        ShowMessage(this, MessageKind::Error, QString::fromUtf8(kTwilightFirst));
        return;
    }
    const fs::path path = context_.programFolder / "aube.xlsx";
    const std::string error = WriteTwilightWorkbook(twilightTable_, path);
    if (!error.empty()) {
        ShowMessage(this, MessageKind::Error, Q(error));
        return;
    }
    StartDocument(this, QString::fromStdString(path.string()));
}

void TFMemH::Button12Click() {
    if (twilightLines_.empty()) {
        ShowMessage(this, MessageKind::Error, QString::fromUtf8(kTwilightFirst));
        return;
    }
    // Printed in portrait at the main window's print size; PrintLines raises a size below 1 to 1.
    PrintLines(twilightLines_, context_.printSize, /*portrait=*/true);
}

void TFMemH::Button13Click() {
    if (twilightLines_.empty()) {
        ShowMessage(this, MessageKind::Error, QString::fromUtf8(kTwilightFirstSave));
        return;
    }
    // The folder is created if missing. A failure goes into ec instead of throwing, and the dialog
    // opens anyway.
    const fs::path folder = context_.programFolder / "HORAIRES";
    std::error_code ec;
    fs::create_directories(folder, ec);
    QString chosen = AskSaveFileName(this, QStringLiteral("Enregistrer"), QString::fromStdString(folder.string()),
                                     QStringLiteral("aube.txt"), QStringLiteral("Fichier Texte (*.txt)"));
    // An empty name means the dialog was cancelled, and nothing is written.
    if (chosen.isEmpty()) return;
    if (!WriteTextLines(chosen.toStdString(), twilightLines_))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Impossible d'écrire le fichier ") + chosen);
}

}  // namespace almavor
