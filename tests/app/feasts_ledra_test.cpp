// The "LEDRA" button of the feasts window: the lists of the community
// calendar and the calendar itself.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>
#include <QLabel>

#include "test_folder.h"
#include "community_calendar.h"
#include "dialogs.h"
#include "feasts_window.h"
#include "program_folder.h"
#include "text_file.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;
using testing_support::TestFolder;

// Fixture for the LEDRA tests. It builds a program folder from the test data and points the window
// context at it with a fixed "today". It also installs a document opener that only records each
// file in opened_ and returns 0, so the tests can check what would have been opened.
class FeastsLedra : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA));
        context_.state = &state_;
        context_.programFolder = home_.path();
        context_.today = [] { return CivilDate{2025, 10, 15}; };
        OpenDocumentsWith([this](const QString& file, const QStringList&) {
            opened_ << file;
            return 0;
        });
    }
    // Clears the document opener and message answering installed for the test, so the handlers set
    // here do not stay in place after it.
    void TearDown() override {
        OpenDocumentsWith({});
        AnswerMessagesWith(nullptr);
    }
    // Looks a child widget up by its object name. When nothing matches, it records a failure
    // naming the widget and still returns the null pointer.
    template <class T>
    T* Find(QWidget& w, const char* name) {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    TestFolder home_;
    CalendarState state_;
    TFFetes::Context context_;
    QStringList opened_;
};

TEST_F(FeastsLedra, ButtonSavesTheListsOfEachYearAndTheNextThenBuildsTheCalendar) {
    TFFetes window(context_, kListBoth);
    window.resize(860, 680);
    window.show();
    Find<QSpinBox>(window, "SpinEdit1")->setValue(5786);
    Find<QSpinBox>(window, "SpinEdit2")->setValue(2);
    Find<QSpinBox>(window, "SpinEdit3")->setValue(3);  // 5786 and 5789
    auto* ledra = Find<QPushButton>(window, "Button6");
    ASSERT_TRUE(ledra->isVisible());
    // Bottom left, as the message of the community calendar tells.
    const QPoint at = ledra->mapTo(&window, QPoint(0, 0));
    EXPECT_LT(at.x(), window.width() / 4);
    EXPECT_GT(at.y(), window.height() / 2);
    // The screenshot is a side effect only; no assertion reads it.
    window.grab().save(QStringLiteral("/tmp/almavor-feasts-ledra.png"));

    // The click runs the whole job. The loop below then checks that each start year, and the year
    // after it, got a community feast file whose lines contain the heading for that year.
    ledra->click();
    // With a count of 2 and a step of 3 from 5786, the start years are 5786 and 5789. Adding each
    // one's next year gives these four, and 5788 falls between them.
    for (int year : {5786, 5787, 5789, 5790}) {
        SCOPED_TRACE(year);
        const auto lines = ReadTextLines(CommunityFeastFile(home_.path(), year));
        ASSERT_TRUE(lines);
        bool heading = false;
        for (const std::string& l : *lines) heading = heading || l.find("Année hébraïque " + std::to_string(year)) != std::string::npos;
        EXPECT_TRUE(heading);
    }
    // The gap year is never written, which shows that only a start year and its successor are
    // saved.
    EXPECT_FALSE(fs::exists(CommunityFeastFile(home_.path(), 5788)));
    // A LEDRA folder is made only for each start year. The calendar file is checked in the last
    // one.
    EXPECT_TRUE(fs::is_directory(home_.path() / "LEDRA" / "5786"));
    EXPECT_TRUE(fs::is_directory(home_.path() / "LEDRA" / "5789"));
    EXPECT_TRUE(fs::exists(home_.path() / "LEDRA" / "5789" / "CAL_P_C0.txt"));
    const QString book = QString::fromStdString((home_.path() / "tab2_ref_ledra.xlsx").string());
    // The workbook in the program folder is opened once per start year, so the recorder holds the
    // same path twice.
    EXPECT_EQ(opened_, (QStringList{book, book}));
    // After the run, the LEDRA working-year file holds the last start year.
    EXPECT_EQ(ReadTextLines(home_.path() / "annee_h_ledra")->front(), "5789");
    // The status bar reports the run with some non-empty text.
    EXPECT_FALSE(Find<QLabel>(window, "StatusBar1")->text().isEmpty());
}

// The latitude in config_ledra.txt cannot be parsed. The run must stop with a message naming the
// city, before any workbook is opened or any LEDRA folder is created.
TEST_F(FeastsLedra, AFailedRunIsReported) {
    // A community place that cannot be computed.
    ASSERT_TRUE(WriteTextLines(home_.path() / "config_ledra.txt", {"Ville_ledra NULLE PART", "Latitude_ledra 48°52'X"}));
    // The answer is passed by address, so it is declared in this scope and outlives every message
    // the test raises.
    const MessageAnswer ok = MessageAnswer::Ok;
    AnswerMessagesWith(&ok);
    TFFetes window(context_, kListFeasts);
    Find<QSpinBox>(window, "SpinEdit1")->setValue(5786);
    Find<QPushButton>(window, "Button6")->click();
    EXPECT_EQ(LastMessageText(), QStringLiteral("Erreur dans les coordonnées de la ville NULLE PART"));
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_FALSE(fs::exists(home_.path() / "LEDRA"));
}

}  // namespace
}  // namespace almavor
