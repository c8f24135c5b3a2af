// Pieces shared by the special and batch tables of the zmanim window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "day_times.h"
#include "time_table.h"

namespace almavor::special {

// Days since 1 January 1970 of a Gregorian date, and back.
std::int64_t DaysFromCivil(int year, int month, int day) noexcept;
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) noexcept;

// The angles of a table run: the user's for "Selon choix des valeurs", the
// defaults otherwise. False when a user angle cannot be read.
bool PrepareRunAngles(ZmanimContext& ctx, std::string_view opinion);

// A message of several lines ("\r") on one line.
std::string OneLine(std::string_view message);

// The date label of a civil-date line: short, full date, or the Bureau des
// Longitudes form, French or English.
std::string DateLabel(const TableOptions& options, int day, int month, int year);

// The refusals of a run that are the same for every table: dates in the
// wrong order, place not given. Empty when the run may go on.
std::string RunRefusal(const TableOptions& options);

}  // namespace almavor::special
