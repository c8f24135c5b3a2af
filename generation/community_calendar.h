// The community calendar ("ledra"): the time tables (kind 9) and the calendar
// (kind 10) of a Hebrew year for a community, written from text templates.
//
// A community publishes, for each Hebrew year, pages of its Chabbat and feast
// times, its month-by-month calendar and the molad and blessing-of-the-moon
// limits. The times are those of the opinion "Or Méïr" (dawn at 16.1° below
// the horizon) at the community's place, set beside a reference place
// (Greenwich) and two other opinions: "Maguen Abraham (pavé)" and "Rav
// Rottenberg". A region spreads east and west of its centre, so each opinion
// is also computed a few minutes of longitude east and west of the place (the
// east/west minutes of the calendar window): noon and sunset move by four
// seconds of time per minute of arc.
//
// One run:
//  1. for each requested Hebrew year H, the feast lists
//     fetes_ledra/b_fetes_ledra_H.txt and _H+1.txt, saved by the feasts
//     window's "LEDRA" button, must be there (nothing is written otherwise);
//  2. the almanac's molad and Birkat Halévana copies of each year
//     (fetes_ledra/b_molad_ledra_H, b_levana_ledra_H) are made when missing;
//  3. each year is computed once per variant (opinion and longitude) with the
//     community rounding on, and every template ledra/CAL_*.txt of the
//     program folder is filled into LEDRA/H/ under the same name;
//  4. then annee_h_ledra, the day data file cal_exl.txt of the place, its
//     copies tableau_ledra.txt, b_molad_ledra.txt and b_levana_ledra.txt (of
//     the first year), and the workbook tab2_ref_ledra.xlsx (one sheet per
//     variant and year), which is the document to open.
//
// Templates. Lines starting with "#" are comments and are not copied. A line
// "[tables]" starts lines kept only by the time tables (kind 9), a line
// "[calendrier]" lines kept only by the calendar (kind 10), a line "[commun]"
// lines kept by both. Markers between braces are replaced:
//   year:   {ANNEE} {ANNEE_SUIVANTE} {ANNEES_CIVILES} {TITRE} {VILLE} {PAYS}
//           {LATITUDE} {LONGITUDE} {GMT} {AVIS} {LIEU}
//   lines:  {LISTE_FETES} {TABLE_MOLADOT} {TABLE_LEVANA} alone on a line
//           insert the feast list, the moladot and the Birkat Halévana tables
//   blocks: lines between "{MOIS}" and "{/MOIS}" are repeated for each Hebrew
//           month ({NOM_MOIS}); lines between "{JOURS}" and "{/JOURS}" for
//           each day (of the month inside a month block, of the year outside);
//           "{CHABBATOT}".."{/CHABBATOT}" for each Chabbat and feast day off;
//           "{MOLADOT}".."{/MOLADOT}" for each day with a molad or a limit of
//           the blessing of the moon
//   day:    {JOUR} {JOUR_HEB} {MOIS_HEB} {DATE_HEB} {DATE_CIVILE} {NOTE}
//           {NOTE2} {FETE} {PARACHA} {TITRE_JOUR} (the reading, the feast or
//           both) {MOLAD} {LEVANA} {TEKOUFA}
//           {AUBE} {DEBUT} {LEVER} {CHEMA1} {CHEMA2} {TEPHILA1} {TEPHILA2}
//           {HATSOT} {MINHA} {PLAG} {ENTREE} {COUCHER} {ETOILES} {SORTIE}
//   A time marker takes the template's own variant; a prefix names another
//   one: {RR_E:SORTIE} is the exit under "Rav Rottenberg" east. Variants:
//   GR (Greenwich), OM_C OM_E OM_W ("Or Méïr"), MA_C MA_E MA_W ("Maguen
//   Abraham (pavé)"), RR_C RR_E RR_W ("Rav Rottenberg"); C the place, E east,
//   W west. In a {CHABBATOT} block {ENTREE} is the entry of the eve.
// A template's own variant follows its name: CAL_GrE* GR, CAL_P_C* OM_C,
// CAL_P_E* OM_E, CAL_P_W* OM_W, CAL_M_C* MA_C, CAL_M_E* MA_E, CAL_M_W* MA_W.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_request.h"
#include "year_calendar.h"

namespace almavor {

inline constexpr const char* kCommunityConfigFile = "config_ledra.txt";
inline constexpr const char* kCommunityYearFile = "annee_h_ledra";
inline constexpr const char* kCommunityWorkbook = "tab2_ref_ledra.xlsx";

// fetes_ledra/b_fetes_ledra_<year>.txt below the program folder.
std::filesystem::path CommunityFeastFile(const std::filesystem::path& programFolder, std::int32_t hebrewYear);

// The refusal when the feast lists of a year or of the next are missing.
std::string MissingCommunityFeastsMessage(std::int32_t hebrewYear);

// Saves the feast list lines of one year where the community calendar reads
// them (the folder is created). False when it cannot be written.
bool SaveCommunityFeastList(const std::filesystem::path& programFolder, std::int32_t hebrewYear,
                            const std::vector<std::string>& lines);

// The settings of config_ledra.txt the builder reads, with their defaults.
struct CommunitySettings {
    std::string title;                         // Titre_ledra
    CalendarPlace place{"PARIS (75)", "France", "48°52'N", "02°20'E", "+1"};  // Ville_ledra ...
};
CommunitySettings ReadCommunitySettings(const std::filesystem::path& programFolder, CalendarKind kind);

// The east/west minutes of arc the calendar window proposes for a city: 5 for
// Paris (whatever its case and accents), 3 elsewhere.
int DefaultEastWestMinutes(std::string_view city);

// One computation of the year: an opinion at a place.
struct CommunityVariant {
    std::string code;   // "OM_C", "GR", ...
    std::string label;  // "Paris", "Greenwich", "Maguen Abraham (pavé) est" ...
    std::string opinion;
    CalendarPlace place;
};
// The ten variants for a place and its east/west minutes of arc. Nothing
// when the longitude cannot be read.
std::vector<CommunityVariant> CommunityVariants(const CalendarPlace& place, int eastWestMinutes);


// What the templates are filled with, for one year.
struct CommunityYearData {
    std::int32_t hebrewYear = 0;
    CalendarKind kind = CalendarKind::CommunityCalendar;
    std::string title;
    std::vector<CommunityVariant> variants;
    std::vector<CalendarYear> years;  // one per variant, in the same order
    std::vector<CalendarYear> eves;   // Eloul of the year before, per variant (may be empty)
    std::vector<std::string> feastLines, moladLines, levanaLines;
};

// Fills one template; the markers it cannot replace are left as they stand.
std::vector<std::string> FillCommunityTemplate(const std::vector<std::string>& templateLines,
                                               std::string_view ownVariant, const CommunityYearData& data);
// The own variant of a template file name ("CAL_P_E1.txt" -> "OM_E").
std::string TemplateVariant(std::string_view fileName);
// The markers ("{...}") left in lines.
std::vector<std::string> MarkersLeft(const std::vector<std::string>& lines);

// The template names, in order.
std::vector<std::string> CommunityTemplateNames();

// Computes one year of the builder's calendar (BuildCalendarYear by default).
using CommunityYearBuilder = std::function<CalendarYear(const YearCalendarOptions&, std::int32_t)>;

// Kinds 9 and 10: the request's direction must be Hebrew to civil; its first
// year and year count are Hebrew years; its place is the community's (the
// settings' place when the city is empty); eastWestMinutes moves the east and
// west variants. The request's opinion is not used (each variant has its own).
CalendarRunResult RunCommunityCalendar(const CalendarRunRequest& request, const CalendarProgress& progress = {});
CalendarRunResult RunCommunityCalendar(const CalendarRunRequest& request, const CommunityYearBuilder& build,
                                       const CalendarProgress& progress = {});

}  // namespace almavor
