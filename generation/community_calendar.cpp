/*
 * Writes the community calendar or its time tables for a run of Hebrew years, in the Hebrew to
 * civil direction only. It first checks the years, the feast lists of each year and of the year
 * after, and the place, then derives ten variants of that place. Each variant's year is built
 * through the builder, and every template is filled per year into LEDRA/<year>. Filler turns a
 * template into text: it keeps the lines of the calendar kind, repeats the month and day blocks
 * over the own variant's days, and replaces {NAME} or {VARIANT:NAME} markers. After the years come
 * the year file, the Or Méïr day data and its fixed-name copies, and last the workbook. Any
 * failure returns at once with the error, keeping the files already listed as written.
 */
#include "community_calendar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <system_error>

#include "almanac.h"
#include "config_file.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "levana_sky.h"
#include "opinions.h"
#include "places.h"
#include "text_file.h"
#include "text_pad.h"
#include "workbook_writer.h"

namespace almavor {
namespace fs = std::filesystem;

namespace {

// The reference place of the tables.
const CalendarPlace kGreenwich{"Greenwich", "Angleterre", "51°28'N", "00°00'E", "0"};


// The fourteen time columns of a day, in the order of CalendarDay::times.
constexpr std::array<const char*, 14> kTimeMarkers{"AUBE",   "DEBUT",    "LEVER",  "CHEMA1",  "CHEMA2",
                                                   "TEPHILA1", "TEPHILA2", "HATSOT", "MINHA", "PLAG",
                                                   "ENTREE", "COUCHER",  "ETOILES", "SORTIE"};
// Index of "ENTREE" in the time columns; kExitColumn is the index of "SORTIE".
constexpr int kEntryColumn = 10;
constexpr int kExitColumn = 13;
// The workbook's column headers, in the same order as kTimeMarkers.
constexpr std::array<const char*, 14> kTimeCaptions{"Aube",      "Début",     "Lever",      "Chéma 1", "Chéma 2",
                                                    "Téphila 1", "Téphila 2", "Mi-jour",    "Min. Gué.", "Plag",
                                                    "Entrée Ch.", "Coucher",  "Etoiles",    "Sortie Ch."};

// Pads to at least two digits: 5 gives "05", while 123 keeps all three digits.
std::string Two(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// An out-of-range month gives an empty name. Month 6 of a common year is "Adar". Every other
// month, and month 6 of a leap year, takes the leap-year table's name at index hebrewMonth, with
// its blanks trimmed.
std::string MonthName(const CalendarDay& d) {
    if (d.hebrewMonth < 1 || d.hebrewMonth > 13) return {};
    if (d.hebrewMonth == 6 && !d.leapYear) return "Adar";
    return TrimBlanks(hebrewMonthNamesLeap[static_cast<std::size_t>(d.hebrewMonth)]);
}

// Day 3, month 9, year 2024 gives "03/09/2024". The year is not padded.
std::string CivilDateText(const CalendarDay& d) {
    return Two(d.civilDay) + "/" + Two(d.civilMonth) + "/" + std::to_string(d.civilYear);
}

// Weekdays outside 1 to 7 give an empty text rather than an out-of-range read.
std::string WeekdayText(int weekday) {
    return weekday >= 1 && weekday <= 7 ? TrimBlanks(weekdayNames[static_cast<std::size_t>(weekday)]) : std::string();
}

bool IsBlank(std::string_view s) { return TrimBlanks(s).empty(); }


// The notes column of a day: its readings, its entry and its note.
std::string NotesColumn(const CalendarDay& d) {
    // The readings come first, joined to the notes by one blank when both are present. If either
    // is empty, the other is used alone.
    const std::string readings = ReadingsText(d);
    const std::string notes = DayNotesText(d);
    return SingleBlanks(readings.empty() ? notes : notes.empty() ? readings : readings + " " + notes);
}

// A day worth a line of the Chabbat and feast tables.
bool IsShabbatOrFeast(const CalendarDay& d) { return d.weekday == 7 || d.restDay; }


// Replaces the markers of a line: {NAME} or {VARIANT:NAME}; the lookup gives
// the value or nothing (the marker is then kept).
template <class Lookup>
std::string ReplaceMarkers(const std::string& line, const Lookup& lookup) {
    // Scans for a '{' and then the next '}'. The text between them is the name handed to the
    // lookup. An unmatched '{' ends the scan, and the rest of the line is copied as it is. With a
    // lookup that knows only VILLE as "Paris", "Ville {VILLE} {X}" gives "Ville Paris {X}".
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t open = line.find('{', i);
        if (open == std::string::npos) break;
        const std::size_t close = line.find('}', open + 1);
        if (close == std::string::npos) break;
        out.append(line, i, open - i);
        const std::string name = line.substr(open + 1, close - open - 1);
        if (auto value = lookup(name)) out += *value;
        else out.append(line, open, close - open + 1);
        i = close + 1;
    }
    out.append(line, i, std::string::npos);
    return out;
}

// The template filler. It holds a reference to the year data, so the data must outlive it.
class Filler {
public:
    Filler(const CommunityYearData& data, std::string_view own) : data_(data) {
        // An unknown variant code falls back to index 0, which is GR in CommunityVariants' list.
        own_ = VariantIndex(own).value_or(0);
    }

    std::vector<std::string> Fill(const std::vector<std::string>& lines) {
        // The sections of the other kind are dropped before any block is expanded, so a block must
        // open and close within the kept lines.
        std::vector<std::string> kept = KeepForKind(lines);
        std::vector<std::string> out;
        Expand(kept, 0, kept.size(), nullptr, nullptr, out);
        return out;
    }

private:
    std::optional<std::size_t> VariantIndex(std::string_view code) const {
        for (std::size_t i = 0; i < data_.variants.size(); ++i)
            if (data_.variants[i].code == code) return i;
        return std::nullopt;
    }

    // A '#' in the first column of the raw line marks a comment, while an indented '#' line is
    // kept. The lines [tables], [calendrier] and [commun] switch keeping on or off and are dropped
    // themselves. [tables] keeps only for the tables and [calendrier] only for the calendar. Lines
    // before any section line are kept.
    std::vector<std::string> KeepForKind(const std::vector<std::string>& lines) const {
        std::vector<std::string> kept;
        bool keep = true;
        for (const std::string& raw : lines) {
            const std::string line = TrimBlanks(raw);
            if (!raw.empty() && raw[0] == '#') continue;
            if (line == "[tables]") { keep = data_.kind == CalendarKind::CommunityTables; continue; }
            if (line == "[calendrier]") { keep = data_.kind == CalendarKind::CommunityCalendar; continue; }
            if (line == "[commun]") { keep = true; continue; }
            if (keep) kept.push_back(raw);
        }
        return kept;
    }

    // The end of the block opened at `open` (the index of its closing line).
    static std::size_t BlockEnd(const std::vector<std::string>& lines, std::size_t open, std::size_t end,
                                const std::string& name) {
        // The search starts at the opening line itself, so depth is 1 from there, and nested
        // blocks of the same name are skipped. If no closing line matches, the block runs to the
        // end of the range. Block markers count only when they stand alone on their line, blanks
        // aside.
        int depth = 0;
        for (std::size_t i = open; i < end; ++i) {
            const std::string t = TrimBlanks(lines[i]);
            if (t == "{" + name + "}") ++depth;
            else if (t == "{/" + name + "}" && --depth == 0) return i;
        }
        return end;
    }

    const std::vector<CalendarDay>& Days(std::size_t variant) const { return data_.years[variant].days; }
    const std::vector<CalendarDay>& OwnDays() const { return Days(own_); }

    // Works over lines [begin, end). A day block's body lines go straight to DayLine without
    // further expansion, so a block nested inside a day block comes out as text with its markers.
    void Expand(const std::vector<std::string>& lines, std::size_t begin, std::size_t end, const std::string* month,
                const std::vector<std::size_t>* monthDays, std::vector<std::string>& out) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::string t = TrimBlanks(lines[i]);
            if (t == "{MOIS}") {
                const std::size_t close = BlockEnd(lines, i, end, "MOIS");
                // The body of {MOIS} is expanded again once per month, with that month's name and
                // days. Setting i to the closing line skips that line when the loop advances.
                for (const auto& [name, days] : Months()) Expand(lines, i + 1, close, &name, &days, out);
                i = close;
            } else if (t == "{JOURS}" || t == "{CHABBATOT}" || t == "{MOLADOT}") {
                // Strips the braces: "{JOURS}" gives "JOURS", the name that BlockEnd and DaysOf
                // expect.
                const std::string name = t.substr(1, t.size() - 2);
                const std::size_t close = BlockEnd(lines, i, end, name);
                for (std::size_t d : DaysOf(name, monthDays))
                    for (std::size_t k = i + 1; k < close; ++k) out.push_back(DayLine(lines[k], d, name == "CHABBATOT", month));
                i = close;
            } else if (t == "{LISTE_FETES}") {
                out.insert(out.end(), data_.feastLines.begin(), data_.feastLines.end());
            } else if (t == "{TABLE_MOLADOT}") {
                out.insert(out.end(), data_.moladLines.begin(), data_.moladLines.end());
            } else if (t == "{TABLE_LEVANA}") {
                out.insert(out.end(), data_.levanaLines.begin(), data_.levanaLines.end());
            } else {
                // Lines outside the day blocks see only the year values, so a day marker there
                // stays as it is and is later reported by MarkersLeft.
                out.push_back(ReplaceMarkers(lines[i], [&](const std::string& m) { return YearValue(m, month); }));
            }
        }
    }

    // The months of the year in order, each with the indexes of its days.
    std::vector<std::pair<std::string, std::vector<std::size_t>>> Months() const {
        // Months are runs of consecutive days sharing the same "name year" text, so the order of
        // the days sets the months. A name that comes back after a different one starts a new
        // month.
        std::vector<std::pair<std::string, std::vector<std::size_t>>> months;
        const auto& days = OwnDays();
        for (std::size_t i = 0; i < days.size(); ++i) {
            const std::string name = MonthName(days[i]) + " " + std::to_string(days[i].hebrewYear);
            if (months.empty() || months.back().first != name) months.push_back({name, {}});
            months.back().second.push_back(i);
        }
        return months;
    }

    std::vector<std::size_t> DaysOf(const std::string& block, const std::vector<std::size_t>* monthDays) const {
        std::vector<std::size_t> all;
        // Inside a month, only that month's day indexes are used; outside any month, all of the
        // own variant's days are.
        if (monthDays) all = *monthDays;
        else
            for (std::size_t i = 0; i < OwnDays().size(); ++i) all.push_back(i);
        std::vector<std::size_t> out;
        for (std::size_t i : all) {
            const CalendarDay& d = OwnDays()[i];
            // CHABBATOT keeps the Chabbat and rest days. MOLADOT keeps the days with a molad or
            // Levana text. JOURS keeps every day.
            if (block == "CHABBATOT" && !IsShabbatOrFeast(d)) continue;
            if (block == "MOLADOT" && IsBlank(d.moladText) && IsBlank(d.levanaText)) continue;
            out.push_back(i);
        }
        return out;
    }

    std::optional<std::string> YearValue(const std::string& m, const std::string* month) const {
        const CommunityVariant& v = data_.variants[own_];
        const std::int32_t h = data_.hebrewYear;
        if (m == "ANNEE") return std::to_string(h);
        if (m == "ANNEE_SUIVANTE") return std::to_string(h + 1);
        // The civil years the Hebrew year spans: 5785 gives "2024 / 2025".
        if (m == "ANNEES_CIVILES") return std::to_string(h - 3761) + " / " + std::to_string(h - 3760);
        if (m == "TITRE") return data_.title;
        if (m == "VILLE") return v.place.city;
        if (m == "PAYS") return v.place.country;
        if (m == "LATITUDE") return v.place.latitudeText;
        if (m == "LONGITUDE") return v.place.longitudeText;
        if (m == "GMT") return v.place.gmtText;
        if (m == "AVIS") return v.opinion;
        if (m == "LIEU") return v.label;
        // NOM_MOIS is known only inside a {MOIS} block. Outside one, the marker stays.
        if (m == "NOM_MOIS" && month) return *month;
        return std::nullopt;
    }

    std::string DayLine(const std::string& line, std::size_t index, bool shabbatTable, const std::string* month) const {
        // The year markers are tried first, so a day line can use them too. "VARIANT:NAME" reads
        // another variant's day at the same index. An unknown variant code keeps the marker, and
        // an index past that variant's days gives an empty text.
        return ReplaceMarkers(line, [&](const std::string& m) -> std::optional<std::string> {
            if (auto y = YearValue(m, month)) return y;
            std::size_t variant = own_;
            std::string name = m;
            if (const std::size_t colon = m.find(':'); colon != std::string::npos) {
                const auto v = VariantIndex(m.substr(0, colon));
                if (!v) return std::nullopt;
                variant = *v;
                name = m.substr(colon + 1);
            }
            if (index >= Days(variant).size()) return std::string();
            const CalendarDay& d = Days(variant)[index];
            for (std::size_t c = 0; c < kTimeMarkers.size(); ++c) {
                if (name != kTimeMarkers[c]) continue;
                // The entry of a Chabbat or a feast is lit on its eve.
                if (shabbatTable && static_cast<int>(c) == kEntryColumn) {
                    // In a Chabbat table, the entry time is taken from the day before. For the
                    // first day of the year, it comes from the last day of that variant's eve
                    // data; without eve data it is empty.
                    if (index > 0) return TrimBlanks(Days(variant)[index - 1].times[c].text);
                    if (variant < data_.eves.size() && !data_.eves[variant].days.empty())
                        return TrimBlanks(data_.eves[variant].days.back().times[c].text);
                    return std::string();
                }
                return TrimBlanks(d.times[c].text);
            }
            if (name == "JOUR") return WeekdayText(d.weekday);
            if (name == "JOUR_HEB") return std::to_string(d.hebrewDay);
            if (name == "MOIS_HEB") return MonthName(d);
            if (name == "DATE_HEB") return std::to_string(d.hebrewDay) + " " + MonthName(d) + " " + std::to_string(d.hebrewYear);
            if (name == "DATE_CIVILE") return CivilDateText(d);
            if (name == "NOTE") return NotesColumn(d);
            if (name == "NOTE2") return SingleBlanks(SecondNotesText(d));
            if (name == "FETE") return d.feastName;
            if (name == "PARACHA") return ReadingsText(d);
            if (name == "TITRE_JOUR") {
                const std::string reading = ReadingsText(d), feast = d.feastName;
                // A reading alone or a feast alone is used as it is, and so is a reading equal to
                // the feast. Two different texts give "reading / feast".
                if (reading.empty() || feast.empty() || reading == feast) return reading.empty() ? feast : reading;
                return reading + " / " + feast;
            }
            if (name == "MOLAD") return TrimBlanks(d.moladText);
            if (name == "LEVANA") return TrimBlanks(d.levanaText);
            if (name == "TEKOUFA") return TrimBlanks(d.tekufaText);
            return std::nullopt;
        });
    }

    const CommunityYearData& data_;
    std::size_t own_ = 0;
};

// The variants of the workbook, one sheet each per year.
constexpr std::array<const char*, 6> kWorkbookVariants{"OM_C", "GR", "MA_C", "RR_C", "RR_E", "RR_W"};

// Column 0 holds the date, 1 the weekday, 2 the Hebrew date, 3 the notes, and 4 to 17 the fourteen
// times, so lastCol is 3 + 14 = 17. Rows 0 and 1 hold the titles and row 3 the headers, and the
// days start at row 4. The result is Close()'s text, and the caller treats any non-empty text as a
// failure.
std::string WriteWorkbook(const fs::path& target, const std::vector<CommunityYearData>& years) {
    xlsx::Workbook book(target);
    book.SetTitle("Tables horaires ledra");
    for (const CommunityYearData& data : years) {
        for (const char* code : kWorkbookVariants) {
            std::size_t v = 0;
            while (v < data.variants.size() && data.variants[v].code != code) ++v;
            if (v == data.variants.size()) continue;
            const CommunityVariant& variant = data.variants[v];
            xlsx::Sheet* sheet = book.AddSheet(variant.label + " " + std::to_string(data.hebrewYear));
            // A sheet that cannot be added ends that year's sheets only; the next year still gets
            // its own.
            if (!sheet) break;
            const int lastCol = 3 + static_cast<int>(kTimeCaptions.size());
            sheet->Merge(0, 0, 0, lastCol, data.title + " : année " + std::to_string(data.hebrewYear), xlsx::TitleFormat());
            sheet->Merge(1, 0, 1, lastCol,
                         variant.place.city + " (" + variant.place.country + ")   Latitude : " +
                             variant.place.latitudeText + "   Longitude : " + variant.place.longitudeText +
                             "   GMT : " + variant.place.gmtText + "   (" + variant.opinion + ")",
                         xlsx::SubtitleFormat());
            const int header = 3;
            sheet->Text(header, 0, "Date civile", xlsx::HeaderFormat());
            sheet->Text(header, 1, "Jour", xlsx::HeaderFormat());
            sheet->Text(header, 2, "Date hébraïque", xlsx::HeaderFormat());
            sheet->Text(header, 3, "Notes", xlsx::HeaderFormat());
            for (std::size_t c = 0; c < kTimeCaptions.size(); ++c)
                sheet->Text(header, 4 + static_cast<int>(c), kTimeCaptions[c], xlsx::HeaderFormat());
            int row = header + 1;
            for (const CalendarDay& d : data.years[v].days) {
                // The first day row is 4, and 4 - 3 = 1 is odd, so it is not shaded; the rows
                // after it alternate.
                const bool alt = (row - header) % 2 == 0;
                // Spreadsheet dates count from 1900, so earlier civil years are written as
                // "dd/mm/yyyy" text.
                if (d.civilYear >= 1900) sheet->Date(row, 0, d.civilYear, d.civilMonth, d.civilDay, xlsx::DateFormat(alt));
                else sheet->Text(row, 0, CivilDateText(d), xlsx::BodyFormat(alt));
                sheet->Text(row, 1, WeekdayText(d.weekday), xlsx::BodyFormat(alt));
                sheet->Text(row, 2, std::to_string(d.hebrewDay) + " " + MonthName(d), xlsx::BodyFormat(alt));
                // The feast name, when there is one, replaces the notes column. The readings are
                // then added, unless the text already contains them.
                std::string notes = d.feastName.empty() ? NotesColumn(d) : d.feastName;
                const std::string readings = ReadingsText(d);
                if (!readings.empty() && notes.find(readings) == std::string::npos)
                    notes += (notes.empty() ? "" : " ") + readings;
                sheet->Text(row, 3, notes, xlsx::BodyFormat(alt));
                for (std::size_t c = 0; c < d.times.size(); ++c) {
                    const int col = 4 + static_cast<int>(c);
                    // A column with a time is written as seconds since midnight, minutes × 60; one
                    // without keeps its text.
                    if (d.times[c].HasTime()) sheet->Time(row, col, d.times[c].minutes * 60L, xlsx::TimeFormat(alt, false));
                    else sheet->Text(row, col, TrimBlanks(d.times[c].text), xlsx::BodyFormat(alt));
                }
                ++row;
            }
            sheet->ColumnWidth(0, 0, 12);
            sheet->ColumnWidth(1, 1, 10);
            sheet->ColumnWidth(2, 2, 16);
            sheet->ColumnWidth(3, 3, 28);
            sheet->ColumnWidth(4, lastCol, 9);
            sheet->Landscape();
            sheet->FitToPages(1, 0);
            sheet->RepeatRows(header, header);
            // With no day rows, the print area still reaches the header row.
            sheet->PrintArea(0, 0, std::max(row - 1, header), lastCol);
            // Freezes the rows down to the header and the four text columns, so the times scroll
            // under them.
            sheet->FreezePanes(header + 1, 4);
            sheet->PageFooter(data.title, variant.label, true);
        }
    }
    return book.Close();
}

// Builds the almanac's community copy of a table when it is missing.
std::optional<fs::path> EnsureAlmanacCopy(const fs::path& folder, AlmanacTableKind kind, std::int32_t year,
                                          const std::string& summerTimeMode) {
    // The copy has no extension: fetes_ledra/b_molad_ledra_<year> or
    // fetes_ledra/b_levana_ledra_<year>. If it already exists, it is returned as it is, without a
    // rebuild. Otherwise a one-year table is built with the community files on, and the copy is
    // looked for again. If it is still missing, the result is nullopt.
    const fs::path copy =
        folder / "fetes_ledra" /
        ((kind == AlmanacTableKind::Moladot ? "b_molad_ledra_" : "b_levana_ledra_") + std::to_string(year));
    std::error_code ec;
    if (fs::is_regular_file(copy, ec)) return copy;
    AlmanacInputs in = DefaultInputs(kind, year);
    in.startHebrewYear = year;
    in.startCivilYear = CivilYearOfHebrew(year);
    in.yearCount = 1;
    in.increment = 1;
    in.month = 0;
    AlmanacOptions options;
    options.communityFiles = true;
    CalendarState state;
    AlmanacContext ctx;
    ctx.calendar = &state;
    ctx.programFolder = folder;
    // Only the Birkat Halévana table is given the Levana sky, built from Paris and Jerusalem.
    if (kind == AlmanacTableKind::BirkatHalevana)
        ctx.sky = ZmanimLevanaSky(folder, kParis, kJerusalem, summerTimeMode);
    const AlmanacTable table = BuildAlmanacTable(kind, in, options, ctx);
    WriteAlmanacOutputs(folder, kind, options, table);
    if (fs::is_regular_file(copy, ec)) return copy;
    return std::nullopt;
}

// The in-process copy of the hand-off: the target replaced whole.
bool CopyOver(const fs::path& from, const fs::path& to) {
    // False when the source cannot be read or the target cannot be written.
    const auto lines = ReadTextLines(from);
    return lines && WriteTextLines(to, *lines);
}

std::string KindName(CalendarKind kind) {
    return kind == CalendarKind::CommunityTables ? "Tables horaires ledra" : "Calendrier ledra";
}

}  // namespace

// Hebrew year 5785 gives fetes_ledra/b_fetes_ledra_5785.txt under the program folder.
fs::path CommunityFeastFile(const fs::path& programFolder, std::int32_t hebrewYear) {
    return programFolder / "fetes_ledra" / ("b_fetes_ledra_" + std::to_string(hebrewYear) + ".txt");
}

std::string MissingCommunityFeastsMessage(std::int32_t year) {
    // The lines are separated by '\r' and name both the year and the year after, because the run
    // needs both lists.
    return "Erreur :\rVeuillez calculer auparavant les fêtes de l'année " + std::to_string(year) + " et l'année " +
           std::to_string(year + 1) + "." + "\r" +
           "Pour cela, aller sur le menu \"Fêtes juives\" Choisissez \"Fêtes et Jeûnes\"." + "\r" +
           "Choisissez l'année puis cliquez sur le boutton LEDRA en bas à gauche.";
}

bool SaveCommunityFeastList(const fs::path& programFolder, std::int32_t hebrewYear,
                            const std::vector<std::string>& lines) {
    return WriteTextLines(CommunityFeastFile(programFolder, hebrewYear), lines);
}

// The title starts as the kind's name. The configuration file's name is matched without regard to
// case. Each key that has a non-blank value replaces its field, trimmed. Without the file, the
// place stays empty.
CommunitySettings ReadCommunitySettings(const fs::path& programFolder, CalendarKind kind) {
    CommunitySettings s;
    s.title = KindName(kind);
    const auto file = FindFileNoCase(programFolder, kCommunityConfigFile);
    if (!file) return s;
    const auto text = [&](const char* key, std::string& field) {
        if (auto v = FindConfigValue(*file, key); v && !TrimBlanks(*v).empty()) field = TrimBlanks(*v);
    };
    text("Titre_ledra", s.title);
    text("Ville_ledra", s.place.city);
    text("Pays_ledra", s.place.country);
    text("Latitude_ledra", s.place.latitudeText);
    text("Longitude_ledra", s.place.longitudeText);
    text("Gmt_ledra", s.place.gmtText);
    return s;
}

int DefaultEastWestMinutes(std::string_view city) {
    // A city whose folded opening characters read "PARIS" gets 5 minutes of angle, and any other
    // city gets 3.
    return FoldName(Utf8Copy(city, 1, 5)) == "PARIS" ? 5 : 3;
}

std::vector<CommunityVariant> CommunityVariants(const CalendarPlace& place, int eastWestMinutes) {
    // The east and west variants move the longitude by plus and minus the given minutes. If either
    // shift fails, the list is empty, and the run reports it as a coordinate error.
    const auto eastText = ShiftedLongitudeText(place.longitudeText, eastWestMinutes);
    const auto westText = ShiftedLongitudeText(place.longitudeText, -eastWestMinutes);
    if (!eastText || !westText) return {};
    CalendarPlace east = place, west = place;
    east.longitudeText = *eastText;
    west.longitudeText = *westText;
    std::string city = place.city;
    // The labels drop a " (...)" suffix: "Paris (centre)" gives "Paris".
    if (const std::size_t p = city.find(" ("); p != std::string::npos) city.erase(p);
    return {
        {"GR", "Greenwich", kOpinionOrMeir, kGreenwich},
        {"OM_C", city, kOpinionOrMeir, place},
        {"OM_E", city + " est", kOpinionOrMeir, east},
        {"OM_W", city + " ouest", kOpinionOrMeir, west},
        {"MA_C", "Maguen Abraham", kOpinionMaguenAbraham, place},
        {"MA_E", "Maguen Abraham est", kOpinionMaguenAbraham, east},
        {"MA_W", "Maguen Abraham ouest", kOpinionMaguenAbraham, west},
        {"RR_C", kOpinionRottenberg, kOpinionRottenberg, place},
        {"RR_E", std::string(kOpinionRottenberg) + " est", kOpinionRottenberg, east},
        {"RR_W", std::string(kOpinionRottenberg) + " ouest", kOpinionRottenberg, west},
    };
}

std::vector<std::string> FillCommunityTemplate(const std::vector<std::string>& templateLines,
                                               std::string_view ownVariant, const CommunityYearData& data) {
    // The years must pair one to one with the variants, by index; otherwise nothing is filled.
    if (data.variants.empty() || data.years.size() != data.variants.size()) return {};
    return Filler(data, ownVariant).Fill(templateLines);
}

std::string TemplateVariant(std::string_view fileName) {
    const std::string name(fileName);
    // "CAL_GrE1.txt" gives GR. "CAL_P_E0.txt" gives OM_E, and "CAL_M_W2.txt" gives MA_W. Any other
    // name gives OM_C.
    if (name.rfind("CAL_GrE", 0) == 0) return "GR";
    if (name.size() >= 8 && (name.rfind("CAL_P_", 0) == 0 || name.rfind("CAL_M_", 0) == 0)) {
        const std::string opinion = name[4] == 'P' ? "OM_" : "MA_";
        if (name[6] == 'C' || name[6] == 'E' || name[6] == 'W') return opinion + name[6];
    }
    return "OM_C";
}

// Reports only brace texts made of capitals, digits, '_', ':' and '/', so braces around ordinary
// text are not listed. A marker appears once per occurrence.
std::vector<std::string> MarkersLeft(const std::vector<std::string>& lines) {
    std::vector<std::string> left;
    for (const std::string& line : lines) {
        for (std::size_t open = line.find('{'); open != std::string::npos; open = line.find('{', open + 1)) {
            const std::size_t close = line.find('}', open + 1);
            if (close == std::string::npos) break;
            const std::string name = line.substr(open + 1, close - open - 1);
            if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
                    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '/';
                }))
                left.push_back("{" + name + "}");
        }
    }
    return left;
}

// Twenty-four names: three each, numbered 0 to 2, for six stems, and six, numbered 0 to 5, for
// CAL_M_E.
std::vector<std::string> CommunityTemplateNames() {
    std::vector<std::string> names;
    const auto add = [&](const std::string& stem, int last) {
        for (int i = 0; i <= last; ++i) names.push_back(stem + std::to_string(i) + ".txt");
    };
    add("CAL_GrE", 2);
    add("CAL_P_C", 2);
    add("CAL_M_C", 2);
    add("CAL_P_E", 2);
    add("CAL_M_E", 5);
    add("CAL_P_W", 2);
    add("CAL_M_W", 2);
    return names;
}

CalendarRunResult RunCommunityCalendar(const CalendarRunRequest& request, const CalendarProgress& progress) {
    // The run with the engine's own year builder; the overload below takes any builder.
    return RunCommunityCalendar(request, BuildCalendarYear, progress);
}

CalendarRunResult RunCommunityCalendar(const CalendarRunRequest& request, const CommunityYearBuilder& build,
                                       const CalendarProgress& progress) {
    CalendarRunResult result;
    const YearCalendarOptions& o = request.options;
    const fs::path& folder = o.programFolder;
    // Any kind other than the tables is run as the community calendar.
    const CalendarKind kind =
        o.kind == CalendarKind::CommunityTables ? CalendarKind::CommunityTables : CalendarKind::CommunityCalendar;
    if (o.direction != CalendarDirection::HebrewToCivil) {
        result.error = "Il faut vous mettre sur \" Calendrier Hébraïque  -->  Civil \".\r";
        return result;
    }
    const int count = std::max(1, o.yearCount);
    const std::int32_t first = o.firstYear;
    // Each year needs the lists of the year after it, within the engine's years.
    if (first < kFirstHebrewYear || first > kLastHebrewYear - count) {
        result.error = "Erreur :\rLes années du calendrier de la communauté vont de " + std::to_string(kFirstHebrewYear) +
                       " à " + std::to_string(kLastHebrewYear - 1) + ".";
        return result;
    }

    // The feast lists of every year and of the year after.
    std::error_code ec;
    for (std::int32_t h = first; h < first + count; ++h) {
        // Both lists must exist for every year. The message names the first year found lacking one
        // of them.
        if (!fs::is_regular_file(CommunityFeastFile(folder, h), ec) ||
            !fs::is_regular_file(CommunityFeastFile(folder, h + 1), ec)) {
            result.error = MissingCommunityFeastsMessage(h);
            return result;
        }
    }

    const CommunitySettings settings = ReadCommunitySettings(folder, kind);
    // The request's place is used unless its city is empty; then the configured place is used.
    CalendarPlace place = o.place.city.empty() ? settings.place : o.place;
    int zmanimError = 0;
    if (!ValidatePlace(zmanimError, place)) {
        result.error = "Erreur dans les coordonnées de la ville " + place.city;
        return result;
    }
    // Paris is computed at its own coordinates whatever their spelling.
    if (place.city.rfind("PARIS", 0) == 0 &&
        ParseAngleText(place.latitudeText) == ParseAngleText(kParis.latitudeText) &&
        ParseAngleText(place.longitudeText) == ParseAngleText(kParis.longitudeText)) {
        place.latitudeText = kParis.latitudeText;
        place.longitudeText = kParis.longitudeText;
    }
    const std::vector<CommunityVariant> variants = CommunityVariants(place, request.eastWestMinutes);
    if (variants.empty()) {
        result.error = "Erreur dans les coordonnées de la ville " + place.city;
        return result;
    }

    // The molad and Birkat Halévana copies of the almanac.
    for (std::int32_t h = first; h < first + count; ++h)
        for (AlmanacTableKind k : {AlmanacTableKind::Moladot, AlmanacTableKind::BirkatHalevana})
            if (!EnsureAlmanacCopy(folder, k, h, o.summerTimeMode)) {
                result.error = "Impossible d'écrire le fichier " +
                               (folder / "fetes_ledra" /
                                ((k == AlmanacTableKind::Moladot ? "b_molad_ledra_" : "b_levana_ledra_") + std::to_string(h)))
                                   .string();
                return result;
            }

    std::vector<CommunityYearData> years;
    for (std::int32_t h = first; h < first + count; ++h) {
        // The progress callback gets the years done and the total before each year. A false return
        // ends the run with no error and done still false.
        if (progress && !progress(h - first, count)) return result;  // cancelled: nothing written
        CommunityYearData data;
        data.hebrewYear = h;
        data.kind = kind;
        data.title = settings.title;
        data.variants = variants;
        // Every variant gets a full year of all thirteen months, with times, in community mode.
        // Diaspora holds unless the country starts with "Israël".
        for (const CommunityVariant& v : variants) {
            YearCalendarOptions vo = o;
            vo.direction = CalendarDirection::HebrewToCivil;
            vo.firstYear = h;
            vo.yearCount = 1;
            vo.firstMonth = 1;
            vo.lastMonth = 13;
            vo.firstOfMonthOnly = false;
            vo.shabbatAndFeastsOnly = false;
            vo.times = true;
            vo.communityMode = true;
            vo.kind = kind;
            vo.opinion = v.opinion;
            vo.place = v.place;
            vo.diaspora = v.place.country.rfind("Israël", 0) != 0;
            data.years.push_back(build(vo, h));
            // Eloul of the year before: the eve of Roch-Hachana.
            if (h > 1) {
                // The eve data is built only for years above 1. Otherwise eves stays empty, and
                // the first day's Chabbat entry is blank.
                vo.firstYear = h - 1;
                vo.firstMonth = vo.lastMonth = 13;
                data.eves.push_back(build(vo, h - 1));
            }
        }
        // A list that cannot be read counts as empty. The table markers then insert nothing.
        data.feastLines = ReadTextLines(CommunityFeastFile(folder, h)).value_or(std::vector<std::string>{});
        const std::string y = std::to_string(h);
        data.moladLines = ReadTextLines(folder / "fetes_ledra" / ("b_molad_ledra_" + y)).value_or(std::vector<std::string>{});
        data.levanaLines = ReadTextLines(folder / "fetes_ledra" / ("b_levana_ledra_" + y)).value_or(std::vector<std::string>{});

        const fs::path out = folder / "LEDRA" / y;
        int written = 0;
        for (const std::string& name : CommunityTemplateNames()) {
            // Templates are looked for under ledra/ without regard to case. A missing template is
            // listed in the memo and skipped, and does not stop the run.
            const auto source = FindFileNoCase(folder / "ledra", name);
            const auto lines = source ? ReadTextLines(*source) : std::nullopt;
            if (!lines) {
                result.memoLines.push_back("Modèle manquant : ledra/" + name);
                continue;
            }
            const std::vector<std::string> filled = FillCommunityTemplate(*lines, TemplateVariant(name), data);
            // Leftover markers are listed, but the filled file is still written.
            for (const std::string& m : MarkersLeft(filled))
                result.memoLines.push_back("Repère inconnu " + m + " dans ledra/" + name);
            if (!WriteTextLines(out / name, filled)) {
                result.error = "Impossible d'écrire le fichier " + (out / name).string();
                return result;
            }
            result.written.push_back(out / name);
            ++written;
        }
        result.memoLines.push_back(KindName(kind) + " " + y + " : " + std::to_string(written) +
                                   " fichier(s) écrit(s) dans LEDRA/" + y);
        years.push_back(std::move(data));
    }

    // The year of the community calendar, for the zmanim window's tables.
    const std::vector<std::string> yearLines{std::to_string(first), settings.title, std::to_string(count)};
    if (!WriteTextLines(folder / kCommunityYearFile, yearLines)) {
        result.error = "Impossible d'écrire le fichier " + (folder / kCommunityYearFile).string();
        return result;
    }
    result.written.push_back(folder / kCommunityYearFile);

    // The day data of the place ("Or Méïr"), then the copies the layouts read.
    std::vector<CalendarYear> placeYears;
    // Only the OM_C variant of each year, in year order, goes into the day data.
    for (const CommunityYearData& data : years)
        for (std::size_t v = 0; v < data.variants.size(); ++v)
            if (data.variants[v].code == "OM_C") placeYears.push_back(data.years[v]);
    const std::string y = std::to_string(first);
    // The day data goes to cal_exl.txt and is then copied to tableau_ledra.txt. Only the first
    // year's molad and Levana copies go to the fixed names.
    const std::array<std::pair<fs::path, fs::path>, 3> copies{{
        {folder / "cal_exl.txt", folder / "tableau_ledra.txt"},
        {folder / "fetes_ledra" / ("b_molad_ledra_" + y), folder / "b_molad_ledra.txt"},
        {folder / "fetes_ledra" / ("b_levana_ledra_" + y), folder / "b_levana_ledra.txt"},
    }};
    bool ok = WriteDayDataFile(copies[0].first, placeYears);
    if (ok) result.written.push_back(copies[0].first);
    // Stops at the first failed copy, whose error names both paths. A failed day-data write sets
    // its own error below.
    for (const auto& [from, to] : copies) {
        if (!ok) break;
        ok = CopyOver(from, to);
        if (ok) result.written.push_back(to);
        else result.error = "Impossible de copier " + from.string() + " vers " + to.string();
    }
    if (!ok) {
        if (result.error.empty()) result.error = "Impossible d'écrire le fichier " + copies[0].first.string();
        return result;
    }

    // The workbook is written last. Only when it succeeds is it listed to be opened and the run
    // marked done.
    const fs::path workbook = folder / kCommunityWorkbook;
    if (const std::string failure = WriteWorkbook(workbook, years); !failure.empty()) {
        result.error = "Impossible d'écrire le classeur " + workbook.string() + " : " + failure;
        return result;
    }
    result.written.push_back(workbook);
    result.toOpen.push_back(workbook);
    result.done = true;
    return result;
}

}  // namespace almavor
