/*
 * Drives the TFNLieux places editor over a temporary home folder that SetUp fills with a
 * five-place lieu.cal. Tests press the buttons directly: Button1 adds a row, Button2 saves,
 * Button3 deletes the current row and Button4 closes. Dialog answers are injected through
 * AnswerMessagesWith or AnswerMessagesBy, and LastMessageText shows what was asked. Each test then
 * compares the grid and the file on disk. TearDown clears both answer hooks so that no answer
 * outlives its test.
 */
#include "places_editor.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QTableWidget>

#include "test_folder.h"
#include "dialogs.h"
#include "text_file.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Each line holds the city, an empty field, country, latitude, longitude and GMT, and ends in
// CRLF. ReadTextLines gives the lines back without the CRLF.
const char* const kFivePlaces =
    "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n"
    "LYON (69)\t\tFrance\t45°45'N\t04°50'E\t1\r\n"
    "MARSEILLE (13)\t\tFrance\t43°18'N\t05°22'E\t1\r\n"
    "JERUSALEM\t\tIsraël\t31°47'N\t35°13'E\t2\r\n"
    "NEW YORK\t\tÉtats-Unis\t40°43'N\t74°00'O\t-5\r\n";

class PlacesEditor : public ::testing::Test {
protected:
    void SetUp() override { home_.Write("lieu.cal", kFivePlaces); }
    void TearDown() override {
        // The hook points at answer_, so it must be cleared before the fixture and its member are
        // destroyed.
        AnswerMessagesWith(nullptr);
        AnswerMessagesBy({});
    }
    // The answer is stored in the fixture so that the pointer handed to AnswerMessagesWith stays
    // valid for the whole test.
    void Answer(MessageAnswer a) {
        answer_ = a;
        AnswerMessagesWith(&answer_);
    }
    // The grid is found by its object name; a renamed grid makes this return null.
    static QTableWidget* Grid(TFNLieux& w) { return w.findChild<QTableWidget*>(QStringLiteral("StringGrid1")); }
    static void SetCell(TFNLieux& w, int row, int column, const QString& text) {
        // The cell's item must already exist; a row with no item here would be a null dereference.
        Grid(w)->item(row, column)->setText(text);
    }
    // A missing or unreadable file reads as no lines, so tests can compare against an empty list.
    std::vector<std::string> FileLines() { return ReadTextLines(home_.path() / "lieu.cal").value_or(std::vector<std::string>{}); }

    TestFolder home_;
    MessageAnswer answer_ = MessageAnswer::Yes;
};

TEST_F(PlacesEditor, ShowsEveryPlaceUnderFixedTitles) {
    TFNLieux window(home_.path());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Saisie de nouveaux Lieux"));
    EXPECT_EQ(window.height(), 484);
    EXPECT_GE(window.width(), 565);  // wider when a name needs it
    QTableWidget* grid = Grid(window);
    ASSERT_NE(grid, nullptr);
    // Columns are city, country, latitude, longitude and GMT; the empty second field of the file
    // has no column.
    ASSERT_EQ(grid->rowCount(), 5);  // the titles are the header, not a row
    EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Heure T. U."));
    EXPECT_EQ(grid->item(4, 1)->text(), QStringLiteral("États-Unis"));
    EXPECT_EQ(grid->item(4, 3)->text(), QStringLiteral("74°00'O"));
    EXPECT_FALSE(window.Modified());
    for (const char* name : {"Button1", "Button2", "Button3", "Button4"})
        EXPECT_NE(window.findChild<QPushButton*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(PlacesEditor, DeletingTheThirdOfFiveKeepsTheOthersInOrder) {
    TFNLieux window(home_.path());
    Answer(MessageAnswer::Yes);
    Grid(window)->setCurrentCell(2, 0);
    window.Button3Click();
    // The message is shown with '\n'; it is turned back to '\r' to compare with the \r-separated
    // text.
    EXPECT_EQ(LastMessageText().replace(QLatin1Char('\n'), QLatin1Char('\r')),
              QStringLiteral("Vous allez supprimer la localité\rMARSEILLE (13) de France\rdu fichier lieux.cal\r\rEtes-vous sûr ?"));
    const std::vector<std::string> expected{"PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1",
                                            "LYON (69)\t\tFrance\t45°45'N\t04°50'E\t1",
                                            "JERUSALEM\t\tIsraël\t31°47'N\t35°13'E\t2",
                                            "NEW YORK\t\tÉtats-Unis\t40°43'N\t74°00'O\t-5"};
    EXPECT_EQ(FileLines(), expected);
    EXPECT_EQ(Grid(window)->rowCount(), 4);

    // Three of the five gone, one after the other: the first row each time.
    for (int i = 0; i < 2; ++i) {
        Grid(window)->setCurrentCell(0, 0);
        window.Button3Click();
    }
    EXPECT_EQ(FileLines(), (std::vector<std::string>{expected[2], expected[3]}));
}

TEST_F(PlacesEditor, NoAnswerDeletesNothing) {
    TFNLieux window(home_.path());
    Answer(MessageAnswer::No);
    Grid(window)->setCurrentCell(1, 0);
    window.Button3Click();
    EXPECT_EQ(Grid(window)->rowCount(), 5);
    // Compared byte for byte with the CRLF text, so a refused delete does not even rewrite the
    // file.
    EXPECT_EQ(home_.Read("lieu.cal"), kFivePlaces);
}

TEST_F(PlacesEditor, AnEditedCellIsSavedWithoutAnyRowAdded) {
    TFNLieux window(home_.path());
    // Editing a cell is enough to make the window count as modified.
    SetCell(window, 1, 4, QStringLiteral("+1"));
    EXPECT_TRUE(window.Modified());
    Answer(MessageAnswer::Yes);
    window.Button2Click();
    EXPECT_EQ(LastMessageText().replace(QLatin1Char('\n'), QLatin1Char('\r')),
              QStringLiteral("Le fichier des Lieux a été modifié\r\rVoulez vous sauvegarder les modifications"));
    EXPECT_EQ(FileLines().at(1), "LYON (69)\t\tFrance\t45°45'N\t04°50'E\t+1");
    EXPECT_FALSE(window.Modified());
}

TEST_F(PlacesEditor, AClearedMiddleCellIsRefusedAndNamed) {
    TFNLieux window(home_.path());
    SetCell(window, 2, 2, QString());
    Answer(MessageAnswer::Yes);
    window.Button2Click();
    EXPECT_EQ(LastMessageText().replace(QLatin1Char('\n'), QLatin1Char('\r')),
              QStringLiteral("Veuillez remplir tous les champs de cette ligne\r(ligne 3 : MARSEILLE (13))"));
    EXPECT_EQ(Grid(window)->currentRow(), 2);
    EXPECT_EQ(home_.Read("lieu.cal"), kFivePlaces);
    EXPECT_TRUE(window.Modified());
}

TEST_F(PlacesEditor, ANewCityInLowerCaseIsWrittenWithAnUpperCaseFirstLetter) {
    TFNLieux window(home_.path());
    // Adds an empty sixth row and makes it current. On save, both city and country get their first
    // letter in upper case, in the file and in the grid.
    window.Button1Click();
    ASSERT_EQ(Grid(window)->rowCount(), 6);
    EXPECT_EQ(Grid(window)->currentRow(), 5);
    const QString cells[] = {QStringLiteral("strasbourg"), QStringLiteral("france"), QStringLiteral("48°35'N"),
                             QStringLiteral("07°45'E"), QStringLiteral("1")};
    for (int c = 0; c < 5; ++c) SetCell(window, 5, c, cells[c]);
    Answer(MessageAnswer::Yes);
    window.Button2Click();
    ASSERT_EQ(FileLines().size(), 6u);
    EXPECT_EQ(FileLines().back(), "Strasbourg\t\tFrance\t48°35'N\t07°45'E\t1");
    EXPECT_EQ(Grid(window)->item(5, 0)->text(), QStringLiteral("Strasbourg"));
}

TEST_F(PlacesEditor, ATabOrLineBreakTypedInACellNeverSplitsTheLine) {
    TFNLieux window(home_.path());
    // The tab becomes a space and the trailing line break is dropped, so the file keeps five
    // lines.
    SetCell(window, 0, 0, QStringLiteral("PARIS\t(75)\n"));
    Answer(MessageAnswer::Yes);
    window.Button2Click();
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1");
}

TEST_F(PlacesEditor, ClosingWithoutSavingWritesNothing) {
    // TextFilesWritten counts writes done through the text-file layer. Closing with unsaved
    // changes must not add to the count.
    const std::size_t before = TextFilesWritten();
    {
        TFNLieux window(home_.path());
        window.show();
        window.Button1Click();
        SetCell(window, 0, 0, QStringLiteral("Ailleurs"));
        window.Button4Click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(TextFilesWritten(), before);
    EXPECT_EQ(home_.Read("lieu.cal"), kFivePlaces);
}

TEST_F(PlacesEditor, SaveWithoutAnyChangeAsksNothing) {
    TFNLieux window(home_.path());
    // Any question at all fails the test, so an unchanged save must ask nothing and write nothing.
    AnswerMessagesBy([](const QString&) {
        ADD_FAILURE() << "no question expected";
        return MessageAnswer::Cancel;
    });
    window.Button2Click();
    EXPECT_EQ(home_.Read("lieu.cal"), kFivePlaces);
}

TEST_F(PlacesEditor, CancelKeepsTheFileAndTheChanges) {
    TFNLieux window(home_.path());
    SetCell(window, 0, 4, QStringLiteral("2"));
    // Cancel leaves the file as it was and the edits still pending.
    Answer(MessageAnswer::Cancel);
    window.Button2Click();
    EXPECT_EQ(home_.Read("lieu.cal"), kFivePlaces);
    EXPECT_TRUE(window.Modified());
}

TEST_F(PlacesEditor, EditsTheAllPlacesFileWhenTheProgramUsesIt) {
    // When lieu_acc.cal names a places file in its eighth field, the editor opens that file
    // instead of lieu.cal.
    home_.Write("lieu_acc.cal", "LYON (69)\tFrance\t45°45'N\t04°50'E\t1\tOr Méïr\t1\tlieu_all.cal\t\r\n");
    home_.Write("lieu_all.cal", "TROMSØ\t\tNorvège\t69°39'N\t18°57'E\t1\r\n");
    TFNLieux window(home_.path());
    EXPECT_EQ(window.PlacesFile().filename(), "lieu_all.cal");
    ASSERT_EQ(Grid(window)->rowCount(), 1);
    EXPECT_EQ(Grid(window)->item(0, 0)->text(), QStringLiteral("TROMSØ"));
}

TEST_F(PlacesEditor, AMissingFileIsSaidAndTheGridKeepsItsTitles) {
    std::filesystem::remove(home_.path() / "lieu.cal");
    // The missing-file message is answered Ok. The grid keeps its five titled columns with no
    // rows, and a delete on it creates no file.
    Answer(MessageAnswer::Ok);
    TFNLieux window(home_.path());
    EXPECT_TRUE(LastMessageText().contains(QStringLiteral("lieu.cal"))) << LastMessageText().toStdString();
    EXPECT_EQ(Grid(window)->rowCount(), 0);
    EXPECT_EQ(Grid(window)->columnCount(), 5);
    window.Button3Click();  // nothing to delete
    EXPECT_FALSE(std::filesystem::exists(home_.path() / "lieu.cal"));
}

// The shipped places: every city and country shown whole, the window within
// a 1366x768 screen.
TEST_F(PlacesEditor, PictureOfTheWindow) {
    // The shipped data holds more than 1000 places. The grab is also written to a fixed path under
    // /tmp.
    std::filesystem::copy_file(std::filesystem::path(ALMAVOR_TEST_DATA) / "lieu.cal", home_.path() / "lieu.cal",
                               std::filesystem::copy_options::overwrite_existing);
    TFNLieux window(home_.path());
    QTableWidget* grid = Grid(window);
    EXPECT_GT(grid->rowCount(), 1000);
    window.show();
    grid->setCurrentCell(1, 0);
    const QImage picture = window.grab().toImage();
    EXPECT_EQ(picture.height(), 484);
    EXPECT_LE(window.frameGeometry().width(), 1366);
    picture.save(QStringLiteral("/tmp/memh-lieux.png"));
    const QFontMetrics metrics(grid->font());
    for (int column : {0, 1})
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QString text = grid->item(row, column)->text();
            // Each city and country text, plus a 6-pixel margin, must fit its column width.
            ASSERT_LT(metrics.horizontalAdvance(text) + 6, grid->columnWidth(column)) << text.toStdString();
        }
    for (const char* city : {"JOHANNESBURG", "PIETERMARITZBURG"}) {
        const auto found = grid->findItems(QString::fromLatin1(city), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << city;
        EXPECT_LE(grid->visualItemRect(found.front()).width(), grid->viewport()->width());
    }
    // The last column ends inside the viewport.
    EXPECT_LE(grid->columnViewportPosition(4) + grid->columnWidth(4), grid->viewport()->width());  // no sideways scrolling
}

}  // namespace
}  // namespace almavor
