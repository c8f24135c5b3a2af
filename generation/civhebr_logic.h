// The year-calendar window without its widgets: the two years kept in step,
// the texts it shows, the questions of "Calculer" and the request they end in,
// the place memory lieuinim.cal and the city list.
//
// The window works in one of two directions. Civil to Hebrew: the year typed
// is a civil year (there is no year 0: 1 BCE is written -1), which overlaps
// two Hebrew years, Y + 3760 from January and Y + 3761 from the autumn.
// Hebrew to civil: the year typed is a Hebrew year, which begins in the autumn
// of the civil year H - 3761 and ends in the next one.
//
// "Calculer" asks a chain of questions before anything is computed: the kind
// must suit the direction and the year count, the place must be sound, and
// every choice that departs from the usual one (Tossefet, stars, entry of
// Chabbat, opinion) is confirmed. WalkCalculate replays the chain over the
// answers given so far and says what comes next: another question, a
// refusal, a stop, or the request of the run.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_run.h"
#include "opinions.h"
#include "places.h"
#include "rich_text.h"

namespace almavor {

// The items of the window's lists, in their order.
inline constexpr std::array<const char*, 12> kCalendarKindNames{
    "Calcul et affichage d'un calendrier simplifié",
    "Construction d'un calendrier complet sous Excel",
    "Tables dates civiles-hébraïques (Création d'un fichier)",
    "Construction d'un calendrier pour Magnet",
    "Calendrier complet en FR pour imprimeurs",
    "Calendrier complet en FR / HB pour imprimeurs",
    "Calendrier mural - Année civile",
    "Calendrier mural - Année hébraïque",
    "Iphone kelvane",
    "Tables horaires ledra",
    "Calendrier ledra",
    "Tables Tset Hakokhavim Admour Hazaken (6,54°)"};
inline constexpr std::array<const char*, 8> kEntryChoices{
    kEntryDefault, kEntryPlagPlus15, kEntrySummerPlag, kEntryYearPlag,
    kEntryLimit20, kEntryLimit2015, kEntryLimit2030, kEntryLimit2040};
inline constexpr std::array<const char*, 6> kStarChoices{
    "Etoiles moyenes à 7,08° (standard)", "Etoiles petites à 8° pour le Chéma", "Etoiles moyenes à 5,95°",
    "Etoiles moyenes à 6,1°", "Etoiles moyenes à 6,54°", "Etoiles moyenes à 7,12°"};
inline constexpr std::array<const char*, 6> kStarAngles{"7.08", "8", "5.95", "6.1", "6.54", "7.12"};
inline constexpr std::array<const char*, 3> kHametsChoices{
    "Beth-Din : Selon Aube/Etoiles", "Gaon : Selon Lever/Coucher", "Selon Aube/RabénouTam"};

// The year ranges of the two spin edits: the Hebrew years 1 to 25000 the
// engine is verified for, and the civil years that fall in them.
inline constexpr int kCalendarFirstHebrewYear = 1, kCalendarLastHebrewYear = 25000;
inline constexpr int kCalendarFirstCivilYear = -3760, kCalendarLastCivilYear = 21239;

// ---------------------------------------------------------------------------
// Years.

// A civil year typed in a spin edit: there is no year 0, so 0 reached going
// down (from 1) becomes -1 and going up (from -1) becomes 1.
int SkipCivilYearZero(int typed, int previous);
// The year of the other calendar shown beside the typed one: civil Y gives
// Y + 3760 (one more before year 1); Hebrew H gives H - 3760 (one less for
// H <= 3760).
int OtherCalendarYear(CalendarDirection direction, int year);
// The civil year (as written) in which the Hebrew year begins.
int CivilYearOfTishri(int hebrewYear);
// The civil year after this one, as written.
int NextCivilYear(int civilYear);
// The line above the years ("Label1").
std::string YearsLabel(CalendarDirection direction, int year);

// The summer-time remark of the place for a civil year ("Edit1") and its hint.
struct SummerTimeRemark {
    std::string text, hint;
};
SummerTimeRemark SummerRemark(const std::filesystem::path& folder, std::string_view summerTimeMode,
                              std::string_view country, int civilYear);

// The nightfall angle of a star choice ("7.08" for an unknown one).
std::string NightfallAngleOf(std::string_view starChoice);

// ---------------------------------------------------------------------------
// "Calculer".

enum class CalendarAnswer { Ok, Yes, No, Cancel, Ignore };

// What the window holds when "Calculer" is pressed.
struct CalculateInput {
    CalendarDirection direction = CalendarDirection::CivilToHebrew;
    int kind = 0;  // index in kCalendarKindNames
    int firstYear = 2025, yearCount = 1, firstMonth = 1, lastMonth = 12;
    bool firstOfMonthOnly = false, shabbatAndFeastsOnly = false, readings = true;
    bool times = true;  // "Horaires"
    bool hilloulot = false, hilloulotByConfig = false;
    bool sephardicLevana = true, showOpinion = false, allShabbatEntries = false;
    PlaceLine place;
    std::string opinion, entryChoice, starChoice, hametsChoice;
    std::string mainOpinion = kOpinionOrMeir;
    int tossefet = 18, eastWest = 3;
    CalendarDestination destination = CalendarDestination::Memo;
    bool web = false;
    bool icsDailyTimes = false;  // the phone calendars' iCalendar file with the times of every day
    BarMitsvaBuild barMitsva = BarMitsvaBuild::None;
    bool girl = false;
    std::string summerTimeMode;
    std::filesystem::path programFolder;
};

struct CalendarQuestion {
    enum class Kind { Error, Warning, Information, Confirmation } kind = Kind::Error;
    enum class Buttons { Ok, YesNo, YesCancel, YesNoCancel, OkCancelIgnore } buttons = Buttons::Ok;
    std::string text;
};

struct CalculateStep {
    enum class State {
        Ask,      // show `question`, add its answer, walk again
        Refused,  // show `question` (an error, OK); nothing is computed
        Stopped,  // the user cancelled; nothing is computed
        Corrected,// the Paris coordinates were written into the fields; nothing is computed
        Run,      // run `request`
    } state = State::Ask;
    CalendarQuestion question;
    // The fields as the chain leaves them (the window shows them again):
    // the corrected Paris coordinates, the choices filled in, the Tossefet.
    std::string latitudeText, longitudeText, opinion, entryChoice, starChoice;
    int tossefet = 18;
    bool diaspora = true;
    CalendarRunRequest request;
};

CalculateStep WalkCalculate(const CalculateInput& input, const std::vector<CalendarAnswer>& answers);

// The messages of the chain.
std::string WrongDirectionMessage(CalendarDirection required);
inline constexpr const char* kOneYearMessage =
    "Pour construire un calendrier sous excel, le nombre\rd'années doit impérativement être égal à 1";
inline constexpr const char* kOneYearMagnetMessage =
    "Pour construire un magnet sous excel, le nombre\rd'années doit impérativement être égal à 1";
inline constexpr const char* kExcelChoicesMessage =
    "Il n'est pas prévu de pouvoir construire un tableau Excel avec les choix\r'Uniquement Jours de Chabbat et "
    "fêtes' ou 'Premiers du mois seuls.'";
inline constexpr const char* kTimesRequiredMessage =
    "Erreur :\rPour construire les calendriers excel automatiquement\rvous devez avoir selectionné 'Indique les "
    "horaires'.\rIci ce n'est pas le cas.";
inline constexpr const char* kParisMessage =
    "Les coordonnées de Paris sont '48°52'N  et  02°20'E\rVoulez-vous que l'on corrige pour vous, ou vous "
    "continuez quand-même ?\rCliquez sur Ignore pour continuer avec cette longitude";
inline constexpr const char* kMarseilleMessage =
    "Il existe des horaires d'entrée et de sortie de Chabbat spécifiques au Beth Din de Marseille.\r(Pour info : "
    "Entrée Chab. 20m avant Chkia, Sortie. 7,35°.)\r\rPour cela, nous avons prévu 2 modes de calcul pour cette "
    "ville.\r\rLe calcul spécifique au Beth Din de Marseille (réponse OUI)\rLe calcul standard, à l'instar des "
    "autres villes de France (réponse NON)\r";
inline constexpr const char* kMarseilleInfo =
    "Pour information, cela consiste à avoir une Tossefet à l'entrée du Chabbat de 20 minutes au lieu de 18 "
    "minutes, et une sortie à 7,35° au lieu de 8,5°.\r(Ces valeurs sont prises en compte par le programme sans "
    "que vous ayez à les selectionner)";
inline constexpr const char* kPrintersRottenbergMessage =
    " \rLa construction du calendrier sous ce format n'est pas prévu\ravec le choix de l'avis de Rav "
    "Rottenberg.\rVeuilez choisir un autre avis.";
std::string JerusalemMessage(int tossefet);
std::string IsraelMessage(int tossefet);
std::string StandardEntryMessage(int tossefet);
std::string ChoiceMessage(std::string_view choice);
std::string StarMessage(std::string_view choice);

// ---------------------------------------------------------------------------
// Place memory lieuinim.cal: city, country, latitude, longitude, GMT,
// opinion and "0", each followed by a tab.

inline constexpr const char* kCalendarPlaceFile = "lieuinim.cal";
struct CalendarPlaceMemory {
    PlaceLine place;
    std::string opinion;
};
// The line left after a run over a list of cities.
CalendarPlaceMemory PlaceholderPlaceMemory();
std::optional<CalendarPlaceMemory> ReadCalendarPlaceMemory(const std::filesystem::path& folder);
bool WriteCalendarPlaceMemory(const std::filesystem::path& folder, const CalendarPlaceMemory& memory);
std::string FormatCalendarPlaceMemory(const CalendarPlaceMemory& memory);

// The file "Enregistrer" proposes: first five letters of the city, the
// year, ".txt", in CAL_CIVL (civil direction) or CAL_HEBR.
std::string CalendarSaveName(std::string_view city, int year);
std::filesystem::path CalendarSaveFolder(const std::filesystem::path& programFolder, CalendarDirection direction);
// The lines of the calendar as a Rich Text document: RtfDocumentLines (rich_text.h).

// ---------------------------------------------------------------------------
// The Bar-Mitsva calendars and tables.

// "Calendrier des Bar-Mitsvot pour un garçon", "Tableau des Bat-Mitsvot pour une fille" ...
std::string BarMitsvaCaption(BarMitsvaBuild build, bool girl);
// The window's caption in a direction.
std::string CalendarWindowCaption(CalendarDirection direction);
// The controls hidden while a Bar-Mitsva calendar or table is set up (and
// shown otherwise), and those shown only then.
inline constexpr std::array<const char*, 10> kHiddenForBarMitsva{
    "SpinEdit3", "SpinEdit4", "SpinEdit2", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox8",
    "Label3", "Label4", "Label6"};
inline constexpr std::array<const char*, 2> kShownForBarMitsva{"CheckBox10", "CheckBox11"};
// The captions of the two file destinations, with and without "Horaires".
struct DestinationCaptions {
    const char* city;
    const char* list;
};
DestinationCaptions DestinationCaptionsFor(bool times);
// "Bircat Lévana Sépharade" / "Bircat Lévana Ashkénaze".
const char* LevanaCaption(bool sephardic);

// ---------------------------------------------------------------------------
// The cities of the window: the places file of the main window.
struct CalendarCityList {
    std::vector<PlaceLine> places;
    std::vector<std::string> countries;
    std::vector<std::string> CitiesOf(std::string_view country) const;
    const PlaceLine* Find(std::string_view city, std::string_view country) const;
};
CalendarCityList LoadCalendarCities(const std::filesystem::path& folder, std::string_view cityFileName);

}  // namespace almavor
