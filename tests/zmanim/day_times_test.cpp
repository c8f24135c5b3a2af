/*
 * Tests the day-times engine. ToClockTime turns a fractional hour into clock texts under each
 * rounding mode and option. ComputeDayTimes fills ctx.times for a place, a date and an opinion.
 * The helpers around them are also covered: HametsLimits, InstallUserAngles, NormaliseOpinion,
 * OptionsKeeper, RunContext and the opinion tables. ToClockTime leaves its result in ctx.state and
 * ComputeDayTimes writes both ctx.times and ctx.state, so tests read those fields after each call.
 * Many tests compare one opinion's times with another's computed earlier in the same context, so
 * the order of Compute calls and the copies taken between them matter. Settings and trace files go
 * into a TestFolder that ctx.programFolder points at.
 */
#include "day_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "civil_calendar.h"
#include "run_context.h"
#include "opinions.h"
#include "sun.h"
#include "test_folder.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Clock texts here use a colon, unlike the dot of the calendar columns, and read the hour and
// minute texts of the state or of a stored time.
std::string Clock(const ZmanimState& st) { return st.hoursText + ":" + st.minutesText; }
std::string Clock(const ClockTime& t) { return t.hoursText + ":" + t.minutesText; }

// Hms(5, 47, 3) = 5 + 0.78333 + 0.00083 = 5.78417 hours, the fractional-hour form ToClockTime
// takes.
double Hms(int h, int m, double s) { return h + m / 60.0 + s / 3600.0; }

TEST(ToClockTime, RoundingByModeAndSetting) {
    // Each Setting switches on one option combination. A fresh ZmanimContext per case keeps one
    // case's options from reaching the next.
    enum Setting { Houmra, NoHoumra, Round2930, Community, ShowSeconds, WinterAllYear };
    struct Case {
        const char* label;
        Setting setting;
        ClockMode mode;
        double hours;
        double summer;
        const char* expected;
    };
    // Worked cases: 7.999999 h is 7:59:59.996 and rounds to 8:00. 23.99 h plus 1 summer hour is
    // 24.99 h, which wraps to 0.99 h, that is 0:59. -0.25 h wraps to 23.75 h, that is 23:45.
    const Case cases[] = {
        {"normal rounds down at 3 s", Houmra, ClockMode::Normal, Hms(5, 47, 3), 0, "5:47"},
        {"earlier never rounds up", Houmra, ClockMode::Earlier, Hms(21, 58, 6), 0, "21:58"},
        {"earlier at 59 s", Houmra, ClockMode::Earlier, Hms(21, 58, 59), 0, "21:58"},
        {"later at 1 s", Houmra, ClockMode::Later, Hms(5, 32, 1), 0, "5:33"},
        {"later on the minute", Houmra, ClockMode::Later, Hms(5, 32, 0), 0, "5:32"},
        {"no houmra earlier 29", NoHoumra, ClockMode::Earlier, Hms(21, 58, 29), 0, "21:58"},
        {"no houmra earlier 30", NoHoumra, ClockMode::Earlier, Hms(21, 58, 30), 0, "21:59"},
        {"no houmra later 29", NoHoumra, ClockMode::Later, Hms(5, 32, 29), 0, "5:32"},
        {"no houmra later 30", NoHoumra, ClockMode::Later, Hms(5, 32, 30), 0, "5:33"},
        {"29/30 later 29", Round2930, ClockMode::Later, Hms(5, 32, 29), 0, "5:33"},
        {"29/30 normal 29", Round2930, ClockMode::Normal, Hms(5, 32, 29), 0, "5:32"},
        {"community earlier 57", Community, ClockMode::Earlier, Hms(12, 10, 57), 0, "12:10"},
        {"community earlier 58", Community, ClockMode::Earlier, Hms(12, 10, 58), 0, "12:11"},
        {"community later 2", Community, ClockMode::Later, Hms(12, 10, 2), 0, "12:10"},
        {"community later 3", Community, ClockMode::Later, Hms(12, 10, 3), 0, "12:11"},
        {"just under eight", Houmra, ClockMode::Normal, 7.999999, 0, "8:00"},
        {"59.5 s carries", Houmra, ClockMode::Normal, Hms(10, 20, 59.5), 0, "10:21"},
        {"past midnight with summer", Houmra, ClockMode::Normal, 23.99, 1, "0:59"},
        {"before midnight", Houmra, ClockMode::Normal, -0.25, 0, "23:45"},
        {"winter all year ignores summer", WinterAllYear, ClockMode::Normal, Hms(5, 0, 0), 1, "5:00"},
        {"seconds kept", ShowSeconds, ClockMode::Later, Hms(5, 47, 3), 0, "5:47"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ZmanimContext ctx;
        // houmra is on for every setting except NoHoumra, so the Round2930, Community, ShowSeconds
        // and WinterAllYear cases also run with it.
        ctx.options.houmra = c.setting != NoHoumra;
        ctx.options.round2930 = c.setting == Round2930;
        ctx.options.communityMode = c.setting == Community;
        ctx.options.showSeconds = c.setting == ShowSeconds;
        if (c.setting == WinterAllYear) ctx.options.summerTimeMode = kSummerModeWinter;
        ToClockTime(ctx, c.mode, c.hours, 0, c.summer);
        EXPECT_EQ(Clock(ctx.state), c.expected);
        // The only ShowSeconds case has 3 seconds, so "03" is expected there and "00" everywhere
        // else.
        EXPECT_EQ(ctx.state.secondsText, c.setting == ShowSeconds ? "03" : "00");
    }
}

// The limits are read from config_ledra.txt in programFolder. With a minimum of 10, a later time
// at 9 s stays on 12:10, whereas the default community case already rounds up at 3 s. With a
// maximum of 50, an earlier time at 51 s goes up to 12:11.
TEST(ToClockTime, CommunityLimitsFromTheSettingsFile) {
    TestFolder folder;
    folder.Write("config_ledra.txt", "Valeur_max_houmra_ledra 50\r\nValeur_min_houmra_ledra 10\r\n");
    ZmanimContext ctx;
    ctx.programFolder = folder.path();
    ctx.options.opinion = "Rav Rottenberg";
    ToClockTime(ctx, ClockMode::Later, Hms(12, 10, 9), 0, 0);
    EXPECT_EQ(Clock(ctx.state), "12:10");
    ToClockTime(ctx, ClockMode::Earlier, Hms(12, 10, 51), 0, 0);
    EXPECT_EQ(Clock(ctx.state), "12:11");
}

// The limits are read once per run. The first ComputeDayTimes reads a minimum of 10, and rewriting
// the file afterwards changes nothing until ResetZmanimDefaults, InstallUserAngles or a new
// RunContext begins a run. Each of those reads the file again, which the flips between 12:10 and
// 12:11 show.
TEST(ToClockTime, CommunityLimitsReadOncePerRun) {
    TestFolder folder;
    folder.Write("config_ledra.txt", "Valeur_min_houmra_ledra 10\r\n");
    ZmanimContext ctx;
    ctx.programFolder = folder.path();
    ResetZmanimDefaults(ctx);
    ctx.options.opinion = "Rav Rottenberg";
    ASSERT_EQ(ComputeDayTimes(ctx, 6, 21, 6, true, 1, "Rav Rottenberg", "1", "02°20'E", "48°52'N", 2024).outcome,
              ZmanimOutcome::Computed);
    ToClockTime(ctx, ClockMode::Later, Hms(12, 10, 9), 0, 0);
    EXPECT_EQ(Clock(ctx.state), "12:10");
    // Changed during the run: the run keeps the limits it started with.
    folder.Write("config_ledra.txt", "Valeur_min_houmra_ledra 3\r\n");
    ComputeDayTimes(ctx, 7, 22, 6, true, 1, "Rav Rottenberg", "1", "02°20'E", "48°52'N", 2024);
    ToClockTime(ctx, ClockMode::Later, Hms(12, 10, 9), 0, 0);
    EXPECT_EQ(Clock(ctx.state), "12:10");
    // The next run reads the file again, whichever way it sets its angles.
    ResetZmanimDefaults(ctx);
    ToClockTime(ctx, ClockMode::Later, Hms(12, 10, 9), 0, 0);
    EXPECT_EQ(Clock(ctx.state), "12:11");
    folder.Write("config_ledra.txt", "Valeur_min_houmra_ledra 10\r\n");
    ASSERT_TRUE(InstallUserAngles(ctx));
    ToClockTime(ctx, ClockMode::Later, Hms(12, 10, 9), 0, 0);
    EXPECT_EQ(Clock(ctx.state), "12:10");
    folder.Write("config_ledra.txt", "Valeur_min_houmra_ledra 3\r\n");
    {
        RunContext run(ctx);
        // The run's copy reads the file with a minimum of 3, so a later time at 9 s rounds up to
        // 12:11.
        ToClockTime(run.Context(), ClockMode::Later, Hms(12, 10, 9), 0, 0);
        EXPECT_EQ(Clock(run.Context().state), "12:11");
    }
}

TEST(ToClockTime, ValuesFarOutsideADayStayTimesOfTheDay) {
    // Callers check their values; this only keeps a stray value from an
    // undefined conversion.
    ZmanimContext ctx;
    for (const double hours : {1e300, -1e300, std::nan(""), HUGE_VAL, 1e15 + 5.5}) {
        ToClockTime(ctx, ClockMode::Normal, hours, 0, 0);
        // The hour must land within 0 to 24 even for NaN, infinities and values too large to hold
        // a fractional part.
        EXPECT_GE(ctx.state.clockHours, 0);
        EXPECT_LE(ctx.state.clockHours, 24);
    }
    ToClockTime(ctx, ClockMode::Normal, Hms(23, 59, 0), 0, 1);  // a sum of 24.98 h stays on the line
    EXPECT_EQ(Clock(ctx.state), "0:59");
}

// With addHourShift on, 23:10 plus an hourShift of 2 wraps past midnight and reads 1:10.
TEST(ToClockTime, HourShiftOnlyInTheTexts) {
    ZmanimContext ctx;
    ctx.options.addHourShift = true;
    ctx.options.hourShift = 2;
    ToClockTime(ctx, ClockMode::Normal, Hms(23, 10, 0), 0, 0);
    EXPECT_EQ(Clock(ctx.state), "1:10");
}

// Each test starts from defaults, and one context is reused across the Compute calls of a test.
// Keys named in expectations are the engine's own.
class ParisDay : public ::testing::Test {
protected:
    void SetUp() override { ResetZmanimDefaults(ctx); }
    // The opinion is put into the options as well as passed as an argument. The defaults give the
    // same Paris place, gmt "1" and summer hour used by the calendar tests.
    ZmanimResult Compute(const char* opinion, int day = 21, int month = 6, int year = 2024, double summer = 1,
                         const char* latitude = "48°52'N", const char* longitude = "02°20'E", const char* gmt = "1") {
        ctx.options.opinion = opinion;
        return ComputeDayTimes(ctx, 6, day, month, true, summer, opinion, gmt, longitude, latitude, year);
    }
    // Reads the unrounded hours of a key, so EXPECT_NEAR checks the computed values rather than
    // their clock texts.
    double At(DayTimeKey k) const { return ctx.times[k].hours; }
    ZmanimContext ctx;
};

TEST_F(ParisDay, OrMeirTimesOfTheLongestDay) {
    ASSERT_EQ(Compute("Or Méïr").outcome, ZmanimOutcome::Computed);
    const struct {
        DayTimeKey key;
        const char* clock;
    } expected[] = {{DayTimeKey::L, "5:47"},   {DayTimeKey::C, "21:58"},  {DayTimeKey::H, "13:53"},
                    {DayTimeKey::A, "3:01"},   {DayTimeKey::T, "4:16"},   {DayTimeKey::TSE, "22:51"},
                    {DayTimeKey::SOR, "23:04"}, {DayTimeKey::N, "0:45"},  {DayTimeKey::P, "20:17"}};
    // On failure, the key's name from kDayTimeKeyNames is streamed so the message shows which time
    // differs.
    for (const auto& e : expected) EXPECT_EQ(Clock(ctx.times[e.key]), e.clock) << kDayTimeKeyNames[int(e.key)];
    const double L = At(DayTimeKey::L), C = At(DayTimeKey::C), H = At(DayTimeKey::H);
    // h is a twelfth of C - L and m a twelfth of N - A. If C - L were 16 h, h would be 1.333 h and
    // MK would fall 3.333 h before C.
    const double h = (C - L) / 12, A = At(DayTimeKey::A), N = At(DayTimeKey::N), m = (N - A) / 12;
    EXPECT_NEAR(ctx.times.gaonHour.hours, h, 1e-12);
    EXPECT_NEAR(ctx.times.maguenHour.hours, m, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::MG), H + (C - L) / 24, 1e-12);  // the Gaon hour is over an hour
    EXPECT_NEAR(At(DayTimeKey::MK), C - 2.5 * h, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::P), C - 1.25 * h, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::CH1), A + 3 * m, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::CH2), L + 3 * h, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::TA1), A + 4 * m, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::TA2), L + 4 * h, 1e-12);
    // P2 widens the span by 1.2 h on each side: it is C + 1.2 less 1.25 twelfths of C - L + 2.4.
    EXPECT_NEAR(At(DayTimeKey::P2), (C + 1.2) - 1.25 * (C - L + 2.4) / 12, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::NV), L + 9 * (C - L) / 12, 1e-12);
    EXPECT_EQ(Clock(ctx.times.shabbatEntry), "21:40");  // sunset less 18 minutes
    EXPECT_NEAR(ctx.times.shabbatEntry.hours, C - 0.3, 1e-12);
    // The Gaon hour's hours text is padded with a leading space rather than a zero.
    EXPECT_EQ(ctx.times.gaonHour.hoursText, " 1");
    // CVLV is not set under this opinion; the Bureau test below shows an opinion that sets it.
    EXPECT_FALSE(ctx.times[DayTimeKey::CVLV].set);
}

TEST_F(ParisDay, EachOpinionFollowsItsDefinition) {
    ASSERT_EQ(Compute("Or Méïr").outcome, ZmanimOutcome::Computed);
    // A copy is taken because each later Compute overwrites ctx.times in place.
    const DayTimes base = ctx.times;
    const double L = base[DayTimeKey::L].hours, C = base[DayTimeKey::C].hours, H = base[DayTimeKey::H].hours;
    const double h = (C - L) / 12;

    Compute("Aube à 72min (Lev/Coucher)");
    EXPECT_NEAR(At(DayTimeKey::A), L - 1.2 * h, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::N), C + 1.2 * h, 1e-12);
    // T sits a tenth of h after A, and the Maguen hour spans the widened day of C - L + 2.4h.
    EXPECT_NEAR(At(DayTimeKey::T), L - 1.2 * h + 0.1 * h, 1e-12);
    EXPECT_NEAR(ctx.times.maguenHour.hours, (C - L + 2.4 * h) / 12, 1e-12);

    // k is the fraction of the C - L span put before L and after C: an eighth for the first
    // opinion and a sixth for the second.
    for (const auto& [opinion, k] : {std::pair{"Aube à 72min (Aube/Nuit)", 1.0 / 8}, std::pair{"Aube à 5 Mils (1/6 Lev-Co)", 1.0 / 6}}) {
        SCOPED_TRACE(opinion);
        Compute(opinion);
        EXPECT_NEAR(At(DayTimeKey::A), L - k * (C - L), 1e-12);
        EXPECT_NEAR(At(DayTimeKey::N), C + k * (C - L), 1e-12);
        // For both opinions T stays a fixed 52 minutes before L, whatever k is.
        EXPECT_NEAR(At(DayTimeKey::T), L - 52.0 / 60, 1e-12);
    }

    Compute("Maguen Abraham (pavé)");
    // Fixed 1.2 h offsets from L and C, with T placed 0.33333333 h after A as written in the
    // check.
    EXPECT_NEAR(At(DayTimeKey::A), L - 1.2, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::N), C + 1.2, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::T), L - 1.2 + 0.33333333, 1e-12);
    EXPECT_GT(At(DayTimeKey::TSE), base[DayTimeKey::TSE].hours);  // 7.5 degrees after 7.08
    EXPECT_LT(At(DayTimeKey::TSE), base[DayTimeKey::TSECHEMA].hours);  // and before 8
    const double pavee = At(DayTimeKey::TSE);
    Compute("Rav Rottenberg");
    EXPECT_LT(At(DayTimeKey::TSE), pavee);  // 7.12 degrees
    EXPECT_GT(At(DayTimeKey::TSE), base[DayTimeKey::TSE].hours);

    Compute("Admour Hazaken (ét. 5.95°)");
    EXPECT_LT(At(DayTimeKey::TSE), base[DayTimeKey::TSE].hours);
    EXPECT_LT(At(DayTimeKey::TSECHEMA), base[DayTimeKey::TSECHEMA].hours);
    EXPECT_GT(At(DayTimeKey::TSECHEMA), At(DayTimeKey::TSE));
    EXPECT_NEAR(At(DayTimeKey::A), base[DayTimeKey::A].hours, 1e-12);

    Compute("Beth Din (France)");  // from 17 September 2012 the 8.5 degrees stand
    EXPECT_NEAR(At(DayTimeKey::SOR), base[DayTimeKey::SOR].hours, 1e-12);
    // H here is the first opinion's value, compared with this opinion's current H.
    EXPECT_NEAR(H, At(DayTimeKey::H), 1e-12);
}

TEST_F(ParisDay, BureauDesLongitudesInWinterAndSummer) {
    // The last argument 0 is the summer-hour correction, so these winter times carry none.
    Compute("Or Méïr", 21, 12, 2024, 0);
    const DayTimes base = ctx.times;
    Compute("Bureau des Longitudes", 21, 12, 2024, 0);
    EXPECT_LT(At(DayTimeKey::A), base[DayTimeKey::A].hours);    // 18 degrees before 16.1
    EXPECT_LT(At(DayTimeKey::T), At(DayTimeKey::CVLV));          // 12 before 6
    EXPECT_LT(At(DayTimeKey::CVLV), base[DayTimeKey::L].hours);
    EXPECT_LT(At(DayTimeKey::TSE), At(DayTimeKey::SOR));         // 6 before 12
    EXPECT_GT(At(DayTimeKey::N), base[DayTimeKey::N].hours);
    // Unlike Or Méïr, this opinion sets CVLV.
    EXPECT_TRUE(ctx.times[DayTimeKey::CVLV].set);
    // In June at Paris the sun never goes 18 degrees down: solar midnight.
    Compute("Bureau des Longitudes");
    EXPECT_NEAR(At(DayTimeKey::A), At(DayTimeKey::H) + 12, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::N), At(DayTimeKey::H) + 12, 1e-12);
}

TEST_F(ParisDay, BethDinExitTiedToNightfallByDate) {
    Compute("Or Méïr", 1, 1, 2010, 0);
    // X and F are Or Méïr's SOR and TSE for the same day, kept before the Beth Din call overwrites
    // them.
    const double X = At(DayTimeKey::SOR), F = At(DayTimeKey::TSE);
    Compute("Beth Din (France)", 1, 1, 2010, 0);
    // For this year SOR is the earlier of X and F plus 10 minutes (10/60 h). For the earlier year,
    // and whenever dravel is on, it is TSE plus 0.1 h, that is 6 minutes.
    EXPECT_NEAR(At(DayTimeKey::SOR), std::min(X, F + 10.0 / 60), 1e-12);
    Compute("Beth Din (France)", 1, 1, 2008, 0);
    EXPECT_NEAR(At(DayTimeKey::SOR), At(DayTimeKey::TSE) + 0.1, 1e-12);
    ctx.options.dravel = true;
    Compute("Beth Din (France)", 1, 1, 2020, 0);
    EXPECT_NEAR(At(DayTimeKey::SOR), At(DayTimeKey::TSE) + 0.1, 1e-12);
    // dravel is still on for this call, so the Kippour day escapes even the dravel tie and matches
    // Or Méïr's SOR computed afterwards.
    Compute("Beth Din (France)", 12, 10, 2024, 1);  // 10 Tichri 5785: not tied
    const double kippour = At(DayTimeKey::SOR);
    ctx.options.dravel = false;
    Compute("Or Méïr", 12, 10, 2024, 1);
    EXPECT_NEAR(kippour, At(DayTimeKey::SOR), 1e-12);
}

TEST_F(ParisDay, DawnAndNightAtSolarMidnightWhenNeverDarkEnough) {
    // Gmt "0" and a western longitude, on a night too light to reach the dawn angle.
    ASSERT_EQ(Compute("Or Méïr", 21, 6, 2024, 1, "51°30'N", "00°07'O", "0").outcome, ZmanimOutcome::Computed);
    const double H = At(DayTimeKey::H);
    EXPECT_NEAR(At(DayTimeKey::A), H + 12, 1e-12);
    EXPECT_NEAR(At(DayTimeKey::N), H + 12, 1e-12);
    // When A and N both fall on H + 12, the Maguen hour takes the exact value 2.0.
    EXPECT_EQ(ctx.times.maguenHour.hours, 2.0);
    EXPECT_EQ(ctx.times[DayTimeKey::A].hoursText, "1");  // just after midnight, summer time
}

// The night's first crossing, given again from the dawn's (same angle, same
// instant), against the crossing made afresh from the state the day leaves:
// through the white nights, where dawn is never dark enough (+500), and the
// polar days and nights around the solstices.
TEST_F(ParisDay, NightFirstCrossingEqualsAFreshOneThroughPolarSeasons) {
    struct Case {
        const char *latitude, *longitude, *gmt;
        bool iterate;
    };
    const Case cases[] = {{"69°39'N", "18°57'E", "1", true},
                          {"69°39'N", "18°57'E", "1", false},
                          {"59°55'N", "10°45'E", "1", true},
                          {"54°48'S", "68°18'O", "-3", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.latitude) + (k.iterate ? "" : " no iteration"));
        // Each latitude is run with the iteration option as given. The first place is run both
        // ways, so the equality has to hold with and without it.
        ctx.options.iterate = k.iterate;
        int neverDark = 0, computed = 0;
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= CivilMonthLength(2025, month); ++day) {
                SCOPED_TRACE(std::to_string(day) + "/" + std::to_string(month));
                if (Compute("Or Méïr", day, month, 2025, 0, k.latitude, k.longitude, k.gmt).outcome !=
                    ZmanimOutcome::Computed)
                    continue;
                ++computed;
                // Afresh: the crossing before the night's (it leaves setHours
                // when the night's is polar), then the night's.
                ZmanimState fresh = ctx.state;
                const ZmanimState::ReadTexts& place = fresh.readTexts;
                // Each crossing sets the target altitude sine and clears dayCorrection. The
                // longitude is passed west-positive: negated when the text holds 'E', positive
                // otherwise.
                const auto cross = [&](double sine) {
                    fresh.targetAltitudeSine = sine;
                    fresh.dayCorrection = 0;
                    const double west = std::strchr(k.longitude, 'E') ? -std::fabs(place.longitude)
                                                                      : std::fabs(place.longitude);
                    SunCrossingTimes(fresh, day, month, 2025, place.latitude, west, 0);
                };
                cross(ctx.angles.admourShemaNight);
                cross(ctx.angles.night);
                const double H = At(DayTimeKey::H);
                // When even the night crossing is polar, the night is placed at H + 12, the same
                // fallback the engine uses for A and N.
                const double night = fresh.riseHours == kPolarAbove ? H + 12 : fresh.setHours;
                if (fresh.riseHours == kPolarAbove) ++neverDark;
                // Corrections are stored as (t - 12) / 24; a night at 22.85 h gives 0.4521.
                // EXPECT_EQ demands the very same double, not a near value.
                EXPECT_EQ(ctx.state.eventCorrections[kNightCorrection], (night - 12) / 24);
                EXPECT_EQ(ctx.state.eventCorrections[kDawnCorrection],
                          ((fresh.riseHours == kPolarAbove ? H - 12 : fresh.riseHours) - 12) / 24);
            }
        // Days that are not Computed are skipped, so these counts guard against the loop testing
        // almost nothing.
        EXPECT_GT(computed, 200);
        EXPECT_GT(neverDark, 20);  // the light nights around the summer solstice
    }
}

TEST_F(ParisDay, HalfHourZoneAndSouthernWinter) {
    // Mumbai (UTC+5:30) on 21 June: sunrise about 6:02, sunset about 19:17.
    ASSERT_EQ(Compute("Or Méïr", 21, 6, 2024, 0, "18°58'N", "72°50'E", "5.5").outcome, ZmanimOutcome::Computed);
    // The stored hours are compared after adding the zone offset, with a tolerance of 3 minutes.
    EXPECT_NEAR(At(DayTimeKey::L) + 5.5, 6 + 2 / 60.0, 3 / 60.0);
    EXPECT_NEAR(At(DayTimeKey::C) + 5.5, 19 + 17 / 60.0, 3 / 60.0);
    // Buenos Aires (UTC-3) on 21 June, midwinter: sunrise about 8:00, sunset about 17:50.
    ASSERT_EQ(Compute("Or Méïr", 21, 6, 2024, 0, "34°36'S", "58°23'O", "-3").outcome, ZmanimOutcome::Computed);
    EXPECT_NEAR(At(DayTimeKey::L) - 3, 8 + 0 / 60.0, 4 / 60.0);
    EXPECT_NEAR(At(DayTimeKey::C) - 3, 17 + 50 / 60.0, 4 / 60.0);
    // The southern winter day lasts under 10 hours between L and C.
    EXPECT_LT(At(DayTimeKey::C) - At(DayTimeKey::L), 10);
}

TEST_F(ParisDay, ShabbatEntryNeverBeforePlag) {
    // Far north in winter, the C time less 18 minutes falls before P, so the entry is raised to P.
    // Both the hours and the clock text must match P exactly.
    ASSERT_EQ(Compute("Or Méïr", 13, 12, 2024, 0, "66°20'N", "25°43'E", "2").outcome, ZmanimOutcome::Computed);
    EXPECT_LT(At(DayTimeKey::C) - 0.3, At(DayTimeKey::P));
    EXPECT_EQ(ctx.times.shabbatEntry.hours, At(DayTimeKey::P));
    EXPECT_EQ(Clock(ctx.times.shabbatEntry), Clock(ctx.times[DayTimeKey::P]));
}

// A polar day is a distinct outcome, not an error: zmanimError stays 0, no day time is set, and
// polarRow holds 18 texts.
TEST_F(ParisDay, PolarDayHasOnlyItsMessage) {
    const ZmanimResult r = Compute("Or Méïr", 21, 6, 2024, 1, "70°00'N", "19°00'E", "1");
    EXPECT_EQ(r.outcome, ZmanimOutcome::Polar);
    EXPECT_EQ(r.message, "Le soleil est toujours au-dessus de l'horizon");
    EXPECT_FALSE(ctx.times[DayTimeKey::L].set);
    EXPECT_EQ(ctx.times.polarRow.size(), 18u);
    // Index 4 of polarRow carries the word that tells above from below the horizon.
    EXPECT_EQ(ctx.times.polarRow[4], "dessus");
    EXPECT_EQ(ctx.state.zmanimError, 0);
    EXPECT_EQ(Compute("Or Méïr", 21, 12, 2024, 0, "70°00'N", "19°00'E", "1").message,
              "Le soleil est toujours au-dessous de l'horizon");
}

// Malformed texts are Refused with a message beginning as listed, while the "Edit" texts give
// NotComputed with an empty message. Out-of-range values are Refused before any computation.
TEST_F(ParisDay, RefusedPlacesAndOptions) {
    struct Case {
        const char* latitude;
        const char* longitude;
        const char* gmt;
        const char* opinion;
        double summer;
        ZmanimOutcome outcome;
        const char* messageStart;
    };
    const Case cases[] = {
        {"48°52'X", "02°20'E", "1", "Or Méïr", 1, ZmanimOutcome::Refused, "Veuillez définir la latitude 48°52'X Nord"},
        {"Edit", "02°20'E", "1", "Or Méïr", 1, ZmanimOutcome::NotComputed, ""},
        {"48°52'N", "02°20'Z", "1", "Or Méïr", 1, ZmanimOutcome::Refused, "Veuillez définir la longitude Est"},
        {"48°52'N", "Edit", "1", "Or Méïr", 1, ZmanimOutcome::NotComputed, ""},
        {"48°52'N", "02°20'E", "Edit3", "Or Méïr", 1, ZmanimOutcome::NotComputed, ""},
        {"48°52'N", "02°20'E", "edit", "Or Méïr", 1, ZmanimOutcome::Refused, "Veuillez définir la valeur du gmtedit("},
        {"48°52'N", "02°20'E", "1", "", 1, ZmanimOutcome::Refused, "Veuillez définir l'avis de référence"},
        {"48°52'N", "02°20'E", "1", "Or Méïr", std::nan(""), ZmanimOutcome::Refused, "Veuillez définir la correction"},
        {"4x°52'N", "02°20'E", "1", "Or Méïr", 1, ZmanimOutcome::Refused, "'4x°52'"},
        // Values outside their range never reach the computation.
        {"48°52'N", "02°20'E", "1e300", "Or Méïr", 1, ZmanimOutcome::Refused, "Valeur hors limites pour le décalage GMT"},
        {"48°52'N", "02°20'E", "100", "Or Méïr", 1, ZmanimOutcome::Refused, "Valeur hors limites pour le décalage GMT"},
        {"48°52'N", "02°20'E", "-500000000", "Or Méïr", 1, ZmanimOutcome::Refused, "Valeur hors limites pour le décalage GMT"},
        {"48°52'N", "02°20'E", "500000000", "Rav_Rottenberg", 1, ZmanimOutcome::Refused, "Valeur hors limites pour le décalage GMT"},
        {"95N", "02°20'E", "1", "Or Méïr", 1, ZmanimOutcome::Refused, "Valeur hors limites pour la latitude : « 95 »"},
        {"90°1'S", "02°20'E", "1", "Or Méïr", 1, ZmanimOutcome::Refused, "Valeur hors limites pour la latitude"},
        {"48°52'N", "181E", "1", "Or Méïr", 1, ZmanimOutcome::Refused, "Valeur hors limites pour la longitude"},
        {"48°52'N", "1e308W", "1", "Or Méïr", 1, ZmanimOutcome::Refused, "Valeur hors limites pour la longitude"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude + std::string(" ") + c.longitude + " " + c.gmt);
        const ZmanimResult r = ComputeDayTimes(ctx, 6, 21, 6, true, c.summer, c.opinion, c.gmt, c.longitude, c.latitude, 2024);
        EXPECT_EQ(r.outcome, c.outcome);
        // An empty messageStart matches at position 0 of any message, so the NotComputed cases
        // check only the outcome.
        EXPECT_EQ(r.message.rfind(c.messageStart, 0), 0u) << r.message;
        // zmanimError is set to 1 only for Refused outcomes and stays 0 for NotComputed.
        EXPECT_EQ(ctx.state.zmanimError, c.outcome == ZmanimOutcome::Refused ? 1 : 0);
    }
}

// One context carried through places, refused texts and refraction changes
// gives, at every step, what a fresh context gives: the texts read last are
// kept with their values, never a refused text, and a new text is read again.
TEST_F(ParisDay, KeptPlaceTextsFollowEveryChange) {
    struct Step {
        const char* latitude;
        const char* longitude;
        const char* gmt;
        const char* refraction;
        bool sunCentre;
    };
    const Step steps[] = {
        {"48°52'N", "02°20'E", "1", "34", false},  {"48°52'N", "02°20'E", "1", "34", false},
        {"95N", "02°20'E", "1", "34", false},      {"48°52'N", "02°20'E", "1", "34", false},
        {"48°52'N", "02°20'E", "100", "34", false}, {"48°52'N", "02°20'E", "1", "34", false},
        {"31°47'N", "35°13'E", "2", "34", false},  {"31°47'N", "35°13'E", "2", "40", false},
        {"31°47'N", "35°13'E", "2", "40", true},   {"31°47'N", "35°13'E", "2", "x", true},
        {"31°47'N", "35°13'E", "2", "34", false},  {"48°52'S", "02°20'O", "1", "34", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.latitude + std::string(" ") + step.longitude + " " + step.gmt + " " + step.refraction);
        ZmanimContext fresh;
        ResetZmanimDefaults(fresh);
        // Both contexts get the same refraction text and sun-centre flag, so any difference can
        // only come from what ctx kept from earlier steps.
        for (ZmanimContext* c : {&ctx, &fresh}) {
            c->options.refractionText = step.refraction;
            c->options.sunCentre = step.sunCentre;
        }
        const ZmanimResult kept =
            ComputeDayTimes(ctx, 6, 21, 6, true, 1, "Or Méïr", step.gmt, step.longitude, step.latitude, 2024);
        const ZmanimResult once =
            ComputeDayTimes(fresh, 6, 21, 6, true, 1, "Or Méïr", step.gmt, step.longitude, step.latitude, 2024);
        EXPECT_EQ(kept.outcome, once.outcome);
        EXPECT_EQ(kept.message, once.message);
        if (once.outcome != ZmanimOutcome::Computed) continue;
        for (std::size_t k = 0; k < kDayTimeKeyNames.size(); ++k) {
            // Hours must match exactly, so a kept value computed under an older refraction or
            // place would show here.
            EXPECT_EQ(ctx.times.times[k].hours, fresh.times.times[k].hours) << kDayTimeKeyNames[k];
            EXPECT_EQ(Clock(ctx.times.times[k]), Clock(fresh.times.times[k])) << kDayTimeKeyNames[k];
        }
    }
}

// Community mode puts a floor under the distance between A and L.
TEST_F(ParisDay, CommunityDawnAtLeastNinetyMinutesBeforeSunrise) {
    ctx.options.communityMode = true;
    // Jerusalem in Tevet: dawn at 16.1 degrees is less than 90 minutes before sunrise.
    ASSERT_EQ(Compute("Or Méïr", 1, 1, 2025, 0, "31°47'N", "35°13'E", "2").outcome, ZmanimOutcome::Computed);
    const ClockTime& rise = ctx.times[DayTimeKey::L];
    const int sunrise = std::stoi(rise.hoursText) * 60 + std::stoi(rise.minutesText);
    const int dawn = std::stoi(ctx.times[DayTimeKey::A].hoursText) * 60 + std::stoi(ctx.times[DayTimeKey::A].minutesText);
    // The gap is measured on the clock texts: with L at 06:35, A must read 05:05.
    EXPECT_EQ(sunrise - dawn, 90);
    EXPECT_EQ(ctx.times[DayTimeKey::A].hoursText, "05");  // hours below 10 keep their "0", as every time does
    // In Tamouz, two hours.
    Compute("Or Méïr", 1, 7, 2025, 1, "31°47'N", "35°13'E", "2");
    // In summer the floor is two whole hours, so A's minutes equal L's and only the hours differ.
    EXPECT_EQ(std::stoi(ctx.times[DayTimeKey::L].hoursText) - std::stoi(ctx.times[DayTimeKey::A].hoursText), 2);
    EXPECT_EQ(ctx.times[DayTimeKey::A].minutesText, ctx.times[DayTimeKey::L].minutesText);
    EXPECT_EQ(ctx.times[DayTimeKey::A].hoursText, "03");
}

// Each bound pair gives a span S to E, with the eating limit at 4/12 and the owning limit at 5/12
// of it. With S at 5 and E at 21, those are 10.333 h and 11.667 h, that is 10:20 and 11:40.
TEST_F(ParisDay, HametsHours) {
    Compute("Or Méïr", 22, 4, 2024, 1);
    const DayTimes t = ctx.times;
    const auto check = [&](HametsBounds bounds, double S, double E) {
        const HametsResult r = HametsLimits(ctx, bounds, "Or Méïr");
        EXPECT_NEAR(r.eatLimit, S + 4 * (E - S) / 12, 1e-12);
        EXPECT_NEAR(r.ownLimit, S + 5 * (E - S) / 12, 1e-12);
    };
    check(HametsBounds::DawnToStars, t[DayTimeKey::A].hours, t[DayTimeKey::TSE].hours);
    check(HametsBounds::SunriseToSunset, t[DayTimeKey::L].hours, t[DayTimeKey::C].hours);
    check(HametsBounds::DawnToNight, t[DayTimeKey::A].hours, t[DayTimeKey::N].hours);

    // The Rottenberg call changes the tefilin angle only for itself, and ctx.angles.tefilin must
    // come back equal afterwards.
    const double tefilin = ctx.angles.tefilin;
    const HametsResult r = HametsLimits(ctx, HametsBounds::DawnToStars, "Rav Rottenberg");
    EXPECT_EQ(ctx.angles.tefilin, tefilin);  // the 11.5 degrees do not stay
    const double L = ctx.times[DayTimeKey::L].hours, C = ctx.times[DayTimeKey::C].hours;
    const double d = L - ctx.times.tefilinCrossing;
    EXPECT_GT(ctx.times.tefilinCrossing, t[DayTimeKey::T].hours - 0.2);
    // S is L less d when d exceeds 1.5 h, otherwise L less 1.5. E mirrors S after C, so d = 1.2
    // gives S = L - 1.5 and E = C + 1.5.
    const double S = d > 1.5 ? L - d : L - 1.5, E = C + (L - S);
    EXPECT_NEAR(r.eatLimit, S + 4 * (E - S) / 12, 1e-12);
    // A fresh computation after HametsLimits gives the same T as before, showing no changed angle
    // stayed behind.
    Compute("Or Méïr", 22, 4, 2024, 1);
    EXPECT_NEAR(ctx.times[DayTimeKey::T].hours, t[DayTimeKey::T].hours, 1e-12);
}

// The trace file gets its tab-separated header once, then one line per computed day. The refused
// day adds nothing, giving three line ends in all.
TEST_F(ParisDay, TraceFileGetsItsNamesOnceAndOneLinePerDay) {
    TestFolder folder;
    ctx.programFolder = folder.path();
    ctx.options.trace = true;
    Compute("Or Méïr", 21, 6, 2024);
    Compute("Or Méïr", 22, 6, 2024);
    ComputeDayTimes(ctx, 6, 23, 6, true, 1, "Or Méïr", "1", "02°20'E", "48°52'X", 2024);  // refused
    const std::string trace = folder.Read("trace.dta");
    EXPECT_EQ(trace.rfind("hatsot\tHATSOT\t\tCHA'HAR OM\t\t", 0), 0u) << trace;
    EXPECT_NE(trace.find("\r\n21\tJuin\t"), std::string::npos);
    EXPECT_NE(trace.find("\r\n22\tJuin\t"), std::string::npos);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 3);
}

TEST(ZmanimDefaults, AnglesAndUserAngles) {
    ZmanimContext ctx;
    ResetZmanimDefaults(ctx);
    // Angles are stored as negative sines of their degrees, so the dawn angle of 16.1 becomes
    // -sin(16.1°).
    EXPECT_NEAR(ctx.angles.dawn, -std::sin(16.1 * kDegreesToRadians), 1e-15);
    EXPECT_NEAR(ctx.angles.sunrise, -std::sin(50.0 / 60 * kDegreesToRadians), 1e-15);
    // Five angle texts are installed; index 3 becomes the Shabbat exit angle.
    ctx.options.userAngles = {"18", "12", "8", "9", "18"};
    ASSERT_TRUE(InstallUserAngles(ctx));
    EXPECT_NEAR(ctx.angles.shabbatExit, -std::sin(9 * kDegreesToRadians), 1e-15);
    // A non-number, a value outside ±90° and a Shema-night text of -91 are each refused. Nightfall
    // still holds the 8 degrees installed by the first successful call.
    ctx.options.userAngles[2] = "huit";
    EXPECT_FALSE(InstallUserAngles(ctx));
    ctx.options.userAngles[2] = "1e300";  // outside ±90°: refused, nothing changed
    EXPECT_FALSE(InstallUserAngles(ctx));
    ctx.options.userAngles[2] = "8";
    ctx.options.shemaNightAngleText = "-91";
    EXPECT_FALSE(InstallUserAngles(ctx));
    EXPECT_NEAR(ctx.angles.nightfall, -std::sin(8 * kDegreesToRadians), 1e-15);
    bool community = false;
    // Only the underscore form sets the community flag; other texts map to their engine names.
    EXPECT_EQ(NormaliseOpinion("Rav_Rottenberg", community), "Rav Rottenberg");
    EXPECT_TRUE(community);
    EXPECT_EQ(NormaliseOpinion("Guéonim", community), "Beth Din de Paris");
    EXPECT_EQ(NormaliseOpinion("Mixte", community), "Beth Din de Paris");
    EXPECT_EQ(NormaliseOpinion("Bureau des Longitudes", community), "Bureau des Longitudes");
}

// What a run changes in the options for its length comes back; what a run
// leaves for the computations after it stays.
TEST(OptionsKeeper, PutsBackAllButTheRunLeftovers) {
    ZmanimContext ctx;
    ResetZmanimDefaults(ctx);
    ctx.options.opinion = "Or Méïr";
    ctx.options.userAngles = {"18", "12", "8", "9", "18"};
    ctx.options.hiddenAngleTexts = {"9", "9", "9", "9"};
    ctx.options.showSeconds = true;
    ctx.options.trace = true;
    const ZmanimOptions before = ctx.options;
    {
        // Within the scope, the run changes options that the keeper restores on leaving it, and it
        // also resets defaults and computes a day.
        OptionsKeeper keep(ctx.options);
        ctx.options.opinion = "Rav Rottenberg";
        ctx.options.hourShift = 2;
        ctx.options.addHourShift = true;
        ctx.options.bookRun = true;
        ctx.options.showSeconds = false;
        ctx.options.tossefetMinutes = 40;
        ResetZmanimDefaults(ctx);  // the default angle texts, and the trace off
        ComputeDayTimes(ctx, 6, 21, 6, true, 1, "Rav_Rottenberg", "1", "02°20'E", "48°52'N", 2024);
        ASSERT_TRUE(ctx.options.communityMode);
    }
    const ZmanimOptions& o = ctx.options;
    EXPECT_EQ(o.opinion, before.opinion);
    EXPECT_EQ(o.hourShift, before.hourShift);
    EXPECT_EQ(o.addHourShift, before.addHourShift);
    EXPECT_EQ(o.bookRun, before.bookRun);
    EXPECT_EQ(o.showSeconds, before.showSeconds);
    EXPECT_EQ(o.tossefetMinutes, before.tossefetMinutes);
    EXPECT_EQ(o.trace, before.trace);
    // The angle texts written by ResetZmanimDefaults inside the scope, and the community mode set
    // by ComputeDayTimes, are the leftovers that stay.
    EXPECT_EQ(o.userAngles, (std::array<std::string, 5>{"16.1", "11", "7.08", "8.5", "16.1"}));
    EXPECT_EQ(o.hiddenAngleTexts, (std::array<std::string, 4>{"8", "8.5", "5.95", "6.5"}));
    EXPECT_TRUE(o.communityMode);
}

// A run on its own copy leaves the shared context alone while it lasts, then
// hands back its angles and last day, and of the options only the leftovers.
TEST(RunContext, SharedContextSeesTheRunOnlyWhenItEnds) {
    ZmanimContext shared;
    ResetZmanimDefaults(shared);
    shared.options.opinion = "Or Méïr";
    shared.options.userAngles = {"18", "12", "8", "9", "18"};
    const ZmanimContext before = shared;
    {
        // The run works on its own copy, returned by Context(); shared is written only when run
        // goes out of scope.
        RunContext run(shared);
        ZmanimContext& ctx = run.Context();
        ctx.options.opinion = "Pavée";
        ctx.options.hourShift = 1;
        ctx.options.addHourShift = true;
        ResetZmanimDefaults(ctx);
        ctx.angles.shabbatExit = ctx.angles.marseilleExit;
        ComputeDayTimes(ctx, 6, 21, 6, true, 1, "Rav_Rottenberg", "1", "02°20'E", "48°52'N", 2024);
        // While the run lasts, shared keeps its angle texts and Shabbat exit and has no computed
        // times.
        EXPECT_EQ(shared.options.userAngles, before.options.userAngles);
        EXPECT_EQ(shared.angles.shabbatExit, before.angles.shabbatExit);
        EXPECT_FALSE(shared.times[DayTimeKey::H].set);
    }
    // After the run, the opinion and hour shift are back. The community flag, default angle texts,
    // Marseille exit angle, computed times and last day come from the run.
    EXPECT_EQ(shared.options.opinion, "Or Méïr");
    EXPECT_FALSE(shared.options.addHourShift);
    EXPECT_EQ(shared.options.hourShift, 0);
    EXPECT_TRUE(shared.options.communityMode);
    EXPECT_EQ(shared.options.userAngles[0], "16.1");
    EXPECT_EQ(shared.angles.shabbatExit, shared.angles.marseilleExit);
    EXPECT_TRUE(shared.times[DayTimeKey::H].set);
    EXPECT_EQ(shared.state.lastCall.day, 21);
}

// Each list offers the opinions it offered when it was written out by hand,
// in the same order: a row moved or a list bit lost in the table shows here.
TEST(OpinionsTable, ListsKeepTheirContentsAndOrder) {
    // Converts a list into a vector of strings, so a whole list is compared in one expectation,
    // order included.
    const auto texts = [](const auto& list) { return std::vector<std::string>(list.begin(), list.end()); };
    const std::vector<std::string> zmanimWindow{
        "Or Méïr", "Beth Din (France)", "Aube à 72min (Aube/Nuit)", "Aube à 72min (Lev/Coucher)",
        "Aube à 5 Mils (1/6 Lev-Co)", "Maguen Abraham (pavé)", "Admour Hazaken (ét. 5.95°)",
        "Rav Rottenberg", "Bureau des Longitudes", "Selon choix des valeurs"};
    const std::vector<std::string> homeAndCalendar{
        "Or Méïr", "Beth Din (France)", "Aube à 72min (Aube/Nuit)", "Aube à 72min (Lev/Coucher)",
        "Aube à 5 Mils (1/6 Lev-Co)", "Maguen Abraham (pavé)", "Admour Hazaken", "Rav Rottenberg"};
    const std::vector<std::string> latitudes{
        "Or Méïr", "Beth Din (France)", "Aube à 72min (Aube/Nuit)", "Aube à 72min (Lev/Coucher)",
        "Aube à 5 Mils (1/6 Lev-Co)", "Maguen Abraham (pavé)"};
    const std::vector<std::string> command{
        "Or Méïr", "Beth Din (France)", "Aube à 72min (Aube/Nuit)", "Aube à 72min (Lev/Coucher)",
        "Aube à 5 Mils (1/6 Lev-Co)", "Maguen Abraham (pavé)", "Admour Hazaken (ét. 5.95°)", "Admour Hazaken",
        "Rav Rottenberg", "Bureau des Longitudes"};
    EXPECT_EQ(texts(kOpinionTexts<kZmanimWindowList>), zmanimWindow);
    EXPECT_EQ(texts(kOpinionTexts<kHomePageList>), homeAndCalendar);
    // The calendar list must stay identical to the home-page list.
    EXPECT_EQ(texts(kOpinionTexts<kCalendarList>), homeAndCalendar);
    EXPECT_EQ(texts(kOpinionTexts<kLatitudesList>), latitudes);
    EXPECT_EQ(texts(kOpinionTexts<kCommandList>), command);
}

// Every text the engine is given, whole or begun as older files wrote it,
// reaches the block it always reached.
TEST(OpinionsTable, EngineNamesOfEveryText) {
    const struct Case {
        const char* text;
        const char* engine;
        bool community;
    } cases[] = {
        {"Or Méïr", "Or Méïr", false},
        {"Or", "Or Méïr", false},
        {"Selon choix des valeurs", "Or Méïr", false},
        {"Beth Din (France)", "Beth Din de Paris", false},
        {"Beth Din de Paris", "Beth Din de Paris", false},
        {"Guéonim", "Beth Din de Paris", false},
        {"Mixte (ancien)", "Beth Din de Paris", false},
        {"Aube à 72min (Aube/Nuit)", "4MilsAN", false},
        {"Aube à 72min (Lev/Coucher)", "4MilsLC", false},
        {"Aube à 5 Mils (1/6 Lev-Co)", "5Mils", false},
        {"Maguen Abraham (pavé)", "Pavée", false},
        {"Admour Hazaken (ét. 5.95°)", "Admour", false},
        {"Admour Hazaken", "Admour", false},
        {"Rav Rottenberg", "Rav Rottenberg", false},
        {"Rav_Rottenberg", "Rav Rottenberg", true},
        {"Bureau des Longitudes", "Bureau des Longitudes", false},
        {"Guéonim ", "Guéonim ", false},  // whole text only
        {"Autre", "Autre", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool community = false;
        EXPECT_EQ(NormaliseOpinion(c.text, community), c.engine);
        EXPECT_EQ(community, c.community);
    }
    // These predicates match whole texts: "Bureau" alone is not the Bureau opinion, and the
    // underscore form is not the Rottenberg opinion.
    EXPECT_TRUE(IsBureauOpinion("Bureau des Longitudes"));
    EXPECT_FALSE(IsBureauOpinion("Bureau"));
    EXPECT_TRUE(IsUserAnglesOpinion("Selon choix des valeurs"));
    EXPECT_FALSE(IsUserAnglesOpinion("Or Méïr"));
    EXPECT_TRUE(IsRottenbergOpinion("Rav Rottenberg"));
    EXPECT_FALSE(IsRottenbergOpinion("Rav_Rottenberg"));
}

}  // namespace
}  // namespace almavor
