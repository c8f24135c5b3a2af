/*
 * Drives the table window TFMemH through its public click methods and checks the child widgets it
 * builds, finding each one by object name. A fixture sets up a ZmanimContext in a temporary folder
 * and hands the window a TFMemH::Context that points at it. Each test passes a TimeTable to
 * ShowTable, then reads the grid, memo, chart, labels and buttons. Hand-made tables give exact,
 * predictable times, and the later tests build real runs with BuildTimeTable and related builders.
 * Save dialogs, message boxes, printing and document opening are answered through setter
 * functions, and TearDown empties all of them so no answer carries over into the next test.
 */
#include "table_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLegendMarker>
#include <QLineSeries>
#include <QXYSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "test_folder.h"
#include "dialogs.h"
#include "program_folder.h"
#include "extra_tables.h"
#include "table_views.h"
#include "text_file.h"
#include "text_pad.h"
#include "time_workbooks.h"
#include "xlsx_reading.h"

namespace almavor {
namespace {

using testing_support::TestFolder;
namespace fs = std::filesystem;

// A table made by hand: n days from 1 January 2026, the chosen columns with
// times that move a little each day.
TimeTable HandMadeTable(int days, std::vector<int> columns = {1, 3, 8, 14}) {
    // The place and opinion fields are what the window's header labels show. The three headerLines
    // are why the memo always has three lines more than the table has rows.
    TimeTable table;
    table.options.place.city = "Paris";
    table.options.place.country = "France";
    table.options.place.latitudeText = "48°52'N";
    table.options.place.longitudeText = "02°20'E";
    table.options.place.gmtText = "+1";
    table.options.opinion = "Or Méïr";
    table.headerLines = {"Paris (France)  48°52'N  02°20'E  GMT +1", "Du 01/01/2026", "Avis : Or Méïr"};
    table.columnNumbers = columns;
    // Captions come from the same TimeColumnCaption call with false that the builder test compares
    // against for every opinion except the Bureau one.
    for (int c : columns) table.captions.push_back(TimeColumnCaption(c, false));
    QDate date(2026, 1, 1);
    // The row index and the date advance together, and addDays carries over month and year ends,
    // so a 10000-row table runs many years ahead without invalid dates.
    for (int i = 0; i < days; ++i, date = date.addDays(1)) {
        TableRow row;
        row.day = date.day(), row.month = date.month(), row.year = date.year();
        // QDate::dayOfWeek gives Monday 1 through Sunday 7, and "% 7 + 1" turns that into Sunday 1
        // through Saturday 7. For example, a Friday (5) becomes 6 and a Sunday (7) becomes 7 % 7 +
        // 1 = 1. The tests read weekday 6 as Friday and 7 as Shabbat.
        row.weekday = date.dayOfWeek() % 7 + 1;
        row.label = " " + date.toString(QStringLiteral("dd MM")).toStdString();
        for (std::size_t k = 0; k < columns.size(); ++k) {
            // Column k sits at a base of 4, 8, 12, 16… hours, moved by at most one hour by a sine
            // whose period is 2π·58 ≈ 364 days. For k = 1 and i = 0, h = 8 and minutes = 480,
            // giving "8" and "00".
            const double h = 4 + 4.0 * static_cast<double>(k) + std::sin(i / 58.0);
            // Rounding to whole minutes keeps seconds an exact multiple of 60, which is why
            // secondsText can always be "00".
            const int minutes = static_cast<int>(std::lround(h * 60));
            char two[8];
            // The "%02d" of a value from 0 to 59 needs three bytes with its terminator, so eight
            // bytes leaves room to spare.
            std::snprintf(two, sizeof two, "%02d", minutes % 60);
            TableTime time;
            time.seconds = minutes * 60;
            // Hours stay unpadded ("8", not "08"). Padding and separators are left to
            // TableCellText and TableRowLine, which the tests compare against.
            time.hoursText = std::to_string(minutes / 60);
            time.minutesText = two;
            time.secondsText = "00";
            row.times.push_back(time);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The fixture owns the settings object (ctx_) and the window's context (context_). Each test's
// window is a local variable, so it is destroyed before both of them.
class TableWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder is set before ResetZmanimDefaults, so the defaults are reset for this
        // test's own folder rather than the test data folder.
        ctx_.programFolder = home_.path();
        ResetZmanimDefaults(ctx_);
        context_.programFolder = home_.path();
        // The window reaches the zmanim settings through this pointer. A later change to
        // ctx_.options, such as showSeconds, is therefore seen by the window on its next
        // ShowTable.
        context_.zmanim = &ctx_;
        context_.printSize = 9;
    }
    void TearDown() override {
        // The empty form of each setter (null answer, empty path, empty opener) is set after every
        // test, whether it passed or failed.
        AnswerMessagesWith(nullptr);
        AnswerSaveDialogWith(QString());
        PrintToPdfFile(QString());
        OpenDocumentsWith({});
    }
    template <class T>
    static T* Find(QWidget& w, const char* name) {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // zemanim.txt as the zmanim window writes it before showing the table.
    void WriteRun(const TimeTable& table) { ASSERT_TRUE(WriteTimeTableFile(table, home_.path())); }

    // The temporary folder is the program folder of both contexts, so every file the window reads
    // or writes lands here.
    TestFolder home_;
    ZmanimContext ctx_;
    TFMemH::Context context_;
};

TEST_F(TableWindow, EveryRowOfALongRunIsInTheGridAndTheMemo) {
    TFMemH window(context_);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Table des horaires"));
    // The same window shows two tables one after the other. The exact row count and the memo size
    // of rows + 3 show that the second table replaces the first instead of adding to it.
    for (int rows : {1200, 10000}) {
        SCOPED_TRACE(rows);
        const TimeTable table = HandMadeTable(rows);
        window.ShowTable(table);
        auto* grid = Find<QTableView>(window, "StringGrid1");
        ASSERT_EQ(grid->model()->rowCount(), rows);
        // One date column plus the four chosen time columns of HandMadeTable.
        EXPECT_EQ(grid->model()->columnCount(), 5);  // the date and four times
        const QModelIndex last = grid->model()->index(rows - 1, 4);
        // The grid cell holds the TableCellText form of the time, not the padded line form used in
        // the memo.
        EXPECT_EQ(grid->model()->data(last).toString(), QString::fromStdString(TableCellText(table.rows.back().times[3])));
        const QStringList memo = Find<QPlainTextEdit>(window, "Memo1")->toPlainText().split(QLatin1Char('\n'));
        // Three header lines followed by one line per row. The last line of the memo must match
        // TableRowLine of the last row.
        ASSERT_EQ(memo.size(), rows + 3);
        EXPECT_EQ(memo.last(), QString::fromStdString(TableRowLine(table, table.rows.back())));
    }
}

TEST_F(TableWindow, HeaderOfThePlaceAndTheOpinion) {
    TFMemH window(context_);
    window.ShowTable(HandMadeTable(3));
    // Each label takes its text from the table's options and headerLines, with a leading blank and
    // a French field name.
    EXPECT_EQ(Find<QLabel>(window, "Label2")->text(), QStringLiteral(" Date : 01/01/2026"));
    EXPECT_EQ(Find<QLabel>(window, "Label3")->text(), QStringLiteral(" Ville : Paris"));
    EXPECT_EQ(Find<QLabel>(window, "Label4")->text(), QStringLiteral(" Pays : France"));
    EXPECT_EQ(Find<QLabel>(window, "Label8")->text(), QStringLiteral(" Avis : Or Méïr"));
    auto* grid = Find<QTableView>(window, "StringGrid1");
    // Column 0 is the date, so column 1 is time column 1. Its tooltip gives that column's full
    // caption.
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Aube : Cha'har"));
}

TEST_F(TableWindow, ChartHasOneLinePerChosenColumnAndGapsForMissingTimes) {
    TFMemH window(context_);
    TimeTable table = HandMadeTable(365, {1, 3, 12, 14, 16});
    // The Shabbat entry and exit only on their days: the other days are gaps.
    for (TableRow& row : table.rows) {
        // times[2] and times[4] are columns 12 and 16 of {1, 3, 12, 14, 16}. A default TableTime
        // counts as missing: the entry stays only on Fridays and the exit only on Shabbat.
        if (row.weekday != 6) row.times[2] = TableTime{};
        if (row.weekday != 7) row.times[4] = TableTime{};
    }
    window.ShowTable(table);
    QChart* chart = Find<QChartView>(window, "Chart1")->chart();
    ASSERT_NE(chart, nullptr);
    QStringList expected;
    // The legend names are the captions with their whitespace collapsed. ChartColumnNames gives
    // one name per column, even when a column is drawn in several series.
    for (const std::string& caption : table.captions) expected << QString::fromStdString(caption).simplified();
    EXPECT_EQ(ChartColumnNames(*chart), expected);
    // No point of a piece is a missing time.
    for (QAbstractSeries* s : chart->series())
        for (const QPointF& p : static_cast<QXYSeries*>(s)->points()) EXPECT_TRUE(std::isfinite(p.y()));
    // Gaps between the Fridays: the entry of each Friday is a dot, none is
    // joined to the next.
    int entryPoints = 0;
    // Every series named after the entry column is checked. Since the Fridays are isolated points
    // with a gap on each side, they come out as scatter series, and all their points are counted
    // together.
    for (QAbstractSeries* s : chart->series()) {
        if (s->name() != expected[2]) continue;
        EXPECT_EQ(s->type(), QAbstractSeries::SeriesTypeScatter);
        entryPoints += static_cast<int>(static_cast<QXYSeries*>(s)->points().size());
    }
    // 52 is the number of weekday-6 rows in the 365 days of the table.
    EXPECT_EQ(entryPoints, 52);
    // A column with a gap of three days is drawn in two pieces.
    table = HandMadeTable(30, {3});
    // Blanking rows 10, 11 and 12 leaves rows 0–9 (10 points) and rows 13–29 (17 points). These
    // become two line series that share one legend name.
    for (int day : {10, 11, 12}) table.rows[day].times[0] = TableTime{};
    window.ShowTable(table);
    chart = Find<QChartView>(window, "Chart1")->chart();
    ASSERT_EQ(chart->series().size(), 2);
    EXPECT_EQ(static_cast<QXYSeries*>(chart->series()[0])->points().size(), 10);
    EXPECT_EQ(static_cast<QXYSeries*>(chart->series()[1])->points().size(), 17);
    EXPECT_EQ(ChartColumnNames(*chart).size(), 1);

    // Button9 switches to the chart view that has just been built.
    window.Button9Click();
    EXPECT_EQ(window.CurrentView(), TFMemH::View::Chart);
}

TEST_F(TableWindow, FourteenColumnsNotWithSeconds) {
    TFMemH window(context_);
    auto* fourteen = Find<QPushButton>(window, "Button6");
    // Button6 stays disabled until a table has been shown.
    EXPECT_FALSE(fourteen->isEnabled());  // nothing computed yet
    window.ShowTable(HandMadeTable(10));
    EXPECT_TRUE(fourteen->isEnabled());
    ctx_.options.showSeconds = true;
    // The window reads showSeconds through context_.zmanim at ShowTable. With seconds on, Button6
    // turns off while Button7 stays on.
    window.ShowTable(HandMadeTable(10));
    EXPECT_FALSE(fourteen->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(window, "Button7")->isEnabled());
    // SetSecondsShown changes the button state directly, without a new ShowTable.
    window.SetSecondsShown(false);
    EXPECT_TRUE(fourteen->isEnabled());
    window.SetSecondsShown(true);
    EXPECT_FALSE(fourteen->isEnabled());
}

// The system's save dialog, cancelled as a user would.
void CancelNextModalDialog() {
    // The save dialog's exec blocks the caller, so the cancel has to come from a timer that runs
    // inside the dialog's own event loop. The timer has no parent: it stops and deletes itself
    // with deleteLater once it has rejected a modal dialog, and until then it checks again every
    // 20 ms.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

TEST_F(TableWindow, CancelInTheSaveDialogLeavesTheOldFile) {
    const TimeTable table = HandMadeTable(30);
    WriteRun(table);
    // The old file carries the default name that the window proposes for this run.
    const fs::path old = home_.path() / "HORAIRES" / "Paris2026.txt";
    fs::create_directories(old.parent_path());
    home_.Write("HORAIRES/Paris2026.txt", "old table\r\n");
    TFMemH window(context_);
    window.ShowTable(table);
    // The timer is armed before the click, because BitBtn2Click does not return until the dialog
    // closes.
    CancelNextModalDialog();
    window.BitBtn2Click();
    // A cancelled dialog leaves the existing file untouched.
    EXPECT_EQ(home_.Read("HORAIRES/Paris2026.txt"), "old table\r\n");
    // The request is recorded even though the dialog was cancelled. The proposed name is the city
    // followed by the year, and the folder is HORAIRES under the program folder.
    const SaveDialogRequest asked = LastSaveDialogRequest();
    EXPECT_EQ(asked.proposedName, QStringLiteral("Paris2026.txt"));
    EXPECT_EQ(fs::path(asked.folder.toStdString()), home_.path() / "HORAIRES");
    // Rich Text or plain text, as the calendar window offers.
    EXPECT_EQ(asked.filter, QStringLiteral("Fichier RichTextFormat (*.rtf);;Fichier Texte (*.txt)"));
}

TEST_F(TableWindow, SaveReplacesTheOldFileWithTheRun) {
    const TimeTable table = HandMadeTable(30);
    WriteRun(table);
    home_.Write("HORAIRES/Paris2026.txt", "old table\r\n");
    TFMemH window(context_);
    window.ShowTable(table);
    // The answer has no extension, so ".txt" is added to it. The saved file must equal
    // zemanim.txt, which WriteRun wrote.
    AnswerSaveDialogWith(QString::fromStdString((home_.path() / "HORAIRES" / "Paris2026").string()));
    window.BitBtn2Click();
    EXPECT_EQ(home_.Read("HORAIRES/Paris2026.txt"), home_.Read("zemanim.txt"));  // ".txt" added
    // The save goes through zemanim1.txt in the program folder, and that file ends up as a copy of
    // zemanim.txt.
    EXPECT_EQ(home_.Read("zemanim1.txt"), home_.Read("zemanim.txt"));
    // 3 header lines + 30 rows = 33 lines.
    EXPECT_EQ(ReadTextLines(home_.path() / "HORAIRES" / "Paris2026.txt")->size(), 33u);

    // Under an .rtf name the table is a Rich Text document of the same lines.
    AnswerSaveDialogWith(QString::fromStdString((home_.path() / "HORAIRES" / "Paris2026.rtf").string()));
    // Under an .rtf name the same lines are written as Rich Text: the file starts with "{\rtf1"
    // and its fields are separated by "\tab ".
    window.BitBtn2Click();
    const std::string rtf = home_.Read("HORAIRES/Paris2026.rtf");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf.substr(0, 80);
    EXPECT_NE(rtf.find("\\tab "), std::string::npos);
    EXPECT_EQ(home_.Read("zemanim1.txt"), home_.Read("zemanim.txt"));
}

TEST_F(TableWindow, PrintsEveryLineInLandscape) {
    const TimeTable table = HandMadeTable(40);
    WriteRun(table);
    TFMemH window(context_);
    window.ShowTable(table);
    const fs::path pdf = home_.path() / "table.pdf";
    // The print request goes to this PDF file instead of a printer dialog.
    PrintToPdfFile(QString::fromStdString(pdf.string()));
    window.BitBtn1Click();
    ASSERT_TRUE(fs::exists(pdf));
    // pdfinfo reports "Page size: W x H pts", and a landscape page has W greater than H. If the
    // tool gives no output, only the existence of the file is checked.
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null | grep 'Page size'";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256] = {};
        const std::string info = fgets(buffer, sizeof buffer, pipe) ? buffer : "";
        pclose(pipe);
        if (!info.empty()) {
            double width = 0, height = 0;
            ASSERT_EQ(std::sscanf(info.c_str(), "Page size: %lf x %lf", &width, &height), 2) << info;
            EXPECT_GT(width, height) << info;
        }
    }
}

TEST_F(TableWindow, ViewsHelpAndTheWayBack) {
    // The help texts come from the prepared program folder, and without them Memo3 has nothing to
    // show.
    PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
    TFMemH window(context_);
    window.ShowTable(HandMadeTable(5));
    // Button4 selects the memo, Button2 the chart help and Button3 the table help.
    window.Button4Click();
    EXPECT_EQ(window.CurrentView(), TFMemH::View::Memo);
    window.Button2Click();
    EXPECT_EQ(window.CurrentView(), TFMemH::View::Help);
    const QString help = Find<QPlainTextEdit>(window, "Memo3")->toPlainText();
    EXPECT_TRUE(help.startsWith(QStringLiteral("  Les graphiques des horaires"))) << help.left(60).toStdString();
    window.Button3Click();  // the other help replaces it
    EXPECT_TRUE(Find<QPlainTextEdit>(window, "Memo3")->toPlainText().startsWith(QStringLiteral("  Les tableaux")));
    // A second press on the help that is already shown returns to the view that was in front
    // before the help, here the memo.
    window.Button3Click();  // pressed again: back to the memo
    EXPECT_EQ(window.CurrentView(), TFMemH::View::Memo);
    window.Button5Click();
    EXPECT_EQ(window.CurrentView(), TFMemH::View::Grid);

    QSignalSpy back(&window, &TFMemH::backToChoice);
    // BitBtn3 emits backToChoice exactly once per click.
    window.BitBtn3Click();
    EXPECT_EQ(back.count(), 1);

    QStringList opened;
    OpenDocumentsWith([&](const QString& file, const QStringList&) {
        opened << file;
        return 0;
    });
    window.Button8Click();
    // Each press on Button8 hands a file to the opener, so two presses give two calls. The first
    // file is zemanim.txt of the program folder.
    window.Button8Click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/zemanim.txt")));
}

// Every caption line of one word stands whole in its column ("Mi-journée",
// not "i-journé"); the window still fits a 1366-pixel screen.
TEST_F(TableWindow, GridHeadersKeepTheirWordsWhole) {
    TFMemH window(context_);
    std::vector<int> all;
    // All 19 columns, to give the widest grid.
    for (int c = 1; c <= 19; ++c) all.push_back(c);
    window.ShowTable(HandMadeTable(3, all));
    // The window is shown so that column widths and frame geometry are laid out for real before
    // they are measured.
    window.show();
    auto* grid = Find<QTableView>(window, "StringGrid1");
    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // Every line of a caption, plus the header margin on each side, must fit within its column's
    // width. A word that is cut off would fail this check.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin);
    for (int c = 1; c < grid->model()->columnCount(); ++c)
        for (const QString& line : grid->model()->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
            EXPECT_LE(metrics.horizontalAdvance(line) + 2 * margin, grid->columnWidth(c)) << line.toStdString();
    // Column 8 is time column 8, whose caption begins with the word that the comment above names.
    EXPECT_TRUE(grid->model()->headerData(8, Qt::Horizontal).toString().startsWith(QString::fromUtf8("Mi-journée")));
    // The screenshot is only written out for inspection; nothing reads it back.
    window.grab().save(QStringLiteral("/tmp/memh-grid-headers.png"));
    // The frame, title bar included, must stay within a 1366-pixel-wide screen even with all 19
    // columns.
    EXPECT_LE(window.frameGeometry().width(), 1366);
}

// "Voir la grille", "Voir le mémo" and "Voir le graphique" work from the
// keyboard (space, Return) and from a screen reader's action as from a click.
TEST_F(TableWindow, ViewButtonsFromTheKeyboardAndTheirAccessibleAction) {
    TFMemH window(context_);
    window.ShowTable(HandMadeTable(5));
    window.show();
    const struct {
        const char* button;
        TFMemH::View view;
    } views[] = {{"Button4", TFMemH::View::Memo}, {"Button9", TFMemH::View::Chart}, {"Button5", TFMemH::View::Grid}};
    // The returned button always leaves the view under test: Button4 (memo) when the target is the
    // grid, Button5 (grid) otherwise. Each key press therefore has to change the view to pass.
    const auto away = [&](TFMemH::View view) {
        return view == TFMemH::View::Grid ? &TFMemH::Button4Click : &TFMemH::Button5Click;
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.button);
        auto* button = Find<QPushButton>(window, v.button);
        // Space, Return and the keypad Enter must each act like a click.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            (window.*away(v.view))();
            button->setFocus();
            QTest::keyClick(button, key);
            EXPECT_EQ(window.CurrentView(), v.view) << key;
            EXPECT_TRUE(button->isChecked());
        }
        (window.*away(v.view))();
        // The first accessible action a screen reader would call must switch the view just as a
        // click does.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->actionInterface(), nullptr);
        const QStringList actions = a->actionInterface()->actionNames();
        ASSERT_FALSE(actions.isEmpty());
        a->actionInterface()->doAction(actions.front());
        // The accessible press animates the click, so the view changes only after the event loop
        // has run for a while.
        QTest::qWait(200);  // a press is an animated click
        EXPECT_EQ(window.CurrentView(), v.view) << actions.front().toStdString();
        EXPECT_TRUE(button->isChecked());
    }
    // The help leaves the three unchecked; a view button brings its view back.
    PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
    window.Button2Click();
    // While a help is shown, none of the three view buttons is checked.
    for (const auto& v : views) EXPECT_FALSE(Find<QPushButton>(window, v.button)->isChecked());
    Find<QPushButton>(window, "Button5")->click();
    EXPECT_EQ(window.CurrentView(), TFMemH::View::Grid);
}

// One calendar year in Paris with the default columns, opinion and increment, shared by the later
// tests.
TableOptions ParisYear() {
    TableOptions o;
    o.place.city = "Paris";
    o.place.country = "France";
    o.place.latitudeText = "48°52'N";
    o.place.longitudeText = "02°20'E";
    o.place.gmtText = "+1";
    o.fromDay = 1, o.fromMonth = 1, o.fromYear = 2026;
    o.toDay = 31, o.toMonth = 12, o.toYear = 2026;
    return o;
}

// The lines of a run pad the hours with a blank after them ("7 :35", as in
// zemanim.txt); the row keeps the time itself for the workbooks and the chart.
TEST(TableLineTimes, MorningTimesOfTheLinesKeepTheirValue) {
    ZmanimContext ctx;
    ctx.programFolder = ALMAVOR_TEST_DATA;
    ResetZmanimDefaults(ctx);
    TableOptions o = ParisYear();
    // The end is moved back to the start day, so the run has exactly one row.
    o.toMonth = 1, o.toDay = 1;
    const TimeTable table = BuildTimeTable(ctx, o);
    ASSERT_EQ(table.rows.size(), 1u);
    // Field 1 is the dawn column. In the line the hour "7" is padded to "7 ", giving "7 :01".
    const std::string dawn = SplitFields(TableRowLine(table, table.rows[0]), '\t').at(1);
    EXPECT_EQ(dawn, "7 :01");
    // The row's time has no padding: 7 h 01 min is 25260 seconds, and 7 + 1/60 hours.
    EXPECT_EQ(table.rows[0].times.at(0).seconds, 7 * 3600 + 60);
    EXPECT_DOUBLE_EQ(TableTimeHours(table.rows[0].times.at(0)), 7 + 1 / 60.0);
}

TEST_F(TableWindow, HandOffsWriteTheWorkbookAndOpenItOrSayWhyNot) {
    PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
    QStringList opened;
    OpenDocumentsWith([&](const QString& file, const QStringList&) {
        opened << file;
        return 0;
    });
    MessageAnswer ok = MessageAnswer::Ok;
    AnswerMessagesWith(&ok);
    TFMemH window(context_);

    // Every fifth day: no graph, the increment error of the button.
    TableOptions o = ParisYear();
    // A step of five days through the end of March gives a run that Button1 refuses with its
    // message, and no workbook is opened.
    o.increment = 5;
    o.toMonth = 3;
    window.ShowTable(BuildTimeTable(ctx_, o));
    window.Button1Click();
    EXPECT_TRUE(LastMessageText().startsWith(QStringLiteral("Erreur :\nLes graphes excel sont construits")))
        << LastMessageText().toStdString();
    EXPECT_TRUE(opened.isEmpty());

    // Every day of the year: the workbook is written, then opened.
    const TimeTable year = BuildTimeTable(ctx_, ParisYear());
    window.ShowTable(year);
    window.Button6Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(fs::exists(opened[0].toStdString())) << opened[0].toStdString();
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".xlsx")));
    // HandOffAllColumns writes a second workbook and opens it as well.
    window.HandOffAllColumns();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(fs::exists(opened[1].toStdString()));

    // A column left out: the tables of every day need all of them.
    o = ParisYear();
    // Turning column 5 off makes Button7 refuse with a message, so the opened count stays at 2.
    o.columns[4] = false;
    window.ShowTable(BuildTimeTable(ctx_, o));
    window.Button7Click();
    EXPECT_TRUE(LastMessageText().contains(QStringLiteral("en cochant sur toutes les cases")));
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(TableWindow, TwilightPanelRefusesBeforeAnyComputationThenComputes) {
    PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
    MessageAnswer ok = MessageAnswer::Ok;
    AnswerMessagesWith(&ok);
    TFMemH window(context_);
    const fs::path pdf = home_.path() / "aube.pdf";
    PrintToPdfFile(QString::fromStdString(pdf.string()));
    // Printing (Button12) and saving (Button13) both refuse before the first computation. Their
    // messages differ only in the last word, and no PDF is written.
    window.Button12Click();
    EXPECT_EQ(LastMessageText(),
              QStringLiteral("Erreur :\nEffectuer d'abord les calculs en appuyant\nsur le bouton \"calculer\" ci-contre.\n"));
    window.Button13Click();
    EXPECT_EQ(LastMessageText(),
              QStringLiteral("Erreur :\nEffectuer d'abord les calculs en appuyant\nsur le bouton \"calculer\" ci-dessus.\n"));
    EXPECT_FALSE(fs::exists(pdf));

    TableOptions o = ParisYear();
    o.fromDay = 21, o.fromMonth = 6;
    // SetRunContext gives the twilight panel its place and start day without building a table.
    window.SetRunContext(o);
    // A step of the wrong sign is refused, nothing shown.
    Find<QLineEdit>(window, "Edit3")->setText(QStringLiteral("-0.1"));
    window.Button10Click();
    EXPECT_TRUE(LastMessageText().startsWith(QStringLiteral("Erreur :"))) << LastMessageText().toStdString();
    EXPECT_TRUE(window.TwilightLines().empty());
    // Too many lines: the two lines of the memo, and still nothing to print.
    Find<QLineEdit>(window, "Edit1")->setText(QStringLiteral("-18"));
    Find<QLineEdit>(window, "Edit3")->setText(QStringLiteral("0.01"));
    // Starting at -18 with a step of 0.01 produces too many lines. The memo says so ("trop
    // élevé"), and TwilightLines stays empty, so there is still nothing to print.
    window.Button10Click();
    EXPECT_TRUE(Find<QPlainTextEdit>(window, "Memo2")->toPlainText().contains(QStringLiteral("trop élevé")));
    EXPECT_TRUE(window.TwilightLines().empty());

    Find<QLineEdit>(window, "Edit1")->setText(QStringLiteral("-16.1"));
    Find<QLineEdit>(window, "Edit3")->setText(QStringLiteral("0.1"));
    // A valid angle and step switch to the twilight view. The same lines that TwilightLines
    // returns are written to aube.txt in the program folder.
    window.Button10Click();
    EXPECT_EQ(window.CurrentView(), TFMemH::View::Twilight);
    window.grab().save(QStringLiteral("/tmp/memh-aube.png"));
    ASSERT_FALSE(window.TwilightLines().empty());
    EXPECT_EQ(*ReadTextLines(home_.path() / "aube.txt"), window.TwilightLines());
    // The last line begins with -1.0.
    EXPECT_TRUE(window.TwilightLines().back().rfind("-1.0", 0) == 0) << window.TwilightLines().back();

    // Now that lines exist, printing goes to the PDF file.
    window.Button12Click();
    EXPECT_TRUE(fs::exists(pdf));
    AnswerSaveDialogWith(QString::fromStdString((home_.path() / "HORAIRES" / "aube.txt").string()));
    window.Button13Click();
    // The proposed name for a twilight save is aube.txt, and the saved file holds exactly the
    // panel's lines.
    EXPECT_EQ(LastSaveDialogRequest().proposedName, QStringLiteral("aube.txt"));
    EXPECT_EQ(*ReadTextLines(home_.path() / "HORAIRES" / "aube.txt"), window.TwilightLines());

    QStringList opened;
    OpenDocumentsWith([&](const QString& file, const QStringList&) {
        opened << file;
        return 0;
    });
    // Button11 writes aube.xlsx, opens it, and the file holds more than a kilobyte.
    window.Button11Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("aube.xlsx")));
    EXPECT_GT(fs::file_size(opened[0].toStdString()), 1000u);
    // The sheet's heading and the chart's title are the place and the date,
    // never the banner of the text nor its third caption line.
    const fs::path book = opened[0].toStdString();
    // ZipPart reads a single XML part from the workbook archive. The shared strings and the chart
    // must hold the place and date, and none of the text-file markers.
    const std::string strings = testing::ZipPart(book, "xl/sharedStrings.xml");
    EXPECT_EQ(strings.find("BH==="), std::string::npos) << strings;
    EXPECT_EQ(strings.find("<t>(degrés)</t>"), std::string::npos) << strings;
    EXPECT_NE(strings.find("21 Juin 2026"), std::string::npos) << strings;
    const std::string chart = testing::ZipPart(book, "xl/charts/chart1.xml");
    EXPECT_EQ(chart.find("====="), std::string::npos);
    EXPECT_NE(chart.find("21 Juin 2026"), std::string::npos);
}

TEST_F(TableWindow, TenthHourAndHametsTablesHaveTheirOwnColumnsAndFolders) {
    PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
    TFMemH window(context_);
    auto* grid = Find<QTableView>(window, "StringGrid1");

    TableOptions o = ParisYear();
    // A ten-day tenth-hour run: the date column plus three time columns.
    o.toMonth = 1, o.toDay = 10;
    o.kind = TableKind::TenthHour;
    const TimeTable tenth = BuildTenthHourTable(ctx_, o);
    ASSERT_TRUE(tenth.error.empty()) << tenth.error;
    window.ShowTable(tenth);
    ASSERT_EQ(grid->model()->columnCount(), 4);
    EXPECT_EQ(grid->model()->rowCount(), 10);
    // The width of the tenth-hour column is kept to compare with the hamets table below.
    const int tenthWidth = grid->columnWidth(3);

    o = ParisYear();
    o.fromMonth = 3, o.toMonth = 5;
    o.kind = TableKind::Hamets;
    const TimeTable hamets = BuildHametsTable(ctx_, o);
    ASSERT_TRUE(hamets.error.empty()) << hamets.error;
    // AppendHametsFile writes HAMETS/2026/hamets.txt, which is the file that BitBtn2 then copies.
    ASSERT_TRUE(AppendHametsFile(hamets, home_.path()));
    window.ShowTable(hamets);
    ASSERT_EQ(grid->model()->columnCount(), 6);
    // The same grid is reused, yet its widths follow the kind of the table now shown.
    EXPECT_GT(grid->columnWidth(2), tenthWidth);  // 150 against 82

    AnswerSaveDialogWith(QString::fromStdString((home_.path() / "copie.txt").string()));
    window.BitBtn2Click();
    // A hamets save proposes the HAMETS/<year> folder and the name <city>_hamets.txt, and the copy
    // equals hamets.txt.
    EXPECT_EQ(fs::path(LastSaveDialogRequest().folder.toStdString()), home_.path() / "HAMETS" / "2026");
    EXPECT_EQ(LastSaveDialogRequest().proposedName, QStringLiteral("Paris_hamets.txt"));
    EXPECT_EQ(home_.Read("copie.txt"), home_.Read("HAMETS/2026/hamets.txt"));
}

TEST_F(TableWindow, ARealRunOfAYear) {
    PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA);
    TableOptions o;
    o.place.city = "Paris";
    o.place.country = "France";
    o.place.latitudeText = "48°52'N";
    o.place.longitudeText = "02°20'E";
    o.place.gmtText = "+1";
    o.fromDay = 1, o.fromMonth = 1, o.fromYear = 2026;
    o.toDay = 31, o.toMonth = 12, o.toYear = 2026;
    // With summer dates the labels and times follow the summer hours, as a real run does.
    o.summerWinterDates = true;
    const TimeTable table = BuildTimeTable(ctx_, o);
    ASSERT_TRUE(table.error.empty()) << table.error;
    WriteRun(table);
    TFMemH window(context_);
    // The window is sized near a 1366×768 screen and shown, then checked to stay within it once
    // the table is filled.
    window.resize(1300, 690);
    window.show();
    window.ShowTable(table);
    EXPECT_EQ(Find<QTableView>(window, "StringGrid1")->model()->rowCount(), 365);
    // All 19 default columns have their own line in the chart.
    EXPECT_EQ(ChartColumnNames(*Find<QChartView>(window, "Chart1")->chart()).size(), 19);
    EXPECT_LE(window.frameGeometry().width(), 1366);
    EXPECT_LE(window.frameGeometry().height(), 768);
    window.Button5Click();
    window.grab().save(QStringLiteral("/tmp/memh-table-grille.png"));
    window.Button9Click();
    window.grab().save(QStringLiteral("/tmp/memh-table-graphique.png"));
}

}  // namespace
}  // namespace almavor
