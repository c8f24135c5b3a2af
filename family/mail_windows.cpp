// TFReplace (the mailing) and TFDir (its folder): the handlers.
#include "mail_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs.h"
#include "family_register.h"
#include "mail_merge.h"
#include "text_file.h"
#include "widgets.h"

namespace almavor {

namespace {
// Converts a QString path through toStdString, which gives UTF-8, into a filesystem path.
std::filesystem::path P(const QString& s) { return std::filesystem::path(s.toStdString()); }
// Returns a field's listing text by field name. When the table has no such field it returns an
// empty string, so tables without NOM, PRE or PREH give blanks and are never indexed with -1.
QString FieldOf(const DbfTable& t, std::size_t row, const char* name) {
    const int i = t.FieldIndex(name);
    return i < 0 ? QString() : Q(FieldText(t, row, static_cast<std::size_t>(i)));
}
}  // namespace

// ---- TFDir ----

std::function<bool(const QString&)> TFDir::answerForTests;

// The folder is shown as a label and as a list of its path parts, each indented two spaces more
// than the one before. For example, "/x/FMAIL/y" gives "x", "  FMAIL", "    y", and the deepest
// part is selected.
TFDir::TFDir(const QString& folder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFDir"));
    setWindowTitle(QStringLiteral("Sélection d'un dossier pour les fichiers de mailing"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Les fichiers seront sauvés dans le répertoire : "), this);
    auto* path = new QLabel(QDir::toNativeSeparators(folder), this);
    path->setObjectName(QStringLiteral("LabelDossier"));
    // Plain text makes a folder name that looks like markup show literally.
    path->setTextFormat(Qt::PlainText);
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("DirectoryListBox1"));
    list->setAccessibleName(QStringLiteral("Dossiers"));
    const QStringList parts = QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString indent;
    for (const QString& part : parts) {
        list->addItem(indent + part);
        indent += QStringLiteral("  ");
    }
    // An empty path leaves the list empty, so the row is -1 and nothing is selected.
    list->setCurrentRow(list->count() - 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("BitBtnOK"));
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BitBtnAnnuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(caption);
    layout->addWidget(path);
    layout->addWidget(list);
    layout->addWidget(buttons);
}

// When answerForTests is set, its answer replaces the modal dialog and no window is shown.
bool TFDir::Confirm(QWidget* parent, const QString& folder) {
    if (answerForTests) return answerForTests(folder);
    TFDir dialog(folder, parent);
    return dialog.exec() == QDialog::Accepted;
}

// ---- TFReplace ----

void TFReplace::EnableCommands(bool enabled) {
    // The three buttons are cast to their common QWidget base so that one braced list can hold
    // them. The actions are not widgets, so they are set apart.
    for (QWidget* w : {static_cast<QWidget*>(insert_), static_cast<QWidget*>(saveModel_), static_cast<QWidget*>(mailing_)})
        w->setEnabled(enabled);
    search_->setEnabled(enabled);
    printFound_->setEnabled(enabled);
}

// The table is asked for first, then the model. Cancelling either dialog leaves the window
// unchanged.
void TFReplace::OpenClick() {
    const std::filesystem::path dbd = DatabaseFolder(context_.programFolder);
    const QString table = AskOpenFileName(this, QStringLiteral("Choix d'une base de données"), Q(dbd.string()),
                                          QStringLiteral("DBase IV (*.DBF *.dbf);;BD_*.dbf (BD_*.dbf Bd_*.dbf)"));
    if (table.isEmpty()) return;
    const QString model = AskOpenFileName(this, QStringLiteral("Sélection d'un modèle"),
                                          Q(context_.programFolder.string()), QStringLiteral("Modèles (model*.txt Model*.txt)"));
    if (model.isEmpty()) return;
    OpenFiles(P(table), P(model));
}

// The table is read into a local copy first. A table that cannot be read, or a model that cannot
// be opened, returns false and leaves table_, tablePath_ and the memo as they were. Only when both
// succeed does the state change, then the field list, the total and the commands are refreshed and
// the selection is recomputed.
bool TFReplace::OpenFiles(const std::filesystem::path& table, const std::filesystem::path& model) {
    DbfTable read;
    std::string error;
    if (!ReadDbf(table, read, &error)) {
        ShowMessage(this, MessageKind::Error, QStringLiteral("L'ensemble de données n'a pas pu être ouvert\r") + Q(error));
        return false;
    }
    QFile file(Q(model.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(this, MessageKind::Error, QStringLiteral("Impossible de lire ") + Q(model.string()));
        return false;
    }
    table_ = std::move(read);
    tablePath_ = table;
    // The model file is decoded as UTF-8.
    model_->setPlainText(QString::fromUtf8(file.readAll()));
    fields_->clear();
    for (const auto& name : MergeFieldNames(table_)) fields_->addItem(Q(name));
    // Row 0 is always "DATE", the first of MergeFieldNames, so insert works at once.
    fields_->setCurrentRow(0);
    total_->setText(QString::number(table_.rows.size()) + QStringLiteral(" fiches au total"));
    EnableCommands(true);
    PeriodChange();
    return true;
}

void TFReplace::InsertFieldClick() {
    if (!fields_->currentItem()) return;
    // Inserts at the caret and replaces any selected text in the memo.
    model_->insertPlainText(Q(FieldMarker(fields_->currentItem()->text().toStdString())));
}

void TFReplace::SaveModelClick() {
    QString name = AskSaveFileName(this, QStringLiteral("Sauvegarde d'un modèle"), Q(context_.programFolder.string()),
                                   QStringLiteral("Model.txt"), QStringLiteral("Modèles (Model*.txt model*.txt)"));
    if (name.isEmpty()) return;
    // The suffix check ignores case. "Model2" becomes "Model2.txt", and "MODEL.TXT" is kept as it
    // is.
    if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) name += QStringLiteral(".txt");
    // The whole memo is passed as one line, so the newlines inside it stay LF.
    if (!WriteTextLines(P(name), {model_->toPlainText().toStdString()}, /*crlf=*/false))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Impossible d'écrire ") + Q(P(name).string()));
}

// updating_ holds back the three valueChanged runs of PeriodChange while year, month and day are
// set. The single call at the end then normalises the date and selects once.
void TFReplace::TodayClick() {
    const CivilDate today = context_.today ? context_.today() : CivilDate{2000, 1, 1};
    updating_ = true;
    year_->setValue(today.year);
    month_->setValue(today.month);
    day_->setValue(today.day);
    updating_ = false;
    PeriodChange();
}

// The typed date is normalised and written back under updating_, so the write-back does not
// recurse. For example, 32/1/2024 becomes 1/2/2024 in the boxes. The list returns to Selection
// mode, which ends any surname search shown there.
void TFReplace::PeriodChange() {
    if (updating_) return;
    const CivilDate start = NormalisedPeriodStart({year_->value(), month_->value(), day_->value()});
    updating_ = true;
    year_->setValue(start.year);
    month_->setValue(start.month);
    day_->setValue(start.day);
    updating_ = false;
    selection_ = MailingSelection(table_, start, days_->value(), withoutDate_->isChecked());
    listMode_ = ListMode::Selection;
    selected_->clear();
    for (std::size_t row : selection_) selected_->addItem(Q(SelectionLine(table_, row)));
    selectedCount_->setText(QString::number(selection_.size()) + QStringLiteral(" fiches sélectionnées"));
    mailing_->setToolTip(QStringLiteral("Mailing vers fichier\n") + QString::number(selection_.size()) +
                         QStringLiteral(" fiches sélectionnées"));
}

// Each letter starts with four lines holding one blank each, then every merged line indented by
// four spaces. A form feed line separates letters so that each one starts on a new page.
bool TFReplace::PrintLetters(const std::vector<std::size_t>& rows) {
    const CivilDate today = context_.today ? context_.today() : CivilDate{};
    QStringList lines;
    const std::string model = model_->toPlainText().toStdString();
    for (std::size_t row : rows) {
        if (!lines.isEmpty()) lines << QStringLiteral("\f");
        for (int i = 0; i < 4; ++i) lines << QStringLiteral(" ");
        for (const QString& line : Q(MergeLetter(model, table_, row, today)).split(QLatin1Char('\n')))
            lines << QStringLiteral("    ") + line;
    }
    return PrintTextLines(this, lines, context_.printSize);
}

void TFReplace::MailingClick() {
    // The selection is recomputed from the current controls before anything is asked, so the rows
    // handled match what the boxes show.
    PeriodChange();
    const MessageAnswer save = ShowMessage(this, MessageKind::Confirmation,
                                           QStringLiteral("Voulez-vous enregistrer la ou les fiches ? \r"),
                                           MessageButtons::YesNoCancel);
    if (save == MessageAnswer::Cancel) return;
    const MessageAnswer print = ShowMessage(this, MessageKind::Confirmation,
                                            QStringLiteral("Voulez-vous imprimer la ou les fiches"),
                                            MessageButtons::YesNoCancel);
    if (print == MessageAnswer::Cancel) return;
    // Nothing is done unless at least one of the two questions was answered Yes.
    if (save != MessageAnswer::Yes && print != MessageAnswer::Yes) return;
    if (selection_.empty()) {
        ShowMessage(this, MessageKind::Information, QStringLiteral("Aucune fiche sélectionnée"));
        return;
    }
    // Yes: the first selected row only; No (the "all" answer): every selected row.
    const MessageAnswer which = ShowMessage(this, MessageKind::Confirmation,
                                            QStringLiteral("Traiter une seule fiche\rou toutes les fiches sélectionnées"),
                                            MessageButtons::YesNoCancel);
    if (which == MessageAnswer::Cancel) return;
    std::vector<std::size_t> rows = selection_;
    // The selection was checked not empty above, so resize(1) keeps the first selected row and
    // rows[0] is valid below.
    if (which == MessageAnswer::Yes) rows.resize(1);
    const CivilDate today = context_.today ? context_.today() : CivilDate{};
    const std::filesystem::path folder =
        MailingFolder(context_.programFolder, HebrewDateOfEvent(today, false).hebrew.year);
    // Cancelling the folder dialog abandons the whole mailing, including the printing.
    if (save == MessageAnswer::Yes && !TFDir::Confirm(this, Q(folder.string()))) return;
    std::size_t handled = 0;
    if (save == MessageAnswer::Yes) {
        persons_->appendPlainText(QStringLiteral("----- ENREGISTREMENT -----"));
        const std::string model = model_->toPlainText().toStdString();
        for (std::size_t row : rows) {
            std::string error;
            const std::filesystem::path written =
                SaveLetter(folder, FieldOf(table_, row, "NOM").toStdString(), FieldOf(table_, row, "PRE").toStdString(),
                           MergeLetter(model, table_, row, today), &error);
            if (written.empty()) {
                ShowMessage(this, MessageKind::Error, Q(error));
                // Saving stops at the first letter that fails. The letters already written stay in
                // written_ and are counted in handled.
                break;
            }
            // written_ keeps growing across mailings and is never cleared here. LettersWritten
            // reports all of it.
            written_.push_back(written);
            persons_->appendPlainText(Q(SavedPersonLine(table_, row)));
            ++handled;
        }
    }
    if (print == MessageAnswer::Yes) {
        // For one row the question names the person. For several rows it repeats the period as
        // day, month, year and N.
        const QString question =
            rows.size() == 1
                ? QStringLiteral("Etes-vous sûr d'imprimer la fiche de ") + FieldOf(table_, rows[0], "NOM") +
                      QStringLiteral(" ") + FieldOf(table_, rows[0], "PRE") + QStringLiteral("\r")
                : QStringLiteral("Etes-vous sûr d'imprimer toute la liste des ") + QString::number(rows.size()) +
                      QStringLiteral(" fiches dont l'anniversaire\rtombe entre le ") + QString::number(day_->value()) +
                      QStringLiteral(" ") + QString::number(month_->value()) + QStringLiteral(" ") +
                      QString::number(year_->value()) + QStringLiteral(" et dans les ") +
                      QString::number(days_->value()) + QStringLiteral(" jours qui suivent ");
        if (ShowMessage(this, MessageKind::Confirmation, question, MessageButtons::YesCancel) == MessageAnswer::Yes) {
            if (rows.size() > 1) persons_->appendPlainText(QStringLiteral("----- IMPRESSION -----"));
            // handled becomes the printed count, and the names are logged, only when printing
            // succeeds and nothing was saved. Otherwise handled keeps the number of letters saved.
            if (PrintLetters(rows) && save != MessageAnswer::Yes) {
                for (std::size_t row : rows)
                    persons_->appendPlainText(FieldOf(table_, row, "NOM") + QStringLiteral(" ") + FieldOf(table_, row, "PRE"));
                handled = rows.size();
            }
        }
    }
    handled_->setText(QString::number(handled) + QStringLiteral(" fiches traitées"));
}

// The list is filled with the table's distinct surnames and switched to Surnames mode, so a double
// click picks a surname. It stays empty when the table has no NOM field.
void TFReplace::SearchByNameClick() {
    // The hint goes to the persons memo: the model stays the letter.
    persons_->appendPlainText(QStringLiteral("Choisisez un patronyme dans la liste"));
    const int nom = table_.FieldIndex("NOM");
    std::vector<std::string> names;
    for (std::size_t r = 0; r < table_.rows.size() && nom >= 0; ++r)
        names.push_back(FieldText(table_, r, static_cast<std::size_t>(nom)));
    std::sort(names.begin(), names.end());
    // unique only removes adjacent duplicates, so sorting first leaves each surname once, in byte
    // order and matched with case.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    selected_->clear();
    for (const auto& n : names) selected_->addItem(Q(n));
    listMode_ = ListMode::Surnames;
}

// In Surnames mode the list is replaced by the rows whose NOM equals the picked text, and
// foundRows_ holds their row numbers in the same order as the items. In Rows mode the picked row
// becomes found_ and its letter is printed at once. In Selection mode nothing happens.
void TFReplace::PersonsDoubleClick(int item) {
    if (item < 0 || item >= selected_->count()) return;
    if (listMode_ == ListMode::Surnames) {
        const QString surname = selected_->item(item)->text();
        foundRows_.clear();
        selected_->clear();
        for (std::size_t r = 0; r < table_.rows.size(); ++r)
            if (FieldOf(table_, r, "NOM") == surname) {
                foundRows_.push_back(r);
                selected_->addItem(FieldOf(table_, r, "NOM") + QStringLiteral(" ") + FieldOf(table_, r, "PRE") +
                                   QStringLiteral(" ") + FieldOf(table_, r, "PREH"));
            }
        listMode_ = ListMode::Rows;
    } else if (listMode_ == ListMode::Rows && static_cast<std::size_t>(item) < foundRows_.size()) {
        found_ = foundRows_[static_cast<std::size_t>(item)];
        PrintLetters({*found_});
    }
}

// Does nothing until a double click in Rows mode has set found_. What is printed is the model memo
// as it stands, not a merged letter.
void TFReplace::PrintFoundClick() {
    if (!found_) return;
    const QString who = FieldOf(table_, *found_, "NOM") + QStringLiteral(" ") + FieldOf(table_, *found_, "PRE");
    if (ShowMessage(this, MessageKind::Confirmation, QStringLiteral("Etes-vous sûr d'imprimer la fiche de ") + who + QStringLiteral("\r"),
                    MessageButtons::YesCancel) != MessageAnswer::Yes)
        return;
    // This line is added to the model memo itself, so it is part of what is printed and stays in
    // the model text afterwards.
    model_->appendPlainText(QStringLiteral("Impression de la fiche jointe de ") + who);
    QStringList lines;
    for (int i = 0; i < 4; ++i) lines << QStringLiteral(" ");
    for (const QString& line : model_->toPlainText().split(QLatin1Char('\n'))) lines << QStringLiteral("    ") + line;
    PrintTextLines(this, lines, context_.printSize);
}

}  // namespace almavor
