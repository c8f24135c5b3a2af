/*
 * Builds form letters and export lines from a dBase table of family records. MergeLetter replaces
 * each "<@NAME>" marker of a model by MergeValue, which reads the field through FieldText: 'D'
 * fields become dd/mm/yyyy, memo fields stay raw and the rest are trimmed. MailingSelection picks
 * the rows whose ACT_CV_N date lies in a period, nearest first, and SaveLetter writes each letter
 * under an unused name in a folder per Hebrew year. TableLines and SelectedFieldLines flatten each
 * row to one line, and ChosenFields reads from a config file which columns to keep.
 */
#include "mail_merge.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "civil_calendar.h"
#include "config_file.h"
#include "safe_commit.h"
#include "safe_file_name.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace {

// Compares letter case-insensitively, byte by byte, after checking lengths. The cast to unsigned
// char keeps toupper defined for bytes above 127.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Empty when the table has no such field or the row is out of range; otherwise the text FieldText
// formats.
std::string Field(const DbfTable& table, std::size_t row, std::string_view name) {
    const int i = table.FieldIndex(name);
    if (i < 0 || row >= table.rows.size()) return {};
    return FieldText(table, row, static_cast<std::size_t>(i));
}

// "YYYYMMDD" as a civil date; false when empty or not a date.
bool ParseDbfDate(std::string_view text, CivilDate& date) {
    // Only exactly eight digits pass, so an empty or blank-filled date field gives false. Only the
    // month range and a day of at least 1 are checked against the month.
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    date.year = std::stoi(std::string(text.substr(0, 4)));
    date.month = std::stoi(std::string(text.substr(4, 2)));
    date.day = std::stoi(std::string(text.substr(6, 2)));
    return date.month >= 1 && date.month <= 12 && date.day >= 1;
}

// Day and month are padded to two digits, the year is not: day 3, month 1, year 2000 gives
// "03/01/2000".
std::string Slashes(const CivilDate& d) {
    return ZeroPadLeft(std::to_string(d.day), 2) + "/" + ZeroPadLeft(std::to_string(d.month), 2) + "/" +
           std::to_string(d.year);
}

// Only these exact, case-sensitive values are spelled out; any other value comes back unchanged.
std::string SpelledTitle(const std::string& value) {
    if (value == "M" || value == "M." || value == "Mr") return "Monsieur";
    if (value == "Mme") return "Madame";
    if (value == "Mle") return "Mademoiselle";
    return value;
}

}  // namespace

// "DATE" always comes first, even when the table has a DATE field of its own, which is then listed
// twice.
std::vector<std::string> MergeFieldNames(const DbfTable& table) {
    std::vector<std::string> names{"DATE"};
    for (const auto& f : table.fields) names.push_back(f.name);
    return names;
}

std::string FieldText(const DbfTable& table, std::size_t row, std::size_t field) {
    // Any row or field index out of range gives an empty string. So does a 'D' field that does not
    // parse.
    if (row >= table.rows.size() || field >= table.rows[row].size() || field >= table.fields.size()) return {};
    const std::string& raw = table.rows[row][field];
    if (table.fields[field].type == 'D') {
        CivilDate d;
        return ParseDbfDate(raw, d) ? Slashes(d) : std::string();
    }
    if (table.fields[field].type == 'M') return raw;
    return TrimBlanks(raw);
}

std::string MergeValue(const DbfTable& table, std::size_t row, std::string_view field, const CivilDate& today) {
    // Today's date stands in only when the table has no DATE column; otherwise the column's own
    // value is used.
    if (SameName(field, "DATE") && table.FieldIndex("DATE") < 0) return Slashes(today);
    const std::string value = Field(table, row, field);
    if (SameName(field, "NOTES")) return Utf8Copy(value, 30, 100);
    // Every other field goes through SpelledTitle, so any field whose whole value is "Mme" reads
    // "Madame".
    return SpelledTitle(value);
}

std::string MergeLetter(std::string_view model, const DbfTable& table, std::size_t row, const CivilDate& today) {
    std::string out;
    out.reserve(model.size());
    std::size_t pos = 0;
    while (pos < model.size()) {
        const std::size_t open = model.find("<@", pos);
        // Scanning stops at the first "<@" without a closing '>'. The rest of the model is then
        // copied unchanged.
        if (open == std::string_view::npos) break;
        const std::size_t close = model.find('>', open + 2);
        if (close == std::string_view::npos) break;
        const std::string_view name = model.substr(open + 2, close - open - 2);
        // An unknown marker such as "<@FOO>" is kept verbatim, brackets included.
        const bool known = SameName(name, "DATE") || table.FieldIndex(name) >= 0;
        out.append(model.substr(pos, open - pos));
        if (known)
            out += MergeValue(table, row, name, today);
        else
            out.append(model.substr(open, close + 1 - open));
        // The search resumes in the model after the '>', so a "<@" inside a merged value is never
        // expanded again.
        pos = close + 1;
    }
    out.append(model.substr(pos));
    return out;
}

std::string FieldMarker(std::string_view field) { return " <@" + std::string(field) + ">"; }

// A month below 1 becomes January of the same year, and a month above 12 becomes January of the
// next year. A day past the month's end moves to the 1st of the next month: 31/04/2024 gives
// 01/05/2024, and 32/12/2023 gives 01/01/2024.
CivilDate NormalisedPeriodStart(CivilDate typed) {
    if (typed.month < 1) typed.month = 1;
    if (typed.day < 1) typed.day = 1;
    if (typed.month > 12) {
        typed.month = 1;
        ++typed.year;
    }
    if (typed.day > CivilMonthLength(typed.year, typed.month)) {
        typed.day = 1;
        if (++typed.month > 12) {
            typed.month = 1;
            ++typed.year;
        }
    }
    return typed;
}

std::vector<std::size_t> MailingSelection(const DbfTable& table, const CivilDate& start, int days,
                                          bool withoutDate) {
    std::vector<std::size_t> rows;
    // Without dates, every row is selected in table order.
    if (withoutDate) {
        for (std::size_t r = 0; r < table.rows.size(); ++r) rows.push_back(r);
        return rows;
    }
    const int field = table.FieldIndex("ACT_CV_N");
    // Without an ACT_CV_N column, nothing is selected.
    if (field < 0) return rows;
    // The day count is clamped to 0..kMailingMaxDays, and both ends of the period are inclusive.
    const CivilDate end = AddCivilDays(start, std::clamp(days, 0, kMailingMaxDays));
    std::vector<std::pair<CivilDate, std::size_t>> dated;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        CivilDate next;
        // Rows whose date is empty or invalid are skipped.
        if (!ParseDbfDate(table.rows[r][static_cast<std::size_t>(field)], next)) continue;
        if (start <= next && next <= end) dated.emplace_back(next, r);
    }
    // The table read through its index on ACT_CV_N: the nearest anniversary first.
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Because the sort is stable, rows with the same date keep their table order.
    for (const auto& d : dated) rows.push_back(d.second);
    return rows;
}

std::string SelectionLine(const DbfTable& table, std::size_t row) {
    // The first 30 characters of surname, a space and first name.
    return Utf8Copy(Field(table, row, "NOM") + " " + Field(table, row, "PRE"), 1, 30);
}

std::string SavedPersonLine(const DbfTable& table, std::size_t row) {
    const std::string nom = Field(table, row, "NOM"), pre = Field(table, row, "PRE");
    // For example, NOM "Dupont" and PRE "Marc" give "Dupon_M     Dupont Marc".
    return Utf8Copy(nom, 1, 5) + "_" + Utf8Copy(pre, 1, 1) + "     " + nom + " " + pre;
}

std::filesystem::path MailingFolder(const std::filesystem::path& programFolder, int hebrewYear) {
    return programFolder / "FMAIL" / std::to_string(hebrewYear);
}

std::string LetterStem(std::string_view surname, std::string_view firstName) {
    // The first five characters of the trimmed surname, an underscore and the trimmed first name,
    // made fit for a file name.
    return SafeFileName(Utf8Copy(TrimBlanks(surname), 1, 5) + "_" + TrimBlanks(firstName));
}

std::filesystem::path SaveLetter(const std::filesystem::path& folder, std::string_view surname,
                                 std::string_view firstName, std::string_view text, std::string* error) {
    std::error_code ec;
    // create_directories reports no error when the folder already exists.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "Impossible de créer le dossier " + folder.string();
        return {};
    }
    const std::filesystem::path target = FreeFileName(folder, LetterStem(surname, firstName), ".txt");
    // A new name, never an existing file: written in place, then flushed.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // Checking after close also catches a failed flush. A partly written file is removed, and an
    // empty path returned signals failure, with the message only when error is given.
    if (!out) {
        std::filesystem::remove(target, ec);
        if (error) *error = "Impossible d'écrire " + target.string();
        return {};
    }
    return target;
}

std::vector<std::string> TableLines(const DbfTable& table, char separator) {
    std::vector<std::string> lines;
    lines.reserve(table.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        std::string line;
        for (std::size_t f = 0; f < table.fields.size(); ++f) {
            // The separator goes between fields, with none at the end. Tabs and line breaks in
            // values become spaces, so each row stays on one line.
            if (f) line += separator;
            std::string text = FieldText(table, r, f);
            for (char& c : text)
                if (c == '\t' || c == '\r' || c == '\n') c = ' ';
            line += text;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> SelectedFieldLines(const DbfTable& table, const std::vector<std::string>& chosen) {
    std::vector<std::size_t> fields;
    // Columns follow table order, not the order of chosen. A name repeated in chosen adds its
    // column twice.
    for (std::size_t f = 0; f < table.fields.size(); ++f)
        for (const auto& c : chosen)
            if (SameName(c, table.fields[f].name)) fields.push_back(f);
    const bool defaults = chosen.empty();
    // With no choice, the default columns that exist are taken, then NOTES is appended.
    if (defaults)
        for (const char* name : {"N", "NOM", "PRE", "CHEZ", "PAYS", "ACT_CV_N", "ACT_CV_LT", "ACT_HB_LT"}) {
            const int i = table.FieldIndex(name);
            if (i >= 0) fields.push_back(static_cast<std::size_t>(i));
        }
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        std::string line;
        // Each field is followed by a tab, so the line ends with a tab when NOTES is not appended.
        for (std::size_t f : fields) line += FieldText(table, r, f) + "\t";
        if (defaults) {
            const std::string notes = Field(table, r, "NOTES");
            static const char* const kDays[] = {"Lundi", "Mardi", "Mercr", "Jeudi", "Vendr", "Chabb", "Diman"};
            // Notes beginning with one of these weekday abbreviations are cut with Utf8Copy from
            // position 30 for 50; other notes are kept whole.
            const bool dated = std::any_of(std::begin(kDays), std::end(kDays),
                                           [&](const char* d) { return notes.rfind(d, 0) == 0; });
            line += dated ? Utf8Copy(notes, 30, 50) : notes;
        }
        // Only line breaks are replaced here, so a tab inside a value still splits a column.
        for (char& c : line)
            if (c == '\r' || c == '\n') c = ' ';
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> ChosenFields(const DbfTable& table, const std::filesystem::path& configFile) {
    std::vector<std::string> chosen;
    for (const auto& f : table.fields)
        if (ConfigValueIsTrue(configFile, "Table1" + f.name)) chosen.push_back(f.name);
    return chosen;
}

}  // namespace almavor
