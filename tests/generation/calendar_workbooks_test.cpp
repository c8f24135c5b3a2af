// The spreadsheet calendars: each workbook written from a year of hand-made
// days (dates from the calendar engine, times made up so that every cell is
// different) and read back by LibreOffice, cell by cell; the Rav Rottenberg
// east/west longitudes; the moves of the day data files; the refusals; and,
// when the year builder is there, whole runs in a temporary program folder.
#include "calendar_workbooks.h"
#include "move_file.h"
#include "places.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "places.h"
#include "text_file.h"
#include "xlsx_reading.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;
using testing::ConvertSheetsToCsv;
using testing::CsvRows;
using testing::RowStartingWith;
using testing::SheetCsv;

class Folder {
public:
    Folder() {
        // The process id and a counter shared by all instances make each folder's name unique
        // within a test run. remove_all clears whatever an earlier run left under the same name.
        path_ = fs::temp_directory_path() / ("calbooks_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() {
        // ALMAVOR_KEEP_WORKBOOKS=<folder> keeps the workbooks to look at them.
        if (const char* keep = std::getenv("ALMAVOR_KEEP_WORKBOOKS")) {
            fs::create_directories(keep);
            for (const auto& entry : fs::directory_iterator(path_))
                if (entry.path().extension() == ".xlsx")
                    fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
        }
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode writes the text exactly, so CRLF line ends stay as given.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    // An inline static counter, shared by every Folder and raised at each construction.
    static inline int counter_ = 0;
    fs::path path_;
};

std::string ReadAll(const fs::path& file) {
    // Binary mode returns the bytes unchanged, so two files with different line ends compare as
    // different.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// "7.05" -> "7:05", as the spreadsheet shows an "[h]:mm" time.
// Texts that are not times ("--.--") are shown as they are.
std::string Shown(const std::string& dotted) {
    // Only a dot with a digit on both sides is replaced: "12.30" gives "12:30", while "--.--"
    // keeps its dot since '-' is no digit. The lambda checks bounds, so a dot at the end is safe.
    std::string out = dotted;
    const auto dot = out.find('.');
    const auto digit = [&out](std::size_t i) { return i < out.size() && out[i] >= '0' && out[i] <= '9'; };
    if (dot != std::string::npos && dot > 0 && digit(dot - 1) && digit(dot + 1)) out[dot] = ':';
    return out;
}

// Pads to two digits: 7 gives "07" and 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

int DaysInCivilMonth(int year, int month) {
    static const int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The Gregorian rule: 2000 is leap, 1900 and 2027 are not, so February 2027 has 28 days. Index
    // 0 of the table is unused, so months run from 1 to 12.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month];
}

// A day of the fixture from the engine's state; its times differ from day to
// day and from column to column, and `shift` minutes move them all (the east
// and west ends of a city).
CalendarDay DayOf(CalendarState& st, int index, int shift) {
    CalendarDay d;
    d.weekday = st.weekday;
    d.civilDay = st.civilDay;
    d.civilMonth = st.civilMonth;
    d.civilYear = st.civilYear;
    d.hebrewDay = st.hebrewDay;
    d.hebrewMonth = st.hebrewMonth;
    d.hebrewYear = st.hebrewYear;
    d.leapYear = IsLeapHebrewYear(st, st.hebrewYear);
    for (int k = 0; k < 14; ++k) {
        // The time in minutes is 5 h, plus 67 minutes per column, plus (index*7)%50 from the day,
        // plus the shift. Day 0, column 0, no shift gives 300 minutes, "5.00"; column 13 gives
        // 1171, "19.31". The largest with no shift is 1220, "20.20".
        const int minutes = 5 * 60 + k * 67 + (index * 7) % 50 + shift;
        d.times[static_cast<std::size_t>(k)] = {std::to_string(minutes / 60) + "." + TwoDigits(minutes % 60), minutes};
    }
    // Weekday 6 is Friday and 7 the Chabbat. Friday gets a candle-lighting note whose time is the
    // day's entry column.
    if (d.weekday == 6) {  // the candles of Friday evening, at the entry
        EntryExitNote lighting;
        lighting.code = "E.CH:";
        lighting.label = "Allumage Nérot:";
        lighting.time = lighting.longTime = d.times[kCalendarEntryColumn];
        lighting.entry = lighting.candles = true;
        d.timesResult.notes.push_back(lighting);
    }
    if (d.weekday == 7) {
        // The Chabbat readings cycle through four names by day index, including two joined
        // readings, to test their Hebrew forms.
        static const char* const kReadings[] = {"Berèchit", "Vayakhel-Pekoudé", "Chela'h-Lekha", "Behar-Be'houkotaï"};
        d.reading = kReadings[index % 4];
    }
    // The first two days of Tichri are Roch-Hachana rest days. The note reads "1er jour" or "2e
    // jour", and any Chabbat reading is cleared.
    if (d.hebrewMonth == 1 && (d.hebrewDay == 1 || d.hebrewDay == 2)) {
        d.feastName = "Roch-Hachana";
        d.entryName = "Roch-Hachana";
        d.reading.clear();  // a feast on a Chabbat takes its place
        d.dayNote = std::to_string(d.hebrewDay) + (d.hebrewDay == 1 ? "er" : "e") + " jour";
        d.restDay = true;
    }
    if (d.hebrewMonth == 1 && d.hebrewDay == 10) {
        d.feastName = "Kippour";
        d.entryName = "Kippour";
        d.restDay = true;
    }
    if (d.hebrewMonth == 4 && d.hebrewDay == 10) {
        d.feastName = "Jeûne 10 Tevet";
        d.entryName = "Jeûne 10 Tevet";
        d.fast = true;
    }
    // The 17th to the 21st of Tichri are half-feast days.
    if (d.hebrewMonth == 1 && d.hebrewDay >= 17 && d.hebrewDay <= 21) d.halfFeast = true;
    // The first day of any month but Tichri is noted Roch-Hodech. The 14th of every month carries
    // a moon text.
    if (d.hebrewDay == 1 && d.hebrewMonth != 1) d.dayNote = "Roch-Hodech";
    if (d.hebrewDay == 14) d.levanaText = "FL 14h08";
    return d;
}

CalendarYear CivilYear(int year, int shift = 0) {
    CalendarYear y;
    y.year = year;
    CalendarState st;
    int index = 0;
    // Every day of the civil year is converted by the engine. The index counts from 1 January, so
    // 10 March is index 68, that is 31+28+9.
    for (int m = 1; m <= 12; ++m)
        for (int day = 1; day <= DaysInCivilMonth(year, m); ++day) {
            CivilToHebrew(st, year, m, day);
            y.days.push_back(DayOf(st, index++, shift));
        }
    return y;
}

CalendarYear HebrewYear(std::int32_t year, int shift = 0) {
    CalendarYear y;
    y.year = year;
    CalendarState st;
    // Starts at 1 Tichri and steps one day at a time until the Hebrew year changes, so a leap year
    // gives the days of 13 months.
    HebrewToCivil(st, year, 1, 1);
    int index = 0;
    while (st.hebrewYear == year) {
        y.days.push_back(DayOf(st, index++, shift));
        NextHebrewDay(st);
    }
    return y;
}

CalendarBook Book(CalendarKind kind, CalendarYear year, CalendarDirection direction = CalendarDirection::CivilToHebrew) {
    CalendarBook book;
    book.kind = kind;
    book.direction = direction;
    book.place = CalendarPlace{"PARIS (75)", "France", "48°52'N", "02°20'E", "1"};
    book.year = std::move(year);
    // The summer remark is fixed text and does not depend on the year given.
    book.summerRemark = "Heure d'été : 28/03/2027   Heure d'hiver : 31/10/2027";
    return book;
}

fs::path WriteAndConvert(const Folder& folder, const std::string& name, const CalendarBook& book) {
    const fs::path file = folder.path() / name;
    // The workbook is written, an empty error is expected, then every sheet is converted to CSV
    // under csv. The path is returned even on failure; the expectations record the failure.
    const std::string error = WriteCalendarWorkbook(file, book);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(ConvertSheetsToCsv(file, folder.path() / "csv"));
    return file;
}

// The row of a sheet whose second cell is `text` (the date column).
const std::vector<std::string>* RowWithCell(const CsvRows& rows, std::size_t column, const std::string& text) {
    for (const auto& row : rows)
        if (row.size() > column && row[column] == text) return &row;
    return nullptr;
}

std::string CivilText(const CalendarDay& d) {
    // The date as the workbook shows it: 10 March 2027 gives "10/03/2027".
    return TwoDigits(d.civilDay) + "/" + TwoDigits(d.civilMonth) + "/" + std::to_string(d.civilYear);
}

// ---------------------------------------------------------------- workbooks

TEST(CalendarWorkbooks, CompleteCalendarHasAMonthPerSheetAndEveryTimeOfEveryDay) {
    Folder folder;
    const CalendarBook book = Book(CalendarKind::Complete, CivilYear(2027));
    const fs::path file = WriteAndConvert(folder, "tab_calm.xlsx", book);
    for (int m = 1; m <= 12; ++m) {
        // Each sheet is named by the French month and the year, and that name is also the first
        // cell of the sheet.
        const std::string sheet = std::string(civilMonthNames[static_cast<std::size_t>(m)]) + " 2027";
        SCOPED_TRACE(sheet);
        const CsvRows rows = SheetCsv(file, folder.path() / "csv", sheet);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0][0], sheet);
        const auto* header = RowStartingWith(rows, "Jour");
        ASSERT_NE(header, nullptr);
        EXPECT_EQ((*header)[1], "Date civile");
        EXPECT_EQ((*header)[5], "Aube");
        // The header ends with the stars at 7,08°, a decimal comma, then the Chabbat exit as the
        // nineteenth column.
        EXPECT_EQ((*header)[17], "Etoiles 7,08°");
        EXPECT_EQ((*header)[18], "Sortie Chabbat");
        for (const CalendarDay& d : book.year.days) {
            if (d.civilMonth != m) continue;
            const auto* row = RowWithCell(rows, 1, CivilText(d));
            ASSERT_NE(row, nullptr) << CivilText(d);
            ASSERT_GE(row->size(), 19u);
            std::string weekday(weekdayNames[static_cast<std::size_t>(d.weekday)]);
            // The weekday names carry trailing spaces, which the sheet drops.
            weekday.erase(weekday.find_last_not_of(' ') + 1);
            EXPECT_EQ((*row)[0], weekday);
            // Columns 5 to 18 hold the fourteen times in order, each in hours and minutes.
            for (int k = 0; k < 14; ++k) EXPECT_EQ((*row)[static_cast<std::size_t>(5 + k)], Shown(d.times[static_cast<std::size_t>(k)].text));
            if (d.weekday == 7) {
                EXPECT_EQ((*row)[3], d.reading);
            }
        }
    }
    // The notes column gives the entry and the note of the day.
    const CsvRows tichri = SheetCsv(file, folder.path() / "csv", "Octobre 2027");  // 1 Tichri 5788: 2 October
    bool seen = false;
    for (const auto& row : tichri)
        if (row.size() > 4 && row[4].find("Roch-Hachana 1er jour") != std::string::npos) {
            seen = true;
            EXPECT_EQ(row[4].find("--"), std::string::npos);
        }
    EXPECT_TRUE(seen);
    // A finished page: print area, fitted to one landscape page.
    const std::string sheetXml = testing::ZipPart(file, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("orientation=\"landscape\""), std::string::npos);
    EXPECT_NE(sheetXml.find("fitToPage=\"1\""), std::string::npos);
    EXPECT_NE(testing::ZipPart(file, "xl/workbook.xml").find("_xlnm.Print_Area"), std::string::npos);
}

TEST(CalendarWorkbooks, RavRottenbergCompleteCalendarShowsWestCentreAndEast) {
    Folder folder;
    CalendarBook book = Book(CalendarKind::Complete, CivilYear(2027));
    // The east times are two minutes earlier and the west two later than the centre, so the three
    // columns of each time differ.
    book.east = CivilYear(2027, -2);
    book.west = CivilYear(2027, +2);
    book.eastWestMinutes = 3;
    const fs::path file = WriteAndConvert(folder, "tab_calm_rr.xlsx", book);
    const CsvRows rows = SheetCsv(file, folder.path() / "csv", "Mars 2027");
    // Index 68 of the civil year is 10 March 2027.
    const CalendarDay& d = book.year.days[31 + 28 + 9];  // 10 March
    int blocks = 0;
    for (const auto& row : rows) {
        // The row has three columns per time for seven times, from column 4 to 24, so it needs at
        // least 25 cells.
        if (row.size() < 25 || row[1] != CivilText(d)) continue;
        const int first = blocks * 7;
        for (int t = 0; t < 7; ++t) {
            const std::size_t k = static_cast<std::size_t>(first + t);
            // Each time k takes three columns, west then centre then east. For the first block,
            // time 0 stands in columns 4, 5 and 6.
            EXPECT_EQ(row[static_cast<std::size_t>(4 + t * 3)], Shown(book.west.days[31 + 28 + 9].times[k].text));
            EXPECT_EQ(row[static_cast<std::size_t>(5 + t * 3)], Shown(d.times[k].text));
            EXPECT_EQ(row[static_cast<std::size_t>(6 + t * 3)], Shown(book.east.days[31 + 28 + 9].times[k].text));
        }
        ++blocks;
    }
    EXPECT_EQ(blocks, 2);  // times 1-7, then 8-14 on the second page
    // March is the third sheet; its page break puts the second block of times on a second page.
    EXPECT_NE(testing::ZipPart(file, "xl/worksheets/sheet3.xml").find("<rowBreaks"), std::string::npos);
}

TEST(CalendarWorkbooks, MagnetListsEveryChabbatWithFridayEntryAndSaturdayExit) {
    Folder folder;
    CalendarBook book = Book(CalendarKind::Magnet, HebrewYear(5788), CalendarDirection::HebrewToCivil);
    book.east = HebrewYear(5788, -1);
    book.west = HebrewYear(5788, +1);
    const fs::path file = WriteAndConvert(folder, "tab_magnet_rr.xlsx", book);
    const CsvRows rows = SheetCsv(file, folder.path() / "csv", "Magnet");
    int shabbatot = 0, found = 0;
    // Starting at index 1 keeps i-1, the Friday before, inside the year.
    for (std::size_t i = 1; i < book.year.days.size(); ++i) {
        const CalendarDay& d = book.year.days[i];
        if (d.weekday != 7) continue;
        ++shabbatot;
        // The first cell of a Chabbat row begins with "Cha.", the civil day and month, two spaces,
        // then the Hebrew day.
        const std::string date = "Cha. " + TwoDigits(d.civilDay) + "/" + TwoDigits(d.civilMonth) + "  " +
                                 std::to_string(d.hebrewDay) + " ";
        for (const auto& row : rows)
            for (std::size_t base : {std::size_t{0}, std::size_t{9}}) {
                if (row.size() < base + 8 || row[base].rfind(date, 0) != 0) continue;
                ++found;
                // The entry: the candles of Friday evening, whatever the day before.
                EXPECT_EQ(row[base + 2], Shown(book.west.days[i - 1].times[10].text)) << date;
                EXPECT_EQ(row[base + 3], Shown(book.year.days[i - 1].times[10].text)) << date;
                EXPECT_EQ(row[base + 4], Shown(book.east.days[i - 1].times[10].text)) << date;
                // The exit is checked only when the day after the Chabbat is not a rest day.
                if (i + 1 < book.year.days.size() && !book.year.days[i + 1].restDay) {
                    EXPECT_EQ(row[base + 6], Shown(d.times[13].text)) << date;
                }
            }
    }
    // One matching row per Chabbat: as many matches as Chabbat days in the year.
    EXPECT_EQ(found, shabbatot);
    // Kippour is there, and the fast of 10 Tevet with its beginning at dawn.
    bool kippour = false, tevet = false;
    for (const auto& row : rows)
        for (std::size_t base : {std::size_t{0}, std::size_t{9}}) {
            if (row.size() < base + 8) continue;
            if (row[base + 1] == "Kippour") kippour = true;
            if (row[base + 1] == "Jeûne 10 Tevet") tevet = true;
        }
    EXPECT_TRUE(kippour);
    EXPECT_TRUE(tevet);
    // Without Rav Rottenberg: one entry and one exit column.
    const fs::path plain = WriteAndConvert(folder, "tab_magnet.xlsx",
                                           Book(CalendarKind::Magnet, book.year, CalendarDirection::HebrewToCivil));
    const CsvRows plainRows = SheetCsv(plain, folder.path() / "csv", "Magnet");
    const auto* header = RowStartingWith(plainRows, "Date");
    ASSERT_NE(header, nullptr);
    // Without east and west the header has nine cells, and the second block's Date sits at column
    // 5 instead of 9.
    ASSERT_EQ(header->size(), 9u);
    EXPECT_EQ((*header)[2], "Entrée");
    EXPECT_EQ((*header)[3], "Sortie");
    EXPECT_EQ((*header)[5], "Date");
    // One page.
    const std::string sheetXml = testing::ZipPart(file, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("fitToPage=\"1\""), std::string::npos);
    EXPECT_EQ(sheetXml.find("fitToHeight="), std::string::npos);  // 1 page tall, the default
}

TEST(CalendarWorkbooks, PrintersCalendarsHaveAPagePerHebrewMonthAndTheHebrewColumns) {
    Folder folder;
    const CalendarYear year = HebrewYear(5787);  // a leap year: 13 months
    const fs::path french = WriteAndConvert(folder, "tab_impf.xlsx", Book(CalendarKind::PrintersFrench, year,
                                                                           CalendarDirection::HebrewToCivil));
    const fs::path hebrew = WriteAndConvert(folder, "tab_imph.xlsx", Book(CalendarKind::PrintersHebrew, year,
                                                                           CalendarDirection::HebrewToCivil));
    for (const char* month : {"Tichri 5787", "Adar I 5787", "Adar II 5787", "Eloul 5787"}) {
        SCOPED_TRACE(month);
        EXPECT_FALSE(SheetCsv(french, folder.path() / "csv", month).empty());
        EXPECT_FALSE(SheetCsv(hebrew, folder.path() / "csv", month).empty());
    }
    const CsvRows rows = SheetCsv(hebrew, folder.path() / "csv", "Tichri 5787");
    ASSERT_FALSE(rows.empty());
    // The Hebrew title holds the month name and the year number, in the forms that HebrewMonthName
    // and HebrewYearNumber give.
    EXPECT_NE(rows[0][0].find("תשרי תשפ״ז"), std::string::npos);
    const auto* header = RowStartingWith(rows, "Jour");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ((*header)[2], "תאריך");
    EXPECT_EQ((*header)[5], "פרשה");
    // Column 1 gives the Hebrew date in French; column 2 gives the day as a Hebrew numeral.
    const auto* fifteenth = RowWithCell(rows, 1, "15 Tichri");
    ASSERT_NE(fifteenth, nullptr);
    EXPECT_EQ((*fifteenth)[2], "ט״ו");
    bool reading = false;
    for (const auto& row : rows)
        if (row.size() > 5 && row[4] == "Vayakhel-Pekoudé") reading = row[5] == "ויקהל-פקודי";
    EXPECT_TRUE(reading);
    const CsvRows frenchRows = SheetCsv(french, folder.path() / "csv", "Tichri 5787");
    const auto* frenchHeader = RowStartingWith(frenchRows, "Jour");
    ASSERT_NE(frenchHeader, nullptr);
    // The French printers' calendar has the civil date in column 2, where the Hebrew one has the
    // Hebrew date.
    EXPECT_EQ((*frenchHeader)[2], "Date civile");
}

TEST(CalendarWorkbooks, WallCalendarsPutTheMonthBlocksOnTwoPages) {
    Folder folder;
    const fs::path civil = WriteAndConvert(folder, "tab_mur.xlsx", Book(CalendarKind::WallCivil, CivilYear(2027)));
    // The wall calendar puts six months on each sheet, named by its first and last month.
    const CsvRows first = SheetCsv(civil, folder.path() / "csv", "Janvier 2027 - Juin 2027");
    const CsvRows second = SheetCsv(civil, folder.path() / "csv", "Juillet 2027 - Décembre 2027");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // 1 January 2027 is a Friday: the sixth cell of its first week, with the Hebrew date under it.
    const auto* days = RowStartingWith(first, "Dim");
    ASSERT_NE(days, nullptr);
    CalendarState jan1;
    CivilToHebrew(jan1, 2027, 1, 1);
    bool firstOfJanuary = false;
    for (const auto& row : first)
        if (row.size() > 5 && row[5].rfind("1\n" + std::to_string(jan1.hebrewDay) + " Tev", 0) == 0) firstOfJanuary = true;
    EXPECT_TRUE(firstOfJanuary);

    CalendarBook hebrewBook = Book(CalendarKind::WallHebrew, HebrewYear(5787), CalendarDirection::HebrewToCivil);
    const fs::path hebrew = WriteAndConvert(folder, "tab_murh.xlsx", hebrewBook);
    // 13 months: 7 on the first page, 6 on the second.
    EXPECT_FALSE(SheetCsv(hebrew, folder.path() / "csv", "Tichri 5787 - Adar II 5787").empty());
    EXPECT_FALSE(SheetCsv(hebrew, folder.path() / "csv", "Nissan 5787 - Eloul 5787").empty());
}

TEST(CalendarWorkbooks, NightfallWorkbookHasASheetPerCityWithTheTimeOfEachDay) {
    Folder folder;
    std::vector<NightfallCity> cities{
        {CalendarPlace{"PARIS (75)", "France", "48°52'N", "02°20'E", "1"}, CivilYear(2027), {}},
        {CalendarPlace{"LYON (69)", "France", "45°44'N", "04°50'E", "1"}, CivilYear(2027, 5), {}},
    };
    const fs::path file = folder.path() / "tab2_ref_admour_tset.xlsx";
    ASSERT_EQ(WriteNightfallWorkbook(file, cities), "");
    ASSERT_TRUE(ConvertSheetsToCsv(file, folder.path() / "csv"));
    for (const NightfallCity& city : cities) {
        SCOPED_TRACE(city.place.city);
        const CsvRows rows = SheetCsv(file, folder.path() / "csv", city.place.city);
        ASSERT_FALSE(rows.empty());
        for (const CalendarDay& d : city.year.days) {
            // The rows are the days of the month, by number in column 0; each civil month has its
            // own column, month m at column m.
            const auto* row = RowStartingWith(rows, std::to_string(d.civilDay));
            ASSERT_NE(row, nullptr);
            ASSERT_GT(row->size(), static_cast<std::size_t>(d.civilMonth));
            // The cell holds time 12 of that day.
            EXPECT_EQ((*row)[static_cast<std::size_t>(d.civilMonth)], Shown(d.times[12].text)) << CivilText(d);
        }
        const auto* thirtieth = RowStartingWith(rows, "30");
        ASSERT_NE(thirtieth, nullptr);
        EXPECT_EQ((*thirtieth)[2], "");  // no 30 February
    }
}

// A place or a country with "&" (a city of villetset.txt, --country "B&G")
// reaches the page header and footer of every kind of workbook: each is
// written whole with the text as it is, never taken for a picture code.
TEST(CalendarWorkbooks, AmpersandsOfAPlaceStayTextInHeadersAndFooters) {
    Folder folder;
    const CalendarPlace place{"B&G (75)", "Bosnie&[Picture]", "48°52'N", "02°20'E", "1"};
    // Each '&' is doubled so the header codes read it as a literal '&', and a U+2060 follows it so
    // the text after cannot start a code. In the XML this becomes &amp;&amp; then U+2060.
    const std::string shown = "B&amp;&amp;\u2060G (75) (Bosnie&amp;&amp;\u2060[Picture])";
    struct Case {
        CalendarKind kind;
        CalendarDirection direction;
    };
    const Case cases[] = {
        {CalendarKind::Complete, CalendarDirection::CivilToHebrew},
        {CalendarKind::Magnet, CalendarDirection::CivilToHebrew},
        {CalendarKind::PrintersFrench, CalendarDirection::HebrewToCivil},
        {CalendarKind::PrintersHebrew, CalendarDirection::HebrewToCivil},
        {CalendarKind::WallCivil, CalendarDirection::CivilToHebrew},
        {CalendarKind::WallHebrew, CalendarDirection::HebrewToCivil},
    };
    for (const Case& c : cases) {
        // The name without Rav Rottenberg is also the file written here.
        const std::string name = CalendarWorkbookName(c.kind, false);
        SCOPED_TRACE(name);
        CalendarBook book = Book(c.kind,
                                 c.direction == CalendarDirection::CivilToHebrew ? CivilYear(2027) : HebrewYear(5787),
                                 c.direction);
        book.place = place;
        const fs::path file = folder.path() / name;
        ASSERT_EQ(WriteCalendarWorkbook(file, book), "");
        // Only the first sheet's header and footer are checked for each kind.
        EXPECT_NE(testing::ZipPart(file, "xl/worksheets/sheet1.xml").find(shown), std::string::npos);
    }
    const fs::path nightfall = folder.path() / CalendarWorkbookName(CalendarKind::Nightfall, false);
    ASSERT_EQ(WriteNightfallWorkbook(nightfall, {{place, CivilYear(2027), {}}}), "");
    EXPECT_NE(testing::ZipPart(nightfall, "xl/worksheets/sheet1.xml").find(shown), std::string::npos);
}

// ---------------------------------------------------------------- pieces

TEST(CalendarWorkbooks, LongitudeMovedEastAndWest) {
    struct Case {
        const char* text;
        int minutes;
        const char* expected;
    } cases[] = {
        {"2°20E", 3, "2°23E"},          {"2°20E", -3, "2°17E"},       {"02°20'E", 5, "02°25'E"},
        {"0°01E", -3, "0°02O"},         {"0°01'W", 3, "0°02'E"},      {"122°25'O", 5, "122°20'O"},
        {"122°25'O", -5, "122°30'O"},   {"2°58E", 3, "3°01E"},        {"2.5E", 3, "2°33E"},
        {"nowhere", 3, "nowhere"},      {"", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.minutes));
        // The workbooks keep a text they cannot move.
        EXPECT_EQ(ShiftedLongitudeText(c.text, c.minutes).value_or(c.text), c.expected);
    }
}

TEST(CalendarWorkbooks, MoveFileReplacesTheTargetInOneRename) {
    Folder folder;
    folder.Write("cal_exl.txt", "new\r\n");
    folder.Write("tset_vil_1.txt", "old\r\n");
    std::string error;
    // The flag true removes the work file after its text replaces the target's.
    ASSERT_TRUE(MoveWorkFile(folder.path() / "cal_exl.txt", folder.path() / "tset_vil_1.txt", true, &error)) << error;
    EXPECT_EQ(ReadAll(folder.path() / "tset_vil_1.txt"), "new\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "cal_exl.txt"));

    folder.Write("cal_exl.txt", "again\r\n");
    // The flag false keeps the work file but leaves it empty.
    ASSERT_TRUE(MoveWorkFile(folder.path() / "cal_exl.txt", folder.path() / "tset_vil_1.txt", false, &error));
    EXPECT_EQ(ReadAll(folder.path() / "tset_vil_1.txt"), "again\r\n");
    EXPECT_TRUE(fs::exists(folder.path() / "cal_exl.txt"));
    EXPECT_EQ(fs::file_size(folder.path() / "cal_exl.txt"), 0u);

    // A source that is not there: the target keeps what it had.
    fs::remove(folder.path() / "cal_exl.txt");
    EXPECT_FALSE(MoveWorkFile(folder.path() / "cal_exl.txt", folder.path() / "tset_vil_1.txt", true, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(folder.path() / "tset_vil_1.txt"), "again\r\n");
}

TEST(CalendarWorkbooks, HebrewNumbersMonthsAndReadings) {
    // Days 11, 15 and 16 use two letters with gershayim, while single letters take a geresh. Any
    // day past 30 gives an empty text.
    EXPECT_EQ(HebrewDayNumber(1), "א׳");
    EXPECT_EQ(HebrewDayNumber(10), "י׳");
    EXPECT_EQ(HebrewDayNumber(11), "י״א");
    EXPECT_EQ(HebrewDayNumber(15), "ט״ו");
    EXPECT_EQ(HebrewDayNumber(16), "ט״ז");
    EXPECT_EQ(HebrewDayNumber(30), "ל׳");
    EXPECT_EQ(HebrewDayNumber(31), "");
    EXPECT_EQ(HebrewYearNumber(5787), "תשפ״ז");
    EXPECT_EQ(HebrewYearNumber(5785), "תשפ״ה");
    EXPECT_EQ(HebrewYearNumber(5800), "ת״ת");
    EXPECT_EQ(HebrewMonthName(6, false), "אדר");
    EXPECT_EQ(HebrewMonthName(6, true), "אדר א׳");
    EXPECT_EQ(HebrewMonthName(7, true), "אדר ב׳");
    EXPECT_EQ(HebrewMonthName(1, false), "תשרי");
    struct Case {
        const char* reading;
        const char* expected;
    } cases[] = {
        {"Berèchit", "בראשית"},         {"Vayakhel-Pekoudé", "ויקהל-פקודי"}, {"Chela'h-Lekha", "שלח לך"},
        {"Lekh-Lekha", "לך לך"},        {"Behar-Be'houkotaï", "בהר-בחקתי"},  {"Mikets", "מקץ"},
        {"V.Haberakha", "וזאת הברכה"}, {"Vaèra", "וארא"},                  {"Vayèra", "וירא"},
        {"Tsav", "צו"},                 {"Tetsavè", "תצוה"},                 {"Hahodech", "Hahodech"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        EXPECT_EQ(HebrewReadingName(c.reading), c.expected);
    }
}

TEST(CalendarWorkbooks, WorkbookNames) {
    EXPECT_EQ(CalendarWorkbookName(CalendarKind::Complete, false), "tab_calm.xlsx");
    // Rav Rottenberg adds "_rr" before the extension; the other kinds are shown without it.
    EXPECT_EQ(CalendarWorkbookName(CalendarKind::Complete, true), "tab_calm_rr.xlsx");
    EXPECT_EQ(CalendarWorkbookName(CalendarKind::Magnet, false), "tab_magnet.xlsx");
    EXPECT_EQ(CalendarWorkbookName(CalendarKind::Magnet, true), "tab_magnet_rr.xlsx");
    EXPECT_EQ(CalendarWorkbookName(CalendarKind::PrintersFrench, false), "tab_impf.xlsx");
    EXPECT_EQ(CalendarWorkbookName(CalendarKind::PrintersHebrew, false), "tab_imph.xlsx");
    EXPECT_EQ(CalendarWorkbookName(CalendarKind::WallCivil, false), "tab_mur.xlsx");
    EXPECT_EQ(CalendarWorkbookName(CalendarKind::WallHebrew, false), "tab_murh.xlsx");
    EXPECT_EQ(CalendarWorkbookName(CalendarKind::Nightfall, false), "tab2_ref_admour_tset.xlsx");
    // IsRavRottenberg is tested with the opinion's name as the window gives it.
    EXPECT_TRUE(IsRavRottenberg("Rav Rottenberg"));
    EXPECT_FALSE(IsRavRottenberg("Or Méïr"));
}

TEST(CalendarWorkbooks, ShippedListOfNightfallCitiesComesFromThePlacesFile) {
    const fs::path data(ALMAVOR_TEST_DATA);
    const auto cities = ReadTextLines(data / "villetset.txt");
    const auto places = ReadTextLines(data / "lieu.cal");
    ASSERT_TRUE(cities);
    ASSERT_TRUE(places);
    EXPECT_GE(cities->size(), 10u);
    for (const std::string& line : *cities) {
        SCOPED_TRACE(line);
        const auto place = ParsePlaceLine(line);
        // Every line must parse as a place and pass ValidatePlace, which also takes an error code
        // by reference.
        ASSERT_TRUE(place);
        int error = 0;
        EXPECT_TRUE(ValidatePlace(error, place->country, place->city, place->latitudeText, place->gmtText,
                                  place->longitudeText));
        EXPECT_EQ(place->country, "France");
        // Each city line must appear word for word in lieu.cal.
        EXPECT_NE(std::find(places->begin(), places->end(), line), places->end());
    }
}

// ---------------------------------------------------------------- runs

CalendarRunRequest Request(const Folder& folder, CalendarKind kind, CalendarDirection direction, std::int32_t year,
                           const std::string& opinion = "Or Méïr") {
    CalendarRunRequest r;
    r.options.kind = kind;
    r.options.direction = direction;
    r.options.firstYear = year;
    // The last month is 12 for a civil year and 13 for a Hebrew one, so every month is asked.
    r.options.lastMonth = direction == CalendarDirection::CivilToHebrew ? 12 : 13;
    r.options.opinion = opinion;
    r.options.place = CalendarPlace{"PARIS (75)", "France", "48°52'N", "02°20'E", "1"};
    r.options.programFolder = folder.path();
    // East and west are moved five minutes from the centre.
    r.eastWestMinutes = 5;
    return r;
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(CalendarRuns, PrintersCalendarWithRavRottenbergIsRefusedAndWritesNothing) {
    for (CalendarKind kind : {CalendarKind::PrintersFrench, CalendarKind::PrintersHebrew}) {
        Folder folder;
        const CalendarRunResult result =
            RunSpreadsheetCalendar(Request(folder, kind, CalendarDirection::HebrewToCivil, 5787, "Rav Rottenberg"));
        EXPECT_FALSE(result.done);
        // Printers' calendars refuse Rav Rottenberg before anything is done: no file written, none
        // to open, and the folder left empty.
        EXPECT_EQ(result.error, kPrintersRottenbergRefused);
        EXPECT_TRUE(result.written.empty());
        EXPECT_TRUE(result.toOpen.empty());
        EXPECT_TRUE(FilesIn(folder.path()).empty());
    }
}

TEST(CalendarRuns, RefusalsOfTheWindowAreKept) {
    Folder folder;
    struct Case {
        const char* label;
        CalendarRunRequest request;
        std::string error;
    };
    std::vector<Case> cases;
    cases.push_back({"wall in the Hebrew direction", Request(folder, CalendarKind::WallCivil, CalendarDirection::HebrewToCivil, 5787),
                     "Il faut vous mettre sur \" Calendrier Civil --> Hébraïque \".\r"});
    cases.push_back({"printers in the civil direction",
                     Request(folder, CalendarKind::PrintersFrench, CalendarDirection::CivilToHebrew, 2027),
                     "Il faut vous mettre sur \" Calendrier Hébraïque  -->  Civil \".\r"});
    Case twoYears{"two years", Request(folder, CalendarKind::Magnet, CalendarDirection::CivilToHebrew, 2027),
                  "Pour construire un magnet sous excel, le nombre\rd'années doit impérativement être égal à 1"};
    // A magnet is refused for any year count but one.
    twoYears.request.options.yearCount = 2;
    cases.push_back(twoYears);
    Case noTimes{"no times", Request(folder, CalendarKind::Complete, CalendarDirection::CivilToHebrew, 2027),
                 "Erreur :\rPour construire les calendriers excel automatiquement\rvous devez avoir selectionné "
                 "'Indique les horaires'.\rIci ce n'est pas le cas."};
    // Every spreadsheet calendar needs the times; without them the run is refused.
    noTimes.request.options.times = false;
    cases.push_back(noTimes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CalendarRunResult result = RunSpreadsheetCalendar(c.request);
        EXPECT_FALSE(result.done);
        EXPECT_EQ(result.error, c.error);
    }
    // No refused run leaves a file in the folder.
    EXPECT_TRUE(FilesIn(folder.path()).empty());
}

TEST(CalendarRuns, NightfallTablesNeedTheListOfCities) {
    Folder folder;
    const CalendarRunResult result =
        RunNightfallTables(Request(folder, CalendarKind::Nightfall, CalendarDirection::CivilToHebrew, 2027));
    EXPECT_FALSE(result.done);
    // The city list for the nightfall tables is villetset.txt in the program folder; without it
    // the run stops and writes nothing.
    EXPECT_EQ(result.error, "Il manque le fichier villetset.txt.");
    EXPECT_TRUE(FilesIn(folder.path()).empty());
}

bool BuilderAvailable() {
    YearCalendarOptions options;
    options.firstYear = 2027;
    options.place = CalendarPlace{"PARIS (75)", "France", "48°52'N", "02°20'E", "1"};
    // The builder counts as there when it returns days for Paris 2027; otherwise the run tests
    // below are skipped.
    return !BuildCalendarYear(options, 2027).days.empty();
}

TEST(CalendarRuns, CompleteCalendarWorkbookGivesTheValuesOfTheDayDataFile) {
    if (!BuilderAvailable()) GTEST_SKIP() << "year builder not available";
    Folder folder;
    const CalendarRunResult result =
        RunSpreadsheetCalendar(Request(folder, CalendarKind::Complete, CalendarDirection::CivilToHebrew, 2027));
    ASSERT_TRUE(result.done) << result.error;
    const fs::path workbook = folder.path() / "tab_calm.xlsx";
    // Only the workbook is to be opened when the run ends.
    ASSERT_EQ(result.toOpen, std::vector<fs::path>{workbook});
    const auto lines = ReadTextLines(folder.path() / "cal_exl.txt");
    ASSERT_TRUE(lines);
    // cal_exl.txt has one record per day of 2027: 365 lines.
    ASSERT_EQ(lines->size(), 365u);
    ASSERT_TRUE(ConvertSheetsToCsv(workbook, folder.path() / "csv"));
    // Every time of the workbook is the field of cal_exl.txt for that day and column.
    std::size_t line = 0;
    for (int m = 1; m <= 12; ++m) {
        const CsvRows rows =
            SheetCsv(workbook, folder.path() / "csv", std::string(civilMonthNames[static_cast<std::size_t>(m)]) + " 2027");
        const auto* header = RowStartingWith(rows, "Jour");
        ASSERT_NE(header, nullptr);
        // The day rows follow the header directly, one per day, so r starts just after it.
        std::size_t r = static_cast<std::size_t>(header - rows.data()) + 1;
        for (int day = 1; day <= DaysInCivilMonth(2027, m); ++day, ++r, ++line) {
            SCOPED_TRACE(std::to_string(day) + "/" + std::to_string(m));
            ASSERT_LT(r, rows.size());
            const auto& row = rows[r];
            EXPECT_EQ(row[1], TwoDigits(day) + "/" + TwoDigits(m) + "/2027");
            std::vector<std::string> fields;
            std::stringstream in((*lines)[line]);
            // The record is split at tabs and each field is trimmed of spaces at both ends.
            for (std::string f; std::getline(in, f, '\t');) {
                const auto first = f.find_first_not_of(' ');
                fields.push_back(first == std::string::npos ? "" : f.substr(first, f.find_last_not_of(' ') - first + 1));
            }
            // The fourteen times appear in the record in their order.
            std::size_t at = 0;
            for (int k = 0; k < 14; ++k) {
                const std::string shown = row[static_cast<std::size_t>(5 + k)];
                while (at < fields.size() && Shown(fields[at]) != shown) ++at;
                EXPECT_LT(at, fields.size()) << "time " << k + 1 << " " << shown;
                ++at;
            }
        }
    }
}

TEST(CalendarRuns, RavRottenbergMagnetWritesTheThreeDayDataFilesAndTheRrWorkbook) {
    if (!BuilderAvailable()) GTEST_SKIP() << "year builder not available";
    Folder folder;
    CalendarRunRequest request = Request(folder, CalendarKind::Magnet, CalendarDirection::CivilToHebrew, 2027, "Rav Rottenberg");
    const CalendarRunResult result = RunSpreadsheetCalendar(request);
    ASSERT_TRUE(result.done) << result.error;
    for (const char* name : {"cal_exl.txt", "cal_exl_centre.txt", "cal_exl_est.txt", "cal_exl_ouest.txt", "tab_magnet_rr.xlsx"})
        EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
    EXPECT_FALSE(fs::exists(folder.path() / "tab_magnet.xlsx"));
    const std::string centre = ReadAll(folder.path() / "cal_exl_centre.txt");
    // The centre's file and cal_exl.txt have the same text, while east and west differ from the
    // centre and from each other.
    EXPECT_EQ(ReadAll(folder.path() / "cal_exl.txt"), centre);
    EXPECT_NE(ReadAll(folder.path() / "cal_exl_est.txt"), centre);
    EXPECT_NE(ReadAll(folder.path() / "cal_exl_ouest.txt"), centre);
    EXPECT_NE(ReadAll(folder.path() / "cal_exl_est.txt"), ReadAll(folder.path() / "cal_exl_ouest.txt"));
    // Another destination: the files are written but nothing is opened.
    request.destination = CalendarDestination::CityFile;
    // With the city-file destination, the files are still written but toOpen stays empty.
    EXPECT_TRUE(RunSpreadsheetCalendar(request).toOpen.empty());
}

// The magnet's entries are the candles of the evening before, by the one
// rule of the candles: on Pessa'h 5787 the second night (Thursday 22 April,
// after nightfall) and the Chabbat after the feast (Friday 23 April).
TEST(CalendarRuns, MagnetEntriesAfterAFeastDay) {
    if (!BuilderAvailable()) GTEST_SKIP() << "year builder not available";
    Folder folder;
    const CalendarRunRequest request = Request(folder, CalendarKind::Magnet, CalendarDirection::HebrewToCivil, 5787);
    const CalendarRunResult result = RunSpreadsheetCalendar(request);
    ASSERT_TRUE(result.done) << result.error;
    const fs::path workbook = folder.path() / "tab_magnet.xlsx";
    ASSERT_TRUE(ConvertSheetsToCsv(workbook, folder.path() / "csv"));
    const CsvRows rows = SheetCsv(workbook, folder.path() / "csv", "Magnet");
    const CalendarYear year = BuildCalendarYear(request.options, 5787);
    const auto candlesOf = [&year](int day, int month) {
        for (const CalendarDay& d : year.days)
            if (d.civilDay == day && d.civilMonth == month) {
                const EntryExitNote* lit = CandleLighting(d.timesResult);
                // "none" marks a day without candle lighting, so a missing entry shows in the
                // failure.
                return lit ? Shown(lit->time.text) : std::string("none");
            }
        return std::string("no day");
    };
    struct Case {
        const char* row;
        int eveDay;
    } cases[] = {{"Ven. 23/04", 22}, {"Cha. 24/04", 23}, {"Jeu. 22/04", 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        bool found = false;
        for (const auto& row : rows)
            for (std::size_t base : {std::size_t{0}, std::size_t{5}}) {
                if (row.size() < base + 4 || row[base].rfind(c.row, 0) != 0) continue;
                found = true;
                EXPECT_FALSE(row[base + 2].empty());
                EXPECT_EQ(row[base + 2], candlesOf(c.eveDay, 4));
            }
        EXPECT_TRUE(found);
    }
}

TEST(CalendarRuns, EveryKindWritesItsWorkbookFromTheBuilder) {
    if (!BuilderAvailable()) GTEST_SKIP() << "year builder not available";
    struct Case {
        CalendarKind kind;
        CalendarDirection direction;
        std::int32_t year;
        const char* workbook;
        std::size_t sheets;
    } cases[] = {
        {CalendarKind::Complete, CalendarDirection::HebrewToCivil, 5787, "tab_calm.xlsx", 13},
        {CalendarKind::Magnet, CalendarDirection::CivilToHebrew, 2027, "tab_magnet.xlsx", 1},
        {CalendarKind::PrintersFrench, CalendarDirection::HebrewToCivil, 5787, "tab_impf.xlsx", 13},
        {CalendarKind::PrintersHebrew, CalendarDirection::HebrewToCivil, 5788, "tab_imph.xlsx", 12},
        {CalendarKind::WallCivil, CalendarDirection::CivilToHebrew, 2027, "tab_mur.xlsx", 2},
        {CalendarKind::WallHebrew, CalendarDirection::CivilToHebrew, 2026, "tab_murh.xlsx", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workbook);
        Folder folder;
        const CalendarRunResult result = RunSpreadsheetCalendar(Request(folder, c.kind, c.direction, c.year));
        ASSERT_TRUE(result.done) << result.error;
        EXPECT_FALSE(result.memoLines.empty());
        EXPECT_EQ(result.toOpen, std::vector<fs::path>{folder.path() / c.workbook});
        EXPECT_TRUE(fs::exists(folder.path() / "cal_exl.txt"));
        const std::string book = testing::ZipPart(folder.path() / c.workbook, "xl/workbook.xml");
        std::size_t sheets = 0;
        // Each "<sheet " in workbook.xml is one sheet; the search restarts one past the last
        // match.
        for (auto at = book.find("<sheet "); at != std::string::npos; at = book.find("<sheet ", at + 1)) ++sheets;
        EXPECT_EQ(sheets, c.sheets);
    }
}

TEST(CalendarRuns, NightfallTablesOfThreeCities) {
    if (!BuilderAvailable()) GTEST_SKIP() << "year builder not available";
    Folder folder;
    // NULLE PART has a latitude ending in X and is refused. The three others are each given a
    // numbered table.
    folder.Write("villetset.txt",
                 "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n"
                 "LYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\n"
                 "NULLE PART\t\tFrance\t45°44'X\t04°50'E\t1\r\n"
                 "STRASBOURG (67)\t\tFrance\t48°35'N\t07°44'E\t1\r\n");
    // An older tset_vil_2.txt is replaced by the new table.
    folder.Write("tset_vil_2.txt", "an older table\r\n");
    const CalendarRunResult result =
        RunNightfallTables(Request(folder, CalendarKind::Nightfall, CalendarDirection::CivilToHebrew, 2027));
    ASSERT_TRUE(result.done) << result.error;
    std::set<std::string> tables;
    for (int n = 1; n <= 3; ++n) {
        const fs::path file = folder.path() / ("tset_vil_" + std::to_string(n) + ".txt");
        ASSERT_TRUE(fs::exists(file));
        const auto lines = ReadTextLines(file);
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->size(), 365u);
        tables.insert(ReadAll(file));
    }
    // The three tables are different texts of 365 lines each, and no fourth table is written for
    // the refused city.
    EXPECT_EQ(tables.size(), 3u);
    EXPECT_FALSE(fs::exists(folder.path() / "tset_vil_4.txt"));
    // The line whose coordinates cannot be computed is named and skipped.
    EXPECT_NE(std::find(result.memoLines.begin(), result.memoLines.end(),
                        "Erreur dans les coordonnées de la ville NULLE PART"),
              result.memoLines.end());
    EXPECT_EQ(result.toOpen, std::vector<fs::path>{folder.path() / "tab2_ref_admour_tset.xlsx"});
    const fs::path workbook = folder.path() / "tab2_ref_admour_tset.xlsx";
    ASSERT_TRUE(ConvertSheetsToCsv(workbook, folder.path() / "csv"));
    // Each valid city has its own sheet, named by the city.
    for (const char* city : {"PARIS (75)", "LYON (69)", "STRASBOURG (67)"})
        EXPECT_FALSE(SheetCsv(workbook, folder.path() / "csv", city).empty()) << city;
}

}  // namespace
}  // namespace almavor
