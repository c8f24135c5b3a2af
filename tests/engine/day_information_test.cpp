/*
 * Tests BuildDayInformation, which fills the texts of DayInformationTexts for one day. These
 * include the day note, the secondary note for the Omer and the rain request, the week heading, up
 * to five week notes, the Chabbat and reading lines, the Friday date and an encoded Hebrew line.
 * It also tests TidyText and TidyDayTexts, which tidy names from the feast tables. Building looks
 * at other days of the week, so each day is built through a helper that checks the state's date is
 * given back unchanged.
 */
#include "day_information.h"

#include <gtest/gtest.h>

#include "feast_names.h"
#include "hebrew_calendar.h"
#include "readings.h"

namespace almavor {
namespace {

// Sets the date through HebrewToCivil, builds the day, and checks the day, civil day and weekday
// are the same afterward.
DayInformationTexts Build(std::int32_t y, int m, int d, bool diaspora = true) {
    CalendarState st;
    st.diasporaMode = diaspora;
    HebrewToCivil(st, y, m, d);
    const CalendarState before = st;
    DayInformationTexts info;
    BuildDayInformation(st, info);
    EXPECT_EQ(st.hebrewDay, before.hebrewDay);  // the date is given back
    EXPECT_EQ(st.civilDay, before.civilDay);
    EXPECT_EQ(st.weekday, before.weekday);
    return info;
}

TEST(TidyDayTexts, Examples) {
    struct Case {
        const char* text;
        bool isName;
        const char* tidied;
    };
    const Case cases[] = {
        {"------------", false, ""},      {"        ", false, ""},           {"Roch-Hachana---", true, "Roch-Hachana-"},
        {"Kippour--------", true, "Kippour----"}, {"Noa'h*******", true, "Noa'h---"}, {"Roch-Hodech ", false, "Roch Hodech "},
        {"Hol-Hamoed  ", false, "Hol Hamoed "}, {"Omer  1", false, "Omer 1"},  {" Veille", false, " "},
        {"x", false, "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(TidyText(c.text, c.isName), c.tidied) << c.text;
    CalendarState st;
    HebrewToCivil(st, 5784, kAdarI, 14);  // Pourim Katan
    ClassifyDay(st);
    EXPECT_EQ(TidyDayTexts(st).note, "Pourim Katane    ");
    // The table entry keeps its dashes, so tidying works on a copy.
    EXPECT_EQ(std::string(kFeastNames[1]), "Roch-Hachana---");  // the table itself is never rewritten
}

TEST(DayInformation, RochHachanaAndIsraeliDays) {
    // Roch-Hachana's day note carries the year.
    EXPECT_EQ(Build(5785, kTichri, 1).dayNote, "Roch-Hachana-5785  *** CHANA TOVA***");
    EXPECT_EQ(Build(5785, kIyar, 2).dayNote, "Yom Hazikaron");
    EXPECT_EQ(Build(5785, kIyar, 3).dayNote, "Yom Haatsmaout");
    const DayInformationTexts rh = Build(5785, kTichri, 1);
    EXPECT_EQ(rh.hebrewLine, "hbwf hnc");
}

TEST(DayInformation, OmerCount) {
    // The Omer count starts on 16 Nissan, written as "1 er" for the first day and "Ne" for later
    // days.
    EXPECT_EQ(Build(5785, kNissan, 16).secondaryNote, "1 er jour du Omer");
    EXPECT_EQ(Build(5785, kNissan, 17).secondaryNote, "2e jour du Omer");
    const DayInformationTexts lag = Build(5785, kIyar, 18);
    EXPECT_EQ(lag.secondaryNote, "33e jour du Omer");
    EXPECT_NE(lag.hebrewLine.find("rmwub gl"), std::string::npos);
}

TEST(DayInformation, PrayerForRainInIsrael) {
    // In Israel, the request for rain is noted on the eve, 6 Hechvan, and on 7 Hechvan itself,
    // which also fills rainRequestDay and rainRequestMonth.
    EXPECT_EQ(Build(5785, kHechvan, 6, false).dayNote, "Barekh 'Aleinou ce soir à 'Arvit");
    const DayInformationTexts day = Build(5785, kHechvan, 7, false);
    EXPECT_EQ(day.dayNote, "Barekh Aleinou aujourd'hui (dès Jeu 7 soir)");
    EXPECT_EQ(day.rainRequestDay, 7);
    EXPECT_EQ(day.rainRequestMonth, kHechvan);
    // On the Sunday before, the week notes already announce the request.
    const DayInformationTexts week = Build(5785, kHechvan, 3, false);  // the Sunday before
    EXPECT_EQ(week.weekHeading, "Cette semaine       :");
    EXPECT_NE(week.weekNotes[0].find("Vendredi Barekh 'Aleinou Ven 8 (Jeu 7 soir)"), std::string::npos) << week.weekNotes[0];
}

TEST(DayInformation, RainRequestDateInTheDiaspora) {
    CalendarState st;
    HebrewToCivil(st, 5785, kTichri, 1);
    // The pair is month then day, here 5 December. The call must not change the Hebrew year in the
    // state.
    EXPECT_EQ(RainRequestDate(st), std::make_pair(12, 5));  // 60 days after 7 October 2024
    EXPECT_EQ(st.hebrewYear, 5785);
    EXPECT_EQ(Build(5785, kKislev, 3).rainRequestDay, 4);  // 5 December 2024 is 4 Kislev
}

TEST(DayInformation, EveOfARainRequestOnTheFirstOfAMonth) {
    // In 5706 the Diaspora begins to ask for rain on Wednesday 1 Tevet (5 December 1945).
    CalendarState st;
    CivilToHebrew(st, 1945, 12, 4);
    // 4 December 1945 is still Kislev, but the rain date found is 1 Tevet, in the next month.
    ASSERT_EQ(st.hebrewMonth, kKislev);
    DayInformationTexts info;
    BuildDayInformation(st, info);
    EXPECT_EQ(info.rainRequestDay, 1);
    EXPECT_EQ(info.rainRequestMonth, kTevet);
    EXPECT_EQ(info.dayNote, "Barekh 'Aleinou ce soir à 'Arvit");
    CivilToHebrew(st, 1945, 12, 5);
    BuildDayInformation(st, info);
    // The next day, the note moves to the secondary note and names the eve.
    EXPECT_EQ(info.secondaryNote, "Barekh Aleinou aujourd'hui (dès Mar 4 soir)");
}

TEST(DayInformation, SaturdayFridayAndOrdinaryDays) {
    // On a Saturday, the Friday fields hold the day before, 28 February 2025.
    const DayInformationTexts sat = Build(5785, kAdarI, 1);  // Saturday 1 March 2025
    EXPECT_EQ(sat.chabbatLine, "Aujourd'hui Chabbat: 1/3");
    EXPECT_EQ(sat.fridayDay, 28);
    EXPECT_EQ(sat.fridayMonth, 2);
    EXPECT_EQ(sat.fridayYear, 2025);
    EXPECT_EQ(sat.weekHeading, " ");
    // The reading line joins Roch Hodech with the weekly portion. Its padding dashes and trailing
    // space are part of the expected text.
    EXPECT_EQ(sat.readingLine, "Roch Hodech  Adar    Paracha: Terouma-- ");
    EXPECT_EQ(sat.chabbatNote, "Chekalim ");
    EXPECT_EQ(sat.hebrewLine, "]rwbm cdwj carw \\wlc tbc");

    const DayInformationTexts fri = Build(5785, kHechvan, 14);  // Friday 15 November 2024
    EXPECT_EQ(fri.fridayDay, 15);
    EXPECT_EQ(fri.weekNotes[0], "");
    // On a Friday, the Friday fields hold that same day, and the line names the next day's
    // Chabbat.
    EXPECT_EQ(fri.chabbatLine, "Chabbat prochain  : 16/11");
    EXPECT_EQ(fri.readingLine, "Paracha: Vayèra--- ");
    EXPECT_EQ(fri.hebrewLine, "\\wlc tbc");

    const DayInformationTexts tuesday = Build(5785, kHechvan, 11);
    EXPECT_EQ(tuesday.dayNote, "");
    EXPECT_EQ(tuesday.weekHeading, " ");
    EXPECT_EQ(tuesday.hebrewLine, kHebrewLineDefault);
    // An ordinary weekday has no day note and gets the default Hebrew line.
    EXPECT_EQ(tuesday.dateHeading, "Aujourd'hui  :");
}

// The Roch-Hachana and Kippour texts come from every day classified in the
// run: the displayed day, the rest of its week and the coming Chabbat.
TEST(DayInformation, HebrewLineOfTheWholeWeek) {
    struct Case {
        const char* label;
        std::int32_t year;
        int month, day;
        const char* hebrewLine;
    };
    const Case cases[] = {
        {"Wednesday 2 October 2024, Roch-Hachana on Thursday", 5784, kEloul, 29, "hbwf hnc"},
        {"Sunday 29 September 2024: the Sunday text gives way", 5784, kEloul, 26, "hbwf hnc"},
        {"Friday 4 October 2024, 2 Tichri", 5785, kTichri, 2, "hbwf hncw \\wlc tbc"},
        {"Monday 7 October 2024, Kippour on the coming Chabbat", 5785, kTichri, 5, "twbr \\yncl wkzt"},
        {"Kippour itself, Saturday 12 October 2024", 5785, kTichri, 10, "twbr \\yncl wkztw \\wlc tbc"},
        {"Sunday 13 October 2024: Soukot later in the week adds nothing", 5785, kTichri, 11, "bwf uwbc"},
        {"Monday 14 October 2024, the eve of Soukot", 5785, kTichri, 12, kHebrewLineDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case builds through Build, so the date is also checked to be given back unchanged.
        EXPECT_EQ(Build(c.year, c.month, c.day).hebrewLine, c.hebrewLine);
    }
}

TEST(DayInformation, AtMostFiveWeekNotes) {
    // From this Sunday, every weekday up to Friday has a note, which fills all five slots.
    const DayInformationTexts soukot = Build(5785, kTichri, 18);  // Sunday of Hol Hamoed: every day noted
    int filled = 0;
    for (const auto& n : soukot.weekNotes) filled += !n.empty();
    EXPECT_EQ(filled, 5);
    // rfind with position 0 is a starts-with test: the first slot is Monday and the last is
    // Friday.
    EXPECT_EQ(soukot.weekNotes[0].rfind("Lundi Hol Hamoed", 0), 0u) << soukot.weekNotes[0];
    EXPECT_EQ(soukot.weekNotes[4].rfind("Vendredi ", 0), 0u) << soukot.weekNotes[4];
}

}  // namespace
}  // namespace almavor
