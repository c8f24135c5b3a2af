// The page notes of one day of a generated calendar: Selihot, Tachlikh, the
// 'Hamets, the Seder nights, 'Hanouka candles, Erouv Tavchilin, days without
// Tahanoun, the blessing of the month, megillot, Yizkor, the prayer for rain,
// summer time, the eves of the feasts, the molad and the user's notes.
#pragma once

#include <filesystem>
#include <string>

#include "calendar_state.h"

namespace almavor {

struct DayNotes {
    std::string omerLine, tikounHatalLine, hametsSearchLine, hametsTimesLine, seliHotLine, tachlikhLine;
    std::string specialShabbatLine, isrouHagLine, sederLine, hanoukaLine, erouvLine, noTahanounLine;
    std::string monthBlessingLine, megillaLine, yizkorLine, rainPrayerLine, timeChangeLine, eveLine;
    std::string categoryCS, categoryHP, categoryDV;
    std::string moladLine;
    std::string readingLine, secondReadingLine, shabbatNoteLine;
    std::string boysFeast;  // "Fête des garçons"
};

// What the calendar builder knows of the day besides the state.
struct DayNoteContext {
    bool categoryCS = false, categoryHP = false, categoryDV = false;
    bool pasTahanoun = false, pasYtro = false;
    int timeChange = 0;                 // 1 summer time starts, -1 it ends, 0 neither
    std::string hametsSearchTime;       // "19h 52": evening of the search of the 'Hamets
    std::string hametsEatTime, hametsBurnTime;
    std::string previousDaysReading;    // reading of the last Saturday (for Bechala'h)
    std::string pageEntryName;          // the entry name as the page shows it
    std::filesystem::path configFile;   // config.dta, for the notes of the categories
};

void ClearDayNotes(DayNotes& notes);

// Every page-note rule for the classified day of the state (ClassifyDay, and
// ReadingOfWeek on a Saturday); may add markers to st.specialNote and change
// the note of the day (Selihot).
DayNotes BuildDayNotes(CalendarState& st, const DayNoteContext& context);

// The reading of the last Saturday before the day of the state (a week
// back on a Saturday), as a builder walking the days in order remembers it in
// DayNoteContext::previousDaysReading. The state is kept.
std::string PreviousSaturdayReading(const CalendarState& st);

// The entry name as a calendar page shows it ("Hol Hamoed--", "Roch Hodech-",
// "Roch-Hachana Tachlih").
std::string PageEntryName(const CalendarState& st, const std::string& name);

// On the molad day of the coming or the current month: the month name and the
// molad time ("Tevet   6h34m12hl"), also put into st.specialNote. Empty otherwise.
std::string MoladDayNote(CalendarState& st);

// The notes of the user's categories for the day (config.dta keys such as
// CS_HB_1507 or DV_CV_1607).
void CategoryNotes(const CalendarState& st, const DayNoteContext& context, DayNotes& notes);

}  // namespace almavor
