// The mailing window, its folder confirmation and the table maintenance
// window. What they compute lives in mail_merge.h; these classes only show it
// and ask the user.
#pragma once

#include <QDialog>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "dbase_file.h"
#include "date_checks.h"
#include "program_context.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QGroupBox;
class QAction;

namespace almavor {

struct MailContext : ProgramContext {
};

// "Sélection d'un dossier pour les fichiers de mailing": confirms the folder
// the letters go to (it is created when missing).
class TFDir : public QDialog {
    Q_OBJECT
public:
    TFDir(const QString& folder, QWidget* parent = nullptr);
    // Asks (modal); true on OK. Tests answer through answerForTests.
    static bool Confirm(QWidget* parent, const QString& folder);
    static std::function<bool(const QString& folder)> answerForTests;
};

class TFReplace : public QWidget {
    Q_OBJECT
public:
    explicit TFReplace(const MailContext& context, QWidget* parent = nullptr);

    const DbfTable& Table() const { return table_; }
    const std::vector<std::size_t>& Selection() const { return selection_; }
    const std::vector<std::filesystem::path>& LettersWritten() const { return written_; }

    // Handlers of the controls.
    void OpenClick();            // "Ouverture d'une base de donnée puis d'un fichier modèle"
    // The table and the model chosen by OpenClick.
    bool OpenFiles(const std::filesystem::path& table, const std::filesystem::path& model);
    void InsertFieldClick();     // "Insérer un champ dans le texte"
    void SaveModelClick();       // "Enregistement d'un fichier modèle"
    void TodayClick();           // "Date d'aujourd'hui"
    void MailingClick();         // "Mailing"
    void PeriodChange();         // day, month, year, N, "Sans date"
    void SearchByNameClick();    // "Recherche une fiche selon le Nom"
    void PersonsDoubleClick(int item);
    void PrintFoundClick();      // "Imprimer la fiche trouvée jointe"

private:
    QGroupBox* BuildModelPanel();
    QGroupBox* BuildPeriodPanel();
    QGroupBox* BuildPersonsPanel();
    void EnableCommands(bool enabled);
    bool PrintLetters(const std::vector<std::size_t>& rows);

    MailContext context_;
    DbfTable table_;
    std::filesystem::path tablePath_;
    std::vector<std::size_t> selection_;
    std::vector<std::filesystem::path> written_;
    enum class ListMode { Selection, Surnames, Rows } listMode_ = ListMode::Selection;
    std::vector<std::size_t> foundRows_;
    std::optional<std::size_t> found_;
    bool updating_ = false;
    QPlainTextEdit *model_, *persons_;
    QListWidget *fields_, *selected_;
    QSpinBox *day_, *month_, *year_, *days_;
    QCheckBox* withoutDate_;
    QLabel *total_, *selectedCount_, *handled_;
    QPushButton *insert_, *saveModel_, *mailing_;
    QAction *search_, *printFound_;
};

// "Consultation de la base de données": lists, prints and exports any table of dbd/.
class TFmaint : public QWidget {
    Q_OBJECT
public:
    explicit TFmaint(const MailContext& context, QWidget* parent = nullptr);

    bool OpenTable(const std::filesystem::path& path);
    const DbfTable& Table() const { return table_; }

    void ChooseClick();        // "Choisir une Base de données"
    void ListClick();          // "Lister le contenu"
    void PrintClick();         // "Imprimer"
    void SaveTextClick();      // "Enregistrer toutes la base dans un fichier txt"
    void SaveExcelClick();     // "Enregistrer tous les champs pour une utilisation sous excel"
    void SaveSelectedClick();  // "Enregistrer les champs sélectionnés dans le fichier 'config.dta'"

private:
    void SaveLines(const std::vector<std::string>& lines, const QString& proposed);

    MailContext context_;
    DbfTable table_;
    std::filesystem::path tablePath_;
    QGroupBox* frame_;
    QLabel* count_;
    QPlainTextEdit* memo_;
    std::vector<QPushButton*> commands_;
};

// Writes base.txt, base2.txt and the register's workbook beside them, then
// opens the workbook in the spreadsheet program.
struct Register;
bool OpenRegisterInSpreadsheet(QWidget* parent, const Register& reg,
                               const std::filesystem::path& programFolder, const CivilDate& today);

}  // namespace almavor
