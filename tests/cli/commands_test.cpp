#include "commands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace almavor::cli {
namespace {

struct Result {
    int status;
    std::string out, err;
};

Result RunWith(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = Run(args, {in, out, err}, [] { return CivilDate{2026, 12, 14}; });
    return {status, out.str(), err.str()};
}

constexpr const char* kHeader =
    "civil_year\tcivil_month\tcivil_day\tcalendar\tweekday\theb_year\theb_month\theb_day\n";

TEST(ConvertCommand, OneDateEachWay) {
    EXPECT_EQ(RunWith({"convert", "--hebrew", "1-1-1"}).out, std::string(kHeader) + "-3760\t10\t7\tJ\t2\t1\t1\t1\n");
    EXPECT_EQ(RunWith({"convert", "--civil", "-3760-10-7"}).out, std::string(kHeader) + "-3760\t10\t7\tJ\t2\t1\t1\t1\n");
    // The row shows the date that was converted: 5 October 1582 is read as the 15th.
    EXPECT_EQ(RunWith({"convert", "--civil", "1582-10-5"}).out,
              std::string(kHeader) + "1582\t10\t15\tG\t6\t5343\t1\t19\n");
}

TEST(ConvertCommand, ReadsLinesFromStandardInput) {
    const Result r = RunWith({"convert"}, "c 2024 10 3\r\n\nh 5784 7 14\nc 1582 10 14\n");
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.out, std::string(kHeader) + "2024\t10\t3\tG\t5\t5785\t1\t1\n"
                                            "2024\t3\t24\tG\t1\t5784\t7\t14\n"
                                            "1582\t10\t4\tJ\t5\t5343\t1\t18\n");
}

TEST(ConvertCommand, BadInputNamesTheFieldAndPrintsNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string inMessage;
    };
    const Case cases[] = {
        {{"convert", "--hebrew", "5785-7-1"}, "", "Adar II"},
        {{"convert", "--hebrew", "5784-2-30"}, "", "jour hébraïque 30"},
        {{"convert", "--hebrew", "25001-1-1"}, "", "année hébraïque 25001"},
        {{"convert", "--hebrew", "5785-14-1"}, "", "mois hébraïque 14"},
        {{"convert", "--civil", "2023-2-29"}, "", "jour civil 29"},
        {{"convert", "--civil", "2023-13-1"}, "", "mois civil 13"},
        {{"convert", "--civil", "1582-10-10"}, "", "octobre 1582"},
        {{"convert", "--civil", "-3761-12-31"}, "", "année civile -3761"},
        {{"convert", "--civil", "21241-1-1"}, "", "année civile 21241"},
        {{"convert", "--civil", "2024/10/03"}, "", "illisible"},
        {{"convert", "--civil", "99999999999999999-1-1"}, "", "illisible"},
        {{"convert", "--julian", "2024-10-3"}, "", "--julian"},
        {{"convert"}, "c 2024 10 3\nx 1 2 3\n", "ligne 2"},
        {{"convert"}, "c 2024 10 3\nh 5785 7 1\n", "ligne 2"},
        {{"dates", "--civil", "2024-10-3"}, "", "arguments"},
        {{"dates", "--hebrew", "5785-2-1", "5785-1-1"}, "", "précède"},
        {{"years", "0", "3"}, "", "année hébraïque 0"},
        {{"molad", "5785", "x"}, "", "illisible"},
        {{"year", "25001"}, "", "25001"},
        {{"frobnicate"}, "", "inconnue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Result r = RunWith(c.args, c.input);
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(DatesCommand, CivilWalkCrossesTheReform) {
    const Result r = RunWith({"dates", "--civil", "1582-10-3", "1582-10-16"});
    EXPECT_EQ(r.out, std::string(kHeader) + "1582\t10\t3\tJ\t4\t5343\t1\t17\n"
                                            "1582\t10\t4\tJ\t5\t5343\t1\t18\n"
                                            "1582\t10\t15\tG\t6\t5343\t1\t19\n"
                                            "1582\t10\t16\tG\t7\t5343\t1\t20\n");
}

TEST(DatesCommand, HebrewWalkOverAdarOfACommonYear) {
    const Result r = RunWith({"dates", "--hebrew", "5785-6-29", "5785-8-1"});
    EXPECT_EQ(r.out, std::string(kHeader) + "2025\t3\t29\tG\t7\t5785\t6\t29\n"
                                            "2025\t3\t30\tG\t1\t5785\t8\t1\n");
}

TEST(YearsCommand, CharacteristicsAndMoladOfTichri) {
    const Result r = RunWith({"years", "5784", "5785"});
    EXPECT_EQ(r.status, kExitOk);
    const auto firstRow = r.out.find('\n') + 1;
    EXPECT_EQ(r.out.substr(firstRow), "5784\t1\t383\t7\t2023\t9\t16\tG\t29\t29\t5\t6\t11\t49\t0\n"
                                      "5785\t0\t355\t5\t2024\t10\t3\tG\t30\t30\t7\t5\t9\t21\t13\n");
}

TEST(MoladCommand, MonthsOfACommonYear) {
    const Result r = RunWith({"molad", "5785", "5785"});
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 13);  // header and twelve months
    EXPECT_NE(r.out.find("5785\t1\t5\t3\t21\t13\t5\t9\t2024\t10\t3\tG\t5785\t1\t1\n"), std::string::npos);
    EXPECT_NE(r.out.find("5785\t8\t7\t7\t46\t1\t7\t13\t2025\t3\t29\tG\t5785\t6\t29\n"), std::string::npos);
    EXPECT_EQ(r.out.find("5785\t7\t"), std::string::npos);
}

TEST(YearCommand, FrenchReport) {
    const Result r = RunWith({"year", "5769"});
    EXPECT_EQ(r.status, kExitOk);
    for (const char* line : {"L'année 5769 est du type GA KA H\n", "Commune  12 mois : 354 jours\n",
                             "Bircat HA'HAMA : Mercredi 8 Avril 2009\n", "1re année du cycle de Chemita\n", "1re année du 207e cycle solaire\n",
                             "12e année du 304e cycle lunaire\n", "Simane : גכה"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
    EXPECT_NE(r.out.find("TICHRI  Mardi     7  Octobre   2008  à 3h00mn"), std::string::npos) << r.out;
}

TEST(ReadingsCommand, RowsOfSaturdays) {
    const Result r = RunWith({"readings", "5785", "5785"});
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_NE(r.out.find("2024\t10\t26\tG\t5785\t1\t24\t51\tBerèchit\t\t\t1\n"), std::string::npos);
    EXPECT_NE(r.out.find("2024\t12\t28\tG\t5785\t3\t27\t16\t'Hanouka\tMikets\t\t10\n"), std::string::npos);
    EXPECT_NE(r.out.find("2025\t5\t3\tG\t5785\t9\t5\t77\tTazria\tMetsora\t\t27+28\n"), std::string::npos);
    EXPECT_NE(r.out.find("2025\t3\t8\tG\t5785\t6\t8\t70\tTetsavè\t\tZakhor\t20\n"), std::string::npos);
    EXPECT_NE(r.out.find("2025\t4\t19\tG\t5785\t8\t21\t10\tPessa'h\t\t\t\n"), std::string::npos);
    EXPECT_EQ(RunWith({"readings", "5785", "5784"}).status, kExitUsage);
}

TEST(FeastsCommand, ListAndRows) {
    const Result list = RunWith({"feasts", "--year", "5785", "--mode", "fasts"});
    EXPECT_EQ(list.status, kExitOk);
    EXPECT_NE(list.out.find("    L'année 5785 est du type HA CHA A"), std::string::npos);
    EXPECT_NE(list.out.find("    JEÛNES JUIFS : Année hébraïque 5785 ---> 2024 / 2025\n"), std::string::npos);
    EXPECT_NE(list.out.find("    Jeûne Guedalia-    5785   :  Dimanche  6  Octobre   2024  --->  4 Tichri \n"),
              std::string::npos);
    const Result rows = RunWith({"feasts", "--year", "5785", "--israel", "--tsv", "--filter", "Atseret"});
    EXPECT_EQ(rows.out, "index\tmark\tname\tcivil_year\tcivil_month\tcivil_day\tcalendar\tweekday\theb_year\theb_month\theb_day\n"
                        "31\tF\tC.Atseret S.Tora\t2024\t10\t24\tG\t5\t5785\t1\t22\n");
    EXPECT_EQ(RunWith({"feasts", "--year", "25001"}).status, kExitUsage);
    EXPECT_EQ(RunWith({"feasts", "--year", "5785", "--mode", "all"}).status, kExitUsage);
}

TEST(TodayCommand, BothDatesInFrench) {
    EXPECT_EQ(RunWith({"today"}).out, "Lundi 14 Décembre 2026\nLundi 4 Tevet 5787\n");
}

TEST(Help, EveryCommandHasHelp) {
    for (const char* command : {"convert", "dates", "years", "molad", "year", "today", "zmanim", "readings", "feasts"}) {
        const Result r = RunWith({command, "--help"});
        EXPECT_EQ(r.status, kExitOk) << command;
        EXPECT_NE(r.out.find(std::string("almavor ") + command), std::string::npos) << command;
    }
    EXPECT_EQ(RunWith({}).status, kExitUsage);
    EXPECT_EQ(RunWith({"--help"}).status, kExitOk);
}

}  // namespace
}  // namespace almavor::cli
