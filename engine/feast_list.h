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

// Whether a mode offers a filter: false only for a filter that names an item
// of another mode's list and none of this one's (a fast in "Fêtes seules",
// a feast in "Jeûnes seuls"), which would give an empty list.
bool FeastFilterOffered(int mode, const std::string& filter);

// The combo items a mode offers from the lines of its item file (empty lines
// skipped), each with the filter it sets (FilterOfComboItem, by its position
// in the file).
struct FeastFilterItem {
    std::string text, filter;
};
std::vector<FeastFilterItem> FeastFilterItems(int mode, const std::vector<std::string>& fileItems);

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

// The folder of a mode's web pages: programFolder/Dodaruru/Fetes/ and FETES
// (feasts), JEUNES (fasts) or FETEJEUN (both), so that the pages of one mode
// never stand for those of another.
std::filesystem::path FeastPagesFolder(const std::filesystem::path& programFolder, int mode);

// The web pages of a request, as the feasts window writes them: the list
// without the window's heading lines, one page <year>.htm per year into
// pagesFolder, from the templates Dodaruru/Fetes/fic_f1.htm and fic_f2.htm of
// the program folder; a page that exists is kept. The list built is left in
// `list` when given. Returns the pages written. The engine's date is kept.
std::vector<std::filesystem::path> WriteFeastWebPages(CalendarState& st, const FeastListRequest& request,
                                                      const std::filesystem::path& programFolder,
                                                      const std::filesystem::path& pagesFolder,
                                                      FeastList* list = nullptr);

// Writes the pages of a list already built (its lines as they stand).
std::vector<std::filesystem::path> WriteFeastPagesInto(const std::filesystem::path& programFolder,
                                                       const std::filesystem::path& pagesFolder,
                                                       const FeastList& list);

}  // namespace almavor
