/*
 * Turns a register's records into a one-sheet spreadsheet. ColumnsOf picks the captions and
 * per-record readers for the register's kind. WriteRegisterWorkbook then writes a merged title and
 * subtitle, a caption row, one row per record, and finally the page setup. Column widths are
 * gathered while the rows are written, so they can only be set after the last record.
 * RegisterWorkbookPath names the file for each kind, and TitleOf gives the title used both on the
 * sheet and in the page header.
 */
#include "register_workbook.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "family_rules.h"
#include "text_pad.h"
#include "workbook_writer.h"

namespace almavor {
namespace {

// A column is meant to fill only one of text or date; the writer tests date first, so any column
// with date set is written as a spreadsheet date.
struct Column {
    const char* caption;
    std::function<std::string(const FamilyRecord&)> text;  // for a text column
    std::function<CivilDate(const FamilyRecord&)> date;     // for a date column
};

// The day is checked only against 1, not against the month's length; a zero year or month counts
// as no date and gives a blank cell.
bool IsDate(const CivilDate& d) { return d.year > 0 && d.month >= 1 && d.month <= 12 && d.day >= 1; }

// Anniversaire gets the event description instead of the name and address columns, and no notes.
// Deces adds the deceased's name and the burial date. Naissance adds the Bar/Bat-Mitsva date and
// the reading. The number column always comes first.
std::vector<Column> ColumnsOf(FamilyRecordKind kind) {
    std::vector<Column> c;
    auto text = [&c](const char* caption, std::string FamilyRecord::*field) {
        c.push_back({caption, [field](const FamilyRecord& r) { return r.*field; }, {}});
    };
    auto date = [&c](const char* caption, CivilDate FamilyRecord::*field) {
        c.push_back({caption, {}, [field](const FamilyRecord& r) { return r.*field; }});
    };
    c.push_back({"N°", [](const FamilyRecord& r) { return std::to_string(r.number); }, {}});
    if (kind == FamilyRecordKind::Anniversaire) {
        text("Evénement", &FamilyRecord::description);
    } else {
        text("Titre", &FamilyRecord::title);
        text("Nom", &FamilyRecord::surname);
        text("Prénom", &FamilyRecord::firstName);
        text("Prénom hébraïque", &FamilyRecord::hebrewFirstName);
        text("Chez", &FamilyRecord::careOf);
        text("N°", &FamilyRecord::streetNumber);
        text("Adresse", &FamilyRecord::street);
        text("Code", &FamilyRecord::postcode);
        text("Ville", &FamilyRecord::town);
        text("Pays", &FamilyRecord::country);
        text("Téléphone", &FamilyRecord::phone);
    }
    if (kind == FamilyRecordKind::Deces) {
        text("Titre défunt", &FamilyRecord::deceasedTitle);
        text("Nom défunt", &FamilyRecord::deceasedSurname);
        text("Prénom défunt", &FamilyRecord::deceasedFirstName);
    }
    date(kind == FamilyRecordKind::Naissance ? "Naissance" : kind == FamilyRecordKind::Deces ? "Décès" : "Date",
         &FamilyRecord::eventDate);
    text("J/N", &FamilyRecord::nightFlag);
    text("Date hébraïque", &FamilyRecord::eventHebrewWords);
    if (kind == FamilyRecordKind::Deces) date("Inhumation", &FamilyRecord::burialDate);
    if (kind == FamilyRecordKind::Naissance) {
        date("Bar/Bat-Mitsva", &FamilyRecord::barMitsvaCivil);
        text("Paracha", &FamilyRecord::reading);
    }
    date("Prochain anniversaire", &FamilyRecord::nextCivil);
    text("Anniversaire hébraïque", &FamilyRecord::nextHebrewWords);
    if (kind != FamilyRecordKind::Anniversaire) text("Notes", &FamilyRecord::notes);
    return c;
}

const char* TitleOf(FamilyRecordKind kind) {
    switch (kind) {
        case FamilyRecordKind::Naissance: return "Dates de Bar-Mitva";
        case FamilyRecordKind::Deces: return "Dates d'anniversaire de décès";
        case FamilyRecordKind::Anniversaire: break;
    }
    return "Dates d'anniversaire";
}

}  // namespace

std::filesystem::path RegisterWorkbookPath(const std::filesystem::path& programFolder, FamilyRecordKind kind) {
    switch (kind) {
        case FamilyRecordKind::Naissance: return programFolder / "base_naissances.xlsx";
        case FamilyRecordKind::Deces: return programFolder / "base_deces.xlsx";
        case FamilyRecordKind::Anniversaire: break;
    }
    return programFolder / "base_evenements.xlsx";
}

std::string WriteRegisterWorkbook(const Register& reg, const std::filesystem::path& target, const CivilDate& today) {
    using namespace xlsx;
    const std::vector<Column> columns = ColumnsOf(reg.kind);
    // The final column's index, used as an inclusive bound; columns always holds at least the
    // number column, so it is never below 0.
    const int last = static_cast<int>(columns.size()) - 1;
    Workbook book(target);
    book.SetTitle(TitleOf(reg.kind));
    Sheet* sheet = book.AddSheet(std::string(KindName(reg.kind)));
    // Close still runs when the sheet could not be added, so its error text is what gets returned.
    if (!sheet) return book.Close();
    sheet->Merge(0, 0, 0, last, TitleOf(reg.kind), TitleFormat());
    sheet->Merge(1, 0, 1, last,
                 std::to_string(RecordCount(reg)) + " fiches, le " + CivilSlashes(today), SubtitleFormat());
    // Row 2 stays empty between the subtitle and the caption row.
    constexpr int kHeader = 3;
    std::vector<std::size_t> widths(columns.size());
    for (int c = 0; c <= last; ++c) {
        sheet->Text(kHeader, c, columns[c].caption, HeaderFormat());
        widths[c] = Utf8Length(columns[c].caption);
    }
    int row = kHeader + 1;
    for (const FamilyRecord& record : reg.records) {
        // The first record, at row 4, gives (4-3)%2 = 1 and is not alternate; the second, at row
        // 5, is.
        const bool alternate = (row - kHeader) % 2 == 0;
        for (int c = 0; c <= last; ++c) {
            if (columns[c].date) {
                const CivilDate d = columns[c].date(record);
                if (IsDate(d))
                    sheet->Date(row, c, d.year, d.month, d.day, DateFormat(alternate));
                else
                    sheet->Blank(row, c, BodyFormat(alternate));
                // Date cells give no text to measure, so a floor of 10 characters leaves room for
                // a written date.
                widths[c] = std::max<std::size_t>(widths[c], 10);
            } else {
                const std::string text = columns[c].text(record);
                sheet->Text(row, c, text, BodyFormat(alternate));
                widths[c] = std::max(widths[c], Utf8Length(text));
            }
        }
        ++row;
    }
    for (int c = 0; c <= last; ++c)
        sheet->ColumnWidth(c, c, std::clamp<double>(static_cast<double>(widths[c]) + 2, 5, 45));
    sheet->Landscape();
    // With no records, row stays 4, so the max ends the print area at the caption row 3 rather
    // than 3 itself minus nothing lower.
    sheet->PrintArea(0, 0, std::max(row - 1, kHeader), last);
    sheet->FitToPages(1, 0);
    sheet->RepeatRows(kHeader, kHeader);
    // Freezing below row 3 keeps the captions on screen while scrolling, as RepeatRows does on
    // each printed page.
    sheet->FreezePanes(kHeader + 1, 0);
    sheet->PageHeader("", TitleOf(reg.kind), CivilSlashes(today));
    sheet->PageFooter(std::string(KindName(reg.kind)), "", true);
    return book.Close();
}

}  // namespace almavor
