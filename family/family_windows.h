// The windows of the family registers: the register window (births, deaths,
// other events, over the text files or the dBase tables), the events window
// over Anni_Ev.DBF, the record-by-record consultation of the births with its
// clock, and the two-date chooser of the selections by anniversary.
//
// Each window works through the register functions of family_register.h:
// every change is written at once, and a write that fails is reported to
// the user and never shown as saved.
#pragma once

#include <QDialog>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

#include "family_register.h"
#include "program_context.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace almavor {

// What the main window gives the family windows: the program's context alone
// (with no clock, the system clock's date).
struct FamilyWindowContext : ProgramContext {};

CivilDate ContextToday(const FamilyWindowContext& context);

// Opens a register for a window: while another program holds the register's
// lock, the window keeps being drawn (user input waits); what the opening
// noticed (a foreign journal left alone) is shown to the user.
bool OpenRegisterForWindow(QWidget* window, Register& reg, const std::filesystem::path& programFolder,
                           FamilyRecordKind kind, StoreKind store);
// Shows what the last change of the register noticed.
void ShowRegisterNotices(QWidget* window, const Register& reg);
// Tells the user why a change of the register was not made: another writer
// changed the record or held the register too long (a warning, the reason
// alone), or the write failed (an error: `failure` and the reason).
void ReportRegisterRefusal(QWidget* window, const Register& reg, const QString& failure);

// "Choix intervale de dates": two dates, OK / Cancel.
class TFChoixD : public QDialog {
    Q_OBJECT
public:
    TFChoixD(int day, int month, int year, int monthCount, QWidget* parent = nullptr);
    CivilDate From() const;
    CivilDate To() const;

private:
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
};


// The register window of one kind over one store (the main menu switches
// them with SetKind).
class TFVardel : public QWidget {
    Q_OBJECT
public:
    TFVardel(const FamilyWindowContext& context, FamilyRecordKind kind, StoreKind store, QWidget* parent = nullptr);
    // Sets the window up for a kind and a store: reopens the register and
    // shows its first record with its own dates; with no record shown
    // (events, an empty register) the date boxes hold today's date.
    void SetKind(FamilyRecordKind kind, StoreKind store);

    const Register& CurrentRegister() const { return reg_; }
    int CurrentNumber() const { return current_; }
    bool NeedsRecompute() const { return needsRecompute_; }

    // One handler per command.
    void SpinEdit1Change(int number);
    void NouvelleFicheClick();
    void EnregistrerNouvelleClick();
    void EnregistrerModifClick();
    void SupprimerClick();
    void DupliquerClick();
    void OrdonnerClick();
    void ToutRecalculerClick();
    void CalculerClick();
    void EffacerClick();
    void EnregistrerMemoClick();
    void ImprimerMemoClick();
    void OuvrirTxtClick();
    void OuvrirExcelClick();
    void AujourdhuiClick();
    void TrierSelon(SortField field);
    void RechercherNomClick();
    void SelectAnnivClick();
    void AnnivMoisCourantClick();
    void PresentationClick();
    // The first activation of a day: when MAJ.DTA says that "Tout Recalculer"
    // is due, the user is told so once that day.
    void FormActivate();
    // The database navigator (dBase store).
    void NavPremierClick();
    void NavPrecedentClick();
    void NavSuivantClick();
    void NavDernierClick();
    void NavInsererClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    QWidget* BuildNavigator();
    void NavigateTo(int position);
    QString NightBoxText(const std::string& stored) const;
    std::string NightFromBox(const QString& typed) const;
    QStringList ReadingsLines(const char* file) const;
    QWidget* BuildPersonPanel();
    QWidget* BuildDatesPanel();
    QWidget* BuildCommandPanel();
    void ApplyKindLabels();
    void ShowRecord(int number);
    void FillForm(const FamilyRecord& record);
    FamilyRecord RecordFromForm() const;
    // A day past the end of its month typed in the date boxes (event, and
    // burial for deaths): says so and puts the month's last day in the
    // boxes; a month 0 is December of the year before.
    void CheckTypedDates();
    void Compute();
    void ShowMemo();
    void UpdateCountLabel();
    void ShowSelection(const std::vector<int>& numbers);
    bool Ask(const QString& text);
    void ReportFailure();
    // How a record too long for a text line is stored, after asking; nothing
    // when the user chose not to store it.
    std::optional<LongLines> AskLongLines(const FamilyRecord& record, int number);

    FamilyWindowContext context_;
    Register reg_;
    int current_ = 0;
    bool needsRecompute_ = false;
    int noticedOn_ = 0;         // the day (yyyymmdd) the recomputation notice was last shown
    bool nightColumn_ = false;  // the J_N box reads as the question "at night?" (O/N)
    FamilyRecord shown_;
    RecordComputation computation_;
    std::vector<int> selection_;  // the records the dBase menu selected

    QLabel* heading_ = nullptr;
    QLabel* deceasedHeading_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* footnote_ = nullptr;
    QLabel* hebrewDate_ = nullptr;
    QLabel* burialHebrew_ = nullptr;
    QLabel* nextCivil_ = nullptr;
    QLabel* nextHebrew_ = nullptr;
    QLabel* barMitsva_ = nullptr;
    QLabel* reading_ = nullptr;
    QSpinBox* number_ = nullptr;
    QLineEdit *title_ = nullptr, *surname_ = nullptr, *firstName_ = nullptr, *hebrewName_ = nullptr,
              *careOf_ = nullptr, *streetNumber_ = nullptr, *street_ = nullptr, *postcode_ = nullptr,
              *town_ = nullptr, *country_ = nullptr, *phone_ = nullptr, *notes_ = nullptr, *night_ = nullptr;
    QLineEdit *deceasedTitle_ = nullptr, *deceasedSurname_ = nullptr, *deceasedFirstName_ = nullptr,
              *deceasedHebrewName_ = nullptr, *burialNight_ = nullptr;
    QSpinBox *day_ = nullptr, *month_ = nullptr, *year_ = nullptr;
    QSpinBox *burialDay_ = nullptr, *burialMonth_ = nullptr, *burialYear_ = nullptr;
    QComboBox* sex_ = nullptr;
    QWidget* personPanel_ = nullptr;
    QWidget* deceasedPanel_ = nullptr;
    QWidget* burialPanel_ = nullptr;
    QWidget* birthPanel_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QRadioButton* showDates_ = nullptr;
    QRadioButton* showRecord_ = nullptr;
    QRadioButton* showTehilim_ = nullptr;
    QRadioButton* showMichnayot_ = nullptr;
    QLabel* nightLabel_ = nullptr;
    QLabel* hebrewNameShown_ = nullptr;
    QLabel* deceasedHebrewNameShown_ = nullptr;
    QWidget* navigator_ = nullptr;
    QPushButton* recomputeAll_ = nullptr;
    QMenu* memoMenu_ = nullptr;
};

// "Evénements": the events of Anni_Ev.DBF and their next Hebrew anniversaries.
class TFEvent : public QWidget {
    Q_OBJECT
public:
    explicit TFEvent(const FamilyWindowContext& context, QWidget* parent = nullptr);
    const Register& CurrentRegister() const { return reg_; }
    int CurrentRow() const { return row_; }

    void CalculClick();
    void EnregistrerClick();
    void ImprimerClick();
    void ImpressionDirecteClick();
    void PosterClick();   // the navigator's post: writes the row to the table
    void InsererClick();  // the navigator's insert
    void SupprimerClick();
    void Deplacer(int row);
    void EditDateHChange();
    QStringList OutputLines() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowRow();
    FamilyWindowContext context_;
    Register reg_;
    int row_ = -1;  // index in reg_.records, -1 for a new event
    bool pending_ = false;
    QLabel* todayLabel_ = nullptr;
    QLabel* rowLabel_ = nullptr;
    QLineEdit *title_ = nullptr, *civil_ = nullptr, *hebrew_ = nullptr, *civilWords_ = nullptr,
              *hebrewWords_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    QPlainTextEdit* anniversaries_ = nullptr;
    QCheckBox* severalYears_ = nullptr;
    QSpinBox* yearCount_ = nullptr;
    QSpinBox* increment_ = nullptr;
};

// The births table record by record, with the clock of the reference day.
class TFConsult : public QWidget {
    Q_OBJECT
public:
    explicit TFConsult(const FamilyWindowContext& context, QWidget* parent = nullptr);
    bool Opened() const { return opened_; }
    void Deplacer(int index);
    void TrierAlphaClick();
    void SupprimTriClick();
    void TimerTick();
    QTableWidget* Grid() const { return grid_; }

private:
    void FillGrid();
    FamilyWindowContext context_;
    Register reg_;
    bool opened_ = false;
    std::vector<int> order_;  // record indices in the shown order
    int index_ = 0;
    std::string gridFor_;
    QLabel* countLabel_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* civilDay_ = nullptr;
    QLabel* hebrewDay_ = nullptr;
    QLabel* position_ = nullptr;
    std::vector<QLineEdit*> fields_;
    QCheckBox* currentDay_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QTimer* timer_ = nullptr;
};

// For tests: the interval chooser answers with these dates (or Cancel when
// unset) instead of showing itself. Unset with an empty function.
using IntervalAnswer = std::function<bool(const DateInterval& offered, DateInterval& chosen)>;
void AnswerIntervalsBy(IntervalAnswer answer);

}  // namespace almavor
