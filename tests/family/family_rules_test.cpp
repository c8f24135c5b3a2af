// Date rules of the family registers. Expected Hebrew dates are reckoned by
// hand from the year kinds: 5784 is a deficient leap year (383 days,
// Hechvan and Kislev of 29 days), 5785 a complete common year (355 days,
// both of 30), 5786 a regular common year; 5777, 5783, 5785, 5786, 5797 are
// common, 5782, 5784, 5787, 5790, 5795 leap. 1 Tichri 5785 is 3 October 2024.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "family_rules.h"
#include "text_file.h"

namespace almavor {
namespace {

// Tests the date rules behind the registers with tables of cases. Each row is traced with
// SCOPED_TRACE so a failure names the case. The calls cover the Hebrew day of a civil date and
// night flag, bar and bat mitsva dates with their readings, anniversaries and month counts across
// common and leap years, mourning dates, civil interval and day arithmetic, date checks, and
// readings chosen by letters from the shipped tehilim.dta and michna.dta under ALMAVOR_TEST_DATA.
// Str prints either kind of date as day/month/year in plain integers. In the Hebrew strings the
// expected values use Tichri 1, Kislev 3, Adar or Adar I 6, Adar II 7 and Eloul 13.
std::string Str(const HebrewDate& d) {
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}
std::string Str(const CivilDate& d) {
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

// A night flag of N or n moves the civil day to the next Hebrew day, crossing month and year ends.
// J, j or an empty flag keeps the day.
TEST(FamilyRules, NightFlagMovesToTheNextHebrewDay) {
    struct Case {
        const char* label;
        CivilDate civil;
        const char* flag;
        HebrewDate expected;
    } cases[] = {
        {"day, 30 Av", {2024, 9, 3}, "J", {5784, kAv, 30}},
        {"night of 30 Av: 1 Eloul", {2024, 9, 3}, "N", {5784, kEloul, 1}},
        {"lower case night", {2024, 9, 3}, "n", {5784, kEloul, 1}},
        {"empty flag is the day", {2024, 9, 3}, "", {5784, kAv, 30}},
        {"night of 29 Eloul: 1 Tichri of the next year", {2024, 10, 2}, "N", {5785, kTichri, 1}},
        {"day of 29 Eloul", {2024, 10, 2}, "j", {5784, kEloul, 29}},
        {"night of 29 Hechvan 5784 (29 days): 1 Kislev", {2023, 11, 13}, "N", {5784, kKislev, 1}},
        {"night of 30 Adar I 5784: 1 Adar II", {2024, 3, 10}, "N", {5784, kAdarII, 1}},
        {"night of 29 Adar 5785 (common): 1 Nissan", {2025, 3, 29}, "N", {5785, kNissan, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const EventDate e = HebrewDateOfEvent(c.civil, NightFlag(c.flag));
        EXPECT_EQ(Str(e.hebrew), Str(c.expected));
        // At night the Hebrew weekday is one ahead, wrapping 7 to 1. A Saturday night (7) counts
        // as weekday 1.
        if (NightFlag(c.flag)) EXPECT_EQ(e.hebrewWeekday, e.civilWeekday % 7 + 1);
        else EXPECT_EQ(e.hebrewWeekday, e.civilWeekday);
    }
}

// The night column shows the answer to the question "night?": O for a stored N or n, N for
// anything else.
TEST(FamilyRules, NightColumnReadsAsAQuestion) {
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {{"J", "N"}, {"j", "N"}, {"", "N"}, {"N", "O"}, {"n", "O"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(NightColumnText(c.stored), c.shown);
        // Reading the shown column back gives N or J, matching what NightFlag made of the stored
        // value.
        EXPECT_EQ(NightFlagFromColumn(NightColumnText(c.stored)), NightFlag(c.stored) ? "N" : "J");
    }
    // A lowercase o also means night. Any other text, or none, means day.
    EXPECT_EQ(NightFlagFromColumn("o"), "N");
    EXPECT_EQ(NightFlagFromColumn("x"), "J");
    EXPECT_EQ(NightFlagFromColumn(""), "J");
}

// A day past the end of the month is replaced by the last day, with a message whose lines are
// split by \r.
TEST(FamilyRules, CivilDayPastTheMonthIsClampedWithTheMessage) {
    const CivilDateCheck april = CheckEventCivilDate({2025, 4, 31});
    EXPECT_EQ(Str(april.date), "30/4/2025");
    EXPECT_EQ(april.message,
              "Le 31 Avril n'existe pas.\rLe nombre de jours de ce mois est de 30\r\r"
              "Nous choisissons le dernier jour de ce mois qui est le 30");
    const CivilDateCheck february = CheckEventCivilDate({2025, 2, 30});
    EXPECT_EQ(Str(february.date), "28/2/2025");
    EXPECT_EQ(february.message.rfind("Le 30 Février n'existe pas en 2025\r", 0), 0u);
    // Month 0 rolls back to December of the year before, and the day is kept: 5/0/2025 becomes
    // 5/12/2024, with no message.
    const CivilDateCheck zero = CheckEventCivilDate({2025, 0, 5});
    EXPECT_EQ(Str(zero.date), "5/12/2024");
    EXPECT_TRUE(zero.message.empty());
}

// The result is empty when neither field decides. Titles are trimmed and read without case, and
// the child's sex field overrides the parent's title.
TEST(FamilyRules, BarOrBatMitsvaFollowsTheSexThenTheTitle) {
    struct Case {
        const char* title;
        const char* sex;
        std::optional<bool> bat;
    } cases[] = {
        {"M", "", false},   {"m", "", false},    {"M.", "", false},   {"Mr", "", false},
        {"Rav", "", false}, {"Mme", "", true},   {"Mle", "", true},   {" Mme ", "", true},
        {"", "", std::nullopt}, {"Dr", "", std::nullopt},
        // The title is the parent's: the child's own field wins.
        {"M", "F", true},   {"Mme", "G", false}, {"", "F", true},     {"Mle", "M", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + "/" + c.sex);
        // An empty title with an empty sex, or a title like Dr, gives no answer.
        EXPECT_EQ(IsBatMitsva(c.title, c.sex), c.bat);
    }
}

// The bar mitsva falls 13 Hebrew years after birth and the bat mitsva 12, with Adar moved to suit
// the kind of target year.
TEST(FamilyRules, BarMitsvaOverTheAdarCases) {
    struct Case {
        const char* label;
        HebrewDate birth;
        bool bat;
        HebrewDate expected;
    } cases[] = {
        {"30 Adar I of a leap year, common target: 1 Nissan", {5784, kAdarI, 30}, false, {5797, kNissan, 1}},
        {"Adar of a common year, leap target: Adar II", {5777, kAdarI, 10}, false, {5790, kAdarII, 10}},
        {"Adar I of a leap year, leap target: Adar I", {5782, kAdarI, 10}, false, {5795, kAdarI, 10}},
        {"Adar II of a leap year, common target: Adar", {5784, kAdarII, 14}, false, {5797, kAdarI, 14}},
        {"girl at 12", {5784, kAdarII, 14}, true, {5796, kAdarI, 14}},
        {"plain Tichri", {5785, kTichri, 1}, false, {5798, kTichri, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Example: 14 Adar II 5784 plus 13 is 5797, a common year, so the date becomes 14 Adar
        // (kAdarI).
        const BarMitsvaResult r = BarMitsvaOfBirth(c.birth, c.bat);
        EXPECT_EQ(Str(r.hebrew), Str(c.expected));
        EXPECT_EQ(r.bat, c.bat);
        // Its civil date is the same day, and the Sabbath the first Saturday from it.
        const EventDate back = HebrewDateOfEvent(r.civil, false);
        EXPECT_EQ(Str(back.hebrew), Str(r.hebrew));
        // Weekday 7 is Saturday. The Sabbath date is the first Saturday from the civil date.
        EXPECT_EQ(CivilWeekday(r.shabbat), 7);
        EXPECT_FALSE(r.reading.empty());
    }
}

TEST(FamilyRules, TheReadingIsKeptWhole) {
    // 22 Adar 5783 fell on 15 March 2023; the Sabbath after it (18 March)
    // read Vayakhel and Pekoudé joined, Chabbat Hahodech: longer than the 23
    // characters of the old field.
    const BarMitsvaResult r = BarMitsvaOfBirth({5770, kAdarI, 22}, false);
    EXPECT_EQ(r.reading, "Chabbat Hahodech Vayakhel Pekoudé");
    // civilSlashes is the civil date as zero-padded dd/mm/yyyy.
    EXPECT_EQ(r.civilSlashes, "15/03/2023");
    EXPECT_EQ(BarMitsvaOfBirth({5777, kAdarI, 10}, false).reading, "Chabbat Zakhor Vayikra");
    const BarMitsvaResult chouva = BarMitsvaOfBirth({5784, kTichri, 1}, false);
    EXPECT_EQ(chouva.reading, "Chabbat Chouva Vayèlekh");
    // The Sabbath of Chouva is named without a '*' in its text.
    EXPECT_EQ(chouva.reading.find('*'), std::string::npos);
}

// AnniversaryDate moves the event into a target year. The Adar months follow the number of months
// in each year, and day 30 becomes the 1st of the next month when the target month has 29 days.
TEST(FamilyRules, AnniversaryDateAcrossYearKinds) {
    struct Case {
        const char* label;
        HebrewDate event;
        std::int32_t target;
        HebrewDate expected;
    } cases[] = {
        {"12 -> 13 months: Adar becomes Adar II", {5785, kAdarI, 20}, 5787, {5787, kAdarII, 20}},
        {"13 -> 12 months: Adar II becomes Adar", {5784, kAdarII, 20}, 5785, {5785, kAdarI, 20}},
        {"13 -> 12 months: 30 Adar I becomes 1 Nissan", {5784, kAdarI, 30}, 5785, {5785, kNissan, 1}},
        {"13 -> 13 months: Adar I stays", {5784, kAdarI, 12}, 5787, {5787, kAdarI, 12}},
        {"30 Hechvan, 29-day Hechvan: 1 Kislev", {5785, kHechvan, 30}, 5786, {5786, kKislev, 1}},
        {"30 Kislev, 29-day Kislev: 1 Tevet", {5785, kKislev, 30}, 5784, {5784, kTevet, 1}},
        {"30 Hechvan kept when it exists", {5785, kHechvan, 30}, 5785, {5785, kHechvan, 30}},
    };
    // Example: 30 Kislev 5785 in 5784, whose Kislev has 29 days, gives 1 Tevet 5784.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Str(AnniversaryDate(c.event.day, c.event.month, c.event.year, c.target)), Str(c.expected));
    }
}

// MonthsAfter steps through actual Hebrew months, with 13 in leap years. Example: from 15 Nissan
// 5783, 11 steps run Iyar to Eloul (5), then Tichri to Chevat 5784 (10), and Adar I (11).
TEST(FamilyRules, MonthsAfterElevenAndTwelveOverCommonAndLeapYears) {
    struct Case {
        HebrewDate from;
        int n;
        HebrewDate expected;
    } cases[] = {
        {{5785, kTichri, 10}, 11, {5785, kEloul, 10}},    // common
        {{5785, kTichri, 10}, 12, {5786, kTichri, 10}},
        {{5784, kTichri, 10}, 11, {5784, kAv, 10}},       // leap
        {{5784, kTichri, 10}, 12, {5784, kEloul, 10}},
        {{5783, kNissan, 15}, 11, {5784, kAdarI, 15}},    // common -> leap
        {{5783, kNissan, 15}, 12, {5784, kAdarII, 15}},
        {{5784, kNissan, 15}, 11, {5785, kAdarI, 15}},    // leap -> common
        {{5784, kNissan, 15}, 12, {5785, kNissan, 15}},
        {{5784, kChevat, 5}, 11, {5785, kKislev, 5}},     // through both Adars
        {{5784, kChevat, 5}, 12, {5785, kTevet, 5}},
        {{5783, kChevat, 5}, 11, {5784, kTevet, 5}},
        {{5783, kChevat, 5}, 12, {5784, kChevat, 5}},
        {{5784, kHechvan, 20}, 11, {5784, kEloul, 20}},
        {{5784, kHechvan, 20}, 12, {5785, kTichri, 20}},
        {{5784, kAdarII, 3}, 11, {5785, kChevat, 3}},
        {{5784, kAdarII, 3}, 12, {5785, kAdarI, 3}},
        {{5784, kAdarI, 3}, 12, {5785, kChevat, 3}},
        {{5784, kEloul, 1}, 11, {5785, kAv, 1}},
        {{5784, kEloul, 1}, 12, {5785, kEloul, 1}},
    };
    // Another: from 3 Adar I 5784, 12 steps pass Adar II, run Nissan to Eloul, and then Tichri to
    // Chevat 5785.
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.from) + " + " + std::to_string(c.n));
        EXPECT_EQ(Str(MonthsAfter(c.from.day, c.from.month, c.from.year, c.n)), Str(c.expected));
    }
}

TEST(FamilyRules, NextAnniversariesStartOnOrAfterToday) {
    // A death on 30 Hechvan 5785 (1 December 2024): on 1 January 2025 the
    // next is 1 Kislev 5786 (Hechvan 5786 has 29 days) = 21 November 2025.
    const AnniversaryList a = NextAnniversaries(FamilyRecordKind::Deces, {5785, kHechvan, 30}, {2025, 1, 1}, 3);
    EXPECT_EQ(a.title, " 5 anniversaires du décès ");
    ASSERT_EQ(a.lines.size(), 5u);
    EXPECT_EQ(Str(a.next.hebrew), "1/3/5786");
    EXPECT_EQ(Str(a.next.civil), "21/11/2025");
    // Each line is the weekday, the civil date, an arrow and the Hebrew date, in padded columns.
    EXPECT_EQ(a.lines[0].text, "   Vendredi 21 Novembre  2025 --> 1  Kislev  5786");
    // After the first line, each line is one Hebrew year later.
    for (std::size_t k = 1; k < a.lines.size(); ++k) EXPECT_EQ(a.lines[k].hebrew.year, 5786 + static_cast<int>(k));

    struct Case {
        const char* label;
        FamilyRecordKind kind;
        HebrewDate event;
        CivilDate today;
        int count;
        const char* title;
        std::size_t lines;
        HebrewDate next;
    } cases[] = {
        {"birth, one line", FamilyRecordKind::Naissance, {5780, kTichri, 10}, {2025, 1, 1}, 1,
         " 1 anniversaire de la naissance", 1, {5786, kTichri, 10}},
        {"event, two lines", FamilyRecordKind::Anniversaire, {5780, kTevet, 10}, {2025, 1, 1}, 2,
         " 2 anniversaires de l'événement", 2, {5785, kTevet, 10}},
        // Adar II 5784 falls on Adar in 5785: 20 Adar 5785 is 20 March 2025.
        {"Adar II moved to Adar, still to come", FamilyRecordKind::Deces, {5784, kAdarII, 20}, {2025, 3, 19}, 1,
         " 3 anniversaires du décès ", 3, {5785, kAdarI, 20}},
        {"Adar II moved to Adar, today", FamilyRecordKind::Deces, {5784, kAdarII, 20}, {2025, 3, 20}, 1,
         " 3 anniversaires du décès ", 3, {5785, kAdarI, 20}},
        {"Adar II moved to Adar, past", FamilyRecordKind::Deces, {5784, kAdarII, 20}, {2025, 3, 21}, 1,
         " 3 anniversaires du décès ", 3, {5786, kAdarI, 20}},
        {"count over 1000 is 1000", FamilyRecordKind::Naissance, {5780, kTichri, 10}, {2025, 1, 1}, 5000,
         " 1000 anniversaires de la naissance", 1000, {5786, kTichri, 10}},
    };
    // On 19 and 20 March 2025 the next date is 20 Adar 5785. On the 21st that day has passed and
    // the next is in 5786. Births and events give exactly count lines, and a count over 1000 is
    // capped at 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const AnniversaryList l = NextAnniversaries(c.kind, c.event, c.today, c.count);
        EXPECT_EQ(l.title, c.title);
        EXPECT_EQ(l.lines.size(), c.lines);
        EXPECT_EQ(Str(l.next.hebrew), Str(c.next));
        // The next anniversary is never before today.
        EXPECT_TRUE(IsOnOrAfter(l.next.civil, c.today));
    }
}

// MourningDates lists the burial and then the 7 days, 30 days, 11 months and 12 months, plus a
// first-year line when it falls after the 12 months. Lines dated before today are marked " x".
TEST(FamilyRules, MourningDates) {
    const CivilDate today{2025, 1, 1};
    struct Case {
        const char* label;
        CivilDate death, burial;
        bool burialNight;
        std::vector<std::string> hebrew;  // 7 days, 30 days, 11 months, 12 months[, first year]
    } cases[] = {
        // 18 Tichri 5785 (common): no first-year line.
        {"common year", {2024, 10, 19}, {2024, 10, 20}, false, {"24/1/5785", "17/2/5785", "18/13/5785", "18/1/5786"}},
        // Burial after nightfall on 19 October 2024: 18 Tichri as well.
        {"burial at night", {2024, 10, 19}, {2024, 10, 19}, true, {"24/1/5785", "17/2/5785", "18/13/5785", "18/1/5786"}},
        // Death on 4 Adar I 5784 (leap), burial on 5 Adar I: the 30 days run
        // into Adar II; the first anniversary (4 Adar 5785) comes a month
        // after the 12 months (5 Chevat 5785).
        {"leap year", {2024, 2, 13}, {2024, 2, 14}, false,
         {"11/6/5784", "4/7/5784", "5/4/5785", "5/5/5785", "4/6/5785"}},
        // 8 Tevet 5784 (Tevet of 29 days), leap year.
        {"through the end of a month", {2023, 12, 20}, {2023, 12, 20}, false,
         {"14/4/5784", "8/5/5784", "8/2/5785", "8/3/5785", "8/4/5785"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const EventDate death = HebrewDateOfEvent(c.death, false);
        const EventDate burial = HebrewDateOfEvent(c.burial, c.burialNight);
        const MourningList m = MourningDates(death, burial, today);
        // The first line is the burial, so four expected Hebrew dates mean five lines.
        ASSERT_EQ(m.lines.size(), c.hebrew.size() + 1);
        for (std::size_t i = 0; i < c.hebrew.size(); ++i) EXPECT_EQ(Str(m.lines[i + 1].hebrew), c.hebrew[i]);
        for (const DatedLine& l : m.lines) {
            // A line ends with " x" exactly when its civil date is before today.
            const bool past = l.civil < today;
            EXPECT_EQ(l.text.size() >= 2 && l.text.compare(l.text.size() - 2, 2, " x") == 0, past) << l.text;
        }
        // The text always ends with the advice to consult a rabbinic authority.
        EXPECT_EQ(m.text.back(), "    en référer à une autorité rabbinique pour les modalités d'application.");
    }
    // 19 October 2024 after nightfall is a Saturday, printed as Chabbat with "(La nuit)". Its 7
    // days end on 26 October, 24 Tichri 5785, and both are before today, so both carry the x.
    const EventDate burial = HebrewDateOfEvent({2024, 10, 19}, true);
    const MourningList m = MourningDates(burial, burial, today);
    EXPECT_EQ(m.text[0], "    Inhumation :  Chabbat  19 Octobre   2024   (La nuit) x");
    EXPECT_EQ(m.text[2], "    7 jours : Chabbat  26 Octobre   2024 --> 24 Tichri  5785 x");
}

// ChoixDInterval runs count months from the given day and clamps the end day to the last month's
// length. 31 January plus 1 month is 28 February 2025, but 29 February in the leap year 2024.
TEST(FamilyRules, IntervalChooserAndMailingPeriod) {
    struct Case {
        int day, month;
        std::int32_t year;
        int count;
        const char* to;
    } cases[] = {
        {31, 1, 2025, 1, "28/2/2025"},   {31, 3, 2025, 1, "30/4/2025"},   {15, 11, 2025, 1, "15/12/2025"},
        {10, 12, 2025, 1, "10/1/2026"},  {5, 6, 2025, 3, "31/12/2025"},   {31, 1, 2024, 1, "29/2/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + " x" + std::to_string(c.count));
        const DateInterval i = ChoixDInterval(c.day, c.month, c.year, c.count);
        EXPECT_EQ(Str(i.to), c.to);
        // Every interval end must pass CheckCivilDate.
        EXPECT_EQ(CheckCivilDate(i.to), DateProblem::None);
    }
    // AddCivilDays crosses month and year ends and goes back for negative counts. 31 January plus
    // 30 days is 2 March in 2025 and 1 March in 2024, because February has 28 or 29 days.
    EXPECT_EQ(Str(AddCivilDays({2025, 1, 25}, 10)), "4/2/2025");
    EXPECT_EQ(Str(AddCivilDays({2025, 1, 31}, 30)), "2/3/2025");
    EXPECT_EQ(Str(AddCivilDays({2024, 1, 31}, 30)), "1/3/2024");
    EXPECT_EQ(Str(AddCivilDays({2024, 12, 25}, 10)), "4/1/2025");
    EXPECT_EQ(Str(AddCivilDays({2025, 3, 3}, -8)), "23/2/2025");
}

// CheckEventHebrewDate returns an empty string for a date that exists. For one that does not, it
// returns a message giving the reason, with lines split by \r.
TEST(FamilyRules, EventDatesThatDoNotExistAreRefused) {
    struct Case {
        HebrewDate date;
        const char* message;
    } cases[] = {
        {{5785, kAdarII, 10}, "Cette date n'existe pas\rl'année est commune"},
        {{5784, kAdarII, 30}, "Cette date n'existe pas\rl'année est embolismique\rIl n'y a que 29 jour en Adar II"},
        {{5785, kAdarI, 30}, "Cette date n'existe pas\rl'année est commune\rIl n'y a que 29 jour en Adar"},
        {{5784, kHechvan, 30}, "Cette date n'existe pas\rIl n'y a que 29 jour en Hechvan"},
        {{5784, kKislev, 30}, "Cette date n'existe pas\rIl n'y a que 29 jour en Kislev"},
        {{5784, kAdarI, 30}, ""},
        {{5785, kHechvan, 30}, ""},
        {{5785, kAdarI, 29}, ""},
    };
    // 30 Adar I 5784 and 30 Hechvan 5785 exist, because those months have 30 days in those years.
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.date));
        EXPECT_EQ(CheckEventHebrewDate(c.date), c.message);
    }
    // 10 October 1582 lies in the days left out when the Gregorian calendar began. 15 October is
    // its first day and is accepted.
    EXPECT_EQ(CheckEventCivilGap({1582, 10, 10}), "Cette date n'existe pas\rdans le calendrier grégorien");
    EXPECT_EQ(CheckEventCivilGap({1582, 10, 15}), "");
}

TEST(FamilyRules, EventLinesKeepAdarAndCountYears) {
    // An event on 14 Adar I of leap 5784: Adar I in leap years, Adar otherwise.
    const auto lines = EventAnniversaryLines({5784, kAdarI, 14}, {2025, 1, 1}, 4, 1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Str(lines[0].hebrew), "14/6/5785");
    EXPECT_EQ(Str(lines[2].hebrew), "14/6/5787");  // leap: Adar I
    // The event's anniversary lines use padded columns and a "--->" arrow, and 5785 shows the
    // month as plain Adar.
    EXPECT_EQ(lines[0].text, "Vendredi 14     Mars   2025 ---> 14    Adar   5785");
    // The last argument is the step in years: with 5, each line is five years after the one
    // before.
    const auto every5 = EventAnniversaryLines({5784, kTichri, 1}, {2025, 1, 1}, 3, 5);
    ASSERT_EQ(every5.size(), 3u);
    EXPECT_EQ(every5[1].hebrew.year, every5[0].hebrew.year + 5);
    EXPECT_EQ(EventAnniversaryLines({5784, kTichri, 1}, {2025, 1, 1}, 1, 1).size(), 1u);
}

// In the readings file, ';' lines are comments even without a blank after them. "@x@" opens the
// section of letter x, and several markers on one line share one section. The "_" line is not
// returned as a reading.
TEST(FamilyRules, ReadingsByLettersFromTheLastLetter) {
    const std::vector<std::string> file{"; comment", "@a@", "alef one", ";hidden", "alef two", "@b@ @]@", "beth",
                                        "_", "@m@ @\\@", "mem"};
    // Results run from the last letter of the key to the first, so '\\' comes first. It reads the
    // mem section through the marker "@\\@".
    const auto r = ReadingsByLetters("ab\\", file);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].letter, '\\');
    EXPECT_EQ(r[0].lines, std::vector<std::string>{"mem"});
    EXPECT_EQ(r[1].lines, std::vector<std::string>{"beth"});
    EXPECT_EQ(r[2].lines, (std::vector<std::string>{"alef one", "alef two"}));
}

// Each of the 22 letter keys gets one tehilim line, Psalm 119 verses 8i+1 to 8i+8 for index i: 'a'
// gets 1 to 8 and 't' gets 169 to 176.
TEST(FamilyRules, ShippedReadingFilesCoverTheAlphabet) {
    const auto tehilim = ReadTextLines(std::filesystem::path(ALMAVOR_TEST_DATA) / "tehilim.dta");
    const auto michna = ReadTextLines(std::filesystem::path(ALMAVOR_TEST_DATA) / "michna.dta");
    ASSERT_TRUE(tehilim && michna);
    const std::string keys = "abgdhwzjfyklmnsupxqrct";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto r = ReadingsByLetters(std::string(1, keys[i]), *tehilim);
        ASSERT_EQ(r.size(), 1u);
        ASSERT_EQ(r[0].lines.size(), 1u) << keys[i];
        EXPECT_EQ(r[0].lines[0].rfind("Psaume 119, versets " + std::to_string(8 * i + 1) + " à " +
                                          std::to_string(8 * i + 8), 0), 0u);
    }
    EXPECT_FALSE(ReadingsByLetters("m", *michna)[0].lines.empty());
    // The key '\\' gives the same michna lines as 'm'.
    EXPECT_EQ(ReadingsByLetters("\\", *michna)[0].lines, ReadingsByLetters("m", *michna)[0].lines);
}

// The shipped michna.dta gives chapters for every letter, each line a
// reference "<tractate>, chapitre <n> (<opening words>)"; a final letter reads
// the chapters of its letter.
TEST(FamilyRules, ShippedMichnaHasChaptersForEveryLetter) {
    // Every line of every letter must look like a chapter reference that ends with a closing
    // parenthesis.
    const auto michna = ReadTextLines(std::filesystem::path(ALMAVOR_TEST_DATA) / "michna.dta");
    ASSERT_TRUE(michna);
    for (const char key : std::string("abgdhwzjfyklmnsupxqrct")) {
        SCOPED_TRACE(std::string(1, key));
        const auto r = ReadingsByLetters(std::string(1, key), *michna);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_FALSE(r[0].lines.empty());
        for (const std::string& line : r[0].lines) {
            EXPECT_NE(line.find(", chapitre "), std::string::npos) << line;
            EXPECT_EQ(line.back(), ')') << line;
        }
    }
    // Each final-letter key must give exactly the lines of its plain letter.
    const struct {
        char finalKey, letter;
    } kFinals[] = {{'\\', 'm'}, {']', 'k'}, {'}', 'n'}};
    for (const auto& f : kFinals) {
        SCOPED_TRACE(std::string(1, f.finalKey));
        EXPECT_EQ(ReadingsByLetters(std::string(1, f.finalKey), *michna)[0].lines,
                  ReadingsByLetters(std::string(1, f.letter), *michna)[0].lines);
    }
}

// Guimel, vav, zayin, teth, noun, pe and tsade: chapters whose first mishna
// begins with that letter.
TEST(FamilyRules, ShippedMichnaCompletesTheSevenMissingLetters) {
    // Each listed letter needs at least the given number of chapters, including the one named. The
    // noun case is checked under the key '}'.
    const auto michna = ReadTextLines(std::filesystem::path(ALMAVOR_TEST_DATA) / "michna.dta");
    ASSERT_TRUE(michna);
    const struct {
        char letter;
        std::size_t atLeast;
        const char* chapter;
    } kCases[] = {
        {'g', 3, "'Houlin, chapitre 7 (Guid ha-naché)"},
        {'w', 3, "Moed Katan, chapitre 3 (Ve-elou megal'hin)"},
        {'z', 2, "Makhchirin, chapitre 2 (Zeïat batim)"},
        {'f', 3, "Yoma, chapitre 4 (Taraf ba-kalpi)"},
        {'n', 3, "Sanhédrin, chapitre 6 (Nigmar ha-din)"},
        {'}', 3, "Ketoubot, chapitre 4 (Naara chénitpata)"},
        {'p', 3, "Para, chapitre 4 (Parat 'hatat)"},
        {'x', 2, "Para, chapitre 9 (Tselo'hit ché-nafal letokha)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(1, c.letter));
        const auto lines = ReadingsByLetters(std::string(1, c.letter), *michna)[0].lines;
        EXPECT_GE(lines.size(), c.atLeast);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.chapter), lines.end());
    }
    // A name made of the seven letters gets chapters under each of them, from
    // the last letter to the first.
    const auto name = ReadingsByLetters("gwzfnpx", *michna);
    ASSERT_EQ(name.size(), 7u);
    EXPECT_EQ(name.front().letter, 'x');
    EXPECT_EQ(name.back().letter, 'g');
    for (const LetterReadings& r : name) EXPECT_FALSE(r.lines.empty()) << r.letter;
}

// FifteenDaysAround starts eight days before the given day: 1 April 2025 minus 8 is 24 March. The
// given day is at index 8, and the last day is 7 April.
TEST(FamilyRules, FifteenDaysStartEightDaysBefore) {
    const auto days = FifteenDaysAround({2025, 4, 1});
    ASSERT_EQ(days.size(), 15u);
    EXPECT_EQ(Str(days.front().civil), "24/3/2025");
    EXPECT_EQ(Str(days[8].civil), "1/4/2025");
    EXPECT_EQ(Str(days.back().civil), "7/4/2025");
    // The weekdays follow one another, wrapping from 7 to 1.
    for (std::size_t i = 1; i < days.size(); ++i) EXPECT_EQ(days[i].weekday, days[i - 1].weekday % 7 + 1);
}

}  // namespace
}  // namespace almavor
