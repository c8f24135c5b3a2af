// The summer-time tables h_<country>.txt and H_europe.txt.
#include <cstdint>

#include "fuzz_support.h"
#include "summer_time.h"
#include "zmanim_state.h"

using namespace almavor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto folder = fuzz::ScratchFolder();
    fuzz::WriteFile(folder / "h_France.txt", bytes);
    fuzz::WriteFile(folder / "h_Israël.txt", bytes);
    fuzz::WriteFile(folder / "H_europe.txt", size % 2 ? bytes : std::string("Belgique\r\n"));
    // The names differ from the file names in case or accent, and two have no h_ file of their
    // own.
    for (const char* country : {"France", "ISRAEL", "Belgique", "Etats-Unis"}) {
        for (const int year : {1976, 2025, 2100}) {
            SummerTimeDates dates;
            // A returned value stands for every day; without one, the hours come from the loaded
            // dates day by day.
            const auto fixed = LoadSummerTimeDates(dates, folder, kSummerModeChanges, country, year);
            // Months 1, 4, 7 and 10 with days 1, 11, 21 and 31, so day 31 is also asked of April.
            for (int month = 1; month <= 12; month += 3)
                for (int day = 1; day <= 31; day += 10) {
                    const double h = fixed ? *fixed : SummerHoursOn(dates, day, month, 1.0);
                    // Whatever the table holds, the hours must be exactly 0 or 1.
                    if (h != 0 && h != 1) __builtin_trap();
                }
        }
    }
    return 0;
}
