/*
 * Reads the start-up settings from config.dta in the program folder, creates the output folders,
 * fills today's date into a calendar state and writes vardel3.ini. ReadStartupSettings takes the
 * summer-time mode from ChooseSummerMode and turns its index into a label with SummerModeLabel. It
 * also keeps the number of mode keys found "true", so a count above one can be met with
 * kContradictorySummerModes.
 */
#include "startup.h"

#include <system_error>

#include "config_file.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "text_file.h"
#include "text_pad.h"
#include "zmanim_state.h"

namespace almavor {
namespace fs = std::filesystem;

// The three lines of the message are separated by '\r', not '\n'.
const char* const kContradictorySummerModes =
    "Le choix du mode horaires d'été ou d'hiver est incohérent dans le fichier config.dta\r"
    "Choisissez un des modes d'horaires en allant sur \"Fichier\" et en choisissant le mode que vous désirez\r"
    "La correction dans le fichier se fera automatiquement.";

// Any index outside 0..2 falls back to the first label, so -1 or 3 both give the label of mode 0.
const char* SummerModeLabel(int mode) {
    static const char* const kLabels[3] = {kSummerModeChanges, kSummerModeWinter, kSummerModeSummer};
    return kLabels[mode >= 0 && mode < 3 ? mode : 0];
}

// Every key is tested, not only up to the first "true" one, so keysTrue counts them all. For
// example, keys 1 and 2 true give mode 1 with keysTrue 2. No key true keeps mode 0 with keysTrue
// 0.
SummerModeChoice ChooseSummerMode(const fs::path& config) {
    SummerModeChoice choice;
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        if (!ConfigValueIsTrue(config, kSummerModeKeys[i])) continue;
        if (!found) choice.mode = i;
        found = true;
        ++choice.keysTrue;
    }
    return choice;
}

StartupSettings ReadStartupSettings(const fs::path& folder) {
    const fs::path config = folder / kConfigFile;
    StartupSettings s;
    // The categories are substring tests on one value, so "CS HP" sets two flags, and an empty or
    // missing value sets none.
    const std::string categories = ReadConfigValue(config, "Categorie");
    s.categoryCS = categories.find("CS") != std::string::npos;
    s.categoryHP = categories.find("HP") != std::string::npos;
    s.categoryDV = categories.find("DV") != std::string::npos;
    const SummerModeChoice mode = ChooseSummerMode(config);
    s.summerMode = mode.mode;
    s.summerTimeMode = SummerModeLabel(mode.mode);
    s.summerModeKeysTrue = mode.keysTrue;
    s.pasTahanoun = ConfigValueIsTrue(config, "pas_tahanoun");
    s.pasYtro = ConfigValueIsTrue(config, "pas_ytro");
    // Only the exact value "anglais" selects English; any other value, or none, leaves French.
    s.english = ReadConfigValue(config, "langage") == "anglais";
    s.win7 = ConfigValueIsTrue(config, "win7");
    // Without the key the program starts with the Israel rules; the place
    // chosen on the home page then decides (its country).
    s.diaspora = ConfigValueIsTrue(config, "Diaspora");
    return s;
}

void CreateOutputFolders(const fs::path& folder, int hebrewYear) {
    static const char* const kFolders[] = {
        "CAL_CIVL", "CAL_HEBR", "FETES", "JEUNES", "FETEJEUN", "NAISSANC", "EVENTS", "DECES", "CARACT_ANNEE",
        "MOLAD", "TEKOUFOT", "ROCHODEC", "FICHES", "TABLEAUTYPES", "OMER", "LEVANA", "HAHAMA", "GUECHAMIM",
        "HORAIRES", "PAGEACCUEIL", "BARMITSV", "Dodaruru", "HAMETS", "NEUVIEME", "KELVANE", "PLAQUETTE",
        "MARIAGE", "VISITE", "VISITE_INT"};
    // One error code is shared by all the calls and never checked, so a folder that cannot be made
    // does not stop the others, and existing folders are left as they are.
    std::error_code ec;
    for (const char* name : kFolders) fs::create_directories(folder / name, ec);
    // The year subfolder is made only inside an FMAIL folder that already exists; FMAIL itself is
    // never created here.
    if (fs::is_directory(folder / "FMAIL", ec)) fs::create_directories(folder / "FMAIL" / std::to_string(hebrewYear), ec);
}

TodayLines SetTodayDate(CalendarState& st, const CivilDate& today) {
    // CivilToHebrew fills st. Both lines then read the weekday from st, so they always name the
    // same day.
    CivilToHebrew(st, today.year, today.month, today.day);
    TodayLines lines;
    lines.civil = TrimBlanks(weekdayNames[st.weekday]) + " " + std::to_string(st.civilDay) + " " +
                  std::string(civilMonthNames[st.civilMonth]) + " " + std::to_string(st.civilYear);
    lines.hebrew = TrimBlanks(weekdayNames[st.weekday]) + " " + std::to_string(st.hebrewDay) + " " +
                   TrimBlanks(st.hebrewMonthNames[st.hebrewMonth]) + " " + std::to_string(st.hebrewYear);
    return lines;
}

bool WriteDiasporaIni(const fs::path& folder, bool diaspora) {
    // The file is written as a single line.
    return WriteTextLines(folder / "vardel3.ini", {diaspora ? "Diaspora=TRUE" : "Diaspora=FALSE"});
}

}  // namespace almavor
