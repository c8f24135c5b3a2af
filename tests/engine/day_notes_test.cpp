/*
 * Tests the notes shown on a day's page: each date goes through NotesOf, which converts it,
 * classifies the day, adds the weekly reading on Saturdays and builds the notes. The context
 * passed with it supplies the 'Hamets times, the clock change, the pas_ytro switch, the previous
 * Saturday's reading and the configuration file. Each test checks one text field of the returned
 * DayNotes and, in some cases, a marker that the same build writes into the state's specialNote.
 * Most cases sit in tables and select the field to check through a pointer to member.
 */
#include "day_notes.h"

#include <gtest/gtest.h>

#include "test_folder.h"
#include "hebrew_calendar.h"
#include "readings.h"

namespace almavor {
namespace {

// Runs the steps in a fixed order: the conversion fills the date and weekday that the later calls
// read, and the weekly reading is looked up only when the converted day is a Saturday (weekday 7).
// A state reused across calls is overwritten by each new date.
DayNotes NotesOf(CalendarState& st, std::int32_t y, int m, int d, const DayNoteContext& c = {}) {
    HebrewToCivil(st, y, m, d);
    ClassifyDay(st);
    if (st.weekday == 7) ReadingOfWeek(st);
    return BuildDayNotes(st, c);
}

TEST(DayNotes, PageNoteRules) {
    struct Case {
        const char* label;
        std::int32_t year;
        int month, day;
        bool diaspora;
        // Pointer to the DayNotes string this case checks, dereferenced with n.*c.field below, so
        // one loop can cover every kind of note.
        std::string DayNotes::*field;
        const char* text;
        const char* marker;  // expected in the special note, or ""
    };
    const Case cases[] = {
        {"Tachlikh", 5785, kTichri, 1, true, &DayNotes::tachlikhLine, "Tachlikh", ""},
        {"Selihot Sepharad", 5784, kEloul, 2, true, &DayNotes::seliHotLine, "1er jour des Sélihot Sepharad", ""},
        {"Selihot Achkenaz", 5784, kEloul, 26, true, &DayNotes::seliHotLine, "1er jour des Sélihot Achkénaz", ""},
        {"first Seder", 5785, kNissan, 14, true, &DayNotes::sederLine, "1er Séder", ""},
        {"second Seder", 5785, kNissan, 15, true, &DayNotes::sederLine, "2e Séder", ""},
        {"Seder in Israel", 5785, kNissan, 14, false, &DayNotes::sederLine, "Séder", ""},
        {"Isrou 'Hag", 5785, kTichri, 24, true, &DayNotes::isrouHagLine, "Isrou 'Hag ", ""},
        {"first candle", 5785, kKislev, 24, true, &DayNotes::hanoukaLine, "Le soir, 1e bougie de 'Hanouka ", ""},
        {"first day of 'Hanouka", 5785, kKislev, 25, true, &DayNotes::hanoukaLine, "'Hanouka 1er jour", ""},
        {"eighth day after a short Kislev", 5784, kTevet, 3, true, &DayNotes::hanoukaLine, "'Hanouka 8e jour", ""},
        {"Erouv Tavchilin", 5782, kNissan, 20, true, &DayNotes::erouvLine, "Erouv Tavchilin", "ErouvTav."},
        {"no Tahanoun", 5785, kNissan, 3, true, &DayNotes::noTahanounLine, "Pas Tahanoun", "PTah"},
        {"blessing of the month", 5785, kChevat, 24, true, &DayNotes::monthBlessingLine, "Bén. du Mois", "BénMois"},
        {"prayer for rain", 5785, kTichri, 22, true, &DayNotes::rainPrayerLine, "Tikoun Haguéchem", "Guéchem"},
        {"Chabbat Chira", 5785, kChevat, 10, true, &DayNotes::specialShabbatLine, "Chabbat Chira", ""},
        {"Chabbat 'Hazon", 5785, kAv, 8, true, &DayNotes::specialShabbatLine, "Chabbat 'Hazon", ""},
        {"Kohelet", 5785, kTichri, 17, true, &DayNotes::megillaLine, "Kohelet", ""},
        {"Ruth", 5785, kSivan, 7, true, &DayNotes::megillaLine, "Ruth", ""},
        {"'Hamets search", 5785, kNissan, 12, true, &DayNotes::hametsSearchLine, "Recherche du 'Hamets à partir de 20h 30", "Recherche Hamets"},
    };
    // One context serves all cases; only the 'Hamets search case shows its time, which is why "20h
    // 30" appears in that case's expected text.
    DayNoteContext context;
    context.hametsSearchTime = "20h 30";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh state per case, so one case's Diaspora setting and date cannot leak into the
        // next.
        CalendarState st;
        st.diasporaMode = c.diaspora;
        const DayNotes n = NotesOf(st, c.year, c.month, c.day, context);
        EXPECT_EQ(n.*c.field, c.text);
        EXPECT_NE(st.specialNote.find(c.marker), std::string::npos) << st.specialNote;
    }
}

TEST(DayNotes, NoBlessingOfTheMonthBeforeRochHachana) {
    CalendarState st;
    const DayNotes n = NotesOf(st, 5784, kEloul, 25);  // a Saturday
    // Guards the premise: if this date were not a Saturday, an empty blessing line would prove
    // nothing.
    ASSERT_EQ(st.weekday, 7);
    EXPECT_EQ(n.monthBlessingLine, "");
}

TEST(DayNotes, HametsTimesAndRainRequest) {
    DayNoteContext c;
    c.hametsEatTime = "10h 48";
    c.hametsBurnTime = "11h 59";
    CalendarState st;
    // Both times are set in the context, and the weekday decides which of them the line shows: a
    // Thursday 14 Nissan gets both, a Saturday 14 Nissan gets only the eating time, and the
    // burning time moves to the Friday.
    EXPECT_EQ(NotesOf(st, 5784, kNissan, 14, c).hametsTimesLine, "Consom. 'Hamets 10h 48  Biour 11h 59");
    EXPECT_EQ(NotesOf(st, 5785, kNissan, 14, c).hametsTimesLine, "Consom. 'Hamets 10h 48");  // a Saturday
    EXPECT_EQ(NotesOf(st, 5785, kNissan, 13, c).hametsTimesLine, "  Biour 11h 59");           // the Friday before
    // Reuses the state with a default context; only the special note is checked.
    NotesOf(st, 5785, kKislev, 4);  // 5 December 2024
    EXPECT_NE(st.specialNote.find("Guéchamim"), std::string::npos);
}

TEST(DayNotes, TimeChangeAndBoysFeast) {
    DayNoteContext c;
    CalendarState st;
    c.timeChange = 1;
    // The sign of timeChange picks the summer or winter text, and zero gives an empty line.
    EXPECT_EQ(NotesOf(st, 5785, kNissan, 1, c).timeChangeLine, "Heure d'été (+1h)");
    c.timeChange = -1;
    EXPECT_EQ(NotesOf(st, 5786, kHechvan, 5, c).timeChangeLine, "Heure d'hiver (-1h)");
    c.timeChange = 0;
    EXPECT_EQ(NotesOf(st, 5785, kNissan, 1, c).timeChangeLine, "");

    // The Thursday after Chabbat Bechala'h: 15 Chevat 5785 (13 February
    // 2025) is also Tou Bichvat; the year before, 20 Chevat 5784 (1 February 2024).
    struct Case {
        const char* label;
        std::int32_t year;
        int month, day;
        bool pasYtro;
        const char* boysFeast;
    };
    const Case cases[] = {
        {"Tou Bichvat and the boys' feast", 5785, kChevat, 15, false, "Tou Bichvat et Fête des garçons"},
        {"the boys' feast alone", 5784, kChevat, 22, false, "Fête des garçons"},
        {"pas_ytro", 5785, kChevat, 15, true, ""},
        {"the Thursday before", 5785, kChevat, 8, false, ""},
        {"the Wednesday after", 5785, kChevat, 14, false, ""},
    };
    // Each case gets its own state and context, because the previous Saturday's reading must come
    // from the same date that is then built.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        CalendarState day;
        // The date is converted first, because PreviousSaturdayReading works from the converted
        // state.
        HebrewToCivil(day, k.year, k.month, k.day);
        DayNoteContext context;
        context.pasYtro = k.pasYtro;
        context.previousDaysReading = PreviousSaturdayReading(day);
        EXPECT_EQ(NotesOf(day, k.year, k.month, k.day, context).boysFeast, k.boysFeast);
    }
    CalendarState thursday;
    HebrewToCivil(thursday, 5785, kChevat, 15);
    // Shows what the loop passes as previousDaysReading for 15 Chevat 5785, and that the lookup
    // leaves the caller's date in place.
    EXPECT_EQ(PreviousSaturdayReading(thursday), "Bechala'h***");
    EXPECT_EQ(thursday.hebrewDay, 15);  // the state is kept
}

TEST(DayNotes, MoladAndCategories) {
    testing_support::TestFolder folder;
    // Two lines separated by CRLF, each a key followed by a text; the test expects the first one
    // on 3 Tevet in categoryCS and the second on 5 January in categoryDV.
    folder.Write("config.dta", "CS_HB_0304 Anniversaire de la communauté\r\nDV_CV_0501 Note civile\r\n");
    DayNoteContext c;
    c.configFile = folder.path() / "config.dta";
    CalendarState st;
    const DayNotes n = NotesOf(st, 5785, kTevet, 3, c);  // 3 Tevet 5785 is 3 January 2025
    EXPECT_EQ(n.categoryCS, "Anniversaire de la communauté");
    const DayNotes civil = NotesOf(st, 5785, kTevet, 5, c);  // 5 January 2025
    EXPECT_EQ(civil.categoryDV, "Note civile");
    // The molad of Chevat 5785 falls on Wednesday 29 Tevet (29 January 2025).
    const DayNotes molad = NotesOf(st, 5785, kTevet, 29, c);
    EXPECT_EQ(molad.moladLine, "Chevat  6h17m17hl");
    // On the molad day the molad line is also the whole of the special note.
    EXPECT_EQ(st.specialNote, "Chevat  6h17m17hl");
}

}  // namespace
}  // namespace almavor
