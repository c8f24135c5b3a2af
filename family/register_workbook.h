// A register as a finished spreadsheet workbook (.xlsx): one sheet of the
// records, a title with the register's name and the date, a header row of
// captions, bordered cells with alternating fill, dates as spreadsheet
// dates, column widths chosen for the texts, the print area, A4 landscape
// fitted to the page width with the captions repeated on every page.
// It is written beside the copies base.txt and base2.txt of the program folder.
#pragma once

#include <filesystem>
#include <string>

#include "family_register.h"

namespace almavor {

// program folder / "base_naissances.xlsx", "base_deces.xlsx" or "base_evenements.xlsx".
std::filesystem::path RegisterWorkbookPath(const std::filesystem::path& programFolder, FamilyRecordKind kind);

// Writes the workbook (whole or not at all); the empty string when written,
// else what failed.
std::string WriteRegisterWorkbook(const Register& reg, const std::filesystem::path& target,
                                  const CivilDate& today);

}  // namespace almavor
