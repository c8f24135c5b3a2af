/*
 * Tests the feasts window TFFetes through its named child widgets: spin boxes for the year and the
 * number of years, a combo that filters the list to one item, and buttons that save, print or
 * write web pages. Each test copies the test data into a fresh program folder and gives the window
 * a context with a fixed "today". It then reads either the list text in Memo1 or the files written
 * under the folder. One test runs the command-line feasts command on the same folder and compares
 * its web pages with the window's byte for byte. A separate test checks the shipped pictures of
 * the days of the month.
 */
#include "feasts_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <stdlib.h>

#include <QRadioButton>
#include <sstream>

#include "test_folder.h"
#include "commands.h"
#include "config_file.h"
#include "dialogs.h"
#include "program_folder.h"
#include "text_file.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Each test gets its own fixture instance and TestFolder. Files removed or written by one test
// therefore do not reach another.
class FeastsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
        context_.state = &state_;
        context_.programFolder = home_.path();
        context_.today = [] { return CivilDate{2024, 10, 15}; };
    }
    template <class T>
    T* Find(QWidget& w, const char* name) {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Splits the whole text of Memo1 at newlines, so blank lines come back as empty strings.
    // Callers that count lines remove these first.
    QStringList ListLines(QWidget& w) { return Find<QPlainTextEdit>(w, "Memo1")->toPlainText().split(QLatin1Char('\n')); }

    TestFolder home_;
    CalendarState state_;
    TFFetes::Context context_;
};

TEST_F(FeastsWindow, ListsOfTheYearForTheDiasporaAndIsrael) {
    TFFetes window(context_, kListBoth);
    // Setting 5786 and then 5785 makes the second value a real change of the spin box, so the list
    // is rebuilt for 5785 whatever year the window opened on.
    Find<QSpinBox>(window, "SpinEdit1")->setValue(5786);
    Find<QSpinBox>(window, "SpinEdit1")->setValue(5785);
    const QStringList diaspora = ListLines(window);
    EXPECT_TRUE(diaspora.contains(QString::fromUtf8(" F  Simha Torah----    5785   :  Vendredi 25  Octobre   2024  ---> 23 Tichri ")));
    EXPECT_TRUE(diaspora.contains(QString::fromUtf8("    Jeûne Guedalia-    5785   :  Dimanche  6  Octobre   2024  --->  4 Tichri ")));
    EXPECT_EQ(Find<QSpinBox>(window, "SpinEdit4")->value(), 2025);
    // Choosing a year also stores it in the Hebrew working-year file, not only in the window.
    EXPECT_EQ(ReadWorkingYear(home_.path(), kHebrewYearFile), 5785);
    EXPECT_EQ(Find<QLabel>(window, "Label6")->text(), QString::fromUtf8("5785 : commune"));
    EXPECT_EQ(Find<QLabel>(window, "Label5")->text(), QString::fromUtf8("השא  פשוטה"));

    // A second window built with diaspora off lists by the Israel rules. The combined Chemini
    // Atseret / Simha Torah line falls on 22 Tichri, and the Diaspora Simha Torah line of 23
    // Tichri is absent.
    context_.diaspora = false;
    TFFetes israel(context_, kListBoth);
    const QStringList lines = ListLines(israel);
    EXPECT_TRUE(lines.contains(QString::fromUtf8(" F  C.Atseret S.Tora   5785   :  Jeudi    24  Octobre   2024  ---> 22 Tichri ")));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Simha Torah----")));
    window.grab().save(QStringLiteral("/tmp/almavor-feasts.png"));
}

TEST_F(FeastsWindow, FilterFromTheComboAndRunOfYears) {
    // In fasts mode the combo holds the 7 entries of s_jeunes.dta.
    TFFetes window(context_, kListFasts);
    Find<QSpinBox>(window, "SpinEdit1")->setValue(5785);
    auto* combo = Find<QComboBox>(window, "ComboBox1");
    ASSERT_EQ(combo->count(), 7);
    combo->setCurrentIndex(2);  // Jeûne du 10 Tevet
    QStringList lines = ListLines(window);
    lines.removeAll(QString());
    // The three heading lines plus one fast line make 4 non-empty lines, with the fast last. This
    // holds only while the combo filters to a single item.
    ASSERT_EQ(lines.size(), 4);  // the heading, and the fast
    EXPECT_TRUE(lines.last().contains(QStringLiteral("Jeûne 10 Tevet-")));
    // With the filter still applied, 3 years list the chosen fast once per year, giving three
    // matching lines.
    Find<QSpinBox>(window, "SpinEdit2")->setValue(3);
    lines = ListLines(window);
    EXPECT_EQ(lines.filter(QStringLiteral("Jeûne 10 Tevet-")).size(), 3);
}

// Without its item file the combo stays empty and the status bar names the file. The list is not
// filtered, so a fast such as the 9 Av still appears.
TEST_F(FeastsWindow, MissingComboFileLeavesTheListUnfiltered) {
    std::filesystem::remove(home_.path() / "s_jeunes.dta");
    TFFetes window(context_, kListFasts);
    EXPECT_EQ(Find<QComboBox>(window, "ComboBox1")->count(), 0);
    EXPECT_TRUE(Find<QLabel>(window, "StatusBar1")->text().contains(QStringLiteral("s_jeunes.dta")));
    EXPECT_TRUE(ListLines(window).join(QLatin1Char('\n')).contains(QStringLiteral("Jeûne du 9 Av--")));
}

// "Fêtes seules" offers no fast, even from an item file that names them.
TEST_F(FeastsWindow, EachModeOffersOnlyItsOwnItems) {
    // The item file uses CRLF line endings and holds 24 names: "Tous" first, then feasts, with the
    // six fasts last.
    home_.Write("s_fetes.dta", "Tous\r\nRoch-Hachana\r\nKippour\r\nSoukot\r\nHochaana Rabba\r\nChemini Atseret\r\n"
                               "Simha Torah\r\n'Hanouka\r\nTou Bichevat\r\nPourim\r\nPessa'h\r\nHolAmoed\r\n"
                               "Yom Haatsmaout\r\nLag Ba'Omer\r\nPessah Chéni\r\nYom Yérouchalaïm\r\nChavou'ot\r\n"
                               "Tou Beav\r\nJeûne de Guedalia\r\nJeûne du 10 Tevet\r\nJeûne d'Esther\r\n"
                               "Jeûne des premiers-nés\r\nJeûne du 17 Tamouz\r\nJeûne du 9 Av\r\n");
    TFFetes feasts(context_, kListFeasts);
    auto* combo = Find<QComboBox>(feasts, "ComboBox1");
    // Feasts mode keeps 18 of the 24 items: the file's 24 minus its six fasts.
    ASSERT_EQ(combo->count(), 18);
    // Every kept item, "Tous" included, must yield more than the three heading lines, that is, at
    // least one feast.
    for (int i = 0; i < combo->count(); ++i) {
        SCOPED_TRACE(combo->itemText(i).toStdString());
        EXPECT_FALSE(combo->itemText(i).startsWith(QString::fromUtf8("Jeûne")));
        combo->setCurrentIndex(i);
        QStringList lines = ListLines(feasts);
        lines.removeAll(QString());
        EXPECT_GT(lines.size(), 3);  // the heading and at least one feast
    }
    // The fasts come after every feast in the file, so dropping them leaves feast positions
    // unchanged. Index 12 is still Yom Haatsmaout, counting "Tous" as 0.
    combo->setCurrentIndex(12);  // Yom Haatsmaout, by its position in the file
    EXPECT_TRUE(ListLines(feasts).join(QLatin1Char('\n')).contains(QStringLiteral("Yom Haatsmaout-")));

    TFFetes both(context_, kListBoth);
    auto* all = Find<QComboBox>(both, "ComboBox1");
    // Both mode keeps all 24 names, so index 23, the last line of the file, selects the 9 Av fast.
    ASSERT_EQ(all->count(), 24);
    all->setCurrentIndex(23);  // Jeûne du 9 Av
    QStringList lines = ListLines(both);
    lines.removeAll(QString());
    // As with the fasts filter, the three heading lines plus the one fast make 4 lines.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.last().contains(QStringLiteral("Jeûne du 9 Av--")));
}

// The pages of "Crée des fichier web" are those `almavor feasts --web` writes.
TEST_F(FeastsWindow, WebPagesAreThoseOfTheCommand) {
    // Each case pairs a window mode with the matching --mode value and the subfolder under
    // Dodaruru/Fetes where the window writes its pages.
    struct Case {
        int mode;
        const char* modeOption;
        const char* folder;
    };
    const Case cases[] = {{kListFeasts, "feasts", "FETES"}, {kListFasts, "fasts", "JEUNES"}, {kListBoth, "both", "FETEJEUN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        TFFetes window(context_, c.mode);
        Find<QSpinBox>(window, "SpinEdit1")->setValue(5786);
        Find<QSpinBox>(window, "SpinEdit2")->setValue(2);
        // With RadioButton2 checked, Button1 writes the pages that are read below from
        // windowPages.
        Find<QRadioButton>(window, "RadioButton2")->setChecked(true);
        Find<QPushButton>(window, "Button1")->click();
        const auto windowPages = home_.path() / "Dodaruru" / "Fetes" / c.folder;

        // The command writes into a separate folder, so its pages cannot be mistaken for the
        // window's.
        TestFolder commandPages;
        // The command finds the program folder and the data through these variables. They are
        // unset before the status is asserted, because a failing ASSERT returns at once and would
        // otherwise leave them set.
        setenv("ALMAVOR_HOME", home_.path().c_str(), 1);
        setenv("ALMAVOR_DATA_DIR", ALMAVOR_TEST_DATA, 1);
        std::istringstream in;
        std::ostringstream out, err;
        const int status = cli::Run({"feasts", "--year", "5786", "--count", "2", "--mode", c.modeOption, "--web",
                                     commandPages.path().string()},
                                    {in, out, err});
        unsetenv("ALMAVOR_HOME");
        unsetenv("ALMAVOR_DATA_DIR");
        ASSERT_EQ(status, cli::kExitOk) << err.str();
        // A count of 2 from 5786 gives two pages, one per year. Each is compared as whole text.
        for (const char* year : {"5786.htm", "5787.htm"}) {
            SCOPED_TRACE(year);
            const auto fromWindow = ReadTextFile(windowPages / year);
            const auto fromCommand = ReadTextFile(commandPages.path() / year);
            ASSERT_TRUE(fromWindow);
            ASSERT_TRUE(fromCommand);
            EXPECT_EQ(*fromWindow, *fromCommand);
        }
        // The page of 5787 names the civil years 2026/2027 that the Hebrew year spans.
        EXPECT_NE(ReadTextFile(windowPages / "5787.htm")->find("Années civiles 2026/2027"), std::string::npos);
    }
}

TEST_F(FeastsWindow, SavePrintAndToday) {
    TFFetes window(context_, kListFeasts);
    Find<QPushButton>(window, "SpeedButton1")->click();  // 15 October 2024: year 5785
    EXPECT_EQ(Find<QSpinBox>(window, "SpinEdit1")->value(), 5785);
    const auto file = home_.path() / "FETES" / "mine.txt";
    // The save dialog is answered with a path inside FETES, so Button4 writes there without user
    // input.
    AnswerSaveDialogWith(QString::fromStdString(file.string()));
    Find<QPushButton>(window, "Button4")->click();
    const auto saved = ReadTextLines(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at(1), "    FÊTES JUIVES : Année hébraïque 5785 ---> 2024 / 2025");

    const QString pdf = QString::fromStdString((home_.path() / "list.pdf").string());
    // Printing goes to this PDF file for Button3 only; the empty string passed afterwards clears
    // the setting.
    PrintToPdfFile(pdf);
    Find<QPushButton>(window, "Button3")->click();
    PrintToPdfFile(QString());
    const auto bytes = ReadTextFile(pdf.toStdString());
    ASSERT_TRUE(bytes);
    // rfind at position 0 is a starts-with test: the file must begin with the PDF signature and be
    // larger than 1000 bytes.
    EXPECT_EQ(bytes->rfind("%PDF", 0), 0u);
    EXPECT_GT(bytes->size(), 1000u);
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// The shipped pictures of the days of the month load by their names.
TEST(MoonPictures, EveryDayOfTheMonthHasItsPicture) {
    // Loads the picture for each day from 1 to 30 from the data folder; each one must exist and be
    // 64 pixels wide.
    const std::filesystem::path data = ALMAVOR_TEST_DATA;
    for (int day = 1; day <= 30; ++day) {
        SCOPED_TRACE(day);
        const QPixmap picture = MoonPicture(data, day);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width(), 64);
    }
    // Several days share one picture: days 1 and 30 both map to nl.bmp.
    EXPECT_EQ(MoonPictureName(1), QStringLiteral("nl.bmp"));
    EXPECT_EQ(MoonPictureName(30), QStringLiteral("nl.bmp"));
    EXPECT_EQ(MoonPictureName(8), QStringLiteral("pq.bmp"));
    EXPECT_EQ(MoonPictureName(21), QStringLiteral("lu21.bmp"));
    // Full moon: the centre is lit; new moon: it is not.
    const QImage full = MoonPicture(data, 15).toImage(), dark = MoonPicture(data, 1).toImage();
    // Pixel (32, 32) is the centre of a 64-pixel picture. On the full-moon day 15 it must be more
    // than 80 grey levels brighter than on day 1.
    EXPECT_GT(qGray(full.pixel(32, 32)), qGray(dark.pixel(32, 32)) + 80);
    EXPECT_FALSE(QPixmap(QString::fromStdString((data / "bougie.bmp").string())).isNull());
}

}  // namespace
}  // namespace almavor
