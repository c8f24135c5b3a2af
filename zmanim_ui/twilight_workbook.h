// The twilight table as a workbook: the "Graphique" button of the table
// window's twilight panel. The table's heading and its altitudes (the
// altitude in degrees, the rising with its seconds and to the minute, the
// setting likewise) become a sheet of values and a line chart of the rising
// and the setting over the altitudes. Plain C++.
#pragma once

#include <filesystem>
#include <string>

#include "extra_tables.h"

namespace almavor {

// Writes the workbook (through a temporary file renamed over path). The
// empty string when written, otherwise what failed.
std::string WriteTwilightWorkbook(const TwilightTable& table, const std::filesystem::path& path);

}  // namespace almavor
