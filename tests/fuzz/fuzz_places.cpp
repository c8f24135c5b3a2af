// The places files (lieu.cal, lieu_all.cal), the current place (lieu_acc.cal
// with its spare) and the zmanim window's settings (lieu_ini.cal); then the
// day's times for the current place, as the home page computes them at start.
#include <cstdint>

#include "day_times.h"
#include "fuzz_support.h"
#include "places.h"

using namespace almavor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto folder = fuzz::ScratchFolder();
    for (const char* name : {kPlacesFile, kCurrentPlaceFile, kSparePlaceFile, kZmanimSettingsFile})
        fuzz::WriteFile(folder / name, bytes);
    const auto places = ReadPlacesFile(folder / kPlacesFile);
    const auto countries = PlaceCountries(places);
    if (!countries.empty()) PlaceCities(places, countries.front());
    for (const PlaceLine& p : places) FormatPlaceLine(p);
    std::string message;
    ReadZmanimSettings(folder, &message);
    const CurrentPlace current = size % 2 ? ReadCurrentPlace(folder) : PeekCurrentPlace(folder);
    static ZmanimContext ctx;
    ctx = ZmanimContext{};
    ctx.programFolder = folder;
    ResetZmanimDefaults(ctx);
    const Place& p = current.place;
    ComputeDayTimes(ctx, 6, 11, 7, true, p.summerHours, p.opinion.empty() ? "Or Méïr" : p.opinion, p.line.gmtText,
                    p.line.longitudeText, p.line.latitudeText, 2025);
    const std::string gmt = places.empty() ? p.line.gmtText : places.front().gmtText;
    if (const auto hours = ReadGmtHours(gmt)) ToClockTime(ctx, ClockMode::Earlier, 12.5, *hours, p.summerHours);
    return 0;
}
