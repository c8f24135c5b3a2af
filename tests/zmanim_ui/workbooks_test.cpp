// The time-table workbooks: which layout each hand-off gives (or its error
// box), and each layout written from a hand-made table and read back by
// LibreOffice, cell by cell against the lines of zemanim.txt.
#include "time_workbooks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "batch_tables.h"
#include "day_times.h"
#include "engine_tables.h"
#include "text_pad.h"
#include "workbook_writer.h"
#include "xlsx_reading.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;
using testing::ConvertSheetsToCsv;
using testing::CsvRows;
using testing::RowStartingWith;
using testing::SheetCsv;

// ---------------------------------------------------------------- choice

struct ChoiceCase {
    // Shown through SCOPED_TRACE, so a failing expectation names its case.
    const char* label = "";
    // The fields down to bookRun are inputs: the hand-off button pressed and the table and display
    // options it sees.
    WorkbookHandOff which = WorkbookHandOff::Graphs;
    int increment = 1;
    std::string opinion = "Or Méïr";
    DayChoice days = DayChoice::All;
    TableLayout layout = TableLayout::Tables;
    TableKind kind = TableKind::Times;
    // When set, the test turns off only the column at index 12 before choosing.
    bool oneColumnOff = false;
    bool withFeasts = false;
    // seconds, decimal and bookRun go to the ZmanimOptions display switches, not to the table
    // options.
    bool seconds = false, decimal = false, bookRun = false;
    // Expected:
    std::string error;  // empty and file empty: refused without a message
    // The expected workbook file name. It is empty when the choice is refused, and the test
    // requires ok to be true exactly when this is not empty.
    std::string file;
    TimeWorkbookLayout layoutExpected = TimeWorkbookLayout::None;
};

// The refusal shared by the full-set cases. Its message lines are separated by carriage returns,
// as in every expected error here.
const std::string kAllBoxes =
    "Erreur :\rLa construction des tableaux excel n'est possible que si\rl'on a choisi de calculer tous les moments "
    "de la journée\ren cochant sur toutes les cases.";

// Builds a case with every other field at its default, so each assignment of its result to c wipes
// what the previous case set.
ChoiceCase Case(const char* label, WorkbookHandOff which, int increment = 1, std::string opinion = "Or Méïr") {
    ChoiceCase c;
    c.label = label;
    c.which = which;
    c.increment = increment;
    c.opinion = std::move(opinion);
    return c;
}

// Cases are grouped by hand-off. A few reuse the previous case and change only which or label, so
// they keep its kind, switches and expected error.
std::vector<ChoiceCase> ChoiceCases() {
    using H = WorkbookHandOff;
    using L = TimeWorkbookLayout;
    std::vector<ChoiceCase> cases;
    auto add = [&](ChoiceCase c) { cases.push_back(std::move(c)); };
    ChoiceCase c;

    c = Case("hamets: no workbook", H::Graphs);
    c.kind = TableKind::Hamets;
    c.error = "Erreur :\rIl n'y a pas de tableaux excel prévus pour les calculs des moments du 'Hamets\r";
    add(c);
    c.which = H::AllColumns;
    c.label = "hamets: no all-column workbook either";
    add(c);

    c = Case("every day needs every column", H::FourteenColumns);
    // Only which and label change, so the Hamets kind and its error carry over: both hand-offs
    // must refuse with the same message.
    c.oneColumnOff = true;
    c.error = kAllBoxes;
    add(c);
    c.which = H::Graphs;
    c.label = "graphs need every column too";
    add(c);
    // Same column switch as above, but with a single weekday: the full-set rule does not apply and
    // the graphs are given.
    c = Case("a weekday filter needs no full set of columns", H::Graphs);
    c.days = DayChoice::Friday;
    c.oneColumnOff = true;
    c.file = "zeman.xlsx";
    c.layoutExpected = L::Graphs;
    add(c);
    c = Case("book runs need no full set of columns", H::AllColumns);
    c.oneColumnOff = true;
    c.bookRun = true;
    c.file = "tab_ref.xlsx";
    c.layoutExpected = L::AllColumns;
    add(c);

    c = Case("graphs at increment 1", H::Graphs);
    c.file = "zeman.xlsx";
    c.layoutExpected = L::Graphs;
    add(c);
    // Graphs accept only increment 1, and the message ends with the increment actually chosen.
    c = Case("graphs at increment 5", H::Graphs, 5);
    c.error = "Erreur :\rLes graphes excel sont construits automatiquement\rpar macros, pour un incrément de 1 "
              "seulement.\rIci l'incrément est de 5";
    add(c);

    c = Case("14 columns, every day", H::FourteenColumns);
    c.file = "tab_ref.xlsx";
    c.layoutExpected = L::FourteenColumns;
    add(c);
    // Increment 5 keeps the same file name as increment 1 but picks the five-day layout.
    c = Case("14 columns, every fifth day", H::FourteenColumns, 5);
    c.file = "tab_ref.xlsx";
    c.layoutExpected = L::FourteenColumnsFiveDays;
    add(c);
    c = Case("14 columns, increment 7", H::FourteenColumns, 7);
    c.error = "Erreur :\rLes tableaux excel sont construits automatiquement\rpar macros, pour un incrément de 1 ou "
              "de 5 seulement.\rIci l'incrément est de 7";
    add(c);
    c = Case("14 columns with the feasts", H::FourteenColumns);
    c.withFeasts = true;
    c.error = "Erreur :\rLa prise en compte des fêtes ne permet pas de construire\rdes tableaux excel de 14 colonnes "
              "en format portrait.";
    add(c);
    // No error and no file, so the test expects ok to be false with an empty message. This matches
    // FourteenColumnsAvailable returning false with seconds shown.
    c = Case("14 columns with the seconds: button disabled", H::FourteenColumns);
    c.seconds = true;
    add(c);
    // Increment 3 is accepted here because the decimal display is on, and it gives the observatory
    // file.
    c = Case("14 columns, decimal display", H::FourteenColumns, 3);
    c.decimal = true;
    c.file = "tab_ref_observatoire.xlsx";
    c.layoutExpected = L::Decimal;
    add(c);
    // The table of the "toutes latitudes" run, whatever the column switches.
    c = Case("14 columns, all latitudes", H::FourteenColumns);
    c.kind = TableKind::AllLatitudes;
    c.oneColumnOff = true;
    c.file = "tab_ref_latitude.xlsx";
    c.layoutExpected = L::AllLatitudes;
    add(c);
    c = Case("12-month grid", H::FourteenColumns);
    c.layout = TableLayout::Grid12Months;
    c.file = "tab_ref_pages_1j31d.xlsx";
    c.layoutExpected = L::Grid12Months;
    add(c);
    c = Case("13-month grid", H::FourteenColumns);
    c.layout = TableLayout::Grid13Months;
    c.file = "tab_ref_pages_1s30s.xlsx";
    c.layoutExpected = L::Grid13Months;
    add(c);
    // A grid layout still needs every column, unlike the weekday and week layouts below.
    c = Case("grid with a column off", H::FourteenColumns);
    c.layout = TableLayout::Grid12Months;
    c.oneColumnOff = true;
    c.error = kAllBoxes;
    add(c);
    c = Case("weeks in columns", H::FourteenColumns);
    c.days = DayChoice::WeeksInColumns;
    c.oneColumnOff = true;
    c.file = "tab_ref_colonnes.xlsx";
    c.layoutExpected = L::WeeksInColumns;
    add(c);
    c = Case("weeks Sunday to Friday", H::FourteenColumns);
    c.days = DayChoice::WeeksSundayToFriday;
    c.file = "tab_ref_semaines.xlsx";
    c.layoutExpected = L::WeeksSundayToFriday;
    add(c);
    c = Case("Bureau des Longitudes, every day", H::FourteenColumns, 1, "Bureau des Longitudes");
    c.file = "tbp_ref.xlsx";
    c.layoutExpected = L::BureauDesLongitudes;
    add(c);
    c = Case("Bureau des Longitudes, every fifth day", H::FourteenColumns, 5, "Bureau des Longitudes");
    c.file = "tbp5_ref.xlsx";
    c.layoutExpected = L::BureauDesLongitudesFiveDays;
    add(c);

    c = Case("all columns, every day", H::AllColumns);
    c.file = "tab_ref.xlsx";
    c.layoutExpected = L::AllColumns;
    add(c);
    c = Case("all columns, every fifth day", H::AllColumns, 5);
    c.file = "tab_ref.xlsx";
    c.layoutExpected = L::AllColumnsFiveDays;
    add(c);
    // Unlike the 14-column hand-off, all columns accepts both seconds and feasts.
    c = Case("all columns with the seconds and the feasts", H::AllColumns);
    c.seconds = true;
    c.withFeasts = true;
    c.file = "tab_ref.xlsx";
    c.layoutExpected = L::AllColumns;
    add(c);
    // The all-column refusal speaks of graphs but, like the 14-column tables, allows increments 1
    // and 5.
    c = Case("all columns, increment 2", H::AllColumns, 2);
    c.error = "Erreur :\rLes graphes automatiques sont construits automatiquement\rpar macros, pour un incrément de 1 "
              "ou de 5 seulement.\rIci l'incrément est de 2";
    add(c);
    c = Case("all columns, Bureau des Longitudes", H::AllColumns, 1, "Bureau des Longitudes");
    c.file = "tbl_ref.xlsx";
    c.layoutExpected = L::AllColumnsBureau;
    add(c);
    c = Case("all columns, Bureau des Longitudes, fifth day", H::AllColumns, 5, "Bureau des Longitudes");
    c.file = "tbl5_ref.xlsx";
    c.layoutExpected = L::AllColumnsBureauFiveDays;
    add(c);
    c = Case("all columns, all latitudes", H::AllColumns);
    c.kind = TableKind::AllLatitudes;
    c.file = "tab_ref_latitude.xlsx";
    c.layoutExpected = L::AllLatitudes;
    add(c);
    c = Case("graphs, all latitudes", H::Graphs);
    c.kind = TableKind::AllLatitudes;
    c.error = "Erreur :\rLe tableau de toutes les latitudes n'a pas de graphique :\r"
              "choisir \"Tableaux 14 colonnes\" ou \"Tableaux toutes les colonnes\".";
    add(c);
    return cases;
}

// Each case sets only the options it names on fresh TableOptions and ZmanimOptions, so every other
// option stays at its default.
TEST(ChooseTimeWorkbook, GivesTheLayoutOrTheErrorBox) {
    for (const ChoiceCase& c : ChoiceCases()) {
        SCOPED_TRACE(c.label);
        TableOptions options;
        options.increment = c.increment;
        options.opinion = c.opinion;
        options.days = c.days;
        options.layout = c.layout;
        options.kind = c.kind;
        options.withFeasts = c.withFeasts;
        if (c.oneColumnOff) options.columns[12] = false;  // the second plag
        ZmanimOptions zmanim;
        zmanim.showSeconds = c.seconds;
        zmanim.showDecimal = c.decimal;
        zmanim.bookRun = c.bookRun;
        const WorkbookChoice choice = ChooseTimeWorkbook(options, c.which, zmanim);
        EXPECT_EQ(choice.error, c.error);
        EXPECT_EQ(choice.fileName, c.file);
        // ok is checked against the file, not the error, so a silent refusal (both empty) must
        // still report not ok.
        EXPECT_EQ(choice.ok, !c.file.empty());
        EXPECT_EQ(choice.layout, c.layoutExpected);
    }
    // Here the availability of the 14-column button depends only on the seconds display.
    ZmanimOptions seconds;
    seconds.showSeconds = true;
    EXPECT_FALSE(FourteenColumnsAvailable(seconds));
    EXPECT_TRUE(FourteenColumnsAvailable(ZmanimOptions{}));
}

// A row's time is the clock time of its texts in seconds, whatever the
// hours text looks like (the length of a seasonal hour starts with a blank).
TEST(TableTimeOf, SecondsOfTheClockTexts) {
    struct Case {
        const char* hours;
        const char* minutes;
        const char* seconds;
        int expected;
    };
    // The last case shows that a blank-led hours text still counts as one hour: 3600 + 5 × 60 =
    // 3900 seconds.
    const Case cases[] = {{"7", "05", "00", 7 * 3600 + 5 * 60}, {"12", "30", "15", 12 * 3600 + 30 * 60 + 15},
                          {"0", "00", "00", 0},                 {" 1", "05", "00", 3600 + 5 * 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        ClockTime clock;
        clock.hoursText = c.hours, clock.minutesText = c.minutes, clock.secondsText = c.seconds;
        clock.set = true;
        EXPECT_EQ(TableTimeOf(clock).seconds, c.expected);
        // The hours text is kept as given, blank included.
        EXPECT_EQ(TableTimeOf(clock).hoursText, c.hours);
    }
    EXPECT_FALSE(TableTimeOf(ClockTime{}).Shown());  // a slot the day did not reach
}

// ---------------------------------------------------------------- layouts

const char* const kCaptions[19] = {
    "Aube : Cha'har            ", "Début des Téphilin /Chéma ", "Lever du soleil : Nets    ",
    "Fin 1er Zemane du Chéma   ", "Fin 2e Zemane du Chéma    ", "Fin 1er Zemane de Téphila ",
    "Fin 2e Zemane de Téphila  ", "Mi-journée : 'Hatsot      ", "Min'ha Guédola            ",
    "Min'ha Kétana             ", "Plag Hamin'ha             ", "Entrée du Chabbat         ",
    "2e Plag Hamin'ha          ", "Coucher du soleil : Chekia", "Sortie des étoiles moy.   ",
    "Sortie du Chabbat         ", "Nuit (selon Rabbénou Tam) ", "Heure saison.Lever/Coucher",
    "Heure saison. Aube/Nuit   ",
};
// Nine Bureau des Longitudes captions, which MakeTable uses instead of the 19 above for a bureau
// table. The five-day test expects only trailing blanks dropped, keeping the inner double blank of
// the first caption.
const char* const kBureauCaptions[9] = {
    "Crépuscule astronom.  (lever)", "Crépuscule nautique   (lever)", "Crépuscule civil      (lever)",
    "Lever du soleil              ", "Mi-journée                   ", "Coucher du soleil            ",
    "Crépuscule civil    (coucher)", "Crépuscule nautique (coucher)", "Crépuscule astronom.(coucher)",
};

// Weekday from a month offset table, counting January and February in the previous year. For 1
// January 2026, y becomes 2025, and 2025 + 506 − 20 + 5 + 0 + 1 = 2517. Then 2517 % 7 = 4, plus 1
// gives 5, Thursday.
int Weekday(int y, int m, int d) {  // 1 Sunday .. 7 Saturday
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7 + 1;
}

// Month lengths with the Gregorian leap rule: February 2028 has 29 days, while February 2026 and
// February 2100 have 28.
int DaysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Hours are padded to two places with a blank, so 3900 seconds gives " 1:05" and 45015 with
// seconds gives "12:30:15". Texts trims the blank before comparing.
std::string ClockText(long seconds, bool withSeconds) {
    char buffer[32];
    if (withSeconds)
        std::snprintf(buffer, sizeof buffer, "%2ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%2ld:%02ld", seconds / 3600, seconds / 60 % 60);
    return buffer;
}

// A table of plausible times for Paris, from a date to a date by an increment.
TimeTable MakeTable(int fromYear, int fromMonth, int toYear, int toMonth, int increment, bool bureau = false,
                    bool seconds = false) {
    // Rows cover every day from the first of fromMonth to the end of toMonth, keeping one day in
    // each increment.
    TimeTable table;
    table.seconds = seconds;
    TableOptions& o = table.options;
    o.place.city = "PARIS (75)";
    o.place.country = "France";
    o.place.latitudeText = "48°52'N";
    o.place.longitudeText = "02°20'E";
    o.place.gmtText = "+1";
    o.opinion = bureau ? "Bureau des Longitudes" : "Or Méïr";
    o.increment = increment;
    o.fromYear = fromYear;
    o.fromMonth = fromMonth;
    o.toYear = toYear;
    o.toMonth = toMonth;
    table.headerLines = {"Horaires pour PARIS (75)  (France)", "Selon l'opinion de : " + o.opinion,
                         "Attention ! L'heure d'été sera prise en compte dans les calculs."};
    table.notice = table.headerLines.back();
    // Either 19 Or Méïr columns or 9 Bureau columns, numbered from 1 like the captions.
    const int columns = bureau ? 9 : 19;
    for (int c = 1; c <= columns; ++c) {
        table.columnNumbers.push_back(c);
        table.captions.push_back(bureau ? kBureauCaptions[c - 1] : kCaptions[c - 1]);
    }
    // n counts every day since the start and is never reset at a month end, so the increment runs
    // across months. At 5 over 2026, the days kept are 0, 5, …, 360, which gives 73 rows.
    int n = 0;
    for (int y = fromYear, m = fromMonth; y < toYear || (y == toYear && m <= toMonth);) {
        for (int d = 1; d <= DaysIn(y, m); ++d, ++n) {
            if (n % increment != 0) continue;
            TableRow row;
            row.day = d;
            row.month = m;
            row.year = y;
            row.weekday = Weekday(y, m, d);
            std::string month(civilMonthNames[static_cast<std::size_t>(m)]);
            // First four letters (Février's "é" is one letter).
            std::string four;
            int letters = 0;
            for (char ch : month) {
                // A byte whose top two bits are 10 continues a UTF-8 letter and is copied without
                // being counted, so "Février" gives "Févr". The loop stops on the lead byte of the
                // fifth letter.
                if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80 && ++letters > 4) break;
                four += ch;
            }
            while (letters < 4) four += ' ', ++letters;
            char day[12];
            std::snprintf(day, sizeof day, "%02d", d);
            row.label = std::string(" ") + day + " " + four;
            // Paris-like times: the day's length and the equation of time
            // over the year, an hour more in summer (end of March to end of October).
            int doy = d;
            // Day of the year, 1 on 1 January: for 3 March 2026, 31 + 28 + 3 = 62.
            for (int k = 1; k < m; ++k) doy += DaysIn(y, k);
            const double season = std::cos(2 * M_PI * (doy + 10) / 365.25);  // 1 in winter, -1 in summer
            // The summer hour runs from 29 March through 24 October, whatever the year.
            const bool summer = (m > 3 && m < 10) || (m == 3 && d >= 29) || (m == 10 && d < 25);
            // Noon is 12:50, plus the summer hour, plus two sine terms of up to 420 and 300
            // seconds that follow the equation of time.
            const long noon = 12 * 3600 + 50 * 60 + (summer ? 3600 : 0) +
                              static_cast<long>(420 * std::sin(4 * M_PI * (doy - 4) / 365.25)) +
                              static_cast<long>(300 * std::sin(2 * M_PI * (doy - 3) / 365.25));
            // Half the day is (6.1 − 2) = 4.1 hours when season is 1 and 8.1 hours when it is −1.
            // With seconds, doy % 13 adds up to 12 seconds so the seconds texts are not always 00.
            const long half = static_cast<long>((6.1 - 2.0 * season) * 3600) + (seconds ? doy % 13 : 0);
            // hour is a twelfth of the daylight, the seasonal hour. The last two columns hold it
            // as a length rather than a clock time.
            const long sunrise = noon - half, sunset = noon + half, hour = 2 * half / 12;
            // Dawn falls 90 minutes before sunrise when season is 1 and 120 minutes before when it
            // is −1.
            const long dawn = sunrise - 5400 - static_cast<long>(900 * (1 - season));
            const long bureauTimes[9] = {sunrise - 6600, sunrise - 4500, sunrise - 2200, sunrise, noon,
                                         sunset,         sunset + 2200,  sunset + 4500,  sunset + 6600};
            // One value per caption, in the order of kCaptions; the last two are durations.
            const long times[19] = {dawn,          dawn + 900,         sunrise,          sunrise + 3 * hour - 2100,
                                    sunrise + 3 * hour, sunrise + 4 * hour - 2100, sunrise + 4 * hour, noon,
                                    noon + hour / 2, sunrise + 19 * hour / 2, sunrise + 43 * hour / 4, sunset - 1080,
                                    sunset - 5 * hour / 4 + 1500, sunset, sunset + 2400, sunset + 3000, sunset + 4320,
                                    hour, hour + 720};
            for (int c = 1; c <= columns; ++c) {
                long value = bureau ? bureauTimes[c - 1] : times[c - 1];
                // Without seconds, each time is floored to the minute, so its seconds text is
                // always 00.
                if (!seconds) value -= value % 60;
                TableTime time;
                // Shabbat entry (column 12) is set only on Fridays and exit (column 16) only on
                // Saturdays. On other days the time stays unset, which Texts shows as "--.--".
                const bool masked = !bureau && ((c == 12 && row.weekday != 6) || (c == 16 && row.weekday != 7));
                if (!masked) {
                    time.seconds = static_cast<int>(value);
                    time.hoursText = std::to_string(value / 3600);
                    char two[8];
                    std::snprintf(two, sizeof two, "%02ld", value / 60 % 60);
                    time.minutesText = two;
                    std::snprintf(two, sizeof two, "%02ld", value % 60);
                    time.secondsText = two;
                }
                row.times.push_back(time);
            }
            table.rows.push_back(std::move(row));
        }
        // Moves to the next month, rolling December over to January of the next year.
        if (++m > 12) m = 1, ++y;
    }
    return table;
}

// The texts a sheet shows for a row: its label, then each time as "h:mm"
// (or "h:mm:ss"), "--.--" where there is none.
std::vector<std::string> Texts(const TimeTable& table, const TableRow& row) {
    // The label loses its leading blank, as the sheets show it trimmed.
    std::vector<std::string> texts{TrimBlanks(row.label)};
    for (const TableTime& t : row.times)
        texts.push_back(t.Shown() ? TrimBlanks(ClockText(t.seconds, table.seconds)) : "--.--");
    return texts;
}

class TimeWorkbookTest : public ::testing::Test {
protected:
    // One folder per process and test name, wiped first so that files from an earlier run cannot
    // satisfy a check.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("time_workbooks_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes the layout and converts every sheet; the workbook's path.
    fs::path WriteAndConvert(const TimeTable& table, TimeWorkbookLayout layout) {
        // The file name comes from the layout, so layouts that share a name write the same file.
        const fs::path path = folder_ / TimeWorkbookFileName(layout);
        // EXPECT rather than ASSERT: after a failed write the path is still returned, and the
        // later sheet lookups report what is missing.
        EXPECT_EQ(WriteTimeTableWorkbook(table, path, layout), "");
        EXPECT_TRUE(ConvertSheetsToCsv(path, folder_ / "csv"));
        return path;
    }
    // Reads back the CSV of one sheet, by its name, from the converted folder.
    CsvRows Sheet(const fs::path& path, const std::string& name) { return SheetCsv(path, folder_ / "csv", name); }

    // Every row of the table found in the sheet (by its label), its cells
    // equal to the texts of the line for the given columns (indexes).
    void ExpectRows(const CsvRows& sheet, const TimeTable& table, const std::vector<const TableRow*>& rows,
                    const std::vector<int>& columns) {
        // An empty selection would check nothing, so it fails the test.
        ASSERT_FALSE(rows.empty());
        for (const TableRow* row : rows) {
            const std::vector<std::string> fields = Texts(table, *row);
            // Rows are found by their trimmed label in any order, so the header rows above them do
            // not matter.
            const auto* found = RowStartingWith(sheet, fields[0]);
            ASSERT_NE(found, nullptr) << fields[0];
            ASSERT_GE(found->size(), columns.size() + 1);
            for (std::size_t c = 0; c < columns.size(); ++c)
                EXPECT_EQ((*found)[c + 1], fields[static_cast<std::size_t>(columns[c]) + 1])
                    << fields[0] << " column " << table.captions[static_cast<std::size_t>(columns[c])];
        }
    }

    fs::path folder_;
};

// Pointers into table.rows, so they stay valid only while the table is unchanged.
std::vector<const TableRow*> RowsOfMonth(const TimeTable& table, int year, int month) {
    std::vector<const TableRow*> rows;
    for (const TableRow& r : table.rows)
        if (r.year == year && r.month == month) rows.push_back(&r);
    return rows;
}

std::vector<const TableRow*> AllRows(const TimeTable& table) {
    std::vector<const TableRow*> rows;
    for (const TableRow& r : table.rows) rows.push_back(&r);
    return rows;
}

// The 14-column tables: a sheet per month, the 14 main columns of the line.
TEST_F(TimeWorkbookTest, FourteenColumnsGiveAPagePerMonthEqualToTheTextFile) {
    // A whole non-leap year at increment 1, so every month sheet holds all its days.
    const TimeTable table = MakeTable(2026, 1, 2026, 12, 1);
    const fs::path path = WriteAndConvert(table, TimeWorkbookLayout::FourteenColumns);
    std::vector<int> fourteen;
    // kFourteenColumns holds column numbers from 1, while ExpectRows wants indexes from 0.
    for (int column : kFourteenColumns) fourteen.push_back(column - 1);
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const std::string name = std::string(civilMonthNames[static_cast<std::size_t>(month)]) + " 2026";
        const CsvRows sheet = Sheet(path, name);
        ASSERT_FALSE(sheet.empty()) << name;
        EXPECT_EQ(sheet[0][0], "Horaires de la journée juive - PARIS (75) (France)");
        EXPECT_EQ(sheet[1][0], name);
        const auto* captions = RowStartingWith(sheet, "Date");
        ASSERT_NE(captions, nullptr);
        // Date plus the fourteen captions.
        ASSERT_EQ(captions->size(), 15u);
        EXPECT_EQ((*captions)[1], "Aube : Cha'har");
        EXPECT_EQ((*captions)[14], "Sortie du Chabbat");
        ExpectRows(sheet, table, RowsOfMonth(table, 2026, month), fourteen);
    }
    // One landscape A4 page per month, with its print area and caption row.
    const std::string sheetXml = testing::ZipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("orientation=\"landscape\""), std::string::npos);
    EXPECT_NE(sheetXml.find("fitToPage=\"1\""), std::string::npos);
    EXPECT_EQ(sheetXml.find("fitToHeight="), std::string::npos);  // 1 page tall
    const std::string workbookXml = testing::ZipPart(path, "xl/workbook.xml");
    std::size_t areas = 0;
    // Counts the print areas defined in workbook.xml; twelve means one per month sheet.
    for (auto at = workbookXml.find("_xlnm.Print_Area"); at != std::string::npos;
         at = workbookXml.find("_xlnm.Print_Area", at + 1))
        ++areas;
    EXPECT_EQ(areas, 12u);
}

// "Graphiques": the times of the year as values, and a line chart of them.
TEST_F(TimeWorkbookTest, GraphsHoldTheTimesAndAChart) {
    const TimeTable table = MakeTable(2026, 1, 2026, 12, 1);
    const fs::path path = WriteAndConvert(table, TimeWorkbookLayout::Graphs);
    const CsvRows sheet = Sheet(path, "Horaires");
    std::size_t checked = 0;
    for (const TableRow& row : table.rows) {
        char date[16];
        // The Graphs sheet keys each row by its full date rather than by the text label.
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", row.day, row.month, row.year);
        const auto* found = RowStartingWith(sheet, date);
        ASSERT_NE(found, nullptr) << date;
        const std::vector<std::string> fields = Texts(table, row);
        ASSERT_EQ(found->size(), fields.size());
        for (std::size_t c = 1; c < fields.size(); ++c)
            EXPECT_EQ((*found)[c], fields[c] == "--.--" ? "" : fields[c]) << date << " column " << c;
        ++checked;
    }
    // 2026 is not a leap year, so its days give 365 rows.
    EXPECT_EQ(checked, 365u);

    const std::string parts = testing::ZipListing(path);
    EXPECT_NE(parts.find("xl/charts/chart1.xml"), std::string::npos) << parts;
    EXPECT_NE(parts.find("xl/drawings/drawing1.xml"), std::string::npos) << parts;
    const std::string chart = testing::ZipPart(path, "xl/charts/chart1.xml");
    EXPECT_NE(chart.find("<c:lineChart>"), std::string::npos);
    std::size_t series = 0;
    for (auto at = chart.find("<c:ser>"); at != std::string::npos; at = chart.find("<c:ser>", at + 1)) ++series;
    EXPECT_EQ(series, 17u);  // every time of the day; not the two lengths of the seasonal hours
    EXPECT_NE(chart.find("Lever du soleil : Nets"), std::string::npos);
    // The series refer to sheet ranges by absolute references, column B among them.
    EXPECT_NE(chart.find("$B$"), std::string::npos);
}

// Grids: a sheet per column, days down, 12 months from January or 13 from September.
TEST_F(TimeWorkbookTest, GridsPutTheDaysDownAndTheMonthsAcross) {
    struct Case {
        const char* label;
        TimeTable table;
        TimeWorkbookLayout layout;
        int firstYear, firstMonth, months;
    };
    const Case cases[] = {
        {"12 months", MakeTable(2028, 1, 2028, 12, 1), TimeWorkbookLayout::Grid12Months, 2028, 1, 12},
        {"13 months", MakeTable(2026, 9, 2027, 9, 1), TimeWorkbookLayout::Grid13Months, 2026, 9, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path path = WriteAndConvert(c.table, c.layout);
        // Five columns spread over the table: dawn, sunrise, sunset, Shabbat exit (unset except on
        // Saturdays) and the dawn-to-night hour length.
        for (int column : {0, 2, 13, 15, 18}) {
            const std::string caption = c.table.captions[static_cast<std::size_t>(column)];
            // The expected sheet name comes from xlsx::SheetNameFor applied to the caption, not
            // from the raw caption.
            const std::string name = xlsx::SheetNameFor(caption);
            SCOPED_TRACE(name);
            const CsvRows sheet = Sheet(path, name);
            ASSERT_FALSE(sheet.empty());
            const auto* heads = RowStartingWith(sheet, "Jour");
            ASSERT_NE(heads, nullptr);
            // One column of day numbers and one per month.
            ASSERT_EQ(heads->size(), static_cast<std::size_t>(c.months) + 1);
            for (int m = 0; m < c.months; ++m) {
                // Month m after the first: from September 2026, m = 4 gives (8 + 4) % 12 + 1 = 1
                // (January), and the year is 2026 + 12 / 12 = 2027.
                const int month = (c.firstMonth - 1 + m) % 12 + 1;
                const int year = c.firstYear + (c.firstMonth - 1 + m) / 12;
                EXPECT_EQ((*heads)[static_cast<std::size_t>(m) + 1],
                          std::string(civilMonthNames[static_cast<std::size_t>(month)]) + " " + std::to_string(year));
            }
            std::size_t checked = 0;
            for (const TableRow& row : c.table.rows) {
                // Day rows are looked up by the bare day number in their first cell.
                const auto* line = RowStartingWith(sheet, std::to_string(row.day));
                ASSERT_NE(line, nullptr);
                // The row's month offset from the first month. In the 13-month grid, 5 March 2027
                // gives 12 + 3 − 9 = 6, the seventh month column.
                const int m = (row.year - c.firstYear) * 12 + row.month - c.firstMonth;
                const std::string expected = Texts(c.table, row)[static_cast<std::size_t>(column) + 1];
                EXPECT_EQ((*line)[static_cast<std::size_t>(m) + 1], expected)
                    << row.day << "/" << row.month << "/" << row.year;
                ++checked;
            }
            EXPECT_EQ(checked, c.table.rows.size());
            // 30 February does not exist: its cell is empty.
            const auto* thirtieth = RowStartingWith(sheet, "30");
            ASSERT_NE(thirtieth, nullptr);
            // February's offset is 2 − 1 = 1 when starting in January and 14 − 9 = 5 when starting
            // in September. Both Februaries shown lack a 30th, 2028 being leap with 29 days.
            const int february = (c.firstMonth <= 2 ? 2 - c.firstMonth : 14 - c.firstMonth);
            EXPECT_EQ((*thirtieth)[static_cast<std::size_t>(february) + 1], "");
        }
    }
}

// Every fifth day of the Bureau des Longitudes on one sheet, with its nine
// columns and seconds; and every column of a month at increment 1.
TEST_F(TimeWorkbookTest, FiveDayAndAllColumnTablesEqualTheTextFile) {
    // A Bureau table with seconds, at increment 5 over 2026.
    const TimeTable bureau = MakeTable(2026, 1, 2026, 12, 5, true, true);
    const fs::path bureauPath = WriteAndConvert(bureau, TimeWorkbookLayout::BureauDesLongitudesFiveDays);
    const CsvRows bureauSheet = Sheet(bureauPath, "Horaires");
    ASSERT_FALSE(bureauSheet.empty());
    const auto* captions = RowStartingWith(bureauSheet, "Date");
    ASSERT_NE(captions, nullptr);
    ASSERT_EQ(captions->size(), 10u);
    EXPECT_EQ((*captions)[1], "Crépuscule astronom.  (lever)");
    // Every fifth day from 1 January gives 73 rows, as worked in MakeTable.
    EXPECT_EQ(bureau.rows.size(), 73u);
    ExpectRows(bureauSheet, bureau, AllRows(bureau), {0, 1, 2, 3, 4, 5, 6, 7, 8});
    // The fourth row is 16 January (n = 15), and its first time must carry seconds.
    const std::string withSeconds = Texts(bureau, bureau.rows[3])[1];  // "h:mm:ss"
    EXPECT_EQ(std::count(withSeconds.begin(), withSeconds.end(), ':'), 2) << withSeconds;

    // February and March 2026 only: two month sheets, each checked on all 19 columns.
    const TimeTable all = MakeTable(2026, 2, 2026, 3, 1);
    const fs::path allPath = WriteAndConvert(all, TimeWorkbookLayout::AllColumns);
    std::vector<int> every(19);
    for (int c = 0; c < 19; ++c) every[static_cast<std::size_t>(c)] = c;
    ExpectRows(Sheet(allPath, "Février 2026"), all, RowsOfMonth(all, 2026, 2), every);
    ExpectRows(Sheet(allPath, "Mars 2026"), all, RowsOfMonth(all, 2026, 3), every);
}

// Lines that are not times: the decimal display keeps its numbers as numbers,
// and a polar day's line is written across the row instead of its times.
TEST_F(TimeWorkbookTest, DecimalLinesAndPolarDaysKeepTheirTexts) {
    TimeTable decimal = MakeTable(2026, 1, 2026, 1, 1);
    decimal.decimal = true;
    // Only two rows are kept, and their decimal numbers replace the times. The sheet must hold
    // these as numeric <v> values.
    decimal.rows.resize(2);
    decimal.rows[0].decimals = {7.1666, 8.6833, 9.1, 13.2, 17.4, 18.1, 18.2, 18.9, 18.8, -22.97};
    decimal.rows[1].decimals = {7.1650, 8.6817, 9.1, 13.2, 17.4, 18.1, 18.2, 18.9, 18.87, -22.88};
    const fs::path decimalPath = folder_ / "tab_ref_observatoire.xlsx";
    ASSERT_EQ(WriteTimeTableWorkbook(decimal, decimalPath, TimeWorkbookLayout::Decimal), "");
    const std::string decimalSheet = testing::ZipPart(decimalPath, "xl/worksheets/sheet1.xml");
    EXPECT_NE(decimalSheet.find("<v>7.1666</v>"), std::string::npos);
    // Only a prefix is checked for the second value.
    EXPECT_NE(decimalSheet.find("<v>8.681"), std::string::npos);
    EXPECT_NE(decimalSheet.find("<v>-22.88</v>"), std::string::npos);
    // Its captions are those of the decimal line, not of the time columns.
    const std::string decimalStrings = testing::ZipPart(decimalPath, "xl/sharedStrings.xml");
    EXPECT_NE(decimalStrings.find("Ascension droite"), std::string::npos);
    EXPECT_EQ(decimalStrings.find("Aube : Cha'har"), std::string::npos);

    TimeTable polar = MakeTable(2026, 6, 2026, 6, 1);
    // Index 20 of a June table at increment 1 is 21 June, matching the "21 Juin" label checked
    // below.
    polar.rows[20].polar = true;
    polar.rows[20].note = "           Le soleil ne se couche pas ce jour-là";
    const fs::path polarPath = folder_ / "tab_ref.xlsx";
    ASSERT_EQ(WriteTimeTableWorkbook(polar, polarPath, TimeWorkbookLayout::FourteenColumns), "");
    const std::string strings = testing::ZipPart(polarPath, "xl/sharedStrings.xml");
    // The note's leading blanks are gone in the shared string.
    EXPECT_NE(strings.find("<t>Le soleil ne se couche pas ce jour-là</t>"), std::string::npos);
    EXPECT_NE(strings.find("<t>21 Juin</t>"), std::string::npos);
    // The note is merged across B to O, the fourteen time columns after the label in column A.
    EXPECT_NE(testing::ZipPart(polarPath, "xl/worksheets/sheet1.xml").find("<mergeCell ref=\"B29:O29\"/>"),
              std::string::npos);
}

// A place or a country with "&" reaches the page header of every layout:
// each workbook is written whole, the text kept, never read as a picture code.
TEST_F(TimeWorkbookTest, AmpersandsOfThePlaceStayTextInTheHeader) {
    // Both city and country carry an ampersand. The expected header text is the place line "B&G
    // (Bosnie&[Picture])", escaped.
    TimeTable table = MakeTable(2026, 1, 2026, 12, 1);
    table.options.place.city = "B&G";
    table.options.place.country = "Bosnie&[Picture]";
    for (TimeWorkbookLayout layout : {TimeWorkbookLayout::FourteenColumns, TimeWorkbookLayout::FourteenColumnsFiveDays,
                                      TimeWorkbookLayout::AllColumns, TimeWorkbookLayout::Graphs,
                                      TimeWorkbookLayout::Grid12Months}) {
        const fs::path path = folder_ / TimeWorkbookFileName(layout);
        SCOPED_TRACE(path.filename().string());
        ASSERT_EQ(WriteTimeTableWorkbook(table, path, layout), "");
        // In Excel header codes, "&&" prints one ampersand. In the XML each "&" becomes &amp;, and
        // a U+2060 word joiner follows the pair.
        EXPECT_NE(almavor::testing::ZipPart(path, "xl/worksheets/sheet1.xml")
                      .find("B&amp;&amp;\u2060G (Bosnie&amp;&amp;\u2060[Picture])"),
                  std::string::npos);
        // Several layouts share a file name, so each file is removed before the next layout
        // writes.
        fs::remove(path);
    }
}

// The top of every sheet of a real run: the place once, then one caption per
// cell (no line of the text file spread over one cell).
TEST_F(TimeWorkbookTest, HeadHasThePlaceOnceAndOneCaptionPerCell) {
    ZmanimContext ctx;
    // Defaults are reset so the real computation runs on known settings.
    ResetZmanimDefaults(ctx);
    TableOptions o;
    o.place = {"PARIS (75)", "France", "48°52'N", "02°20'E", "1"};
    // 30 January to 2 February gives four days: 30, 31, 1 and 2.
    o.fromDay = 30, o.fromMonth = 1, o.toDay = 2, o.toMonth = 2;
    const TimeTable table = BuildTimeTable(ctx, o);
    ASSERT_EQ(table.rows.size(), 4u);
    for (TimeWorkbookLayout layout : {TimeWorkbookLayout::FourteenColumns, TimeWorkbookLayout::AllColumns,
                                      TimeWorkbookLayout::FourteenColumnsFiveDays, TimeWorkbookLayout::Graphs}) {
        SCOPED_TRACE(TimeWorkbookFileName(layout));
        const fs::path path = folder_ / ("head_" + TimeWorkbookFileName(layout));
        ASSERT_EQ(WriteTimeTableWorkbook(table, path, layout), "");
        const std::string strings = testing::ZipPart(path, "xl/sharedStrings.xml");
        std::size_t places = 0;
        // Counts "Latitude" in the shared strings; exactly one means the place line is written
        // once.
        for (auto at = strings.find("Latitude"); at != std::string::npos; at = strings.find("Latitude", at + 1))
            ++places;
        EXPECT_EQ(places, 1u) << strings;
        // Neither a raw nor an escaped tab may appear, so no tab-separated text line is left in
        // one cell.
        EXPECT_EQ(strings.find('\t'), std::string::npos) << strings;
        EXPECT_EQ(strings.find("&#9;"), std::string::npos) << strings;
        EXPECT_NE(strings.find("<t>Aube : Cha'har</t>"), std::string::npos) << strings;
    }
}

// The "toutes latitudes" run reaches its workbook: a sheet per opinion, the
// latitudes down, the times of the four dates across, one caption per cell.
TEST_F(TimeWorkbookTest, AllLatitudesTableGivesItsWorkbook) {
    ZmanimContext ctx;
    ResetZmanimDefaults(ctx);
    const TimeTable table = BuildLatitudeTable(ctx, "2°20E");
    // One row for each line of each opinion.
    ASSERT_EQ(table.rows.size(), kLatitudeOpinions.size() * kLatitudeLinesPerOpinion);
    // The choice is made from the table's own options and the context's display options.
    const WorkbookChoice choice = ChooseTimeWorkbook(table.options, WorkbookHandOff::FourteenColumns, ctx.options);
    ASSERT_TRUE(choice.ok) << choice.error;
    EXPECT_EQ(choice.layout, TimeWorkbookLayout::AllLatitudes);
    const fs::path path = folder_ / choice.fileName;
    ASSERT_EQ(WriteTimeTableWorkbook(table, path, choice.layout), "");
    const std::string book = testing::ZipPart(path, "xl/workbook.xml");
    for (const char* opinion : kLatitudeOpinions)
        EXPECT_NE(book.find(xlsx::SheetNameFor(opinion)), std::string::npos) << opinion;
    const std::string strings = testing::ZipPart(path, "xl/sharedStrings.xml");
    EXPECT_NE(strings.find("<t>Aube 20/03</t>"), std::string::npos);
    EXPECT_NE(strings.find("<t>Nuit 21/12</t>"), std::string::npos);
    EXPECT_NE(strings.find("<t>67°45N</t>"), std::string::npos);
    // Its lines are those of latitude.txt.
    EXPECT_EQ(LatitudeTableLines(table), LatitudeTableLines(ctx, "2°20E"));
}

TEST_F(TimeWorkbookTest, NoLayoutOrNoFolderWritesNothing) {
    const TimeTable table = MakeTable(2026, 1, 2026, 1, 1);
    // Layout None is refused with a message.
    EXPECT_NE(WriteTimeTableWorkbook(table, folder_ / "rien.xlsx", TimeWorkbookLayout::None), "");
    // A missing parent folder is refused too; the writer does not create it.
    EXPECT_NE(WriteTimeTableWorkbook(table, folder_ / "absent" / "tab_ref.xlsx", TimeWorkbookLayout::FourteenColumns),
              "");
    // Neither call may leave any file behind, not even a partial one.
    EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace almavor
