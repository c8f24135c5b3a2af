/*
 * Tests TFMainForm, the main window, on a program folder built from the test data with a fixed
 * "today". At startup the window writes today's Hebrew and civil years over the stored ones and
 * reports whether it started. Its menu actions switch between Diaspora and Israel and change the
 * summer-time mode, writing config.dta as they go. The page prints at a point size that follows
 * the TodayPanel's SpinEdit4. When config.dta names contradictory summer modes and the user
 * cancels the confirmation, startup stops. A last test checks ReadStartupSettings, which parses
 * config.dta into flags.
 */
#include "main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QSpinBox>

#include "test_folder.h"
#include "config_file.h"
#include "dialogs.h"
#include "program_folder.h"
#include "text_file.h"
#include "today_panel.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

CivilDate Today() { return {2026, 12, 14}; }

TEST(MainWindow, StartUpAndClose) {
    TestFolder home;
    PrepareProgramFolder(home.path(), ALMAVOR_TEST_DATA);
    // A stale year is stored first, so the later check shows that startup overwrites it with
    // today's year.
    WriteWorkingYear(home.path(), kHebrewYearFile, 5700);
    {
        TFMainForm window(home.path(), Today);
        EXPECT_TRUE(window.Started());
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Almavor - Aujourd'hui :  Lundi 14 Décembre 2026 - Lundi 4 Tevet 5787     "
                                                          "(Le programme est configuré selon les heures d'été ou d'hiver)"));
        EXPECT_EQ(ReadWorkingYear(home.path(), kHebrewYearFile), 5787);  // today's years, whatever was there
        EXPECT_EQ(ReadWorkingYear(home.path(), kCivilYearFile), 2026);
        EXPECT_TRUE(std::filesystem::is_directory(home.path() / "FETEJEUN"));
        EXPECT_TRUE(window.Diaspora());
        window.findChild<QAction*>(QStringLiteral("Israel1"))->trigger();
        EXPECT_FALSE(window.Diaspora());
        // Switching to Israel sets the Israel key in config.dta and leaves unrelated keys such as
        // langage as they were.
        EXPECT_EQ(ReadConfigValue(home.path() / "config.dta", "Israel"), "true");
        EXPECT_EQ(ReadConfigValue(home.path() / "config.dta", "langage"), "francais");  // other keys kept
        const MessageAnswer yes = MessageAnswer::Yes;  // both confirmations
        AnswerMessagesWith(&yes);
        window.findChild<QAction*>(QStringLiteral("SummerMode2"))->trigger();
        AnswerMessagesWith(nullptr);
        // With both boxes answered Yes, SummerMode2 makes winter time apply all year: its key is
        // set, the "with changes" key is cleared, and the caption follows.
        EXPECT_TRUE(ConfigValueIsTrue(home.path() / "config.dta", "heure_hiver_toute_l_annee"));
        EXPECT_FALSE(ConfigValueIsTrue(home.path() / "config.dta", "avec_chgt_d_heure"));
        EXPECT_TRUE(window.windowTitle().endsWith(QString::fromUtf8("les heures d'hiver toute l'année)")));
        window.findChild<QAction*>(QStringLiteral("Fetes3"))->trigger();
        ASSERT_NE(window.FeastsWindow(), nullptr);
        EXPECT_TRUE(window.FeastsWindow()->isVisible());
        // The page prints at the print size of the other prints: 8, and the
        // correction chosen.
        PrintToPdfFile(QString::fromStdString((home.path() / "page.pdf").string()));
        window.findChild<QPushButton*>(QStringLiteral("BitBtn10"))->click();
        EXPECT_EQ(LastPrintPointSize(), 8);
        // SpinEdit4 of the TodayPanel sets the print size: after it is set to 2, the same print
        // uses point size 10 instead of 8.
        window.findChild<TodayPanel*>()->findChild<QSpinBox*>(QStringLiteral("SpinEdit4"))->setValue(2);
        window.findChild<QPushButton*>(QStringLiteral("BitBtn10"))->click();
        EXPECT_EQ(LastPrintPointSize(), 10);
        PrintToPdfFile(QString());
        window.resize(1000, 700);
        window.grab().save(QStringLiteral("/tmp/almavor-main.png"));
        window.close();
    }
    // Closing the window writes Diaspora=FALSE as the first line of vardel3.ini, following the
    // switch to Israel above.
    EXPECT_EQ(ReadTextLines(home.path() / "vardel3.ini")->at(0), "Diaspora=FALSE");
}

TEST(MainWindow, ContradictorySummerModesAskForConfirmation) {
    TestFolder home;
    PrepareProgramFolder(home.path(), ALMAVOR_TEST_DATA);
    // Setting only the summer-all-year key leads to the incoherence box. Answering Cancel makes
    // the window report that it did not start.
    WriteConfigValue(home.path() / "config.dta", "heure_ete_toute_l_annee", std::nullopt, true);
    const MessageAnswer cancel = MessageAnswer::Cancel;
    AnswerMessagesWith(&cancel);
    TFMainForm window(home.path(), Today);
    AnswerMessagesWith(nullptr);
    EXPECT_FALSE(window.Started());
    EXPECT_TRUE(LastMessageText().startsWith(QString::fromUtf8("Le choix du mode horaires d'été ou d'hiver est incohérent")));
}

TEST(StartupSettings, ModesCategoriesAndSwitches) {
    TestFolder home;
    // config.dta lines are "key value" pairs with CRLF endings. Categorie lists category codes, so
    // CS and DV are set and HP is not.
    home.Write("config.dta", "Categorie CS DV\r\npas_tahanoun true\r\nlangage anglais\r\nwin7 true\r\nDiaspora false\r\n");
    const StartupSettings s = ReadStartupSettings(home.path());
    EXPECT_TRUE(s.categoryCS && s.categoryDV && !s.categoryHP);
    // With no summer-mode key at all, the mode is "with changes" and no key counts as true.
    EXPECT_EQ(s.summerTimeMode, "les heures d'été ou d'hiver");  // no mode key: with changes
    EXPECT_EQ(s.summerModeKeysTrue, 0);
    EXPECT_TRUE(s.pasTahanoun && !s.pasYtro && s.english && s.win7);
    EXPECT_FALSE(s.diaspora);
    home.Write("config.dta", "langage francais\r\n");
    // With no Diaspora key, the setting defaults to Israel.
    EXPECT_FALSE(ReadStartupSettings(home.path()).diaspora);  // no "Diaspora" key: Israel
}

}  // namespace
}  // namespace almavor
