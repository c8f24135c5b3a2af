// The table window's outputs: saving a copy of the table, printing it,
// opening zemanim.txt, the help texts.
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <system_error>

#include "dialogs.h"
#include "table_views.h"
#include "table_window.h"
#include "text_file.h"
#include "text_pad.h"
#include "widgets.h"

namespace almavor {

namespace fs = std::filesystem;

fs::path TFMemH::File(const char* name) const {
    if (auto found = FindFileNoCase(context_.programFolder, name)) return *found;
    return context_.programFolder / name;
}

TFMemH::SaveTarget TFMemH::TableSaveTarget() const {
    const TableOptions& o = Table().options;
    SaveTarget target;
    const int year = o.hebrewYearMode && o.hebrewYear > 0 ? o.hebrewYear : o.fromYear;
    switch (o.kind) {
    case TableKind::TenthHour:
        target.folder = context_.programFolder / "NEUVIEME" / std::to_string(o.fromYear);
        target.source = File("zemanim.txt");
        target.proposedName = DefaultTableFileName(o.place.city, year);
        break;
    case TableKind::Hamets: {
        target.folder = context_.programFolder / "HAMETS" / std::to_string(o.fromYear);
        target.source = target.folder / "hamets.txt";
        target.proposedName = SafeFileNamePart(Utf8Copy(o.place.city, 1, 8)) + "_hamets.txt";
        break;
    }
    case TableKind::AllLatitudes:
        target.folder = context_.programFolder / "HORAIRES";
        target.source = File("latitude.txt");
        target.proposedName = "latitude.txt";
        break;
    case TableKind::Times:
        target.folder = context_.programFolder / "HORAIRES";
        target.source = File("zemanim.txt");
        target.proposedName = DefaultTableFileName(o.place.city, year);
        break;
    }
    return target;
}

// "Enregister": the old file of the chosen name is only replaced once the
// dialog said OK, and then whole (through a temporary file).
void TFMemH::BitBtn2Click() {
    const SaveTarget target = TableSaveTarget();
    std::error_code ec;
    if (!fs::exists(target.source, ec)) {
        ShowMessage(this, MessageKind::Error,
                    QStringLiteral("Le fichier ") + Q(target.source.filename()) +
                        QStringLiteral(" est introuvable.\rEffectuer d'abord les calculs."));
        return;
    }
    fs::create_directories(target.folder, ec);
    QString chosen = AskSaveFileName(this, QStringLiteral("Enregister"), Q(target.folder), Q(target.proposedName),
                                     QStringLiteral("Fichier RichTextFormat (*.rtf);;Fichier Texte (*.txt)"));
    if (chosen.isEmpty()) return;
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".txt");
    std::string error;
    if (!SaveTableCopy(context_.programFolder, target.source, fs::path(chosen.toStdString()), &error))
        ShowMessage(this, MessageKind::Error,
                    error.empty() ? QStringLiteral("Impossible d'écrire le fichier ") + chosen : Q(error));
}

bool TFMemH::PrintLines(const std::vector<std::string>& lines, int pointSize, bool portrait) {
    // Four blank lines, then every line that holds something.
    QStringList page{QString(), QString(), QString(), QString()};
    for (const std::string& line : lines)
        if (!TrimBlanks(line).empty()) page << ExpandTabs(Q(line));
    return PrintTextLines(this, page, std::max(1, pointSize), portrait);
}

// "Imprimer": zemanim.txt in landscape, at the main window's print size, one
// point smaller when the dates carry summer/winter time. The next print job
// starts in portrait again (each job sets its own orientation).
void TFMemH::BitBtn1Click() {
    const auto lines = ReadTextLines(File("zemanim.txt"));
    if (!lines) {
        ShowMessage(this, MessageKind::Error,
                    QStringLiteral("Le fichier zemanim.txt est introuvable.\rEffectuer d'abord les calculs."));
        return;
    }
    PrintLines(*lines, context_.printSize - (Table().options.summerWinterDates ? 1 : 0), /*portrait=*/false);
}

// "Voir le fichier": zemanim.txt with the desktop's program, at each press.
void TFMemH::Button8Click() { StartDocument(this, Q(File("zemanim.txt"))); }

void TFMemH::ToggleHelp(const char* file) {
    if (view_ == View::Help && helpFile_ == file) {
        ShowView(viewBeforeHelp_);
        return;
    }
    if (view_ != View::Help) viewBeforeHelp_ = view_;
    helpFile_ = file;
    QStringList text;
    if (const auto found = FindFileNoCase(context_.programFolder, file))
        if (const auto lines = ReadTextLines(*found))
            for (const std::string& line : *lines) text << QStringLiteral("  ") + Q(line);
    help_->setPlainText(text.join(QLatin1Char('\n')));
    ShowView(View::Help);
}

void TFMemH::Button2Click() { ToggleHelp("graph.dta"); }
void TFMemH::Button3Click() { ToggleHelp("table.dta"); }

}  // namespace almavor
