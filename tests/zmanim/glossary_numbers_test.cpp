// The angles, minutes and seasonal hours that the glossary states for each
// time of the day and each opinion are those the engine computes with: the
// angles are read back from the engine's angle table, the minutes and hours
// measured on days computed under each opinion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../engine/glossary_reader.h"
#include "day_times.h"
#include "sun.h"
#include "test_folder.h"

namespace almavor {
namespace {

using testing_support::GlossaryFile;
using testing_support::ReadGlossary;
using testing_support::TestFolder;

// A number as the texts write it: at most two decimals, a decimal comma.
std::string French(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

// An entry of the angle table (minus the sine of the depression) in degrees.
std::string Degrees(double minusSine) { return French(std::asin(-minusSine) / kDegreesToRadians) + "°"; }
std::string ArcMinutes(double minutes) { return French(minutes) + "′"; }
std::string Minutes(double hours) { return std::to_string(std::lround(hours * 60)) + " minutes"; }
std::string Seasonal(double hours) { return French(hours) + " heures saisonnières"; }
std::string Fraction(double n) {
    const long whole = std::lround(n);
    return whole == 8 ? "un huitième" : whole == 6 ? "un sixième" : "un " + std::to_string(whole) + "e";
}

struct Day {
    int weekday, day, month, year;
};
constexpr Day kSpring{5, 15, 5, 2025};   // Thursday 15 May 2025: a long day
constexpr Day kWinter{1, 21, 12, 2025};  // Sunday 21 December 2025: a short day
constexpr Day kBefore2008{4, 1, 6, 2005};

// The times of a day at Paris under an opinion, after the engine's defaults.
struct Computed {
    ZmanimContext ctx;
    double A, T, L, H, C, TSE, SOR, N, MG, MK, P, P2, NV, CH1, CH2, TA1, TA2;
    double h() const { return (C - L) / 12; }  // the Gaon's hour
    double m() const { return (N - A) / 12; }  // the Maguen Abraham's hour
};

Computed ComputeAt(const std::string& opinion, Day day, const std::filesystem::path& folder) {
    Computed c;
    c.ctx.programFolder = folder;
    c.ctx.options.opinion = opinion;
    ResetZmanimDefaults(c.ctx);
    const ZmanimResult r = ComputeDayTimes(c.ctx, day.weekday, day.day, day.month, true, 0, opinion, "+1",
                                           "2°20E", "48°52N", day.year);
    EXPECT_EQ(r.outcome, ZmanimOutcome::Computed) << r.message;
    const DayTimes& t = c.ctx.times;
    c.A = t[DayTimeKey::A].hours, c.T = t[DayTimeKey::T].hours, c.L = t[DayTimeKey::L].hours;
    c.H = t[DayTimeKey::H].hours, c.C = t[DayTimeKey::C].hours, c.TSE = t[DayTimeKey::TSE].hours;
    c.SOR = t[DayTimeKey::SOR].hours, c.N = t[DayTimeKey::N].hours, c.MG = t[DayTimeKey::MG].hours;
    c.MK = t[DayTimeKey::MK].hours, c.P = t[DayTimeKey::P].hours, c.P2 = t[DayTimeKey::P2].hours;
    c.NV = t[DayTimeKey::NV].hours, c.CH1 = t[DayTimeKey::CH1].hours, c.CH2 = t[DayTimeKey::CH2].hours;
    c.TA1 = t[DayTimeKey::TA1].hours, c.TA2 = t[DayTimeKey::TA2].hours;
    return c;
}

class GlossaryNumbers : public ::testing::Test {
protected:
    void Expect(const std::string& paragraph, const std::vector<std::string>& stated) {
        SCOPED_TRACE(paragraph);
        const std::string text = glossary_.Text(paragraph);
        ASSERT_FALSE(text.empty()) << "no paragraph " << paragraph;
        for (const std::string& s : stated) EXPECT_NE(text.find(s), std::string::npos) << "states: " << s << "\nin: " << text;
    }
    Computed At(const std::string& opinion, Day day = kSpring) { return ComputeAt(opinion, day, folder_.path()); }

    GlossaryFile glossary_ = ReadGlossary(std::string(ALMAVOR_TEST_DATA) + "/glossair.dta");
    TestFolder folder_;
};

TEST_F(GlossaryNumbers, AnglesOfEachOpinionAreTheEngineTable) {
    ZmanimContext ctx;
    ResetZmanimDefaults(ctx);
    const DepressionAngles& a = ctx.angles;
    const ZmanimOptions& o = ctx.options;
    const std::vector<std::string> orMeir{Degrees(a.dawn), Degrees(a.tefilin), Degrees(a.nightfall),
                                          Degrees(a.shemaNight), Degrees(a.shabbatExit), Degrees(a.night)};
    Expect("Or Méïr", orMeir);
    Expect("Or Méïr", {std::to_string(o.tossefetMinutes) + " minutes avant le coucher"});
    Expect("Beth Din (France)", orMeir);
    Expect("Maguen Abraham (pavé)", {Degrees(a.paveeNightfall)});
    Expect("Rav Rottenberg", {Degrees(a.rottenbergNightfall)});
    Expect("Admour Hazaken (ét. 5.95°)", {Degrees(a.admourNightfall), Degrees(a.admourShemaNight)});
    Expect("Bureau des Longitudes", {Degrees(a.astronomical), Degrees(a.nautical), Degrees(a.civil)});
    std::vector<std::string> userDefaults;
    for (const std::string& angle : o.userAngles) userDefaults.push_back(French(std::stod(angle)) + "°");
    userDefaults.push_back(French(std::stod(o.shemaNightAngleText)) + "°");
    Expect("Selon choix des valeurs", userDefaults);

    // The times of the day, under the default opinion.
    Expect("Aube : Cha'har", {Degrees(a.dawn)});
    Expect("Début des Téphilin", {Degrees(a.tefilin)});
    Expect("Sortie des étoiles", {Degrees(a.nightfall)});
    Expect("Tset du Chéma du soir", {Degrees(a.shemaNight)});
    Expect("Sortie du Chabbat", {Degrees(a.shabbatExit)});
    Expect("Nuit (selon Rabbénou Tam)", {Degrees(a.night)});
    const double refraction = std::stod(o.refractionText);
    const double sunriseMinutes = std::asin(-a.sunrise) / kDegreesToRadians * 60;
    Expect("Lever du soleil : Nets", {ArcMinutes(refraction), ArcMinutes(sunriseMinutes - refraction),
                                      ArcMinutes(sunriseMinutes)});
    Expect("Or Méïr", {ArcMinutes(refraction), ArcMinutes(sunriseMinutes - refraction)});
}

TEST_F(GlossaryNumbers, MinutesOfEachOpinionAreThoseItComputes) {
    {
        const Computed c = At("Maguen Abraham (pavé)");
        Expect("Maguen Abraham (pavé)", {Minutes(c.L - c.A) + " avant le lever", Minutes(c.N - c.C),
                                         Minutes(c.T - c.A) + " après l'aube"});
    }
    {
        const Computed c = At("Rav Rottenberg");
        Expect("Rav Rottenberg", {Minutes(c.L - c.A) + " avant le lever", Minutes(c.N - c.C) + " après le coucher",
                                  Minutes(c.T - c.A) + " après l'aube",
                                  std::to_string(c.ctx.state.houmraMax) + " et " +
                                      std::to_string(c.ctx.state.houmraMin) + " secondes"});
    }
    {
        // Seasonal minutes: of the Gaon's day for Lev/Coucher, of the day from
        // dawn to night for the two others.
        const Computed c = At("Aube à 72min (Lev/Coucher)");
        Expect("Aube à 72min (Lev/Coucher)", {Minutes((c.L - c.A) / c.h()) + " saisonnières",
                                              Minutes((c.T - c.A) / c.h()) + " saisonnières après l'aube"});
        EXPECT_NEAR(c.N - c.C, c.L - c.A, 1e-9);
    }
    for (const char* opinion : {"Aube à 72min (Aube/Nuit)", "Aube à 5 Mils (1/6 Lev-Co)"}) {
        SCOPED_TRACE(opinion);
        const Computed c = At(opinion);
        const double before = c.L - c.A;
        const double dawnToNightHour = (c.C - c.L + 2 * before) / 12;
        Expect(opinion, {Minutes(before / dawnToNightHour) + " saisonnières d'un jour compté de l'aube à la nuit",
                         Fraction((c.C - c.L) / before), Minutes(c.L - c.T) + " avant le lever"});
        EXPECT_NEAR(c.N - c.C, before, 1e-9);
    }
    {
        // Before 30 September 2008 the Beth Din's exit is nightfall + 6 minutes.
        const Computed c = At("Beth Din (France)", kBefore2008);
        Expect("Beth Din (France)", {Minutes(c.SOR - c.TSE) + " après la sortie des étoiles"});
    }
}

TEST_F(GlossaryNumbers, SeasonalHoursOfTheTimesOfTheDay) {
    const Computed c = At("Or Méïr");
    const double h = c.h(), m = c.m();
    Expect("Fin du Chéma", {Seasonal((c.CH1 - c.A) / m) + " après l'aube",
                            Seasonal((c.CH2 - c.L) / h) + " après le lever"});
    Expect("Fin de la Téphila", {French((c.TA1 - c.A) / m) + " heures après l'aube",
                                 Seasonal((c.TA2 - c.L) / h) + " après le lever"});
    // Half a seasonal hour after midday (the true midday, not quite halfway
    // between this day's sunrise and sunset).
    Expect("Min'ha Guédola", {Minutes((c.MG - c.H) / h) + " saisonnières) après 'Hatsot"});
    Expect("Min'ha Kétana", {Seasonal((c.MK - c.L) / h) + " après le lever"});
    Expect("Plag Hamin'ha", {Seasonal((c.P - c.L) / h) + " après le lever"});
    Expect("Début de la 10e heure", {Seasonal((c.NV - c.L) / h) + " après le lever"});
    // The second plag: plag on a day lengthened by x at each end.
    const double x = (c.P2 - c.L - 10.75 * h) * 12 / 9.5;
    Expect("2e Plag Hamin'ha", {Minutes(x) + " avant le lever", Minutes(x) + " après le coucher"});
    // A short winter day: Min'ha Guédola at least half an hour after midday.
    const Computed w = At("Or Méïr", kWinter);
    ASSERT_LT(w.h(), 1.0);
    Expect("Min'ha Guédola", {Minutes(w.MG - w.H) + " après 'Hatsot"});
    // The entry of Shabbat: sunset less the tossefet.
    Expect("Entrée du Chabbat", {Minutes(c.C - c.ctx.times.shabbatEntry.hours) + " par défaut"});
}

TEST_F(GlossaryNumbers, HoursOfTheLeavenAndRounding) {
    Computed c = At("Or Méïr");
    const HametsResult r = HametsLimits(c.ctx, HametsBounds::DawnToStars, "Or Méïr");
    const double hour = (c.TSE - c.A) / 12;
    Expect("Heures du 'Hamets", {"fin de la " + std::to_string(std::lround((r.eatLimit - c.A) / hour)) + "e heure",
                                 "fin de la " + std::to_string(std::lround((r.ownLimit - c.A) / hour)) + "e heure"});
    const ZmanimState fresh;
    Expect("Houmra", {"au-delà de " + std::to_string(fresh.houmraMax) + " secondes",
                      "à partir de " + std::to_string(fresh.houmraMin) + " secondes"});
}

}  // namespace
}  // namespace almavor
