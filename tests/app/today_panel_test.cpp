#include "today_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "../zmanim/test_folder.h"
#include "main_window.h"
#include "program_folder.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

class HomePage : public ::testing::Test {
protected:
    void SetUp() override { PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA); }
    std::unique_ptr<TodayPanel> Open(QDateTime now, bool diaspora = true) {
        now_ = now;
        TodayPanel::Context c;
        c.programFolder = home_.path();
        c.summerTimeMode = kSummerModeChanges;
        c.diaspora = diaspora;
        c.now = [this] { return now_; };
        auto panel = std::make_unique<TodayPanel>(c);
        panel->resize(1366, 680);
        return panel;
    }
    template <class T>
    T* Find(QWidget* w, const char* name) {
        T* child = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Text(QWidget* w, const char* name) { return Find<QLabel>(w, name)->text(); }
    QString Memo(QWidget* w, const char* name) { return Find<QPlainTextEdit>(w, name)->toPlainText(); }

    TestFolder home_;
    QDateTime now_;
};

TEST_F(HomePage, AnOrdinaryTuesdayInParis) {
    auto panel = Open(QDateTime(QDate(2024, 11, 12), QTime(10, 0)));
    EXPECT_EQ(Text(panel.get(), "Label7"), QString::fromUtf8("Mardi    12  Novembre 2024"));
    EXPECT_EQ(Text(panel.get(), "Label8"), QString::fromUtf8("Mardi    11  Hechvan 5785"));
    EXPECT_EQ(Text(panel.get(), "Label9"), QString::fromUtf8("Ville : PARIS (75)   Aujourd'hui  :"));
    EXPECT_EQ(Text(panel.get(), "Label28"), QString::fromUtf8("Lune croissante"));
    EXPECT_TRUE(Memo(panel.get(), "Memo2").contains(QString::fromUtf8("Lever du soleil : Nets    : 7.5")));
    EXPECT_TRUE(Text(panel.get(), "Label3").contains(QStringLiteral("Ent: 16.")));
    EXPECT_EQ(Text(panel.get(), "Label14"), QString::fromUtf8("L'année 5785 est du type HA CHA A"));
    EXPECT_EQ(Find<QLineEdit>(panel.get(), "Edit4")->text(), QStringLiteral("0"));  // winter time in November
    panel->ClockTick();
    EXPECT_TRUE(Text(panel.get(), "Label46").startsWith(QStringLiteral("10 h 00 mn 00 sec = 10 h 0,0 halakim")));
    EXPECT_TRUE(Memo(panel.get(), "Memo9").contains(QStringLiteral(" dans :  ")));
    panel->show();  // a spin box fills its field when first shown
    panel->grab().save(QStringLiteral("/tmp/almavor-home-1366.png"));
}

TEST_F(HomePage, StepsOfTheDateFieldsAndTheIdleReturn) {
    auto panel = Open(QDateTime(QDate(2025, 12, 31), QTime(12, 0)));
    Find<QSpinBox>(panel.get(), "SpinEdit3")->setValue(32);  // a day past the year end
    EXPECT_EQ(panel->Civil(), (CivilDate{2026, 1, 1}));
    EXPECT_EQ(Find<QSpinBox>(panel.get(), "SpinEdit8")->value(), 5786);
    EXPECT_FALSE(panel->ShowingToday());
    EXPECT_TRUE(Text(panel.get(), "Label9").endsWith(QStringLiteral("Date  :")));
    EXPECT_TRUE(Find<QPushButton>(panel.get(), "SpeedButton2")->isVisibleTo(panel.get()));
    Find<QSpinBox>(panel.get(), "SpinEdit3")->setValue(30);
    Find<QSpinBox>(panel.get(), "SpinEdit9")->setValue(2);  // 30 February: an incorrect date
    EXPECT_TRUE(Find<QLabel>(panel.get(), "Label56")->isVisibleTo(panel.get()));
    Find<QSpinBox>(panel.get(), "SpinEdit9")->setValue(3);
    EXPECT_FALSE(Find<QLabel>(panel.get(), "Label56")->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->Civil(), (CivilDate{2026, 3, 30}));
    // The Hebrew month over Adar of a common year.
    panel->HebrewFieldChange(2, 6);
    panel->HebrewFieldChange(2, 7);
    EXPECT_EQ(panel->Hebrew().month, kNissan);
    for (int minute = 0; minute < 9; ++minute) panel->IdleMinute();
    EXPECT_FALSE(panel->ShowingToday());
    panel->IdleMinute();
    EXPECT_TRUE(panel->ShowingToday());
}

TEST_F(HomePage, FridayEveningAndTheCivilReform) {
    auto panel = Open(QDateTime(QDate(2024, 11, 15), QTime(16, 30)));
    EXPECT_TRUE(Find<QLabel>(panel.get(), "Memo6")->isVisibleTo(panel.get()));
    EXPECT_TRUE(Memo(panel.get(), "Memo2").contains(QString::fromUtf8("Entrée de Chabbat         : ")));
    EXPECT_TRUE(Memo(panel.get(), "memo5").contains(QString::fromUtf8("★")));
    panel->CivilFieldChange(3, 1582);
    panel->CivilFieldChange(2, 10);
    panel->CivilFieldChange(1, 4);
    panel->CivilFieldChange(1, 5);  // the day after 4 October 1582
    EXPECT_EQ(panel->Civil(), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(panel->Hebrew(), (HebrewDate{5343, kTichri, 19}));
}

TEST_F(HomePage, JerusalemWithIsraelRulesAndAPolarDay) {
    auto panel = Open(QDateTime(QDate(2024, 10, 24), QTime(9, 0)), false);
    panel->CountryChange(QString::fromUtf8("Israël"));
    EXPECT_FALSE(panel->Diaspora());
    panel->CityChange(QString::fromUtf8("JÉRUSALEM"));
    EXPECT_EQ(Find<QLineEdit>(panel.get(), "Edit3")->text(), QStringLiteral("2"));
    EXPECT_TRUE(Text(panel.get(), "Label13").contains(QStringLiteral("Chemini Atseret et S. Torah")));
    panel->CountryChange(QString::fromUtf8("Norvège"));
    panel->CityChange(QString::fromUtf8("TROMSØ"));
    EXPECT_TRUE(panel->Diaspora());
    // 24 October in Tromsø is not polar; 21 June is.
    panel->CivilFieldChange(2, 6);
    panel->CivilFieldChange(1, 21);
    EXPECT_TRUE(Memo(panel.get(), "Memo2").contains(QStringLiteral("toujours au-dessus de l'horizon")));
}

TEST_F(HomePage, SaturdayEveningRochHachanaAndAFast) {
    auto saturday = Open(QDateTime(QDate(2024, 11, 16), QTime(21, 0)));  // after the exit
    EXPECT_TRUE(Find<QLabel>(saturday.get(), "Memo7")->isVisibleTo(saturday.get()));
    EXPECT_TRUE(Text(saturday.get(), "Label3").startsWith(QStringLiteral("Aujourd'hui Chabbat: 16/11")));
    EXPECT_TRUE(Memo(saturday.get(), "Memo2").contains(QStringLiteral("Sortie de Chabbat         : ")));
    EXPECT_TRUE(Memo(saturday.get(), "Memo9").contains(QStringLiteral("depuis")) ||
                Memo(saturday.get(), "Memo9").contains(QStringLiteral("Nuit"))) << Memo(saturday.get(), "Memo9").toStdString();
    EXPECT_FALSE(Find<QLabel>(saturday.get(), "Panel7")->isVisibleTo(saturday.get()));  // Chabbat is over

    auto rh = Open(QDateTime(QDate(2024, 10, 3), QTime(9, 0)));
    EXPECT_EQ(Text(rh.get(), "Label6"), QString::fromUtf8("Roch-Hachana-5785  *** CHANA TOVA***"));
    EXPECT_EQ(Text(rh.get(), "Label20"), QString::fromUtf8("שנה טובה"));

    auto fast = Open(QDateTime(QDate(2022, 7, 17), QTime(9, 0)));  // 17 Tamouz 5782 moved to Sunday 18
    EXPECT_TRUE(Text(fast.get(), "Label13").contains(QString::fromUtf8("17 Tamouz"))) << Text(fast.get(), "Label13").toStdString();
    EXPECT_TRUE(Memo(fast.get(), "Memo2").contains(QString::fromUtf8("Sortie de Jeûne du 17 Tamouz")));
    // A Hebrew month stepped over Adar of a leap year keeps Adar II.
    fast->HebrewFieldChange(3, 5784);
    fast->HebrewFieldChange(2, 6);
    fast->HebrewFieldChange(2, 7);
    EXPECT_EQ(fast->Hebrew().month, kAdarII);
}

TEST_F(HomePage, TheNextMomentAcrossTheEvening) {
    auto panel = Open(QDateTime(QDate(2024, 11, 12), QTime(17, 0)));
    panel->ClockTick();
    EXPECT_TRUE(Memo(panel.get(), "Memo9").startsWith(QStringLiteral("2e Plag Hamin'ha dans :  0h "))) << Memo(panel.get(), "Memo9").toStdString();
    now_ = QDateTime(QDate(2024, 11, 12), QTime(17, 20));
    panel->ClockTick();
    EXPECT_TRUE(Memo(panel.get(), "Memo9").startsWith(QStringLiteral("Sortie des étoiles moy. dans :  0h "))) << Memo(panel.get(), "Memo9").toStdString();
    now_ = QDateTime(QDate(2024, 11, 13), QTime(0, 0, 1));  // midnight: today again, whatever the second
    panel->ClockTick();
    EXPECT_EQ(panel->Civil(), (CivilDate{2024, 11, 13}));
}

TEST_F(HomePage, BatMitsvaOfAChildBornOn30AdarI) {
    auto panel = Open(QDateTime(QDate(2024, 11, 12), QTime(10, 0)));
    panel->HebrewFieldChange(3, 5771);  // a leap year
    panel->HebrewFieldChange(2, 6);
    panel->HebrewFieldChange(1, 30);
    ASSERT_EQ(panel->Hebrew(), (HebrewDate{5771, kAdarI, 30}));
    Find<QRadioButton>(panel.get(), "RadioButton6")->click();
    EXPECT_TRUE(Text(panel.get(), "Panel8").endsWith(QString::fromUtf8("= 1 Nissan 5783")));  // 5783 is common
    EXPECT_TRUE(Text(panel.get(), "Label26").startsWith(QStringLiteral("Chabbat Bat-M. ")));
}

TEST_F(HomePage, MaximisedOnALargeScreen) {
    TestFolder other;
    PrepareProgramFolder(other.path(), ALMAVOR_TEST_DATA);
    TFMainForm window(other.path(), [] { return CivilDate{2025, 3, 14}; }, nullptr,
                      [] { return QDateTime(QDate(2025, 3, 14), QTime(18, 5)); });
    window.resize(1920, 1080);
    window.show();
    QApplication::processEvents();
    window.grab().save(QStringLiteral("/tmp/almavor-home-1920.png"));
    // Maximised on a 1366x768 screen (less a panel, the title and the menu bar), nothing is cut.
    const QSize least = window.Panel()->minimumSizeHint();
    EXPECT_LE(least.width(), 1366) << least.width();
    EXPECT_LE(least.height(), 680) << least.height();
    window.resize(1366, 706);  // maximised on 1366x768, under the desktop's bar and the title
    QApplication::processEvents();
    window.grab().save(QStringLiteral("/tmp/almavor-window-1366.png"));
    EXPECT_EQ(window.Panel()->height(), window.centralWidget()->height());  // no scrolling
    window.resize(1049, 790);  // the design size
    window.grab().save(QStringLiteral("/tmp/almavor-home-design.png"));
    EXPECT_TRUE(window.Panel()->findChild<QLabel*>(QStringLiteral("Label13"))->text().contains(QStringLiteral("Pourim")));
    // Every control of the home page is there under its name.
    for (const char* name :
         {"Label27", "Label29", "Panel3", "Image4", "Label28", "Label13", "Label20", "Label9", "Label7", "Label8",
          "Label46", "Label6", "Label5", "Label3", "Label4", "Label30", "Label10", "Label11", "Label24", "Label14",
          "Label47", "SpinEdit3", "SpinEdit9", "SpinEdit5", "Edit5", "Edit13", "Edit7", "SpinEdit6", "SpinEdit10",
          "SpinEdit8", "Edit6", "Edit14", "Edit11", "Label31", "Label57", "SpeedButton2", "SpeedButton3", "Label55",
          "Label56", "GCalendar1", "HCalend1", "Edit9", "SpinEdit7", "Edit10", "ComboBox3", "RadioButton5",
          "RadioButton6", "Panel8", "Label37", "Label26", "Memo1", "SpinEdit1", "SpinEdit2", "Label32", "ComboBox1",
          "ComboBox2", "Edit1", "Edit2", "Edit3", "Edit4", "RadioButton3", "RadioButton4", "CheckBox1", "CheckBox2",
          "CheckBox3", "Label35", "Label38", "Label39", "Label40", "Label44", "Panel10", "Memo3", "Memo4", "Memo2",
          "memo5", "Memo6", "Memo7", "Memo9", "Label36", "Memo10", "Memo11", "Image2", "Panel7", "Panel4",
          "RadioButton1", "RadioButton2", "SpinEdit4", "Button5", "Label2", "Timer4", "Timer1", "Button1"})
        EXPECT_NE(window.Panel()->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
}

}  // namespace
}  // namespace almavor
