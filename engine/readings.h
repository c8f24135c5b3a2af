// The classification of a day (feast, fast, note, Omer) and the weekly Torah
// reading of a Saturday, for Israel or the Diaspora (st.diasporaMode).
//
// The readings run from Berèchit after Simha Torah to Vezot Haberakha; seven
// pairs are joined in the years that have fewer Saturdays to fill, and the
// Diaspora, keeping a second feast day, falls a week behind Israel in some
// years between Pessa'h and the summer.
#pragma once

#include <string>

#include "calendar_state.h"

namespace almavor {

// Sets entryIndex, noteIndex, secondReading, specialNote, the Omer and Tikoun
// Hatal lines and the day's entries 0 for the date in the state (Hebrew date,
// weekday, year set up).
void ClassifyDay(CalendarState& st);

// Pair slots and period offsets of the Hebrew year set up in the state.
void ReadingYear(CalendarState& st);

// For a Saturday (after the conversion and ClassifyDay): entryIndex,
// secondReading and specialNote.
void ReadingOfWeek(CalendarState& st);

// The note of the day as the note table holds it.
std::string DayNoteText(const CalendarState& st);
// The name of the entry as the name table holds it.
std::string EntryNameText(const CalendarState& st);

}  // namespace almavor
