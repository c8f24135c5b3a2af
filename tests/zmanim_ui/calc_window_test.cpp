/*
 * Drives the zmanim calculation window TFcalcH through its named child widgets as a user would,
 * then checks the tables it emits through tableReady, the files it writes under a temporary
 * program folder and the message boxes it raises. The CalcWindow fixture fills that folder from
 * the test data, fixes today's date and sends every message box to a recorder that answers Yes, so
 * runs never wait on a dialog. Helpers find widgets by object name and pick combo items by also
 * emitting activated, which reaches handlers that react only to user choices. Each test builds its
 * windows from the fixture's context, which carries the folder, the date source and, in one test,
 * an engine shared between two windows.
 */
#include "calc_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include "batch_tables.h"
#include "test_folder.h"
#include "dialogs.h"
#include "program_folder.h"
#include "text_file.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// A message as the box shows it ("\r" is a line break).
QString Shown(const std::string& text) { return QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// Fixture for every test: a fresh temporary program folder, a context that points windows at it,
// and the recorded text of each message box.
class CalcWindow : public ::testing::Test {
protected:
    // Order matters: the folder is filled before the context points at it, and the message hook is
    // installed before any test builds a window, so no box reaches the screen.
    void SetUp() override {
        PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
        context_.programFolder = home_.path();
        // A fixed today keeps any dates the window derives from the current day independent of the
        // machine's clock.
        context_.today = [] { return CivilDate{2026, 12, 14}; };
        // Every box is recorded and answered Yes. A test that needs another answer reinstalls the
        // hook, as the Jerusalem case does with Cancel, and then the new hook no longer records
        // into messages_.
        AnswerMessagesBy([this](const QString& text) {
            messages_ << text;
            return MessageAnswer::Yes;
        });
    }
    // Clearing the hook after each test stops the lambda, which captures this fixture, from being
    // called once the fixture is gone.
    void TearDown() override { AnswerMessagesBy({}); }

    template <class T>
    T* Find(QWidget& w, const char* name) {
        // Searches all descendants of w, not only direct children. EXPECT rather than ASSERT
        // records a miss with the name and still returns, so the caller receives null.
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Choose(QWidget& w, const char* name, const QString& text) {
        auto* combo = Find<QComboBox>(w, name);
        const int index = combo->findText(text);
        // ASSERT inside a void helper returns from the helper only; the test goes on after the
        // failure is recorded.
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex emits currentIndexChanged but not activated, which Qt sends only on user
        // interaction, so it is emitted by hand here.
        emit combo->activated(index);
    }
    // Takes day, month and year for each end of the range. The six combos are set from the start
    // day through to the end year, each through Choose, so each change reaches the window's
    // handlers.
    void Dates(QWidget& w, int d1, int m1, int y1, int d2, int m2, int y2) {
        Choose(w, "ComboFromDay", QString::number(d1));
        Choose(w, "ComboFromMonth", QString::number(m1));
        Choose(w, "ComboFromYear", QString::number(y1));
        Choose(w, "ComboToDay", QString::number(d2));
        Choose(w, "ComboToMonth", QString::number(m2));
        Choose(w, "ComboToYear", QString::number(y2));
    }
    void Place(QWidget& w, const char* city) {
        // The country is chosen first so the city can then be found among that country's cities.
        Choose(w, "ComboCountry", QStringLiteral("France"));
        Choose(w, "ComboCity", QString::fromUtf8(city));
    }

    // Temporary program folder, fresh for each test.
    TestFolder home_;
    // Handed to every window built in a test.
    TFcalcH::Context context_;
    // Box texts in the order they were shown. Tests clear it between runs so they can count the
    // boxes a single run raises.
    QStringList messages_;
};

// A run over 1 to 10 March in Paris gives one table of ten rows (both ends are counted), no box,
// one request to show the table window, a zemanim.txt file and saved settings. A second run with a
// lowered tossefet then goes through the window's question.
TEST_F(CalcWindow, RunOfAShortRangeGivesItsTable) {
    TFcalcH window(context_);
    window.show();
    Place(window, "PARIS (75)");
    // Choosing the city fills its latitude and sets its tossefet of 18 minutes.
    EXPECT_EQ(Find<QLineEdit>(window, "EditLatitude")->text(), QString::fromUtf8("48°52'N"));
    EXPECT_EQ(Find<QSpinBox>(window, "SpinTossefet")->value(), 18);
    Dates(window, 1, 3, 2026, 10, 3, 2026);
    std::vector<TimeTable> tables;
    // Tables are stored by value so the second run can be counted against the first.
    QObject::connect(&window, &TFcalcH::tableReady, [&](const TimeTable& t) { tables.push_back(t); });
    int shown = 0;
    QObject::connect(&window, &TFcalcH::showTableWindow, [&] { ++shown; });
    Find<QPushButton>(window, "ButtonRun")->click();
    // On failure, the joined box texts show why no table came.
    ASSERT_EQ(tables.size(), 1u) << messages_.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tables[0].rows.size(), 10u);
    EXPECT_EQ(tables[0].options.place.city, "PARIS (75)");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(std::filesystem::exists(home_.path() / "zemanim.txt"));
    // The settings of the run are kept for the next time.
    const auto settings = ReadZmanimSettings(home_.path());
    // The saved settings hold the city and the end day of the range just run.
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->place.city, "PARIS (75)");
    EXPECT_EQ(settings->endDay, 10);

    // Tossefet 15 in Paris: the 18-minute question, Yes puts 18 back.
    Find<QSpinBox>(window, "SpinTossefet")->setValue(15);
    // The recorder answers Yes, so the window sets 18 back and still computes: exactly one box,
    // and a second table.
    Find<QPushButton>(window, "ButtonRun")->click();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("L'entrée de Chabbat est de 18 minutes")));
    EXPECT_EQ(Find<QSpinBox>(window, "SpinTossefet")->value(), 18);
    EXPECT_EQ(tables.size(), 2u);
    // The engine behind the window also holds 18, so the corrected value is the one the run used.
    EXPECT_EQ(window.Zmanim().options.tossefetMinutes, 18);
}

// Each refused run leaves tableReady silent. The counter is checked only at the end, so one zero
// covers all four refusals.
TEST_F(CalcWindow, RefusedRunsComputeNothing) {
    TFcalcH window(context_);
    Place(window, "PARIS (75)");
    int tables = 0;
    QObject::connect(&window, &TFcalcH::tableReady, [&](const TimeTable&) { ++tables; });
    // End before start gives the date-order error.
    Dates(window, 10, 3, 2026, 1, 3, 2026);
    Find<QPushButton>(window, "ButtonRun")->click();
    // Shown turns "\r" into line breaks the same way the box does, so the texts compare equal.
    EXPECT_EQ(LastMessageText(), Shown(kDateOrderError));

    Dates(window, 1, 3, 2026, 3, 3, 2026);
    // Valid dates but an empty EditGmt field is refused as a missing place.
    Find<QLineEdit>(window, "EditGmt")->clear();
    Find<QPushButton>(window, "ButtonRun")->click();
    EXPECT_EQ(LastMessageText(), Shown(kMissingPlaceError));

    Find<QLineEdit>(window, "EditGmt")->setText(QStringLiteral("1"));
    Find<QCheckBox>(window, "CheckHamets")->setChecked(true);
    // With the 'hamets option checked, an increment of 7 is refused with a message built from that
    // value.
    Find<QSpinBox>(window, "SpinIncrement")->setValue(7);
    Find<QPushButton>(window, "ButtonRun")->click();
    EXPECT_EQ(LastMessageText(), Shown(HametsIncrementError(7)));

    // Jerusalem: Cancel at the question stops the run before anything.
    Find<QCheckBox>(window, "CheckHamets")->setChecked(false);
    // Jerusalem brings its own tossefet of 40; lowering it to 18 triggers the question specific to
    // that city.
    Choose(window, "ComboCountry", QString::fromUtf8("Israël"));
    Choose(window, "ComboCity", QString::fromUtf8("JÉRUSALEM"));
    EXPECT_EQ(Find<QSpinBox>(window, "SpinTossefet")->value(), 40);
    Find<QSpinBox>(window, "SpinTossefet")->setValue(18);
    // Cancel at the question must stop the run. LastMessageText still reports the box even though
    // this hook records nothing.
    AnswerMessagesBy([](const QString&) { return MessageAnswer::Cancel; });
    Find<QPushButton>(window, "ButtonRun")->click();
    EXPECT_TRUE(LastMessageText().startsWith(QStringLiteral("L'entrée de Chabbat spécifiques à JERUSALEM")));
    EXPECT_EQ(tables, 0);
}

// Closed and opened again from the menu, the window shows the fine options
// the user left in the engine, not the preset.
TEST_F(CalcWindow, OpenedAgainItShowsTheUsersFineOptions) {
    // The engine lives on the test's stack and outlives both windows. The first window writes the
    // fine options into it, and the second reads them back.
    ZmanimContext engine;
    context_.zmanim = &engine;
    {
        // The inner scope destroys this first window before the second one is built.
        TFcalcH window(context_);
        window.show();
        EXPECT_FALSE(Find<QCheckBox>(window, "CheckSeconds")->isChecked());
        // Activation unlocks the fine options. Without it the clicks below would reach disabled
        // widgets.
        Find<QPushButton>(window, "ButtonActivation")->click();
        Find<QCheckBox>(window, "CheckSeconds")->click();
        Find<QCheckBox>(window, "CheckSunCentre")->click();
        Choose(window, "ComboRefraction", QStringLiteral("36.6"));
        auto* dawn = Find<QLineEdit>(window, "EditAngle1");
        dawn->setText(QStringLiteral("18"));
        // setText does not emit textEdited, so it is emitted by hand to reach the handler that
        // stores the angle.
        emit dawn->textEdited(dawn->text());
    }
    // The new window reads the options from the engine, not from a preset.
    TFcalcH again(context_);
    again.show();
    EXPECT_TRUE(Find<QCheckBox>(again, "CheckSeconds")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(again, "CheckSunCentre")->isChecked());
    EXPECT_EQ(Find<QComboBox>(again, "ComboRefraction")->currentText(), QStringLiteral("36.6"));
    EXPECT_EQ(Find<QLineEdit>(again, "EditAngle1")->text(), QStringLiteral("18"));
    EXPECT_TRUE(engine.options.showSeconds);
    EXPECT_EQ(engine.options.refractionText, "36.6");
    // Detached before the stack engine is destroyed, so the fixture's context never keeps a
    // dangling pointer.
    context_.zmanim = nullptr;
}

// Covers presets, the exclusive rounding choices, the column count of one opinion and the warning
// for user angles.
TEST_F(CalcWindow, OptionsPresetsAndUserAngles) {
    TFcalcH window(context_);
    window.show();
    auto* houmra = Find<QCheckBox>(window, "CheckHoumra");
    auto* round = Find<QCheckBox>(window, "CheckRound2930");
    // Fine options stay disabled until activation.
    EXPECT_FALSE(houmra->isEnabled());  // until activated
    Find<QPushButton>(window, "ButtonActivation")->click();
    EXPECT_EQ(Find<QPushButton>(window, "ButtonActivation")->text(), QStringLiteral("DESACTIVATION du choix des paramètres"));
    ASSERT_TRUE(houmra->isEnabled());
    // CheckRound2930 and CheckHoumra exclude each other: checking one unchecks the other.
    round->click();
    EXPECT_TRUE(round->isChecked());
    EXPECT_FALSE(houmra->isChecked());
    houmra->click();
    EXPECT_FALSE(round->isChecked());
    // LabelBdL is a push button despite its name. Its preset checks round2930 again and sets
    // refraction 36.6 and the sun centre.
    Find<QPushButton>(window, "LabelBdL")->click();
    EXPECT_TRUE(round->isChecked());
    EXPECT_EQ(window.Zmanim().options.refractionText, "36.6");
    EXPECT_TRUE(window.Zmanim().options.sunCentre);
    // Showing seconds disables both houmra and round2930.
    Find<QCheckBox>(window, "CheckSeconds")->click();
    EXPECT_FALSE(houmra->isEnabled());
    EXPECT_FALSE(round->isEnabled());
    // The LabelHalakha preset re-enables and checks houmra and sets refraction 34, even though
    // seconds were just turned on.
    Find<QPushButton>(window, "LabelHalakha")->click();
    EXPECT_TRUE(houmra->isChecked() && houmra->isEnabled());
    EXPECT_EQ(window.Zmanim().options.refractionText, "34");

    // The Bureau des Longitudes opinion shows its nine columns.
    Choose(window, "ComboOpinion", QStringLiteral("Bureau des Longitudes"));
    // Nine columns: column 9 is visible and column 10 is not.
    EXPECT_TRUE(Find<QCheckBox>(window, "CheckColumn9")->isVisible());
    EXPECT_FALSE(Find<QCheckBox>(window, "CheckColumn10")->isVisible());

    // User angles: shown with their opinion, the warning when one differs.
    Choose(window, "ComboOpinion", QStringLiteral("Selon choix des valeurs"));
    // The angle editors are shown only with this opinion.
    auto* angle = Find<QLineEdit>(window, "EditAngle3");
    ASSERT_TRUE(angle->isVisible());
    auto* warning = Find<QLabel>(window, "MemoAngleWarning");
    EXPECT_FALSE(warning->isVisible());
    // A value that differs from the opinion's own shows the warning. It is stored at index 2 for
    // EditAngle3, since editors count from 1 and the array from 0.
    angle->setText(QStringLiteral("7.5"));
    emit angle->textEdited(angle->text());
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(window.Zmanim().options.userAngles[2], "7.5");
    // Clicking the warning puts back the value 7.08 and hides the warning again.
    QTest::mouseClick(warning, Qt::LeftButton);
    EXPECT_EQ(angle->text(), QStringLiteral("7.08"));
    EXPECT_FALSE(warning->isVisible());

    // The screenshot is only saved for inspection; nothing is checked against it.
    window.grab().save(QStringLiteral("/tmp/almavor-zmanim-calcul-options.png"));
}

// One click computes the city's table at three longitudes, one after another, with a pause taken
// from config_ledra.txt. Closing the window during a pause ends the series.
TEST_F(CalcWindow, LedraRunsThreeLongitudesOfTheCityAndStopsWhenClosed) {
    // A pause of 0 seconds lets the whole series finish quickly.
    home_.Write("config_ledra.txt", "Calculs_horaires_est_ouest_secondes_ledra 0\r\n");
    {
        TFcalcH window(context_);
        Place(window, "LYON (69)");
        Dates(window, 1, 1, 2027, 3, 1, 2027);
        std::vector<std::string> longitudes;
        int handOffs = 0;
        QObject::connect(&window, &TFcalcH::tableReady,
                         [&](const TimeTable& t) { longitudes.push_back(t.options.place.longitudeText); });
        QObject::connect(&window, &TFcalcH::handOffAllColumns, [&] { ++handOffs; });
        // The series runs on through the event loop, so the test has to wait for it.
        Find<QPushButton>(window, "ButtonLedra")->click();
        QElapsedTimer clock;
        // The test polls while processing events and gives up after 10 seconds, so a stuck series
        // fails instead of hanging.
        clock.start();
        while (window.LedraRunning() && clock.elapsed() < 10000) QTest::qWait(20);
        // The city's own longitude comes first, then 5' less and 5' more: 04°50'E, 04°45'E,
        // 04°55'E.
        EXPECT_EQ(longitudes, (std::vector<std::string>{"04°50'E", "04°45'E", "04°55'E"}));
        // One hand-off of all columns for each of the three tables.
        EXPECT_EQ(handOffs, 3);
        // Afterwards the fields show the city's own position again, not the last shifted
        // longitude.
        EXPECT_EQ(Find<QLineEdit>(window, "EditLatitude")->text(), QString::fromUtf8("45°44'N"));
        EXPECT_EQ(Find<QLineEdit>(window, "EditLongitude")->text(), QString::fromUtf8("04°50'E"));
    }
    // A pause of a second, and the window closed (and destroyed) during it.
    home_.Write("config_ledra.txt", "Calculs_horaires_est_ouest_secondes_ledra 1\r\n");
    // On the heap with WA_DeleteOnClose, so close() destroys the window. The QPointer turns null
    // once that has happened.
    auto* window = new TFcalcH(context_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TFcalcH> alive(window);
    Place(*window, "LYON (69)");
    Dates(*window, 1, 1, 2027, 3, 1, 2027);
    int runs = 0;
    QObject::connect(window, &TFcalcH::tableReady, [&](const TimeTable&) { ++runs; });
    window->show();
    Find<QPushButton>(*window, "ButtonLedra")->click();
    // The first table is computed during the click itself; the series then waits out its
    // one-second pause.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(window->LedraRunning());
    // Events are processed during the pause, so the window can be closed.
    QTest::qWait(100);  // the window answers during the pause
    EXPECT_TRUE(window->close());
    // 1.5 s covers the rest of the pause. If the series went on, a second table would appear here.
    QTest::qWait(1500);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(runs, 1);
}

// Each option gives a table of its own kind and writes its own file under a folder named after the
// year of the range.
TEST_F(CalcWindow, TenthHourAndHametsRunsGiveTheirOwnTablesAndFiles) {
    TFcalcH window(context_);
    Place(window, "PARIS (75)");
    std::vector<TimeTable> tables;
    QObject::connect(&window, &TFcalcH::tableReady, [&](const TimeTable& t) { tables.push_back(t); });
    auto* run = Find<QPushButton>(window, "ButtonRun");

    // "Début de la 10 ème heure": sunrise, sunset and the tenth hour.
    Dates(window, 26, 3, 2026, 31, 3, 2026);
    // Six days, 26 to 31 March, with the tenth-hour option checked.
    Find<QCheckBox>(window, "CheckTenthHour")->setChecked(true);
    run->click();
    ASSERT_EQ(tables.size(), 1u) << messages_.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tables[0].options.kind, TableKind::TenthHour);
    ASSERT_EQ(tables[0].captions.size(), 3u);
    EXPECT_EQ(tables[0].captions[2], "  10ème heure  ");
    // The same table is built directly from a fresh context, and the rows are compared line by
    // line, so the window adds nothing to the engine's result.
    ZmanimContext ctx;
    ctx.programFolder = home_.path();
    const TimeTable direct = BuildTenthHourTable(ctx, tables[0].options);
    ASSERT_EQ(tables[0].rows.size(), 6u);
    ASSERT_EQ(direct.rows.size(), 6u);
    for (std::size_t i = 0; i < direct.rows.size(); ++i) EXPECT_EQ(TableRowLine(tables[0], tables[0].rows[i]), TableRowLine(direct, direct.rows[i]));
    const auto tenthFile = TenthHourFilePath(home_.path(), tables[0].options);
    // The file lies under NEUVIEME and the range's year, 2026.
    EXPECT_EQ(tenthFile.parent_path(), home_.path() / "NEUVIEME" / "2026");
    ASSERT_TRUE(std::filesystem::exists(tenthFile));
    EXPECT_TRUE(std::filesystem::exists(home_.path() / "zemanim.txt"));

    // "Heures du 'Hamets de Pessa'h": one line for 14 Nissan 5784 (22 April 2024).
    Find<QCheckBox>(window, "CheckTenthHour")->setChecked(false);
    // The tenth-hour option is cleared first so the 'hamets run is not taken as another tenth-hour
    // run.
    Find<QCheckBox>(window, "CheckHamets")->setChecked(true);
    Dates(window, 1, 4, 2024, 30, 4, 2024);
    run->click();
    ASSERT_EQ(tables.size(), 2u) << messages_.join(QLatin1Char('|')).toStdString();
    // Over all of April 2024, only the 14 Nissan line remains: one row, day 22.
    EXPECT_EQ(tables[1].options.kind, TableKind::Hamets);
    ASSERT_EQ(tables[1].rows.size(), 1u);
    EXPECT_EQ(tables[1].rows[0].day, 22);
    EXPECT_EQ(tables[1].captions.size(), 5u);
    // Each 'hamets line starts with the city name and a tab.
    EXPECT_TRUE(TableRowLine(tables[1], tables[1].rows[0]).rfind("PARIS (75)\t", 0) == 0) << TableRowLine(tables[1], tables[1].rows[0]);
    const auto hametsFile = home_.path() / "HAMETS" / "2024" / "hamets.txt";
    ASSERT_TRUE(std::filesystem::exists(hametsFile));
    const auto lines = ReadTextLines(hametsFile);
    ASSERT_TRUE(lines);
    // The table's line is also written, word for word, into hamets.txt.
    EXPECT_NE(std::find(lines->begin(), lines->end(), TableRowLine(tables[1], tables[1].rows[0])), lines->end());
}

// The trace option checked in the window must still hold after the defaults that each run applies.
TEST_F(CalcWindow, TraceChosenInTheWindowSurvivesTheDefaultsOfTheRun) {
    TFcalcH window(context_);
    Place(window, "PARIS (75)");
    Dates(window, 1, 3, 2026, 2, 3, 2026);
    const auto trace = home_.path() / "trace.dta";
    Find<QPushButton>(window, "ButtonRun")->click();
    // Without the option, a run writes no trace.dta.
    EXPECT_FALSE(std::filesystem::exists(trace));  // off by default
    Find<QPushButton>(window, "ButtonActivation")->click();
    Find<QCheckBox>(window, "CheckTrace")->click();
    ASSERT_TRUE(Find<QCheckBox>(window, "CheckTrace")->isChecked());
    Find<QPushButton>(window, "ButtonRun")->click();
    // The window's choice reaches the engine's options despite the run's defaults.
    EXPECT_TRUE(window.Zmanim().options.trace);
    ASSERT_TRUE(std::filesystem::exists(trace));
    EXPECT_GT(std::filesystem::file_size(trace), 0u);
    // The tenth-hour run resets the angles too.
    std::filesystem::remove(trace);
    // The tenth-hour run applies its own defaults too; the trace must still be written.
    Find<QCheckBox>(window, "CheckTenthHour")->setChecked(true);
    Find<QPushButton>(window, "ButtonRun")->click();
    EXPECT_TRUE(std::filesystem::exists(trace)) << messages_.join(QLatin1Char('|')).toStdString();
}

// Each batch radio writes its own file, raises one box naming its folder, and emits a table only
// when its lines are shown.
TEST_F(CalcWindow, RunButtonMakesTheSeriesOfTheCheckedRadio) {
    // Two cities, so the radio after Paris's own produces Lyon's web page.
    home_.Write("villactu.cal", "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\nLYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\n");
    TFcalcH window(context_);
    Place(window, "PARIS (75)");
    Dates(window, 1, 4, 2024, 30, 4, 2024);
    std::vector<TimeTable> tables;
    QObject::connect(&window, &TFcalcH::tableReady, [&](const TimeTable& t) { tables.push_back(t); });
    // radio: the batch chosen; file: the output expected; lines: whether a table reaches
    // tableReady.
    const struct {
        const char* radio;
        const char* file;     // written under the program folder
        bool lines;           // lines shown in the table window
    } cases[] = {
        {"RadioBatch2", "HORAIRES/web/PARIS 75.htm", false},
        {"RadioBatch3", "HORAIRES/web/LYON 69.htm", true},
        {"RadioBatch4", "HORAIRES/livre_PARIS 75_2024.txt", true},
        {"RadioBatch5", "HORAIRES/livre_rt_PARIS 75_2024.txt", true},
        {"RadioBatch6", "latitude.txt", true},  // the table, for its workbook
        {"RadioBatch7", "HORAIRES/web/monde.htm", false},
        {"RadioBatch8", "HORAIRES/plaques_PARIS 75_2024.txt", true},
        {"RadioBatch9", "HORAIRES/plaques_ss_chema_PARIS 75_2024.txt", true},
        {"RadioBatch10", "HAMETS/2024/hamets_liste.txt", true},
    };
    for (const auto& c : cases) {
        // Failures are labelled with the radio name.
        SCOPED_TRACE(c.radio);
        messages_.clear();
        tables.clear();
        Find<QRadioButton>(window, c.radio)->setChecked(true);
        Find<QPushButton>(window, "ButtonRun")->click();
        // The relative path is read as UTF-8 and joined to the program folder.
        const auto path = home_.path() / std::filesystem::u8path(c.file);
        EXPECT_TRUE(std::filesystem::exists(path)) << messages_.join(QLatin1Char('|')).toStdString();
        // One information box that says where the file is.
        ASSERT_EQ(messages_.size(), 1);
        EXPECT_TRUE(messages_[0].contains(QString::fromStdString(path.parent_path().string())))
            << messages_[0].toStdString();
        // Web pages emit no table. The others emit exactly one.
        ASSERT_EQ(tables.size(), c.lines ? 1u : 0u);
        if (c.lines) {
            // The latitude table has a fixed size: the number of opinions times the lines per
            // opinion. Any other table must carry header lines.
            if (tables[0].options.kind == TableKind::AllLatitudes)
                EXPECT_EQ(tables[0].rows.size(), kLatitudeOpinions.size() * kLatitudeLinesPerOpinion);
            else
                EXPECT_FALSE(tables[0].headerLines.empty());
        }
    }
    // The plate lines are those of the generator.
    Find<QRadioButton>(window, "RadioBatch8")->setChecked(true);
    tables.clear();
    // A fresh run gives the plate table alone, so its header lines can be compared with the file.
    Find<QPushButton>(window, "ButtonRun")->click();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].headerLines, *ReadTextLines(home_.path() / "HORAIRES" / "plaques_PARIS 75_2024.txt"));
    EXPECT_EQ(tables[0].headerLines.size(), 4u + 4u);  // title, place, dates, captions, four Chabbatot

    // "Contruit 4 fic + plaq": the web page, the book and both plate lists.
    for (const char* f : {"HORAIRES/web/PARIS 75.htm", "HORAIRES/livre_PARIS 75_2024.txt"})
        std::filesystem::remove(home_.path() / f);
    // Two outputs are removed first, so the batch button must rebuild them.
    messages_.clear();
    Find<QPushButton>(window, "ButtonBatch")->click();
    ASSERT_EQ(messages_.size(), 1);
    // One box that names four HORAIRES paths.
    EXPECT_EQ(messages_[0].count(QStringLiteral("HORAIRES")), 4);
    EXPECT_TRUE(std::filesystem::exists(home_.path() / "HORAIRES/web/PARIS 75.htm"));
    EXPECT_TRUE(std::filesystem::exists(home_.path() / "HORAIRES/livre_PARIS 75_2024.txt"));
}

// The daily list of the cities in villactu.cal, with CheckActuj, gives a four-line table that is
// also written to cal_exl.txt, and it switches the form to the short column layout.
TEST_F(CalcWindow, DailyListOfVillactuWithActujShowsItsLines) {
    TFcalcH window(context_);
    Place(window, "PARIS (75)");
    Dates(window, 3, 4, 2026, 3, 4, 2026);
    std::vector<TimeTable> tables;
    QObject::connect(&window, &TFcalcH::tableReady, [&](const TimeTable& t) { tables.push_back(t); });
    Find<QRadioButton>(window, "RadioBatch11")->setChecked(true);
    // No villactu.cal: nothing at all.
    std::filesystem::remove(home_.path() / "villactu.cal");
    // Without villactu.cal the run is silent: no table and no box.
    Find<QPushButton>(window, "ButtonRun")->click();
    EXPECT_TRUE(tables.empty());
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('|')).toStdString();

    home_.Write("villactu.cal", "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\nLYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\n");
    Find<QCheckBox>(window, "CheckActuj")->setChecked(true);
    Find<QPushButton>(window, "ButtonRun")->click();
    ASSERT_EQ(tables.size(), 1u) << messages_.join(QLatin1Char('|')).toStdString();
    const std::vector<std::string>& lines = tables[0].headerLines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "\tL. sol\tC.sol\tDébut\tEnt Ch\tSort Ch");
    // The city name is shortened to "PARIS " before the tab.
    EXPECT_EQ(lines[2].rfind("PARIS \t", 0), 0u) << lines[2];
    // cal_exl.txt holds exactly the lines shown.
    EXPECT_EQ(*ReadTextLines(home_.path() / "cal_exl.txt"), lines);
    // The short layout's columns on the form.
    for (int column = 1; column <= kTimeColumnCount; ++column) {
        // Only columns 2, 3, 12, 14 and 16 stay checked; every other column is unchecked.
        const bool shortForm = column == 2 || column == 3 || column == 12 || column == 14 || column == 16;
        EXPECT_EQ(Find<QCheckBox>(window, ("CheckColumn" + std::to_string(column)).c_str())->isChecked(), shortForm)
            << column;
    }
}

// Checks the layout: within the size limits, nothing scrolled or clipped, extra groups shown
// without moving the columns, start values from lieu_ini.cal, and accessible names on inputs.
TEST_F(CalcWindow, FitsTheScreenAndLooksFinished) {
    // The start file gives Paris, the year 2027 and an opinion, which are checked near the end of
    // the test.
    home_.Write("lieu_ini.cal", "PARIS (75)\tFrance\t48°52'N\t02°20'E\t1\t1/1/2027\t31/12/2027\tOr Méïr\t1\t\r\n");
    TFcalcH window(context_);
    window.show();
    // A short wait lets the window finish its layout before it is measured.
    QTest::qWait(20);
    // Within 1040 x 662: with its frame and the task bar it fits 1366 x 768.
    EXPECT_LE(window.width(), kFormMaxWidth);
    // The height limit holds together with the width limit above it.
    EXPECT_LE(window.height(), kFormMaxHeight);
    EXPECT_GE(window.width(), 909);
    // Everything seen at once: no scroll bar, every group, button and box
    // whole inside the window, no caption cut.
    for (QScrollBar* bar : window.findChildren<QScrollBar*>())
        EXPECT_FALSE(bar->isVisible()) << bar->parentWidget()->objectName().toStdString();
    // Maps the widget's top-left corner into window coordinates and requires its whole rectangle
    // inside the window. Hidden widgets are skipped.
    const auto checkInside = [&](QWidget* w) {
        if (!w->isVisible()) return;
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(window.rect().contains(r)) << w->objectName().toStdString() << " at " << r.x() << "," << r.y()
                                               << " " << r.width() << "x" << r.height();
    };
    for (QGroupBox* g : window.findChildren<QGroupBox*>()) checkInside(g);
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        checkInside(b);
        // A caption is whole only if the button is at least as wide as its size hint.
        if (b->isVisible() && !b->text().isEmpty()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
        }
    }
    EXPECT_TRUE(Find<QPushButton>(window, "ButtonRun")->isVisible());
    EXPECT_EQ(Find<QRadioButton>(window, "RadioBatch2")->text(), QStringLiteral("Page Web pour PARIS"));
    // The user angles take the room kept for them: the columns do not move.
    const QPoint before = Find<QCheckBox>(window, "CheckColumn19")->mapTo(&window, QPoint(0, 0));
    Choose(window, "ComboOpinion", QStringLiteral("Selon choix des valeurs"));
    auto* angles = Find<QGroupBox>(window, "GroupUserAngles");
    ASSERT_TRUE(angles->isVisible());
    checkInside(angles);
    for (QWidget* w : angles->findChildren<QWidget*>()) checkInside(w);
    // Showing the angle group did not move column 19.
    EXPECT_EQ(Find<QCheckBox>(window, "CheckColumn19")->mapTo(&window, QPoint(0, 0)), before);
    // An angle of 18 makes the warning appear, so its position can be checked as well.
    Find<QLineEdit>(window, "EditAngle1")->setText(QStringLiteral("18"));
    emit Find<QLineEdit>(window, "EditAngle1")->textEdited(QStringLiteral("18"));
    checkInside(Find<QLabel>(window, "MemoAngleWarning"));
    // The 'hamets day bounds appear in the room kept for them.
    Find<QCheckBox>(window, "CheckHamets")->setChecked(true);
    // The 'hamets bounds appear only while the 'hamets option is checked.
    ASSERT_TRUE(Find<QComboBox>(window, "ComboHametsBounds")->isVisible());
    checkInside(Find<QComboBox>(window, "ComboHametsBounds"));
    EXPECT_EQ(Find<QCheckBox>(window, "CheckColumn19")->mapTo(&window, QPoint(0, 0)), before);
    window.grab().save(QStringLiteral("/tmp/almavor-zmanim-calcul-angles.png"));
    Find<QCheckBox>(window, "CheckHamets")->setChecked(false);
    // Switching the opinion back keeps the place and year from lieu_ini.cal, and the summer notice
    // is filled.
    Choose(window, "ComboOpinion", QString::fromUtf8("Or Méïr"));
    EXPECT_EQ(Find<QComboBox>(window, "ComboCity")->currentText(), QStringLiteral("PARIS (75)"));
    EXPECT_EQ(Find<QComboBox>(window, "ComboFromYear")->currentText(), QStringLiteral("2027"));
    EXPECT_FALSE(Find<QLabel>(window, "LabelSummerNotice")->text().isEmpty());
    // Every input carries a name a screen reader can say.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Line edits inside combo boxes or spin boxes are their internal editors; they are skipped
        // because the owning widget is checked instead.
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QSpinBox*>(w) ||
            (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
             !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
    // Final screenshot, saved for inspection only.
    window.grab().save(QStringLiteral("/tmp/almavor-zmanim-calcul.png"));
}

}  // namespace
}  // namespace almavor
