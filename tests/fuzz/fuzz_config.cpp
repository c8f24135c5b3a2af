// config.dta and the working-year files: every reader and the writers over a
// fuzzed file.
#include <cstdint>

#include "config_file.h"
#include "fuzz_support.h"

using namespace almavor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto folder = fuzz::ScratchFolder();
    const auto file = folder / kConfigFile;
    fuzz::WriteFile(file, bytes);
    // The last key is empty, so each reader also runs with no key text.
    for (const char* key : {"Diaspora", "Affichage", "Pas_Affichage", "Categorie", "Site", "langage", "Dravel",
                            "avec_chgt_d_heure", "CS_HB_1007", ""}) {
        ReadConfigValue(file, key);
        ConfigValueIsTrue(file, key);
    }
    fuzz::WriteFile(folder / kHebrewYearFile, bytes);
    ReadWorkingYear(folder, kHebrewYearFile);
    // The writers run on one input in three; the rest leave the file as fuzzed for the readers.
    if (size % 3 == 0) {
        WriteConfigValue(file, "Site", bytes.substr(0, 40));
        MainOptions options;
        options.diaspora = size % 2;
        SaveMainOptions(file, options);
        // Whatever the file held, and after Site was written with input text, the saved Diaspora
        // must read back as true or false to match the option.
        if (ReadConfigValue(file, "Diaspora") != (options.diaspora ? "true" : "false")) __builtin_trap();
    }
    return 0;
}
