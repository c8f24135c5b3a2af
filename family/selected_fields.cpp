/*
 * Reads and writes which fields of a table are chosen for the maintenance export, each stored as
 * its own "Table1" plus field name key in the settings file, and builds the export's tab-separated
 * lines. ExportSelectedFields only reads those keys. SaveSelectedFieldChoice writes one key for
 * every field of the table through WriteConfigValues.
 */
#include "selected_fields.h"

#include <algorithm>
#include <cctype>

#include "config_file.h"
#include "text_pad.h"

namespace almavor {

namespace {
// Compares the two names byte by byte after std::toupper, so a chosen "nom" matches the field
// "NOM". Names of different lengths never match.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::string SelectedFieldKey(const std::string& field) { return "Table1" + field; }

SelectedFieldsExport ExportSelectedFields(const DbfTable& table, const std::filesystem::path& configFile) {
    SelectedFieldsExport out;
    std::vector<int> chosen;
    for (std::size_t i = 0; i < table.fields.size(); ++i)
        if (ConfigValueIsTrue(configFile, SelectedFieldKey(table.fields[i].name))) chosen.push_back(static_cast<int>(i));
    out.defaults = chosen.empty();
    const int notes = table.FieldIndex("NOTES");
    // When no key is true, which includes a table with no fields, the export falls back to these
    // default columns.
    if (out.defaults)
        for (const char* name : {"N", "NOM", "PRE", "CHEZ", "PAYS", "ACT_CV_N", "ACT_CV_LT", "ACT_HB_LT"})
            chosen.push_back(table.FieldIndex(name));
    for (const auto& row : table.rows) {
        std::string line;
        // An index below zero or past the row's end gives an empty cell, so a field missing from
        // the table or a short row still gets its tab.
        const auto cell = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < row.size() ? row[i] : std::string(); };
        for (int i : chosen) line += cell(i) + "\t";
        if (out.defaults) {
            const std::string text = cell(notes);
            bool weekday = false;
            // The notes are cut with Utf8Copy only when they start with one of these prefixes.
            // Otherwise the whole text follows the last tab.
            for (const char* w : {"Lundi", "Mardi", "Mercr", "Jeudi", "Vendr", "Chabb", "Diman"})
                weekday = weekday || text.rfind(w, 0) == 0;
            line += weekday ? Utf8Copy(text, 30, 50) : text;
        }
        out.lines.push_back(line);
    }
    return out;
}

bool SaveSelectedFieldChoice(const std::filesystem::path& configFile, const DbfTable& table,
                             const std::vector<std::string>& chosen) {
    std::vector<std::pair<std::string, std::string>> values;
    for (const DbfField& f : table.fields) {
        // Every field of the table gets a key, so a field no longer chosen is written "false" and
        // does not keep an older "true". Chosen names that match no field are ignored.
        const bool on = std::any_of(chosen.begin(), chosen.end(), [&](const std::string& c) { return SameName(c, f.name); });
        values.emplace_back(SelectedFieldKey(f.name), on ? "true" : "false");
    }
    return WriteConfigValues(configFile, values);
}

}  // namespace almavor
