// The maintenance export "the fields selected in config.dta": which fields of
// a table the user chose (one key per field, "Table1" + field name, "true"
// when chosen) and the lines of the export. Reading the choice never writes
// the settings; saving a choice writes only those keys, so the other settings
// of config.dta are never overwritten.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dbase_file.h"

namespace almavor {

// "Table1" + field name.
std::string SelectedFieldKey(const std::string& field);

struct SelectedFieldsExport {
    bool defaults = false;           // no field chosen: the default fields were used
    std::vector<std::string> lines;  // one line per row, each field followed by a tab
};
// The default fields are N, NOM, PRE, CHEZ, PAYS, ACT_CV_N, ACT_CV_LT and
// ACT_HB_LT, then the notes (characters 30 to 79 of NOTES when NOTES begins
// with a weekday, else the whole NOTES).
SelectedFieldsExport ExportSelectedFields(const DbfTable& table, const std::filesystem::path& configFile);

// Records the fields chosen for a table: one "Table1" key per field of the
// table, "true" for the chosen ones and "false" for the others.
bool SaveSelectedFieldChoice(const std::filesystem::path& configFile, const DbfTable& table,
                             const std::vector<std::string>& chosen);

}  // namespace almavor
