// What the three small windows of the almanac menu compute about one year,
// and the moon animation, without a window.
//
// The year type ("siman") of a Hebrew year is named by three letters: the
// weekday of Rosh Hashana, the kind of year (deficient 353/383 days, regular
// 354/384, complete 355/385) and the weekday of Pessa'h. The Omer is counted
// for 49 days from the evening before 16 Nissan; Chavou'ot (6 Sivan) is the
// fiftieth day. Every seventh year is a Chemita (sabbatical year); the Yovel
// (jubilee) follows the seventh Chemita: for Rabbi Yehouda it is also the
// first year of the next cycle of 49 (years 50, 99, 148...), for the
// 'Hakhamim it is a year of its own and the cycles last 50 years (years 50,
// 100, 150...).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_state.h"

namespace almavor {

// ---- Year type window -----------------------------------------------------

inline constexpr std::string_view kYearTypeCaption = "Type / caractéristiques de l'année juive (Simane de l'année)";
// The years the window accepts: those the engine is verified for.
inline constexpr std::int32_t kYearTypeFirstYear = 1, kYearTypeLastYear = 25000;

struct YearTypeReport {
    std::vector<std::string> lines;  // the text box
    std::string label2Keyed;         // Pessa'h + kind + Rosh Hashana letters (Hebrew font keys)
    std::string label3Keyed;         // "hfwcp" or "trbwum"
    std::string label4;              // "(5785 est une année commune)"
    std::string label5;              // the civil correspondence
    int days = 0;
};
// The civil year shown beside a Hebrew year (H - 3760, or H - 3761 up to 3760).
std::int32_t YearTypeCivilYear(std::int32_t hebrewYear) noexcept;
// "Calculer": H the Hebrew year, C the civil year in its box. The engine's
// state is kept.
YearTypeReport BuildYearTypeReport(CalendarState& st, std::int32_t hebrewYear, std::int32_t civilYear);
// "Aujourd'hui": the current civil year + 3760, + 1 from September on.
std::int32_t YearTypeTodayYear(std::int32_t civilYear, int civilMonth) noexcept;

// A glossary entry shown in a text box: the key without its last character
// as a heading, then the lines after the entry's title line (the first line
// containing the key) up to and including the next line containing "@",
// lines beginning with "@" left out. Nothing when the key is not found.
std::optional<std::vector<std::string>> GlossaryEntryLines(const std::vector<std::string>& glossary,
                                                           std::string_view key);
inline constexpr std::string_view kGlossaryMissingMessage = "Le fichier glossair.dta est introuvable";
std::string GlossaryKeyMissingMessage(std::string_view key);

// ---- Omer window ------------------------------------------------------------

inline constexpr std::string_view kOmerFile = "s_omer.dta";
inline constexpr int kOmerRows = 51;     // Pessa'h, then the 50 days
inline constexpr int kOmerLines = 50;    // lines of s_omer.dta

struct OmerTexts {
    std::string second, third;  // the two texts of the Hebrew grid (third cut to 20)
};
// Reads s_omer.dta from the program folder (any case). The message is not
// empty when the file is missing or too short (the grids are then left as
// they are).
struct OmerFile {
    std::vector<OmerTexts> days;  // 50 when read
    std::string message;
};
OmerFile ReadOmerFile(const std::filesystem::path& programFolder);
std::string OmerFileMissingMessage();
std::string OmerFileShortMessage(int linesRead);

struct OmerRow {
    std::string weekday;     // weekday name (9 characters)
    std::string civilDate;   // "16 Avril 2025"
    std::string omer;        // "1" ... "49", "PESSAH", "CHAVOUOT"
    std::string hebrew1, hebrew2;  // the Hebrew grid: Latin-keyed on row 0, s_omer.dta texts after
    bool hebrewKeyed = false;      // the Hebrew grid texts are Latin-keyed Hebrew
};
struct OmerGrid {
    std::int32_t hebrewYear = 0, civilYear = 0;
    std::vector<OmerRow> rows;  // 51
    std::string label3;         // "5785 correspond aux années civiles 2024 / 2025"
};
// "Calculer" for civil year C (H = C + 3760). The engine's state is kept.
OmerGrid BuildOmerGrid(CalendarState& st, std::int32_t civilYear, const std::vector<OmerTexts>& days);
std::string OmerYearLabel(std::int32_t hebrewYear, std::int32_t civilYear);
// "Enregistrer" and "Imprimer".
std::string OmerSaveName(std::int32_t civilYear);  // "OMER_2025.txt"
inline constexpr std::string_view kOmerSaveFolder = "OMER";
inline constexpr std::string_view kOmerCaption = "COMPTE DU 'OMER";
std::vector<std::string> OmerSaveLines(const OmerGrid& grid);
std::vector<std::string> OmerPrintLines(const OmerGrid& grid);

// ---- Chemita / Yovel ---------------------------------------------------------

enum class YovelOpinion { RabbiYehouda, Hakhamim };
inline constexpr int kStripColumns = 17;
inline constexpr std::int32_t kStripFirstYear = 1, kStripLastFirstYear = 32750;
// "CH", "Y" or "".
std::string_view SabbaticalMark(std::int64_t year, YovelOpinion opinion) noexcept;
// Label4: the place of a year in its Chemita cycle.
std::string ChemitaDescription(std::int64_t year, YovelOpinion opinion);
// The first shown year that puts a year in the ninth column (never below 1).
std::int32_t StripStartFor(std::int32_t year) noexcept;
// One step of an arrow (-1 or +1), held within 1 .. 32750.
std::int32_t StripStep(std::int32_t firstShownYear, int step) noexcept;
// Label7 and Label6 for the current Hebrew year.
std::string NextChemitaLabel(std::int32_t currentHebrewYear);
std::string NextYovelLabel(std::int32_t currentHebrewYear);

// ---- Moon animation ----------------------------------------------------------

// One position of the moon per day of the month, every 300 ms; the animation
// stops for 8 ticks on today's position, whose picture then stays lit: one
// pass over the month takes 29 + 8 ticks.
class MoonAnimation {
public:
    static constexpr int kDays = 30;
    static constexpr int kHoldTicks = 8;

    // Creation and every activation: the next tick shows day 1.
    void Restart() noexcept { moonDay_ = shownDay_ = 30; }
    // One tick, today being the current Hebrew day of the month.
    void Tick(int today) noexcept;

    // The counter: during the pause on today it stands one day before, so
    // that the next tick comes back to the same day.
    int MoonDay() const noexcept { return moonDay_; }
    // The day the last tick showed (the day box).
    int ShownDay() const noexcept { return shownDay_; }
    int HoldTicks() const noexcept { return holdTicks_; }
    bool Visible(int day) const noexcept { return day >= 1 && day <= kDays && visible_[day - 1]; }
    bool TodayBoxVisible() const noexcept { return todayBox_; }

private:
    int moonDay_ = 30;
    int holdTicks_ = 0;
    int shownDay_ = 30;
    bool todayBox_ = false;
    std::array<bool, kDays> visible_{};
};

}  // namespace almavor
