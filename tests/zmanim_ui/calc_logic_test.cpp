/*
 * Checks the calculation window's logic without a window, each test calling it with plain values
 * or a CalcControls and comparing the results to literal expectations. The tossefet tests follow a
 * place from its kind (Jerusalem, Israel, Marseille, elsewhere) to the question asked and the
 * value each answer gives. PrepareRun is checked both for its refusals, in order, and for the
 * changes it makes to the controls it receives. Other tests cover Hebrew and civil year ranges,
 * the three ledra longitudes, the rounding presets, and round trips of place and settings files
 * through a TestFolder.
 */
#include "calc_logic.h"

#include <gtest/gtest.h>

#include "test_folder.h"
#include "places.h"
#include "text_file.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// The tossefet question of each kind of place: which question, what Yes
// and No give, and Cancel stopping the run.
TEST(CalcTossefet, QuestionTableOfTheFourKindsOfPlace) {
    // Each case states whether a question is asked, how its text starts, the tossefet Yes gives
    // and whether Yes takes the Marseille exit.
    struct Case {
        const char* label;
        const char* city;
        const char* country;
        int tossefet;
        bool asked;
        const char* textStart;
        int yes;
        bool marseilleExit;
    };
    const Case cases[] = {
        {"Marseille asks even at 18", "MARSEILLE (13)", "France", 18, true, "Il existe des horaires", 20, true},
        {"Jerusalem at 18", "JÉRUSALEM", "Israël", 18, true, "L'entrée de Chabbat spécifiques à JERUSALEM est de 40",
         40, false},
        {"Jerusalem spelled Jérusalem", "Jérusalem", "Israël", 20, true, "L'entrée de Chabbat spécifiques à JERUSALEM",
         40, false},
        {"Jerusalem already at 40", "JERUSALEM", "Israël", 40, false, "", 0, false},
        {"Israel at 18", "TEL-AVIV", "Israël", 18, true, "L'entrée de Chabbat spécifiques à Israël est de 20", 20,
         false},
        {"Israel already at 20", "TEL-AVIV", "Israël", 20, false, "", 0, false},
        {"France at 18", "PARIS (75)", "France", 18, false, "", 0, false},
        {"France at 15", "PARIS (75)", "France", 15, true, "L'entrée de Chabbat est de 18 minutes", 18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const TossefetQuestion q = TossefetQuestionFor(c.city, c.country, c.tossefet);
        EXPECT_EQ(q.asked, c.asked);
        // When nothing is asked, even Cancel leaves the tossefet as it was.
        if (!c.asked) {
            EXPECT_EQ(ApplyTossefetAnswer(q, Answer::Cancel, c.tossefet).tossefet, c.tossefet);
            continue;
        }
        EXPECT_EQ(q.text.rfind(c.textStart, 0), 0u) << q.text;
        const TossefetChoice yes = ApplyTossefetAnswer(q, Answer::Yes, c.tossefet);
        EXPECT_FALSE(yes.stop);
        EXPECT_EQ(yes.tossefet, c.yes);
        EXPECT_EQ(yes.marseilleExit, c.marseilleExit);
        // Information text comes only with the Marseille exit.
        EXPECT_EQ(!yes.information.empty(), c.marseilleExit);
        const TossefetChoice no = ApplyTossefetAnswer(q, Answer::No, c.tossefet);
        EXPECT_EQ(no.tossefet, c.tossefet);
        EXPECT_FALSE(no.marseilleExit);
        EXPECT_TRUE(ApplyTossefetAnswer(q, Answer::Cancel, c.tossefet).stop);
    }
    // The Jerusalem question names the value of the spin box.
    EXPECT_NE(TossefetQuestionFor("JÉRUSALEM", "Israël", 18).text.find("la valeur de 18 choisie"), std::string::npos);
}

TEST(CalcTossefet, MarseilleAnsweredNoGoesOnAsAnyFrenchCity) {
    std::vector<std::string> asked;
    // Each callback records the question text and always returns the same answer.
    const auto answer = [&](Answer a) {
        return [&asked, a](const std::string& text) {
            asked.push_back(text);
            return a;
        };
    };
    // Answering No to Marseille leads to the French question for 15 minutes. No again keeps 15.
    TossefetChoice c = AskTossefet("MARSEILLE (13)", "France", 15, answer(Answer::No));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].rfind("L'entrée de Chabbat est de 18 minutes", 0), 0u);
    EXPECT_EQ(c.tossefet, 15);
    EXPECT_FALSE(c.marseilleExit);

    asked.clear();
    // Yes ends the questions after the first one, with 20 and the Marseille exit.
    c = AskTossefet("MARSEILLE (13)", "France", 15, answer(Answer::Yes));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(c.tossefet, 20);
    EXPECT_TRUE(c.marseilleExit);
    // The run then takes the Marseille exit with its options.
    CalcControls controls;
    controls.place.city = "MARSEILLE (13)";
    controls.place.country = "France";
    // The second argument of PrepareRun carries the Marseille exit into the run options.
    EXPECT_TRUE(PrepareRun(controls, true).options.marseilleExit);

    asked.clear();
    // Paris at 15 asks and Cancel stops the run. At 18 nothing is asked, so Cancel is never
    // reached and the count stays at 1.
    EXPECT_TRUE(AskTossefet("PARIS (75)", "France", 15, answer(Answer::Cancel)).stop);
    EXPECT_FALSE(AskTossefet("PARIS (75)", "France", 18, answer(Answer::Cancel)).stop);
    EXPECT_EQ(asked.size(), 1u);
}

TEST(CalcTossefet, StandardValueOfAPlace) {
    EXPECT_EQ(StandardTossefet("PARIS (75)", "France"), 18);
    EXPECT_EQ(StandardTossefet("HAIFA", "Israël"), 20);
    EXPECT_EQ(StandardTossefet("JÉRUSALEM", "Israël"), 40);
    EXPECT_EQ(StandardTossefet("MARSEILLE (13)", "France"), 18);
    // The same rule whatever the spelling, as the places files and the
    // commands write the names.
    const struct {
        const char *city, *country;
        int minutes;
        TossefetRule rule;
    } cases[] = {{"JERUSALEM", "Israël", 40, TossefetRule::Jerusalem},
                 {"Jérusalem", "ISRAEL", 40, TossefetRule::Jerusalem},
                 {"jérusalem", "", 40, TossefetRule::Jerusalem},
                 {"Tel Aviv", "israël", 20, TossefetRule::Israel},
                 {"NEW YORK", "Etats-Unis", 18, TossefetRule::Elsewhere}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        EXPECT_EQ(StandardTossefet(c.city, c.country), c.minutes);
        EXPECT_EQ(TossefetRuleOf(c.city, c.country), c.rule);
    }
    EXPECT_EQ(TossefetPlaceOf("Jérusalem", "Israël"), TossefetPlace::Jerusalem);
    EXPECT_TRUE(IsIsrael("Israël") && IsIsrael("ISRAEL") && !IsIsrael("France"));
}

TEST(CalcRoundings, PresetsAndExclusiveRoundings) {
    RoundingOptions o;
    o.showSeconds = o.showDecimal = o.trace = o.sunCentre = o.round2930 = true;
    o.houmra = o.iterate = false;
    o.refraction = "12";
    // The Halakha preset turns on houmra and iteration, with refraction "34".
    RoundingOptions h = HalakhaPreset();
    EXPECT_TRUE(h.houmra && h.iterate);
    EXPECT_FALSE(h.round2930 || h.showSeconds || h.showDecimal || h.trace || h.sunCentre);
    EXPECT_EQ(h.refraction, "34");
    // The Bureau preset turns on 29/30 rounding, sun centre and iteration, with refraction "36.6".
    RoundingOptions b = BureauPreset();
    EXPECT_TRUE(b.round2930 && b.sunCentre && b.iterate);
    EXPECT_FALSE(b.houmra || b.showSeconds || b.showDecimal || b.trace);
    EXPECT_EQ(b.refraction, "36.6");

    // Houmra and 29/30 rounding exclude each other: checking one clears the other.
    SetHoumra(b, true);
    EXPECT_TRUE(b.houmra);
    EXPECT_FALSE(b.round2930);
    SetRound2930(b, true);
    EXPECT_TRUE(b.round2930);
    EXPECT_FALSE(b.houmra);
    SetRound2930(b, false);  // unchecking one leaves the other alone
    EXPECT_FALSE(b.houmra || b.round2930);

    // Showing seconds makes the roundings unavailable.
    EXPECT_TRUE(RoundingsAvailable(h));
    h.showSeconds = true;
    EXPECT_FALSE(RoundingsAvailable(h));

    // Every option reaches the engine.
    CalcControls c;
    c.rounding = BureauPreset();
    c.tossefet = 25;
    c.hourShift = -1;
    c.opinion = "Bureau des Longitudes";
    ZmanimOptions z;
    // Copies the rounding switches, refraction, tossefet, hour shift and opinion into the engine
    // options.
    CopyToZmanimOptions(c, z);
    EXPECT_TRUE(z.round2930 && z.sunCentre && !z.houmra);
    EXPECT_EQ(z.refractionText, "36.6");
    EXPECT_EQ(z.tossefetMinutes, 25);
    EXPECT_EQ(z.hourShift, -1);
    EXPECT_EQ(z.opinion, "Bureau des Longitudes");
}

// The window opened again shows the fine options the user left, not the
// preset; opened for the first time it shows the preset of its opinion.
TEST(CalcRoundings, OpeningAgainKeepsTheUsersFineOptions) {
    CalcControls first;
    first.opinion = "Bureau des Longitudes";
    // With default engine options, the opinion picks the preset: Bureau for "Bureau des
    // Longitudes", Halakha for "Or Méïr".
    OpeningFineOptions(first, ZmanimOptions{});
    EXPECT_EQ(first.rounding, BureauPreset());
    first.opinion = "Or Méïr";
    OpeningFineOptions(first, ZmanimOptions{});
    EXPECT_EQ(first.rounding, HalakhaPreset());

    CalcControls user;
    user.rounding.showSeconds = true;
    user.rounding.houmra = false;
    user.rounding.round2930 = true;
    user.rounding.sunCentre = true;
    user.rounding.refraction = "36.6";
    user.userAngles = {"18", "12", "6", "9", "18"};
    ZmanimOptions engine;
    CopyToZmanimOptions(user, engine);
    CalcControls again;
    // The engine options written from the user's controls fill the new controls, including the
    // five user angles.
    OpeningFineOptions(again, engine);
    EXPECT_EQ(again.rounding, user.rounding);
    EXPECT_EQ(again.userAngles, user.userAngles);
}

TEST(CalcRun, RefusalsInTheirOrder) {
    struct Case {
        const char* label;
        void (*change)(CalcControls&);
        std::string error;
    };
    // Each case changes only a default CalcControls. Its expected error shows which refusal wins
    // when two apply: 'hamets first, then date order, then the place.
    const Case cases[] = {
        {"'hamets with increment 7", [](CalcControls& c) { c.hamets = true; c.increment = 7; },
         "Erreur :\rChoisir un incrément de 1 pour pouvoir calculer les heures du 'Hamets\rIci l'incrément est de 7."},
        {"'hamets error before the date order",
         [](CalcControls& c) {
             c.hamets = true;
             c.increment = 2;
             // The end year is before the start, yet the 'hamets increment error is reported.
             c.range.toYear = c.range.fromYear - 1;
         },
         HametsIncrementError(2)},
        {"end before start", [](CalcControls& c) { c.range = DateRange{2, 1, 2026, 1, 1, 2026}; }, kDateOrderError},
        {"date order before the place",
         [](CalcControls& c) {
             c.range = DateRange{1, 2, 2026, 1, 1, 2026};
             c.place.gmtText = "";
         },
         kDateOrderError},
        {"no latitude", [](CalcControls& c) { c.place.latitudeText = " "; }, kMissingPlaceError},
        {"no longitude", [](CalcControls& c) { c.place.longitudeText = "Edit"; }, kMissingPlaceError},
        {"no GMT", [](CalcControls& c) { c.place.gmtText = ""; }, kMissingPlaceError},
        {"one day", [](CalcControls& c) { c.range = DateRange{5, 3, 2026, 5, 3, 2026}; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalcControls controls;
        c.change(controls);
        const RunPlan plan = PrepareRun(controls);
        EXPECT_EQ(plan.error, c.error);
        // Settings are written only when the run has no error.
        EXPECT_EQ(plan.writeSettings, c.error.empty());
    }
    EXPECT_EQ(std::string(kDateOrderError), "Ce calcul est impossible car la date de fin\rest inférieure à celle du début");

    CalcControls shifted;
    shifted.hourShift = -1;
    // A negative shift asks about lowering ("diminuer") and a positive one about raising
    // ("augmenter"), naming the number of hours.
    EXPECT_EQ(PrepareRun(shifted).shiftQuestion,
              "Vous avez choisi de diminuer \rles résultats de 1 heure(s).\rProbablement pour corriger l'heure d'été "
              "ou d'hiver\rEtes-vous d'accord ?");
    shifted.hourShift = 2;
    EXPECT_EQ(PrepareRun(shifted).shiftQuestion.rfind("Vous avez choisi d'augmenter \rles résultats de 2 heure(s).", 0),
              0u);
    EXPECT_EQ(PrepareRun(shifted).options.hourShift, 2);
}

TEST(CalcRun, LayoutsAndTenthHourAdjustTheControls) {
    CalcControls grid13;
    grid13.range = DateRange{15, 4, 2026, 20, 5, 2026};
    grid13.layout = TableLayout::Grid13Months;
    grid13.increment = 5;
    // The 13-month grid turns the range into 1 September of the from-year through 30 September of
    // the next year. It also sets the increment to 1 and turns summer/winter dates on.
    RunPlan plan = PrepareRun(grid13);
    EXPECT_EQ(grid13.range, (DateRange{1, 9, 2026, 30, 9, 2027}));
    EXPECT_EQ(grid13.increment, 1);
    EXPECT_TRUE(grid13.summerWinterDates);
    EXPECT_EQ(plan.options.layout, TableLayout::Grid13Months);

    CalcControls grid12;
    grid12.range = DateRange{15, 4, 2026, 20, 5, 2026};
    grid12.layout = TableLayout::Grid12Months;
    PrepareRun(grid12);
    // The 12-month grid takes the whole civil from-year.
    EXPECT_EQ(grid12.range, (DateRange{1, 1, 2026, 31, 12, 2026}));

    CalcControls fridays;
    fridays.days = DayChoice::Friday;
    PrepareRun(fridays);
    EXPECT_TRUE(fridays.summerWinterDates);

    CalcControls tenth;
    tenth.tenthHour = true;
    plan = PrepareRun(tenth);
    // The tenth hour keeps only the 0-based columns 2 and 13 and sets the TenthHour kind.
    for (int i = 0; i < kTimeColumnCount; ++i) EXPECT_EQ(tenth.columns[i], i == 2 || i == 13) << i;
    EXPECT_TRUE(tenth.summerWinterDates);
    EXPECT_EQ(plan.options.kind, TableKind::TenthHour);
}

TEST(CalcYears, HebrewYearListAndItsDates) {
    // 1 Tichri 5787 is 12 September 2026, 29 Eloul 5787 is 1 October 2027.
    EXPECT_EQ(HebrewYearDates(5787), (DateRange{12, 9, 2026, 1, 10, 2027}));
    // 14 December 2026 lies in 5787, which began on 12 September 2026.
    EXPECT_EQ(HebrewYearOf(CivilDate{2026, 12, 14}), 5787);

    CalcControls c;
    c.hebrewMode = true;
    ChooseHebrewYear(c, 5787);  // two Hebrew years: from 1 Tichri 5786
    EXPECT_EQ(c.range, (DateRange{23, 9, 2025, 1, 10, 2027}));
    c.hebrewMode = false;
    c.range = DateRange{5, 3, 2000, 7, 4, 2000};
    // In civil mode, day and month are kept. The years become 2026, the start of 5787, and 2027.
    ChooseHebrewYear(c, 5787);
    EXPECT_EQ(c.range, (DateRange{5, 3, 2026, 7, 4, 2027}));
    c.hebrewYear = 5787;
    // Switching to Hebrew mode takes the dates of the Hebrew year already chosen.
    SwitchToHebrewMode(c);
    EXPECT_EQ(c.range, HebrewYearDates(5787));

    ThisYear(c, CivilDate{2026, 12, 14});
    EXPECT_EQ(c.hebrewYear, 5787);
    EXPECT_EQ(c.range, HebrewYearDates(5787));
    c.hebrewMode = false;
    // In civil mode the range is the civil year 2026, and the Hebrew year shown becomes 5786.
    ThisYear(c, CivilDate{2026, 12, 14});
    EXPECT_EQ(c.range, (DateRange{1, 1, 2026, 31, 12, 2026}));
    EXPECT_EQ(c.hebrewYear, 5786);

    // Every year of the Hebrew list, in both modes, gives dates the civil
    // year lists can show.
    for (int year = kFirstListHebrewYear; year <= kLastListHebrewYear; ++year) {
        SCOPED_TRACE(year);
        for (const bool hebrew : {true, false}) {
            CalcControls y;
            y.hebrewMode = hebrew;
            ChooseHebrewYear(y, year);
            for (const int civil : {y.range.fromYear, y.range.toYear}) {
                EXPECT_GE(civil, kFirstListCivilYear);
                EXPECT_LE(civil, kLastListCivilYear);
            }
        }
    }
}

TEST(CalcYears, WeekdayChoicesAndLayouts) {
    CalcControls c;
    c.range = DateRange{10, 3, 2027, 20, 8, 2028};
    c.hebrewMode = true;
    c.layout = TableLayout::Grid12Months;
    // Weeks in columns keeps only the civil from-year 2027, leaves Hebrew mode, switches to Tables
    // and makes the increment unavailable.
    ChooseDays(c, DayChoice::WeeksInColumns);
    EXPECT_EQ(c.range, (DateRange{1, 1, 2027, 31, 12, 2027}));
    EXPECT_FALSE(c.hebrewMode);
    EXPECT_EQ(c.layout, TableLayout::Tables);
    EXPECT_FALSE(IncrementAvailable(c));
    ChooseDays(c, DayChoice::All);
    EXPECT_TRUE(IncrementAvailable(c));
    c.days = DayChoice::Monday;
    c.hebrewMode = true;
    // Choosing a grid resets the days to All and leaves Hebrew mode.
    ChooseLayout(c, TableLayout::Grid13Months);
    EXPECT_EQ(c.days, DayChoice::All);
    EXPECT_FALSE(c.hebrewMode);
}

TEST(CalcLedra, ThreeLongitudesOfTheChosenCity) {
    TestFolder home;
    const auto places = ReadPlacesFile(std::filesystem::path(ALMAVOR_TEST_DATA) / kPlacesFile);
    struct Case {
        const char* city;
        std::array<std::string, 3> expected;
    };
    // The second longitude is 5' west of the city and the third 5' east: 02°20'E gives 02°15'E and
    // 02°25'E.
    const Case cases[] = {
        {"PARIS (75)", {"02°20'E", "02°15'E", "02°25'E"}},
        {"LYON (69)", {"04°50'E", "04°45'E", "04°55'E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        const PlaceLine* place = FindPlace(places, c.city, "France");
        ASSERT_NE(place, nullptr);
        const auto longitudes = LedraLongitudes(place->longitudeText);
        ASSERT_TRUE(longitudes);
        EXPECT_EQ(*longitudes, c.expected);
    }
    // Other forms (each kept as typed) and the west.
    EXPECT_EQ(*LedraLongitudes("2°20E"), (std::array<std::string, 3>{"2°20E", "2°15E", "2°25E"}));
    // 5' west of 00°03'E crosses the meridian, giving 00°02'O. In the west, 73°59'W gives 74°04'W
    // and 73°54'W.
    EXPECT_EQ(*LedraLongitudes("00°03'E"), (std::array<std::string, 3>{"00°03'E", "00°02'O", "00°08'E"}));
    EXPECT_EQ(*LedraLongitudes("73°59'W"), (std::array<std::string, 3>{"73°59'W", "74°04'W", "73°54'W"}));
    // An unknown direction letter or an empty text gives no longitudes.
    EXPECT_FALSE(LedraLongitudes("2°20X"));
    EXPECT_FALSE(LedraLongitudes(""));

    // The caption has two spaces before the year count.
    EXPECT_EQ(LedraCaption(5787, 2), "Calcul est-ouest-secondes pour ledra pour 5787  2 année(s)");
    // Without config_ledra.txt the settings are 1 year and a 30-second pause.
    LedraSettings s = ReadLedraSettings(home.path());
    EXPECT_EQ(s.years, 1);
    EXPECT_EQ(s.pauseSeconds, 30);
    // Each setting line is a keyword, a space and the value.
    home.Write("config_ledra.txt", "Nbr_annees_a_calculer_ledra 3\r\nCalculs_horaires_est_ouest_secondes_ledra 5\r\n");
    s = ReadLedraSettings(home.path());
    EXPECT_EQ(s.years, 3);
    EXPECT_EQ(s.pauseSeconds, 5);
}

TEST(CalcPlaces, SavedPlaceAndSettingsFiles) {
    TestFolder home;
    home.Write("lieu.cal", "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n\r\n");
    CalcControls c;
    c.place.city = "évian\tles bains";
    c.place.country = "france";
    c.place.latitudeText = "46°24'N";
    c.place.longitudeText = "06°35'E\n";
    c.place.gmtText = "1";
    // The tab is removed from the city and its first letter capitalised (é to É); the country is
    // capitalised too.
    const PlaceLine line = NewPlaceLine(c);
    EXPECT_EQ(line.city, "Évianles bains");
    EXPECT_EQ(line.country, "France");
    ASSERT_TRUE(AppendPlace(home.path() / "lieu.cal", line));
    const auto places = ReadPlacesFile(home.path() / "lieu.cal");
    ASSERT_EQ(places.size(), 2u);
    // The trailing newline of the longitude is not written.
    EXPECT_EQ(places[1].longitudeText, "06°35'E");
    // Appending does not leave a blank line between the old and new places.
    EXPECT_EQ(home.Read("lieu.cal").find("\r\n\r\n"), std::string::npos);

    // lieu_ini.cal round trip.
    c = CalcControls{};
    c.place.city = "LYON (69)";
    c.place.country = "France";
    c.range = DateRange{3, 2, 2027, 4, 5, 2028};
    c.opinion = "Rav Rottenberg";
    c.increment = 7;
    // Place, dates, opinion and increment survive writing and reading back lieu_ini.cal.
    ASSERT_TRUE(WriteZmanimSettings(home.path(), SettingsOfControls(c)));
    CalcControls back;
    ApplySettings(back, *ReadZmanimSettings(home.path()));
    EXPECT_EQ(back.place.city, "LYON (69)");
    EXPECT_EQ(back.range, c.range);
    EXPECT_EQ(back.opinion, "Rav Rottenberg");
    EXPECT_EQ(back.increment, 7);

    // The home opinion: only the sixth field of lieu_acc.cal changes.
    home.Write("lieu_acc.cal", "LYON (69)\tFrance\t45°44'N\t04°50'E\t1\tOr Méïr\t1\tlieu_all.cal\t\r\n");
    ASSERT_TRUE(WriteHomeOpinion(home.path(), "Rav Rottenberg"));
    // The rest of the line, trailing tab included, is unchanged.
    EXPECT_EQ(home.Read("lieu_acc.cal"), "LYON (69)\tFrance\t45°44'N\t04°50'E\t1\tRav Rottenberg\t1\tlieu_all.cal\t\r\n");
}

}  // namespace
}  // namespace almavor
