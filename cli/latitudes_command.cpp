// `almavor latitudes`: the all-latitudes table of the zmanim window,
// latitude.txt in the program folder.
#include <optional>

#include "batch_tables.h"
#include "cli_support.h"
#include "day_times.h"
#include "places.h"
#include "program_folder.h"

namespace almavor::cli {

// --lon is the only option accepted, and it defaults to "2°20E". It must end in E, O or W in
// either case, with the rest inside kLongitudeRange. The table is then written into the program
// folder and a one-line confirmation is returned.
std::string LatitudesCommand(const std::vector<std::string>& args) {
    std::optional<std::string> longitude;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--lon") {
            if (i + 1 >= args.size()) throw InputError{"--lon : valeur manquante"};
            longitude = args[++i];
        } else {
            throw InputError{"option « " + Excerpt(args[i]) + " » inconnue (almavor latitudes --help)"};
        }
    }
    const std::string lon = longitude.value_or("2°20E");
    // An empty value gives '\0', so it is rejected below without calling back() on an empty
    // string.
    const char letter = lon.empty() ? '\0' : lon.back();
    if (letter == '\0' || std::string_view("EOWeow").find(letter) == std::string_view::npos)
        throw InputError{"--lon : « " + Excerpt(lon) + " » doit finir par E (Est), O ou W (Ouest)"};
    std::string message;
    // The direction letter is removed before the range check. For example, "2°20E" is checked as
    // "2°20".
    if (!ReadInRange(std::string_view(lon).substr(0, lon.size() - 1), kLongitudeRange, &message))
        throw InputError{"--lon : " + message};

    const std::filesystem::path folder = ProgramFolder();
    std::string error;
    if (!PrepareProgramFolder(folder, ShippedDataFolder(), &error)) throw InputError{error};
    ZmanimContext ctx;
    ctx.programFolder = folder;
    ResetZmanimDefaults(ctx);
    const std::filesystem::path file = folder / kLatitudeFile;
    // The longitude is passed on with its letter still attached.
    if (!WriteLatitudeTable(ctx, lon, folder)) throw InputError{"impossible d'écrire " + file.string()};
    return "Table des latitudes (longitude " + lon + ") écrite dans " + file.string() + "\n";
}

}  // namespace almavor::cli
