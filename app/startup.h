// Start-up of the program: the settings of config.dta that the windows
// need, the working-year files, the output folders, today's date.
#pragma once

#include <filesystem>
#include <string>

#include "calendar_state.h"
#include "date_checks.h"

namespace almavor {

// The three summer-time modes: their config.dta keys and their labels.
inline constexpr const char* kSummerModeKeys[3] = {"avec_chgt_d_heure", "heure_hiver_toute_l_annee",
                                                   "heure_ete_toute_l_annee"};
const char* SummerModeLabel(int mode);

// The mode config.dta selects: the first of the three keys (in the order
// above) that is "true"; none "true", the first mode. The start-up and the
// menu marks both take it from here.
struct SummerModeChoice {
    int mode = 0;      // 0..2
    int keysTrue = 0;  // more than one: the file contradicts itself
};
SummerModeChoice ChooseSummerMode(const std::filesystem::path& configFile);

struct StartupSettings {
    bool categoryCS = false, categoryHP = false, categoryDV = false;
    int summerMode = 0;
    std::string summerTimeMode;  // one of the three mode labels
    int summerModeKeysTrue = 0;  // more than one: the file contradicts itself
    bool pasTahanoun = false, pasYtro = false;
    bool english = false;        // "langage anglais"
    bool win7 = false;           // database menus hidden
    bool diaspora = true;
};

StartupSettings ReadStartupSettings(const std::filesystem::path& programFolder);

// The output folders below the program folder (and FMAIL/<year> when FMAIL exists).
void CreateOutputFolders(const std::filesystem::path& programFolder, int hebrewYear);

// Today's date into the state (CivilToHebrew) and the two display lines.
struct TodayLines {
    std::string civil, hebrew;
};
TodayLines SetTodayDate(CalendarState& st, const CivilDate& today);

// vardel3.ini: "Diaspora=TRUE" or "Diaspora=FALSE".
bool WriteDiasporaIni(const std::filesystem::path& programFolder, bool diaspora);

// The message shown when config.dta selects more than one summer-time mode.
extern const char* const kContradictorySummerModes;

}  // namespace almavor
