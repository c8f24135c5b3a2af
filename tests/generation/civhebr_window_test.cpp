// The year-calendar window offscreen: years in step, the place controls,
// the questions of "Calculer" answered through the message boxes, the run
// and its memo, saving, printing and the Bar-Mitsva set-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QScreen>
#include <QSpinBox>
#include <filesystem>

#include "calendar_day_times.h"
#include "test_folder.h"
#include "civhebr_window.h"
#include "dialogs.h"
#include "text_file.h"

namespace almavor {
namespace {

using testing_support::TestFolder;
namespace fs = std::filesystem;

// Offscreen window tests that never open a real dialog or file: every box, save, open and print
// goes through hooks that the fixture sets and records.
class CivHebrWindowTest : public ::testing::Test {
protected:
    // The four cities give the Paris, Marseille and Israel questions a place list, and
    // h_France.txt gives the summer remark of 2025.
    void SetUp() override {
        home_.Write("lieu.cal",
                    "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\nMARSEILLE (13)\t\tFrance\t43°17'N\t05°22'E\t1\r\n"
                    "TEL-AVIV\t\tIsraël\t32°04'N\t34°46'E\t2\r\nJÉRUSALEM\t\tIsraël\t31°47'N\t35°13'E\t2\r\n");
        home_.Write("h_France.txt", "x\t3\t30\tx\t2025\t1\r\nx\t10\t26\tx\t2025\t0\r\n");
        context_.programFolder = home_.path();
        // A fixed date makes the windows open on 2025 and 5785 whatever day the tests run.
        context_.today = [] { return CivilDate{2025, 6, 1}; };
        context_.summerTimeMode = "les heures d'été ou d'hiver";
        context_.place = {"PARIS (75)", "France", "48°52'N", "02°20'E", "1"};
        context_.mainOpinion = "Beth Din (France)";
        context_.setDiaspora = [this](bool d) { diaspora_ = d; };
        // The run hook records each request and reports progress 0 to 3 of 3; a false answer from
        // the progress callback returns an empty result, as a cancelled run would.
        context_.run = [this](const CalendarRunRequest& r, const CalendarProgress& progress) {
            requests_.push_back(r);
            CalendarRunResult result = result_;
            if (progress) {
                for (int i = 0; i <= 3; ++i)
                    if (!progress(i, 3)) return CalendarRunResult{};
            }
            return result;
        };
        // Newlines are turned into "\r" so the recorded texts can be compared with the logic's
        // messages, which use "\r" as line break.
        AnswerMessagesBy([this](const QString& text) {
            messages_ << QString(text).replace(QLatin1Char('\n'), QLatin1Char('\r'));
            // With no answers queued, every box is answered Yes.
            if (answers_.empty()) return MessageAnswer::Yes;
            const MessageAnswer a = answers_.front();
            answers_.erase(answers_.begin());
            return a;
        });
        // Documents are only recorded, never opened.
        OpenDocumentsWith([this](const QString& file, const QStringList&) {
            opened_ << file;
            return 0;
        });
    }
    // The hooks are global and their lambdas capture this fixture, so they are cleared before the
    // fixture is destroyed.
    void TearDown() override {
        AnswerMessagesBy({});
        OpenDocumentsWith({});
        AnswerSaveDialogWith({});
        PrintToPdfFile({});
    }
    template <typename T>
    static T* Find(QWidget& w, const char* name) {
        // EXPECT_NE records a missing control but still returns null; a caller that uses the
        // pointer then crashes on that control.
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void Click(QWidget& w, const char* name) { Find<QPushButton>(w, name)->click(); }
    static void Grab(QWidget& w, const char* name) {
        // Screenshots are saved only when ALMAVOR_SCREENSHOTS names a folder.
        if (const char* dir = std::getenv("ALMAVOR_SCREENSHOTS")) w.grab().save(QString::fromUtf8(dir) + "/" + name);
    }
    static void SetCity(QWidget& w, const char* country, const char* city) {
        auto* c1 = Find<QComboBox>(w, "ComboBox1");
        // setCurrentText does not emit textActivated, which Qt sends only on a user's choice, so
        // the signal is emitted by hand to make the window load the city.
        c1->setCurrentText(QString::fromUtf8(country));
        emit c1->textActivated(c1->currentText());
        auto* c2 = Find<QComboBox>(w, "ComboBox2");
        c2->setCurrentText(QString::fromUtf8(city));
        emit c2->textActivated(c2->currentText());
    }

    TestFolder home_;
    CivHebrContext context_;
    std::vector<CalendarRunRequest> requests_;
    // A finished run with two memo lines, used unless a test changes it.
    CalendarRunResult result_{true, {}, {"    ALMAVOR", "    ====="}, {}, {}};
    std::vector<MessageAnswer> answers_;
    QStringList messages_, opened_;
    // Changed only through the setDiaspora hook, so it shows the last mode the window asked for.
    bool diaspora_ = true;
};

TEST_F(CivHebrWindowTest, ControlsDefaultsAndFit) {
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    w.show();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Calendrier Civil --> Hébraïque"));
    // The civil year is today's; its neighbour is 2025 + 3760 = 5785.
    EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit5")->value(), 2025);
    EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit6")->value(), 5785);
    // The last-month box allows 12 civil months, and 13 in the Hebrew direction.
    EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit4")->maximum(), 12);
    EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit7")->value(), 18);
    EXPECT_EQ(Find<QSpinBox>(w, "estouest")->value(), 5);  // Paris
    EXPECT_TRUE(Find<QCheckBox>(w, "CheckBox3")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(w, "CheckBox4")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(w, "CheckBox8")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(w, "RadioButton2")->isChecked());
    EXPECT_EQ(Find<QComboBox>(w, "ComboBox5")->count(), 12);
    EXPECT_EQ(Find<QComboBox>(w, "ComboBox2")->currentText(), QStringLiteral("PARIS (75)"));
    // The opinion comes from the main window's context.
    EXPECT_EQ(Find<QComboBox>(w, "ComboBox3")->currentText(), QStringLiteral("Beth Din (France)"));
    // The remark is SummerRemark's text for France in 2025.
    EXPECT_EQ(Find<QLineEdit>(w, "Edit1")->text(),
              QString::fromUtf8("Heure d'été : 30/03/2025   Heure d'hiver : 26/10/2025"));
    EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit1")->toolTip(), QString::fromUtf8("Nombre d'années calculées"));
    // The civil direction shows Memo1 and hides Memo3; the Hebrew direction does the reverse.
    EXPECT_TRUE(Find<QPlainTextEdit>(w, "Memo1")->isVisible());
    EXPECT_FALSE(Find<QPlainTextEdit>(w, "Memo3")->isVisible());
    // Every input is named for the screen readers.
    for (QWidget* input : w.findChildren<QWidget*>()) {
        // Only line edits, spin boxes and combo boxes count as inputs here.
        if (!qobject_cast<QLineEdit*>(input) && !qobject_cast<QSpinBox*>(input) && !qobject_cast<QComboBox*>(input))
            continue;
        // The editors inside a combo box or spin box are named through their parent, so they are
        // skipped.
        if (qobject_cast<QLineEdit*>(input) && qobject_cast<QComboBox*>(input->parentWidget())) continue;
        if (qobject_cast<QLineEdit*>(input) && qobject_cast<QSpinBox*>(input->parentWidget())) continue;
        bool named = !input->accessibleName().isEmpty();
        // A label whose buddy is the input names it as well as an accessible name would.
        for (QLabel* l : w.findChildren<QLabel*>()) named = named || l->buddy() == input;
        EXPECT_TRUE(named) << input->objectName().toStdString();
    }
    // The window fits a 1366x768 screen, frame and task bar included.
    const QSize hint = w.minimumSizeHint();
    // The height bound leaves room for the frame and a task bar on a 768-pixel screen.
    EXPECT_LE(hint.width(), 1366);
    EXPECT_LE(hint.height(), 700);
    EXPECT_LE(w.size().height(), 700);

    TFCivHebr h(context_, CalendarDirection::HebrewToCivil);
    h.show();
    EXPECT_EQ(Find<QSpinBox>(h, "SpinEdit5")->value(), 5785);
    EXPECT_EQ(Find<QSpinBox>(h, "SpinEdit4")->maximum(), 13);
    EXPECT_EQ(Find<QLabel>(h, "Label1")->text(),
              QString::fromUtf8("Année hébr  Année civile             Année hébraïque 5785  =  2024 / 2025 civiles"));
    EXPECT_TRUE(Find<QPlainTextEdit>(h, "Memo3")->isVisible());
    EXPECT_FALSE(Find<QPlainTextEdit>(h, "Memo1")->isVisible());
}

TEST_F(CivHebrWindowTest, YearsInStep) {
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    auto* year = Find<QSpinBox>(w, "SpinEdit5");
    auto* other = Find<QSpinBox>(w, "SpinEdit6");
    year->setValue(1);
    // Civil year 1 shows Hebrew 3761 in the other box.
    EXPECT_EQ(other->value(), 3761);
    // Stepping down from 1 passes through 0, which the window replaces with -1.
    year->stepDown();  // 0 is skipped
    EXPECT_EQ(year->value(), -1);
    EXPECT_EQ(other->value(), 3760);
    year->stepUp();
    EXPECT_EQ(year->value(), 1);
    year->setValue(2024);
    EXPECT_EQ(Find<QLabel>(w, "Label1")->text(),
              QString::fromUtf8("Année civile  Année hébr             Année civile 2024  =  5784 / 5785 hébraïques"));
    // 2031 has no line in h_France.txt, so the remark changes with the year.
    year->setValue(2031);
    EXPECT_EQ(Find<QLineEdit>(w, "Edit1")->text(),
              QString::fromUtf8("Heures d'hiver. Il n'y a pas de chang. d'heure pour 2031"));
    // SpeedButton1 returns to today's year.
    Click(w, "SpeedButton1");
    EXPECT_EQ(year->value(), 2025);
    // A country of the places file is shown in the hint as written, never as markup.
    auto* country = Find<QComboBox>(w, "ComboBox1");
    // A country with markup in its name has no summer file, so the hint names it.
    country->setCurrentText(QStringLiteral("<b>Pays</b>"));
    emit country->textActivated(country->currentText());
    const QString hint = Find<QLineEdit>(w, "Edit1")->toolTip();
    // Qt renders tooltips that look like rich text as markup, so the name must come out escaped.
    EXPECT_TRUE(hint.contains(QStringLiteral("&lt;b&gt;Pays&lt;/b&gt;"))) << hint.toStdString();

    TFCivHebr h(context_, CalendarDirection::HebrewToCivil);
    auto* hy = Find<QSpinBox>(h, "SpinEdit5");
    hy->setValue(3761);
    // Hebrew 3761 shows civil 1 and 3760 shows -1, with no year 0 between.
    EXPECT_EQ(Find<QSpinBox>(h, "SpinEdit6")->value(), 1);
    hy->setValue(3760);
    EXPECT_EQ(Find<QSpinBox>(h, "SpinEdit6")->value(), -1);
}

TEST_F(CivHebrWindowTest, HorairesFirstsOfMonthAndLevana) {
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    w.show();
    auto* times = Find<QCheckBox>(w, "CheckBox4");
    // Without times the place and opinion controls are hidden and the destinations take their
    // captions without times.
    times->click();  // off
    for (const char* name : {"Edit1", "Edit3", "Edit4", "Edit5", "ComboBox1", "ComboBox2", "ComboBox3"})
        EXPECT_FALSE(Find<QWidget>(w, name)->isVisible()) << name;
    EXPECT_EQ(Find<QRadioButton>(w, "RadioButton1")->text(), QStringLiteral("Fic sans horaires"));
    EXPECT_EQ(Find<QRadioButton>(w, "RadioButton3")->text(), QStringLiteral("Fic Bar-Mitsvot"));
    times->click();  // on again
    for (const char* name : {"Edit1", "Edit3", "Edit4", "Edit5", "ComboBox1", "ComboBox2", "ComboBox3"})
        EXPECT_TRUE(Find<QWidget>(w, name)->isVisible()) << name;
    EXPECT_EQ(Find<QRadioButton>(w, "RadioButton3")->text(), QStringLiteral("Fic liste Willefr.cal"));

    // CheckBox1 hides CheckBox2 and CheckBox3 while it is checked, and a second click shows them
    // again.
    Find<QCheckBox>(w, "CheckBox1")->click();
    EXPECT_FALSE(Find<QCheckBox>(w, "CheckBox2")->isVisible());
    EXPECT_FALSE(Find<QCheckBox>(w, "CheckBox3")->isVisible());
    Find<QCheckBox>(w, "CheckBox1")->click();
    EXPECT_TRUE(Find<QCheckBox>(w, "CheckBox2")->isVisible());

    // CheckBox8 starts checked; unchecking it gives the Ashkenazi caption.
    Find<QCheckBox>(w, "CheckBox8")->click();
    EXPECT_EQ(Find<QCheckBox>(w, "CheckBox8")->text(), QString::fromUtf8("Bircat Lévana Ashkénaze"));

    // A city fills its coordinates and the east/west angle.
    SetCity(w, "Israël", "TEL-AVIV");
    EXPECT_EQ(Find<QLineEdit>(w, "Edit3")->text(), QString::fromUtf8("32°04'N"));
    EXPECT_EQ(Find<QLineEdit>(w, "Edit5")->text(), QStringLiteral("2"));
    // Tel-Aviv gets 3 minutes, the value of cities other than Paris.
    EXPECT_EQ(Find<QSpinBox>(w, "estouest")->value(), 3);
}

// The questions through the message boxes, each Cancel/Ignore path once.
TEST_F(CivHebrWindowTest, CalculerAsksThenRuns) {
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    w.show();
    // Paris with a wrong longitude: OK corrects and stops.
    Find<QLineEdit>(w, "Edit4")->setText(QStringLiteral("2°20E"));
    answers_ = {MessageAnswer::Ok};
    Click(w, "Button1");
    EXPECT_EQ(messages_.back(), QString::fromUtf8(kParisMessage));
    // Ok writes the standard longitude back into the field and runs nothing.
    EXPECT_EQ(Find<QLineEdit>(w, "Edit4")->text(), QString::fromUtf8("02°20'E"));
    EXPECT_TRUE(requests_.empty());
    // Cancel stops; Ignore goes on with the longitude typed.
    Find<QLineEdit>(w, "Edit4")->setText(QStringLiteral("2°20E"));
    answers_ = {MessageAnswer::Cancel};
    Click(w, "Button1");
    EXPECT_TRUE(requests_.empty());
    // Ignore runs with the longitude as typed.
    answers_ = {MessageAnswer::Ignore};
    Click(w, "Button1");
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_.back().options.place.longitudeText, "2°20E");
    // The memo shows the result's lines joined by newlines.
    EXPECT_EQ(Find<QPlainTextEdit>(w, "Memo1")->toPlainText(), QStringLiteral("    ALMAVOR\n    ====="));

    // Israel: Yes gives 20 minutes, shown in the box; the main window's mode follows.
    SetCity(w, "Israël", "TEL-AVIV");
    messages_.clear();
    answers_ = {MessageAnswer::Yes};
    Click(w, "Button1");
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_EQ(messages_.front(), QString::fromStdString(IsraelMessage(18)));
    // The tossefet chosen by Yes is written back into the box as well as sent with the run.
    EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit7")->value(), 20);
    EXPECT_EQ(requests_.back().options.tossefet, 20);
    // An Israeli city makes the window tell the main window to leave diaspora mode.
    EXPECT_FALSE(diaspora_);

    // Marseille: Cancel stops.
    SetCity(w, "France", "MARSEILLE (13)");
    messages_.clear();
    answers_ = {MessageAnswer::Cancel};
    Click(w, "Button1");
    // Cancel on the first question stops at once: one box, no run.
    EXPECT_EQ(messages_.size(), 1);
    EXPECT_EQ(requests_.size(), 2u);
    // Stars away from the standard: Cancel stops, Yes runs with their angle.
    SetCity(w, "France", "PARIS (75)");
    // The Israel answer left 20 in the box; 18 is set back so only the star question is raised.
    Find<QSpinBox>(w, "SpinEdit7")->setValue(18);
    Find<QComboBox>(w, "ComboBox6")->setCurrentIndex(4);
    messages_.clear();
    answers_ = {MessageAnswer::Cancel};
    Click(w, "Button1");
    EXPECT_EQ(messages_, QStringList{QString::fromStdString(StarMessage(kStarChoices[4]))});
    EXPECT_EQ(requests_.size(), 2u);
    answers_ = {MessageAnswer::Yes};
    Click(w, "Button1");
    ASSERT_EQ(requests_.size(), 3u);
    EXPECT_EQ(requests_.back().options.nightfallAngle, "6.54");
    // Back in France, the main window is set to diaspora again.
    EXPECT_TRUE(diaspora_);
    // lieuinim.cal remembers the place.
    EXPECT_EQ(home_.Read("lieuinim.cal"),
              "PARIS (75)\tFrance\t48°52'N\t02°20'E\t1\tBeth Din (France)\t0\t\r\n");
}

// The box of the daily times in the iCalendar file goes with the phone
// calendars; off by default.
TEST_F(CivHebrWindowTest, DailyTimesOfThePhoneCalendar) {
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    w.show();
    auto* box = Find<QCheckBox>(w, "CheckBox14");
    // The box starts unchecked and disabled.
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    // The index of the kind combo box matches the CalendarKind value.
    Find<QComboBox>(w, "ComboBox5")->setCurrentIndex(static_cast<int>(CalendarKind::Mobile));
    EXPECT_TRUE(box->isEnabled());
    box->setChecked(true);
    Click(w, "Button1");
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_TRUE(requests_.back().icsDailyTimes);
    // Another kind disables the box, and the request then carries false although the box was
    // checked.
    Find<QComboBox>(w, "ComboBox5")->setCurrentIndex(0);
    EXPECT_FALSE(box->isEnabled());
    Click(w, "Button1");
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_FALSE(requests_.back().icsDailyTimes);
}

TEST_F(CivHebrWindowTest, RefusalsLeaveTheWindowUnchanged) {
    TFCivHebr w(context_, CalendarDirection::HebrewToCivil);
    auto* kind = Find<QComboBox>(w, "ComboBox5");
    // Kind 6 in the Hebrew direction is refused with the message for the civil direction.
    kind->setCurrentIndex(6);  // wall calendar of a civil year
    Click(w, "Button1");
    EXPECT_EQ(messages_.back(), QString::fromStdString(WrongDirectionMessage(CalendarDirection::CivilToHebrew)));
    kind->setCurrentIndex(5);  // printers, with Rav Rottenberg
    Find<QComboBox>(w, "ComboBox3")->setCurrentText(QStringLiteral("Rav Rottenberg"));
    // The refusal here may follow questions answered by the default Yes.
    Click(w, "Button1");
    EXPECT_EQ(messages_.back(), QString::fromUtf8(kPrintersRottenbergMessage));
    kind->setCurrentIndex(1);
    Find<QSpinBox>(w, "SpinEdit1")->setValue(2);
    Click(w, "Button1");
    EXPECT_EQ(messages_.back(), QString::fromUtf8(kOneYearMessage));
    // None of the three refusals started a run.
    EXPECT_TRUE(requests_.empty());
}

TEST_F(CivHebrWindowTest, RunShowsErrorsOpensFilesAndCanBeCancelled) {
    // The result carries both an error and a file to open; the window shows the first and opens
    // the second.
    result_.error = "Il manque le fichier villetset.txt.";
    result_.toOpen = {home_.path() / "cal.xlsx"};
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    Click(w, "Button1");
    EXPECT_EQ(messages_.back(), QStringLiteral("Il manque le fichier villetset.txt."));
    EXPECT_EQ(opened_, QStringList{QString::fromStdString((home_.path() / "cal.xlsx").string())});
    // Running is false again once the run has returned.
    EXPECT_FALSE(w.Running());
}

// A long run keeps the window alive: the main window's clock waits, the
// window cannot be closed under the run, and "Annuler" stops it.
TEST_F(CivHebrWindowTest, LongRunCanBeCancelled) {
    std::vector<bool> busy;
    // The busy hook records that the main window's clock waits during the run and resumes after
    // it.
    context_.setBusy = [&busy](bool b) { busy.push_back(b); };
    TFCivHebr* window = nullptr;
    bool closed = true, goOn = true;
    context_.run = [&](const CalendarRunRequest&, const CalendarProgress& progress) {
        EXPECT_TRUE(window->Running());
        // close() is tried during the run; it must return false and leave the window open.
        closed = window->close();
        // Before the cancel, progress returns true to go on.
        EXPECT_TRUE(progress(1, 10));
        auto* box = window->findChild<QProgressDialog*>(QStringLiteral("Progress"));
        EXPECT_NE(box, nullptr);
        // Cancelling the progress dialog named "Progress" makes the next progress report return
        // false.
        if (box) box->cancel();
        goOn = progress(2, 10);
        // An empty result leaves the memo untouched and writes no place memory.
        return CalendarRunResult{};  // cancelled: nothing done
    };
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    window = &w;
    w.show();
    // Text put in before the run must still be there after the cancel.
    Find<QPlainTextEdit>(w, "Memo1")->setPlainText(QStringLiteral("avant"));
    Click(w, "Button1");
    EXPECT_FALSE(closed);
    EXPECT_FALSE(goOn);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_FALSE(w.Running());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Find<QPlainTextEdit>(w, "Memo1")->toPlainText(), QStringLiteral("avant"));
    // A cancelled run writes no place memory.
    EXPECT_FALSE(fs::exists(home_.path() / "lieuinim.cal"));
}

// A city added to the places file (by the places editor) is offered at the
// next activation of the window; the place shown stays.
TEST_F(CivHebrWindowTest, ActivationReadsThePlacesAgain) {
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    auto* cities = Find<QComboBox>(w, "ComboBox2");
    EXPECT_EQ(cities->findText(QStringLiteral("LYON (69)")), -1);
    // The places file changes after the window has loaded its lists.
    home_.Write("lieu.cal", home_.Read("lieu.cal") + "LYON (69)\t\tFrance\t45°46'N\t04°50'E\t1\r\n");
    QEvent activate(QEvent::WindowActivate);
    // A WindowActivate event makes the window read the places file again.
    QApplication::sendEvent(&w, &activate);
    EXPECT_NE(cities->findText(QStringLiteral("LYON (69)")), -1);
    // The reload keeps the country and city shown.
    EXPECT_EQ(cities->currentText(), QStringLiteral("PARIS (75)"));
    EXPECT_EQ(Find<QComboBox>(w, "ComboBox1")->currentText(), QStringLiteral("France"));
}

TEST_F(CivHebrWindowTest, SaveAndPrint) {
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    // A run is needed first, so the memo holds something to save.
    Click(w, "Button1");
    const fs::path file = home_.path() / "CAL_CIVL" / "PARIS2025.txt";
    // The save dialog hook answers with this path instead of asking.
    AnswerSaveDialogWith(QString::fromStdString(file.string()));
    Click(w, "Button2");
    // The proposed name follows CalendarSaveName and the folder follows CalendarSaveFolder.
    EXPECT_EQ(LastSaveDialogRequest().proposedName, QStringLiteral("PARIS2025.txt"));
    EXPECT_EQ(LastSaveDialogRequest().folder, QString::fromStdString((home_.path() / "CAL_CIVL").string()));
    // Memo lines are saved with CRLF line ends.
    EXPECT_EQ(home_.Read("CAL_CIVL/PARIS2025.txt"), "    ALMAVOR\r\n    =====\r\n");
    // Under an ".rtf" name the calendar is a Rich Text document.
    AnswerSaveDialogWith(QString::fromStdString((home_.path() / "CAL_CIVL" / "PARIS2025.rtf").string()));
    Click(w, "Button2");
    // The ".rtf" extension selects the Rich Text form, beginning with the RTF header.
    EXPECT_EQ(home_.Read("CAL_CIVL/PARIS2025.rtf").rfind("{\\rtf1", 0), 0u);
    const fs::path pdf = home_.path() / "print.pdf";
    // Printing goes through the PDF hook, so the file's existence shows that a page was printed.
    PrintToPdfFile(QString::fromStdString(pdf.string()));
    Click(w, "Button4");
    EXPECT_TRUE(fs::exists(pdf));
}

TEST_F(CivHebrWindowTest, BarMitsvaSetUpAndDefaults) {
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    w.show();
    // The Table build turns times off, checks CheckBox9 and selects the list destination
    // RadioButton3.
    w.SetUpBarMitsva(BarMitsvaBuild::Table);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Tableau des Bar-Mitsvot pour un garçon"));
    EXPECT_FALSE(Find<QCheckBox>(w, "CheckBox4")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(w, "CheckBox9")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(w, "RadioButton3")->isChecked());
    for (const char* name : kHiddenForBarMitsva) EXPECT_FALSE(Find<QWidget>(w, name)->isVisible()) << name;
    for (const char* name : kShownForBarMitsva) EXPECT_TRUE(Find<QWidget>(w, name)->isVisible()) << name;
    // CheckBox11 switches to the girl's build, which changes the title and unchecks CheckBox10.
    Find<QCheckBox>(w, "CheckBox11")->click();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Tableau des Bat-Mitsvot pour une fille"));
    EXPECT_FALSE(Find<QCheckBox>(w, "CheckBox10")->isChecked());
    // A Bar-Mitsva build runs without times, which would otherwise be refused.
    Click(w, "Button1");  // no "Horaires" needed
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_.back().barMitsva, BarMitsvaBuild::Table);
    EXPECT_TRUE(requests_.back().girl);
    // After a run over the list, the place memory holds the placeholder line.
    EXPECT_EQ(home_.Read("lieuinim.cal"), "AA_Ville\tAA_Pays\t0°N\t0°E\t0\tBeth Din (France)\t0\t\r\n");

    // A new window reads the placeholder place memory and so opens on AA_Ville.
    TFCivHebr plain(context_, CalendarDirection::CivilToHebrew);
    plain.show();
    EXPECT_EQ(Find<QComboBox>(plain, "ComboBox2")->currentText(), QStringLiteral("AA_Ville"));
    Find<QSpinBox>(plain, "SpinEdit1")->setValue(4);
    Find<QSpinBox>(plain, "SpinEdit7")->setValue(30);
    Find<QCheckBox>(plain, "CheckBox4")->click();
    // SpeedButton2 restores the defaults: one year, tossefet 18, times on.
    Click(plain, "SpeedButton2");
    EXPECT_EQ(Find<QSpinBox>(plain, "SpinEdit1")->value(), 1);
    EXPECT_EQ(Find<QSpinBox>(plain, "SpinEdit7")->value(), 18);
    EXPECT_TRUE(Find<QCheckBox>(plain, "CheckBox4")->isChecked());
    // CheckBox10 belongs to the Bar-Mitsva set-up and stays hidden in a plain window.
    EXPECT_FALSE(Find<QCheckBox>(plain, "CheckBox10")->isVisible());
}

TEST_F(CivHebrWindowTest, OpenedFromTheHomePage) {
    TFCivHebr w(context_, CalendarDirection::HebrewToCivil);
    // Times off and RadioButton1 are set first, so the request below shows OpenOnPlace overriding
    // them.
    Find<QCheckBox>(w, "CheckBox4")->click();
    Find<QRadioButton>(w, "RadioButton1")->click();
    // OpenOnPlace runs at once with the given year, place and opinion; the Israel question gets
    // the default Yes.
    w.OpenOnPlace({5786, {"TEL-AVIV", "Israël", "32°04'N", "34°46'E", "2"}, "Or Méïr"});
    ASSERT_EQ(requests_.size(), 1u);  // the question of Israel answered Yes
    const CalendarRunRequest& r = requests_.back();
    EXPECT_EQ(r.options.firstYear, 5786);
    EXPECT_EQ(r.options.place.city, "TEL-AVIV");
    EXPECT_EQ(r.options.place.gmtText, "2");
    EXPECT_EQ(r.options.opinion, "Or Méïr");
    // The run has times, goes to the memo and builds the text calendar, whatever the window held.
    EXPECT_TRUE(r.options.times);
    EXPECT_EQ(r.destination, CalendarDestination::Memo);
    EXPECT_EQ(r.options.kind, CalendarKind::Text);
    // Hebrew 5786 gives civil 5786 - 3760 = 2026 in the other box.
    EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit6")->value(), 2026);
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// The real run: the text calendar in the memo, the dates table in its file.
TEST_F(CivHebrWindowTest, CalculerWritesTheTextCalendarIntoTheMemo) {
    // With no run hook the window builds the calendar itself.
    context_.run = {};
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    w.show();
    // The last month set to 1 keeps the run to January.
    Find<QSpinBox>(w, "SpinEdit4")->setValue(1);  // January only
    Click(w, "Button1");
    Grab(w, "calendrier-civil-hebreu.png");
    const QString text = Find<QPlainTextEdit>(w, "Memo1")->toPlainText();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Année civile 2025"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("PARIS (75)")));
    // At least one line per day of January.
    EXPECT_GE(text.count(QLatin1Char('\n')), 31);
    EXPECT_TRUE(Find<QPlainTextEdit>(w, "Memo3")->toPlainText().isEmpty());
    // The run also writes cal_exl.txt in the program folder.
    EXPECT_TRUE(fs::exists(home_.path() / "cal_exl.txt"));
    // A run of the usual choices must raise no box.
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('|')).toStdString();

    TFCivHebr h(context_, CalendarDirection::HebrewToCivil);
    h.show();
    Find<QSpinBox>(h, "SpinEdit4")->setValue(1);  // Tichri only
    Click(h, "Button1");
    EXPECT_TRUE(Find<QPlainTextEdit>(h, "Memo3")->toPlainText().contains(QStringLiteral("5785")));
    Grab(h, "calendrier-hebreu-civil.png");
    // Kind 2 writes the dates table to its file and only reports completion in the memo.
    Find<QComboBox>(h, "ComboBox5")->setCurrentIndex(2);
    Click(h, "Button1");
    EXPECT_TRUE(Find<QPlainTextEdit>(h, "Memo3")->toPlainText().contains(QString::fromUtf8("Création de fichier terminée")));
    // The file name carries the first and last Hebrew year of the run.
    EXPECT_TRUE(fs::exists(home_.path() / "DATES" / "Dates_5785_5785.txt"));
}

// The calendar takes the whole width of the window, below the choices: 180
// characters a line and more, and a good part of a month in height.
TEST_F(CivHebrWindowTest, TheCalendarSpansTheWindowsWidth) {
    // Both directions are built for real and laid out before measuring.
    context_.run = {};
    for (const CalendarDirection direction : {CalendarDirection::CivilToHebrew, CalendarDirection::HebrewToCivil}) {
        TFCivHebr w(context_, direction);
        w.show();
        EXPECT_LE(w.frameGeometry().width(), 1366);
        EXPECT_LE(w.frameGeometry().height(), 740);
        Find<QSpinBox>(w, "SpinEdit4")->setValue(1);
        Click(w, "Button1");
        // Events are processed so the memo's layout matches its new text before measuring.
        QApplication::processEvents();
        auto* memo = Find<QPlainTextEdit>(w, direction == CalendarDirection::CivilToHebrew ? "Memo1" : "Memo3");
        ASSERT_GT(memo->toPlainText().count(QLatin1Char('\n')), 29);
        w.grab().save(QStringLiteral("/tmp/almavor-calendar-window-%1.png").arg(static_cast<int>(direction)));
        EXPECT_GE(memo->width(), w.width() - 20);
        // Width is counted in '0' characters of the memo's font: at least 180 per line.
        EXPECT_GE(memo->viewport()->width() / memo->fontMetrics().horizontalAdvance(QLatin1Char('0')), 180);
        EXPECT_GT(memo->viewport()->height(), 20 * memo->fontMetrics().lineSpacing());  // a good part of a month
        // Every line reads whole, without scrolling sideways.
        EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
        // The numbers of the time columns end where the times of a day end,
        // under the legend of the captions.
        const QTextDocument* doc = memo->document();
        QTextBlock numbers, day;
        // The numbers line starts with four tabs then "1."; the first line after it with at least
        // 18 tabs is taken as a day line.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.text().startsWith(QStringLiteral("\t\t\t\t1.\t"))) numbers = b;
            if (numbers.isValid() && b.text().count(QLatin1Char('\t')) >= 18) {
                day = b;
                break;
            }
        }
        ASSERT_TRUE(numbers.isValid() && day.isValid());
        // The line above the numbers holds the caption legend, whose last entry begins "14.   Sort
        // Ch".
        EXPECT_TRUE(numbers.previous().text().contains(QStringLiteral("14.   Sort Ch")));
        // Gives the x position of each tab that closes a non-empty field, plus the end of the
        // text, in the block's first layout line.
        const auto ends = [](const QTextBlock& b) {
            std::vector<int> x;
            const QString t = b.text();
            const QTextLine line = b.layout()->lineAt(0);
            for (int i = 0; i < t.size(); ++i)
                if (t[i] == QLatin1Char('\t') && i > 0 && t[i - 1] != QLatin1Char('\t'))
                    x.push_back(qRound(line.cursorToX(i)));
            x.push_back(qRound(line.cursorToX(t.size())));
            return x;
        };
        const std::vector<int> n = ends(numbers), d = ends(day);
        // Fourteen numbers give fourteen ends; a day line has at least eighteen.
        ASSERT_EQ(n.size(), 14u);
        ASSERT_GE(d.size(), 18u);
        // The day's first four ends close the fields before its times, so number k ends where the
        // day's time k + 4 ends.
        for (int i = 0; i < 14; ++i) EXPECT_EQ(n[i], d[i + 4]) << "column " << i + 1;
    }
}

// What is saved and printed is the calendar as built: the caption line of the
// times stays one line of captions.
TEST_F(CivHebrWindowTest, TheCalendarIsSavedAsBuilt) {
    // The header line is tab-separated; the result's lines must reach the memo and the file
    // without change.
    result_.memoLines = {"    ALMAVOR", CalendarTimesHeader(), "Jeudi     1 Janv 2026\tnote"};
    result_.done = true;
    TFCivHebr w(context_, CalendarDirection::CivilToHebrew);
    Click(w, "Button1");
    // The header's tabs reach the memo unchanged.
    EXPECT_TRUE(Find<QPlainTextEdit>(w, "Memo1")->toPlainText().contains(QStringLiteral("\t\t\t\t1.\t2.\t")));
    const fs::path file = home_.path() / "CAL_CIVL" / "PARIS2025.txt";
    AnswerSaveDialogWith(QString::fromStdString(file.string()));
    Click(w, "Button2");
    // The saved file holds the built lines exactly, each ending in CRLF.
    EXPECT_EQ(home_.Read("CAL_CIVL/PARIS2025.txt"),
              "    ALMAVOR\r\n" + CalendarTimesHeader() + "\r\nJeudi     1 Janv 2026\tnote\r\n");
    // Once the user has edited the memo, the memo's text is what is saved.
    Find<QPlainTextEdit>(w, "Memo1")->selectAll();
    // Editing the memo makes its text, not the built lines, what is saved.
    Find<QPlainTextEdit>(w, "Memo1")->insertPlainText(QStringLiteral("mon texte"));
    AnswerSaveDialogWith(QString::fromStdString(file.string()));
    Click(w, "Button2");
    EXPECT_EQ(home_.Read("CAL_CIVL/PARIS2025.txt"), "mon texte\r\n");
}

}  // namespace
}  // namespace almavor
