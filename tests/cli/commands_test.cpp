/*
 * Runs each command of cli::Run on string streams and compares its tab-separated rows or French
 * text exactly. RunWith fixes today at 14 December 2026 so that dated output does not change. Two
 * stream buffers test the streaming path: CountingSink measures every write without keeping the
 * output, and LineSource builds a long input only as it is read. With them, tests check that long
 * tables are written in bounded blocks and that convert answers before its input is used up. Every
 * refused input must return kExitUsage, write nothing to the output and produce a one-line
 * message, with bytes that are not text escaped.
 */
#include "commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>

#include "calendar_state.h"
#include "feast_list.h"

namespace almavor::cli {
namespace {

struct Result {
    int status;
    std::string out, err;
};

Result RunWith(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    // The clock is fixed, so "today" and the default years give the same answer on every run.
    const int status = Run(args, {in, out, err}, [] { return CivilDate{2026, 12, 14}; });
    return {status, out.str(), err.str()};
}

// Every table from convert and dates begins with this header. Weekday counts from 1 for Sunday, so
// Thursday 3 October 2024 gives 5.
constexpr const char* kHeader =
    "civil_year\tcivil_month\tcivil_day\tcalendar\tweekday\theb_year\theb_month\theb_day\n";

TEST(ConvertCommand, OneDateEachWay) {
    // 1 Tichri of year 1 is Julian 7 October -3760 (calendar J), weekday 2. Converting that civil
    // date back gives the same row.
    EXPECT_EQ(RunWith({"convert", "--hebrew", "1-1-1"}).out, std::string(kHeader) + "-3760\t10\t7\tJ\t2\t1\t1\t1\n");
    EXPECT_EQ(RunWith({"convert", "--civil", "-3760-10-7"}).out, std::string(kHeader) + "-3760\t10\t7\tJ\t2\t1\t1\t1\n");
    // The row shows the date that was converted: 5 October 1582 is read as the 15th.
    EXPECT_EQ(RunWith({"convert", "--civil", "1582-10-5"}).out,
              std::string(kHeader) + "1582\t10\t15\tG\t6\t5343\t1\t19\n");
}

TEST(ConvertCommand, ReadsLinesFromStandardInput) {
    // Each line is a letter (c or h) then year, month and day. A CRLF end and an empty line are
    // both accepted, and rows come out in input order.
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
    // Each case pairs its arguments or input with a piece of text its message must contain: the
    // field, the value, or the line number for input read line by line.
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
        // The message is exactly one line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Julian 4 October is followed directly by Gregorian 15 October. The weekday goes on from 5 to 6,
// with no day lost.
TEST(DatesCommand, CivilWalkCrossesTheReform) {
    const Result r = RunWith({"dates", "--civil", "1582-10-3", "1582-10-16"});
    EXPECT_EQ(r.out, std::string(kHeader) + "1582\t10\t3\tJ\t4\t5343\t1\t17\n"
                                            "1582\t10\t4\tJ\t5\t5343\t1\t18\n"
                                            "1582\t10\t15\tG\t6\t5343\t1\t19\n"
                                            "1582\t10\t16\tG\t7\t5343\t1\t20\n");
}

TEST(DatesCommand, HebrewWalkOverAdarOfACommonYear) {
    // 5785 is a common year (the "Adar II" case above refuses month 7). The walk therefore goes
    // from month 6 day 29 straight to month 8 day 1.
    const Result r = RunWith({"dates", "--hebrew", "5785-6-29", "5785-8-1"});
    EXPECT_EQ(r.out, std::string(kHeader) + "2025\t3\t29\tG\t7\t5785\t6\t29\n"
                                            "2025\t3\t30\tG\t1\t5785\t8\t1\n");
}

TEST(YearsCommand, CharacteristicsAndMoladOfTichri) {
    const Result r = RunWith({"years", "5784", "5785"});
    EXPECT_EQ(r.status, kExitOk);
    // Skips the header by starting after its first newline.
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
    // A last year before the first year is refused.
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
    // 14 December 2026 is a Monday, and is given here with its Hebrew date, 4 Tevet 5787.
    EXPECT_EQ(RunWith({"today"}).out, "Lundi 14 Décembre 2026\nLundi 4 Tevet 5787\n");
}

// An output that keeps nothing: it counts the bytes written, the largest
// single write, and what the input had handed out when the first write came.
class CountingSink : public std::streambuf {
public:
    // inputHanded points at a LineSource's counter, which it does not own. With nullptr,
    // inputAtFirstWrite stays 0.
    explicit CountingSink(const std::size_t* inputHanded = nullptr) : inputHanded_(inputHanded) {}
    std::size_t total = 0, largestWrite = 0, writes = 0;
    std::size_t inputAtFirstWrite = 0;
    std::string head;  // the first bytes, to check the rows

protected:
    // No put area is ever set, so each block the stream writes arrives here in one call and counts
    // as one write.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        Count(s, static_cast<std::size_t>(n));
        return n;
    }
    // Single characters arrive here instead; eof is passed through and not counted.
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            const char ch = static_cast<char>(c);
            Count(&ch, 1);
        }
        return c;
    }

private:
    // The first call records how much input had been handed out. head keeps only the first 4096
    // bytes, so a first write of 5000 bytes keeps 4096.
    void Count(const char* s, std::size_t n) {
        if (writes++ == 0 && inputHanded_) inputAtFirstWrite = *inputHanded_;
        if (head.size() < 4096) head.append(s, std::min(n, 4096 - head.size()));
        total += n;
        largestWrite = std::max(largestWrite, n);
    }
    const std::size_t* inputHanded_;
};

// An input of `lines` copies of one line, made as it is read.
class LineSource : public std::streambuf {
public:
    LineSource(std::string line, std::size_t lines) : line_(std::move(line)), left_(lines) {}
    std::size_t handed = 0;  // bytes handed to the reader so far

protected:
    // Each refill builds up to 256 copies of the line. With "c 2024 10 3\n" (12 bytes) that is
    // 3072 bytes. handed grows when a chunk is made ready, before the reader uses it. The get area
    // points into chunk_, so chunk_ is only rebuilt on the next underflow, after that area is used
    // up.
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        chunk_.clear();
        for (int i = 0; i < 256 && left_ > 0; ++i, --left_) chunk_ += line_;
        handed += chunk_.size();
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    std::string line_, chunk_;
    std::size_t left_;
};

TEST(Streaming, LongTablesGoOutInBlocksAsTheyAreMade) {
    struct Case {
        std::vector<std::string> args;
        std::size_t atLeast;  // bytes of the whole output
    };
    // Each case produces megabytes of output, far more than one block.
    const Case cases[] = {
        {{"dates", "--hebrew", "1-1-1", "4000-1-1"}, 30'000'000},
        {{"dates", "--civil", "1582-1-1", "4000-12-31"}, 20'000'000},
        {{"years", "1", "25000"}, 1'000'000},
        {{"molad", "1", "4000"}, 2'000'000},
        {{"feasts", "--year", "1", "--count", "2000", "--mode", "both"}, 5'000'000},
        {{"feasts", "--year", "1", "--count", "4000", "--tsv"}, 5'000'000},
        {{"readings", "1", "1000"}, 2'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        CountingSink sink;
        std::ostream out(&sink);
        std::istringstream in;
        std::ostringstream err;
        EXPECT_EQ(cli::Run(c.args, {in, out, err}), kExitOk) << err.str();
        EXPECT_GE(sink.total, c.atLeast);
        // Written in blocks of about 64 KB, never as one whole text.
        EXPECT_LE(sink.largestWrite, 256u * 1024);
        EXPECT_GT(sink.writes, sink.total / (256u * 1024));
    }
}

TEST(Streaming, ConvertAnswersBeforeItHasReadAllItsInput) {
    // 200,000 lines of 12 bytes make 2,400,000 bytes. The first write must come before 600,000 of
    // them have been handed out.
    LineSource source("c 2024 10 3\n", 200'000);
    std::istream in(&source);
    CountingSink sink(&source.handed);
    std::ostream out(&sink);
    std::ostringstream err;
    EXPECT_EQ(cli::Run({"convert"}, {in, out, err}), kExitOk) << err.str();
    const std::size_t input = std::string("c 2024 10 3\n").size() * 200'000;
    EXPECT_EQ(source.handed, input);
    EXPECT_LT(sink.inputAtFirstWrite, input / 4);
    // The output is the header plus one 23-byte row per input line.
    EXPECT_EQ(sink.total, std::string(kHeader).size() + std::string("2024\t10\t3\tG\t5\t5785\t1\t1\n").size() * 200'000);
    EXPECT_LE(sink.largestWrite, 256u * 1024);
}

// A bad line far into a long input: the rows already written stay, complete,
// and the message names the line.
TEST(Streaming, ABadLineLateInALongInputStopsTheConversion) {
    std::string input;
    for (int i = 0; i < 20'000; ++i) input += "h 5785 1 1\n";
    input += "h 5785 7 1\n";
    const Result r = RunWith({"convert"}, input);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_NE(r.err.find("ligne 20001"), std::string::npos) << r.err;
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.out.rfind(kHeader, 0), 0u);
    const std::string row = "2024\t10\t3\tG\t5\t5785\t1\t1\n";
    // The output holds whole rows only, and fewer than all 20,000 valid ones.
    EXPECT_EQ((r.out.size() - std::string(kHeader).size()) % row.size(), 0u);
    EXPECT_LT(r.out.size(), std::string(kHeader).size() + 20'000 * row.size());
}

// The text of the feasts list, written year by year, is the list the window
// builds.
TEST(Streaming, FeastListTextIsTheWindowsList) {
    // The command's text must equal BuildFeastList's characteristics and then its lines, each
    // followed by a newline.
    for (const int mode : {kListFeasts, kListFasts, kListBoth}) {
        SCOPED_TRACE(mode);
        FeastListRequest request;
        request.firstYear = 5784;
        request.count = 3;
        request.mode = mode;
        CalendarState st;
        const FeastList list = BuildFeastList(st, request);
        std::string expected;
        for (const std::string& l : list.characteristics) expected += l + "\n";
        for (const std::string& l : list.lines) expected += l + "\n";
        // Indexed by the mode value; index 0 is not used.
        const char* modes[] = {"", "feasts", "fasts", "both"};
        EXPECT_EQ(RunWith({"feasts", "--year", "5784", "--count", "3", "--mode", modes[mode]}).out, expected);
    }
}

// Bytes that are not text are never written back raw: the message quotes a
// short excerpt with such bytes as \xNN.
TEST(BadInput, BytesThatAreNotTextAreQuotedEscapedAndShort) {
    struct Case {
        const char* label;
        std::vector<std::string> args;
        std::string input;
        std::string inMessage;
    };
    const std::string binary("c 2024\x01\xff\xfe\x00 3", 14);
    const Case cases[] = {
        {"control and invalid bytes on a line", {"convert"}, binary + "\n", "\\x01\\xFF\\xFE\\x00"},
        {"a megabyte of binary without a line end", {"convert"}, std::string(1 << 20, '\x9c'), "\\x9C"},
        {"a long line of text", {"convert"}, "c 2024 10 3" + std::string(5000, ' ') + "x\n", "ligne 1"},
        {"a date argument", {"convert", "--civil", "\xff\x1b[2J-1-1"}, "", "\\xFF\\x1B[2J"},
        {"an option", {"dates", "\xc3\x28", "1-1-1", "1-1-2"}, "", "\\xC3("},
        {"a year", {"years", "1", "\x07\x07"}, "", "\\x07\\x07"},
        {"a command", {"\xe2\x82"}, "", "\\xE2\\x82"},
        {"accented text stays as it is", {"convert", "--civil", "é-1-1"}, "", "« é-1-1 »"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Result r = RunWith(c.args, c.input);
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
        // A megabyte of bad input still yields a message under 400 bytes.
        EXPECT_LT(r.err.size(), 400u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        for (const char ch : r.err) {
            const auto b = static_cast<unsigned char>(ch);
            EXPECT_TRUE(b == '\n' || b >= 0x20) << "control byte " << int(b) << " in " << r.err;
        }
        EXPECT_EQ(r.err.find('\xff'), std::string::npos);
        EXPECT_EQ(r.err.find('\x9c'), std::string::npos);
    }
}

TEST(Help, EveryCommandHasHelp) {
    // Each command's --help exits with kExitOk and names "almavor <command>". With no arguments at
    // all, the exit is kExitUsage.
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
