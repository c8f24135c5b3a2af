/*
 * Runs the `almavor` command line: Run picks a command from the first argument, prints its French
 * help when any later argument asks for it, and otherwise calls the command with a BlockOutput
 * that gathers text rows and writes them in 64 KiB blocks. The date commands here turn operands
 * into Ymd values, then into checked civil or Hebrew dates, then walk a CalendarState forward and
 * write one Row per date. Every bad input is thrown as InputError. Run catches it, drops the
 * unwritten buffer, prints one message on standard error and returns kExitUsage. Other commands
 * are declared in cli_support.h and return their whole text, which Run appends.
 */
#include "commands.h"

#include "cli_support.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <istream>
#include <ostream>
#include <string_view>

#include "civil_calendar.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "hebrew_letters.h"
#include "feast_list.h"
#include "feast_names.h"
#include "molad.h"
#include "readings.h"
#include "place_limits.h"
#include "program_folder.h"
#include "text_pad.h"

namespace almavor::cli {
namespace {

// Run prints this text on standard output for `--help`, `-h` or `help`, and on standard error,
// with the usage exit status, when there are no arguments at all.
constexpr std::string_view kGeneralHelp =
    "Usage : almavor COMMANDE [OPTIONS]\n"
    "\n"
    "Calendrier civil (julien jusqu'au 4 octobre 1582, grégorien à partir du 15)\n"
    "et calendrier hébraïque, années hébraïques 1 à 25000.\n"
    "\n"
    "Commandes :\n"
    "  convert --civil A-M-J | --hebrew A-M-J   convertit une date\n"
    "  convert                                  convertit les lignes « c A M J » ou « h A M J »\n"
    "                                           lues sur l'entrée standard\n"
    "  dates --civil DU AU | --hebrew DU AU     chaque jour d'une période\n"
    "  years DE A                               caractéristiques des années hébraïques\n"
    "  molad DE A                               molad de chaque mois des années hébraïques\n"
    "  year A                                   type, tékoufot, cycles et série d'une année\n"
    "  today                                    dates civile et hébraïque d'aujourd'hui\n"
    "  zmanim --place VILLE --from A-M-J ...    horaires du jour (voir almavor zmanim --help)\n"
    "  table --place VILLE --from A-M-J ...     tableau des horaires (voir almavor table --help)\n"
    "  readings DE A [--israel]                 lecture de la Torah de chaque chabbat\n"
    "  feasts --year A [...]                    fêtes et jeûnes (voir almavor feasts --help)\n"
    "  day A-M-J [--israel] [lieu]              textes de la page d'accueil pour une date\n"
    "  latitudes [--lon TEXTE]                  écrit latitude.txt (horaires de toutes les latitudes)\n"
    "  register list|add|anniversaries --kind K registres des naissances, décès, événements\n"
    "  anniversary --civil A-M-J [--night]      anniversaires, Bar/Bat-Mitsva, dates du deuil\n"
    "  almanac TABLE --from A [...]             tables de l'almanach (voir almavor almanac --help)\n"
    "  calendar --year A [--hebrew] --place V   calendrier d'une année (voir almavor calendar --help)\n"
    "\n"
    "Années civiles astronomiques (l'année 0 existe : c'est l'an -1 historique).\n"
    "Mois hébraïques : 1 Tichri, 2 Hechvan, 3 Kislev, 4 Tevet, 5 Chevat, 6 Adar I (Adar),\n"
    "7 Adar II, 8 Nissan, 9 Iyar, 10 Sivan, 11 Tamouz, 12 Av, 13 Eloul.\n"
    "Jours de la semaine : 1 dimanche ... 7 chabbat. « almavor COMMANDE --help » pour le détail.\n";

// Each per-command help text below is found through kCommands in Run and printed when any argument
// after the command name is `--help` or `-h`.
constexpr std::string_view kConvertHelp =
    "Usage : almavor convert --civil A-M-J\n"
    "        almavor convert --hebrew A-M-J\n"
    "        almavor convert < lignes\n"
    "\n"
    "Convertit une date civile en date hébraïque, ou l'inverse. Sans date, lit sur\n"
    "l'entrée standard des lignes « c A M J » (date civile) ou « h A M J » (date\n"
    "hébraïque) et écrit une ligne par date, dans l'ordre. Une ligne illisible arrête la\n"
    "conversion : les dates déjà converties restent écrites, le message donne la ligne.\n"
    "Le 5 octobre 1582 est converti comme le 15, le 14 octobre comme le 4 ;\n"
    "la ligne montre la date convertie. calendar vaut J (julien) ou G (grégorien).\n"
    "\n"
    "Colonnes : civil_year civil_month civil_day calendar weekday heb_year heb_month heb_day\n"
    "Exemple : almavor convert --hebrew -- 5785-1-1   ou   almavor convert --civil -3760-10-7\n";

constexpr std::string_view kDatesHelp =
    "Usage : almavor dates --civil DU AU\n"
    "        almavor dates --hebrew DU AU\n"
    "\n"
    "Écrit chaque jour de la période, bornes comprises, dans l'ordre (dates A-M-J).\n"
    "Le jeudi 4 octobre 1582 est suivi du vendredi 15 octobre 1582.\n"
    "\n"
    "Colonnes : civil_year civil_month civil_day calendar weekday heb_year heb_month heb_day\n";

constexpr std::string_view kYearsHelp =
    "Usage : almavor years DE A\n"
    "\n"
    "Une ligne par année hébraïque : année embolismique (1) ou commune (0), longueur,\n"
    "jour et date civile de Roch Hachana, Hechvan et Kislev, type (5 défectueuse,\n"
    "6 régulière, 7 abondante), molad de Tichri compté depuis 18 h la veille\n"
    "(jour, heure, minutes, halakim restants 0..17).\n"
    "\n"
    "Colonnes : heb_year leap year_length rh_weekday rh_civil_year rh_civil_month rh_civil_day\n"
    "rh_calendar hechvan_days kislev_days year_kind molad_tichri_weekday18 molad_tichri_hour18\n"
    "molad_tichri_minutes molad_tichri_chalakim\n";

constexpr std::string_view kMoladHelp =
    "Usage : almavor molad DE A\n"
    "\n"
    "Le molad de chaque mois des années hébraïques (Adar II seulement dans les années\n"
    "embolismiques) : jour et heure civils (depuis minuit), le même instant compté depuis\n"
    "18 h la veille, et le jour du molad en dates civile et hébraïque.\n"
    "\n"
    "Colonnes : heb_year heb_month weekday hour minutes chalakim weekday18 hour18\n"
    "molad_civil_year molad_civil_month molad_civil_day molad_calendar molad_heb_year\n"
    "molad_heb_month molad_heb_day\n";

constexpr std::string_view kYearHelp =
    "Usage : almavor year A\n"
    "\n"
    "Le type de l'année hébraïque A, ses quatre tékoufot, sa place dans les cycles\n"
    "lunaire, solaire et de Chemita, et la série de son cycle de 19 ans.\n";

constexpr std::string_view kLatitudesHelp =
    "Usage : almavor latitudes [--lon TEXTE]\n"
    "\n"
    "Écrit latitude.txt dans le dossier du programme (le fichier est remplacé) et dit où :\n"
    "pour les six premiers avis (\"Or Méïr\", \"Beth Din (France)\", \"Aube à 72min (Aube/Nuit)\",\n"
    "\"Aube à 72min (Lev/Coucher)\", \"Aube à 5 Mils (1/6 Lev-Co)\", \"Maguen Abraham (pavé)\"), un bloc\n"
    "de 272 lignes, de 0°0N à 67°45N par quart de degré : aube, téphilin, lever, coucher, sortie\n"
    "et nuit à l'équinoxe de printemps, au solstice d'été, à l'équinoxe d'automne et au solstice\n"
    "d'hiver 2018, en temps universel (h:mn:s). Longitude par défaut : 2°20E. Un jour où le\n"
    "soleil ne se lève pas ou ne se couche pas à une latitude n'a pas d'horaire (::).\n"
    "Lignes terminées par CR LF, champs séparés par des tabulations.\n";

constexpr std::string_view kZmanimHelp =
    "Usage : almavor zmanim (--place VILLE [--country PAYS] | --lat TEXTE --lon TEXTE --gmt TEXTE\n"
    "                       [--country PAYS]) --from A-M-J [--to A-M-J] [--opinion AVIS]\n"
    "                       [--summer auto|0|1] [--refraction TEXTE] [--sun-centre] [--no-iterate]\n"
    "                       [--no-houmra] [--round2930] [--seconds] [--tossefet N]\n"
    "\n"
    "Les horaires de chaque jour (dates grégoriennes) pour un lieu des fichiers lieu.cal et\n"
    "lieu_all.cal, ou donné par ses coordonnées : --lat \"48°52'N\" --lon \"02°20'E\" --gmt 1\n"
    "(décalage de l'heure d'hiver). --summer auto (par défaut) prend l'heure d'été dans la table\n"
    "du pays. Avis par défaut : \"Or Méïr\" ; autres avis : \"Beth Din (France)\",\n"
    "\"Aube à 72min (Aube/Nuit)\", \"Aube à 72min (Lev/Coucher)\", \"Aube à 5 Mils (1/6 Lev-Co)\",\n"
    "\"Maguen Abraham (pavé)\", \"Admour Hazaken (ét. 5.95°)\", \"Rav Rottenberg\",\n"
    "\"Bureau des Longitudes\".\n"
    "\n"
    "Colonnes : year month day weekday summer message, puis pour chaque horaire (heureA heureT\n"
    "heureL heureH heureMG heureMK heureP heureC heureTSE heureTSECHEMA heureSOR heureN heureCH1\n"
    "heureCH2 heureTA1 heureTA2 heure2P heureNV) l'heure universelle décimale <clé>_ut et l'heure\n"
    "légale <clé>, enfin entry_ut et entry (entrée du Chabbat). Un jour polaire n'a pas d'horaire\n"
    "et porte le message.\n";

constexpr std::string_view kTableHelp =
    "Usage : almavor table (--place VILLE [--country PAYS] | --lat TEXTE --lon TEXTE --gmt TEXTE\n"
    "                      [--country PAYS]) (--from A-M-J [--to A-M-J] | --hebrew-year A)\n"
    "                      [--opinion AVIS] [--step N] [--days TYPE] [--columns LISTE]\n"
    "                      [--seconds | --decimal] [--summer-dates] [--feasts] [--full-date]\n"
    "                      [--all-entries] [--english] [--shift N] [--layout tables|grid13|grid12]\n"
    "                      [--tossefet N] [--xlsx FICHIER [--workbook graphs|14|all]]\n"
    "\n"
    "Les lignes du tableau des horaires de la fenêtre des horaires (fichier zemanim.txt) :\n"
    "l'en-tête (lieu, dates, avis, heure d'été, titres des colonnes), puis une ligne par date,\n"
    "séparée par des tabulations. --step N : une date tous les N jours (1 à 31). --days : all\n"
    "(par défaut), shabbat-feasts (Chabbatot et fêtes), friday-shabbat, 1 à 7 (un jour de la\n"
    "semaine), weeks, week-columns. --columns : all ou les numéros 1 à 19 (1,3,12-16) ; avec\n"
    "l'avis \"Bureau des Longitudes\", les numéros 1 à 9 de ses colonnes. --summer-dates : les\n"
    "heures d'été de la table du pays, et les entrées et sorties de Chabbat et des fêtes seules ;\n"
    "--full-date avec --summer-dates : date complète (jour, date civile, date hébraïque) ;\n"
    "--feasts : les fêtes ouvrent ces colonnes, et leur libellé suit la date complète.\n"
    "--hebrew-year A : du 1er Tichri au 29 Eloul de l'année A. --shift N : heures ajoutées.\n"
    "--xlsx FICHIER : écrit aussi le classeur du tableau (--workbook : graphs, le graphique de\n"
    "l'année ; 14, les tableaux de 14 colonnes ; all, toutes les colonnes, par défaut).\n";

constexpr std::string_view kCalendarHelp =
    "Usage : almavor calendar --year A [--hebrew] [--count N] (--place VILLE [--country PAYS] |\n"
    "                         --lat TEXTE --lon TEXTE --gmt TEXTE) [--opinion AVIS] [--tossefet N]\n"
    "                         [--no-times] [--ics FICHIER [--ics-times]] [--html DOSSIER]\n"
    "\n"
    "Le calendrier simplifié de la fenêtre des calendriers : chaque jour de l'année civile A\n"
    "(ou de l'année hébraïque A avec --hebrew), ses deux dates, la paracha, les fêtes, jeûnes\n"
    "et notes du jour, le molad, la tékoufa, les limites de la bénédiction de la lune, et les\n"
    "horaires du lieu (sans --no-times). --count N : N années à la suite. La tossefet est\n"
    "celle du lieu (18 minutes, 20 en Israël, 40 à Jérusalem) sauf --tossefet. Le fichier\n"
    "cal_exl.txt n'est pas écrit. --ics FICHIER : écrit aussi les années en fichier iCalendar\n"
    "(RFC 5545), à importer ou à suivre dans un agenda ou un téléphone : l'allumage des bougies\n"
    "les soirs où on les allume, les sorties de Chabbat et des fêtes, le début et la fin des\n"
    "jeûnes, les notes des jours ; --ics-times y ajoute les horaires de chaque jour.\n"
    "--html DOSSIER : la page web de la ville pour chaque année (faite dans CAL_CIVL ou CAL_HEBR\n"
    "du dossier du programme comme par la fenêtre, puis copiée dans DOSSIER sous le nom\n"
    "VILLE_ANNÉE.htm avec son image et sa feuille de style).\n";

constexpr std::string_view kReadingsHelp =
    "Usage : almavor readings DE A [--israel]\n"
    "\n"
    "La lecture de la Torah de chaque chabbat des années hébraïques DE à A, pour la\n"
    "Diaspora (par défaut) ou Israël.\n"
    "\n"
    "Colonnes : civil_year civil_month civil_day calendar heb_year heb_month heb_day entry_index\n"
    "reading second_reading special numbers (numbers : les paracha dans l'ordre 1 Berèchit ...\n"
    "54 Vezot Haberakha, jointes par + ; vide quand une fête remplace la lecture).\n";

constexpr std::string_view kFeastsHelp =
    "Usage : almavor feasts --year A [--count N] [--step K] [--israel] [--mode feasts|fasts|both]\n"
    "                       [--filter TEXTE] [--tsv] [--web DOSSIER]\n"
    "\n"
    "Les fêtes et les jeûnes des années hébraïques A, A+K, ... (N années) comme la fenêtre\n"
    "« Date des fêtes de l'année » les montre : caractéristiques de l'année puis la liste.\n"
    "--tsv donne une ligne par date : index mark name civil_year civil_month civil_day\n"
    "calendar weekday heb_year heb_month heb_day. --web écrit les pages web dans DOSSIER.\n";

constexpr std::string_view kDayHelp =
    "Usage : almavor day A-M-J [--israel] [--place VILLE [--country PAYS] | --lat TEXTE --lon TEXTE --gmt TEXTE]\n"
    "\n"
    "Tous les textes que la page d'accueil montre pour cette date (grégorienne) : notes du jour\n"
    "et de la semaine, chabbat prochain et sa lecture, ligne hébraïque, libellé de la fête avec\n"
    "ses horaires, notes des pages de calendrier. Une ligne « champ<TAB>valeur » par texte.\n"
    "Sans lieu, le lieu courant du programme (lieu_acc.cal).\n";

constexpr std::string_view kRegisterHelp =
    "Usage : almavor register list --kind naissance|deces|evenement [--store texte|dbase]\n"
    "        almavor register anniversaries --kind K [--count N] [--store ...]\n"
    "        almavor register add --kind K --date A-M-J [--night] [champs] [--store ...]\n"
    "\n"
    "Les registres du programme (dossier du programme, ALMAVOR_HOME), fichiers texte\n"
    "(« win7 true » dans config.dta) ou tables dBase de dbd/ ; --store impose l'un d'eux.\n"
    "list : une ligne par fiche (number name civil_date night hebrew_date next_anniversary).\n"
    "anniversaries : les N prochains anniversaires de chaque fiche (N + 2 pour les décès).\n"
    "add : calcule et enregistre une fiche ; champs : --title M|Mme|Mle|Rav, --surname,\n"
    "--first-name, --hebrew-name, --sex F|G (de l'enfant), --town, --country, --notes ;\n"
    "décès : --deceased-title, --deceased-surname, --deceased-first-name, --burial A-M-J,\n"
    "--burial-night ; événement : --description. Écrit son numéro.\n"
    "Dates hébraïques en A-M-J, mois numérotés comme ailleurs (7 = Adar II).\n";

constexpr std::string_view kAnniversaryHelp =
    "Usage : almavor anniversary --civil A-M-J [--night] [--count N]\n"
    "\n"
    "Pour un événement de cette date (après la tombée de la nuit avec --night) : sa date\n"
    "hébraïque, ses N prochains anniversaires (1 à 1000), la Bar-Mitsva (13 ans) et la\n"
    "Bat-Mitsva (12 ans), et les dates du deuil pour une inhumation le même jour\n"
    "(7 jours, 30 jours, 11 mois, 12 mois, 1re année quand l'année a 13 mois).\n"
    "Colonnes : what civil_date weekday hebrew_date\n";

constexpr std::string_view kTodayHelp =
    "Usage : almavor today\n"
    "\n"
    "Les dates civile et hébraïque d'aujourd'hui, avec le jour de la semaine.\n";

// The column order must match DateRow: civil year, month and day, calendar letter, weekday, then
// Hebrew year, month and day.
constexpr std::string_view kDateHeader =
    "civil_year\tcivil_month\tcivil_day\tcalendar\tweekday\theb_year\theb_month\theb_day\n";
// Fifteen columns, in the same order as the Row written in Years; adding or moving a field there
// needs the same change here.
constexpr std::string_view kYearsHeader =
    "heb_year\tleap\tyear_length\trh_weekday\trh_civil_year\trh_civil_month\trh_civil_day\t"
    "rh_calendar\thechvan_days\tkislev_days\tyear_kind\tmolad_tichri_weekday18\t"
    "molad_tichri_hour18\tmolad_tichri_minutes\tmolad_tichri_chalakim\n";
// Fifteen columns, matched one for one by the Row in Molad; weekday18 and hour18 come from
// SplitParts, the other time fields from the molad record.
constexpr std::string_view kMoladHeader =
    "heb_year\theb_month\tweekday\thour\tminutes\tchalakim\tweekday18\thour18\t"
    "molad_civil_year\tmolad_civil_month\tmolad_civil_day\tmolad_calendar\t"
    "molad_heb_year\tmolad_heb_month\tmolad_heb_day\n";

// In a common year Adar II has length 0, so month 6 is shown as plain "Adar". Every other month,
// leap year or not, takes its name from the leap-year table with trailing blanks removed; month is
// used directly as the table index.
std::string HebrewMonthName(std::int32_t year, int month) {
    if (month == kAdarI && HebrewMonthLength(year, kAdarII) == 0) return "Adar";
    return TrimEnd(hebrewMonthNamesLeap[month]);
}

// Gives the value of the `calendar` column: "G" for a date IsGregorianDate accepts, "J" for any
// other.
std::string_view CalendarLetter(std::int32_t year, int month, std::int32_t day) {
    return IsGregorianDate(year, month, day) ? "G" : "J";
}

// Writes the current date of the state: civil side, weekday, Hebrew side.
void DateRow(std::string& out, const CalendarState& st) {
    // The temporary Row is destroyed at the end of this statement, and its destructor appends the
    // newline, so one statement makes one full line of eight tab-separated fields.
    Row(out) << st.civilYear << st.civilMonth << st.civilDay
             << CalendarLetter(st.civilYear, st.civilMonth, st.civilDay) << st.weekday
             << st.hebrewYear << st.hebrewMonth << st.hebrewDay;
}

// One billion is within the int32 range, so a civil year that passes this bound in CheckedCivil
// can be cast to std::int32_t without wrapping.
constexpr std::int64_t kFarYear = 1'000'000'000;  // keeps narrowing casts safe

// Formats "day month-name year", for example "29 septembre 2240"-style text, using the
// astronomical year as stored, not HistoricalYear; used to quote the last computed civil date in
// messages.
std::string CivilText(const CivilDate& d) {
    return std::to_string(d.day) + " " + std::string(civilMonthNames[d.month]) + " " + std::to_string(d.year);
}

// Where a bad value was found: an option or operand, or a line of standard
// input. Its text is only made for a message.
struct Field {
    std::string_view name;
    // Standard-input lines leave name empty and set line to the line number; options and operands
    // set only name.
    long line = 0;  // > 0: a line of standard input
    // Gives the place shown before " : " in every message, for example "ligne 12" for the twelfth
    // input line or "--civil" for an option.
    std::string Text() const { return line > 0 ? "ligne " + std::to_string(line) : std::string(name); }
};

// Checks the year range before any cast, so the int32 cast of the year cannot wrap. Month and day
// are clamped to -1..99 first because ParseInteger allows up to twelve characters: month
// 4294967297 cast straight to int could wrap to 1 and pass, while the clamp makes it 99, which
// still fails, and the message quotes the original 4294967297.
HebrewDate CheckedHebrew(const Ymd& v, const Field& field) {
    if (v.year >= kFirstHebrewYear && v.year <= kLastHebrewYear) {
        const HebrewDate date{static_cast<std::int32_t>(v.year), static_cast<int>(std::clamp<std::int64_t>(v.month, -1, 99)),
                              static_cast<std::int32_t>(std::clamp<std::int64_t>(v.day, -1, 99))};
        // Any problem other than the two month cases falls to the default branch, which reports
        // the day and quotes the month's length from HebrewMonthLength.
        const DateProblem problem = CheckHebrewDate(date);
        if (problem == DateProblem::None) return date;
        const std::string where = field.Text() + " : ";
        switch (problem) {
            case DateProblem::MonthOutOfRange:
                throw InputError{where + "mois hébraïque " + std::to_string(v.month) +
                                 " invalide (1 Tichri ... 13 Eloul)"};
            case DateProblem::NoAdarII:
                throw InputError{where + "mois hébraïque 7 (Adar II) inexistant : " + std::to_string(v.year) +
                                 " est une année commune"};
            default:
                throw InputError{where + "jour hébraïque " + std::to_string(v.day) + " invalide : " +
                                 HebrewMonthName(date.year, date.month) + " " + std::to_string(date.year) +
                                 " a " + std::to_string(HebrewMonthLength(date.year, date.month)) + " jours"};
        }
    }
    // Reached only when the year is outside kFirstHebrewYear..kLastHebrewYear.
    throw InputError{field.Text() + " : année hébraïque " + std::to_string(v.year) + " hors limites (1 à 25000)"};
}

// Same scheme as CheckedHebrew for civil dates: the year is bounded by ±kFarYear before the cast,
// and month and day are clamped to -1..99. Each DateProblem maps to a message. The default branch
// covers dates past LastCivilDate, and the reform gap names the missing day.
CivilDate CheckedCivil(const Ymd& v, const Field& field) {
    if (v.year < -kFarYear || v.year > kFarYear)
        throw InputError{field.Text() + " : année civile " + std::to_string(v.year) + " hors limites"};
    const CivilDate date{static_cast<std::int32_t>(v.year), static_cast<int>(std::clamp<std::int64_t>(v.month, -1, 99)),
                         static_cast<std::int32_t>(std::clamp<std::int64_t>(v.day, -1, 99))};
    const DateProblem problem = CheckCivilDate(date);
    if (problem == DateProblem::None) return date;
    const std::string where = field.Text() + " : ";
    switch (problem) {
        case DateProblem::MonthOutOfRange:
            throw InputError{where + "mois civil " + std::to_string(v.month) + " invalide (1 à 12)"};
        case DateProblem::DayOutOfRange:
            throw InputError{where + "jour civil " + std::to_string(v.day) + " invalide : " +
                             std::string(civilMonthNames[date.month]) + " " + std::to_string(date.year) +
                             " a " + std::to_string(CivilMonthLength(date.year, date.month)) + " jours"};
        case DateProblem::InReformGap:
            // date.day is quoted after the clamp; inside the gap it is one of the days 5 to 14, so
            // the clamp does not change it.
            throw InputError{where + "le " + std::to_string(date.day) +
                             " octobre 1582 n'existe pas : le jeudi 4 octobre 1582 (julien) est suivi "
                             "du vendredi 15 octobre 1582 (grégorien)"};
        case DateProblem::BeforeFirstDay:
            throw InputError{where + "année civile " + std::to_string(v.year) +
                             " : date antérieure au 7 Octobre -3760, 1 Tichri 1, premier jour calculé"};
        default:
            throw InputError{where + "année civile " + std::to_string(v.year) + " : date postérieure au " +
                             CivilText(LastCivilDate()) + ", 29 Eloul 25000, dernier jour calculé"};
    }
}

// field names the option or operand in the message; the unreadable text is quoted through Excerpt,
// so at most 40 characters appear and control bytes show as \xNN.
Ymd ParsedOrThrow(std::string_view text, std::string_view field) {
    Ymd v;
    if (!ParseYmd(text, v))
        throw InputError{std::string(field) + " : date « " + Excerpt(text) +
                         " » illisible, attendu ANNÉE-MOIS-JOUR (par exemple 5785-1-1 ou -3760-10-7)"};
    return v;
}

// The same range test as CheckedHebrew, so the cast below cannot wrap; unreadable text and an
// out-of-range number get separate messages.
std::int32_t ParsedHebrewYear(std::string_view text, std::string_view field) {
    std::int64_t y = 0;
    if (!ParseInteger(text, y))
        throw InputError{std::string(field) + " : année hébraïque « " + Excerpt(text) + " » illisible"};
    if (y < kFirstHebrewYear || y > kLastHebrewYear)
        throw InputError{std::string(field) + " : année hébraïque " + std::to_string(y) +
                         " hors limites (1 à 25000)"};
    return static_cast<std::int32_t>(y);
}

bool WantsHelp(const std::vector<std::string>& args) {
    // Starts at index 1 so the command name itself is not tested. A help flag anywhere after it
    // wins, even where a date is expected: `almavor dates --civil -h 2020-1-1` prints help and
    // converts nothing.
    for (std::size_t i = 1; i < args.size(); ++i)
        if (args[i] == "--help" || args[i] == "-h") return true;
    return false;
}

// Positional arguments after the command, with "--" ending the options (so a
// negative year can follow).
std::vector<std::string_view> Operands(const std::vector<std::string>& args, std::size_t from) {
    std::vector<std::string_view> out;
    // Every "--" is dropped wherever it stands, not only the first, and options such as "--civil"
    // stay in the list. For `convert --hebrew -- 5785-1-1` the result is {"--hebrew", "5785-1-1"}.
    // The views point into args, which must outlive them.
    for (std::size_t i = from; i < args.size(); ++i)
        if (args[i] != "--") out.emplace_back(args[i]);
    return out;
}

void ExpectCount(const std::vector<std::string_view>& operands, std::size_t count, std::string_view usage) {
    // The count must be exact; too few and too many operands give the same message quoting the
    // usage.
    if (operands.size() != count) throw InputError{"arguments attendus : " + std::string(usage)};
}

// Any kind other than 'c' is converted as Hebrew; callers pass only 'c' or 'h'. The same
// CalendarState is reused from call to call, and Written() after the row lets the buffer flush
// once it holds a block.
void ConvertDate(BlockOutput& out, CalendarState& st, char kind, const Ymd& v, const Field& field) {
    if (kind == 'c') {
        const CivilDate d = CheckedCivil(v, field);
        CivilToHebrew(st, d.year, d.month, d.day);
    } else {
        const HebrewDate d = CheckedHebrew(v, field);
        HebrewToCivil(st, d.year, d.month, d.day);
    }
    DateRow(out.Buffer(), st);
    out.Written();
}

// Lines of standard input, read in blocks. A line is handed without its end
// of line; one longer than kMaxLine bytes is handed cut to kMaxLine + 1 bytes.
class LineReader {
public:
    // Lines longer than this are handed as kMaxLine + 1 bytes, so a caller detects them by size()
    // > kMaxLine.
    static constexpr std::size_t kMaxLine = 1024;

    // The buffer is much larger than kMaxLine, so after compaction a whole line of up to kMaxLine
    // bytes always fits along with fresh input.
    explicit LineReader(std::istream& in) : in_(in), buffer_(64 * 1024) {}

    // Returns views into buffer_ that stay valid only until the next call, because the next call
    // may move bytes with memmove. The '\r' of a CRLF ending is left in the line; SplitFields
    // treats it as a blank.
    bool Next(std::string_view& line) {
        for (;;) {
            const char* first = buffer_.data() + start_;
            const std::size_t size = end_ - start_;
            // A newline is in the buffered bytes: the handed view is cut to kMaxLine + 1, but
            // start_ still moves past the whole line and its newline.
            if (const void* newline = std::memchr(first, '\n', size)) {
                const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - first);
                line = {first, std::min(length, kMaxLine + 1)};
                start_ += length + 1;
                return true;
            }
            // No newline within more than kMaxLine buffered bytes: the line is handed cut, and the
            // rest of the buffered bytes is skipped without being read further.
            if (size > kMaxLine) {  // far too long for a date line: no need to read its end
                line = {first, kMaxLine + 1};
                start_ = end_;
                return true;
            }
            // At end of input a last line without a newline is still handed; only an empty
            // remainder ends the reading.
            if (done_) {
                if (size == 0) return false;
                line = {first, size};
                start_ = end_;
                return true;
            }
            // Here size is at most kMaxLine, so moving the unread bytes to the front leaves at
            // least 63 KiB free for the next read.
            std::memmove(buffer_.data(), first, size);
            start_ = 0;
            end_ = size;
            in_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
            end_ += static_cast<std::size_t>(in_.gcount());
            // A short read sets the stream's eof or fail state, but gcount() still counts the
            // bytes it did read, so those are kept before done_ is set.
            if (!in_) done_ = true;
        }
    }

private:
    std::istream& in_;
    std::vector<char> buffer_;
    std::size_t start_ = 0, end_ = 0;
    bool done_ = false;
};

// '\n' is not needed here because LineReader hands lines without their end of line.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits a line at blanks into at most `max` fields; returns how many it found
// (max + 1 when there are more).
std::size_t SplitFields(std::string_view line, std::string_view* fields, std::size_t max) {
    // Returns max + 1 as soon as a field beyond max is found, leaving the first max fields filled;
    // for "c 2020 1 1 x" with max 4 it returns 5. The caller's array must hold max views.
    std::size_t count = 0, i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (count == max) return max + 1;
        fields[count++] = line.substr(start, i - start);
    }
    return count;
}

// With operands, exactly one date is converted after the header. Without them, standard input is
// read line by line and each line gives one row. Any bad line throws, and Run then drops the rows
// still buffered, so only rows already flushed in 64 KiB blocks reach standard output.
void Convert(const std::vector<std::string>& args, std::istream& in, BlockOutput& out) {
    CalendarState st;
    const auto operands = Operands(args, 1);
    if (!operands.empty()) {
        ExpectCount(operands, 2, "convert --civil A-M-J | --hebrew A-M-J");
        if (operands[0] != "--civil" && operands[0] != "--hebrew")
            throw InputError{"option « " + Excerpt(operands[0]) + " » inconnue : --civil ou --hebrew"};
        const char kind = operands[0] == "--civil" ? 'c' : 'h';
        const Ymd v = ParsedOrThrow(operands[1], operands[0]);
        out.Append(kDateHeader);
        ConvertDate(out, st, kind, v, Field{operands[0]});
        return;
    }
    out.Append(kDateHeader);
    LineReader reader(in);
    std::string_view line;
    // Counts every line read, blank ones included, so the number in a message is the line's real
    // position in the input.
    long number = 0;
    while (reader.Next(line)) {
        ++number;
        std::string_view f[4];
        const std::size_t count = SplitFields(line, f, 4);
        if (count == 0) continue;  // blank line
        Ymd v;
        // Tested before parsing so an over-long line gets its own message rather than "illisible";
        // Excerpt keeps the quoted part to 40 characters.
        if (line.size() > LineReader::kMaxLine)
            throw InputError{"ligne " + std::to_string(number) + " : « " + Excerpt(line) + " » trop longue (plus de " +
                             std::to_string(LineReader::kMaxLine) + " caractères), attendu « c A M J » ou « h A M J »"};
        // Exactly four fields are needed, and the first must be the single letter "c" or "h"; "C"
        // or "civ" is rejected.
        if (count != 4 || (f[0] != "c" && f[0] != "h") || !ParseInteger(f[1], v.year) ||
            !ParseInteger(f[2], v.month) || !ParseInteger(f[3], v.day))
            throw InputError{"ligne " + std::to_string(number) + " : « " + Excerpt(line) +
                             " » illisible, attendu « c A M J » ou « h A M J »"};
        // f[0][0] is 'c' or 'h' here, which ConvertDate uses to choose the conversion.
        ConvertDate(out, st, f[0][0], v, Field{{}, number});
    }
}

// Both bounds are inclusive and the walk is done in Hebrew days with NextHebrewDay. The end is
// kept as a Hebrew date and st is left at the start date before the loop, so civil and Hebrew
// bounds share one loop.
void Dates(const std::vector<std::string>& args, BlockOutput& out) {
    const auto operands = Operands(args, 1);
    ExpectCount(operands, 3, "dates --civil DU AU | --hebrew DU AU");
    if (operands[0] != "--civil" && operands[0] != "--hebrew")
        throw InputError{"option « " + Excerpt(operands[0]) + " » inconnue : --civil ou --hebrew"};
    CalendarState st;
    HebrewDate from, to;
    if (operands[0] == "--civil") {
        const CivilDate a = ReformInputRule(CheckedCivil(ParsedOrThrow(operands[1], "DU"), Field{"DU"}));
        const CivilDate b = ReformInputRule(CheckedCivil(ParsedOrThrow(operands[2], "AU"), Field{"AU"}));
        if (b < a) throw InputError{"AU : la date de fin précède la date de début"};
        // The end date is converted first only to record its Hebrew date; converting the start
        // last leaves st positioned on the first day to write.
        CivilToHebrew(st, b.year, b.month, b.day);
        to = {st.hebrewYear, st.hebrewMonth, st.hebrewDay};
        CivilToHebrew(st, a.year, a.month, a.day);
    } else {
        from = CheckedHebrew(ParsedOrThrow(operands[1], "DU"), Field{"DU"});
        to = CheckedHebrew(ParsedOrThrow(operands[2], "AU"), Field{"AU"});
        if (to < from) throw InputError{"AU : la date de fin précède la date de début"};
        HebrewToCivil(st, from.year, from.month, from.day);
    }
    out.Append(kDateHeader);
    for (;;) {
        DateRow(out.Buffer(), st);
        out.Written();
        // The test comes after the row is written, so the end date itself is written, and equal
        // bounds give exactly one row.
        if (HebrewDate{st.hebrewYear, st.hebrewMonth, st.hebrewDay} >= to) break;
        NextHebrewDay(st);
    }
}

// Both years are checked against 1..25000 before the order test; equal years give a range of one
// year.
std::pair<std::int32_t, std::int32_t> YearRange(const std::vector<std::string>& args, std::string_view usage) {
    const auto operands = Operands(args, 1);
    ExpectCount(operands, 2, usage);
    const std::int32_t from = ParsedHebrewYear(operands[0], "DE");
    const std::int32_t to = ParsedHebrewYear(operands[1], "A");
    if (to < from) throw InputError{"A : l'année de fin précède l'année de début"};
    return {from, to};
}

// For each year, st is moved to 1 Tichri, which fills the year's fields. The weekday, Roch Hachana
// date, month lengths and year kind are read before SplitParts writes the molad split (J, hr, mn,
// hl) into the same st.
void Years(const std::vector<std::string>& args, BlockOutput& out) {
    const auto [from, to] = YearRange(args, "years DE A");
    CalendarState st;
    out.Append(kYearsHeader);
    for (std::int32_t y = from; y <= to; ++y) {
        HebrewToCivil(st, y, kTichri, 1);
        // An embolismic year is the one whose state reports 13 months.
        const int leap = st.monthsInYear == 13 ? 1 : 0;
        const std::int32_t length = HebrewYearLength(st);
        const int weekday = st.weekday;
        const CivilDate rh{st.civilYear, st.civilMonth, st.civilDay};
        const int hechvan = st.hechvanDays, kislev = st.kislevDays, kind = st.yearKind;
        SplitParts(st, st.moladTichri);
        Row(out.Buffer()) << y << leap << length << weekday << rh.year << rh.month << rh.day
                          << CalendarLetter(rh.year, rh.month, rh.day) << hechvan << kislev << kind << st.J
                          << st.hr << st.mn << st.hl;
        out.Written();
    }
}

// A second CalendarState receives the SplitParts results so the one used by MonthMolad is left as
// it was. In a common year month 7 (Adar II) is skipped, giving 12 rows, against 13 in a leap
// year.
void Molad(const std::vector<std::string>& args, BlockOutput& out) {
    const auto [from, to] = YearRange(args, "molad DE A");
    CalendarState st;
    CalendarState split;
    out.Append(kMoladHeader);
    for (std::int32_t y = from; y <= to; ++y) {
        // A year is taken as leap when Adar II has a nonzero length, the same test HebrewMonthName
        // uses.
        const bool leap = HebrewMonthLength(y, kAdarII) != 0;
        for (int m = kTichri; m <= kEloul; ++m) {
            if (m == kAdarII && !leap) continue;
            const MoladRecord& r = MonthMolad(st, m, y);
            SplitParts(split, r.parts);
            Row(out.Buffer()) << y << m << r.weekday << r.hours << r.minutes << r.chalakim << split.J << split.hr
                              << r.civilYear << r.civilMonth << r.civilDay
                              << CalendarLetter(r.civilYear, r.civilMonth, r.civilDay) << r.hebrewYear
                              << r.hebrewMonth << r.hebrewDay;
            out.Written();
        }
    }
}


std::string HoursText(double hours) {
    // Decimal hours are rounded to the nearest whole minute before splitting: 6.5 gives 390
    // minutes, "6h30mn"; 7.999 gives 480, "8h00mn". Minutes are padded to two digits and hours are
    // not.
    const int minutes = static_cast<int>(std::lround(hours * 60));
    const std::string mm = std::to_string(minutes % 60);
    return std::to_string(minutes / 60) + "h" + (mm.size() < 2 ? "0" : "") + mm + "mn";
}

// Builds the whole `year` report as one text: it converts 1 Tichri to fill st, then takes the
// type, cycle and Hebrew code lines from YearTypeTexts and the tékoufot from YearTekufot, and asks
// CycleSeries for the 19-year series. Years are shown with HistoricalYear.
std::string YearReport(const std::vector<std::string>& args) {
    const auto operands = Operands(args, 1);
    ExpectCount(operands, 1, "year A");
    const std::int32_t year = ParsedHebrewYear(operands[0], "A");
    CalendarState st;
    HebrewToCivil(st, year, kTichri, 1);
    const int rhWeekday = st.weekday;
    const CivilDate rh{st.civilYear, st.civilMonth, st.civilDay};
    const YearTypeLines lines = YearTypeTexts(st);
    std::string out;
    out += "Année hébraïque " + std::to_string(year) + "\n";
    out += lines.typeLine + "\n";
    out += lines.monthsLongLine + "\n";
    out += "Simane : " + LatinKeyedToHebrew(lines.hebrewTypeCode) + " (" +
           LatinKeyedToHebrew(lines.hebrewYearWord) + ")\n";
    out += "Roch Hachana : " + std::string(weekdayNamesShort[rhWeekday]) + std::to_string(rh.day) + " " +
           std::string(civilMonthNames[rh.month]) + " " + std::to_string(HistoricalYear(rh.year)) + "\n";
    out += "\nTékoufot :\n";
    // Index 0 is empty so that indices 1 to 4 match tekufaRecords, which the loop reads from 1.
    static constexpr std::string_view kSeasons[5] = {"", "TICHRI ", "TEVET  ", "NISSAN ", "TAMOUZ "};
    // Needs st already set to the year by HebrewToCivil above; it fills st.tekufaRecords.
    YearTekufot(st);
    for (int i = 1; i <= 4; ++i) {
        const TekufaRecord& t = st.tekufaRecords[i];
        out += "  " + PadRight(kSeasons[i], 8) + PadRight(t.weekdayName, 10) + PadRight(std::to_string(t.civilDay), 3) +
               PadRight(civilMonthNames[t.civilMonth], 10) + PadRight(std::to_string(HistoricalYear(t.civilYear)), 6) + "à " +
               PadRight(HoursText(t.hours), 8) + " ---> " + PadRight(std::to_string(t.hebrewDay), 4) +
               PadRight(HebrewMonthName(t.hebrewYear, t.hebrewMonth), 9) + std::to_string(t.hebrewYear) + "\n";
    }
    out += "\nCycles :\n";
    out += "  " + lines.lunarCycleLine + "\n";
    out += "  " + lines.solarCycleLine + "\n";
    if (!lines.birkatHahamaLine.empty()) out += "  " + lines.birkatHahamaLine + "\n";
    out += "  " + lines.shemitaLine + "\n";
    const SeriesResult series = CycleSeries(st, year);
    // The molad time of the series is given in hours and halakim counted from 18 h the previous
    // evening.
    out += "\nSérie du cycle de 19 ans : " + std::to_string(series.series) + " (cycle commençant en " +
           std::to_string(series.firstYear) + ", molad de Tichri : " + TrimEnd(weekdayNames[series.weekday]) +
           " " + std::to_string(series.hour) + " h " + std::to_string(series.parts) +
           " halakim depuis 18 h la veille)\n";
    return out;
}

// Operands without the listed switches; true in `found` for each switch seen.
std::vector<std::string_view> WithoutSwitches(const std::vector<std::string>& args, std::initializer_list<const char*> switches,
                                              std::vector<bool>& found) {
    // found is indexed like the switches list: found[i] is true when switches' i-th entry appears
    // anywhere. Repeats of a switch are accepted, and the remaining operands keep their order.
    found.assign(switches.size(), false);
    std::vector<std::string_view> out;
    for (std::string_view a : Operands(args, 1)) {
        bool isSwitch = false;
        std::size_t i = 0;
        for (const char* s : switches) {
            if (a == s) found[i] = isSwitch = true;
            ++i;
        }
        if (!isSwitch) out.push_back(a);
    }
    return out;
}

int NameIndexOf(const std::string& stored) {
    // Linear search starting at kFirstReadingIndex; 0 is returned when no name matches.
    for (int i = kFirstReadingIndex; i < kFeastNameCount; ++i)
        if (kFeastNames[i] == stored) return i;
    return 0;
}

// Starts at the first Shabbat (weekday 7) on or after 1 Tichri of the first year and steps seven
// days at a time until the Hebrew year passes the last one. Each week is classified on a copy of
// the state, and only its reading period is carried back, so week-to-week reading order goes on
// across the loop.
void Readings(const std::vector<std::string>& args, BlockOutput& out) {
    std::vector<bool> found;
    const auto operands = WithoutSwitches(args, {"--israel"}, found);
    ExpectCount(operands, 2, "readings DE A [--israel]");
    const std::int32_t from = ParsedHebrewYear(operands[0], "DE");
    const std::int32_t to = ParsedHebrewYear(operands[1], "A");
    if (to < from) throw InputError{"A : l'année de fin précède l'année de début"};
    CalendarState st;
    // The diaspora reading is the default; --israel anywhere after the command switches it off.
    st.diasporaMode = !found[0];
    out.Append(
        "civil_year\tcivil_month\tcivil_day\tcalendar\theb_year\theb_month\theb_day\tentry_index\treading\t"
        "second_reading\tspecial\tnumbers\n");
    HebrewToCivil(st, from, kTichri, 1);
    while (st.weekday != 7) NextHebrewDay(st);
    while (st.hebrewYear <= to) {
        CalendarState day = st;
        ClassifyDay(day);
        ReadingOfWeek(day);
        // Carried back so the next week's ReadingOfWeek continues from this week's reading period;
        // without it the copy's progress would be lost.
        st.readingPeriod = day.readingPeriod;
        const int index = day.entryIndex;
        std::string numbers;
        if (const int n = ReadingNumber(index)) {
            numbers = std::to_string(n);
            // A second reading counts only when it has some character other than '*'; an empty or
            // all-asterisk value gives one number. Otherwise the next entry's number is joined
            // with "+".
            if (day.secondReading.find_first_not_of('*') != std::string::npos)
                numbers += "+" + std::to_string(ReadingNumber(index + 1));
        } else if (index == kHanoukaIndex) {
            // On the Hanukkah entry the paracha number comes from the name held in secondReading.
            if (const int n = ReadingNumber(NameIndexOf(day.secondReading))) numbers = std::to_string(n);
        }
        // The special column is filled only when specialShabbatNote is non-empty, and then shows
        // the trimmed specialNote.
        const std::string special = day.specialShabbatNote.empty() ? std::string() : TrimmedDisplayName(day.specialNote);
        Row(out.Buffer()) << st.civilYear << st.civilMonth << st.civilDay
                          << CalendarLetter(st.civilYear, st.civilMonth, st.civilDay) << st.hebrewYear
                          << st.hebrewMonth << st.hebrewDay << index << TrimmedDisplayName(kFeastNames[index])
                          << TrimmedDisplayName(day.secondReading) << special << numbers;
        out.Written();
        for (int i = 0; i < 7; ++i) NextHebrewDay(st);
    }
}

// Reads options in any order. When an option repeats, its last value wins. --year is required and
// --filter must be offered for the chosen mode. The output then takes one of three forms: web
// pages (their paths listed), TSV rows, or the window's text.
void Feasts(const std::vector<std::string>& args, BlockOutput& out) {
    FeastListRequest r;
    bool tsv = false;
    std::string web;
    bool haveYear = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto next = [&]() -> std::string {
            // a was bound to args[i] before next() advances i, so messages name the option, not
            // its value; an option given last has no value and throws.
            if (i + 1 >= args.size()) throw InputError{Excerpt(a) + " : valeur manquante"};
            return args[++i];
        };
        const auto number = [&](long low, long high) {
            const std::string text = next();
            std::int64_t v = 0;
            if (!ParseInteger(text, v) || v < low || v > high)
                throw InputError{a + " : « " + Excerpt(text) + " » invalide (" + std::to_string(low) + " à " + std::to_string(high) + ")"};
            return static_cast<int>(v);
        };
        if (a == "--year") {
            r.firstYear = number(kFirstHebrewYear, kLastHebrewYear);
            haveYear = true;
        } else if (a == "--count") r.count = number(1, 32700);
        else if (a == "--step") r.increment = number(1, 1000);
        else if (a == "--israel") r.diaspora = false;
        else if (a == "--tsv") tsv = true;
        else if (a == "--filter") r.filter = next();
        else if (a == "--web") web = next();
        else if (a == "--mode") {
            const std::string m = next();
            if (m == "feasts") r.mode = kListFeasts;
            else if (m == "fasts") r.mode = kListFasts;
            else if (m == "both") r.mode = kListBoth;
            else throw InputError{"--mode : « " + Excerpt(m) + " » invalide (feasts, fasts ou both)"};
        } else throw InputError{"option « " + Excerpt(a) + " » inconnue (almavor feasts --help)"};
    }
    if (!haveYear) throw InputError{"--year : année hébraïque manquante"};
    // Checked after all options are read, so --filter and --mode may come in either order.
    if (!FeastFilterOffered(r.mode, r.filter))
        throw InputError{"--filter : « " + r.filter + " » n'est pas dans la liste " +
                         (r.mode == kListFeasts ? "des fêtes (--mode fasts ou both)" : "des jeûnes (--mode feasts ou both)")};
    CalendarState st;
    if (!web.empty()) {
        const std::filesystem::path folder = ProgramFolder();
        std::string error;
        // PrepareProgramFolder's error text becomes the input error, so a folder that cannot be
        // prepared gives the usage exit status.
        if (!PrepareProgramFolder(folder, ShippedDataFolder(), &error)) throw InputError{error};
        // The pages the feasts window writes, into the folder asked for.
        const auto pages = WriteFeastWebPages(st, r, folder, web);
        // One line per page path returned by WriteFeastWebPages; no table is written in this mode.
        for (const auto& p : pages) out.Append(p.string() + "\n");
        return;
    }
    // Year by year: a run of thousands of years is written as it is built.
    if (tsv) {
        out.Append("index\tmark\tname\tcivil_year\tcivil_month\tcivil_day\tcalendar\tweekday\theb_year\theb_month\theb_day\n");
        ForEachFeastYear(st, r, [&](const FeastYear& y) {
            for (const FeastListEntry& e : y.entries) {
                // The one-character mark is turned into a view of length 1 so Row writes it as
                // text, not as a number.
                Row(out.Buffer()) << e.nameIndex << std::string_view(&e.mark, 1) << TrimmedDisplayName(e.name)
                                  << e.civilYear << e.civilMonth << e.civilDay
                                  << CalendarLetter(e.civilYear, e.civilMonth, e.civilDay) << e.weekday
                                  << e.hebrewYear << e.hebrewMonth << e.hebrewDay;
                out.Written();
            }
        });
        return;
    }
    // As the window shows them: every year's characteristics, then every
    // year's list; the years are built twice rather than kept.
    const auto lines = [&](const std::vector<std::string>& block) {
        for (const std::string& l : block) {
            out.Buffer() += l;
            out.Buffer() += '\n';
            out.Written();
        }
    };
    // Two passes over the same years: all characteristics first, then all lists; st is reused for
    // both.
    ForEachFeastYear(st, r, [&](const FeastYear& y) { lines(y.characteristics); });
    ForEachFeastYear(st, r, [&](const FeastYear& y) { lines(y.lines); });
    out.Append("\n\n");
}

// The date comes from the injected function, so the command depends only on it. An impossible date
// throws before conversion. Both lines use the same weekday name, since they name one day.
std::string Today(const TodayFunction& today) {
    const CivilDate d = today();
    // Any DateProblem, including a date outside the computed range, gives the same message.
    if (CheckCivilDate(d) != DateProblem::None) throw InputError{"date du jour illisible"};
    CalendarState st;
    CivilToHebrew(st, d.year, d.month, d.day);
    std::string out;
    out += std::string(weekdayNamesShort[st.weekday]) + std::to_string(st.civilDay) + " " +
           std::string(civilMonthNames[st.civilMonth]) + " " + std::to_string(HistoricalYear(st.civilYear)) + "\n";
    out += std::string(weekdayNamesShort[st.weekday]) + std::to_string(st.hebrewDay) + " " +
           HebrewMonthName(st.hebrewYear, st.hebrewMonth) + " " + std::to_string(st.hebrewYear) + "\n";
    return out;
}

}  // namespace

// localtime_r is the POSIX thread-safe form; tm_year counts from 1900 and tm_mon from 0, hence the
// additions.
CivilDate SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Place texts of any command (--place, --country, --lat, --lon, --gmt) are
// held to the places files' limits before anything reads them.
static void CheckPlaceOptionLengths(const std::vector<std::string>& args) {
    // Each entry pairs an option with the PlaceLine field it fills; the value is set alone in an
    // empty PlaceLine and PlaceTooLongMessage judges it. Every occurrence of each option is
    // checked, for every command, before dispatch.
    static constexpr struct {
        std::string_view option;
        std::string PlaceLine::*text;
    } kOptions[] = {{"--place", &PlaceLine::city},        {"--country", &PlaceLine::country},
                    {"--lat", &PlaceLine::latitudeText},  {"--lon", &PlaceLine::longitudeText},
                    {"--gmt", &PlaceLine::gmtText}};
    // i + 1 < size skips an option given last, which has no value to check.
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        for (const auto& o : kOptions) {
            if (args[i] != o.option) continue;
            PlaceLine place;
            // Pointer-to-member assignment: sets only the field named by the table entry.
            place.*o.text = args[i + 1];
            if (const std::string message = PlaceTooLongMessage(place); !message.empty())
                throw InputError{std::string(o.option) + " : " + message};
        }
}

// The order matters. No arguments prints help on standard error; general help and --version come
// next; almanac help comes from a function; the other commands' help is in kCommands. Only then is
// the command run. A help flag after an unknown command name does not print help; it reaches the
// dispatch and throws.
int Run(const std::vector<std::string>& args, Streams io, const TodayFunction& today) {
    struct Command {
        std::string_view name;
        std::string_view help;
    };
    // Commands whose help is a constant text; almanac is handled apart because its help is built
    // by AlmanacHelp().
    static constexpr Command kCommands[] = {
        {"convert", kConvertHelp}, {"dates", kDatesHelp}, {"years", kYearsHelp},
        {"molad", kMoladHelp},     {"year", kYearHelp},   {"today", kTodayHelp},
        {"zmanim", kZmanimHelp}, {"readings", kReadingsHelp}, {"feasts", kFeastsHelp},
        {"day", kDayHelp},         {"table", kTableHelp}, {"latitudes", kLatitudesHelp},
        {"register", kRegisterHelp}, {"anniversary", kAnniversaryHelp}, {"calendar", kCalendarHelp}};

    if (args.empty()) {
        io.err << kGeneralHelp;
        return kExitUsage;
    }
    const std::string& name = args[0];
    if (name == "--help" || name == "-h" || name == "help") {
        io.out << kGeneralHelp;
        return kExitOk;
    }
    if (name == "--version") {
        io.out << "almavor 0.1.0\n";
        return kExitOk;
    }
    if (name == "almanac" && WantsHelp(args)) {
        io.out << AlmanacHelp();
        return kExitOk;
    }
    for (const Command& c : kCommands) {
        if (c.name == name && WantsHelp(args)) {
            io.out << c.help;
            return kExitOk;
        }
    }
    // Long outputs go out in blocks as they are made; on a bad input what is
    // still in the buffer is dropped, so an error met early prints no rows.
    BlockOutput out(io.out);
    // Only InputError is caught here; any other exception leaves Run unhandled.
    try {
        // Runs before dispatch, so an over-long --place value fails even for a command that never
        // reads it.
        CheckPlaceOptionLengths(args);
        if (name == "convert") Convert(args, io.in, out);
        else if (name == "dates") Dates(args, out);
        else if (name == "years") Years(args, out);
        else if (name == "molad") Molad(args, out);
        else if (name == "year") out.Append(YearReport(args));
        else if (name == "zmanim") out.Append(ZmanimCommand(args));
        else if (name == "readings") Readings(args, out);
        else if (name == "feasts") Feasts(args, out);
        else if (name == "day") out.Append(DayCommand(args, today));
        else if (name == "table") out.Append(TableCommand(args));
        else if (name == "latitudes") out.Append(LatitudesCommand(args));
        else if (name == "register") out.Append(RegisterCommand(args, today, io.err));
        else if (name == "anniversary") out.Append(AnniversaryCommand(args, today));
        else if (name == "almanac") out.Append(AlmanacCommand(args, today));
        else if (name == "calendar") out.Append(CalendarCommand(args));
        else if (name == "today") {
            // Any argument is rejected; `today --help` never reaches here because the help check
            // above answers it.
            if (args.size() > 1) throw InputError{"today ne prend pas d'argument"};
            out.Append(Today(today));
        } else
            throw InputError{"commande « " + Excerpt(name) + " » inconnue (almavor --help)"};
        // Writes what is left in the buffer, then flushes the stream so the output is complete
        // before the exit status is returned.
        out.Flush();
        io.out.flush();
        return kExitOk;
    } catch (const InputError& e) {
        // Buffered rows are dropped, but those already written in blocks stay; flushing standard
        // output first keeps them ahead of the message on standard error.
        out.Drop();
        io.out.flush();
        // The command name is quoted through Excerpt, since it comes straight from the command
        // line.
        io.err << "almavor " << Excerpt(name) << " : " << e.message << "\n";
        return kExitUsage;
    }
}

}  // namespace almavor::cli
