// What the zmanim calculation window decides, without the window.
//
// The window ("Calcul des horaires de la journée juive ...") gathers a place,
// an opinion, a date range, the columns and the fine options of the engine,
// then starts a table run. Before a run it asks how long before sunset
// Shabbat comes in (the tossefet: 18 minutes in general, 20 in Israel, 40 in
// Jerusalem, and the Beth Din of Marseille's own rule of 20 minutes with an
// exit at 7.35 degrees), adjusts the dates to the chosen layout, refuses what
// cannot be computed, and sets the engine's angles. Each of those steps is a
// plain function over CalcControls, the state of the window's controls, so it
// is tested here without a window; the window only copies its controls in and
// out and shows the messages.
//
// The "ledra" run makes three tables of the chosen city for the community
// calendar: at its longitude, 5 minutes of arc west of it and 5 east, so that
// the calendar can give the times of the towns around.
#pragma once

#include <array>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "date_checks.h"
#include "places.h"
#include "extra_tables.h"
#include "opinions.h"
#include "time_table.h"
#include "zmanim_state.h"

namespace almavor {


// "Choix du jour de la semaine", in the order of DayChoice.
inline constexpr std::array<const char*, 12> kDayChoiceNames{
    "Tous les jours de la sem.", "Chabbatot et Fêtes", "Vendredi & Chabbat", "Dimanche", "Lundi", "Mardi",
    "Mercredi", "Jeudi", "Vendredi", "Chabbat", "Semaines_dim_a_vend", "Semaines_en_colonnes"};
// The three layouts, in the order of TableLayout.
inline constexpr std::array<const char*, 3> kLayoutNames{"Tableaux", "Grilles 13 mois du 1er/30 sept",
                                                         "Grilles 12 mois, 1er janv/31 déc"};
// The day bounds of the 'hamets hours, in the order of HametsBounds.
inline constexpr std::array<const char*, 3> kHametsBoundsNames{
    "Beth-Din : Selon Aube/Etoiles", "Gaon : Selon Lever/Coucher", "Selon Aube/RabénouTam"};
// Defaults of the five user angles: dawn, tefilin, nightfall, Shabbat exit, night.
inline constexpr std::array<const char*, 5> kDefaultUserAngles{"16.1", "11", "7.08", "8.5", "16.1"};

// The items of the "Réfraction" list: "0" to "50", then "36.6".
std::vector<std::string> RefractionItems();

// Years of the lists. The start of the civil list reaches back to 1988 so
// that every Hebrew year of its list (from 1 Tichri of the year before it)
// can be shown in the date lists.
inline constexpr int kFirstListHebrewYear = 5750, kLastListHebrewYear = 5860;
inline constexpr int kFirstListCivilYear = 1988, kLastListCivilYear = 2100;

// ---------------------------------------------------------------------------
// The rounding options ("paramètres spécifiques").

struct RoundingOptions {
    bool houmra = true;        // "Houmra - arrondis à 1/59 ou 29/30 sec"
    bool round2930 = false;    // "Arrondis 29/30 sec"
    bool showSeconds = false;  // "Affiche les secondes"
    bool showDecimal = false;  // "Affiche en décimal"
    bool sunCentre = false;    // "Centre du soleil"
    bool trace = false;        // "Trace"
    bool iterate = true;       // "Itération"
    std::string refraction = "34";
    friend bool operator==(const RoundingOptions&, const RoundingOptions&) = default;
};

// " à la HALAKHA " and "      au B d L      ".
RoundingOptions HalakhaPreset();
RoundingOptions BureauPreset();
// "Houmra" and "Arrondis 29/30 sec" exclude each other: checking one unchecks the other.
void SetHoumra(RoundingOptions& options, bool checked);
void SetRound2930(RoundingOptions& options, bool checked);
// With the seconds shown there is nothing to round: both roundings (and the
// table window's 14-column tables) are unavailable.
inline bool RoundingsAvailable(const RoundingOptions& options) { return !options.showSeconds; }

// ---------------------------------------------------------------------------
// The state of the window's controls.

struct DateRange {
    int fromDay = 1, fromMonth = 1, fromYear = 2026;
    int toDay = 31, toMonth = 12, toYear = 2026;
    friend bool operator==(const DateRange&, const DateRange&) = default;
};

struct CalcControls {
    PlaceLine place = kTypedDefaultPlace;
    std::string opinion = kOpinionOrMeir;
    bool hebrewMode = false;  // " Calcul de l'année hébraïque"
    int hebrewYear = 5787;    // the Hebrew year list
    DateRange range;
    int increment = 1;        // "Incrément en jours"
    int hourShift = 0;        // hours added to all results
    bool summerWinterDates = false;  // " Dates ci-dessus avec heure été / hiver"
    bool withFeasts = false;         // " Prise en compte des fêtes"
    bool fullDate = false;           // " Affichage de la date complète dans le tableau"
    bool allShabbatEntries = false;  // "Affiche toutes les entrées de Chab."
    DayChoice days = DayChoice::All;
    TableLayout layout = TableLayout::Tables;
    std::array<bool, kTimeColumnCount> columns{true, true, true, true, true, true, true, true, true, true,
                                               true, true, true, true, true, true, true, true, true};
    bool tenthHour = false;  // "Début de la 10 ème heure"
    bool hamets = false;     // "Heures du 'Hamets de Pessa'h"
    HametsBounds hametsBounds = HametsBounds::DawnToStars;
    RoundingOptions rounding;
    int tossefet = 18;       // "Tossefet entrée Chabbat"
    std::array<std::string, 5> userAngles{kDefaultUserAngles[0], kDefaultUserAngles[1], kDefaultUserAngles[2],
                                          kDefaultUserAngles[3], kDefaultUserAngles[4]};
    std::string shemaNightAngle = "8";  // the evening-Shema angle edit
    bool english = false;
};

// Every option of the engine the window sets, into the program's options.
void CopyToZmanimOptions(const CalcControls& controls, ZmanimOptions& options);
// The fine options the window shows when it opens: the user's, from the
// engine's options once the window has set them (a window opened again),
// otherwise the preset of the opinion (Bureau des Longitudes or Halakha).
void OpeningFineOptions(CalcControls& controls, const ZmanimOptions& options);
// The options of a table run (the builder sets the angles of the opinion).
TableOptions MakeTableOptions(const CalcControls& controls, bool marseilleExit = false);

// Whether a user angle differs from its default (index 0..4), and whether
// any does (the warning memo is then shown).
bool UserAngleChanged(const CalcControls& controls, int index);
bool AnyUserAngleChanged(const CalcControls& controls);

// ---------------------------------------------------------------------------
// The tossefet of Shabbat entry.

enum class TossefetPlace { Marseille, Jerusalem, Israel, Elsewhere };
// Marseille and Jerusalem by the first 9 characters of the city, Israel by
// the start of the country; case and accents do not count ("JÉRUSALEM",
// "MARSEILLE (13)").
TossefetPlace TossefetPlaceOf(std::string_view city, std::string_view country);
// The tossefet the window shows for a place is StandardTossefet (places.h).

enum class Answer { Yes, No, Cancel };

// The question of a run (Yes/No/Cancel); no question when the tossefet is
// already the place's standard value (Marseille always asks).
struct TossefetQuestion {
    bool asked = false;
    std::string text;
    int yesValue = 0;
    bool marseille = false;
};
TossefetQuestion TossefetQuestionFor(std::string_view city, std::string_view country, int tossefet);

// What an answer decides: the tossefet of the run, the Marseille exit at
// 7.35 degrees, an information to show first, or the run stopped (Cancel).
struct TossefetChoice {
    bool stop = false;
    int tossefet = 18;
    bool marseilleExit = false;
    std::string information;
};
TossefetChoice ApplyTossefetAnswer(const TossefetQuestion& question, Answer answer, int tossefet);

// The whole dialogue of a run: each question asked through `ask`, in order
// (Marseille answered No goes on as any other French city).
TossefetChoice AskTossefet(std::string_view city, std::string_view country, int tossefet,
                           const std::function<Answer(const std::string& text)>& ask);

// ---------------------------------------------------------------------------
// Years and dates.

// 1 Tichri and 29 Eloul of a Hebrew year, as civil dates.
DateRange HebrewYearDates(int hebrewYear);
// The Hebrew year of a civil date.
int HebrewYearOf(const CivilDate& date);
// "Cette année": the current civil year (and the Hebrew year + 3760), or in
// Hebrew mode the current Hebrew year.
void ThisYear(CalcControls& controls, const CivilDate& today);
// Switching to Hebrew mode: 1 Tichri to 29 Eloul of the listed year.
void SwitchToHebrewMode(CalcControls& controls);
// A Hebrew year chosen in the list: in Hebrew mode from 1 Tichri of the year
// before it to 29 Eloul of it; in civil mode the years year - 3761 and
// year - 3760, days and months unchanged.
void ChooseHebrewYear(CalcControls& controls, int hebrewYear);
// A weekday choice: "Semaines..." takes the whole civil start year in civil
// mode; any choice but "Tous..." takes the "Tableaux" layout and disables the
// increment (IncrementAvailable).
void ChooseDays(CalcControls& controls, DayChoice days);
bool IncrementAvailable(const CalcControls& controls);
// A layout: the grids take every day of the week and civil mode.
void ChooseLayout(CalcControls& controls, TableLayout layout);

// ---------------------------------------------------------------------------
// The run.

inline constexpr const char* kDateOrderError =
    "Ce calcul est impossible car la date de fin\rest inférieure à celle du début";
inline constexpr const char* kMissingPlaceError =
    "Erreur :\rLes 3 paramètres longitude, latitude et gmt\rne sont pas définis. Calcul impossible.";
std::string HametsIncrementError(int increment);
// The question of a non-zero hour shift.
std::string HourShiftQuestion(int hourShift);

// Steps 6 to 8 of a run: the layout's dates and summer box, the tenth-hour
// columns, then the refusals in their order ('hamets increment, date order,
// missing place). The controls are changed as the window must show them.
struct RunPlan {
    std::string error;          // a refusal: nothing is computed
    bool writeSettings = false; // lieu_ini.cal is rewritten (the checks passed)
    std::string shiftQuestion;  // Yes/No before the run; No stops it
    TableOptions options;       // the run itself
};
// marseilleExit: the Beth Din de Marseille mode chosen at the tossefet question.
RunPlan PrepareRun(CalcControls& controls, bool marseilleExit = false);

// The table of a run by its kind: the ordinary table (BuildTimeTable), the
// tenth hour (BuildTenthHourTable) or the hours of the 'hamets
// (BuildHametsTable).
TimeTable BuildRunTable(ZmanimContext& ctx, const TableOptions& options, const TableProgress& progress = {});
// The files of a finished run, by its kind: zemanim.txt for the ordinary
// table; zemanim.txt and NEUVIEME/<year>/<city>.txt for the tenth hour;
// HAMETS/<year>/hamets.txt for the 'hamets. False when one cannot be written.
bool WriteRunFiles(const TimeTable& table, const std::filesystem::path& programFolder);

// lieu_ini.cal from the controls, and the controls from it.
ZmanimWindowSettings SettingsOfControls(const CalcControls& controls);
void ApplySettings(CalcControls& controls, const ZmanimWindowSettings& settings);

// ---------------------------------------------------------------------------
// Places.

// The line a new place is saved as: city and country with an upper-case
// first letter, control characters (tabs, line breaks) dropped from every field.
PlaceLine NewPlaceLine(const CalcControls& controls);
// Appends the place to the places file; false when it cannot be written.
bool AppendPlace(const std::filesystem::path& placesFile, const PlaceLine& place);
inline constexpr const char* kPlaceDefinitionError = "Erreur de définition de coordonnées";
std::string SavePlaceQuestion(std::string_view placesFileName);
std::string DeletePlaceInformation(std::string_view placesFileName);
// The home opinion into lieu_acc.cal (its sixth field), the rest of the line kept.
bool WriteHomeOpinion(const std::filesystem::path& folder, std::string_view opinion);

inline constexpr const char* kSaveInformation =
    "L'enregistrement du fichier horaire est possible\rà partie de la fenètres \"grille\", et après\r"
    "avoir effectuer les calculs";
inline constexpr const char* kPrintInformation =
    "L'impression du fichier horaire est possible\rà partie de la fenètres \"grille\", et après\r"
    "avoir effectuer les calculs";

// ---------------------------------------------------------------------------
// The "ledra" run.

inline constexpr const char* kLedraFile = "config_ledra.txt";
inline constexpr const char* kLedraYearsKey = "Nbr_annees_a_calculer_ledra";
inline constexpr const char* kLedraPauseKey = "Calculs_horaires_est_ouest_secondes_ledra";

struct LedraSettings {
    int years = 1;          // number of years of the community calendar
    int pauseSeconds = 30;  // pause between the three runs
};
LedraSettings ReadLedraSettings(const std::filesystem::path& folder);
std::string LedraCaption(int hebrewYear, int years);
// The three longitudes of the run: the city's, 5' west of it and 5' east,
// written as degrees and minutes ("02°20'E", "02°15'E", "02°25'E" for Paris).
// Nothing when the text cannot be read.
std::optional<std::array<std::string, 3>> LedraLongitudes(std::string_view longitudeText);

}  // namespace almavor
