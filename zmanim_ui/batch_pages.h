// The series the zmanim window writes for communities, besides its tables:
//
// - web pages: the table of a run for one city, as a page to put online or
//   to print ("Page Web pour <ville>"); the same for every city of the list
//   villactu.cal ("Page Web selon liste de villes"), and an index of those
//   cities by country ("Web liste monde"). HORAIRES/web/<city>.htm and
//   HORAIRES/web/monde.htm;
// - the book table ("Livre"): every column of the run with the night at 72
//   seasonal minutes after sunset (the book runs of the engine), under the
//   chosen opinion or the community opinion of Rav Rottenberg ("Livre RT").
//   HORAIRES/livre_<city>_<year>.txt;
// - the plate lists: for every Chabbat of the run, the time it comes in
//   (Friday) and goes out (Saturday), with or without the time of the
//   evening Shema of Friday, as the plates of a synagogue show them.
//   HORAIRES/plaques_<city>_<year>.txt (with the Shema) and
//   HORAIRES/plaques_ss_chema_<city>_<year>.txt (without);
// - the 'hamets list: the 'hamets line of each city of willefr.cal (or of
//   villactu.cal when there is none). HAMETS/<year>/hamets_liste.txt.
//
// Every result comes from ComputeDayTimes through the same table builders as
// the window's tables. City names go into file names through SafeFileName,
// and into pages HTML-escaped. Plain C++: no window needed.
#pragma once

#include "html_text.h"
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "places.h"
#include "time_table.h"

namespace almavor {

inline constexpr const char* kTimesFolder = "HORAIRES";
inline constexpr const char* kWebFolder = "web";  // in HORAIRES
inline constexpr const char* kWorldIndexFile = "monde.htm";
inline constexpr const char* kHametsListFile = "hamets_liste.txt";
inline constexpr const char* kHametsPlacesFile = "willefr.cal";

// The radios of "Tableaux en série", in their order on the form.
enum class BatchKind {
    Memo,                // the ordinary table
    WebPage,             // "Page Web pour <ville>"
    WebList,             // "Page Web selon liste de villes"
    Book,                // "Livre"
    BookRottenberg,      // "Livre RT"
    AllLatitudes,        // "toutes latitudes"
    WorldList,           // "Web liste monde"
    PlatesWithShema,     // "Lst plaq. av chéma"
    PlatesWithoutShema,  // "Lst plaqu. ss chéma"
    HametsList,          // "Liste hamets (selon fic willefr.cal)"
    DailyList,           // "Zemanim du jour pour liste de villes (villactu.cal)"
};

// What a series wrote and what the window tells the user.
struct BatchResult {
    std::vector<std::filesystem::path> files;  // every file written, in order
    std::vector<std::string> lines;            // lines to show in the table window (may be empty)
    std::string error;                         // a refusal or a failure: the error box text
    std::string message;                       // the information box text (where the files are)
};


// The page of a table: <meta charset="utf-8">, the place, dates and opinion
// lines, then one table row per date (a polar day says why on its row).
std::string TimeTablePage(const TimeTable& table);

// HORAIRES/web/<safe city>.htm.
std::filesystem::path WebPagePath(const std::filesystem::path& programFolder, std::string_view city);

// The places of a list file of the program folder (villactu.cal, willefr.cal;
// any case), in file order; empty when it is missing.
std::vector<PlaceLine> ListPlaces(const std::filesystem::path& programFolder, std::string_view fileName);

// The options with another place.
TableOptions WithPlace(const TableOptions& options, const PlaceLine& place);

// "Page Web pour <ville>": the run's table for the options' city.
BatchResult WriteWebPage(ZmanimContext& ctx, const TableOptions& options, const std::filesystem::path& programFolder);
// "Page Web selon liste de villes": one page per city of villactu.cal.
BatchResult WriteWebPagesOfList(ZmanimContext& ctx, const TableOptions& options,
                                const std::filesystem::path& programFolder);
// "Web liste monde": the pages of the list and the index monde.htm, the
// cities by country with their coordinates and a link to their page.
BatchResult WriteWorldIndex(ZmanimContext& ctx, const TableOptions& options,
                            const std::filesystem::path& programFolder);

// The book table: the run with every column and the night at 72 seasonal
// minutes (ZmanimOptions.bookRun), under the options' opinion or "Rav
// Rottenberg". The engine's options are left as they were.
TimeTable BuildBookTable(ZmanimContext& ctx, const TableOptions& options, bool rottenberg);
// The lines of the book file: a title, the table's header lines, its rows.
std::vector<std::string> BookLines(const TimeTable& table, bool rottenberg);
// HORAIRES/livre_<safe city>_<start year>.txt (livre_rt_... for Rav Rottenberg).
std::filesystem::path BookPath(const std::filesystem::path& programFolder, const TableOptions& options,
                               bool rottenberg);
BatchResult WriteBook(ZmanimContext& ctx, const TableOptions& options, const std::filesystem::path& programFolder,
                      bool rottenberg);

// One Chabbat of a plate list.
struct PlateRow {
    int day = 0, month = 0, year = 0;  // the Saturday
    std::string entry, shema, exit;    // "hh:mm", "--:--" when there is none
};
// Every Chabbat whose Friday and Saturday are both in the run's dates.
std::vector<PlateRow> PlateRows(ZmanimContext& ctx, const TableOptions& options);
// The lines: title, place, caption line, one line per Chabbat
// ("Chabbat dd/mm/yyyy\tentry[\tshema]\texit").
std::vector<std::string> PlateLines(const TableOptions& options, const std::vector<PlateRow>& rows, bool withShema);
std::filesystem::path PlatesPath(const std::filesystem::path& programFolder, const TableOptions& options,
                                 bool withShema);
BatchResult WritePlates(ZmanimContext& ctx, const TableOptions& options, const std::filesystem::path& programFolder,
                        bool withShema);

// "Liste hamets": the caption line, then the 'hamets line of each city of
// willefr.cal (villactu.cal when it is missing) for the run's dates; a city
// that cannot be computed gets a line that says so.
BatchResult WriteHametsList(ZmanimContext& ctx, const TableOptions& options,
                            const std::filesystem::path& programFolder);
// HAMETS/<start year>/hamets_liste.txt.
std::filesystem::path HametsListPath(const std::filesystem::path& programFolder, const TableOptions& options);

// "Contruit 4 fic + plaq": the web page, the book and both plate lists of
// the options' city.
BatchResult WriteFourFiles(ZmanimContext& ctx, const TableOptions& options, const std::filesystem::path& programFolder);

}  // namespace almavor
