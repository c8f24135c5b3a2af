// Fixed name tables of the calendar engine, French and English. These are the
// program's own texts, spelt exactly as shown to users (index 0 unused).
#pragma once

#include <array>
#include <string_view>

namespace almavor {

inline constexpr std::array<std::string_view, 13> civilMonthNames{
    "", "Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet",
    "Août", "Septembre", "Octobre", "Novembre", "Décembre"};

inline constexpr std::array<std::string_view, 13> civilMonthAbbrev{
    "", "Ja", "Fé", "Mr", "AL", "My", "Jn", "Jl", "Ao", "Se", "Oc", "No", "Dé"};

// Weekday names padded with blanks to 9 characters (1 Sunday .. 7 Saturday).
inline constexpr std::array<std::string_view, 8> weekdayNames{
    "", "Dimanche ", "Lundi    ", "Mardi    ", "Mercredi ", "Jeudi    ",
    "Vendredi ", "Chabbat  "};

// The same names with a single trailing blank.
inline constexpr std::array<std::string_view, 8> weekdayNamesShort{
    "", "Dimanche ", "Lundi ", "Mardi ", "Mercredi ", "Jeudi ", "Vendredi ",
    "Chabbat "};

// Hebrew month names for a leap year; entry 6 is "Adar   " in a common year
// (the current spelling of entry 6 lives in CalendarState::hebrewMonthNames).
inline constexpr std::array<std::string_view, 14> hebrewMonthNamesLeap{
    "", "Tichri ", "Hechvan", "Kislev ", "Tevet  ", "Chevat ", "Adar I ", "Adar II",
    "Nissan ", "Iyar   ", "Sivan  ", "Tamouz ", "Av     ", "Eloul  "};

// English tables, used by the English time tables.
inline constexpr std::array<std::string_view, 13> civilMonthNamesEnglish{
    "", "January", "Febuary", "March", "April", "May", "June", "July",
    "August", "September", "October", "Novembrer", "Décembrer"};

inline constexpr std::array<std::string_view, 13> civilMonthAbbrevEnglish{
    "", "Ja", "Fe", "Mr", "Ap", "Ma", "Jn", "Jl", "Ag", "Sp", "Oc", "No", "De"};

inline constexpr std::array<std::string_view, 8> weekdayNamesEnglish{
    "", "Sunday ", "Monday    ", "Tuesday    ", "Wedenesday ", "Thursday    ",
    "Friday ", "Chabbat  "};

inline constexpr std::array<std::string_view, 14> hebrewMonthNamesEnglish{
    "", "Tishri ", "Heshvan", "Kislev ", "Tevet  ", "Shevat ", "Adar I ", "Adar II",
    "Nissan ", "Iyar   ", "Sivan  ", "Tamuz ", "Av     ", "Elul  "};

}  // namespace almavor
