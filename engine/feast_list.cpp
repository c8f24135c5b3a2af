/*
 * Builds the yearly lists of feasts and fasts, which are shown in a window, written to a text file
 * and written as one web page per year. ForEachFeastYear walks the requested Hebrew years and
 * writes each year's characteristics first. It then turns every kCatalogue row of the chosen lists
 * into dates through HebrewToCivil on the shared CalendarState, moves each by its weekday shift
 * and formats a fixed-width line, which the text filter searches. BuildFeastList collects the
 * years, and WriteFeastPagesInto wraps each year's lines between two HTML templates. The filter
 * helpers map combo items to filter text.
 */
#include "feast_list.h"
#include "html_text.h"

#include <algorithm>

#include "civil_calendar.h"
#include "engine_tables.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "molad.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace fs = std::filesystem;
namespace {

// How a row's day moves by the weekday it falls on; ShiftDays gives the number of days.
enum class Shift { None, SaturdayToSunday, SaturdayToThursday, IsraeliDay };
// Which requests show a row: by land, or only in Hebrew years after 5707 or after 5726.
enum class Only { Always, Diaspora, Israel, After5707, After5726 };

// Negative month codes are resolved per year in ForEachFeastYear. Their firstDay and lastDay are
// read in the resolved month, or ignored for 'Hanouka.
constexpr int kAdar = -1;      // Adar of a common year, Adar II of a leap year
constexpr int kHanouka = -2;   // 25 Kislev to 2 or 3 Tevet

// One catalogue day or run of days. list is a bit set tested against the request's mode, and the
// two names index kFeastNames. A mark is the first column of a line: 'F' and 'f' as the page
// footer explains them, ' ' for none, and 'X' for a row that prints only an empty line.
struct CatalogueRow {
    int list;  // kListFeasts, kListFasts or kListBoth
    int month, firstDay, lastDay;
    int nameDiaspora, nameIsrael;
    char markDiaspora, markIsrael;
    Shift shift;
    Only only;
};

// Rows appear in the order their lines print within a year. Where the lands differ, as on 16
// Tichri and 16 Nissan, the Israeli name and mark differ from the Diaspora's.
constexpr CatalogueRow kCatalogue[] = {
    {kListBoth, kTichri, 1, 1, 1, 1, 'X', 'X', Shift::None, Only::Always},
    {kListFeasts, kTichri, 1, 2, 1, 1, 'F', 'F', Shift::None, Only::Always},
    {kListFasts, kTichri, 3, 3, 2, 2, ' ', ' ', Shift::SaturdayToSunday, Only::Always},
    {kListFeasts, kTichri, 9, 9, 18, 18, ' ', ' ', Shift::None, Only::Always},
    {kListFeasts, kTichri, 10, 10, 3, 3, 'F', 'F', Shift::None, Only::Always},
    {kListFeasts, kTichri, 15, 15, 32, 32, 'F', 'F', Shift::None, Only::Always},
    {kListFeasts, kTichri, 16, 16, 32, 29, 'F', 'f', Shift::None, Only::Always},
    {kListFeasts, kTichri, 17, 20, 29, 29, 'f', 'f', Shift::None, Only::Always},
    {kListFeasts, kTichri, 21, 21, 21, 21, 'f', 'f', Shift::None, Only::Always},
    {kListFeasts, kTichri, 22, 22, 31, 31, 'F', 'F', Shift::None, Only::Israel},
    {kListFeasts, kTichri, 22, 22, 22, 22, 'F', 'F', Shift::None, Only::Diaspora},
    {kListFeasts, kTichri, 23, 23, 23, 23, 'F', 'F', Shift::None, Only::Diaspora},
    {kListFeasts, kKislev, 24, 24, 19, 19, ' ', ' ', Shift::None, Only::Always},
    {kListFeasts, kHanouka, 0, 0, 5, 5, ' ', ' ', Shift::None, Only::Always},
    {kListFasts, kTevet, 10, 10, 6, 6, ' ', ' ', Shift::SaturdayToSunday, Only::Always},
    {kListFeasts, kChevat, 15, 15, 7, 7, ' ', ' ', Shift::None, Only::Always},
    {kListFasts, kAdar, 13, 13, 8, 8, ' ', ' ', Shift::SaturdayToThursday, Only::Always},
    {kListFeasts, kAdar, 14, 14, 9, 9, ' ', ' ', Shift::SaturdayToSunday, Only::Always},
    {kListFeasts, kAdar, 15, 15, 17, 17, ' ', ' ', Shift::None, Only::Always},
    {kListFasts, kNissan, 14, 14, 25, 25, ' ', ' ', Shift::SaturdayToThursday, Only::Always},
    {kListFeasts, kNissan, 15, 15, 33, 33, 'F', 'F', Shift::None, Only::Always},
    {kListFeasts, kNissan, 16, 16, 33, 30, 'F', 'f', Shift::None, Only::Always},
    {kListFeasts, kNissan, 17, 20, 30, 30, 'f', 'f', Shift::None, Only::Always},
    {kListFeasts, kNissan, 21, 21, 33, 33, 'F', 'F', Shift::None, Only::Always},
    {kListFeasts, kNissan, 22, 22, 33, 33, 'F', 'F', Shift::None, Only::Diaspora},
    {kListFeasts, kIyar, 5, 5, 26, 26, ' ', ' ', Shift::IsraeliDay, Only::After5707},
    {kListFeasts, kIyar, 14, 14, 28, 28, ' ', ' ', Shift::None, Only::Always},
    {kListFeasts, kIyar, 18, 18, 11, 11, ' ', ' ', Shift::None, Only::Always},
    {kListFeasts, kIyar, 28, 28, 24, 24, ' ', ' ', Shift::SaturdayToSunday, Only::After5726},
    {kListFeasts, kSivan, 6, 6, 12, 12, 'F', 'F', Shift::None, Only::Always},
    {kListFeasts, kSivan, 7, 7, 12, 12, 'F', 'F', Shift::None, Only::Diaspora},
    {kListFasts, kTamouz, 17, 17, 13, 13, ' ', ' ', Shift::SaturdayToSunday, Only::Always},
    {kListFasts, kAv, 9, 9, 14, 14, ' ', ' ', Shift::SaturdayToSunday, Only::Always},
    {kListFeasts, kAv, 15, 15, 15, 15, ' ', ' ', Shift::None, Only::Always},
};

// Example for IsraeliDay: a date on a Sunday or Monday moves one day later, on a Friday one day
// earlier, and on a Saturday two days earlier. SaturdayToThursday moves a Saturday back two days.
int ShiftDays(Shift shift, int weekday) {
    switch (shift) {
        case Shift::SaturdayToSunday: return weekday == 7 ? 1 : 0;
        case Shift::SaturdayToThursday: return weekday == 7 ? -2 : 0;
        case Shift::IsraeliDay:
            if (weekday == 1 || weekday == 2) return 1;
            if (weekday == 6) return -1;
            if (weekday == 7) return -2;
            return 0;
        case Shift::None: return 0;
    }
    return 0;
}

// French ordinal: the given suffix on 1 and "e" on any other number, so Ordinal(1, "re") is "1re"
// and Ordinal(4, "re") is "4e".
std::string Ordinal(int n, const char* first) { return std::to_string(n) + (n == 1 ? first : "e"); }

// Changes the state. The year goes into st.hebrewYear before YearTypeTexts, which takes only the
// state, and the month counts below are read after converting 1 Tichri.
std::vector<std::string> Characteristics(CalendarState& st, std::int32_t year) {
    st.hebrewYear = year;
    const YearTypeLines types = YearTypeTexts(st);
    HebrewToCivil(st, year, kTichri, 1);
    const bool leap = st.monthsInYear == 13;
    const YearCycles c = CyclesOf(year);
    const SeriesResult series = CycleSeries(st, year);
    std::vector<std::string> out;
    // A Hebrew year spans two civil years: 5784 gives 2023/2024.
    out.push_back("    " + types.typeLine + " : correspond à " + std::to_string(year - 3761) + "/" +
                  std::to_string(year - 3760) + " du calendrier civil.");
    out.push_back(std::string(leap ? "          Une année embolismique - 13 mois " : "          Une année commune - 12 mois ") +
                  std::to_string(types.yearLength) + " jours");
    out.push_back("          Roch-Hachana est un " + std::string(weekdayNamesShort[types.roshHashanaWeekday]));
    out.push_back("          Pessa'h est un " + std::string(weekdayNamesShort[types.pessahWeekday]));
    out.push_back("          'Hechvan comporte " + std::to_string(st.hechvanDays) + " jours et Kislev " +
                  std::to_string(st.kislevDays));
    out.push_back(PadRight("    C'est la " + Ordinal(c.lunarYear, "re"), 16) + " année du " +
                  std::to_string(c.lunarCycle) + "e cycle lunaire");
    out.push_back(PadRight("          la " + Ordinal(c.solarYear, "re"), 16) + " année du " +
                  std::to_string(c.solarCycle) + "e cycle solaire");
    // The cycle number is derived from the year itself: for 5785, 5784 / 7 + 1 is 827.
    out.push_back(PadRight("          la " + Ordinal(c.shemitaYear, "re"), 16) + " année du " +
                  std::to_string((year - 1) / 7 + 1) + "e cycle de chemita");
    out.push_back(PadRight("          la " + Ordinal(c.lunarYear, "re"), 16) + " année de la série n° " +
                  std::to_string(series.series));
    return out;
}

// Builds the line from the converted date in the state. The filter is searched in this text, so
// FilterNamesARow rebuilds the name column the same way.
std::string ListLine(const CalendarState& st, char mark, int nameIndex) {
    return " " + std::string(1, mark) + "  " + PadRight(kFeastNames[nameIndex], 18) +
           PadRight(PadIntLeft(st.hebrewYear, 5), 8) + ":  " + PadRight(weekdayNames[st.weekday], 9) +
           PadRight(PadIntLeft(st.civilDay, 2), 4) + PadRight(civilMonthNames[st.civilMonth], 10) +
           PadRight(std::to_string(HistoricalYear(st.civilYear)), 6) + "---> " +
           PadRight(PadIntLeft(st.hebrewDay, 2), 3) + std::string(st.hebrewMonthNames[st.hebrewMonth]);
}

std::string HeaderRule() { return " " + std::string(58, '=') + "B\"H==="; }


}  // namespace

// Any text holding Atseret becomes Atseret, and then any holding Tora becomes Tora. Tous or Tout
// becomes Tous, which ForEachFeastYear reads as no filtering.
std::string NormaliseFeastFilter(const std::string& filter) {
    if (filter.find("Atseret") != std::string::npos) return "Atseret";
    if (filter.find("Tora") != std::string::npos) return "Tora";
    if (filter.find("Tous") != std::string::npos || filter.find("Tout") != std::string::npos) return "Tous";
    return filter;
}

// A negative item gives an empty filter, which every line contains. In the fasts list, items 1 to
// 6 map to fixed fragments. In the other lists, items 18 to 23 map to those same six, and items 12
// and 15 map to their own.
std::string FilterOfComboItem(int mode, int item, const std::string& itemText) {
    if (item < 0) return {};
    static const char* const kFasts[] = {" Guedalia", " 10 Tevet", "Esther", " 1ers Nés", " 17 Tamouz", "du 9 Av"};
    if (mode == kListFasts) return (item >= 1 && item <= 6) ? kFasts[item - 1] : itemText;
    if (item == 12) return " Haatsmaout";
    if (item == 15) return " Yérouchalaïm";
    if (item >= 18 && item <= 23) return kFasts[item - 18];
    return itemText;
}

namespace {

// Whether a filter finds the name of a catalogue row of the lists in `lists`,
// as a list line shows the name.
bool FilterNamesARow(int lists, const std::string& filter) {
    // 'X' rows print no name and are skipped; both names of a row are tried, whatever the land.
    for (const CatalogueRow& row : kCatalogue) {
        if (!(row.list & lists) || row.markDiaspora == 'X') continue;
        for (const int index : {row.nameDiaspora, row.nameIsrael})
            if (("  " + PadRight(kFeastNames[index], 18)).find(filter) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// A filter is offered when it is empty or Tous, or names a mode row, or names no row outside the
// mode. It is dropped only when its name belongs to the other list alone.
bool FeastFilterOffered(int mode, const std::string& filter) {
    const std::string f = NormaliseFeastFilter(filter);
    if (f.empty() || f == "Tous") return true;
    return FilterNamesARow(mode, f) || !FilterNamesARow(kListBoth & ~mode, f);
}

// Empty texts are skipped without taking a position. position advances even for items that are
// dropped, so FilterOfComboItem indexes the non-empty lines.
std::vector<FeastFilterItem> FeastFilterItems(int mode, const std::vector<std::string>& fileItems) {
    std::vector<FeastFilterItem> items;
    int position = 0;
    for (const std::string& text : fileItems) {
        if (text.empty()) continue;
        const std::string filter = FilterOfComboItem(mode, position++, text);
        if (FeastFilterOffered(mode, filter)) items.push_back({text, filter});
    }
    return items;
}

void ForEachFeastYear(CalendarState& st, const FeastListRequest& request,
                      const std::function<void(const FeastYear&)>& handYear) {
    StateKeeper keep(st);
    const std::string filter = NormaliseFeastFilter(request.filter);
    const bool all = filter == "Tous";
    const int increment = std::clamp(request.increment, 1, 1000);
    // Example: a firstYear 10 below kLastHebrewYear with increment 3 gives count 10 / 3 + 1 = 4,
    // for the years first, +3, +6 and +9. A first year out of range calls handYear never.
    int count = std::clamp(request.count, 1, 32700);
    // Never past the years the engine is verified for.
    if (request.firstYear < kFirstHebrewYear || request.firstYear > kLastHebrewYear) count = 0;
    else count = std::min<long>(count, (kLastHebrewYear - request.firstYear) / increment + 1);

    for (int k = 0; k < count; ++k) {
        const std::int32_t year = request.firstYear + k * increment;
        FeastYear fy;
        fy.hebrewYear = year;
        fy.characteristics = Characteristics(st, year);
        if (request.header) {
            fy.characteristics.push_back(" ================================================================");
            const char* title = request.mode == kListFeasts  ? "    FÊTES JUIVES"
                                : request.mode == kListFasts ? "    JEÛNES JUIFS"
                                                             : "    FÊTES et JEÛNES JUIFS";
            fy.lines.push_back(HeaderRule());
            fy.lines.push_back(std::string(title) + " : Année hébraïque " + std::to_string(year) + " ---> " +
                               std::to_string(year - 3761) + " / " + std::to_string(year - 3760));
            fy.lines.push_back(HeaderRule());
        }
        // Converts 1 Tichri again, so that the leap flag and the Kislev length read next belong to
        // this year, whatever Characteristics left in the state.
        HebrewToCivil(st, year, kTichri, 1);
        const bool leap = st.monthsInYear == 13;
        const int kislev = st.kislevDays;
        for (const CatalogueRow& row : kCatalogue) {
            if (!(row.list & request.mode)) continue;
            if ((row.only == Only::Diaspora && !request.diaspora) || (row.only == Only::Israel && request.diaspora) ||
                (row.only == Only::After5707 && year <= 5707) || (row.only == Only::After5726 && year <= 5726))
                continue;
            const int nameIndex = request.diaspora ? row.nameDiaspora : row.nameIsrael;
            const char mark = request.diaspora ? row.markDiaspora : row.markIsrael;
            // An 'X' row adds a blank line only to the unfiltered list and never gives an entry.
            if (mark == 'X') {
                if (all) fy.lines.emplace_back();
                continue;
            }
            std::vector<std::pair<int, int>> days;  // (month, day)
            // Eight days either way: a 30-day Kislev gives 25..30 plus 1..2 Tevet, and a 29-day
            // Kislev gives 25..29 plus 1..3 Tevet.
            if (row.month == kHanouka) {
                for (int d = 25; d <= kislev; ++d) days.emplace_back(kKislev, d);
                for (int d = 1; d <= (kislev == 29 ? 3 : 2); ++d) days.emplace_back(kTevet, d);
            } else {
                const int month = row.month == kAdar ? (leap ? kAdarII : kAdarI) : row.month;
                for (int d = row.firstDay; d <= row.lastDay; ++d) days.emplace_back(month, d);
            }
            for (const auto& [month, day] : days) {
                HebrewToCivil(st, year, month, day);
                // A moved day is converted again, so the line and the entry hold the moved date: a
                // 9 Av on Chabbat lists 10 Av, a Sunday.
                if (const int shift = ShiftDays(row.shift, st.weekday); shift != 0)
                    HebrewToCivil(st, year, month, day + shift);
                const std::string line = ListLine(st, mark, nameIndex);
                if (!all && line.find(filter) == std::string::npos) continue;
                fy.lines.push_back(line);
                FeastListEntry e;
                e.nameIndex = nameIndex;
                e.mark = mark;
                e.name = std::string(kFeastNames[nameIndex]);
                e.civilYear = st.civilYear;
                e.civilMonth = st.civilMonth;
                e.civilDay = st.civilDay;
                e.weekday = st.weekday;
                e.hebrewYear = st.hebrewYear;
                e.hebrewMonth = st.hebrewMonth;
                e.hebrewDay = st.hebrewDay;
                e.line = line;
                fy.entries.push_back(std::move(e));
            }
        }
        // The year is handed over only once all its rows are done.
        handYear(fy);
    }
}

// Characteristics and lines are concatenated in year order, each year is also kept whole, and two
// empty lines close the text.
FeastList BuildFeastList(CalendarState& st, const FeastListRequest& request) {
    FeastList list;
    ForEachFeastYear(st, request, [&](const FeastYear& fy) {
        list.characteristics.insert(list.characteristics.end(), fy.characteristics.begin(), fy.characteristics.end());
        list.lines.insert(list.lines.end(), fy.lines.begin(), fy.lines.end());
        list.years.push_back(fy);
    });
    list.lines.emplace_back();
    list.lines.emplace_back();
    return list;
}

// Example: feasts from 5780 with count 5 and increment 2 give FETES_5780_5788.txt.
std::string FeastListFileName(const FeastListRequest& request) {
    const char* prefix = request.mode == kListFeasts ? "FETES_" : request.mode == kListFasts ? "JEUNES_" : "FETES-JEUNES_";
    std::string name = prefix + std::to_string(request.firstYear);
    if (request.count > 1)
        name += "_" + std::to_string(request.firstYear + (request.count - 1) * std::max(1, request.increment));
    return name + ".txt";
}

bool WriteFeastListText(const fs::path& file, const FeastList& list) {
    return WriteTextLines(file, list.lines);
}

fs::path FeastPagesFolder(const fs::path& programFolder, int mode) {
    const char* folder = mode == kListFeasts ? "FETES" : mode == kListFasts ? "JEUNES" : "FETEJEUN";
    return programFolder / "Dodaruru" / "Fetes" / folder;
}

// Builds the list with the heading off; when list is not null, it receives the lines the pages
// came from.
std::vector<fs::path> WriteFeastWebPages(CalendarState& st, const FeastListRequest& request,
                                         const fs::path& programFolder, const fs::path& pagesFolder,
                                         FeastList* list) {
    FeastListRequest pages = request;
    pages.header = false;  // the heading lines belong to the window's list
    FeastList built = BuildFeastList(st, pages);
    std::vector<fs::path> written = WriteFeastPagesInto(programFolder, pagesFolder, built);
    if (list) *list = std::move(built);
    return written;
}

std::vector<fs::path> WriteFeastPagesInto(const fs::path& programFolder, const fs::path& pagesFolder,
                                          const FeastList& list) {
    std::vector<fs::path> written;
    const fs::path templates = programFolder / "Dodaruru" / "Fetes";
    // The template files are looked up without regard to case. A missing or unreadable one leaves
    // its part empty, and the pages are still written.
    const auto head = FindFileNoCase(templates, "fic_f1.htm");
    const auto tail = FindFileNoCase(templates, "fic_f2.htm");
    std::vector<std::string> headLines, tailLines;
    if (head) headLines = ReadTextLines(*head).value_or(std::vector<std::string>{});
    if (tail) tailLines = ReadTextLines(*tail).value_or(std::vector<std::string>{});
    for (const FeastYear& fy : list.years) {
        const fs::path page = pagesFolder / (std::to_string(fy.hebrewYear) + ".htm");
        std::error_code ec;
        if (fs::exists(page, ec)) continue;  // a page once written is kept
        std::vector<std::string> lines;
        for (const std::string& l : headLines) {
            lines.push_back(l);
            // The year lines go right after each template line that holds "<BR>Fêtes ".
            if (l.find("<BR>Fêtes ") != std::string::npos)
                // The year begins in the autumn: 5785 runs from 2024 to 2025.
                lines.push_back("de l'année juive " + std::to_string(fy.hebrewYear) + "<BR>Années civiles " +
                                std::to_string(HistoricalYear(fy.hebrewYear - 3761)) + "/" +
                                std::to_string(HistoricalYear(fy.hebrewYear - 3760)));
        }
        lines.push_back("<PRE><FONT style=\"font-size: 8pt\">");
        for (const std::string& l : fy.lines) lines.push_back(HtmlEscape(l));
        lines.push_back("<BR>");
        lines.push_back("* F : Jour de fête chômé&nbsp;&nbsp;f : Jour de demi-fête");
        lines.insert(lines.end(), tailLines.begin(), tailLines.end());
        // Only the pages whose write succeeded are returned.
        if (WriteTextLines(page, lines)) written.push_back(page);
    }
    return written;
}

}  // namespace almavor
