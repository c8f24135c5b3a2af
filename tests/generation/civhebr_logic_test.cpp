// The year-calendar window's logic: years in step, remarks, the questions of
// "Calculer" and their request, the place memory and the city list.
#include <gtest/gtest.h>

#include "test_folder.h"
#include "civhebr_logic.h"
#include "community_calendar.h"
#include "text_file.h"
#include "zmanim_state.h"

namespace almavor {
namespace {

using testing_support::TestFolder;
using A = CalendarAnswer;
using State = CalculateStep::State;
// Short names for the two directions, used by the case tables throughout this file.
constexpr auto kCivil = CalendarDirection::CivilToHebrew;
constexpr auto kHebrew = CalendarDirection::HebrewToCivil;

TEST(CalendarYears, KeptInStepWithoutYearZero) {
    // Each case pairs a year typed in the given direction with the year expected in the other
    // calendar.
    struct Case {
        CalendarDirection direction;
        int year, other;
    } cases[] = {
        {kCivil, 2024, 5784}, {kCivil, 1, 3761},  {kCivil, -1, 3760},    {kCivil, -3760, 1},
        {kHebrew, 5785, 2025}, {kHebrew, 3761, 1}, {kHebrew, 3760, -1}, {kHebrew, 1, -3760},
    };
    // The cases show the offsets: a positive civil year adds 3760 (2024 + 3760 = 5784) and a
    // negative one adds 3761 (-1 + 3761 = 3760), because there is no year 0. Going back, a Hebrew
    // year subtracts 3760 down to 3761 (3761 - 3760 = 1) and subtracts 3761 below that (3760 -
    // 3761 = -1).
    for (const Case& c : cases) {
        // Labels a failure with the year of the case, since the loop shares one set of
        // expectations.
        SCOPED_TRACE(std::to_string(c.year));
        EXPECT_EQ(OtherCalendarYear(c.direction, c.year), c.other);
    }
    // 0 typed going down from 1 becomes -1, going up from -1 becomes 1.
    EXPECT_EQ(SkipCivilYearZero(0, 1), -1);
    // The second argument is the value held before the step, so 0 reached from -1 means the user
    // is going up.
    EXPECT_EQ(SkipCivilYearZero(0, -1), 1);
    // A year other than 0 is returned unchanged, whatever the previous value.
    EXPECT_EQ(SkipCivilYearZero(5, 4), 5);
    // Composed, a step down from 1 lands on -1, whose Hebrew year is 3760, not the 3761 of year 1.
    EXPECT_EQ(OtherCalendarYear(kCivil, SkipCivilYearZero(0, 1)), 3760);
    // The civil range covers exactly the Hebrew years of the engine.
    EXPECT_EQ(OtherCalendarYear(kCivil, kCalendarFirstCivilYear), kCalendarFirstHebrewYear);
    // The last civil year maps one below the last Hebrew year, because that civil year also holds
    // the start of the next Hebrew year (as the "5784 / 5785" label below shows).
    EXPECT_EQ(OtherCalendarYear(kCivil, kCalendarLastCivilYear) + 1, kCalendarLastHebrewYear);
}

// The label gives the two years of the other calendar that the typed year overlaps: civil N shows
// N+3760 and N+3761, and Hebrew N shows N-3761 and N-3760 when no year 0 lies between.
TEST(CalendarYears, LabelOfBothDirections) {
    EXPECT_EQ(YearsLabel(kCivil, 2024),
              "Année civile  Année hébr             Année civile 2024  =  5784 / 5785 hébraïques");
    // 5785 begins on 3 October 2024.
    EXPECT_EQ(YearsLabel(kHebrew, 5785),
              "Année hébr  Année civile             Année hébraïque 5785  =  2024 / 2025 civiles");
    // 3761 begins in the autumn of 1 BCE: no year 0 between.
    EXPECT_EQ(YearsLabel(kHebrew, 3761),
              "Année hébr  Année civile             Année hébraïque 3761  =  -1 / 1 civiles");
    // The same overlap rule holds for a negative civil year: -1 shows 3760 and 3761.
    EXPECT_EQ(YearsLabel(kCivil, -1),
              "Année civile  Année hébr             Année civile -1  =  3760 / 3761 hébraïques");
}

TEST(CalendarSummerRemark, ThreeCases) {
    // Each test gets its own folder, so the country files written here are the only ones
    // SummerRemark can find.
    TestFolder home;
    // Tab-separated lines: the expected text shows that the second and third fields give month and
    // day, the fifth the year, and the last field picks summer (1) or winter (0). Lines end in
    // CRLF.
    home.Write("h_France.txt", "x\t3\t30\tx\t2025\t1\r\nx\t10\t26\tx\t2025\t0\r\n");
    // Belgique, listed in this file, gets the same dates as France below, though it has no file of
    // its own.
    home.Write("H_europe.txt", "Belgique\r\n");
    // The text and hint are compared whole; "\r" in the hints is their line break.
    const auto changes = SummerRemark(home.path(), kSummerModeChanges, "France", 2025);
    EXPECT_EQ(changes.text, "Heure d'été : 30/03/2025   Heure d'hiver : 26/10/2025");
    EXPECT_EQ(changes.hint, "Le tableau ci-dessous tient compte des heures d'été et d'hiver");
    EXPECT_EQ(SummerRemark(home.path(), kSummerModeChanges, "Belgique", 2025).text, changes.text);

    // 2031 has no line in h_France.txt, so the remark says there is no change and the hint asks
    // for the file to be updated.
    const auto none = SummerRemark(home.path(), kSummerModeChanges, "France", 2031);
    EXPECT_EQ(none.text, "Heures d'hiver. Il n'y a pas de chang. d'heure pour 2031");
    EXPECT_EQ(none.hint, "Pour prendre en compte des dates ultérieures\rmettre à jour le fichier \"h_France.txt\" "
                         "dans le même répertoire");

    // Japon has neither its own file nor a line in the Europe list, so winter times are stated and
    // the hint names the file to create.
    const auto missing = SummerRemark(home.path(), kSummerModeChanges, "Japon", 2025);
    EXPECT_EQ(missing.text, "Les heures indiquées sont celles d'hiver.");
    EXPECT_EQ(missing.hint, "Pour tenir compte des heures d'été pour Japon, créer un fichier\r\"h_Japon.txt\" dans le "
                            "même répertoire, à l'image par exemple du fichier \"h_France\"\r(les champs sont séparés "
                            "par des tabulations)");
    // In winter mode the file is not used, even for a country that has one.
    EXPECT_EQ(SummerRemark(home.path(), kSummerModeWinter, "France", 2025).text,
              "Les heures indiquées sont celles d'hiver.");
}

TEST(CalendarDefaults, EastWestAndNightfall) {
    // Both spellings of Paris give 5 minutes; another city, such as Lyon, gives 3.
    EXPECT_EQ(DefaultEastWestMinutes("PARIS (75)"), 5);
    EXPECT_EQ(DefaultEastWestMinutes("Paris 15e"), 5);
    EXPECT_EQ(DefaultEastWestMinutes("LYON (69)"), 3);
    // The angles follow kStarChoices in order and are compared as text, not as numbers.
    const char* angles[] = {"7.08", "8", "5.95", "6.1", "6.54", "7.12"};
    for (std::size_t i = 0; i < kStarChoices.size(); ++i) EXPECT_EQ(NightfallAngleOf(kStarChoices[i]), angles[i]);
    // An empty choice falls back to the angle of the first choice.
    EXPECT_EQ(NightfallAngleOf(""), "7.08");
}

// A window as it opens on Paris, with the usual choices.
CalculateInput Paris() {
    // The baseline of every chain test below: each case copies it and changes only the fields
    // under test, so any question it raises comes from that change.
    CalculateInput in;
    in.place.city = "PARIS (75)";
    in.place.country = "France";
    in.place.latitudeText = "48°52'N";
    in.place.longitudeText = "02°20'E";
    in.place.gmtText = "1";
    in.opinion = "Or Méïr";
    in.entryChoice = kEntryDefault;
    in.starChoice = kStarChoices[0];
    in.firstYear = 2025;
    return in;
}

// The refusals, each with its exact text; nothing is asked before them.
TEST(CalculateChain, Refusals) {
    // kind is the index of the calendar kind in the window's list; years is the year count.
    struct Case {
        const char* label;
        CalendarDirection direction;
        int kind, years;
        bool firstOnly, times;
        std::string text;
    } cases[] = {
        {"wall in Hebrew direction", kHebrew, 6, 1, false, true,
         "Il faut vous mettre sur \" Calendrier Civil --> Hébraïque \".\r"},
        {"printers in civil direction", kCivil, 4, 1, false, true,
         "Il faut vous mettre sur \" Calendrier Hébraïque  -->  Civil \".\r"},
        {"ledra in civil direction", kCivil, 10, 3, false, true, WrongDirectionMessage(kHebrew)},
        {"complete, two years", kCivil, 1, 2, false, true, kOneYearMessage},
        {"magnet, two years", kHebrew, 3, 2, false, true, kOneYearMagnetMessage},
        {"complete, firsts of months", kCivil, 1, 1, true, true, kExcelChoicesMessage},
        {"dates table without times", kCivil, 2, 1, false, false, kTimesRequiredMessage},
    };
    // With no answers given, a refusal must be the very first step, since any question would stop
    // the walk at Ask.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalculateInput in = Paris();
        in.direction = c.direction;
        in.kind = c.kind;
        in.yearCount = c.years;
        in.firstOfMonthOnly = c.firstOnly;
        in.times = c.times;
        // The empty vector means no answers have been given yet.
        const CalculateStep s = WalkCalculate(in, {});
        EXPECT_EQ(s.state, State::Refused);
        EXPECT_EQ(s.question.text, c.text);
        // Every refusal is an error box with a single OK button, so the user cannot go on past it.
        EXPECT_EQ(s.question.kind, CalendarQuestion::Kind::Error);
        EXPECT_EQ(s.question.buttons, CalendarQuestion::Buttons::Ok);
    }
    // The text calendar needs no times; a Bar-Mitsva build neither.
    CalculateInput text = Paris();
    // Times off with the default kind, which the usual-choices case shows to be the text calendar,
    // is not refused.
    text.times = false;
    EXPECT_EQ(WalkCalculate(text, {}).state, State::Run);
    CalculateInput bar = Paris();
    // Kind 2 without times is refused in the table above; the Bar-Mitsva build lifts that rule.
    bar.kind = 2;
    bar.times = false;
    bar.barMitsva = BarMitsvaBuild::Calendar;
    EXPECT_EQ(WalkCalculate(bar, {}).state, State::Run);
}

// The usual choices in Paris run at once, with the request of the window.
TEST(CalculateChain, UsualChoicesRunAtOnce) {
    // Paris with the default tossefet, stars, entry and opinion raises no question, so one walk
    // gives Run.
    CalculateInput in = Paris();
    in.yearCount = 3;
    in.firstMonth = 2;
    in.lastMonth = 11;
    in.hilloulotByConfig = true;
    // The east/west minutes go to the request itself, not to the calendar options.
    in.eastWest = 5;
    in.destination = CalendarDestination::CityFile;
    in.web = true;
    in.programFolder = "/tmp/x";
    const CalculateStep s = WalkCalculate(in, {});
    ASSERT_EQ(s.state, State::Run);
    const YearCalendarOptions& o = s.request.options;
    EXPECT_EQ(o.firstYear, 2025);
    EXPECT_EQ(o.yearCount, 3);
    EXPECT_EQ(o.firstMonth, 2);
    EXPECT_EQ(o.lastMonth, 11);
    EXPECT_TRUE(o.hilloulot);
    EXPECT_EQ(o.place.city, "PARIS (75)");
    EXPECT_EQ(o.place.longitudeText, "02°20'E");
    // 18 is the tossefet of a window opening on Paris, kept because no question changed it.
    EXPECT_EQ(o.tossefet, 18);
    // France is outside Israel, so the calendar is built for the diaspora.
    EXPECT_TRUE(o.diaspora);
    // The angle of kStarChoices[0], as NightfallAngleOf gives it.
    EXPECT_EQ(o.nightfallAngle, "7.08");
    // kind was left unset, which gives the text calendar.
    EXPECT_EQ(o.kind, CalendarKind::Text);
    EXPECT_FALSE(o.communityMode);
    EXPECT_EQ(o.programFolder, "/tmp/x");
    EXPECT_EQ(s.request.destination, CalendarDestination::CityFile);
    EXPECT_TRUE(s.request.web);
    EXPECT_EQ(s.request.eastWestMinutes, 5);
}

// Each question in its order, and what each answer leads to.
TEST(CalculateChain, QuestionsAndAnswers) {
    // Each case replays its answers in order, one per question, from the start of the walk.
    struct Case {
        const char* label;
        CalculateInput in;
        std::vector<A> answers;
        State state;
        // lastText is compared only when the walk ends on a question or a refusal.
        std::string lastText;  // the question asked last (empty: none)
        int tossefet;
    };
    CalculateInput parisWrong = Paris();
    // The longitude lacks the leading zero and the apostrophe of the usual Paris form, so the
    // Paris question is raised.
    parisWrong.place.longitudeText = "2°20E";
    CalculateInput marseille = Paris();
    marseille.place.city = "MARSEILLE (13)";
    marseille.place.latitudeText = "43°17'N";
    marseille.place.longitudeText = "05°22'E";
    // The same city in the Hebrew direction with kind 10 is not asked the Marseille question.
    CalculateInput marseilleLedra = marseille;
    marseilleLedra.direction = kHebrew;
    marseilleLedra.kind = 10;
    CalculateInput telAviv = Paris();
    // Israel raises its own tossefet question before any other.
    telAviv.place.city = "TEL-AVIV";
    telAviv.place.country = "Israël";
    CalculateInput jerusalem = telAviv;
    jerusalem.place.city = "JÉRUSALEM";
    // Jerusalem already at 40 is not asked, since Yes there would give 40 anyway.
    CalculateInput jerusalem40 = jerusalem;
    jerusalem40.tossefet = 40;
    // Outside Israel, a tossefet other than 18 raises the standard-entry question.
    CalculateInput paris15 = Paris();
    paris15.tossefet = 15;
    // Index 4 is a star choice away from the first; the walk asks about it, and its angle is 6.54.
    CalculateInput stars = Paris();
    stars.starChoice = kStarChoices[4];
    CalculateInput entry = Paris();
    entry.entryChoice = kEntryLimit20;
    // This opinion is asked about; the Beth Din opinion below is not.
    CalculateInput opinion = Paris();
    opinion.opinion = "Maguen Abraham (pavé)";
    CalculateInput beth = Paris();
    beth.opinion = "Beth Din (France)";

    // For Marseille, Yes leads to a second, informative box that needs Ok; only then does the run
    // follow with 20 minutes and no tossefet question.
    const std::vector<Case> cases = {
        {"Paris asks", parisWrong, {}, State::Ask, kParisMessage, 18},
        {"Paris OK corrects and stops", parisWrong, {A::Ok}, State::Corrected, kParisMessage, 18},
        {"Paris Cancel stops", parisWrong, {A::Cancel}, State::Stopped, kParisMessage, 18},
        {"Paris Ignore goes on", parisWrong, {A::Ignore}, State::Run, kParisMessage, 18},
        {"Marseille asks", marseille, {}, State::Ask, kMarseilleMessage, 18},
        {"Marseille Yes informs", marseille, {A::Yes}, State::Ask, kMarseilleInfo, 18},
        {"Marseille Yes: 20 minutes, no question of 18", marseille, {A::Yes, A::Ok}, State::Run, kMarseilleInfo, 20},
        {"Marseille No", marseille, {A::No}, State::Run, kMarseilleMessage, 18},
        {"Marseille Cancel", marseille, {A::Cancel}, State::Stopped, kMarseilleMessage, 18},
        {"Marseille not asked for ledra", marseilleLedra, {}, State::Run, "", 18},
        {"Israel asks 20", telAviv, {}, State::Ask, IsraelMessage(18), 18},
        {"Israel Yes gives 20", telAviv, {A::Yes}, State::Run, IsraelMessage(18), 20},
        {"Israel No keeps 18", telAviv, {A::No}, State::Run, IsraelMessage(18), 18},
        {"Israel Cancel", telAviv, {A::Cancel}, State::Stopped, IsraelMessage(18), 18},
        {"Jerusalem Yes gives 40", jerusalem, {A::Yes}, State::Run, JerusalemMessage(18), 40},
        {"Jerusalem Cancel", jerusalem, {A::Cancel}, State::Stopped, JerusalemMessage(18), 18},
        {"Jerusalem at 40 asks nothing", jerusalem40, {}, State::Run, "", 40},
        {"elsewhere 15 asks 18", paris15, {}, State::Ask, StandardEntryMessage(15), 15},
        {"elsewhere Yes gives 18", paris15, {A::Yes}, State::Run, StandardEntryMessage(15), 18},
        {"elsewhere No keeps 15", paris15, {A::No}, State::Run, StandardEntryMessage(15), 15},
        {"stars asked", stars, {}, State::Ask, StarMessage(kStarChoices[4]), 18},
        {"stars Cancel", stars, {A::Cancel}, State::Stopped, StarMessage(kStarChoices[4]), 18},
        {"stars Yes", stars, {A::Yes}, State::Run, StarMessage(kStarChoices[4]), 18},
        {"entry Cancel", entry, {A::Cancel}, State::Stopped, ChoiceMessage(kEntryLimit20), 18},
        {"entry Yes", entry, {A::Yes}, State::Run, ChoiceMessage(kEntryLimit20), 18},
        {"opinion after the second asked", opinion, {A::Cancel}, State::Stopped,
         ChoiceMessage("Maguen Abraham (pavé)"), 18},
        {"second opinion not asked", beth, {}, State::Run, "", 18},
    };
    // Each step is checked only on what its state carries: the question for Ask or Refused, the
    // tossefet for Run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CalculateStep s = WalkCalculate(c.in, c.answers);
        EXPECT_EQ(s.state, c.state);
        if (c.state == State::Ask || c.state == State::Refused) {
            EXPECT_EQ(s.question.text, c.lastText);
        }
        if (c.state == State::Run) {
            EXPECT_EQ(s.request.options.tossefet, c.tossefet);
            // The tossefet comes back both in the options and in the step, so the window can show
            // the value an answer chose.
            EXPECT_EQ(s.tossefet, c.tossefet);
        }
    }
    // Ok replaces the typed coordinates with those of Paris and returns them in the step for the
    // window to show.
    const CalculateStep corrected = WalkCalculate(parisWrong, {A::Ok});
    EXPECT_EQ(corrected.latitudeText, "48°52'N");
    EXPECT_EQ(corrected.longitudeText, "02°20'E");
    const CalculateStep m = WalkCalculate(marseille, {A::Yes, A::Ok});
    // Yes to the Marseille question sets marseilleExit in the options.
    EXPECT_TRUE(m.request.options.marseilleExit);
    // Tel-Aviv turns off the diaspora flag.
    EXPECT_FALSE(WalkCalculate(telAviv, {A::Yes}).request.options.diaspora);
    // Yes to the star question keeps the angle of that choice.
    EXPECT_EQ(WalkCalculate(stars, {A::Yes}).request.options.nightfallAngle, "6.54");
    // Every question in turn: stars, entry and opinion, in that order.
    CalculateInput all = paris15;
    all.starChoice = kStarChoices[1];
    all.entryChoice = kEntryLimit2015;
    all.opinion = "Rav Rottenberg";
    std::vector<A> answers;
    std::vector<std::string> asked;
    // Each answer is appended and the walk starts again from the beginning, as the window does
    // through its message boxes.
    CalculateStep s = WalkCalculate(all, answers);
    while (s.state == State::Ask) {
        asked.push_back(s.question.text);
        answers.push_back(A::Yes);
        s = WalkCalculate(all, answers);
    }
    EXPECT_EQ(s.state, State::Run);
    // The tossefet question comes first, then stars, entry and opinion.
    EXPECT_EQ(asked, (std::vector<std::string>{StandardEntryMessage(15), StarMessage(kStarChoices[1]),
                                               ChoiceMessage(kEntryLimit2015), ChoiceMessage("Rav Rottenberg")}));
}

TEST(CalculateChain, ChoicesFilledKindSwitchesAndPrinters) {
    // Cleared choices are filled with the defaults, and the step returns them for the window's
    // controls.
    CalculateInput empty = Paris();
    empty.opinion.clear();
    empty.entryChoice.clear();
    empty.starChoice.clear();
    CalculateStep s = WalkCalculate(empty, {});
    ASSERT_EQ(s.state, State::Run);
    EXPECT_EQ(s.opinion, "Or Méïr");
    EXPECT_EQ(s.entryChoice, kEntryDefault);
    EXPECT_EQ(s.starChoice, kStarChoices[0]);

    CalculateInput phone = Paris();
    // Kind 8 is the phone calendar: its entry is reset to the default, so the non-default entry
    // raises no question.
    phone.kind = 8;
    phone.entryChoice = kEntryLimit2040;
    s = WalkCalculate(phone, {});
    ASSERT_EQ(s.state, State::Run);  // no question on the entry: it is forced
    EXPECT_EQ(s.request.options.entryChoice, kEntryDefault);
    EXPECT_EQ(s.request.options.kind, CalendarKind::Mobile);

    CalculateInput ledra = Paris();
    ledra.direction = kHebrew;
    // Kind 9 in the Hebrew direction runs in community mode; month 13 is kept, since a Hebrew year
    // can have thirteen months.
    ledra.kind = 9;
    ledra.lastMonth = 13;
    s = WalkCalculate(ledra, {});
    ASSERT_EQ(s.state, State::Run);
    EXPECT_TRUE(s.request.options.communityMode);
    EXPECT_EQ(s.request.options.lastMonth, 13);

    CalculateInput tset = Paris();
    // Kind 11 sets admourMode and an angle of 6.54 though the star choice is the first, with no
    // star question.
    tset.kind = 11;
    s = WalkCalculate(tset, {});
    ASSERT_EQ(s.state, State::Run);
    EXPECT_TRUE(s.request.options.admourMode);
    EXPECT_EQ(s.request.options.nightfallAngle, "6.54");

    CalculateInput printers = Paris();
    printers.direction = kHebrew;
    printers.firstYear = 5785;
    printers.kind = 5;
    printers.opinion = "Rav Rottenberg";
    // Unlike the refusals above, this one comes after one answer has been given.
    s = WalkCalculate(printers, {A::Yes});
    EXPECT_EQ(s.state, State::Refused);
    EXPECT_EQ(s.question.text, kPrintersRottenbergMessage);
}

TEST(CalendarPlaceMemoryFile, ReadWriteAndPlaceholder) {
    TestFolder home;
    // Before any write there is no file, so nothing is read.
    EXPECT_FALSE(ReadCalendarPlaceMemory(home.path()));
    const CalendarPlaceMemory lyon{"LYON (69)", "France", "45°45'N", "04°51'E", "1", "Beth Din (France)"};
    ASSERT_TRUE(WriteCalendarPlaceMemory(home.path(), lyon));
    // The line holds city, country, latitude, longitude, GMT offset and opinion, then "0" and an
    // empty last field, with CRLF.
    EXPECT_EQ(home.Read("lieuinim.cal"), "LYON (69)\tFrance\t45°45'N\t04°51'E\t1\tBeth Din (France)\t0\t\r\n");
    const auto back = ReadCalendarPlaceMemory(home.path());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->place.city, "LYON (69)");
    EXPECT_EQ(back->opinion, "Beth Din (France)");
    // The placeholder line keeps the Beth Din opinion beside its AA_ city and country.
    ASSERT_TRUE(WriteCalendarPlaceMemory(home.path(), PlaceholderPlaceMemory()));
    EXPECT_EQ(home.Read("lieuinim.cal"), "AA_Ville\tAA_Pays\t0°N\t0°E\t0\tBeth Din (France)\t0\t\r\n");
    // A tab typed into a field cannot shift the others.
    ASSERT_TRUE(WriteCalendarPlaceMemory(home.path(), {"A\tB", "France", "1N", "1E", "1", "Or Méïr"}));
    EXPECT_EQ(ReadCalendarPlaceMemory(home.path())->place.country, "France");
    // A line with too few fields reads as no memory at all.
    home.Write("lieuinim.cal", "short\tline\r\n");
    EXPECT_FALSE(ReadCalendarPlaceMemory(home.path()));
}

TEST(CalendarTexts, SaveNameCaptionsAndBarMitsva) {
    // The cases show that a name never keeps a path separator or dots, and a name with nothing
    // left becomes "_".
    EXPECT_EQ(CalendarSaveName("PARIS (75)", 2025), "PARIS2025.txt");
    EXPECT_EQ(CalendarSaveName("Tel", 5785), "Tel5785.txt");
    EXPECT_EQ(CalendarSaveName("a/b/cdef", 2025), "abc2025.txt");  // never outside the folder
    EXPECT_EQ(CalendarSaveName("../..", 2025), "_2025.txt");
    EXPECT_EQ(CalendarSaveName("Besançon", 2025), "Besan2025.txt");
    // The save folder depends only on the direction: CAL_CIVL or CAL_HEBR under the given folder.
    EXPECT_EQ(CalendarSaveFolder("/p", kCivil), std::filesystem::path("/p/CAL_CIVL"));
    EXPECT_EQ(CalendarSaveFolder("/p", kHebrew), std::filesystem::path("/p/CAL_HEBR"));
    // The boolean picks the girl's caption: false a Bar-Mitsva for a boy, true a Bat-Mitsva for a
    // girl.
    EXPECT_EQ(BarMitsvaCaption(BarMitsvaBuild::Calendar, false), "Calendrier des Bar-Mitsvot pour un garçon");
    EXPECT_EQ(BarMitsvaCaption(BarMitsvaBuild::Table, true), "Tableau des Bat-Mitsvot pour une fille");
    EXPECT_EQ(CalendarWindowCaption(kCivil), "Calendrier Civil --> Hébraïque");
    // With false, the list destination reads "Fic Bar-Mitsvot", as the window shows once its times
    // box is off.
    EXPECT_STREQ(DestinationCaptionsFor(false).list, "Fic Bar-Mitsvot");
    EXPECT_STREQ(LevanaCaption(false), "Bircat Lévana Ashkénaze");
}

TEST(CalendarCities, FromThePlacesFile) {
    TestFolder home;
    // Four lines: city, empty field, country, coordinates and GMT. The second line lacks the empty
    // field, and the fourth repeats Lyon in the usual form.
    home.Write("lieu.cal",
               "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\nLYON (69)\tFrance\t45°45'N\t04°51'E\t1\r\n"
               "TEL-AVIV\t\tIsraël\t32°04'N\t34°46'E\t2\r\nLYON (69)\t\tFrance\t45°45'N\t04°51'E\t1\r\n");
    const CalendarCityList list = LoadCalendarCities(home.path(), "lieu.cal");
    // Countries come out sorted and each only once.
    EXPECT_EQ(list.countries, (std::vector<std::string>{"France", "Israël"}));
    // Lyon appears once and the cities are sorted, though the file names Lyon twice.
    EXPECT_EQ(list.CitiesOf("France"), (std::vector<std::string>{"LYON (69)", "PARIS (75)"}));
    const PlaceLine* p = list.Find("TEL-AVIV", "Israël");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->latitudeText, "32°04'N");
    EXPECT_EQ(p->gmtText, "2");
    // A file that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(LoadCalendarCities(home.path(), "lieu_all.cal").places.empty());
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// A calendar saved under an ".rtf" name is a Rich Text document, which a word
// processor opens with the accents, the tabs and the braces as typed.
TEST(CalendarTexts, RichTextDocument) {
    // é, a tab, the braces and a backslash test each escape; the Hebrew letter tests characters
    // beyond Latin-1.
    const std::vector<std::string> rtf = RtfDocumentLines({"Année\t{x}\\", "Chabbat  4 Tevet  כ"});
    // Output is one header line, one line per input line and a closing brace.
    ASSERT_EQ(rtf.size(), 4u);
    EXPECT_EQ(rtf.front().rfind("{\\rtf1\\ansi", 0), 0u);
    EXPECT_EQ(rtf[1], "Ann\\u233?e\\tab \\{x\\}\\\\\\par");
    EXPECT_EQ(rtf[2], "Chabbat  4 Tevet  \\u1499?\\par");
    EXPECT_EQ(rtf.back(), "}");
}

}  // namespace
}  // namespace almavor
