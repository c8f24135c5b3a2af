// The year-type, Omer, Chemita/Yovel and moon windows, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "test_folder.h"
#include "come_back.h"
#include "config_file.h"
#include "dialogs.h"
#include "hebrew_calendar.h"
#include "text_file.h"
#include "year_windows.h"

namespace almavor {
namespace {

using testing_support::TestFolder;
namespace fs = std::filesystem;

// Every window gets the same fixed day (4 Tevet 5787) and a temporary program folder. The almanac
// year goes through almanacYear_, so tests can see what a window writes back. Message boxes are
// answered Ok and recorded, so tests can count them.
class YearWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CivilToHebrew(state_, 2026, 12, 14);  // 4 Tevet 5787
        context_.state = &state_;
        context_.programFolder = home_.path();
        context_.today = [] { return CivilDate{2026, 12, 14}; };
        context_.almanacYear = [this] { return almanacYear_; };
        context_.setAlmanacYear = [this](int y) { almanacYear_ = y; };
        context_.todayText = [] { return QStringLiteral("Lundi 14 Décembre 2026 = 4 Tevet 5787"); };
        messages_.clear();
        AnswerMessagesBy([this](const QString& text) {
            messages_ << text;
            return MessageAnswer::Ok;
        });
    }
    // The message handler captures this, so it is cleared before the fixture is destroyed and no
    // later test writes into it.
    void TearDown() override { AnswerMessagesBy({}); }

    // Puts a data file shipped with the tests into the program folder, replacing any copy already
    // there.
    void CopyShipped(const char* name) {
        fs::copy_file(fs::path(ALMAVOR_TEST_DATA) / name, home_.path() / name, fs::copy_options::overwrite_existing);
    }
    // Saves a picture of the window in the folder named by ALMAVOR_SCREENSHOTS.
    static void Grab(QWidget& w, const char* name) {
        // Without the environment variable, nothing is saved and the test runs unchanged.
        if (const char* dir = std::getenv("ALMAVOR_SCREENSHOTS")) w.grab().save(QString::fromUtf8(dir) + "/" + name);
    }

    TestFolder home_;
    CalendarState state_;
    YearWindowContext context_;
    // Starts at 5785 rather than today's 5787, so the year-type test can tell that the window
    // opens on the almanac year.
    int almanacYear_ = 5785;
    QStringList messages_;
};

TEST_F(YearWindowsTest, YearTypeOpensOnTheAlmanacYearAndFollowsTheSpinEdit) {
    CopyShipped("glossair.dta");
    TFYEARTYP w(context_);
    w.show();
    auto* memo = w.findChild<QPlainTextEdit*>("Memo1");
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->toPlainText().contains("L'Année 5785 est du type HA CHA A :"));
    // Label3 shows the keyed text converted by HebrewText, and as plain text, so the label never
    // interprets it as markup.
    EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), HebrewText("hfwcp"));
    EXPECT_EQ(w.findChild<QLabel*>("Label3")->textFormat(), Qt::PlainText);
    EXPECT_EQ(w.findChild<QSpinBox*>("SpinEdit2")->value(), 2025);
    Grab(w, "annee-type.png");

    // 5784 is leap: 7 × 5784 + 1 = 40489 = 19 × 2131, and a remainder of 0 is below 7. Changing
    // the box rebuilds the report, updates the almanac year through the context, and writes the
    // working-year file.
    w.findChild<QSpinBox*>("SpinEdit1")->setValue(5784);  // a leap year
    EXPECT_TRUE(memo->toPlainText().contains("Une année embolismique : 13 mois ===> 383 jours"));
    EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), HebrewText("trbwum"));
    EXPECT_EQ(almanacYear_, 5784);
    EXPECT_EQ(ReadWorkingYear(home_.path(), kHebrewYearFile), 5784);
    // The years the engine is verified for, no more.
    EXPECT_EQ(w.findChild<QSpinBox*>("SpinEdit1")->maximum(), 25000);

    // The dialog answer is set before the click and cleared right after, so later dialogs in the
    // process do not receive this path. The saved file is read back with the report's 17 lines.
    AnswerSaveDialogWith(QString::fromStdString((home_.path() / "CARACT_ANNEE" / "TYPE_5784.txt").string()));
    w.Button3Click();
    AnswerSaveDialogWith({});
    EXPECT_EQ(LastSaveDialogRequest().proposedName, "TYPE_5784.txt");
    const auto saved = ReadTextLines(home_.path() / "CARACT_ANNEE" / "TYPE_5784.txt");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 17u);

    const fs::path pdf = home_.path() / "type.pdf";
    // Printing goes to this PDF file while it is set, and the setting is reset after the click.
    PrintToPdfFile(QString::fromStdString(pdf.string()));
    w.Button4Click();
    PrintToPdfFile({});
    EXPECT_TRUE(fs::exists(pdf) && fs::file_size(pdf) > 0);

    // Needs glossair.dta, which was copied at the start of the test. No message box may appear
    // anywhere in this test.
    w.Button5Click();
    EXPECT_TRUE(memo->toPlainText().startsWith("Type de l'an\n"));
    EXPECT_TRUE(messages_.isEmpty());
}

// glossair.dta is not copied here: one message names the file, and the memo keeps its earlier
// text.
TEST_F(YearWindowsTest, MissingGlossaryGivesAMessage) {
    TFYEARTYP w(context_);
    const QString before = w.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    w.Button5Click();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains("glossair.dta"));
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("Memo1")->toPlainText(), before);
}

TEST_F(YearWindowsTest, OmerGridFromTheShippedFile) {
    CopyShipped("s_omer.dta");
    // Writing the civil-year file makes the window open on 2025, the year whose rows the logic
    // test pins.
    WriteWorkingYear(home_.path(), kCivilYearFile, 2025);
    Tfomer w(context_);
    w.show();
    auto* civil = w.findChild<QTableWidget*>("StringGrid1");
    auto* hebrew = w.findChild<QTableWidget*>("StringGrid2");
    ASSERT_TRUE(civil && hebrew);
    EXPECT_EQ(civil->rowCount(), 51);
    EXPECT_EQ(civil->item(0, 2)->text(), "PESSAH");
    EXPECT_EQ(civil->item(49, 1)->text(), "1  Juin  2025");
    EXPECT_EQ(civil->item(50, 2)->text(), "CHAVOUOT");
    EXPECT_EQ(hebrew->item(49, 0)->text(), "5 Sivan");
    EXPECT_EQ(hebrew->item(0, 1)->text(), HebrewText("jsp"));
    EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "5785 correspond aux années civiles 2024 / 2025");
    EXPECT_EQ(w.findChild<QScrollBar*>("ScrollBar1")->maximum(), 42);
    Grab(w, "omer.png");

    // Choosing Hebrew year 5782 switches the grid to civil year 2022, where row 0 falls on a
    // Saturday, and writes 2022 back to the civil-year file.
    w.findChild<QSpinBox*>("SpinEdit2")->setValue(5782);
    EXPECT_EQ(civil->item(0, 0)->text(), "Chabbat  ");
    EXPECT_EQ(ReadWorkingYear(home_.path(), kCivilYearFile), 2022);

    const QString target = QString::fromStdString((home_.path() / "OMER" / "OMER_2022.txt").string());
    AnswerSaveDialogWith(target);
    w.Button2Click();
    AnswerSaveDialogWith({});
    EXPECT_EQ(LastSaveDialogRequest().proposedName, "OMER_2022.txt");
    const auto saved = ReadTextLines(target.toStdString());
    ASSERT_TRUE(saved);
    // 52 lines, the same as OmerSaveLines: one header line and 51 rows.
    EXPECT_EQ(saved->size(), 52u);

    const fs::path pdf = home_.path() / "omer.pdf";
    PrintToPdfFile(QString::fromStdString(pdf.string()));
    w.Button3Click();
    PrintToPdfFile({});
    EXPECT_TRUE(fs::exists(pdf) && fs::file_size(pdf) > 0);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(YearWindowsTest, OmerWithAShortOrMissingFileSaysSo) {
    {
        // The braces destroy this window before the second one is built, so each construction's
        // messages are counted on their own.
        Tfomer w(context_);  // no s_omer.dta at all
        ASSERT_EQ(messages_.size(), 1);
        EXPECT_EQ(messages_[0].toStdString(), OmerFileMissingMessage());
        EXPECT_EQ(w.findChild<QTableWidget*>("StringGrid1")->item(0, 0), nullptr);
        EXPECT_FALSE(w.findChild<QLabel*>("Label3")->text().isEmpty());
        w.Button3Click();  // nothing to print, and no crash
        // Changing the year after a failed read must not show the message box again.
        w.findChild<QSpinBox*>("SpinEdit2")->setValue(5790);  // the box is not shown again
        EXPECT_EQ(messages_.size(), 1);
    }
    messages_.clear();
    // Two complete lines give the short-file message with the count 2.
    home_.Write("s_omer.dta", "1\tx\ty\n2\tx\ty\n");
    Tfomer w(context_);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_EQ(messages_[0].toStdString(), OmerFileShortMessage(2));
}

TEST_F(YearWindowsTest, YovelStripMarksAndArrows) {
    CopyShipped("lune_terre.png");
    TFYovel w(context_);
    w.show();
    auto* strip = w.findChild<QTableWidget*>("StringGrid1");
    ASSERT_TRUE(strip);
    // The strip starts 8 years before today, so 5787 sits in column 8.
    EXPECT_EQ(w.FirstShownYear(), 5787 - 8);
    EXPECT_EQ(strip->item(0, 8)->text(), "5787");
    EXPECT_EQ(w.findChild<QLabel*>("Label7")->text(), "Prochaine Chemita : 5789 (hébreu) ---> 2029 (civil)");
    Grab(w, "chemita-yovel.png");

    // Walk to the strip of years 41 ... 57 with the arrows: 50 is a Yovel, 49 a Chemita.
    while (w.FirstShownYear() > 41) w.SpeedButtonStep(-1);
    EXPECT_EQ(strip->item(0, 8)->text(), "49");
    EXPECT_EQ(strip->item(1, 8)->text(), "CH");
    EXPECT_EQ(strip->item(1, 9)->text(), "Y");
    // The two opinion boxes exclude each other. Under the Hakhamim, year 56 in column 15 loses its
    // mark, while 50 stays a Yovel.
    w.findChild<QCheckBox*>("CheckBox2")->click();
    EXPECT_FALSE(w.findChild<QCheckBox*>("CheckBox1")->isChecked());
    EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "(selon les 'Hakhamim)");
    EXPECT_EQ(strip->item(1, 9)->text(), "Y");
    EXPECT_EQ(strip->item(1, 15)->text(), "");  // 56: Chemita for Rabbi Yehouda only
    // The outer arrows repeat while held and stop at year 1.
    auto* back = w.findChild<QToolButton*>("SpeedButton1");
    EXPECT_TRUE(back->autoRepeat());
    EXPECT_EQ(back->autoRepeatInterval(), 100);
    // From 41, forty steps reach year 1; the remaining clicks stay there, as StripStep does. Year
    // 1 has no mark.
    for (int i = 0; i < 60; ++i) back->click();
    EXPECT_EQ(w.FirstShownYear(), 1);
    EXPECT_EQ(strip->item(1, 0)->text(), "");
    // Clicking the picture returns the strip to today's position.
    w.Image1Click();
    EXPECT_EQ(w.FirstShownYear(), 5779);
}

// Coming back to the strip shows today's year in the ninth column again.
TEST_F(YearWindowsTest, YovelComesBackToToday) {
    TFYovel w(context_);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Five one-year steps take the start from 5779 to 5774.
    for (int i = 0; i < 5; ++i) w.SpeedButtonStep(-1);
    ASSERT_EQ(w.FirstShownYear(), 5774);
    ASSERT_TRUE(testing_support::LeaveAndComeBack(w));
    EXPECT_EQ(w.FirstShownYear(), 5779);
}

// Each year box of the Omer window has its own caption, which a screen reader
// and the keyboard take as its label.
TEST_F(YearWindowsTest, OmerYearBoxesHaveTheirOwnLabels) {
    // Each caption's buddy must be its own box, and its text, once the & shortcut markers are
    // removed, must match.
    Tfomer w(context_);
    const struct {
        const char* label;
        const char* box;
        const char* text;
    } pairs[] = {{"LabelSpinEdit2", "SpinEdit2", "Année hébraïque"}, {"LabelSpinEdit1", "SpinEdit1", "Année civile"}};
    for (const auto& p : pairs) {
        auto* label = w.findChild<QLabel*>(QString::fromLatin1(p.label));
        ASSERT_NE(label, nullptr) << p.label;
        EXPECT_EQ(label->buddy(), w.findChild<QSpinBox*>(QString::fromLatin1(p.box))) << p.label;
        EXPECT_EQ(label->text().remove(QLatin1Char('&')), QString::fromUtf8(p.text));
    }
    w.show();
    // Each caption stands just before its own box.
    for (const auto& p : pairs) {
        const QRect label = w.findChild<QLabel*>(QString::fromLatin1(p.label))->geometry();
        const QRect box = w.findChild<QSpinBox*>(QString::fromLatin1(p.box))->geometry();
        // Checked only after show, when the layout has set the geometry: the caption ends left of
        // its box, with a gap of less than 30 pixels.
        EXPECT_LT(label.right(), box.left());
        EXPECT_LT(box.left() - label.right(), 30);
    }
}

TEST_F(YearWindowsTest, MoonAnimationPausesOnToday) {
    // With today at day 15, the hold falls on ticks 15 to 22. All lune_ pictures are copied so the
    // labels get pixmaps.
    state_.hebrewDay = 15;
    for (const auto& entry : fs::directory_iterator(ALMAVOR_TEST_DATA))
        if (entry.path().filename().string().starts_with("lune_")) CopyShipped(entry.path().filename().c_str());
    TFLune w(context_);
    w.show();
    w.FormActivate();
    EXPECT_TRUE(w.Timer()->isActive());
    EXPECT_EQ(w.Timer()->interval(), 300);
    EXPECT_EQ(w.findChild<QLineEdit*>("Edit2")->text(), "Aujourd'hui : Lundi 14 Décembre 2026 = 4 Tevet 5787");
    // Ticks are sent by calling the slot directly, so the test does not wait on the 300 ms timer.
    for (int i = 0; i < 15; ++i) w.Timer1Timer();
    EXPECT_EQ(w.findChild<QLineEdit*>("Edit1")->text(), "15");
    EXPECT_TRUE(w.findChild<QLineEdit*>("Edit3")->isVisible());
    EXPECT_TRUE(w.findChild<QLabel*>("ImageLune15")->isVisible());
    EXPECT_FALSE(w.findChild<QLabel*>("ImageLune14")->isVisible());
    EXPECT_FALSE(w.findChild<QLabel*>("ImageLune15")->pixmap().isNull());
    // Held down, the stop button pauses the timer; released, it goes on.
    auto* stop = w.findChild<QPushButton*>("Button1");
    emit stop->pressed();
    EXPECT_FALSE(w.Timer()->isActive());
    emit stop->released();
    EXPECT_TRUE(w.Timer()->isActive());
    // Tick 15 began the 8-tick hold on day 15, so the eighth tick after it, tick 23, shows 16 and
    // hides the today box. Day 15's picture stays lit.
    for (int i = 0; i < 8; ++i) w.Timer1Timer();
    EXPECT_EQ(w.findChild<QLineEdit*>("Edit1")->text(), "16");
    EXPECT_FALSE(w.findChild<QLineEdit*>("Edit3")->isVisible());
    EXPECT_TRUE(w.findChild<QLabel*>("ImageLune15")->isVisible());
    for (int i = 0; i < 4; ++i) w.Timer1Timer();
    Grab(w, "lune.png");
    // Deactivating the window stops the timer, so the animation does not run while another window
    // is in front.
    w.FormDeactivate();
    EXPECT_FALSE(w.Timer()->isActive());
}

}  // namespace
}  // namespace almavor
