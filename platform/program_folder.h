// The program folder: every data file the program reads and every file it
// writes lives below it. $ALMAVOR_HOME when set, otherwise the user's data
// folder ($XDG_DATA_HOME/almavor, by default ~/.local/share/almavor). On
// first use it is filled from the shipped data; a file already there is never
// overwritten, so the user's edits survive upgrades.
#pragma once

#include <filesystem>
#include <string>

namespace almavor {

std::filesystem::path ProgramFolder();

// The folder of the running program (its symbolic links resolved).
std::filesystem::path ExecutableFolder();

// Where the shipped data files are: $ALMAVOR_DATA_DIR when set, otherwise
// share/almavor beside the program's bin folder (../share/almavor from the
// executable). An installed tree can be moved as a whole; the build folder
// lays out the same share/ one level above its programs.
std::filesystem::path ShippedDataFolder();

// Creates the folder and copies every shipped file it does not hold yet.
// False, with a message, when the folder cannot be created.
bool PrepareProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped,
                          std::string* error = nullptr);

}  // namespace almavor
