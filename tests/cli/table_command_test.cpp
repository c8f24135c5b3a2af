// `almavor table` against the figures of `almavor zmanim` for the same days.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "test_folder.h"
#include "command_fixture.h"

namespace almavor::cli {
namespace {

using testing_support::TestFolder;

// The first rows of a `table` output are headings, so the row for day d is at kHeaderLines + d.
constexpr std::size_t kHeaderLines = 5;

class TableCommand : public CommandTest {
protected:
    // The shipped place list has one Israeli place with offset 2 besides Jerusalem, so the tests
    // can tell the Jerusalem rule from the rest of Israel.
    void SetUp() override {
        shipped_.Write("lieu.cal",
                       "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n"
                       "TROMSO\t\tNorvège\t69°39'N\t18°57'E\t1\r\n"
                       "JÉRUSALEM\t\tIsraël\t31°47'N\t35°13'E\t2\r\n"
                       "HAIFA\t\tIsraël\t32°49'N\t34°59'E\t2\r\n");
        shipped_.Write("h_France.txt", "dim\t3\t29\t02:00\t2026\t1\r\ndim\t10\t25\t03:00\t2026\t0\r\n");
        // The shipped files are written before the base SetUp runs, so they exist before the
        // fixture's own setup.
        CommandTest::SetUp();
    }
    // Splits on tabs. A trailing tab gives no empty last cell, because getline stops at end of
    // input: "a\tb\t" gives {"a", "b"}.
    static std::vector<std::string> Cells(const std::string& row) {
        std::vector<std::string> cells;
        std::istringstream fields(row);
        for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
        return cells;
    }
    // `almavor zmanim` for the same days: one map of column to text per day.
    std::vector<std::map<std::string, std::string>> ZmanimDays(std::vector<std::string> args) {
        // args is taken by value, so adding the command name does not touch the caller's vector.
        args.insert(args.begin(), "zmanim");
        EXPECT_EQ(Run(args), 0) << err_;
        const std::vector<std::string> rows = Rows();
        // Row 0 holds the column names and every later row is one day. A cell past the header's
        // width is dropped, and a missing cell leaves its name out of the map, so at() throws.
        const std::vector<std::string> names = Cells(rows.at(0));
        std::vector<std::map<std::string, std::string>> days;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const std::vector<std::string> cells = Cells(rows[r]);
            std::map<std::string, std::string> day;
            for (std::size_t i = 0; i < cells.size() && i < names.size(); ++i) day[names[i]] = cells[i];
            days.push_back(day);
        }
        return days;
    }
    // "7:05" or "7:05:09" as the table writes it: "7 :05".
    static std::string TableTime(const std::string& time) {
        // "7:05" gives hours "7", padded to "7 ", then ":05" is appended: "7 :05". "17:05" stays
        // as it is, and "7:05:09" becomes "7 :05:09".
        const std::size_t colon = time.find(':');
        std::string hours = time.substr(0, colon);
        if (hours.size() < 2) hours += ' ';
        return hours + time.substr(colon);
    }
};

// Each cell of `almavor table` is the figure of `almavor zmanim` for that
// day and column, for several opinions, with and without the seconds and the
// summer hours.
TEST_F(TableCommand, SameFiguresAsTheZmanimCommand) {
    struct Case {
        const char* what;
        std::vector<std::string> tableOptions, zmanimOptions;
        // The table column is an index into Cells of a table row, where cell 0 is the day's label.
        std::vector<std::pair<int, const char*>> columns;  // table column -> zmanim column
    } cases[] = {
        {"Or Méïr, winter hours",
         {},
         {"--summer", "0"},
         {{1, "heureA"}, {2, "heureT"}, {3, "heureL"}, {4, "heureCH1"}, {5, "heureCH2"}, {6, "heureTA1"},
          {7, "heureTA2"}, {8, "heureH"}, {9, "heureMG"}, {10, "heureMK"}, {11, "heureP"}, {12, "entry"},
          {13, "heure2P"}, {14, "heureC"}, {15, "heureTSE"}, {16, "heureSOR"}, {17, "heureN"}}},
        {"Beth Din, summer hours of the table, seconds",
         {"--summer-dates", "--seconds", "--opinion", "Beth Din (France)"},
         {"--seconds", "--opinion", "Beth Din (France)"},
         {{1, "heureA"}, {3, "heureL"}, {14, "heureC"}, {15, "heureTSE"}, {17, "heureN"}}},
        {"Bureau des Longitudes",
         {"--opinion", "Bureau des Longitudes"},
         {"--summer", "0", "--opinion", "Bureau des Longitudes"},
         {{1, "heureA"}, {2, "heureT"}, {4, "heureL"}, {5, "heureH"}, {6, "heureC"}, {7, "heureTSE"},
          {8, "heureSOR"}, {9, "heureN"}}},
        {"Maguen Abraham, chosen columns",
         {"--opinion", "Maguen Abraham (pavé)", "--columns", "1,3,15-17"},
         {"--summer", "0", "--opinion", "Maguen Abraham (pavé)"},
         {{1, "heureA"}, {2, "heureL"}, {3, "heureTSE"}, {4, "heureSOR"}, {5, "heureN"}}},
    };
    // Each case runs zmanim and table over the same fourteen days and compares only the listed
    // columns.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 23 March to 5 April inclusive is fourteen days, which the size checks below expect.
        std::vector<std::string> zmanim{"--place", "Paris", "--from", "2026-03-23", "--to", "2026-04-05"};
        // When the table runs without --summer-dates, the zmanim side adds --summer 0 so both use
        // the same hours. The Beth Din case gives --summer-dates to the table and no --summer to
        // zmanim.
        zmanim.insert(zmanim.end(), c.zmanimOptions.begin(), c.zmanimOptions.end());
        const auto days = ZmanimDays(zmanim);
        ASSERT_EQ(days.size(), 14u);

        // --all-entries is passed to every table run here and in the tossefet test, so the rows
        // the tests read are present in the output.
        std::vector<std::string> table{"table", "--place", "Paris", "--from", "2026-03-23", "--to", "2026-04-05",
                                       "--all-entries"};
        table.insert(table.end(), c.tableOptions.begin(), c.tableOptions.end());
        ASSERT_EQ(Run(table), 0) << err_;
        const std::vector<std::string> rows = Rows();
        // There is one row per day under the headings, and no other rows.
        ASSERT_EQ(rows.size(), kHeaderLines + 14);
        for (std::size_t d = 0; d < 14; ++d) {
            const std::vector<std::string> cells = Cells(rows[kHeaderLines + d]);
            SCOPED_TRACE(rows[kHeaderLines + d]);
            // In the Maguen Abraham case, --columns 1,3,15-17 packs the chosen columns in order.
            // Table columns 1 to 5 therefore hold what columns 1, 3, 15, 16 and 17 hold in the
            // first case.
            for (const auto& [column, name] : c.columns)
                EXPECT_EQ(cells.at(column), TableTime(days[d].at(name))) << name;
        }
    }
}

// The three commands take the tossefet of the place as the windows do: 40
// minutes in Jerusalem (spelled "JÉRUSALEM" in the places file, asked for
// in any case, with or without the accent), 20 elsewhere in Israel, 18
// elsewhere. Friday 27 March 2026.
TEST_F(TableCommand, PlaceRulesOfTheTossefetInEveryCommand) {
    // Spaces are removed first, so the table's "7 :05" and the zmanim "7:05" both give 7*60+5 =
    // 425. Any seconds after the minutes are ignored.
    const auto minutes = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        const std::size_t colon = text.find(':');
        return std::stoi(text.substr(0, colon)) * 60 + std::stoi(text.substr(colon + 1, 2));
    };
    const struct {
        const char* place;
        int tossefet;
    } cases[] = {{"JERUSALEM", 40}, {"Jérusalem", 40}, {"jérusalem", 40}, {"HAIFA", 20}, {"Paris", 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // --from alone asks for a single day.
        const auto days = ZmanimDays({"--place", c.place, "--from", "2026-03-27", "--summer", "0"});
        ASSERT_EQ(days.size(), 1u);
        const std::string entry = days[0].at("entry");
        EXPECT_EQ(minutes(days[0].at("heureC")) - minutes(entry), c.tossefet) << "zmanim";

        // With --columns 12,14 only those two columns follow the label, at cells 1 and 2.
        ASSERT_EQ(Run({"table", "--place", c.place, "--from", "2026-03-27", "--columns", "12,14", "--all-entries"}), 0)
            << err_;
        const std::vector<std::string> cells = Cells(Rows().at(kHeaderLines));
        EXPECT_EQ(minutes(cells.at(2)) - minutes(cells.at(1)), c.tossefet) << "table";

        // The calendar's note of the Friday gives the same entry.
        ASSERT_EQ(Run({"calendar", "--year", "2026", "--place", c.place}), 0) << err_;
        // The note is built from the zmanim entry time. "18:52" gives "E.CH:18.52", and the hours
        // come from minutes()/60, so there is no padding space.
        const std::string note = "E.CH:" + std::to_string(minutes(entry) / 60) + "." + entry.substr(entry.find(':') + 1, 2);
        const std::vector<std::string> rows = Rows();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& r) {
            // Only the row that starts with that Friday's label has to carry the note.
            return r.rfind("Vendredi 27 Mars", 0) == 0 && r.find(note) != std::string::npos;
        })) << "calendar: " << note;
    }
}

TEST_F(TableCommand, PolarDayAndFullYear) {
    // --from alone gives one row. At Tromso on that day the row holds the message and no time, so
    // it has no ':'.
    ASSERT_EQ(Run({"table", "--place", "Tromso", "--from", "2026-06-21"}), 0) << err_;
    std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), kHeaderLines + 1);
    EXPECT_NE(rows.back().find("Le soleil est toujours au-dessus de l'horizon"), std::string::npos);
    EXPECT_EQ(rows.back().find(':'), std::string::npos);

    ASSERT_EQ(Run({"table", "--place", "Paris", "--from", "2026-01-01", "--to", "2026-12-31"}), 0) << err_;
    // 2026 is not a leap year, so a full year is 365 rows.
    EXPECT_EQ(Rows().size(), kHeaderLines + 365);
    ASSERT_EQ(Run({"table", "--place", "Paris", "--from", "2026-01-01", "--to", "2026-12-31", "--step", "5"}), 0);
    // A step of 5 keeps days 1, 6, …, 361 of the 365, which is 73 rows.
    EXPECT_EQ(Rows().size(), kHeaderLines + 73);
    ASSERT_EQ(Run({"table", "--place", "Paris", "--hebrew-year", "5787", "--days", "6"}), 0) << err_;
    rows = Rows();
    // 383 days are 54 weeks and 5 days, so one weekday falls 54 or 55 times; the test only needs
    // the lower bound.
    EXPECT_GE(rows.size(), kHeaderLines + 54);  // a leap year of 383 days
    EXPECT_EQ(rows[kHeaderLines].substr(0, 11), " 07 Tichri ");  // 1 Tichri is Chabbat 12 September 2026
}

TEST_F(TableCommand, DecimalLineAndHelp) {
    ASSERT_EQ(Run({"table", "--place", "Paris", "--from", "2026-06-21", "--decimal"}), 0) << err_;
    const std::vector<std::string> cells = Cells(Rows().back());
    // The decimal layout gives the same cell count to the day row and to the last heading row
    // checked below.
    ASSERT_EQ(cells.size(), 11u);  // label, eight times, right ascension and declination
    EXPECT_EQ(cells[0], " 21 Juin");
    // The --decimal option writes times as decimal numbers, not as h:mm text.
    EXPECT_EQ(cells[3].substr(0, 4), "4.78");
    EXPECT_EQ(Cells(Rows()[kHeaderLines - 1]).size(), 11u);
    EXPECT_EQ(Run({"table", "--help"}), 0);
    EXPECT_NE(out_.find("--columns"), std::string::npos);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out_.find("table --place"), std::string::npos);
}

TEST_F(TableCommand, WritesTheWorkbookBesideTheLines) {
    const std::string path = (home_.path() / "janvier.xlsx").string();
    // The workbook is written in addition to the printed lines, which are still counted below.
    ASSERT_EQ(Run({"table", "--place", "Paris", "--from", "2026-01-01", "--to", "2026-01-31", "--xlsx", path,
                   "--workbook", "14"}),
              0)
        << err_;
    EXPECT_EQ(Rows().size(), kHeaderLines + 31);
    std::ifstream file(path, std::ios::binary);
    std::string magic(2, '\0');
    file.read(magic.data(), 2);
    // "PK" is the signature at the start of a zip archive, and an .xlsx file is one.
    EXPECT_EQ(magic, "PK");  // a zipped workbook, as spreadsheets expect
}

TEST_F(TableCommand, RefusedOptions) {
    // Every case appends its options to this valid base, so the only thing wrong is what the case
    // adds.
    const std::vector<std::string> base{"table", "--place", "Paris", "--from", "2026-01-01", "--to", "2026-01-31"};
    struct Case {
        std::vector<std::string> extra;
        const char* message;
    } cases[] = {
        {{"--seconds", "--decimal"}, "s'excluent"},
        {{"--columns", "0"}, "--columns"},
        {{"--columns", "20"}, "--columns"},
        {{"--columns", "5-3"}, "--columns"},
        {{"--columns", "1,,2"}, "--columns"},
        {{"--step", "0"}, "--step"},
        {{"--step", "32"}, "--step"},
        {{"--days", "lundi"}, "--days"},
        {{"--layout", "grid"}, "--layout"},
        {{"--opinion", "Inconnu"}, "--opinion"},
        {{"--xlsx", "/nonexistent-folder/t.xlsx"}, "--xlsx"},
        {{"--workbook", "graphs"}, "--workbook"},
        {{"--xlsx", "t.xlsx", "--workbook", "pie"}, "--workbook"},
        {{"--step", "3", "--xlsx", "t.xlsx"}, "incrément"},
        {{"--to", "2025-01-01"}, "précède"},
        {{"--frobnicate"}, "inconnue"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = base;
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        SCOPED_TRACE(c.extra.front());
        // A refusal returns 2, prints nothing on standard output, and names the cause on error
        // output.
        EXPECT_EQ(Run(args), 2);
        EXPECT_TRUE(out_.empty());
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    }
}

}  // namespace
}  // namespace almavor::cli
