// The zmanim windows opened from the main window: the calculation window and
// its table window work together, and closing them in any order is clean.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QPointer>
#include <QPushButton>

#include "test_folder.h"
#include "dialogs.h"
#include "main_window.h"
#include "program_folder.h"
#include "year_windows.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

class ZmanimWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
        AnswerMessagesBy([this](const QString& text) {
            messages_ << text;
            return MessageAnswer::Yes;
        });
        window_ = std::make_unique<TFMainForm>(home_.path(), [] { return CivilDate{2026, 12, 14}; });
    }
    void TearDown() override {
        window_.reset();
        AnswerMessagesBy({});
    }
    void Trigger(const char* name) {
        auto* item = window_->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
        QApplication::processEvents();
    }
    static void Choose(QWidget* w, const char* name, const QString& text) {
        auto* combo = w->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(combo, nullptr) << name;
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    TestFolder home_;
    QStringList messages_;
    std::unique_ptr<TFMainForm> window_;
};

TEST_F(ZmanimWindowsTest, ARunShowsItsTableAndTheWayBackShowsTheChoice) {
    Trigger("Zemanim1");
    QPointer<TFcalcH> calc = window_->ZmanimWindow();
    QPointer<TFMemH> table = window_->TableWindow();
    ASSERT_TRUE(calc && table);
    EXPECT_TRUE(calc->isVisible());
    EXPECT_FALSE(table->isVisible());

    Choose(calc, "ComboCountry", QStringLiteral("France"));
    Choose(calc, "ComboCity", QStringLiteral("PARIS (75)"));
    for (const auto& [name, value] : {std::pair{"ComboFromDay", 1}, {"ComboFromMonth", 3}, {"ComboFromYear", 2026},
                                      {"ComboToDay", 20}, {"ComboToMonth", 3}, {"ComboToYear", 2026}})
        Choose(calc, name, QString::number(value));
    calc->findChild<QPushButton*>(QStringLiteral("ButtonRun"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(table->isVisible()) << messages_.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(table->Table().rows.size(), 20u);
    EXPECT_EQ(table->Table().options.place.city, "PARIS (75)");

    emit table->backToChoice();
    EXPECT_FALSE(table->isVisible());
    EXPECT_TRUE(calc->isVisible());

    // Closing the table window only hides it; "Retour à la grille" shows
    // the same table again.
    table->show();
    table->close();
    QApplication::processEvents();
    ASSERT_TRUE(table);
    calc->BackToGridClick();
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->Table().rows.size(), 20u);
    // The table window closed while the choice is hidden ends both.
    table->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(calc.isNull());
    EXPECT_TRUE(table.isNull());

    // "Fermer" closes both windows; the next window of the menus finds none.
    Trigger("Zemanim1");
    calc = window_->ZmanimWindow();
    table = window_->TableWindow();
    calc->CloseClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(calc.isNull());
    EXPECT_TRUE(table.isNull());
    Trigger("Lieux1");
    EXPECT_EQ(window_->ToolWindows().size(), 1u);
}

// The table window closed first, then the main window with the calculation
// window still open: nothing is left working on a dead record.
TEST_F(ZmanimWindowsTest, ClosingInAnyOrderIsClean) {
    Trigger("Zemanim1");
    QPointer<TFMemH> table = window_->TableWindow();
    ASSERT_TRUE(table);
    table->show();
    table->close();
    QApplication::processEvents();
    ASSERT_TRUE(window_->ZmanimWindow());
    window_->close();
    window_.reset();
    EXPECT_TRUE(table.isNull());
}

// The moon picture and the moon word of the home page open the moon
// animation, as its menu item does.
TEST_F(ZmanimWindowsTest, TheMoonOfTheHomePageOpensTheAnimation) {
    for (const char* name : {"Image4", "Label28"}) {
        SCOPED_TRACE(name);
        auto* moon = window_->Panel()->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(moon, nullptr);
        QTest::mouseClick(moon, Qt::LeftButton);
        QApplication::processEvents();
        const auto tools = window_->ToolWindows();
        ASSERT_EQ(tools.size(), 1u);
        EXPECT_NE(dynamic_cast<TFLune*>(tools[0]), nullptr);
    }
}

}  // namespace
}  // namespace almavor
