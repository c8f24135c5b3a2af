#include "conversion_windows.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>

#include "test_folder.h"
#include "config_file.h"
#include "dialogs.h"
#include "feasts_window.h"
#include "main_window.h"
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
    EXPECT_EQ(Find<QCheckBox>(civil_.get(), "CheckBox3")->text(), QString::fromUtf8("Les 2 calendriers ci-contre sont interdépendants"));
    // Unlinked, the windows keep their dates until fetched.
    Find<QCheckBox>(civil_.get(), "CheckBox3")->click();
    EXPECT_FALSE(hebrew_->Linked());
    EXPECT_EQ(Find<QCheckBox>(hebrew_.get(), "CheckBox3")->text(), QString::fromUtf8("Les 2 calendriers ci-contre sont indépendants"));
    Find<QPushButton>(civil_.get(), "SpeedButton2")->click();
    EXPECT_EQ(civil_->Date(), (CivilDate{2025, 4, 14}));
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{5785, 8, 15}));
    EXPECT_TRUE(Find<QPushButton>(hebrew_.get(), "Button1")->isVisibleTo(hebrew_.get()));
    Find<QPushButton>(hebrew_.get(), "Button1")->click();
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{5785, 8, 16}));
    EXPECT_EQ(Text(civil_.get(), "Label5"), QString::fromUtf8("1er jour de Omer"));
}

// The molad list has every month of the year and Tichri of the next.
TEST_F(ConversionWindows, TheMoladListEndsWithTichriOfTheNextYear) {
    const auto molads = [&] {
        QStringList out;
        for (const QString& line : Find<QPlainTextEdit>(civil_.get(), "Memo1")->toPlainText().split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Molad "))) out << line;
        return out;
    };
    QStringList common = molads();  // 5785: twelve months
    ASSERT_EQ(common.size(), 13);
    EXPECT_TRUE(common.last().startsWith(QStringLiteral("Molad Tichri 5786 "))) << common.last().toStdString();
    Find<QSpinBox>(civil_.get(), "SpinEdit3")->setValue(2023);  // 5784: thirteen months
    const QStringList leap = molads();
    ASSERT_EQ(leap.size(), 14);
    EXPECT_TRUE(leap.last().startsWith(QStringLiteral("Molad Tichri 5785 "))) << leap.last().toStdString();
    EXPECT_EQ(leap.last().section(QLatin1Char(' '), 3).trimmed(), common.first().section(QLatin1Char(' '), 2).trimmed());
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

// Closing one window (as "Fermer" does in the program, where both windows are
// freed on close) leaves the other whole: every button, spin and the link
// box still work and never reach the closed window.
TEST_F(ConversionWindows, EachWindowOutlivesTheOther) {
    const MessageAnswer ok = MessageAnswer::Ok;
    AnswerMessagesWith(&ok);
    PrintToPdfFile(QString::fromStdString((home_.path() / "closed.pdf").string()));
    for (const bool closeHebrew : {true, false}) {
        SCOPED_TRACE(closeHebrew ? "Hebrew window closed" : "civil window closed");
        SetUp();
        QWidget* closed = closeHebrew ? static_cast<QWidget*>(hebrew_.release()) : civil_.release();
        QWidget* other = closeHebrew ? static_cast<QWidget*>(civil_.get()) : hebrew_.get();
        closed->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> watch(closed);
        Find<QPushButton>(closed, "Button5")->click();  // Fermer
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(watch.isNull());
        for (QPushButton* b : other->findChildren<QPushButton*>()) {
            SCOPED_TRACE(b->objectName().toStdString());
            if (b->objectName() != QStringLiteral("Button5")) b->click();
        }
        Find<QCheckBox>(other, "CheckBox3")->click();
        Find<QCheckBox>(other, "CheckBox3")->click();
        for (QSpinBox* s : other->findChildren<QSpinBox*>()) s->setValue(s->value() + 1);
        Find<QPushButton>(other, "SpeedButton2")->click();
    }
    PrintToPdfFile(QString());
    AnswerMessagesWith(nullptr);
}

// Where a widget lies in its window.
QRect InWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// Side by side on a 1366x768 screen (less a 40-pixel panel), both windows lie
// wholly on the screen with their link box and buttons in sight; their lower
// part scrolls.
TEST_F(ConversionWindows, FitSideBySideOnA1366x768Screen) {
    const QRect screen(0, 0, 1366, 728);
    const QMargins frame(4, 30, 4, 4);
    const SideBySide place = PlaceSideBySide(screen, civil_->size(), hebrew_->size(), frame);
    for (const QRect& r : {place.civil, place.hebrew}) EXPECT_TRUE(screen.contains(r.marginsAdded(frame))) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_FALSE(place.civil.marginsAdded(frame).intersects(place.hebrew.marginsAdded(frame)));
    // A smaller area shrinks both windows to it.
    const SideBySide small = PlaceSideBySide(QRect(0, 0, 1024, 600), civil_->size(), hebrew_->size(), frame);
    for (const QRect& r : {small.civil, small.hebrew}) EXPECT_TRUE(QRect(0, 0, 1024, 600).contains(r.marginsAdded(frame)));

    struct Case {
        QWidget* window;
        QRect place;
        const char* picture;
    };
    for (const Case& c : {Case{civil_.get(), place.civil, "/tmp/almavor-civil-1366.png"},
                          Case{hebrew_.get(), place.hebrew, "/tmp/almavor-hebrew-1366.png"}}) {
        SCOPED_TRACE(c.picture);
        EXPECT_LE(c.window->minimumSizeHint().height(), c.place.height());
        EXPECT_LE(c.window->minimumSizeHint().width(), c.place.width());
        c.window->setGeometry(c.place);
        c.window->layout()->activate();
        QCoreApplication::processEvents();
        const QRect inside(QPoint(0, 0), c.window->size());
        for (const char* name : {"CheckBox3", "Button5", "SpinEdit1", "SpinEdit3", "SpeedButton13"}) {
            auto* w = c.window->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(w, nullptr) << name;
            EXPECT_TRUE(inside.contains(InWindow(w))) << name;
        }
        auto* print = c.window->findChild<QPushButton*>(QString::fromLatin1(c.window == civil_.get() ? "Button6" : "Button15"));
        EXPECT_TRUE(inside.contains(InWindow(print)));
        c.window->grab().save(QString::fromLatin1(c.picture));
    }
    // The description and the molad list are reachable by scrolling.
    auto* area = Find<QScrollArea>(civil_.get(), "ScrollBox1");
    auto* memo = Find<QWidget>(civil_.get(), "Memo1");
    EXPECT_TRUE(area->widget()->isAncestorOf(memo));
}

// The reform text of October 1582 has its room kept: the grid and the entry
// fields stay where they are when it appears, in both windows.
TEST_F(ConversionWindows, TheReformTextMovesNothing) {
    civil_->resize(560, 680);
    hebrew_->resize(560, 680);
    const auto positions = [this] {
        std::vector<QRect> out;
        for (QWidget* window : {static_cast<QWidget*>(civil_.get()), static_cast<QWidget*>(hebrew_.get())}) {
            window->layout()->activate();
            for (const char* name : {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpeedButton1", "SpeedButton2", "CheckBox3"})
                out.push_back(InWindow(Find<QWidget>(window, name)));
            out.push_back(InWindow(Find<QWidget>(window, "Label10")));
        }
        out.push_back(InWindow(Find<QWidget>(civil_.get(), "GCalendar1")));
        out.push_back(InWindow(Find<QWidget>(hebrew_.get(), "HCalend1")));
        return out;
    };
    civil_->ShowDate({1582, 9, 20});
    const std::vector<QRect> before = positions();
    civil_->ShowDate({1582, 10, 4});
    ASSERT_EQ(Text(civil_.get(), "Label10"), QString::fromUtf8(kReformText));
    ASSERT_EQ(Text(hebrew_.get(), "Label10"), QString::fromUtf8(kReformText));
    EXPECT_EQ(positions(), before);
    civil_->grab().save(QStringLiteral("/tmp/almavor-civil-1582.png"));
    hebrew_->grab().save(QStringLiteral("/tmp/almavor-hebrew-1582.png"));
}

// In a common year the month spin steps from Adar to Nissan and back.
TEST_F(ConversionWindows, HebrewMonthSpinSkipsAdarIIInACommonYear) {
    hebrew_->ShowDate({5785, 6, 10});
    auto* month = Find<QSpinBox>(hebrew_.get(), "SpinEdit2");
    month->stepUp();
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{5785, 8, 10}));
    EXPECT_EQ(month->value(), 8);
    month->stepDown();
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{5785, 6, 10}));
    hebrew_->ShowDate({5784, 6, 10});  // a leap year keeps Adar II
    month->stepUp();
    EXPECT_EQ(hebrew_->Date(), (HebrewDate{5784, 7, 10}));
}

// The name a screen reader gives an input: its accessible name, else what the
// toolkit derives (its label as buddy, its caption). A combo box is named by
// its current item on this platform, so it needs a name or a label of its own.
QString AccessibleNameOf(QWidget* w) {
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    if (qobject_cast<QComboBox*>(w)) {
        for (QLabel* l : w->window()->findChildren<QLabel*>())
            if (l->buddy() == w) return l->text();
        return {};
    }
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// Every input of the windows has a name for screen readers: its label, its
// caption or an accessible name.
void ExpectNamedInputs(QWidget* window) {
    std::vector<QWidget*> inputs;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool inner = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget());
        if (inner) continue;  // the edit inside a spin box or a combo
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractButton*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<MonthGrid*>(w))
            inputs.push_back(w);
    }
    EXPECT_GT(inputs.size(), 3u);
    for (QWidget* w : inputs) {
        EXPECT_FALSE(AccessibleNameOf(w).trimmed().isEmpty())
            << window->objectName().toStdString() << " " << w->metaObject()->className() << " "
            << w->objectName().toStdString();
    }
}

TEST_F(ConversionWindows, EveryInputHasAnAccessibleName) {
    ExpectNamedInputs(civil_.get());
    ExpectNamedInputs(hebrew_.get());
    const auto name = [this](QWidget* window, const char* input) { return AccessibleNameOf(Find<QWidget>(window, input)); };
    EXPECT_EQ(name(civil_.get(), "SpinEdit1"), QStringLiteral("Jour"));
    EXPECT_EQ(name(civil_.get(), "SpinEdit4"), QStringLiteral("Année historique"));
    EXPECT_EQ(name(hebrew_.get(), "SpinEdit2"), QStringLiteral("Mois"));
    EXPECT_EQ(name(hebrew_.get(), "HCalend1"), QStringLiteral("Calendrier hébraïque"));
    TFFetes::Context context;
    context.programFolder = home_.path();
    for (int mode = 1; mode <= 3; ++mode) {
        TFFetes feasts(context, mode);
        ExpectNamedInputs(&feasts);
        EXPECT_EQ(name(&feasts, "SpinEdit1"), QStringLiteral("Année hébraïque"));
        EXPECT_EQ(name(&feasts, "SpinEdit3"), QStringLiteral("Incrément"));
        EXPECT_EQ(name(&feasts, "ComboBox1"), QStringLiteral("Fête"));
        EXPECT_EQ(Find<QRadioButton>(&feasts, "RadioButton2")->text(), QString::fromUtf8("Crée des fichiers web"));
    }
    // Texts of the day are shown as they are, never read as markup.
    for (QWidget* window : {static_cast<QWidget*>(civil_.get()), static_cast<QWidget*>(hebrew_.get())})
        for (QLabel* l : window->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^(Label|StatusBar)"))))
            EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
}

// The windows open on the working years, follow the main window's Diaspora
// setting and give the main window their moon picture.
TEST(ConversionWindowsInTheProgram, WorkingYearDiasporaAndMoon) {
    TestFolder home;
    PrepareProgramFolder(home.path(), ALMAVOR_TEST_DATA);
    TFMainForm window(home.path(), [] { return CivilDate{2024, 12, 5}; });  // 4 Kislev 5785
    // A window changed the Hebrew working year after the start.
    ASSERT_TRUE(WriteWorkingYear(home.path(), kHebrewYearFile, 5790));
    window.findChild<QAction*>(QStringLiteral("Israel1"))->trigger();
    window.findChild<QAction*>(QStringLiteral("Diaspora1"))->trigger();
    window.findChild<QAction*>(QStringLiteral("Conversion1"))->trigger();
    TFNCH1* civil = window.CivilConversionWindow();
    TFHebr1* hebrew = window.HebrewConversionWindow();
    ASSERT_TRUE(civil && hebrew);
    EXPECT_EQ(hebrew->Date(), (HebrewDate{5790, 3, 4}));
    EXPECT_EQ(civil->Date(), hebrew->LastCivil());
    // 5 December 2024: the Diaspora starts asking for rain; Israel did on 7 Hechvan.
    civil->ShowDate({2024, 12, 5});
    auto* notes = civil->findChild<QLabel*>(QStringLiteral("Label6"));
    EXPECT_EQ(notes->text(), QString::fromUtf8("Guéchamim"));
    window.findChild<QAction*>(QStringLiteral("Israel1"))->trigger();
    EXPECT_EQ(notes->text(), QString());
    window.findChild<QAction*>(QStringLiteral("Diaspora1"))->trigger();
    EXPECT_EQ(notes->text(), QString::fromUtf8("Guéchamim"));
    // The civil window's moon (15 Kislev: full moon) goes to the main window.
    auto* mainMoon = window.Panel()->findChild<QLabel*>(QStringLiteral("Image4"));
    ASSERT_NE(mainMoon, nullptr);
    civil->ShowDate({2024, 12, 16});  // 15 Kislev 5785
    EXPECT_EQ(mainMoon->pixmap().toImage(), MoonPicture(home.path(), 15).toImage());
    EXPECT_NE(MoonPicture(home.path(), 15).toImage(), MoonPicture(home.path(), 4).toImage());
    // Closing one, then the other, through the program's own close.
    hebrew->findChild<QPushButton*>(QStringLiteral("Button5"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.HebrewConversionWindow(), nullptr);
    civil->findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
    civil->findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->click();
    window.findChild<QAction*>(QStringLiteral("Israel1"))->trigger();
    window.close();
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
