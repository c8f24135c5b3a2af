// Angle and offset texts: ParseAngleText, the range checks, and one day of
// times computed from fuzzed latitude, longitude, GMT, refraction and user
// angle texts (the path of every place and option the program reads).
#include <cstdint>

#include "day_times.h"
#include "fuzz_support.h"
#include "places.h"

using namespace almavor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string whole(reinterpret_cast<const char*>(data), size);
    ParseAngleText(whole);
    ParseAngleText(whole, true);
    for (const ValueRange* range : {&kLatitudeRange, &kLongitudeRange, &kGmtRange, &kRefractionRange, &kDepressionRange}) {
        std::string message;
        if (const auto value = ReadInRange(whole, *range, &message)) {
            if (!(*value >= range->low && *value <= range->high)) __builtin_trap();
        }
    }
    const auto f = fuzz::Pieces(data, size, '\t', 6);
    static ZmanimContext ctx;
    ctx = ZmanimContext{};
    ctx.programFolder = fuzz::ScratchFolder();
    ResetZmanimDefaults(ctx);
    if (!f[3].empty()) ctx.options.refractionText = f[3];
    if (!f[4].empty()) {
        ctx.options.userAngles[0] = f[4];
        InstallUserAngles(ctx);
    }
    const int day = 1 + (size % 28), month = 1 + (size % 12);
    const std::string opinion = f[5].empty() ? "Or Méïr" : f[5];
    ComputeDayTimes(ctx, 1 + static_cast<int>(size % 7), day, month, true, static_cast<double>(size % 2), opinion,
                    f[2], f[1], f[0], 2025);
    return 0;
}
