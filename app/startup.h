// Start-up of the program: the settings of config.dta that the windows
// need, the working-year files, the output folders, today's date.
#pragma once

#include <filesystem>
#include <string>

#include "calendar_state.h"
#include "date_checks.h"

namespace almavor {

struct StartupSettings {
    bool categoryCS = false, categoryHP = false, categoryDV = false;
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
