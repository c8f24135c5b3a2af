// TFmaint: any table of dbd/ listed, printed and exported; and the register
// opened in the spreadsheet program.
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config_file.h"
#include "dialogs.h"
#include "family_register.h"
#include "mail_merge.h"
#include "mail_windows.h"
#include "register_workbook.h"
#include "text_file.h"
#include "widgets.h"

namespace almavor {

// Builds the consultation window: a frame holding the record count, a read-only unwrapped listing,
// and six command buttons. The five buttons that need a table start disabled and stay so until
// OpenTable succeeds.
TFmaint::TFmaint(const MailContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("TFmaint"));
    setWindowTitle(QStringLiteral("Consultation de la base de données"));
    auto* layout = new QVBoxLayout(this);
    frame_ = new QGroupBox(QStringLiteral("Base de données : "), this);
    frame_->setObjectName(QStringLiteral("GroupBox1"));
    auto* inner = new QVBoxLayout(frame_);
    count_ = new QLabel(frame_);
    count_->setObjectName(QStringLiteral("LabelNombre"));
    count_->setTextFormat(Qt::PlainText);
    count_->setMinimumHeight(count_->sizeHint().height());
    auto* memoLabel = new QLabel(QStringLiteral("&Contenu :"), frame_);
    memo_ = new QPlainTextEdit(frame_);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setFont(TableFont(9));
    memoLabel->setBuddy(memo_);
    inner->addWidget(count_);
    inner->addWidget(memoLabel);
    inner->addWidget(memo_, 1);
    layout->addWidget(frame_, 1);
    // Each row gives the button's object name, caption, member handler, and whether a table must
    // be open. Buttons with needsTable are collected in commands_ so that OpenTable can enable
    // them all at once.
    struct Command {
        const char* name;
        const char* caption;
        void (TFmaint::*handler)();
        bool needsTable;
    };
    const Command commands[] = {
        {"BitBtnChoisir", "Choisir une Base de données", &TFmaint::ChooseClick, false},
        {"BitBtnLister", "Lister le contenu", &TFmaint::ListClick, true},
        {"BitBtnImprimer", "Imprimer", &TFmaint::PrintClick, true},
        {"BitBtnTxt", "Enregistrer toutes la base dans un fichier txt", &TFmaint::SaveTextClick, true},
        {"BitBtnExcel", "Enregistrer tous les champs pour une utilisation sous excel", &TFmaint::SaveExcelClick, true},
        {"BitBtnSelection", "Enregistrer les champs sélectionnés dans le fichier 'config.dta'", &TFmaint::SaveSelectedClick, true},
    };
    auto* grid = new QHBoxLayout;
    auto* left = new QVBoxLayout, *right = new QVBoxLayout;
    int i = 0;
    for (const Command& c : commands) {
        auto* b = new QPushButton(QString::fromUtf8(c.caption), this);
        b->setObjectName(QString::fromLatin1(c.name));
        // The member pointer is captured by value, so each button calls its own handler on this
        // window.
        connect(b, &QPushButton::clicked, this, [this, h = c.handler] { (this->*h)(); });
        if (c.needsTable) {
            b->setEnabled(false);
            commands_.push_back(b);
        }
        (i++ < 3 ? left : right)->addWidget(b);
    }
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setObjectName(QStringLiteral("BitBtnFermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    right->addWidget(close);
    grid->addLayout(left);
    grid->addLayout(right);
    layout->addLayout(grid);
    resize(900, 600);
}

// The table is read into a local first, so a failed read leaves table_, tablePath_, the title and
// the button states exactly as they were. On success it replaces the table, shows the file name
// and record count, and clears the previous listing so it cannot be mistaken for the new table.
bool TFmaint::OpenTable(const std::filesystem::path& path) {
    DbfTable read;
    std::string error;
    if (!ReadDbf(path, read, &error)) {
        ShowMessage(this, MessageKind::Error, QStringLiteral("L'ensemble de données n'a pas pu être ouvert\r") + Q(error));
        return false;
    }
    table_ = std::move(read);
    tablePath_ = path;
    frame_->setTitle(QStringLiteral("Base de données : ") + Q(path.filename().string()));
    count_->setText(QString::number(table_.rows.size()) + QStringLiteral(" enregistrements"));
    memo_->clear();
    for (QPushButton* b : commands_) b->setEnabled(true);
    return true;
}

void TFmaint::ChooseClick() {
    const QString path = AskOpenFileName(this, QStringLiteral("Choisir une Base de données"),
                                         Q(DatabaseFolder(context_.programFolder).string()),
                                         QStringLiteral("DBase (*.dbf *.DBF)"));
    // An empty answer from the dialog leaves the current table open.
    if (!path.isEmpty()) OpenTable(path.toStdString());
}

void TFmaint::ListClick() {
    QStringList lines;
    // TableLines with a space separator gives one string per line, joined here with newlines.
    for (const auto& l : TableLines(table_, ' ')) lines << Q(l);
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFmaint::PrintClick() {
    // With nothing listed yet, the table is listed first, so printing never sends an empty page;
    // otherwise whatever the memo shows is printed as is.
    if (memo_->toPlainText().isEmpty()) ListClick();
    PrintTextLines(this, memo_->toPlainText().split(QLatin1Char('\n')), context_.printSize, true);
}

// Shared by the three export buttons: it proposes a name in the database folder, stops on cancel,
// writes lines with LF endings, and reports a failed write.
void TFmaint::SaveLines(const std::vector<std::string>& lines, const QString& proposed) {
    const QString folder = Q(DatabaseFolder(context_.programFolder).string());
    const QString name = AskSaveFileName(this, QStringLiteral("Enregistrer"), folder, proposed);
    if (name.isEmpty()) return;
    // The settings file is never replaced by a listing.
    if (QFileInfo(name).fileName().compare(QLatin1String(kConfigFile), Qt::CaseInsensitive) == 0) {
        ShowMessage(this, MessageKind::Error, QStringLiteral("Le fichier config.dta contient les réglages du programme ; choisissez un autre nom."));
        return;
    }
    if (!WriteTextLines(name.toStdString(), lines, /*crlf=*/false))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Impossible d'écrire ") + name);
}

// The proposed name is the table's stem with .txt; a table named clients.dbf proposes clients.txt.
void TFmaint::SaveTextClick() { SaveLines(TableLines(table_, ' '), Q(tablePath_.stem().string()) + QStringLiteral(".txt")); }

// Tab separators let a spreadsheet split the columns. The proposed name is the same as the text
// export's, so exporting both one after the other proposes the same file.
void TFmaint::SaveExcelClick() {
    SaveLines(TableLines(table_, '\t'), Q(tablePath_.stem().string()) + QStringLiteral(".txt"));
}

void TFmaint::SaveSelectedClick() {
    // The field selection is read from the settings file in the program folder.
    const std::vector<std::string> chosen = ChosenFields(table_, context_.programFolder / kConfigFile);
    // An empty selection only produces this notice; the save still goes on and SelectedFieldLines
    // receives the empty list.
    if (chosen.empty())
        ShowMessage(this, MessageKind::Information,
                    QStringLiteral("Pour info :\rVous n'avez pas selectionné de champs particuliers dans le fichier "
                                   "config.dta\rPar conséquent, nous selectionnons pour vous des champs pas défaut."));
    SaveLines(SelectedFieldLines(table_, chosen), Q(tablePath_.stem().string()) + QStringLiteral("_champs.txt"));
}

// Three steps in order: export for the spreadsheet, write the register's workbook at the path for
// its kind, then open that workbook. The first failure shows its error and returns false;
// otherwise the result is StartDocument's.
bool OpenRegisterInSpreadsheet(QWidget* parent, const Register& reg, const std::filesystem::path& programFolder,
                               const CivilDate& today) {
    std::string error;
    if (!ExportForSpreadsheet(reg, programFolder, &error)) {
        ShowMessage(parent, MessageKind::Error, Q(error));
        return false;
    }
    const std::filesystem::path workbook = RegisterWorkbookPath(programFolder, reg.kind);
    // Unlike the export step, which returns a bool, WriteRegisterWorkbook returns error text, and
    // an empty string means success.
    error = WriteRegisterWorkbook(reg, workbook, today);
    if (!error.empty()) {
        ShowMessage(parent, MessageKind::Error, Q(error));
        return false;
    }
    return StartDocument(parent, Q(workbook.string()));
}

}  // namespace almavor
