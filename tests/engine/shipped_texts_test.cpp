// The texts shipped in data/: their formats as the document windows read
// them, and the calendar facts they state, checked against the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "calendar_state.h"
#include "engine_tables.h"
#include "glossary_reader.h"
#include "hebrew_calendar.h"
#include "molad.h"
#include "text_file.h"

namespace almavor {
namespace {

using testing_support::GlossaryFile;
using testing_support::ReadGlossary;
using testing_support::ReadWholeFile;
using testing_support::SplitCrLfLines;

// The data folder comes from the build as the macro ALMAVOR_TEST_DATA; every file path below is
// built from it.
const std::string kData = ALMAVOR_TEST_DATA;

std::string DataPath(const std::string& name) { return kData + "/" + name; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every text of a file joined with blanks, so that a phrase cut by a line end
// is still found.
std::string Joined(const std::string& name) {
    // Leading blanks are dropped and lines that are only blanks are skipped. For example, "a\r\n
    // b\r\n" becomes "a b", so a phrase cut at a line end still matches.
    std::string text;
    for (const std::string& line : SplitCrLfLines(ReadWholeFile(DataPath(name)))) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos) text += (text.empty() ? "" : " ") + line.substr(start);
    }
    return text;
}

// One line of rubric.dta: the topic name shown, then after a tab the file holding its text.
struct RubricTopic {
    std::string name, file;
};

std::vector<RubricTopic> ReadRubric() {
    std::vector<RubricTopic> topics;
    for (const std::string& line : SplitCrLfLines(ReadWholeFile(DataPath("rubric.dta")))) {
        // A line without a tab gives an empty file name, which the rubric test then refuses
        // through IsPlainFileName.
        const std::size_t tab = line.find('\t');
        topics.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
    }
    return topics;
}

std::vector<std::string> ShippedTexts() {
    // The fixed data files plus each file named in the rubric. A file listed twice is simply
    // checked twice.
    std::vector<std::string> names{"glossair.dta", "rubric.dta", "bdcal.dta", "lisezmoi.txt", "Mref.RTF"};
    for (const RubricTopic& t : ReadRubric()) names.push_back(t.file);
    return names;
}

TEST(ShippedTexts, Utf8WithCrLfLineEndsLikeTheOtherDataFiles) {
    for (const std::string& name : ShippedTexts()) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadWholeFile(DataPath(name));
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(IsValidUtf8(bytes));
        // rfind(x, 0) only compares at position 0, so this is a starts-with test.
        EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
        // Checked before taking the last two bytes, so a one-byte file cannot make substr start
        // past the end.
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line is ended";
        // Each line feed must follow a carriage return, and each carriage return must precede a
        // line feed, so lone LF or lone CR anywhere fails.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
            } else if (bytes[i] == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare carriage return at byte " << i;
            }
        }
    }
}

TEST(ShippedTexts, RubricNamesATopicFileForEachLine) {
    const std::vector<RubricTopic> topics = ReadRubric();
    ASSERT_GE(topics.size(), 5u);
    std::set<std::string> names;
    for (const RubricTopic& t : topics) {
        SCOPED_TRACE(t.name);
        EXPECT_FALSE(t.name.empty());
        // set::insert returns false as its second member when the name is already present, which
        // catches duplicate topic names.
        EXPECT_TRUE(names.insert(t.name).second) << "listed twice";
        EXPECT_TRUE(IsPlainFileName(t.file)) << t.file;
        EXPECT_FALSE(Contains(t.file, "\t"));
        EXPECT_FALSE(ReadWholeFile(DataPath(t.file)).empty()) << "missing or empty: " << t.file;
    }
    // The rules the program applies each have their topic.
    std::string files;
    // File names are joined with blanks and searched as substrings, so each expected name only
    // needs to appear within one entry.
    for (const RubricTopic& t : topics) files += t.file + " ";
    for (const char* expected : {"regles_reports.txt", "regles_types_annee.txt", "regles_barmitsva.txt",
                                 "regles_anniversaires.txt", "regles_israel_diaspora.txt"})
        EXPECT_TRUE(Contains(files, expected)) << expected;
}

TEST(Glossary, EveryLineHasOneMeaningForTheGlossaryWindow) {
    const GlossaryFile g = ReadGlossary(DataPath("glossair.dta"));
    ASSERT_FALSE(g.chapters.empty());
    ASSERT_GE(g.paragraphs.size(), 40u);
    // Tracks whether the reading is inside a paragraph body: it turns on at a paragraph line and
    // off at a "_" line.
    bool inBody = false;
    for (std::size_t i = 0; i < g.lines.size(); ++i) {
        const std::string& line = g.lines[i];
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
        const bool hasAt = Contains(line, "@");
        // Comment lines start with ';'. Since they may hold no '@', neither the chapter test nor
        // the paragraph test can match them.
        if (line.rfind(";", 0) == 0) {
            // A comment is never taken for a chapter or a paragraph, whichever
            // test a reader makes first.
            EXPECT_FALSE(hasAt);
        } else if (line.rfind("@@", 0) == 0) {
            EXPECT_FALSE(inBody) << "the paragraph before is not ended by _";
            // "@@name@" holds exactly one more '@' after the leading pair, and it is the last
            // character.
            EXPECT_EQ(line.find('@', 2), line.size() - 1) << "a chapter line is @@name@";
        } else if (hasAt) {
            // Any other line with an '@' is a paragraph line and must start with it.
            EXPECT_EQ(line.rfind("@", 0), 0u) << "an arobase inside a text line makes it a paragraph line";
            EXPECT_FALSE(inBody) << "the paragraph before is not ended by _";
            // A paragraph line is "@name@" then a tab and a non-empty subtitle, with exactly two
            // '@' in all.
            const std::size_t second = line.find('@', 1);
            ASSERT_NE(second, std::string::npos);
            EXPECT_EQ(line.find('@', second + 1), std::string::npos);
            ASSERT_EQ(line.substr(second + 1, 1), "\t") << "the subtitle follows a tab";
            EXPECT_GT(line.size(), second + 2) << "a subtitle";
            inBody = true;
        } else if (line.rfind("_", 0) == 0) {
            EXPECT_TRUE(inBody) << "_ outside a paragraph";
            inBody = false;
        } else {
            // Tabs are kept for paragraph lines, and outside a paragraph only blank lines may
            // appear.
            EXPECT_FALSE(Contains(line, "\t"));
            if (!inBody) {
                EXPECT_TRUE(line.empty()) << "text outside a paragraph";
            }
        }
    }
    EXPECT_FALSE(inBody) << "the last paragraph is not ended";

    std::set<std::string> chapters, names;
    for (const std::string& c : g.chapters) EXPECT_TRUE(chapters.insert(c).second) << "chapter twice: " << c;
    for (const auto& p : g.paragraphs) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(p.chapter.empty()) << "paragraph before any chapter";
        EXPECT_TRUE(names.insert(p.name).second) << "paragraph twice";
        EXPECT_FALSE(p.body.empty());
        // The window shows the first line holding "@name@": it must be this one.
        const std::string key = "@" + p.name + "@";
        std::size_t first = 0;
        while (first < g.lines.size() && !Contains(g.lines[first], key)) ++first;
        EXPECT_EQ(first + 1, p.line);
    }
}

TEST(Glossary, TheKeysOfTheAlmanacWindowsFindTheirParagraph) {
    // Keys the almanac, year-type, Omer and Chemita windows look for, and the
    // terms the program shows.
    const char* keys[] = {"Birkat Halevana@", "Birkat Ha'hama@", "Roch-Hodech@", "chamime@", "koufa@",
                          "Molad@", "@Type de l'ann", "@Cycle lunaire@", "@Cycle solaire@", "rie@",
                          "Chemita@", "Yovel@", "@Omer@", "@'Halakim@", "@Dehiyot@"};
    const GlossaryFile g = ReadGlossary(DataPath("glossair.dta"));
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        int count = 0;
        for (const std::string& line : g.lines) {
            if (!Contains(line, key)) continue;
            ++count;
            EXPECT_EQ(line.rfind("@", 0), 0u);
            EXPECT_NE(line.rfind("@@", 0), 0u) << "found on a chapter line";
        }
        EXPECT_EQ(count, 1);
    }
}

// A duration in parts as days, hours (from 18:00) and parts.
struct PartsSplit {
    std::int64_t days, hours, parts;
};
// Whole days first, then the remainder of the day split into whole hours and leftover parts.
PartsSplit Split(std::int64_t p) {
    return {p / kPartsPerDay, p % kPartsPerDay / kPartsPerHour, p % kPartsPerHour};
}

std::string Lower(std::string text) {
    // Only ASCII bytes are lowered. Bytes of 128 and above belong to UTF-8 sequences and are left
    // intact, so accented letters stay valid.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 128) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "lundi 28 septembre 1840" (Chabbat keeps its capital, as in the texts).
std::string DateWords(const CalendarState& st) {
    // The name tables pad with trailing blanks, which are trimmed before the words are joined.
    std::string weekday(weekdayNames[st.weekday]);
    while (!weekday.empty() && weekday.back() == ' ') weekday.pop_back();
    // Weekday 7 keeps its table spelling; the other weekdays and the month are lowered.
    if (st.weekday != 7) weekday = Lower(weekday);
    std::string month(civilMonthNames[st.civilMonth]);
    while (!month.empty() && month.back() == ' ') month.pop_back();
    return weekday + " " + std::to_string(st.civilDay) + " " + Lower(month) + " " + std::to_string(st.civilYear);
}

TEST(Glossary, CalendarNumbersAreTheEngines) {
    const GlossaryFile g = ReadGlossary(DataPath("glossair.dta"));
    const PartsSplit lunation = Split(kLunation);
    const std::string lunationText = std::to_string(lunation.days) + " jours " + std::to_string(lunation.hours) +
                                     " heures " + std::to_string(lunation.parts) + " 'halakim";
    const PartsSplit baharad = Split(kMoladTichriYear1);
    const PartsSplit tuesday = Split(kTuesdayLimit), monday = Split(kMondayLimit);
    // Hours counted from 18:00 the evening before, then as a morning clock.
    const auto morning = [](const PartsSplit& s) {
        return std::to_string(s.hours - 6) + " h " + std::to_string(s.parts / kPartsPerMinute) + " min " +
               std::to_string(s.parts % kPartsPerMinute) + " 'halakim";
    };
    CalendarState st;
    std::string leapYears;
    // Years are joined by ", ", except that " et " comes before 19 when year 19 is leap.
    for (int y = 1; y <= 19; ++y)
        if (IsLeapHebrewYear(st, y)) leapYears += (leapYears.empty() ? "" : y == 19 ? " et " : ", ") + std::to_string(y);
    st.hebrewYear = 5785;
    const std::string type5785 = YearTypeTexts(st).typeLine;
    const auto hahamaDate = [&](int year) {
        st.hebrewYear = year;
        const std::string line = YearTypeTexts(st).birkatHahamaLine;
        // The date is the text after " : " in the Birkat Ha'hama line, lowered to match the
        // glossary's wording.
        return Lower(line.substr(line.find(" : ") + 3));
    };
    // Checked first because the Molad case below writes the day of the Molad of year 1 as "lundi".
    ASSERT_EQ(baharad.days, 2) << "Monday";

    struct Case {
        const char* paragraph;
        std::vector<std::string> stated;
    };
    const Case cases[] = {
        {"'Halakim", {std::to_string(kPartsPerHour) + " 'halakim", std::to_string(kPartsPerMinute) + " 'halakim",
                      lunationText}},
        {"Molad", {lunationText, "lundi à " + std::to_string(baharad.hours) + " heures " +
                                     std::to_string(baharad.parts) + " 'halakim"}},
        {"Dehiyot", {"mardi à " + std::to_string(tuesday.hours) + " heures " + std::to_string(tuesday.parts) +
                         " 'halakim",
                     morning(tuesday),
                     "lundi à " + std::to_string(monday.hours) + " heures " + std::to_string(monday.parts) +
                         " 'halakim",
                     morning(monday)}},
        {"Cycle lunaire", {"années " + leapYears + " du cycle"}},
        {"Type de l'année", {type5785}},
        {"Birkat Ha'hama", {hahamaDate(5769) + " (5769)", hahamaDate(5797) + " (5797)"}},
        {"Chemita", {"5782", "5789"}},
    };
    // Both Chemita years quoted in the glossary must be year 7 of their cycle in the engine.
    EXPECT_EQ(CyclesOf(5782).shemitaYear, 7);
    EXPECT_EQ(CyclesOf(5789).shemitaYear, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph);
        // A missing paragraph gives empty text and stops the case before its phrases are searched.
        const std::string text = g.Text(c.paragraph);
        ASSERT_FALSE(text.empty());
        for (const std::string& s : c.stated) EXPECT_TRUE(Contains(text, s)) << "states: " << s << "\nin: " << text;
    }
}

TEST(RuleTopics, TheExamplesAreThoseTheEngineComputes) {
    struct Example {
        const char* file;
        int hebrewYear;
        std::string (*stated)(CalendarState&, int);
    };
    const auto roshHashana = [](CalendarState& st, int year) {
        HebrewToCivil(st, year, kTichri, 1);
        return DateWords(st);
    };
    const auto typeAndLength = [](CalendarState& st, int year) {
        st.hebrewYear = year;
        const YearTypeLines t = YearTypeTexts(st);
        // The type is whatever follows "type " in the engine's typeLine.
        const std::string type = t.typeLine.substr(t.typeLine.find("type ") + 5);
        return std::to_string(year) + " : type " + type + ", " +
               (t.yearLength > 380 ? "embolismique" : "commune");
    };
    const auto length = [](CalendarState& st, int year) {
        st.hebrewYear = year;
        return std::to_string(YearTypeTexts(st).yearLength) + " jours ; Roch-Hachana";
    };
    // The unary + turns each lambda, which captures nothing, into the plain function pointer that
    // Example holds.
    const Example examples[] = {
        {"regles_reports.txt", 5601, +roshHashana},  {"regles_reports.txt", 5667, +roshHashana},
        {"regles_reports.txt", 5766, +roshHashana},  {"regles_types_annee.txt", 5784, +roshHashana},
        {"regles_types_annee.txt", 5785, +roshHashana}, {"regles_types_annee.txt", 5786, +roshHashana},
        {"regles_types_annee.txt", 5784, +typeAndLength}, {"regles_types_annee.txt", 5785, +typeAndLength},
        {"regles_types_annee.txt", 5786, +typeAndLength}, {"regles_types_annee.txt", 5784, +length},
        {"regles_types_annee.txt", 5785, +length},   {"regles_types_annee.txt", 5786, +length},
    };
    for (const Example& e : examples) {
        CalendarState st;
        const std::string stated = e.stated(st, e.hebrewYear);
        SCOPED_TRACE(std::string(e.file) + " " + std::to_string(e.hebrewYear) + ": " + stated);
        // The topic text is joined across lines, so a sentence wrapped in the file still matches
        // what the engine produces.
        EXPECT_TRUE(Contains(Joined(e.file), stated));
    }
}

TEST(ShippedTexts, ReadMeNamesTheProgramFolderAndTheContactMenu) {
    const std::string text = Joined("lisezmoi.txt");
    for (const char* part : {"ALMAVOR_HOME", "~/.local/share/almavor", "voir le menu Contact", "prochaine version",
                             "config.dta"})
        EXPECT_TRUE(Contains(text, part)) << part;
    // The address lives in the configuration (Courriel_contact), never in a text.
    for (const char* name : {"lisezmoi.txt", "Mref.RTF", "bdcal.dta"}) {
        const std::string bytes = ReadWholeFile(DataPath(name));
        EXPECT_FALSE(Contains(bytes, "http")) << name;
        EXPECT_FALSE(Contains(Lower(bytes), "mailto")) << name;
    }
}

// A small reader of RTF: control words, control symbols, groups and text.
// Fails on what a word processor would refuse: unbalanced braces, a bad
// escape, text after the document's group, bytes that are not 7-bit.
struct RtfDocument {
    // ok is set only when the whole input parses; otherwise error says why and at which byte.
    bool ok = false;
    std::string error;
    std::string text;  // visible text, UTF-8, paragraphs ended by "\n"
    // Every control word met, including those inside hidden groups, so a test can check that the
    // font table is present.
    std::set<std::string> words;
};

RtfDocument ParseRtf(const std::string& bytes) {
    RtfDocument doc;
    // Returns a copy of the document so far, with ok still false.
    const auto fail = [&](const std::string& why, std::size_t at) {
        doc.error = why + " at byte " + std::to_string(at);
        return doc;
    };
    // The input must start with "{\rtf1"; nothing before it is allowed.
    if (bytes.rfind("{\\rtf1", 0) != 0) return fail("no {\\rtf1 header", 0);
    struct Group {
        bool hidden;
    };
    // One entry per open brace. A group is hidden if its parent is, or if it opens a destination
    // whose text is not shown.
    std::vector<Group> groups;
    bool closed = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 128) return fail("byte above 127", i);
        // After the outer group closes, only CR, LF and NUL bytes may follow.
        if (closed) {
            if (c != '\r' && c != '\n' && c != 0) return fail("text after the document", i);
            ++i;
            continue;
        }
        if (c == '{') {
            groups.push_back({!groups.empty() && groups.back().hidden});
            ++i;
            // A destination: its first word decides whether its text shows.
            if (i < bytes.size() && bytes[i] == '\\') {
                std::size_t j = i + 1;
                // A group opening with "\*" is hidden whatever word follows.
                if (j < bytes.size() && bytes[j] == '*') groups.back().hidden = true;
                std::string word;
                while (j < bytes.size() && std::isalpha(static_cast<unsigned char>(bytes[j]))) word += bytes[j++];
                if (word == "fonttbl" || word == "info" || word == "colortbl" || word == "stylesheet")
                    groups.back().hidden = true;
            }
            continue;
        }
        if (c == '}') {
            if (groups.empty()) return fail("unbalanced }", i);
            groups.pop_back();
            // When the stack empties, the outer document group has ended.
            if (groups.empty()) closed = true;
            ++i;
            continue;
        }
        if (groups.empty()) return fail("text outside the document group", i);
        const bool hidden = groups.back().hidden;
        if (c == '\\') {
            if (i + 1 >= bytes.size()) return fail("lone backslash", i);
            const char next = bytes[i + 1];
            if (std::isalpha(static_cast<unsigned char>(next))) {
                std::size_t j = i + 1;
                std::string word;
                while (j < bytes.size() && std::isalpha(static_cast<unsigned char>(bytes[j]))) word += bytes[j++];
                std::string number;
                // An optional signed number follows the word. A '-' with no digits after it is
                // refused.
                if (j < bytes.size() && (bytes[j] == '-' || std::isdigit(static_cast<unsigned char>(bytes[j])))) {
                    number += bytes[j++];
                    while (j < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[j]))) number += bytes[j++];
                    if (number == "-") return fail("sign without number", j);
                }
                // One blank ends a control word and is not text, so "\par Bonjour" shows "Bonjour"
                // with no leading blank.
                if (j < bytes.size() && bytes[j] == ' ') ++j;  // the delimiter belongs to the word
                doc.words.insert(word);
                if (!hidden) {
                    if (word == "par" || word == "line") doc.text += "\n";
                    if (word == "tab") doc.text += "\t";
                    if (word == "u") {
                        const long code = std::stol(number);
                        // RTF writes code units above 32767 as negative numbers; adding 65536 maps
                        // them back to their value.
                        const unsigned long cp = code < 0 ? code + 65536 : code;
                        std::string utf8;
                        // The code point is encoded as 1, 2 or 3 UTF-8 bytes. For example, 233 is
                        // below 0x800, so it gives 0xC3 0xA9.
                        if (cp < 0x80) utf8 = std::string(1, static_cast<char>(cp));
                        else if (cp < 0x800) utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
                        else utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                                     static_cast<char>(0x80 | (cp & 0x3F))};
                        doc.text += utf8;
                        if (j < bytes.size() && bytes[j] != '\\' && bytes[j] != '{' && bytes[j] != '}') ++j;  // \uc1 fallback
                    }
                }
                i = j;
                continue;
            }
            if (next == '\'') {
                // Exactly two hex digits must follow \'; the byte they give is converted by
                // Cp1252ToUtf8. For example, \'e9 gives 0xE9.
                if (i + 3 >= bytes.size() || !std::isxdigit(static_cast<unsigned char>(bytes[i + 2])) ||
                    !std::isxdigit(static_cast<unsigned char>(bytes[i + 3])))
                    return fail("bad \\' escape", i);
                if (!hidden) doc.text += Cp1252ToUtf8(std::string(1, static_cast<char>(std::stoi(bytes.substr(i + 2, 2), nullptr, 16))));
                i += 4;
                continue;
            }
            // An escaped backslash or brace stands for itself in the text.
            if (next == '\\' || next == '{' || next == '}') {
                if (!hidden) doc.text += next;
                i += 2;
                continue;
            }
            // These control symbols are accepted; only \~ adds any text.
            if (next == '~' || next == '-' || next == '_' || next == '*' || next == '\r' || next == '\n') {
                if (!hidden && next == '~') doc.text += "\xC2\xA0";
                i += 2;
                continue;
            }
            return fail(std::string("unknown control symbol \\") + next, i);
        }
        // Raw CR and LF in RTF are layout only; paragraph breaks come from \par and \line.
        if (c != '\r' && c != '\n' && !hidden) doc.text += static_cast<char>(c);
        ++i;
    }
    // Reaching the end with a group still open fails, and the reported position is the input's
    // length.
    if (!closed) return fail("document group not closed", bytes.size());
    doc.ok = true;
    return doc;
}

TEST(ModelLetter, IsAWellFormedRtfLetter) {
    const RtfDocument doc = ParseRtf(ReadWholeFile(DataPath("Mref.RTF")));
    ASSERT_TRUE(doc.ok) << doc.error;
    // These words are checked in words, which also records those in hidden groups; fonttbl is
    // found there even though its text is hidden.
    for (const char* word : {"rtf", "ansi", "ansicpg", "fonttbl", "par"}) EXPECT_TRUE(doc.words.count(word)) << word;
    EXPECT_TRUE(IsValidUtf8(doc.text));
    for (const char* part : {"Madame, Monsieur,", "Almavor", "voir le menu Contact", "Ce que j'ai obtenu",
                             "salutations distinguées", "[Signature]"})
        EXPECT_TRUE(Contains(doc.text, part)) << part << "\nin:\n" << doc.text;
    // The font names sit inside the hidden fonttbl group and must not reach text.
    EXPECT_FALSE(Contains(doc.text, "Times New Roman")) << "the font table is not text";
}

TEST(ModelLetter, TheReaderRefusesBrokenRtf) {
    struct Case {
        const char* label;
        const char* rtf;
    };
    // Each case fails on a different rule. A missing "}" leaves the group open at the end, and an
    // extra "}" counts as text after the document. "zz" is not hex, the raw accent is a byte above
    // 127, and the last case has no "{\rtf1" header.
    const Case cases[] = {
        {"missing close", "{\\rtf1\\ansi Bonjour\\par"},
        {"extra close", "{\\rtf1\\ansi Bonjour\\par}}"},
        {"bad escape", "{\\rtf1\\ansi Pr\\'zzsent\\par}"},
        {"raw accent", "{\\rtf1\\ansi Pr\xC3\xA9sent\\par}"},
        {"no header", "{\\ansi Bonjour\\par}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(ParseRtf(c.rtf).ok);
    }
    // The font table is hidden and \'e9 is converted, so the visible text is only the word and the
    // paragraph's "\n".
    const RtfDocument good = ParseRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Pr\\'e9sent\\par}");
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(good.text, "Pr\xC3\xA9sent\n");
}

}  // namespace
}  // namespace almavor
