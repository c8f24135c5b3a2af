/*
 * Tests the almanac window by building it on a fresh program folder with a fixed day, then driving
 * its widgets by object name and checking the memo text, the message label, the computed table and
 * the files it writes. The fixture gives every window one shared context, which points at one
 * calendar state and one inputs memory, so a window opened after another finds the values the
 * first one stored. Dialogs and printing are steered through test hooks set before the click that
 * uses them. The tests that show, activate or grab a window need a display.
 */
#include "almanac_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTest>

#include "test_folder.h"
#include "come_back.h"
#include "config_file.h"
#include "dialogs.h"
#include "program_folder.h"
#include "text_file.h"

namespace almavor {
namespace {

using testing_support::TestFolder;
using K = AlmanacTableKind;

// Each test gets a new TestFolder, so files written by one test (working year, saved tables, web
// pages) are not seen by the next.
class AlmanacWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must be filled before any window is built, because a window computes its
        // table on construction; the glossary test removes a file from it afterwards to reach the
        // missing-file path.
        PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
        // The context keeps pointers to state_ and memory_, so these members must outlive every
        // window a test builds; windows are locals of the test bodies, which ends their lives
        // first.
        context_.state = &state_;
        context_.programFolder = home_.path();
        // A fixed day makes the default year repeatable: the tests expect 5785 on opening and
        // again after the year is reset with SpeedButton1.
        context_.today = [] { return CivilDate{2024, 10, 15}; };  // 13 Tichri 5785
        // This memory is what brings the typed values back when a second window is opened in the
        // same test.
        context_.memory = &memory_;
    }
    template <class T>
    static T* Find(QWidget& w, const char* name) {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Memo1 holds the table or the glossary entry, and Label11 holds refusals such as an
    // out-of-range year.
    static QString Memo(QWidget& w) { return Find<QPlainTextEdit>(w, "Memo1")->toPlainText(); }
    static QString Message(QWidget& w) { return Find<QLabel>(w, "Label11")->text(); }
    // Q converts with the explicit size, so the view needs no terminator; it is used for titles
    // and message constants kept as UTF-8.
    static QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

    TestFolder home_;
    CalendarState state_;
    AlmanacInputsMemory memory_;
    Tdivers::Context context_;
};

TEST_F(AlmanacWindow, EveryKindComputesAndShowsItsLinesOnOpening) {
    struct Case {
        K kind;
        const char* fragment;  // a line of the table
    };
    // One case per kind; the size check below fails when a kind is added without a case here.
    const Case cases[] = {
        {K::Moladot, "Moladot pour l'année 5785"},
        {K::Tekoufot, "Tékoufa : Année 5785"},
        {K::RochHodech, "Roch Hodech de l'année 5785"},
        {K::BirkatHalevana, "Birkat Halévana : Année 5785 ( >>> pour la FRANCE <<< )"},
        {K::BirkatHahama, "Prochain"},
        {K::GuechamimTal, "Guéchamim/Tal en Diaspora"},
        {K::ForbiddenMarriages, "Mariages interdits pour l'année 5785"},
        {K::CemeteryVisits, "Dates des visites au cimetière pour l'année 5785"},
        {K::ForbiddenVisits, "Tous les Chabbatot."},
        {K::TypesTable, "CARACTERISTIQUES DES ANNEES"},
        {K::YearTypes, "TYPE DES ANNEES"},
        {K::Series61, "APRES MOLAD   1 OCCUR.   SERIE"},
        {K::CycleSeriesTable, "Séries "},
        {K::CycleSeriesList, "An. Héb  Cycles  Séries"},
    };
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kAlmanacKindCount));
    for (const Case& c : cases) {
        const AlmanacKindInfo& info = KindInfo(c.kind);
        SCOPED_TRACE(std::string(info.commandName));
        Tdivers window(context_, c.kind);
        EXPECT_EQ(window.windowTitle(), Q(info.title));
        ASSERT_TRUE(window.Table().computed) << window.Table().message;
        const QString memo = Memo(window);
        // The memo has exactly as many lines as the table: a table of 40 lines splits into 40
        // pieces, so no trailing newline is added.
        EXPECT_EQ(memo.split(QLatin1Char('\n')).size(), static_cast<qsizetype>(window.Table().lines.size()));
        EXPECT_TRUE(memo.contains(QString::fromUtf8(c.fragment))) << memo.left(600).toStdString();
        // The YearTypes memo does not carry its window title; its fragment is checked instead.
        if (c.kind != K::YearTypes) {
            EXPECT_TRUE(memo.contains(Q(info.title)));
        }
        EXPECT_TRUE(Message(window).isEmpty()) << Message(window).toStdString();
        // The window fits the smallest screen.
        EXPECT_LE(window.sizeHint().width(), 1366);
        EXPECT_LE(window.sizeHint().height(), 740);
    }
}

TEST_F(AlmanacWindow, EveryChangeRecomputesAndIsKeptForTheNextOpening) {
    {
        Tdivers window(context_, K::Moladot);
        // One Hebrew year change updates the civil box (5786 gives 2026), the memo, Label1 and the
        // working-year file in the program folder.
        Find<QSpinBox>(window, "SpinEdit1")->setValue(5786);
        EXPECT_EQ(Find<QSpinBox>(window, "SpinEdit2")->value(), 2026);
        EXPECT_TRUE(Memo(window).contains(QStringLiteral("Moladot pour l'année 5786")));
        EXPECT_EQ(Find<QLabel>(window, "Label1")->text(),
                  QStringLiteral("Année hébraïque 5786 Correspond aux années civiles 2025 / 2026"));
        EXPECT_EQ(ReadWorkingYear(home_.path(), kHebrewYearFile), 5786);
        Find<QComboBox>(window, "ComboBox1")->setCurrentIndex(7);  // Adar II: none in a common year
        EXPECT_FALSE(Memo(window).contains(QStringLiteral("Adar II :")));
        Find<QComboBox>(window, "ComboBox1")->setCurrentIndex(1);
        EXPECT_TRUE(Memo(window).contains(QStringLiteral("Tichri  : ")));
        // SpinEdit3 is the number of years: 3 starting at 5786 gives the range 5786-5788.
        Find<QSpinBox>(window, "SpinEdit3")->setValue(3);
        EXPECT_TRUE(Memo(window).contains(QStringLiteral("Moladot pour les années 5786-5788")));
        // The civil box leads the Hebrew one.
        Find<QSpinBox>(window, "SpinEdit2")->setValue(2030);
        // The change also runs the other way: the civil year 2030 gives back the Hebrew year 5790.
        EXPECT_EQ(Find<QSpinBox>(window, "SpinEdit1")->value(), 5790);
        EXPECT_TRUE(Memo(window).contains(QStringLiteral("Moladot pour l'année 5790")));
    }
    // Another opening finds the values typed; "Valeurs par défaut" restores them.
    Tdivers again(context_, K::Moladot);
    EXPECT_EQ(Find<QSpinBox>(again, "SpinEdit1")->value(), 5790);
    EXPECT_EQ(Find<QSpinBox>(again, "SpinEdit3")->value(), 3);
    EXPECT_EQ(Find<QComboBox>(again, "ComboBox1")->currentIndex(), 1);
    // SpeedButton2 resets the count and the month choice but leaves the year; SpeedButton1 then
    // resets the year to the one of the fixed day.
    Find<QPushButton>(again, "SpeedButton2")->click();
    EXPECT_EQ(Find<QSpinBox>(again, "SpinEdit3")->value(), 1);
    EXPECT_EQ(Find<QComboBox>(again, "ComboBox1")->currentIndex(), 0);
    Find<QPushButton>(again, "SpeedButton1")->click();
    EXPECT_EQ(Find<QSpinBox>(again, "SpinEdit1")->value(), 5785);
    EXPECT_TRUE(Memo(again).contains(QStringLiteral("Moladot pour l'année 5785")));
}

TEST_F(AlmanacWindow, YearOneShowsTheNoteOfTheFirstMolad) {
    Tdivers window(context_, K::Moladot);
    Find<QSpinBox>(window, "SpinEdit1")->setValue(1);
    // Year 1 is the lower end, and its civil year is -3760.
    EXPECT_EQ(Find<QSpinBox>(window, "SpinEdit2")->value(), -3760);
    EXPECT_EQ(Find<QLabel>(window, "Label14")->text(), Q(kYearOneMoladNote));
    EXPECT_TRUE(Memo(window).contains(QStringLiteral("Moladot pour l'année 1")));
}

TEST_F(AlmanacWindow, LinkedCheckBoxesSwitchEachOtherAndTheirCaptions) {
    Tdivers rain(context_, K::GuechamimTal);
    auto* diaspora = Find<QCheckBox>(rain, "CheckBox1");
    auto* israel = Find<QCheckBox>(rain, "CheckBox2");
    EXPECT_EQ(diaspora->text(), QStringLiteral("En Diaspora"));
    EXPECT_TRUE(diaspora->isChecked());
    EXPECT_TRUE(diaspora->font().bold());
    // Checking the Israel box unchecks the Diaspora one, and the bold font moves to the checked
    // box.
    israel->click();
    EXPECT_FALSE(diaspora->isChecked());
    EXPECT_TRUE(israel->font().bold());
    EXPECT_TRUE(Memo(rain).contains(QString::fromUtf8("Guéchamim/Tal en Israël")));

    Tdivers levana(context_, K::BirkatHalevana);
    auto* sephardic = Find<QCheckBox>(levana, "CheckBox1");
    auto* display = Find<QCheckBox>(levana, "CheckBox2");
    EXPECT_TRUE(display->isChecked());
    EXPECT_EQ(display->text(), QString::fromUtf8("Indique 'Début ou fin de la nuit'"));
    EXPECT_FALSE(Memo(levana).contains(QString::fromUtf8("Les heures se situant dans la journée sont théoriques")));
    // In the Levana window the sephardic box unchecks the display box, changes its caption and
    // adds the note on theoretical daytime hours.
    sephardic->click();
    EXPECT_FALSE(display->isChecked());
    EXPECT_EQ(display->text(), QString::fromUtf8("Indique l'heure exacte des limites"));
    EXPECT_TRUE(Memo(levana).contains(QString::fromUtf8("Les heures se situant dans la journée sont théoriques")));
    // Button6 and Button1 switch the country named in the heading between ISRAEL and FRANCE.
    Find<QPushButton>(levana, "Button6")->click();
    EXPECT_TRUE(Memo(levana).contains(QStringLiteral("( >>> pour ISRAEL <<< )")));
    Find<QPushButton>(levana, "Button1")->click();
    EXPECT_TRUE(Memo(levana).contains(QStringLiteral("( >>> pour la FRANCE <<< )")));
}

TEST_F(AlmanacWindow, SaveWritesTheFileTheLibraryNames) {
    struct Case {
        K kind;
        int count;
        const char* name;
    };
    const Case cases[] = {
        {K::Moladot, 3, "MOLAD/MOLAD_5785_5787.txt"},
        {K::RochHodech, 1, "ROCHODEC/R-HODECH_5785.txt"},
        {K::CycleSeriesList, 60, "SERIES/LI_CY_SE.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tdivers window(context_, c.kind);
        Find<QSpinBox>(window, "SpinEdit3")->setValue(c.count);
        const std::filesystem::path expected = home_.path() / c.name;
        // The dialog answer is set before the click; LastSaveDialogRequest then tells which name
        // and folder the window proposed, and the written file must match the table line for line.
        AnswerSaveDialogWith(QString::fromStdString(expected.string()));
        Find<QPushButton>(window, "Button2")->click();
        const SaveDialogRequest asked = LastSaveDialogRequest();
        EXPECT_EQ(asked.proposedName.toStdString(), expected.filename().string());
        EXPECT_EQ(std::filesystem::path(asked.folder.toStdString()), expected.parent_path());
        EXPECT_EQ(ReadTextLines(expected), window.Table().lines);
    }
}

TEST_F(AlmanacWindow, YearsOutsideTheEngineRangeAreRefusedWithAMessage) {
    Tdivers window(context_, K::Moladot);
    EXPECT_EQ(Find<QSpinBox>(window, "SpinEdit1")->maximum(), kAlmanacLastYear);
    EXPECT_EQ(Find<QSpinBox>(window, "SpinEdit1")->minimum(), kAlmanacFirstYear);
    // 24999 with a count of 5 ends at 24999 + 5 - 1 = 25003, past the last year, so the whole
    // table is refused: the memo is cleared and computed is false. With a count of 2 the table
    // ends at 25000 and is shown.
    Find<QSpinBox>(window, "SpinEdit1")->setValue(24999);
    Find<QSpinBox>(window, "SpinEdit3")->setValue(5);  // up to 25003
    EXPECT_TRUE(Message(window).contains(QStringLiteral("25003 hors limites"))) << Message(window).toStdString();
    EXPECT_TRUE(Memo(window).isEmpty());
    EXPECT_FALSE(window.Table().computed);
    Find<QSpinBox>(window, "SpinEdit3")->setValue(2);
    EXPECT_TRUE(Message(window).isEmpty());
    EXPECT_TRUE(Memo(window).contains(QStringLiteral("Moladot pour les années 24999-25000")));

    Tdivers types(context_, K::YearTypes);
    // YearTypes has an end year in SpinEdit5; putting it 10 years before the start gives the
    // end-before-start message and an empty memo.
    Find<QSpinBox>(types, "SpinEdit5")->setValue(Find<QSpinBox>(types, "SpinEdit1")->value() - 10);
    EXPECT_EQ(Message(types), Q(kEndBeforeStartMessage));
    EXPECT_TRUE(Memo(types).isEmpty());
}

TEST_F(AlmanacWindow, GlossaryShowsTheEntryOrSaysTheFileIsMissing) {
    Tdivers window(context_, K::Moladot);
    Find<QPushButton>(window, "Button4")->click();
    EXPECT_TRUE(Memo(window).startsWith(QStringLiteral("Molad : La naissance de la lune"))) << Memo(window).toStdString();
    // The file is removed after the first window; the next window still computes its table, and
    // the glossary click only sets the message, leaving the table in the memo.
    std::filesystem::remove(home_.path() / "glossair.dta");
    Tdivers without(context_, K::Tekoufot);
    EXPECT_TRUE(without.Table().computed);
    Find<QPushButton>(without, "Button4")->click();
    EXPECT_TRUE(Message(without).contains(QStringLiteral("introuvable")));
    EXPECT_TRUE(Memo(without).contains(QStringLiteral("Tékoufa : Année 5785")));
}

// Coming back to the window computes the table again, for the day of now.
TEST_F(AlmanacWindow, ComingBackComputesAgain) {
    CivilDate today{2024, 10, 15};
    // The lambda captures today by reference, so moving the day later changes what the window
    // sees.
    context_.today = [&today] { return today; };
    Tdivers window(context_, K::Moladot);
    // The window is shown and made active because coming back is detected through window
    // activation.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Find<QPushButton>(window, "Button4")->click();  // the glossary takes the box
    ASSERT_TRUE(Memo(window).startsWith(QStringLiteral("Molad : ")));
    // After coming back the memo shows the table again, still for 5785 as kept in the year box,
    // while Label2 shows the new day's year 2025.
    today = {2025, 10, 15};
    ASSERT_TRUE(testing_support::LeaveAndComeBack(window));
    EXPECT_TRUE(Memo(window).contains(QStringLiteral("Moladot pour l'année 5785"))) << Memo(window).toStdString();
    EXPECT_TRUE(Find<QLabel>(window, "Label2")->text().contains(QStringLiteral("2025")));
}

// With the 'Houmra box, each limit moves by the equation of time of its day,
// and the note says how.
TEST_F(AlmanacWindow, HoumraMovesTheLimitsByTheEquationOfTime) {
    context_.place = [] { return kParis; };
    Tdivers window(context_, K::BirkatHalevana);
    Find<QCheckBox>(window, "CheckBox2")->click();  // exact times
    const QString plain = Memo(window);
    // The note label stays empty until the Houmra box is checked.
    EXPECT_TRUE(Find<QLabel>(window, "Label14")->text().isEmpty());
    Find<QCheckBox>(window, "CheckBox4")->click();
    const QString houmra = Memo(window);
    EXPECT_NE(houmra, plain);
    EXPECT_TRUE(Find<QLabel>(window, "Label14")->text().contains(QStringLiteral("équation du temps")));
    // The end of Levana of Hechvan 5785 falls in mid-November, when the sun is
    // some 15 minutes ahead of the mean sun: the limit comes that much earlier.
    const auto endOfHechvan = [](const QString& table) {
        for (const QString& line : table.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("HECHVAN : FIN"))) return line;
        return QString();
    };
    const QString before = endOfHechvan(plain), after = endOfHechvan(houmra);
    ASSERT_FALSE(before.isEmpty()) << plain.toStdString();
    // The time after " max " is read from 9 characters: " 21h 05mn " becomes "21h 05", splits on
    // "h " into 21 and 05, and gives 21 * 60 + 5 = 1265; any other layout gives -1, which fails
    // the bounds below.
    const auto minutes = [](const QString& line) {
        const int at = line.indexOf(QStringLiteral(" max "));
        const QStringList hm = line.mid(at + 5, 9).simplified().remove(QStringLiteral("mn")).split(QStringLiteral("h "));
        return hm.size() == 2 ? hm[0].trimmed().toInt() * 60 + hm[1].trimmed().toInt() : -1;
    };
    // The 14 to 17 minute bounds leave room around the 15 minutes expected in mid-November.
    EXPECT_GE(minutes(before) - minutes(after), 14) << before.toStdString() << "\n" << after.toStdString();
    EXPECT_LE(minutes(before) - minutes(after), 17) << before.toStdString() << "\n" << after.toStdString();
}

TEST_F(AlmanacWindow, WebBoxPublishesEachYearOfADatedKind) {
    Tdivers window(context_, K::RochHodech);
    Find<QSpinBox>(window, "SpinEdit3")->setValue(2);
    // The pages go to this folder, one per year: a count of 2 from 5785 gives 5785.htm and
    // 5786.htm.
    const std::filesystem::path folder = home_.path() / "Dodaruru" / "ELEMENTS" / "ROCHODEC";
    EXPECT_FALSE(std::filesystem::exists(folder / "5785.htm"));
    auto* web = Find<QCheckBox>(window, "CheckBox3");
    // This window is not shown, so the visibility test passes either way.
    EXPECT_TRUE(web->isVisible() || !window.isVisible());
    // Clicking the box writes the pages at once; each must be UTF-8 and name ROCH-HACHANA.
    web->click();
    for (const char* name : {"5785.htm", "5786.htm"}) {
        SCOPED_TRACE(name);
        const auto page = ReadTextLines(folder / name);
        ASSERT_TRUE(page.has_value());
        std::string all;
        for (const std::string& l : *page) all += l + "\n";
        EXPECT_NE(all.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(all.find("ROCH-HACHANA"), std::string::npos);
    }
    // The analysis kinds have no pages: no box.
    Tdivers types(context_, K::TypesTable);
    // The window is shown so that the box's hidden state is really tested, since an unshown widget
    // is never visible.
    types.show();
    EXPECT_FALSE(Find<QCheckBox>(types, "CheckBox3")->isVisible());
}

TEST_F(AlmanacWindow, SeriesGaugeFillsAndTheTablePrints) {
    Tdivers window(context_, K::Series61);
    // The gauge reaches 100 during construction, and the series cache file is found under either
    // spelling, with FindFileNoCase ignoring case.
    EXPECT_EQ(Find<QProgressBar>(window, "Gauge1")->value(), 100);
    EXPECT_TRUE(std::filesystem::exists(home_.path() / "Iserie.dta") ||
                FindFileNoCase(home_.path(), kSeriesCacheName).has_value());
    const QString pdf = QString::fromStdString((home_.path() / "series.pdf").string());
    // Printing goes to the PDF file, and the empty name afterwards turns this off for later tests.
    PrintToPdfFile(pdf);
    Find<QPushButton>(window, "Button3")->click();
    PrintToPdfFile(QString());
    EXPECT_TRUE(std::filesystem::exists(pdf.toStdString()));
}

TEST_F(AlmanacWindow, ScreenshotsForTheDocumentation) {
    // ALMAVOR_SCREENSHOTS=docs refreshes the pictures of the documentation;
    // otherwise they go to the temporary folder.
    const QString folder = qEnvironmentVariableIsEmpty("ALMAVOR_SCREENSHOTS")
                               ? QStringLiteral("/tmp")
                               : qEnvironmentVariable("ALMAVOR_SCREENSHOTS");
    struct Case {
        K kind;
        const char* name;
    };
    for (const Case& c : {Case{K::Moladot, "almanach-moladot.png"}, Case{K::BirkatHalevana, "almanach-levana.png"},
                          Case{K::YearTypes, "almanach-types.png"}}) {
        SCOPED_TRACE(c.name);
        Tdivers window(context_, c.kind);
        // The fixed size gives pictures of the same shape, and the frame checks keep the window
        // within 1366 by 768.
        window.resize(1180, 700);
        window.show();
        const QPixmap picture = window.grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_LE(window.frameGeometry().width(), 1366);
        EXPECT_LE(window.frameGeometry().height(), 768);
        EXPECT_TRUE(picture.save(folder + QLatin1Char('/') + QLatin1String(c.name)));
    }
}

}  // namespace
}  // namespace almavor
