// The civil day count: every day of 40,000 years, the fixed points the
// callers rely on, and the engine's civil calendar from the reform on.
#include <gtest/gtest.h>

#include "civil_calendar.h"
#include "civil_days.h"

namespace almavor {
namespace {

bool GregorianLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int GregorianMonthLength(std::int64_t y, int m) {
    static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && GregorianLeap(y) ? 29 : kDays[m];
}

TEST(CivilDays, EveryDayFollowsTheOneBeforeAndComesBack) {
    std::int64_t expected = DaysFromCivil(-10000, 1, 1);
    for (std::int64_t y = -10000; y <= 30000; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1, n = GregorianMonthLength(y, m); d <= n; ++d, ++expected) {
                const std::int64_t days = DaysFromCivil(y, m, d);
                ASSERT_EQ(days, expected) << y << "-" << m << "-" << d;
                int yy = 0, mm = 0, dd = 0;
                CivilFromDays(days, yy, mm, dd);
                ASSERT_TRUE(yy == y && mm == m && dd == d) << y << "-" << m << "-" << d;
            }
}

TEST(CivilDays, FixedPoints) {
    const struct {
        const char* label;
        int year, month, day;
        std::int64_t days;
    } cases[] = {
        {"the count's start", 1970, 1, 1, 0},
        {"day 0 of spreadsheets", 1899, 12, 30, kSpreadsheetDayZero},
        {"a leap day of a year of 400", 2000, 2, 29, 11016},
        {"the first Gregorian day", 1582, 10, 15, 2299161 - kJulianDayOf1970},
        {"1 March of year 0", 0, 3, 1, -719468},
        {"29 February of year 0", 0, 2, 29, -719469},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days);
    }
    // 1 January 1970 was a Thursday, 14 December 2026 a Monday.
    EXPECT_EQ(DaysFromCivil(2026, 12, 14) % 7, 4);
}

// From 15 October 1582 on, the engine's civil months are those of the count.
TEST(CivilDays, AgreesWithTheEngineAfterTheReform) {
    for (std::int32_t y = 1583; y <= 9999; ++y)
        for (int m = 1; m <= 12; ++m)
            ASSERT_EQ(DaysFromCivil(y, m, CivilMonthLength(y, m)) - DaysFromCivil(y, m, 1) + 1, CivilMonthLength(y, m))
                << y << "-" << m;
}

}  // namespace
}  // namespace almavor
