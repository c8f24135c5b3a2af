// The year-calendar window from the main window: its menu items, the home
// page's two buttons, and closing in any order.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include "test_folder.h"
#include "dialogs.h"
#include "main_window.h"
#include "program_folder.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Fixture that prepares a fresh program folder from the test data for each test and installs a
// message hook that records every message text in messages_ and answers Yes.
class CalendarMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
        AnswerMessagesBy([this](const QString& text) {
            messages_ << text;
            return MessageAnswer::Yes;
        });
    }
    // Resetting the hook to an empty function detaches the lambda, which captures this fixture;
    // the fixture no longer exists once the test is over.
    void TearDown() override { AnswerMessagesBy({}); }
    // Every window is built on home_ with fixed clocks: the date function returns 14 December 2026
    // and the date-time function returns 10:15 that day, so anything derived from "today" is the
    // same on every run.
    std::unique_ptr<TFMainForm> Window() {
        return std::make_unique<TFMainForm>(home_.path(), [] { return CivilDate{2026, 12, 14}; }, nullptr,
                                            [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 15)); });
    }
    // Looks up a menu action by object name. A missing action is recorded as a non-fatal failure
    // that names the item, and null is returned, so callers must assert on the result before using
    // it.
    static QAction* Item(QWidget& w, const char* name) {
        QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    TestFolder home_;
    QStringList messages_;
};

TEST_F(CalendarMenuTest, MenuItemsOpenTheWindowInTheirDirection) {
    auto window = Window();
    // lastMonth is the value expected in SpinEdit4: 12 for the civil-to-Hebrew items and 13 for
    // the Hebrew-to-civil item.
    struct Case {
        const char* item;
        CalendarDirection direction;
        const char* caption;
        int lastMonth;
    } cases[] = {
        {"CivilHebreu1", CalendarDirection::CivilToHebrew, "Calendrier Civil --> Hébraïque", 12},
        {"HebreuCivil1", CalendarDirection::HebrewToCivil, "Calendrier Hébraïque --> Civil", 13},
        {"CalendrierBarMitsvot1", CalendarDirection::CivilToHebrew, "Calendrier des Bar-Mitsvot pour un garçon", 12},
        {"TableauBarMitsvot1", CalendarDirection::CivilToHebrew, "Tableau des Bar-Mitsvot pour un garçon", 12},
    };
    // All items are triggered in turn on the same main window. From the second case on, each
    // trigger must replace the calendar window opened before it, so ToolWindows stays at one
    // entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* a = Item(*window, c.item);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        TFCivHebr* w = window->YearCalendarWindow();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Direction(), c.direction);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->findChild<QSpinBox*>(QStringLiteral("SpinEdit4"))->value(), c.lastMonth);
        EXPECT_EQ(window->ToolWindows().size(), 1u);  // the one before was closed
    }
}

// Closing in any order: by another menu item, by itself, with the main window.
TEST_F(CalendarMenuTest, ClosingInAnyOrderBreaksNothing) {
    auto window = Window();
    Item(*window, "CivilHebreu1")->trigger();
    // QPointer becomes null once the window object is destroyed, so the later isNull check shows
    // the first calendar window was deleted, not merely hidden.
    QPointer<TFCivHebr> first = window->YearCalendarWindow();
    // Opening the feasts window must close the calendar window. processEvents runs pending events
    // before the checks.
    Item(*window, "Fetes1")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(window->FeastsWindow());
    // The reverse also holds: a calendar item closes the feasts window.
    Item(*window, "HebreuCivil1")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window->FeastsWindow());
    QPointer<TFCivHebr> second = window->YearCalendarWindow();
    ASSERT_TRUE(second);
    // Closing through the window's own button must also remove it from the main window's
    // ToolWindows list.
    second->findChild<QPushButton*>(QStringLiteral("Button3"))->click();  // "Fermer"
    QApplication::processEvents();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(window->ToolWindows().empty());
    Item(*window, "TableauBarMitsvot1")->trigger();
    QPointer<TFCivHebr> third = window->YearCalendarWindow();
    // The third calendar window is left open. Destroying the main window must take it along, which
    // the QPointer observes.
    window->close();
    window.reset();
    EXPECT_TRUE(third.isNull());
}

TEST_F(CalendarMenuTest, HomePageButtonsOpenOnTheYearAndPlace) {
    auto window = Window();
    window->show();
    TodayPanel* panel = window->Panel();
    auto* bitBtn2 = panel->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    ASSERT_TRUE(bitBtn2);
    // BitBtn2 opens the Hebrew-to-civil direction on panel->ListYear(true), the place shown on the
    // panel, and with CheckBox4 checked.
    bitBtn2->click();
    TFCivHebr* w = window->YearCalendarWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Direction(), CalendarDirection::HebrewToCivil);
    EXPECT_EQ(w->findChild<QSpinBox*>(QStringLiteral("SpinEdit5"))->value(), panel->ListYear(true));
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->currentText().toStdString(),
              panel->ShownPlace().line.city);
    EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("CheckBox4"))->isChecked());
    // Nothing changed: the same window, nothing computed again.
    w->DirectionMemo()->setPlainText(QStringLiteral("marque"));
    bitBtn2->click();
    EXPECT_EQ(window->YearCalendarWindow(), w);
    EXPECT_EQ(w->DirectionMemo()->toPlainText(), QStringLiteral("marque"));
    // The other button: the civil direction on the civil year beside it.
    panel->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    TFCivHebr* civil = window->YearCalendarWindow();
    ASSERT_TRUE(civil);
    EXPECT_EQ(civil->Direction(), CalendarDirection::CivilToHebrew);
    EXPECT_EQ(civil->findChild<QSpinBox*>(QStringLiteral("SpinEdit5"))->value(), panel->ListYear(false));
    EXPECT_EQ(window->ToolWindows().size(), 1u);
}

}  // namespace
}  // namespace almavor
