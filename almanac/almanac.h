// The almanac tables: fourteen kinds of fixed-width text tables computed from
// the calendar engine.
//
// The moladot are the mean conjunctions of each month (one lunation of 29 d
// 12 h 793 parts after the other), shown in civil clock time. The tekufot are
// Shmuel's four equal seasons; every 28 years the Nissan tekufa comes back to
// 18:00 on the eve of a Wednesday and the sun is blessed (Birkat Ha'hama). The
// moon is blessed (Birkat Halévana) from 3 days (Ashkenazi custom) or 7 days
// (Sephardi custom) after the molad up to half a lunation after it, and only
// at night. In the Diaspora the request for rain (Guéchamim) begins 60 days
// after the Tichri tekufa, in Israel on 7 Hechvan; the prayer for dew (Tal)
// on 15 Nissan. A 19-year cycle belongs to one of 61 series, fixed by the
// molad of Tichri of its first year; the series fixes every year type of the
// cycle, and there are 14 year types (weekday of Rosh Hashana, length of
// Hechvan and Kislev, leap or common).
//
// Every table is built by a plain function from the table's inputs
// (`AlmanacInputs`) and options to its lines; the window only shows them. The
// engine's current date is saved before and restored after each computation.
#pragma once

#include "html_text.h"
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar_state.h"
#include "date_checks.h"

namespace almavor {

enum class AlmanacTableKind {
    Moladot, Tekoufot, RochHodech, BirkatHalevana, BirkatHahama, GuechamimTal,
    ForbiddenMarriages, CemeteryVisits, ForbiddenVisits,
    TypesTable, YearTypes, Series61, CycleSeriesTable, CycleSeriesList
};
inline constexpr int kAlmanacKindCount = 14;

// Which inputs a kind uses.
enum class AlmanacInputUse {
    Month,      // month combo ("Tous les mois" + the thirteen months)
    Tekufa,     // tekufa combo ("Les 4 Tékoufot" + the four)
    Increment,  // step in years
    None,       // fixed text
    EndYears,   // first and last years
    Count       // count only
};

// What the window shows and does for one kind.
struct AlmanacKindInfo {
    AlmanacTableKind kind;
    std::string_view commandName;   // almavor almanac KIND
    std::string_view menuEntry;
    std::string_view title;         // window caption and heading line 2
    std::string_view savePrefix;    // empty for the fixed names
    std::string_view fixedSaveName; // "SERIE_.txt" ...
    std::string_view saveFolder;
    std::string_view webFolder;     // empty: no web pages
    std::string_view webHead, webTail, webMarker;
    std::string_view pluralTitle;   // "Moladot pour les années " (empty: none)
    std::string_view yearTitle;     // "Moladot pour l'année " (empty: none)
    std::array<std::string_view, 4> glossaryKeys;  // title keys in glossair.dta
    AlmanacInputUse inputs;
    bool dated;                     // writes the shared year files after computing
    bool landscape;                 // printed in landscape
    int printIndent;                // blanks before each printed line
};
const AlmanacKindInfo& KindInfo(AlmanacTableKind kind) noexcept;
const std::array<AlmanacKindInfo, kAlmanacKindCount>& AllKinds() noexcept;
std::optional<AlmanacTableKind> KindFromCommandName(std::string_view name) noexcept;

// Hebrew years the almanac accepts: those the engine is verified for.
inline constexpr std::int32_t kAlmanacFirstYear = 1;
inline constexpr std::int32_t kAlmanacLastYear = 25000;

// The values typed for one kind, kept while the program runs.
struct AlmanacInputs {
    std::int32_t startHebrewYear = 0, startCivilYear = 0;
    int yearCount = 1;
    int increment = 1;
    int month = 0;  // month (or tekufa) choice, 0 = all
    std::int32_t endHebrewYear = 0, endCivilYear = 0;
};

// Defaults of a kind, H being the current Hebrew year.
AlmanacInputs DefaultInputs(AlmanacTableKind kind, std::int32_t currentHebrewYear);

// The values of every kind, kept from one opening of the window to the next
// while the program runs: a kind starts from its defaults.
struct AlmanacInputsMemory {
    std::array<std::optional<AlmanacInputs>, kAlmanacKindCount> kinds;
    AlmanacInputs& For(AlmanacTableKind kind, std::int32_t currentHebrewYear);
    // "Valeurs par défaut".
    AlmanacInputs& Reset(AlmanacTableKind kind, std::int32_t currentHebrewYear);
};

// Limits and steps of the spin boxes of a kind.
struct AlmanacSpinLimits {
    std::int32_t firstYearMin = kAlmanacFirstYear, firstYearMax = kAlmanacLastYear;
    int countMin = 1, countMax = 1000;
    int incrementMin = 1, incrementMax = 1000;
    bool incrementReadOnly = false;
    int yearStep = 1;  // step of the year boxes
};
AlmanacSpinLimits SpinLimits(AlmanacTableKind kind) noexcept;

// The civil year beside a Hebrew year in the first-year boxes (no civil
// year 0: H - 3761 up to 3760), and back.
std::int32_t CivilYearOfHebrew(std::int32_t hebrewYear) noexcept;
std::int32_t HebrewYearOfCivil(std::int32_t civilYear, std::int32_t hebrewYearInBox) noexcept;
// The end boxes: civil = Hebrew - 3760, without the year-0 correction.
inline constexpr std::int32_t EndCivilYearOfHebrew(std::int32_t h) noexcept { return h - 3760; }

// The last year of the run: first + (count - 1) x increment (the save name and
// the heading both use it).
std::int32_t LastYearOfRun(AlmanacTableKind kind, const AlmanacInputs& in) noexcept;

// Empty when the inputs can be computed; otherwise why not (a year outside
// 1..25000, a count below 1, a last year below the first).
std::string CheckAlmanacInputs(AlmanacTableKind kind, const AlmanacInputs& in);
inline constexpr std::string_view kEndBeforeStartMessage =
    "Calcul impossible car l'année limite est inférieure à celle de début de calcul";

// Captions of the linked check boxes (CheckBox1, CheckBox2) of a kind; empty
// when the pair is hidden. box2Checked matters for Birkat Halévana, whose
// second box is the display switch.
struct LinkedCaptions {
    std::string_view box1, box2;
    bool box2CheckedOnOpening = false;
};
LinkedCaptions LinkedCheckBoxCaptions(AlmanacTableKind kind, bool box2Checked) noexcept;

// Labels of the inputs, as the window and the heading use them.
struct AlmanacLabels {
    std::string firstYear = "Année hébraïque", firstCivil = "Année civile";
    std::string month = "Mois hébraïques";
    std::string count = "Nbr d'années";
    std::string increment = "Incrément";
    std::string endYear = "Année hébraïque fin", endCivil = "Année civile fin";
};
AlmanacLabels InputLabels(AlmanacTableKind kind);
// Items of the month combo of a kind (item index = month or tekufa number).
std::vector<std::string> MonthChoices(AlmanacTableKind kind);

// Save name ("MOLAD_5785_5790.txt", "SERIE_.txt") and its place below the
// program folder.
std::string SaveFileName(AlmanacTableKind kind, const AlmanacInputs& in, bool exactLevanaTimes);
std::filesystem::path SavePath(const std::filesystem::path& programFolder, AlmanacTableKind kind,
                               const AlmanacInputs& in, bool exactLevanaTimes);

// "Année hébraïque 5785 Correspond aux années civiles 2024 / 2025".
std::string YearCorrespondenceLabel(std::int32_t hebrewYear, std::int32_t civilYear, bool english = false);
// "Aujourd'hui Lun 14 Décembre 2026 = 23 Kislev 5787".
std::string TodayLabel(CalendarState& st, const CivilDate& today);
// Note shown under a moladot table that starts at year 1.
inline constexpr std::string_view kYearOneMoladNote =
    "Pour l'année 1, c'est bien le Lundi 5h 11mn 6hl qui est la date hébraïque du Molad";

// Sunrise and sunset for the Birkat Halévana limits, and the summer time of
// France. Every member may be left empty: no daylight known (exact times
// shown), winter time, no correction.
struct LevanaSky {
    // Sunrise and sunset of a civil date, in clock minutes after midnight,
    // summer hours included (0 or 1); nothing for a polar day or night.
    std::function<std::optional<std::pair<int, int>>(const CivilDate&, int summerHours, bool israel)> daylight;
    std::function<bool(const CivilDate&)> franceSummerTime;
    // The correction of the equation of time, in whole minutes (CheckBox4),
    // at the place of the France table or in Israel.
    std::function<int(const CivilDate&, bool israel)> correctionMinutes;
};

struct AlmanacOptions {
    bool diaspora = true;       // Guéchamim/Tal: CheckBox1 "En Diaspora"
    bool israelLevana = false;  // Birkat Halévana for Israel (Button6)
    bool sephardic = false;     // Birkat Halévana for Israel: CheckBox1
    bool exactTimes = false;    // Birkat Halévana: CheckBox2 unchecked
    bool webMode = false;       // CheckBox3: publish each year as a page
    bool houmra = false;        // CheckBox4
    bool communityFiles = false;  // the community calendar's copies (fetes_ledra)
    std::string signature = "Almavor  ";  // nine characters ending the heading
};

// What a computation needs besides its inputs.
struct AlmanacContext {
    CalendarState* calendar = nullptr;   // the engine's state, kept as found
    LevanaSky sky;
    CivilDate today{};                   // "Prochain" of Birkat Ha'hama
    std::filesystem::path programFolder; // iSerie.dta; empty: no cache
    std::function<void(int percent)> progress;  // the gauge of the 61 series
};

// One year of a dated kind, as the web page of that year shows it.
struct AlmanacPage {
    std::int32_t hebrewYear = 0;
    std::vector<std::string> lines;
};

struct AlmanacTable {
    bool computed = false;
    std::string message;                 // why nothing was computed (Label11)
    std::vector<std::string> lines;      // the text box
    std::vector<AlmanacPage> pages;      // each year of a dated kind, for its page
    std::string note;                    // Label14
    std::int32_t lastYear = 0;           // last year of the run
};

// Builds a table of any kind (the window's "Calculer").
AlmanacTable BuildAlmanacTable(AlmanacTableKind kind, const AlmanacInputs& in, const AlmanacOptions& options,
                               AlmanacContext& ctx);

// The families, one per source file.
AlmanacTable BuildMoladot(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildTekoufot(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildRochHodech(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildBirkatHalevana(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildBirkatHahama(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildGuechamimTal(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildForbiddenMarriages(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildCemeteryVisits(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildForbiddenVisits(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildTypesTable(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildYearTypes(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildSeries61(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildCycleSeriesTable(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);
AlmanacTable BuildCycleSeriesList(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx);

// One Birkat Halévana limit.
struct LevanaResult {
    int hebrewDay = 0, hebrewMonth = 0;
    std::int32_t hebrewYear = 0;
    CivilDate civil{};
    int weekday = 0;
    int hours = 0, minutes = 0, parts = 0;  // clock time
    std::string text;                       // time text, or the night marker
    bool summer = false;
    bool inDaylight = false;
};
enum class LevanaLimit { Start = 1, End = 2 };
// France: offset 77760, 181440 (starts) or 382716 (end) parts after the molad,
// shift -1458 parts, French summer time.
LevanaResult LevanaMoment(CalendarState& st, int month, std::int32_t year, std::int64_t offsetParts,
                          LevanaLimit kind, std::int64_t shiftParts, const LevanaSky& sky, bool exactTimes,
                          bool houmra);
// Israel: shift -378 parts, no summer-time step.
LevanaResult LevanaMomentIsrael(CalendarState& st, int month, std::int32_t year, std::int64_t offsetParts,
                                LevanaLimit kind, const LevanaSky& sky, bool exactTimes, bool houmra);

// Birkat Ha'hama: the year and civil date of the blessing that comes next on
// or after a civil date.
struct HahamaDate {
    std::int32_t hebrewYear = 0;
    CivilDate civil{};
    int weekday = 0;
};
HahamaDate NextBirkatHahama(CalendarState& st, const CivilDate& from);

// The customary rules of the date tables, decided by the weekday (1 Sunday ..
// 7 Saturday) of the day the rule starts from.
// Fast of Guedalia: 3 Tichri, or 4 when the 3rd is a Saturday.
int GuedaliaFastDay(int weekdayOf3Tichri) noexcept;
// Fast of Esther from the weekday of 13 Adar (Adar II in a leap year): 13, or
// 11 (a Thursday) when the 13th is a Saturday; 0 when the table has no line
// (the marriages table lists it Sunday to Thursday only, the visits table
// whenever it is not a Saturday).
enum class EstherTable { Marriages, Visits };
int EstherFastDay(int weekdayOf13Adar, EstherTable table) noexcept;
// 17 Tamouz and 9 Av: the day itself, or the next day when it is a Saturday.
int PostponedFastDay(int day, int weekday) noexcept;
// Visit on the eve of a feast or of Roch 'Hodech: the eve itself, or the
// Friday before when the eve is a Saturday; returns the days taken off the eve.
int EveVisitShift(int weekdayOfEve) noexcept;

// Diaspora request for rain: the 60th day from the Tichri tekufa of a year,
// the tekufa's day counting as the first (a tekufa from 18:00 on falls in the
// Hebrew day that begins that evening).
CivilDate DiasporaRainDate(CalendarState& st, std::int32_t hebrewYear);

// Year-type code of a year: weekday of Rosh Hashana, kind (0 deficient,
// 1 regular, 2 complete), weekday of Pessa'h, number of days. The engine's
// current date is kept.
struct YearTypeCode {
    int roshHashana = 0, kind = 0, pessah = 0, days = 0;
    bool leap = false;
};
YearTypeCode YearTypeOf(CalendarState& st, std::int32_t hebrewYear);
// Latin-keyed Hebrew cell: Pessa'h letter, kind letter, Rosh Hashana letter.
std::string YearTypeCell(const YearTypeCode& t);

// The cache of the 61 series (program folder), found whatever its case.
inline constexpr std::string_view kSeriesCacheName = "iSerie.dta";
// The walk of the series (years 1 to 213845) ends at the sixtieth new series:
// series 58 (molad of Saturday 18 h 0 p up to 18 h 23 p, just past the
// noon postponement) first opens a cycle in year 246545, beyond the walk, so
// the sixty other series are all the walk can meet. The sixtieth, series 18,
// first opens the cycle of year 213827.
inline constexpr int kSeriesToFind = 60;
// The sorted series lines (one per series), computed by walking the years
// (no cache involved).
std::vector<std::string> ComputeSeriesLines(CalendarState& st, const std::function<void(int)>& progress);

// Web page of one year: "Dodaruru/ELEMENTS/<folder>/<H>.htm" below the
// program folder, unless it or "Dodaruru/ELEMENTS/<folder><H>.htm" exists.
// Returns the path written, or nothing.
std::optional<std::filesystem::path> WriteAlmanacWebPage(const std::filesystem::path& programFolder,
                                                         AlmanacTableKind kind, const AlmanacPage& page);
// Every page of a table.
std::vector<std::filesystem::path> WriteAlmanacWebPages(const std::filesystem::path& programFolder,
                                                        AlmanacTableKind kind, const AlmanacTable& table);
// The community calendar copies: fetes_ledra/b_molad_ledra_<year> (moladot)
// and fetes_ledra/b_levana_ledra_<year> (Birkat Halévana for France).
std::optional<std::filesystem::path> WriteCommunityFile(const std::filesystem::path& programFolder,
                                                        AlmanacTableKind kind, std::int32_t hebrewYear,
                                                        const std::vector<std::string>& lines);

// What a computed table writes besides the text box: its web pages (web
// mode) and the community copies (moladot and Birkat Halévana for France,
// community switch on). Returns the files written.
std::vector<std::filesystem::path> WriteAlmanacOutputs(const std::filesystem::path& programFolder,
                                                       AlmanacTableKind kind, const AlmanacOptions& options,
                                                       const AlmanacTable& table);

// The glossary entries of a table's subject (the paragraphs of glossair.dta
// whose title line holds one of the kind's keys): for each, its title, a blank
// line and its body; entries are separated by a blank line. Empty when the
// kind has no key or no entry matches.
std::vector<std::string> AlmanacGlossaryEntries(const std::vector<std::string>& glossaryLines, AlmanacTableKind kind);

}  // namespace almavor
