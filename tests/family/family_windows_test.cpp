// The register windows offscreen: records created, deleted and ordered
// through the commands, a failed write reported, the interval chooser and the
// selection by anniversary, the events window's checks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "dialogs.h"
#include "family_windows.h"

namespace fs = std::filesystem;

namespace almavor {
namespace {

// The fixed today for every window built through Context, 1 January 2025, so that a new record's
// dates, the interval offered for selection (1 January to 1 February) and the once-a-day notice do
// not depend on the machine's clock.
const CivilDate kToday{2025, 1, 1};

// Builds the context that every window here gets: the program folder is the temporary directory,
// so registers, tehilim.dta, michna.dta and exported files are written there and removed with it.
// A caller may replace today afterwards, as the recomputation test does to move the clock forward.
FamilyWindowContext Context(const QTemporaryDir& dir) {
    FamilyWindowContext c;
    c.programFolder = dir.path().toStdString();
    c.today = [] { return kToday; };
    return c;
}

// Answers every box with Yes and remembers the texts.
struct Answers {
    // Every message in the order it was asked, so a test reads last() for the latest message and
    // contains() for earlier ones, such as a question that comes before its report.
    QStringList texts;
    // Installs the one message handler, which answers Yes to everything, so deletions, inserts and
    // overlong saves go ahead. A test that installs its own handler inside an Answers scope
    // replaces this one until it resets it.
    Answers() {
        AnswerMessagesBy([this](const QString& text) {
            texts << text;
            return MessageAnswer::Yes;
        });
    }
    // Resets the handler with an empty function, so the lambda capturing this is not left
    // installed once the object is gone.
    ~Answers() { AnswerMessagesBy({}); }
};

void Type(TFVardel& w, const char* name, const QString& text) {
    // ASSERT_NE inside a void helper returns only from the helper: a missing box is reported under
    // its name, and the calling test goes on.
    auto* e = w.findChild<QLineEdit*>(name);
    ASSERT_NE(e, nullptr) << name;
    e->setText(text);
}

void SetDate(TFVardel& w, int day, int month, int year) {
    // Sets day, month, then year. The spin boxes take any day, including 31 in February; the
    // window tells about an impossible day only when it computes or saves.
    w.findChild<QSpinBox*>("SpinJour")->setValue(day);
    w.findChild<QSpinBox*>("SpinMois")->setValue(month);
    w.findChild<QSpinBox*>("SpinAnnee")->setValue(year);
}

void SetBurialDate(TFVardel& w, int day, int month, int year) {
    // The burial boxes (the Inh suffix), which the death tests fill alongside the event date.
    w.findChild<QSpinBox*>("SpinJourInh")->setValue(day);
    w.findChild<QSpinBox*>("SpinMoisInh")->setValue(month);
    w.findChild<QSpinBox*>("SpinAnneeInh")->setValue(year);
}

void Click(QWidget& w, const char* name) {
    // click() emits the button's signal synchronously, so when it returns the window has handled
    // it and every message it raised is already in Answers.
    auto* b = w.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

// "Création d'une nouvelle fiche" of a death, with the names filled in.
void NewDeath(TFVardel& w) {
    // Both surname boxes are filled, the record's and the deceased's, before any save of a death.
    Click(w, "BtnNouvelle");
    Type(w, "EditNom", "Attal");
    Type(w, "EditNomDc", "Attal");
}

std::vector<std::string> Surnames(const Register& reg) {
    std::vector<std::string> s;
    // Joins each number to its surname so that one comparison checks both the order of the records
    // and their numbering, e.g. "3 " followed by the third surname.
    for (const FamilyRecord& r : reg.records) s.push_back(std::to_string(r.number) + " " + r.surname);
    return s;
}

// Parameterised on the store, so each TEST_P below runs once on the text files and once on the
// dBase table, as instantiated further down.
class RegisterWindow : public ::testing::TestWithParam<StoreKind> {};

TEST_P(RegisterWindow, CreateFiveDeleteTheThirdAndOrder) {
    QTemporaryDir dir;
    Answers answers;
    // Starts on an empty birth register in the temporary folder.
    TFVardel w(Context(dir), FamilyRecordKind::Naissance, GetParam());
    const char* names[] = {"Alon", "Benayoun", "Cohen", "Dahan", "Elbaz"};
    for (int i = 0; i < 5; ++i) {
        Click(w, "BtnNouvelle");
        Type(w, "EditNom", names[i]);
        Type(w, "EditPre", "David");
        // The dates 10 to 14 May 2012 give each record its own birth date.
        SetDate(w, 10 + i, 5, 2012);
        Click(w, "BtnEnregistrerNouvelle");
        // The i-th save reports number i + 1: numbers start at 1 and follow one another on an
        // empty register.
        EXPECT_EQ(answers.texts.last(), QStringLiteral("La fiche N° %1 a été enregistrée").arg(i + 1));
    }
    // The label reads the shown position over the count of records: "5 / 5" after the fifth save.
    EXPECT_EQ(w.findChild<QLabel*>("LabelNombre")->text(), "5 / 5");

    // Setting the number box moves the window to that record, so its surname fills EditNom.
    w.findChild<QSpinBox*>("SpinEdit1")->setValue(3);
    EXPECT_EQ(w.findChild<QLineEdit*>("EditNom")->text(), "Cohen");
    // The Yes handler confirms the question, then the report follows; afterwards the label shows
    // position 0 over the four records that remain.
    Click(w, "BtnSupprimer");
    EXPECT_TRUE(answers.texts.contains(QStringLiteral("Etes-vous sûr de vouloir supprimer la fiche n° 3 ?")));
    EXPECT_EQ(answers.texts.last(), QStringLiteral("La fiche N° 3 a été supprimée"));
    EXPECT_EQ(w.findChild<QLabel*>("LabelNombre")->text(), "0 / 4");
    // Text files keep the numbers until the base is ordered; a table's
    // records are numbered by their rows.
    const bool text = GetParam() == StoreKind::Text;
    EXPECT_EQ(Surnames(w.CurrentRegister()),
              text ? (std::vector<std::string>{"1 Alon", "2 Benayoun", "4 Dahan", "5 Elbaz"})
                   : (std::vector<std::string>{"1 Alon", "2 Benayoun", "3 Dahan", "4 Elbaz"}));

    // A changed record is saved under its own number, never its neighbour's.
    const int dahan = text ? 4 : 3;
    // The record is reached by its number: 4 in the text store, where the gap at 3 remains, and 3
    // in the table.
    w.findChild<QSpinBox*>("SpinEdit1")->setValue(dahan);
    EXPECT_EQ(w.findChild<QLineEdit*>("EditNom")->text(), "Dahan");
    Type(w, "EditVille", "Lyon");
    // Saving the change has to target that number. The next record's town stays empty, which is
    // what shows the write did not land on the neighbour.
    Click(w, "BtnEnregistrerModif");
    EXPECT_EQ(FindRecord(w.CurrentRegister(), dahan)->town, "Lyon");
    EXPECT_EQ(FindRecord(w.CurrentRegister(), dahan + 1)->town, "");

    // Ordering renumbers the text store 1 to 4, closing the gap; the table's numbers are already 1
    // to 4, so its list is the same.
    Click(w, "BtnOrdonner");
    EXPECT_EQ(answers.texts.last(), QStringLiteral("Les fiches comportent les numéros de 1 à 4"));
    EXPECT_EQ(Surnames(w.CurrentRegister()),
              (std::vector<std::string>{"1 Alon", "2 Benayoun", "3 Dahan", "4 Elbaz"}));

    // What the window shows is what the files hold.
    Register again;
    // A fresh Register read from the files, compared with the window's copy in memory.
    ASSERT_TRUE(OpenRegister(again, dir.path().toStdString(), FamilyRecordKind::Naissance, GetParam()));
    EXPECT_EQ(Surnames(again), Surnames(w.CurrentRegister()));
    // The town moved with its record through the renumbering: number 4 before ordering in the text
    // store, 3 after it.
    EXPECT_EQ(FindRecord(again, 3)->town, "Lyon");

    // After ordering, the shown record is number 1; its copy takes the next free number, 5, after
    // the four records.
    Click(w, "BtnDupliquer");
    EXPECT_EQ(answers.texts.last(),
              QStringLiteral("La fiche numéro 1 a été dupliquée. La nouvelle fiche porte le numéro 5"));
}

// "Ouvrir les fichiers / Excel": the copies for the spreadsheet and the
// register's own workbook, which the spreadsheet program opens.
TEST_P(RegisterWindow, TheSpreadsheetButtonOpensTheRegistersWorkbook) {
    QTemporaryDir dir;
    Answers answers;
    QStringList opened;
    // Stands in for launching the spreadsheet program: each file the window asks to open is
    // collected here instead.
    OpenDocumentsWith([&](const QString& file, const QStringList&) {
        opened << file;
        return 0;
    });
    TFVardel w(Context(dir), FamilyRecordKind::Naissance, GetParam());
    Click(w, "BtnNouvelle");
    Type(w, "EditNom", "Alon");
    Type(w, "EditPre", "David");
    SetDate(w, 10, 5, 2012);
    Click(w, "BtnEnregistrerNouvelle");
    // Called directly rather than through a button; the handler is reset right after so that no
    // later test opens documents through it.
    w.OuvrirExcelClick();
    OpenDocumentsWith({});
    // For the table store, no file is handed over, and the last message mentions the text files.
    if (GetParam() != StoreKind::Text) {
        // The copies for the spreadsheet are made from the text files only.
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(answers.texts.last().contains(QStringLiteral("fichiers texte")));
        return;
    }
    // All messages are joined into the failure text to show why nothing was opened.
    ASSERT_EQ(opened.size(), 1) << answers.texts.join('|').toStdString();
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(fs::exists(opened[0].toStdString()));
    // The copy base.txt is written to the program folder itself, next to the workbook that was
    // handed over.
    EXPECT_TRUE(fs::exists(fs::path(dir.path().toStdString()) / "base.txt"));
}

TEST_P(RegisterWindow, AFailedWriteSaysSoAndTheRecordIsNotReportedSaved) {
    QTemporaryDir dir;
    Answers answers;
    TFVardel w(Context(dir), FamilyRecordKind::Deces, GetParam());
    NewDeath(w);
    Click(w, "BtnEnregistrerNouvelle");
    // The first save, while the folder can still be written, gives the one record the rest of the
    // test counts.
    ASSERT_EQ(RecordCount(w.CurrentRegister()), 1);

    // The register's folder becomes a plain file: nothing can be written there.
    const Register& reg = w.CurrentRegister();
    // The folder that holds the register's files: the names file for text, the table file for
    // dBase.
    const fs::path folder = (GetParam() == StoreKind::Text ? reg.namesFile : reg.tableFile).parent_path();
    fs::remove_all(folder);
    // The temporary ofstream creates a plain file under the folder's path, writes "x" and closes
    // at the end of the statement, so no file can be created inside that path any more.
    std::ofstream(folder) << "x";

    Click(w, "BtnNouvelle");
    Type(w, "EditNom", "Bensoussan");
    Click(w, "BtnEnregistrerNouvelle");
    EXPECT_TRUE(answers.texts.last().startsWith(QStringLiteral("La fiche n'a pas été enregistrée"))) <<
        answers.texts.last().toStdString();
    // The success report for number 2 never appears, and the in-memory count stays 1: a failed
    // write leaves the register in memory unchanged.
    EXPECT_FALSE(answers.texts.contains(QStringLiteral("La fiche N° 2 a été enregistrée")));
    EXPECT_EQ(RecordCount(w.CurrentRegister()), 1);

    // The same holds for a change: record 1's town is still empty in memory after the failed save.
    w.findChild<QSpinBox*>("SpinEdit1")->setValue(1);
    Type(w, "EditVille", "Paris");
    Click(w, "BtnEnregistrerModif");
    EXPECT_TRUE(answers.texts.last().startsWith(QStringLiteral("La fiche n'a pas été enregistrée")))
        << answers.texts.join(" | ").toStdString();
    EXPECT_EQ(FindRecord(w.CurrentRegister(), 1)->town, "");

    // Deleting fails the same way and keeps the single record.
    Click(w, "BtnSupprimer");
    EXPECT_TRUE(answers.texts.last().startsWith(QStringLiteral("La fiche n'a pas été supprimée")));
    EXPECT_EQ(RecordCount(w.CurrentRegister()), 1);
}

// Opening a register shows record 1 with its own dates: saving it at once
// keeps them (today's date never replaces a birth date).
TEST_P(RegisterWindow, OpeningShowsTheFirstRecordWithItsOwnDates) {
    QTemporaryDir dir;
    Answers answers;
    {
        // This first window is destroyed at the end of the block, so the second one sees only what
        // was stored.
        TFVardel w(Context(dir), FamilyRecordKind::Deces, GetParam());
        NewDeath(w);
        SetDate(w, 10, 5, 2012);
        SetBurialDate(w, 11, 5, 2012);
        Click(w, "BtnEnregistrerNouvelle");
        ASSERT_EQ(RecordCount(w.CurrentRegister()), 1);
    }
    TFVardel w(Context(dir), FamilyRecordKind::Deces, GetParam());
    // A window opened on a register that has records shows number 1.
    EXPECT_EQ(w.CurrentNumber(), 1);
    const auto spin = [&](const char* name) { return w.findChild<QSpinBox*>(name)->value(); };
    EXPECT_EQ((std::vector<int>{spin("SpinJour"), spin("SpinMois"), spin("SpinAnnee")}),
              (std::vector<int>{10, 5, 2012}));
    EXPECT_EQ((std::vector<int>{spin("SpinJourInh"), spin("SpinMoisInh"), spin("SpinAnneeInh")}),
              (std::vector<int>{11, 5, 2012}));
    // Saving at once must store the dates shown. CivilDate is written year, month, day, while
    // SetDate takes day, month, year.
    Click(w, "BtnEnregistrerModif");
    Register again;
    ASSERT_TRUE(OpenRegister(again, dir.path().toStdString(), FamilyRecordKind::Deces, GetParam()));
    ASSERT_EQ(again.records.size(), 1u);
    EXPECT_EQ(again.records[0].eventDate, (CivilDate{2012, 5, 10}));
    EXPECT_EQ(again.records[0].burialDate, (CivilDate{2012, 5, 11}));

    // A death stored without its burial date (an older file, the command)
    // shows the death's date in the burial boxes, as it is reckoned.
    FamilyRecord older = again.records[0];
    // The burial date is cleared, and the record is added through the register functions rather
    // than the window.
    older.burialDate = {};
    ASSERT_TRUE(AddRecord(again, older));
    // A third window is opened after the add, so it reads the register with the new record; w
    // still holds its own earlier copy.
    TFVardel third(Context(dir), FamilyRecordKind::Deces, GetParam());
    third.findChild<QSpinBox*>("SpinEdit1")->setValue(older.number);
    EXPECT_EQ((std::vector<int>{third.findChild<QSpinBox*>("SpinJourInh")->value(),
                                third.findChild<QSpinBox*>("SpinMoisInh")->value(),
                                third.findChild<QSpinBox*>("SpinAnneeInh")->value()}),
              (std::vector<int>{10, 5, 2012}));

    // "Création d'une nouvelle fiche" starts from today.
    Click(w, "BtnNouvelle");
    // The new record's boxes show kToday: 1, 1, 2025.
    EXPECT_EQ((std::vector<int>{spin("SpinJour"), spin("SpinMois"), spin("SpinAnnee")}),
              (std::vector<int>{kToday.day, kToday.month, kToday.year}));
}

// The name generator gives each run a suffix, e.g.
// BothStores/RegisterWindow.CreateFiveDeleteTheThirdAndOrder/Text.
INSTANTIATE_TEST_SUITE_P(BothStores, RegisterWindow, ::testing::Values(StoreKind::Text, StoreKind::DBase),
                         [](const auto& info) { return info.param == StoreKind::Text ? "Text" : "DBase"; });

// A record too long for its text line: the warning is a question; No saves
// nothing, Yes shortens the notes and keeps the girl a girl.
TEST(RegisterWindow, ALongRecordIsShortenedOnlyOnYes) {
    QTemporaryDir dir;
    QStringList texts;
    bool acceptLong = false;
    // Answers No only to the long-line warning while acceptLong is false; every other box gets
    // Yes.
    AnswerMessagesBy([&](const QString& text) {
        texts << text;
        const bool longLine = text.startsWith(QStringLiteral("Les informations comportent plus de "));
        return longLine && !acceptLong ? MessageAnswer::No : MessageAnswer::Yes;
    });
    TFVardel w(Context(dir), FamilyRecordKind::Naissance, StoreKind::Text);
    Click(w, "BtnNouvelle");
    Type(w, "EditN", "M");
    // Four fields of 50 characters and notes of 100 are meant to exceed what one text line holds.
    Type(w, "EditNom", QString(50, 'n'));
    Type(w, "EditPre", QString(50, 'p'));
    Type(w, "EditVille", QString(50, 'v'));
    Type(w, "EditPays", QString(50, 'c'));
    Type(w, "EditNotes", QString(100, 'o'));
    Type(w, "EditTel", QStringLiteral("01 23 45 67 89"));
    // Index 1 picks the combo's second entry. The stored sex is "F" although the typed title is
    // "M", so the combo decides the sex, not the title.
    w.findChild<QComboBox*>("ComboBarBat")->setCurrentIndex(1);
    Click(w, "BtnEnregistrerNouvelle");
    ASSERT_TRUE(texts.last().startsWith(QStringLiteral("Les informations comportent plus de "))) <<
        texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.last().contains(QStringLiteral("Si vous acceptez de continuer")));
    // After No, nothing is saved: the count stays 0.
    EXPECT_EQ(RecordCount(w.CurrentRegister()), 0);

    acceptLong = true;
    Click(w, "BtnEnregistrerNouvelle");
    // The same record, saved again with Yes, takes number 1.
    EXPECT_EQ(texts.last(), QStringLiteral("La fiche N° 1 a été enregistrée"));
    AnswerMessagesBy({});
    Register again;
    ASSERT_TRUE(OpenRegister(again, dir.path().toStdString(), FamilyRecordKind::Naissance, StoreKind::Text));
    ASSERT_EQ(RecordCount(again), 1);
    EXPECT_EQ(again.records[0].sex, "F");
    EXPECT_EQ(again.records[0].phone, "01 23 45 67 89");
    // Only the notes are shortened: the town keeps all 50 characters, and the phone number is
    // stored intact.
    EXPECT_EQ(again.records[0].town, std::string(50, 'v'));
    EXPECT_LT(again.records[0].notes.size(), 100u);
}

// Another program removed the record shown: saving it says so and changes nothing.
TEST(RegisterWindow, ARecordRemovedElsewhereIsNotSaved) {
    QTemporaryDir dir;
    Answers answers;
    // Only the dBase store, where a second Register opened on the same table stands for the other
    // program.
    TFVardel w(Context(dir), FamilyRecordKind::Naissance, StoreKind::DBase);
    for (const char* name : {"Amar", "Bitton"}) {
        Click(w, "BtnNouvelle");
        Type(w, "EditNom", name);
        Click(w, "BtnEnregistrerNouvelle");
    }
    w.findChild<QSpinBox*>("SpinEdit1")->setValue(1);
    Register other;
    ASSERT_TRUE(OpenRegister(other, dir.path().toStdString(), FamilyRecordKind::Naissance, StoreKind::DBase));
    // The deletion in the other Register removes record 1; the table's rows are renumbered, so the
    // remaining record becomes number 1.
    ASSERT_TRUE(DeleteRecord(other, 1));
    Type(w, "EditVille", "Lyon");
    // The window still holds the old record 1. Its save is refused, and its copy is reloaded: one
    // record, numbered 1, with its town still empty, so the edit was not applied to the record
    // that now carries that number.
    Click(w, "BtnEnregistrerModif");
    EXPECT_EQ(answers.texts.last(), QStringLiteral("La fiche a été modifiée par ailleurs"));
    EXPECT_EQ(Surnames(w.CurrentRegister()), (std::vector<std::string>{"1 Bitton"}));
    EXPECT_EQ(w.CurrentRegister().records[0].town, "");
}

TEST(RegisterWindow, AnEmptyRegisterRefusesToSaveChanges) {
    QTemporaryDir dir;
    Answers answers;
    TFVardel w(Context(dir), FamilyRecordKind::Naissance, StoreKind::Text);
    // With no records at all, saving a change is refused with a message.
    Click(w, "BtnEnregistrerModif");
    EXPECT_EQ(answers.texts.last(), QStringLiteral("Le fichier ne contient aucune fiche"));
}

// The first activation of a day tells, once, that "Tout Recalculer" is due
// (MAJ.DTA does not hold today); after it, or on an empty register, nothing.
TEST(RegisterWindow, TheFirstActivationOfTheDayNoticesARecomputationIsDue) {
    QTemporaryDir dir;
    Answers answers;
    CivilDate today = kToday;
    FamilyWindowContext c = Context(dir);
    // The lambda captures today by reference, so assigning to today later changes the date the
    // window sees on its next activation.
    c.today = [&today] { return today; };
    TFVardel w(c, FamilyRecordKind::Naissance, StoreKind::Text);
    // Counts the messages that both start with the anniversaries text and mention "Tout
    // Recalculer". Each bool adds 1 when it is true.
    const auto notices = [&answers] {
        int n = 0;
        for (const QString& t : answers.texts) n += t.contains(QStringLiteral("Tout Recalculer")) &&
                                                   t.startsWith(QStringLiteral("Les prochains anniversaires"));
        return n;
    };
    // An empty register has nothing to recompute, so activation says nothing.
    w.FormActivate();
    EXPECT_EQ(notices(), 0) << "an empty register needs no recomputation";

    Click(w, "BtnNouvelle");
    Type(w, "EditNom", "Alon");
    Click(w, "BtnEnregistrerNouvelle");
    // Two activations on the same day with one record give a single notice.
    w.FormActivate();
    w.FormActivate();
    EXPECT_TRUE(w.NeedsRecompute());
    EXPECT_EQ(notices(), 1) << "once a day";

    today = {2025, 1, 2};
    // On 2 January the date is new, so the notice comes again: 2 in all.
    w.FormActivate();
    EXPECT_EQ(notices(), 2) << "again the next day";

    // After recomputing on 2 January, activating that day needs nothing. On 3 January the stored
    // day is out of date again, which makes the third notice.
    Click(w, "BtnToutRecalculer");
    today = {2025, 1, 2};
    w.FormActivate();
    EXPECT_FALSE(w.NeedsRecompute());
    today = {2025, 1, 3};
    w.FormActivate();
    EXPECT_EQ(notices(), 3);
}

// In the dBase store the J_N box reads as the question "at night?" (O/N);
// the text files keep J/N as typed.
TEST(RegisterWindow, TheNightBoxReadsAsTheStoreSays) {
    // In the dBase rows, the stored letter is the opposite answer: typed O (at night) is stored N,
    // typed N is stored J, a lowercase o counts as O and comes back uppercase, and an empty box is
    // stored J and shown as N. The text rows store the letter as typed.
    const struct {
        StoreKind store;
        const char* typed;
        const char* stored;
        const char* shownAgain;
    } cases[] = {
        {StoreKind::DBase, "O", "N", "O"},  {StoreKind::DBase, "N", "J", "N"},
        {StoreKind::DBase, "o", "N", "O"},  {StoreKind::DBase, "", "J", "N"},
        {StoreKind::Text, "N", "N", "N"},   {StoreKind::Text, "J", "J", "J"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.store == StoreKind::Text ? "text " : "dbase ") + k.typed);
        QTemporaryDir dir;
        Answers answers;
        TFVardel w(Context(dir), FamilyRecordKind::Naissance, k.store);
        Click(w, "BtnNouvelle");
        // A new record starts as a day: J in the text store, N (not at night) in the dBase store.
        EXPECT_EQ(w.findChild<QLineEdit*>("EditJN")->text(), k.store == StoreKind::Text ? "J" : "N")
            << "today is a day";
        Type(w, "EditNom", "Alon");
        Type(w, "EditJN", k.typed);
        Click(w, "BtnEnregistrerNouvelle");
        ASSERT_NE(FindRecord(w.CurrentRegister(), 1), nullptr);
        // Checked twice, in the window's memory and in a Register read back from the files, so
        // both hold the stored letter.
        EXPECT_EQ(FindRecord(w.CurrentRegister(), 1)->nightFlag, k.stored);
        Register again;
        ASSERT_TRUE(OpenRegister(again, dir.path().toStdString(), FamilyRecordKind::Naissance, k.store));
        EXPECT_EQ(FindRecord(again, 1)->nightFlag, k.stored);
        // Moving to record 1 fills the boxes again from what was stored.
        w.findChild<QSpinBox*>("SpinEdit1")->setValue(1);
        EXPECT_EQ(w.findChild<QLineEdit*>("EditJN")->text(), k.shownAgain);
    }
}

// "Téhilim" / "Michnayot": the passages of the deceased's Hebrew first name,
// letter by letter from the last one, each under its letter.
TEST(RegisterWindow, DeathsShowTheReadingsByTheLettersOfTheName) {
    QTemporaryDir dir;
    Answers answers;
    {
        // The streams are written inside a block, so they are flushed and closed before the window
        // reads the files. A line starting with ';' is a comment, and @x@ opens the passages for
        // the letter x.
        std::ofstream t(fs::path(dir.path().toStdString()) / "tehilim.dta");
        t << "; comment\n@a@\nPsaume A\n@b@\nPsaume B\n_\n";
        std::ofstream m(fs::path(dir.path().toStdString()) / "michna.dta");
        m << "@b@\nMichna B\n@a@\nMichna A\n";
    }
    TFVardel w(Context(dir), FamilyRecordKind::Deces, StoreKind::Text);
    auto* tehilim = w.findChild<QRadioButton*>("RadioTehilim");
    auto* michnayot = w.findChild<QRadioButton*>("RadioMichnayot");
    ASSERT_NE(tehilim, nullptr);
    ASSERT_NE(michnayot, nullptr);
    EXPECT_FALSE(tehilim->isHidden());
    // With the keys "ab", the letters are taken from the last one, so the passages for b come
    // before those for a.
    Type(w, "EditPrehDc", "ab");
    tehilim->setChecked(true);
    const QStringList lines = w.findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n');
    // HebrewText gives the shown form of each key, which the memo places above that letter's
    // passages.
    const QString alef = HebrewText("a"), bet = HebrewText("b");
    ASSERT_GE(lines.size(), 4);
    // Each letter stands alone on its line, right-aligned to a width of 60 characters: 60 minus
    // its length in spaces, then the letter.
    EXPECT_EQ(lines[0].trimmed(), bet);
    EXPECT_TRUE(lines[0].startsWith(' ')) << "the letter stands on the right";
    EXPECT_EQ(lines[1], "Psaume B");
    EXPECT_TRUE(lines.contains("Psaume A"));
    EXPECT_LT(lines.indexOf("Psaume B"), lines.indexOf("Psaume A"));
    // Comment lines from the file are not copied into the memo.
    EXPECT_FALSE(lines.contains("; comment"));
    EXPECT_TRUE(lines.contains(QString(60 - alef.size(), ' ') + alef));
    // Checking the other radio refills the memo from michna.dta. In that file, b comes first too,
    // but the order still follows the name.
    michnayot->setChecked(true);
    EXPECT_TRUE(w.findChild<QPlainTextEdit*>("Memo1")->toPlainText().contains("Michna B"));

    // The same window switched to births hides the reading radios and checks RadioFiche again.
    w.SetKind(FamilyRecordKind::Naissance, StoreKind::Text);
    EXPECT_TRUE(tehilim->isHidden());
    EXPECT_TRUE(w.findChild<QRadioButton*>("RadioFiche")->isChecked());
}

// A Hebrew first name keeps the Latin keys it was typed in; the label beside
// the box shows it in Hebrew letters.
TEST(RegisterWindow, HebrewFirstNamesAreShownInHebrewBesideTheirBox) {
    QTemporaryDir dir;
    Answers answers;
    TFVardel w(Context(dir), FamilyRecordKind::Deces, StoreKind::Text);
    const struct {
        const char* box;
        const char* label;
    } cases[] = {{"EditPreh", "LabelPrehHebreu"}, {"EditPrehDc", "LabelPrehDcHebreu"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        // Setting the text alone updates the label, before any save.
        Type(w, k.box, "dvd");
        auto* shown = w.findChild<QLabel*>(k.label);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), HebrewText("dvd"));
        EXPECT_NE(shown->text(), "dvd");
        // A plain-text label shows the letters as they are, never reading them as markup.
        EXPECT_EQ(shown->textFormat(), Qt::PlainText);
        EXPECT_EQ(w.findChild<QLineEdit*>(k.box)->text(), "dvd");
    }
    Type(w, "EditNom", "Alon");
    Click(w, "BtnEnregistrerNouvelle");
    // The record stores the typed Latin keys for both first names, not the Hebrew letters.
    EXPECT_EQ(FindRecord(w.CurrentRegister(), 1)->hebrewFirstName, "dvd");
    EXPECT_EQ(FindRecord(w.CurrentRegister(), 1)->deceasedHebrewFirstName, "dvd");
}

// The dBase navigator asks before its insert, which gives the new row the
// titles "M"; the text files have no navigator.
TEST(RegisterWindow, TheNavigatorAsksBeforeInserting) {
    QTemporaryDir dir;
    const QString question = QStringLiteral("Etes-vous sûr de vouloir créer une nouvelle fiche ?");
    {
        TFVardel text(Context(dir), FamilyRecordKind::Naissance, StoreKind::Text);
        // The text window is built in its own block and destroyed before the dBase window opens on
        // the same folder.
        EXPECT_TRUE(text.findChild<QWidget*>("DBNavigator1")->isHidden());
    }
    TFVardel w(Context(dir), FamilyRecordKind::Deces, StoreKind::DBase);
    EXPECT_FALSE(w.findChild<QWidget*>("DBNavigator1")->isHidden());
    {
        Answers answers;
        // Insert asks its question first, so with everything answered Yes the question is the
        // first message, before the save's report.
        Click(w, "NavInserer");  // answered Yes
        Type(w, "EditNom", "Alon");
        Click(w, "BtnEnregistrerNouvelle");
        ASSERT_FALSE(answers.texts.isEmpty());
        EXPECT_EQ(answers.texts.first(), question);
    }
    // The inserted and saved record is number 1 and is still shown.
    ASSERT_EQ(w.CurrentNumber(), 1);
    // The titles are set to "Mme" so that a later insert shows whether they were reset.
    Type(w, "EditN", "Mme");
    Type(w, "EditNDc", "Mme");
    QStringList asked;
    // A handler answering No, collecting the texts it is asked.
    AnswerMessagesBy([&asked](const QString& text) {
        asked << text;
        return MessageAnswer::No;
    });
    Click(w, "NavInserer");
    AnswerMessagesBy({});
    // Exactly one message, the question; on No, the shown record and its title stay as they were.
    EXPECT_EQ(asked, QStringList{question});
    EXPECT_EQ(w.CurrentNumber(), 1) << "No leaves the shown record";
    EXPECT_EQ(w.findChild<QLineEdit*>("EditN")->text(), "Mme");
    {
        Answers answers;
        // With Yes, the window moves to a new, unsaved row (number 0); both titles become "M" and
        // the surname box is empty.
        Click(w, "NavInserer");
    }
    EXPECT_EQ(w.CurrentNumber(), 0);
    EXPECT_EQ(w.findChild<QLineEdit*>("EditN")->text(), "M");
    EXPECT_EQ(w.findChild<QLineEdit*>("EditNDc")->text(), "M");
    EXPECT_EQ(w.findChild<QLineEdit*>("EditNom")->text(), "");
}

TEST(ChoixD, TheIntervalIsAlwaysTwoRealDates) {
    struct Case {
        const char* label;
        int day, month, year, months;
        CivilDate from, to;
    } cases[] = {
        {"January, one month", 1, 1, 2025, 1, {2025, 1, 1}, {2025, 2, 1}},
        {"31 March to the end of April", 31, 3, 2025, 1, {2025, 3, 31}, {2025, 4, 30}},
        {"November: one month, not twelve", 15, 11, 2025, 1, {2025, 11, 15}, {2025, 12, 15}},
        {"December into January", 20, 12, 2025, 1, {2025, 12, 20}, {2026, 1, 20}},
        {"several months: to the year's end", 5, 6, 2025, 3, {2025, 6, 5}, {2025, 12, 31}},
    };
    // One month runs to the same day of the next month, cut to that month's last day (31 March
    // gives 30 April), and runs into the next year from December. More than one month runs to 31
    // December of the start year.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TFChoixD dialog(c.day, c.month, c.year, c.months);
        EXPECT_EQ(dialog.From(), c.from);
        EXPECT_EQ(dialog.To(), c.to);
    }
}

TEST(RegisterWindow, SelectionByAnniversaryOverThePeriodChosen) {
    QTemporaryDir dir;
    Answers answers;
    TFVardel w(Context(dir), FamilyRecordKind::Deces, StoreKind::DBase);
    const struct {
        const char* name;
        int day, month;
    } people[] = {{"Amar", 20, 1}, {"Bitton", 10, 7}, {"Chemla", 25, 1}};
    for (const auto& p : people) {
        Click(w, "BtnNouvelle");
        Type(w, "EditNom", p.name);
        // The births are in 2000, but the selection is by anniversary, so only day and month
        // count.
        SetDate(w, p.day, p.month, 2000);
        Click(w, "BtnEnregistrerNouvelle");
    }
    DateInterval offered;
    // Receives the interval the window offers and answers with a chosen one. Returning true
    // accepts the choice.
    AnswerIntervalsBy([&](const DateInterval& o, DateInterval& chosen) {
        offered = o;
        chosen = {{2025, 1, 1}, {2025, 3, 1}};
        return true;
    });
    w.SelectAnnivClick();
    AnswerIntervalsBy({});
    // The offer is one month from kToday: 1 January to 1 February 2025.
    EXPECT_EQ(offered.from, (CivilDate{2025, 1, 1}));
    EXPECT_EQ(offered.to, (CivilDate{2025, 2, 1}));
    const QString memo = w.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    // The chosen 1 January to 1 March holds the anniversaries on 20 and 25 January but not 10
    // July, hence two records.
    EXPECT_TRUE(memo.startsWith(QStringLiteral("2 fiches sélectionnées"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains("Amar"));
    EXPECT_TRUE(memo.contains("Chemla"));
    EXPECT_FALSE(memo.contains("Bitton"));
}

// A day past the month's end typed in the date boxes: the window says so,
// then takes the month's last day (the event's date and the burial's).
TEST(RegisterWindow, AnImpossibleDayIsToldThenTheLastDayOfTheMonthIsTaken) {
    QTemporaryDir dir;
    Answers answers;
    TFVardel w(Context(dir), FamilyRecordKind::Deces, StoreKind::Text);
    NewDeath(w);
    SetDate(w, 31, 2, 2025);
    SetBurialDate(w, 31, 4, 2025);
    // The earlier messages are cleared, so the comparison holds only what the compute raises.
    answers.texts.clear();
    Click(w, "BtnCalculer");
    // The event date comes first and names its year (2025 has 28 days in February); the burial
    // message follows without a year, with April's 30 days.
    EXPECT_EQ(answers.texts,
              (QStringList{QStringLiteral("Le 31 Février n'existe pas en 2025\nLe nombre de jours de ce mois est de 28\n\n"
                                          "Nous choisissons le dernier jour de ce mois qui est le 28"),
                           QStringLiteral("Le 31 Avril n'existe pas.\nLe nombre de jours de ce mois est de 30\n\n"
                                          "Nous choisissons le dernier jour de ce mois qui est le 30")}));
    EXPECT_EQ(w.findChild<QSpinBox*>("SpinJour")->value(), 28);
    EXPECT_EQ(w.findChild<QSpinBox*>("SpinJourInh")->value(), 30);

    // Typed again and saved at once: told once more, and stored clamped.
    SetDate(w, 30, 2, 2024);
    answers.texts.clear();
    // Saving checks the date itself: 2024 is a leap year, so 30 February becomes 29. The burial
    // date keeps the 30 April taken by the earlier compute.
    Click(w, "BtnEnregistrerNouvelle");
    EXPECT_TRUE(answers.texts.contains(QStringLiteral("Le 30 Février n'existe pas en 2024\nLe nombre de jours de ce "
                                                      "mois est de 29\n\nNous choisissons le dernier jour de ce mois "
                                                      "qui est le 29")))
        << answers.texts.join(" | ").toStdString();
    ASSERT_EQ(RecordCount(w.CurrentRegister()), 1);
    EXPECT_EQ(w.CurrentRegister().records[0].eventDate, (CivilDate{2024, 2, 29}));
    EXPECT_EQ(w.CurrentRegister().records[0].burialDate, (CivilDate{2025, 4, 30}));
}

TEST(EventWindow, AnImpossibleCivilDayIsToldThenTheLastDayOfTheMonthIsTaken) {
    QTemporaryDir dir;
    Answers answers;
    TFEvent w(Context(dir));
    // Insert starts a new event before its date is typed.
    w.InsererClick();
    w.findChild<QLineEdit*>("EditDateC")->setText("31/02/2025");
    // The compute clamps the civil date in the box to 28/02/2025 and still lists the
    // anniversaries.
    w.CalculClick();
    ASSERT_FALSE(answers.texts.isEmpty());
    EXPECT_TRUE(answers.texts.last().startsWith(QStringLiteral("Le 31 Février n'existe pas en 2025")));
    EXPECT_EQ(w.findChild<QLineEdit*>("EditDateC")->text(), "28/02/2025");
    EXPECT_FALSE(w.findChild<QPlainTextEdit*>("MemoAnniversaires")->toPlainText().isEmpty());
    // The date boxes' hints end with the program's notes on dates.
    for (const char* box : {"EditDateC", "EditDateH"}) {
        const QString hint = w.findChild<QLineEdit*>(box)->toolTip();
        EXPECT_TRUE(hint.contains(QStringLiteral("les dates du 5 au 14 octobre 1582 n'existent pas"))) << box;
        EXPECT_TRUE(hint.contains(QStringLiteral("7 Adar II"))) << box;
    }
}

TEST(EventWindow, ImpossibleHebrewDatesAreRefused) {
    QTemporaryDir dir;
    Answers answers;
    TFEvent w(Context(dir));
    struct Case {
        const char* label;
        const char* hebrew;
        const char* message;
    } cases[] = {
        {"Adar II of a common year", "15/07/5785", "Cette date n'existe pas\rl'année est commune"},
        {"30 Adar of a common year", "30/06/5785", nullptr},
        {"30 Adar II of a leap year", "30/07/5784",
         "Cette date n'existe pas\rl'année est embolismique\rIl n'y a que 29 jour en Adar II"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The civil box is emptied each time, so the date computed from is the Hebrew one.
        w.findChild<QLineEdit*>("EditDateC")->clear();
        w.findChild<QLineEdit*>("EditDateH")->setText(c.hebrew);
        answers.texts.clear();
        w.CalculClick();
        ASSERT_FALSE(answers.texts.isEmpty());
        if (c.message)
            EXPECT_EQ(answers.texts.last(), QString::fromUtf8(c.message).replace('\r', '\n'));
        else
            EXPECT_TRUE(answers.texts.last().startsWith(QStringLiteral("Cette date n'existe pas")));
        // A refused date leaves the anniversaries list empty.
        EXPECT_TRUE(w.findChild<QPlainTextEdit*>("MemoAnniversaires")->toPlainText().isEmpty());
    }
}

TEST(EventWindow, AnEventIsPostedAndItsAnniversariesListed) {
    QTemporaryDir dir;
    Answers answers;
    {
        TFEvent w(Context(dir));
        w.InsererClick();
        w.findChild<QLineEdit*>("EditTitre")->setText("Mariage");
        w.findChild<QLineEdit*>("EditDateC")->setText("03/01/1951");
        // Posting adds the event to the register and fills the Hebrew date worked out from
        // 03/01/1951, which is 25/04/5711.
        w.PosterClick();
        ASSERT_EQ(w.CurrentRegister().records.size(), 1u);
        EXPECT_EQ(w.findChild<QLineEdit*>("EditDateH")->text(), "25/04/5711");
        // Without CheckPlusieurs the list holds one line, with no newline. With it and 3 years, it
        // holds three lines, two newlines.
        EXPECT_EQ(w.findChild<QPlainTextEdit*>("MemoAnniversaires")->toPlainText().count('\n'), 0);
        w.findChild<QCheckBox*>("CheckPlusieurs")->setChecked(true);
        w.findChild<QSpinBox*>("SpinNbAnnees")->setValue(3);
        w.CalculClick();
        EXPECT_EQ(w.findChild<QPlainTextEdit*>("MemoAnniversaires")->toPlainText().count('\n'), 2);
    }
    // A new window reads the events back from the folder and shows the first one's title.
    TFEvent again(Context(dir));
    ASSERT_EQ(again.CurrentRegister().records.size(), 1u);
    EXPECT_EQ(again.findChild<QLineEdit*>("EditTitre")->text(), "Mariage");
}

TEST(ConsultWindow, BarOrBatMitsvaByTheTitleOfOldRecords) {
    QTemporaryDir dir;
    Answers answers;
    Register reg;
    // The register is filled directly, without a window. Each record is computed first, for its
    // dates, then added.
    ASSERT_TRUE(OpenRegister(reg, dir.path().toStdString(), FamilyRecordKind::Naissance, StoreKind::DBase));
    struct Case {
        const char* title;
        const char* shown;
    } cases[] = {{"M", "Bar Mitzva"}, {"M.", "Bar Mitzva"}, {"Mr", "Bar Mitzva"}, {"Rav", "Bar Mitzva"},
                 {"Mme", "Bat Mitzva"}, {"Mle", "Bat Mitzva"}};
    for (const Case& c : cases) {
        FamilyRecord r;
        r.title = c.title;
        r.surname = c.title;
        r.eventDate = {2012, 5, 10};
        ASSERT_TRUE(ComputeRecord(r, reg.kind, kToday).ok) << c.title;
        ASSERT_TRUE(AddRecord(reg, r));
    }
    TFConsult w(Context(dir));
    ASSERT_TRUE(w.Opened());
    // The six records give "6 Enregistrements".
    EXPECT_EQ(w.findChild<QLabel*>("LabelEnregistrements")->text(), "6 Enregistrements");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].title);
        // Positions count from 0 in the order the records were added, so position i is cases[i].
        // Row 2 of the grid's first column shows Bar Mitzva for the titles M, M., Mr and Rav, and
        // Bat Mitzva for Mme and Mle.
        w.Deplacer(i);
        ASSERT_NE(w.Grid()->item(2, 0), nullptr);
        EXPECT_EQ(w.Grid()->item(2, 0)->text(), cases[i].shown);
    }
}

// The windows as shown, filled with a few records, on a 1366x768 screen; the
// pictures go to ALMAVOR_GRAB_DIR when it is set.
TEST(FamilyWindows, FitTheScreenAndGrab) {
    QTemporaryDir dir;
    Answers answers;
    // The pictures go to the temporary directory unless ALMAVOR_GRAB_DIR names another folder.
    const QString out = qEnvironmentVariable("ALMAVOR_GRAB_DIR", dir.path());
    const auto grab = [&](QWidget& w, const char* name) {
        w.show();
        // The frame must fit 1366 pixels wide and 740 high, 28 less than the screen's 768.
        EXPECT_LE(w.frameGeometry().width(), 1366) << name;
        EXPECT_LE(w.frameGeometry().height(), 740) << name;
        // grab() renders the shown window into a pixmap, and save() picks the PNG format from the
        // name's extension.
        EXPECT_TRUE(w.grab().save(out + "/" + name)) << name;
    };
    {
        TFVardel w(Context(dir), FamilyRecordKind::Naissance, StoreKind::Text);
        Click(w, "BtnNouvelle");
        Type(w, "EditNom", "Benayoun");
        Type(w, "EditPre", "Sarah");
        Type(w, "EditPreh", "crh");
        Type(w, "EditVille", "Marseille");
        SetDate(w, 3, 1, 2014);
        Click(w, "BtnEnregistrerNouvelle");
        grab(w, "registre-naissances.png");
    }
    {
        TFVardel w(Context(dir), FamilyRecordKind::Deces, StoreKind::Text);
        Click(w, "BtnNouvelle");
        Type(w, "EditNom", "Cohen");
        Type(w, "EditPre", "Rachel");
        Type(w, "EditN", "Mme");
        Type(w, "EditNomDc", "Cohen");
        Type(w, "EditPreDc", "Isaac");
        Type(w, "EditPrehDc", "ycxq");
        SetDate(w, 14, 11, 2024);
        // The burial date is set box by box here, with the same three values SetBurialDate would
        // set.
        w.findChild<QSpinBox*>("SpinJourInh")->setValue(15);
        w.findChild<QSpinBox*>("SpinMoisInh")->setValue(11);
        w.findChild<QSpinBox*>("SpinAnneeInh")->setValue(2024);
        Click(w, "BtnEnregistrerNouvelle");
        grab(w, "registre-deces.png");
    }
    {
        TFEvent w(Context(dir));
        w.InsererClick();
        w.findChild<QLineEdit*>("EditTitre")->setText("Mariage de Sarah et David");
        w.findChild<QLineEdit*>("EditDateC")->setText("03/01/1951");
        w.findChild<QPlainTextEdit*>("MemoComment")->setPlainText("A la synagogue de la rue des Tournelles");
        w.findChild<QCheckBox*>("CheckPlusieurs")->setChecked(true);
        w.findChild<QSpinBox*>("SpinNbAnnees")->setValue(10);
        // Posting stores the event and fills its anniversaries over the 10 years asked for, before
        // the picture is taken.
        w.PosterClick();
        grab(w, "evenements.png");
    }
}

}  // namespace
}  // namespace almavor
