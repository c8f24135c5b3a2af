/*
 * Tests the `zmanim`, `day` and `feasts` commands against a small shipped place list and a
 * summer-time file for France. They check the columns of the zmanim output, the summer-time
 * change, coordinates given directly, and polar days. Bad arguments and bad values in data files
 * must return kExitUsage, print nothing, and name the option, or the file and line. Another test
 * snapshots the program folder after a first run to check that commands which only read leave it
 * unchanged. The day texts that `day` prints are matched line by line.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "test_folder.h"
#include "command_fixture.h"

namespace almavor::cli {
namespace {

using testing_support::TestFolder;

// The command works in its own program folder, filled from a small shipped set.
class ZmanimCommand : public CommandTest {
protected:
    // LENS and VALENS both end in "ENS", and the two SAINT-DENIS entries differ only by
    // department. This lets the search tests check whole-name matching and ambiguous names.
    void SetUp() override {
        shipped_.Write("lieu.cal",
                       "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n"
                       "LENS (62)\t\tFrance\t50°26'N\t02°50'E\t1\r\n"
                       "VALENS\t\tFrance\t44°05'N\t04°05'E\t1\r\n"
                       "TROMSO\t\tNorvège\t69°39'N\t18°57'E\t1\r\n"
                       "SAINT-DENIS (974)\t\tFrance\t20°53'S\t55°27'E\t4\r\n"
                       "SAINT-DENIS (93)\t\tFrance\t48°56'N\t02°21'E\t1\r\n");
        shipped_.Write("h_France.txt", "dim\t3\t31\t02:00\t2024\t1\r\ndim\t10\t27\t03:00\t2024\t0\r\n");
        CommandTest::SetUp();
    }
    static std::vector<std::string> Cells(const std::string& row) {
        std::vector<std::string> cells;
        std::istringstream fields(row);
        for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
        // getline yields no empty field after a final tab, so one is added. "a\t" gives {"a", ""},
        // which keeps the cell count of a row whose last column is blank.
        if (!row.empty() && row.back() == '\t') cells.push_back("");
        return cells;
    }
};

TEST_F(ZmanimCommand, PlaceByNameWithSummerTimeFromTheTable) {
    ASSERT_EQ(Run({"zmanim", "--place", "Paris", "--from", "2024-10-26", "--to", "2024-10-27"}), kExitOk) << err_;
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const auto header = Cells(rows[0]);
    // Six leading columns, 2 * 18 time columns and two more make 44, and the last of them is
    // entry.
    ASSERT_EQ(header.size(), 6u + 2 * 18 + 2);
    EXPECT_EQ(header[6], "heureA_ut");
    EXPECT_EQ(header[11], "heureL");
    EXPECT_EQ(header.back(), "entry");
    const auto saturday = Cells(rows[1]), sunday = Cells(rows[2]);
    // A row is expected for each of the two days; cell 4 shows whether summer time applies that
    // day.
    EXPECT_EQ(saturday[3], "7");
    EXPECT_EQ(saturday[4], "1");  // summer time ends on the 27th
    EXPECT_EQ(sunday[4], "0");
    EXPECT_EQ(saturday[11].substr(0, 2), "8:");   // sunrise after eight in summer time
    EXPECT_EQ(sunday[11].substr(0, 2), "7:");
    // Column 10 must barely move across the change while the local column moves by an hour, so the
    // difference lies only in the summer-time offset.
    EXPECT_NEAR(std::stod(saturday[10]), std::stod(sunday[10]), 0.05);  // universal time moves little
    // The first run filled the home folder from the shipped files.
    EXPECT_TRUE(home_.Read("lieu.cal").size() > 0);  // the program folder was filled
}

TEST_F(ZmanimCommand, CoordinatesSecondsAndPolarDays) {
    ASSERT_EQ(Run({"zmanim", "--lat", "48°52'N", "--lon", "02°20'E", "--gmt", "1", "--from", "2024-06-21",
                   "--summer", "1", "--seconds"}),
              kExitOk)
        << err_;
    EXPECT_EQ(Cells(Rows()[1])[11], "5:47:03");
    ASSERT_EQ(Run({"zmanim", "--place", "TROMSO", "--from", "2024-06-21", "--summer", "1"}), kExitOk);
    const auto polar = Cells(Rows()[1]);
    EXPECT_EQ(polar[5], "Le soleil est toujours au-dessus de l'horizon");
    // A blank time still counts as a cell, through the trailing-tab rule of Cells, so the polar
    // row keeps the full width.
    EXPECT_EQ(polar[11], "");
    EXPECT_EQ(polar.size(), 6u + 2 * 18 + 2);
}

TEST_F(ZmanimCommand, RefusedInput) {
    struct Case {
        std::vector<std::string> args;
        const char* inMessage;
    };
    const Case cases[] = {
        {{"zmanim", "--place", "LENS (62)"}, "--from"},
        {{"zmanim", "--place", "ENS", "--from", "2024-1-1"}, "introuvable"},
        {{"zmanim", "--place", "SAINT-DENIS", "--from", "2024-1-1"}, "plusieurs lieux"},
        {{"zmanim", "--lat", "48°52'X", "--lon", "02°20'E", "--gmt", "1", "--from", "2024-1-1"},
         "Veuillez définir la latitude"},
        {{"zmanim", "--lat", "48°52'N", "--lon", "02°20'E", "--gmt", "ed", "--from", "2024-1-1"},
         "Veuillez définir la valeur du gmt"},
        {{"zmanim", "--place", "PARIS", "--from", "2024-2-30"}, "jour 30"},
        {{"zmanim", "--place", "PARIS", "--from", "2024-1-1", "--tossefet", "3"}, "--tossefet"},
        {{"zmanim", "--place", "PARIS", "--from", "2024-1-1", "--refraction", "x"}, "--refraction"},
        {{"zmanim", "--place", "PARIS", "--from", "2024-1-1", "--frobnicate"}, "inconnue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inMessage);
        EXPECT_EQ(Run(c.args), kExitUsage);
        EXPECT_EQ(out_, "");
        EXPECT_NE(err_.find(c.inMessage), std::string::npos) << err_;
    }
    // The department number may be given or not; the whole name must match.
    EXPECT_EQ(Run({"zmanim", "--place", "saint-denis (974)", "--from", "2024-1-1"}), kExitOk) << err_;
    EXPECT_EQ(Run({"zmanim", "--place", "LENS", "--from", "2024-1-1"}), kExitOk) << err_;
    EXPECT_EQ(Cells(Rows()[1]).size(), 6u + 2 * 18 + 2);
}

TEST_F(ZmanimCommand, OptionsOutsideTheirRangeAreRefusedNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::vector<const char*> inMessage;
    };
    const std::vector<std::string> paris = {"--lon", "2.3E", "--from", "2025-1-1"};
    // front is taken by value: "zmanim" goes before it and the Paris longitude and date after it,
    // so args[2] in the trace is the value of the first option.
    const auto with = [&](std::vector<std::string> front) {
        front.insert(front.begin(), "zmanim");
        front.insert(front.end(), paris.begin(), paris.end());
        return front;
    };
    const Case cases[] = {
        {with({"--lat", "95N", "--gmt", "1"}), {"--lat", "latitude", "« 95 »"}},
        {with({"--lat", "48.8N", "--gmt", "30"}), {"--gmt", "décalage GMT", "« 30 »"}},
        {with({"--lat", "48.8N", "--gmt", "1e300"}), {"--gmt", "décalage GMT"}},
        {with({"--lat", "48.8N", "--gmt", "100"}), {"--gmt", "décalage GMT"}},
        {with({"--lat", "48.8N", "--gmt", "-500000000"}), {"--gmt", "décalage GMT"}},
        {with({"--lat", "abc", "--gmt", "1"}), {"--lat", "Veuillez définir la latitude abc Nord (N)"}},
        {with({"--lat", "4x.8N", "--gmt", "1"}), {"--lat", "'4x.8'"}},
        {{"zmanim", "--lat", "48.8N", "--lon", "181E", "--gmt", "1", "--from", "2025-1-1"}, {"--lon", "longitude"}},
        {{"zmanim", "--lat", "48.8N", "--lon", "2.3X", "--gmt", "1", "--from", "2025-1-1"},
         {"--lon", "Veuillez définir la longitude"}},
        {{"zmanim", "--place", "PARIS", "--from", "2025-1-1", "--refraction", "1e9"}, {"--refraction", "réfraction"}},
        {{"zmanim", "--place", "PARIS", "--from", "2025-1-1", "--opinion", "Rabbi Inconnu"},
         {"--opinion", "« Rabbi Inconnu »", "\"Or Méïr\"", "\"Beth Din (France)\"", "\"Bureau des Longitudes\""}},
        {{"zmanim", "--place", "PARIS", "--from", "2025-1-1", "--opinion", ""}, {"--opinion", "avis possibles"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inMessage.front() + std::string(" ") + c.args[2]);
        EXPECT_EQ(Run(c.args), kExitUsage);
        EXPECT_EQ(out_, "");
        for (const char* part : c.inMessage) EXPECT_NE(err_.find(part), std::string::npos) << err_;
    }
    // Names are matched without regard to case or accents.
    ASSERT_EQ(Run({"zmanim", "--place", "PARIS", "--from", "2025-1-1", "--opinion", "beth din (france)"}), kExitOk) << err_;
    ASSERT_EQ(Run({"zmanim", "--place", "PARIS", "--from", "2025-1-1", "--opinion", "Or Meir"}), kExitOk) << err_;
}

TEST_F(ZmanimCommand, BadValuesInTheDataFilesAreRefusedNamingTheField) {
    // Places with GMT offsets out of range, and one in a country whose summer-time file is bad,
    // check that values read from data files are checked like typed options.
    shipped_.Write("lieu_all.cal", "NULLEPART\t\tFrance\t48°52'N\t02°20'E\t1e300\r\n"
                                   "TRESLOIN\t\tFrance\t48°52'N\t02°20'E\t500000000\r\n"
                                   "BADLAND\t\tTestland\t48°52'N\t02°20'E\t1\r\n");
    shipped_.Write("h_Testland.txt", "dim\t21474837\t30\t02:00\t2025\t1\r\ndim\t10\t26\t03:00\t2025\t0\r\n");
    EXPECT_EQ(Run({"zmanim", "--place", "NULLEPART", "--from", "2025-1-1"}), kExitUsage);
    EXPECT_NE(err_.find("décalage GMT : « 1e300 »"), std::string::npos) << err_;
    EXPECT_EQ(Run({"zmanim", "--place", "TRESLOIN", "--from", "2025-1-1", "--opinion", "Rav Rottenberg"}), kExitUsage);
    EXPECT_NE(err_.find("décalage GMT"), std::string::npos) << err_;
    EXPECT_EQ(Run({"zmanim", "--place", "BADLAND", "--from", "2025-1-1"}), kExitUsage);
    // The error names the summer-time file and the line that failed.
    EXPECT_NE(err_.find("h_Testland.txt, ligne 1"), std::string::npos) << err_;
    // The current place file, read by `day` as the home page reads it at start.
    home_.Write("lieu_acc.cal", "LOIN\tFrance\t48°52'N\t02°20'E\t500000000\tRav_Rottenberg\t1\tlieu.cal\t\r\n");
    EXPECT_EQ(Run({"day", "2025-1-1"}), kExitUsage);
    EXPECT_NE(err_.find("décalage GMT"), std::string::npos) << err_;
}

// Every file of a folder with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Snapshot(
    const std::filesystem::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
    // Keys are paths relative to the folder, so two snapshots of the same folder compare equal.
    // Directories get size 0, since file_size applies only to regular files. Any file that is
    // added, removed, resized or rewritten changes the map.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        files[e.path().lexically_relative(folder).string()] = {e.is_regular_file() ? e.file_size() : 0,
                                                              e.last_write_time()};
    return files;
}

TEST_F(ZmanimCommand, CommandsThatOnlyReadLeaveTheProgramFolderAsItIs) {
    // The first run fills the folder from the shipped data, as the program's first start does.
    ASSERT_EQ(Run({"zmanim", "--place", "Paris", "--from", "2025-3-28"}), kExitOk) << err_;
    struct Case {
        const char* label;
        const char* currentPlace;  // nullptr: no current place file
    };
    const Case cases[] = {
        {"missing current place", nullptr},
        {"unfilled current place", "AA Ville ?\tEdit\t\t\t\t\t\t\r\n"},
        {"current place", "LENS (62)\tFrance\t50°26'N\t02°50'E\t1\tOr Méïr\t1\tlieu.cal\t\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts without a current place file, and the file is written again only if the
        // case has one.
        std::filesystem::remove(home_.path() / "lieu_acc.cal");
        if (c.currentPlace) home_.Write("lieu_acc.cal", c.currentPlace);
        const auto before = Snapshot(home_.path());
        const std::vector<std::vector<std::string>> commands = {
            {"day", "2025-03-30"},
            {"day", "2025-03-30", "--place", "Paris"},
            {"zmanim", "--place", "Paris", "--from", "2025-3-28", "--to", "2025-4-2"},
            {"zmanim", "--lat", "48.8N", "--lon", "2.3E", "--gmt", "1", "--country", "France", "--from", "2025-3-28"},
            {"feasts", "--year", "5785"},
        };
        for (const auto& command : commands) {
            SCOPED_TRACE(command[0] + " " + command[1]);
            EXPECT_EQ(Run(command), kExitOk) << err_;
            // Each command is compared with the snapshot taken before the first, so a write by any
            // one of them fails here.
            EXPECT_EQ(Snapshot(home_.path()), before);
        }
        // The current place file is neither created when missing nor deleted when present.
        EXPECT_EQ(std::filesystem::exists(home_.path() / "lieu_acc.cal"), c.currentPlace != nullptr);
    }
}

TEST_F(ZmanimCommand, DayTextsOfTheMainWindow) {
    ASSERT_EQ(Run({"day", "2024-10-03", "--place", "Paris"}), kExitOk) << err_;
    EXPECT_NE(out_.find("date_hebraique\t1 Tichri 5785\n"), std::string::npos) << out_;
    EXPECT_NE(out_.find("note_du_jour\tRoch-Hachana-5785  *** CHANA TOVA***\n"), std::string::npos) << out_;
    EXPECT_NE(out_.find("libelle\tCe jour j1 Roch-Hachana "), std::string::npos) << out_;
    EXPECT_NE(out_.find("tachlikh\tTachlikh\n"), std::string::npos) << out_;
    EXPECT_NE(out_.find("ligne_hebraique\tשנה טובה"), std::string::npos) << out_;
    ASSERT_EQ(Run({"day", "2024-06-21", "--place", "TROMSO"}), kExitOk) << err_;
    EXPECT_NE(out_.find("message\tLe soleil est toujours au-dessus de l'horizon\n"), std::string::npos) << out_;
    EXPECT_NE(out_.find("libelle\tVeille de Chabbat   ==> Entrée de Chabbat : --.-- \n"), std::string::npos) << out_;
    // An impossible date returns kExitUsage and prints nothing on standard output.
    EXPECT_EQ(Run({"day", "2024-02-30"}), kExitUsage);
    EXPECT_EQ(out_, "");
}

TEST_F(ZmanimCommand, DayNotesOfChangeDaysAndOfTheWeek) {
    struct Case {
        const char* label;
        const char* date;
        const char* found;   // a line of the output
        const char* absent;  // a text the output must not hold, or ""
    };
    const Case cases[] = {
        {"summer time starts", "2024-03-31", "changement_heure\tHeure d'été (+1h)\n", ""},
        {"summer time ends", "2024-10-27", "changement_heure\tHeure d'hiver (-1h)\n", ""},
        {"an ordinary day", "2024-10-28", "date_hebraique\t26 Tichri 5785\n", "changement_heure"},
        {"Tou Bichvat, the Thursday after Bechala'h", "2025-02-13",
         "fete_des_garcons\tTou Bichvat et Fête des garçons\n", ""},
        {"Roch-Hachana later in the week", "2024-10-02", "ligne_hebraique\tשנה טובה\n", "ברוכים הבאים"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(Run({"day", c.date, "--place", "Paris"}), kExitOk) << err_;
        EXPECT_NE(out_.find(c.found), std::string::npos) << out_;
        // An empty absent text means the case checks only what must be found.
        if (*c.absent) {
            EXPECT_EQ(out_.find(c.absent), std::string::npos) << out_;
        }
    }
}

}  // namespace
}  // namespace almavor::cli
