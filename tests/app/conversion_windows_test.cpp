#include "conversion_windows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "../zmanim/test_folder.h"
#include "dialogs.h"
#include "month_grid.h"
#include "program_folder.h"
#include "text_file.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

class ConversionWindows : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
        context_.state = &state_;
        context_.programFolder = home_.path();
        context_.today = [] { return CivilDate{2024, 10, 3}; };
        const auto pair = OpenConversionWindows(context_, nullptr);
        civil_.reset(pair.first);
        hebrew_.reset(pair.second);
    }
    template <class T>
    T* Find(QWidget* w, const char* name) {
        T* child = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Text(QWidget* w, const char* label) { return Find<QLabel>(w, label)->text(); }

    TestFolder home_;
    CalendarState state_;
    ConversionContext context_;
    std::unique_ptr<TFNCH1> civil_;
    std::unique_ptr<TFHebr1> hebrew_;
};

TEST_F(ConversionWindows, BothDirectionsAndTheLink) {
    EXPECT_EQ(Text(civil_.get(), "Label2"), QString::fromUtf8("Jeudi 1 Tichri 5785"));
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{5785, 1, 1}));
    // Typing a Hebrew date moves the civil window to the same day, once.
    Find<QSpinBox>(hebrew_.get(), "SpinEdit2")->setValue(8);
    Find<QSpinBox>(hebrew_.get(), "SpinEdit1")->setValue(15);
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{5785, 8, 15}));
    EXPECT_EQ(Text(hebrew_.get(), "Label2"), QString::fromUtf8("Dimanche  13 Avril 2025"));
    EXPECT_EQ(civil_->Date(), (CivilDate{2025, 4, 13}));
    // Unlinked, the windows keep their dates until fetched.
    Find<QCheckBox>(civil_.get(), "CheckBox3")->click();
    EXPECT_FALSE(hebrew_->Linked());
    EXPECT_EQ(Find<QCheckBox>(hebrew_.get(), "CheckBox3")->text(), QString::fromUtf8("Le 2 calendriers ci-contre sont indépendants"));
    Find<QPushButton>(civil_.get(), "SpeedButton2")->click();
    EXPECT_EQ(civil_->Date(), (CivilDate{2025, 4, 14}));
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{5785, 8, 15}));
    EXPECT_TRUE(Find<QPushButton>(hebrew_.get(), "Button1")->isVisibleTo(hebrew_.get()));
    Find<QPushButton>(hebrew_.get(), "Button1")->click();
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{5785, 8, 16}));
    EXPECT_EQ(Text(civil_.get(), "Label5"), QString::fromUtf8("1er jour de Omer"));
}

TEST_F(ConversionWindows, OctoberOf1582InTheCivilWindow) {
    civil_->ShowDate({1582, 10, 4});
    EXPECT_EQ(Text(civil_.get(), "Label2"), QString::fromUtf8("Jeudi 18 Tichri 5343"));
    EXPECT_EQ(Text(civil_.get(), "Label10"), QString::fromUtf8(kReformText));
    Find<QPushButton>(civil_.get(), "SpeedButton2")->click();  // a day later
    EXPECT_EQ(civil_->Date(), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(Text(civil_.get(), "Label1"), QString::fromUtf8("Vendredi 15 Octobre 1582"));
    EXPECT_EQ(Text(civil_.get(), "Label2"), QString::fromUtf8("Vendredi 19 Tichri 5343"));
    auto* grid = Find<TGCalendar>(civil_.get(), "GCalendar1");
    EXPECT_EQ(grid->CellText(grid->SelectedCell().column, grid->SelectedCell().row), QStringLiteral("15"));
    Find<QPushButton>(civil_.get(), "SpeedButton3")->click();  // and back
    EXPECT_EQ(civil_->Date(), (CivilDate{1582, 10, 4}));
    Find<QSpinBox>(civil_.get(), "SpinEdit1")->setValue(5);  // typed: read as 15 October
    EXPECT_EQ(civil_->Date(), (CivilDate{1582, 10, 15}));
    Find<QSpinBox>(civil_.get(), "SpinEdit1")->setValue(14);
    EXPECT_EQ(civil_->Date(), (CivilDate{1582, 10, 4}));
    civil_->grab().save(QStringLiteral("/tmp/almavor-civil.png"));
    hebrew_->grab().save(QStringLiteral("/tmp/almavor-hebrew.png"));
}

TEST_F(ConversionWindows, StepsStayInsideTheVerifiedYears) {
    const MessageAnswer ok = MessageAnswer::Ok;
    AnswerMessagesWith(&ok);
    hebrew_->ShowDate({24500, 1, 1});
    Find<QPushButton>(hebrew_.get(), "SpeedButton12")->click();  // + 1000 years
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{24500, 1, 1}));
    EXPECT_TRUE(LastMessageText().contains(QStringLiteral("25000")));
    civil_->ShowDate({-3760, 10, 7});
    Find<QPushButton>(civil_.get(), "SpeedButton3")->click();  // no day before the first
    EXPECT_EQ(civil_->Date(), (CivilDate{-3760, 10, 7}));
    Find<QPushButton>(hebrew_.get(), "SpeedButton3")->click();
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{1, 1, 1}));
    AnswerMessagesWith(nullptr);
}

TEST_F(ConversionWindows, PrintedAsShown) {
    const QString pdf = QString::fromStdString((home_.path() / "window.pdf").string());
    PrintToPdfFile(pdf);
    Find<QPushButton>(civil_.get(), "Button6")->click();
    PrintToPdfFile(QString());
    const auto bytes = ReadTextFile(pdf.toStdString());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->rfind("%PDF", 0), 0u);
}

}  // namespace
}  // namespace almavor
