// Pieces shared by the special and batch tables of the zmanim window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "civil_days.h"
#include "day_times.h"
#include "time_table.h"

namespace almavor::special {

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
