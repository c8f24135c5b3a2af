// The feasts and fasts of a run of Hebrew years, for Israel or the Diaspora,
// with the weekday postponements of the fasts and of the Israeli days, as
// fixed-column text lines, a text file and web pages.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calendar_state.h"

namespace almavor {

enum FeastListMode { kListFeasts = 1, kListFasts = 2, kListBoth = 3 };

struct FeastListRequest {
    std::int32_t firstYear = 0;  // Hebrew year
    int count = 1;               // 1..32700 years
    int increment = 1;           // 1..1000
    int mode = kListFeasts;
    bool diaspora = true;
    std::string filter = "Tous";  // words a line must contain; "Tous" shows every line
    bool header = true;           // the heading lines of the window
};

// One dated line of the list.
struct FeastListEntry {
    int nameIndex = 0;
    char mark = ' ';  // 'F' day off, 'f' half-feast, ' '
    std::string name;  // as the list shows it
    std::int32_t civilYear = 0;
    int civilMonth = 0, civilDay = 0, weekday = 0;
    std::int32_t hebrewYear = 0;
    int hebrewMonth = 0, hebrewDay = 0;
    std::string line;
};

struct FeastYear {
    std::int32_t hebrewYear = 0;
    std::vector<std::string> characteristics;  // the block of the year
    std::vector<std::string> lines;            // the list as shown (header, lines, empty lines)
    std::vector<FeastListEntry> entries;       // the dated lines that passed the filter
};

struct FeastList {
    std::vector<FeastYear> years;
    std::vector<std::string> characteristics;  // all years' blocks, as the window shows them
    std::vector<std::string> lines;            // all years' lists, then two blank lines
};

// A filter text as the list applies it ("... Atseret ..." -> "Atseret", "Tout" -> "Tous").
std::string NormaliseFeastFilter(const std::string& filter);

// The filter a combo item sets: items 12, 15 and 18..23 of the feasts list
// (1..6 of the fasts list) stand for a word of their lines; other items for
// their own text; no item (-1) for no filter.
std::string FilterOfComboItem(int mode, int item, const std::string& itemText);

// The years the request lists, kept within the years the engine is verified
// for. The engine's current date is kept.
FeastList BuildFeastList(CalendarState& st, const FeastListRequest& request);
// The same years one at a time, each handed to `year` as soon as it is built,
// so that a long run never sits whole in memory. The list ends with two blank
// lines that are not part of any year.
void ForEachFeastYear(CalendarState& st, const FeastListRequest& request,
                      const std::function<void(const FeastYear&)>& year);

// Proposed file name: FETES_, JEUNES_ or FETES-JEUNES_ + first year
// (+ "_" + last year) + ".txt".
std::string FeastListFileName(const FeastListRequest& request);

// Writes the list lines to a text file (UTF-8, CR LF), creating its folder.
bool WriteFeastListText(const std::filesystem::path& file, const FeastList& list);

// Writes one page per year into programFolder/Dodaruru/Fetes/FETES/<year>.htm
// from the templates Dodaruru/Fetes/fic_f1.htm and fic_f2.htm; a page that
// exists is kept. Returns the pages written.
std::vector<std::filesystem::path> WriteFeastPages(const std::filesystem::path& programFolder,
                                                   const FeastList& list);
// The same pages into another folder (the templates still come from the
// program folder).
std::vector<std::filesystem::path> WriteFeastPagesInto(const std::filesystem::path& programFolder,
                                                       const std::filesystem::path& pagesFolder,
                                                       const FeastList& list);

}  // namespace almavor
