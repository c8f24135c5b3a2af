// The mailing and maintenance windows over a births table written with our
// dBase writer: the period's selection, the letters saved (namesakes kept
// apart, the folder created), the PDF of all the letters; the listings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>
#include <fstream>

#include "dialogs.h"
#include "family_register.h"
#include "mail_merge.h"
#include "mail_windows.h"
#include "register_workbook.h"
#include "xlsx_reading.h"

namespace fs = std::filesystem;
using namespace almavor;

namespace {

class MailWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own folder, named from the process id and the test name, so tests
        // never share files; remove_all first clears anything an earlier interrupted run left
        // behind.
        home_ = fs::temp_directory_path() / ("almavor_mailwin_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_ / "dbd");
        DbfTable t;
        // The first two rows share NOM and PRE (Cohen David), so the letters of namesakes are
        // exercised.
        for (const char* n : {"N", "NOM", "PRE", "PREH"}) t.fields.push_back({n, 'C', 50, 0});
        t.fields.push_back({"ACT_CV_N", 'D', 8, 0});
        t.fields.push_back({"NOTES", 'C', 100, 0});
        // Next anniversaries fall on 3 March, 5 March and 20 April; with today pinned to 1 March
        // and a 15-day window, only the first two rows are in the period.
        t.rows = {{"M.", "Cohen", "David", "Moche", "20250303", ""},
                  {"Mme", "Cohen", "David", "Dvora", "20250305", ""},
                  {"Mle", "Lévy", "Sarah", "Sara", "20250420", ""}};
        table_ = home_ / "dbd" / "Bd_NAIS.dbf";
        std::string error;
        // ASSERT in SetUp stops the test before it runs if the table cannot be written.
        ASSERT_TRUE(WriteDbf(table_, t, &error)) << error;
        model_ = home_ / "model_test.txt";
        // The lowercase <@n> checks that markers match whatever their case; <@DATE> takes the
        // pinned today.
        std::ofstream(model_) << "Cher <@n> <@NOM>,\nle <@DATE>.\n";
        context_.programFolder = home_;
        // Today is a callable so the period and the date in the letters stay the same on every
        // run.
        context_.today = [] { return CivilDate{2025, 3, 1}; };
    }
    // The message, PDF, folder and opener hooks are global; the tests install lambdas that capture
    // their locals by reference, so each hook is reset here before those locals go away.
    void TearDown() override {
        AnswerMessagesBy({});
        PrintToPdfFile({});
        TFDir::answerForTests = {};
        OpenDocumentsWith({});
        fs::remove_all(home_);
    }
    fs::path home_, table_, model_;
    MailContext context_;
};

TEST_F(MailWindows, MailingSavesEveryLetterAndPrintsThemAllToOnePdf) {
    TFReplace window(context_);
    ASSERT_TRUE(window.OpenFiles(table_, model_));
    EXPECT_EQ(window.findChild<QLabel*>("LabelTotal")->text(), "3 fiches au total");
    // 1 March plus 15 days reaches 16 March: rows of 3 and 5 March are in, 20 April is out.
    EXPECT_EQ(window.Selection().size(), 2u);  // 1 March + 15 days
    EXPECT_EQ(window.findChild<QPushButton*>("BitBtnMailing")->toolTip(), "Mailing vers fichier\n2 fiches sélectionnées");
    // "Sans date" selects every row whatever its date; unchecking it restores the two-row period
    // for the mailing below.
    window.findChild<QCheckBox*>("CheckBoxSansDate")->setChecked(true);
    EXPECT_EQ(window.Selection().size(), 3u);
    window.findChild<QCheckBox*>("CheckBoxSansDate")->setChecked(false);

    QStringList asked;
    // Answering No to "Traiter une seule…" makes the mailing cover the whole selection; every
    // other question gets Yes.
    AnswerMessagesBy([&](const QString& text) {
        asked << text;
        if (text.startsWith("Traiter une seule")) return MessageAnswer::No;  // every selected row
        return MessageAnswer::Yes;
    });
    QString folderShown;
    // The folder hook records the folder shown and returns true, accepting it.
    TFDir::answerForTests = [&](const QString& f) { folderShown = f; return true; };
    const QString pdf = QString::fromStdString((home_ / "lettres.pdf").string());
    // Printing goes to this PDF file rather than to a printer.
    PrintToPdfFile(pdf);
    window.MailingClick();

    const fs::path folder = home_ / "FMAIL" / "5785";
    EXPECT_EQ(folderShown.toStdString(), folder.string());
    ASSERT_EQ(window.LettersWritten().size(), 2u);
    EXPECT_EQ(window.LettersWritten()[0], folder / "Cohen_David.txt");
    // The second Cohen David gets the _2 suffix instead of overwriting the first letter.
    EXPECT_EQ(window.LettersWritten()[1], folder / "Cohen_David_2.txt");
    std::ifstream first(folder / "Cohen_David.txt"), second(folder / "Cohen_David_2.txt");
    std::string a((std::istreambuf_iterator<char>(first)), {}), b((std::istreambuf_iterator<char>(second)), {});
    // "M." is spelled out as Monsieur and <@DATE> becomes the pinned 01/03/2025.
    EXPECT_EQ(a, "Cher Monsieur Cohen,\nle 01/03/2025.\n");
    EXPECT_EQ(b, "Cher Madame Cohen,\nle 01/03/2025.\n");
    EXPECT_TRUE(QFile::exists(pdf));
    // More than 500 bytes shows the PDF holds rendered pages, not just an empty file.
    EXPECT_GT(QFile(pdf).size(), 500);
    EXPECT_EQ(window.findChild<QLabel*>("LabelTraitees")->text(), "2 fiches traitées");
    // The log line is the file-name stem, padded, then surname and first name.
    EXPECT_TRUE(window.findChild<QPlainTextEdit*>("Memo2")->toPlainText().contains("Cohen_D     Cohen David"));
    EXPECT_TRUE(asked.contains("Etes-vous sûr d'imprimer toute la liste des 2 fiches dont l'anniversaire\n"
                               "tombe entre le 1 3 2025 et dans les 15 jours qui suivent "));

    // Cancel on the folder: nothing more is written.
    TFDir::answerForTests = [](const QString&) { return false; };
    // Refusing the folder stops the mailing before any letter is written, so the count stays at
    // two.
    window.MailingClick();
    EXPECT_EQ(window.LettersWritten().size(), 2u);
    // The window's image is saved into the documentation folder.
    window.grab().save(QStringLiteral(ALMAVOR_DOCS "/publipostage.png"));
}

TEST_F(MailWindows, InsertingAFieldAndNormalisingThePeriod) {
    TFReplace window(context_);
    ASSERT_TRUE(window.OpenFiles(table_, model_));
    auto* fields = window.findChild<QListWidget*>("ListBox1");
    EXPECT_EQ(fields->item(0)->text(), "DATE");
    // Row 0 is DATE, then the table's fields in order, so row 2 is NOM.
    fields->setCurrentRow(2);
    auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
    memo->moveCursor(QTextCursor::End);
    // With the cursor at the end, the marker is appended with its leading space.
    window.InsertFieldClick();
    EXPECT_TRUE(memo->toPlainText().endsWith(" <@NOM>"));
    // Day 30 is set while the month is still 3; moving to month 2 gives 30 February 2025, which is
    // normalised to 1 March.
    window.findChild<QSpinBox*>("SpinEditJour")->setValue(30);
    window.findChild<QSpinBox*>("SpinEditMois")->setValue(2);
    EXPECT_EQ(window.findChild<QSpinBox*>("SpinEditJour")->value(), 1);
    EXPECT_EQ(window.findChild<QSpinBox*>("SpinEditMois")->value(), 3);

    // Search by name: the surnames, then that surname's rows; the chosen row is printed.
    const QString model = memo->toPlainText();
    // The first click lists the distinct surnames: Cohen and Lévy.
    window.SearchByNameClick();
    auto* list = window.findChild<QListWidget*>("ListBox2");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Lévy");
    // Double-clicking surname 0 (Cohen) replaces the list with that surname's rows; item 1 is the
    // second Cohen.
    window.PersonsDoubleClick(0);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Cohen David Dvora");
    const QString pdf = QString::fromStdString((home_ / "trouvee.pdf").string());
    PrintToPdfFile(pdf);
    // Double-clicking a person prints that row's letter to the PDF; the model text in Memo1 must
    // come out unchanged.
    window.PersonsDoubleClick(1);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(memo->toPlainText(), model);
}

TEST_F(MailWindows, MaintenanceListsAndNeverOverwritesTheSettings) {
    // config.dta is written beforehand so that saving over it can be checked to leave it
    // untouched.
    std::ofstream(home_ / "config.dta") << "win7 true\nTable1NOM true\n";
    TFmaint window(context_);
    ASSERT_TRUE(window.OpenTable(table_));
    EXPECT_EQ(window.findChild<QLabel*>("LabelNombre")->text(), "3 enregistrements");
    window.ListClick();
    // Fields are joined by spaces, the date is shown as dd/mm/yyyy, and the empty NOTES leaves a
    // trailing space.
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n').first(),
              "M. Cohen David Moche 03/03/2025 ");
    // The save dialog is answered with config.dta itself; its contents must stay the same
    // afterwards.
    AnswerSaveDialogWith(QString::fromStdString((home_ / "config.dta").string()));
    AnswerMessagesBy([](const QString&) { return MessageAnswer::Ok; });
    window.SaveSelectedClick();
    std::ifstream config(home_ / "config.dta");
    std::string settings((std::istreambuf_iterator<char>(config)), {});
    EXPECT_EQ(settings, "win7 true\nTable1NOM true\n");
    // Saving to another file writes the chosen fields: with Table1NOM true, each line holds the
    // surname and then a tab.
    AnswerSaveDialogWith(QString::fromStdString((home_ / "champs.txt").string()));
    window.SaveSelectedClick();
    std::ifstream out(home_ / "champs.txt");
    std::string lines((std::istreambuf_iterator<char>(out)), {});
    EXPECT_EQ(lines, "Cohen\t\nCohen\t\nLévy\t\n");
    const QString pdf = QString::fromStdString((home_ / "liste.pdf").string());
    PrintToPdfFile(pdf);
    window.PrintClick();
    EXPECT_TRUE(QFile::exists(pdf));
    window.grab().save(QStringLiteral(ALMAVOR_DOCS "/maintenance-base.png"));
}

TEST_F(MailWindows, RegisterWorkbookIsReadBackBySpreadsheet) {
    Register reg;
    // A births register in the text store is created in the test folder; reg.error explains any
    // failure.
    ASSERT_TRUE(OpenRegister(reg, home_, FamilyRecordKind::Naissance, StoreKind::Text)) << reg.error;
    for (const char* name : {"Cohen", "Lévy"}) {
        FamilyRecord r;
        r.title = "M";
        r.surname = name;
        r.firstName = "David";
        r.town = "Paris";
        r.eventDate = {2012, 3, 4};
        // ComputeRecord derives the record's other fields from the event date, 4 March 2012, and
        // the reference date, 1 March 2025.
        ComputeRecord(r, FamilyRecordKind::Naissance, {2025, 3, 1});
        ASSERT_TRUE(AddRecord(reg, r)) << reg.error;
    }
    QString opened;
    // The opener hook records the workbook path and returns 0 instead of launching a spreadsheet
    // program.
    OpenDocumentsWith([&](const QString& f, const QStringList&) { opened = f; return 0; });
    ASSERT_TRUE(OpenRegisterInSpreadsheet(nullptr, reg, home_, {2025, 3, 1}));
    const fs::path book = RegisterWorkbookPath(home_, FamilyRecordKind::Naissance);
    EXPECT_EQ(opened.toStdString(), book.string());
    EXPECT_TRUE(fs::exists(home_ / "base.txt"));
    EXPECT_TRUE(fs::exists(home_ / "base2.txt"));
    const fs::path csv = home_ / "csv";
    // The sheets are converted to CSV so their cells can be compared as text.
    ASSERT_TRUE(almavor::testing::ConvertSheetsToCsv(book, csv));
    const auto rows = almavor::testing::SheetCsv(book, csv, "Naissance");
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[0][0], "Dates de Bar-Mitva");
    const auto* header = almavor::testing::RowStartingWith(rows, "N°");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ((*header)[2], "Nom");
    // Data row "1" is Cohen because Cohen was added first.
    const auto* first = almavor::testing::RowStartingWith(rows, "1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)[2], "Cohen");
    // The raw sheet XML is checked for landscape orientation and column widths, and the workbook
    // for a defined print area.
    const std::string sheet = almavor::testing::ZipPart(book, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("orientation=\"landscape\""), std::string::npos);
    EXPECT_NE(almavor::testing::ZipPart(book, "xl/workbook.xml").find("_xlnm.Print_Area"), std::string::npos);
    EXPECT_NE(sheet.find("<col "), std::string::npos);
}

}  // namespace
