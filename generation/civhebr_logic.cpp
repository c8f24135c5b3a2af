/*
 * Holds the logic of the year-calendar window: conversion of years between the civil and Hebrew
 * counts, the summer-time remark of a country, the "Calculer" walk, the remembered place, the
 * window captions and the city list. WalkCalculate is meant to be called again and again: each
 * call replays the answers given so far, in order, and stops at the first question still
 * unanswered. It returns a question, a refusal, a stop, a corrected place or a finished
 * CalendarRunRequest. The caller appends each new answer and calls again with the same input, so
 * the questions come up in the same order each time.
 */
#include "civhebr_logic.h"

#include <algorithm>

#include "safe_file_name.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"
#include "zmanim_state.h"

namespace almavor {

namespace fs = std::filesystem;

namespace {

// Gives the position of the exact match or -1; a position of 0 means the first, standard item.
template <std::size_t N>
int IndexIn(const std::array<const char*, N>& items, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i)
        if (text == items[i]) return static_cast<int>(i);
    return -1;
}

// Folds only as many leading UTF-8 characters of text as foldedStart holds, so foldedStart must
// already be in folded form.
bool StartsWithFolded(std::string_view text, std::string_view foldedStart) {
    return FoldName(Utf8Copy(text, 1, static_cast<std::int64_t>(Utf8Length(foldedStart)))) == foldedStart;
}

// Trims and pads with zeros to two digits, e.g. " 3" gives "03".
std::string TwoDigits(const std::string& number) { return ZeroPadLeft(TrimBlanks(number), 2); }

// The day and month are padded but the year is kept as given, e.g. "3", "10", "2025" give
// "03/10/2025".
std::string ChangeDate(const std::string& day, const std::string& month, const std::string& year) {
    return TwoDigits(day) + "/" + TwoDigits(month) + "/" + year;
}

// The direction a kind must be computed in; nothing for the kinds of both.
std::optional<CalendarDirection> RequiredDirection(CalendarKind kind) {
    switch (kind) {
        case CalendarKind::PrintersFrench:
        case CalendarKind::PrintersHebrew:
        case CalendarKind::CommunityTables:
        case CalendarKind::CommunityCalendar: return CalendarDirection::HebrewToCivil;
        case CalendarKind::WallCivil:
        case CalendarKind::WallHebrew:
        case CalendarKind::Mobile:
        case CalendarKind::Nightfall: return CalendarDirection::CivilToHebrew;
        // Any kind not listed may be computed in either direction.
        default: return std::nullopt;
    }
}

// These kinds are refused in WalkCalculate unless exactly one year is asked for.
bool OneYearKind(CalendarKind kind) {
    switch (kind) {
        case CalendarKind::Complete:
        case CalendarKind::Magnet:
        case CalendarKind::PrintersFrench:
        case CalendarKind::PrintersHebrew:
        case CalendarKind::WallCivil:
        case CalendarKind::WallHebrew: return true;
        default: return false;
    }
}

// Shared ending of the three Tossefet questions: "OUI" takes the standard value, "NON" keeps the
// chosen one; "\r" separates the lines.
std::string TossefetTail(int tossefet) {
    return "\r\rCliquez sur \"OUI\" pour appliquer cette valeur standard.\r\rCliquez sur \"NON\" pour appliquer la "
           "valeur de " +
           std::to_string(tossefet) + " choisie sur la boîte \"Tossefet, entrée Chab.\"" + "\r";
}

}  // namespace

// ---------------------------------------------------------------------------
// Years.

int SkipCivilYearZero(int typed, int previous) {
    // The civil count has no year 0: a typed 0 steps to -1 when coming from a positive year and to
    // 1 otherwise.
    if (typed != 0) return typed;
    return previous > 0 ? -1 : 1;
}

int OtherCalendarYear(CalendarDirection direction, int year) {
    // Civil to Hebrew adds 3760, plus one before year 1 to make up for the missing year 0 (2025 ->
    // 5785, -1 -> 3760). Hebrew to civil is the inverse (5785 -> 2025, 3760 -> -1).
    if (direction == CalendarDirection::CivilToHebrew) return year + 3760 + (year < 1 ? 1 : 0);
    return year - 3760 - (year <= 3760 ? 1 : 0);
}

// The civil year in which the Hebrew year begins: 5786 gives 2025; a result of 0 or less is moved
// down one to skip year 0, so 3761 gives -1.
int CivilYearOfTishri(int hebrewYear) {
    const int astronomical = hebrewYear - 3761;
    return astronomical <= 0 ? astronomical - 1 : astronomical;
}

// Steps over year 0: -1 is followed by 1.
int NextCivilYear(int civilYear) { return civilYear == -1 ? 1 : civilYear + 1; }

// Civil 2025 gives "... 2025  =  5785 / 5786 hébraïques"; Hebrew 5786 gives "... 5786  =  2025 /
// 2026 civiles".
std::string YearsLabel(CalendarDirection direction, int year) {
    if (direction == CalendarDirection::CivilToHebrew) {
        const int hebrew = OtherCalendarYear(direction, year);
        return "Année civile  Année hébr             Année civile " + std::to_string(year) + "  =  " +
               std::to_string(hebrew) + " / " + std::to_string(hebrew + 1) + " hébraïques";
    }
    const int civil = CivilYearOfTishri(year);
    return "Année hébr  Année civile             Année hébraïque " + std::to_string(year) + "  =  " +
           std::to_string(civil) + " / " + std::to_string(NextCivilYear(civil)) + " civiles";
}

// Returns the remark and a second explanatory line. A fixed winter or summer mode is reported as
// such; with no summer-time table for the country, times are winter ones and the second line says
// how to add a table. When loading the dates for the year returns true, there is no change of time
// that year; otherwise both dates of change are shown.
SummerTimeRemark SummerRemark(const fs::path& folder, std::string_view mode, std::string_view country,
                              int civilYear) {
    const std::string name = TrimBlanks(country);
    if (mode == kSummerModeWinter || mode == kSummerModeSummer)
        return {std::string("Les heures indiquées sont celles ") + (mode == kSummerModeWinter ? "d'hiver." : "d'été."),
                "Mode horaire choisi dans le menu Fichier : " + std::string(mode)};
    const auto table = SummerTimeTableFile(folder, name);
    if (!table)
        return {"Les heures indiquées sont celles d'hiver.",
                "Pour tenir compte des heures d'été pour " + name + ", créer un fichier\r\"h_" + name +
                    ".txt\" dans le même répertoire, à l'image par exemple du fichier \"h_France\"\r(les champs "
                    "sont séparés par des tabulations)"};
    SummerTimeDates dates;
    if (LoadSummerTimeDates(dates, folder, kSummerModeChanges, name, civilYear))
        return {"Heures d'hiver. Il n'y a pas de chang. d'heure pour " + std::to_string(civilYear),
                "Pour prendre en compte des dates ultérieures\rmettre à jour le fichier \"" +
                    table->filename().string() + "\" dans le même répertoire"};
    return {"Heure d'été : " + ChangeDate(dates.startDay, dates.startMonth, dates.startYear) +
                "   Heure d'hiver : " + ChangeDate(dates.endDay, dates.endMonth, dates.endYear),
            "Le tableau ci-dessous tient compte des heures d'été et d'hiver"};
}

std::string NightfallAngleOf(std::string_view starChoice) {
    const int i = IndexIn(kStarChoices, starChoice);
    // kStarAngles is read at the same position as the star choice; an unknown choice falls back to
    // the first angle.
    return kStarAngles[static_cast<std::size_t>(std::max(i, 0))];
}

// ---------------------------------------------------------------------------
// "Calculer".

std::string WrongDirectionMessage(CalendarDirection required) {
    // Names the direction the window has to be switched to, in its own caption wording.
    return std::string("Il faut vous mettre sur ") +
           (required == CalendarDirection::HebrewToCivil ? "\" Calendrier Hébraïque  -->  Civil \""
                                                         : "\" Calendrier Civil --> Hébraïque \"") +
           ".\r";
}

std::string JerusalemMessage(int tossefet) {
    return "L'entrée de Chabbat spécifiques à JERUSALEM est de 40 minutes avant le coucher du Soleil." +
           TossefetTail(tossefet);
}

std::string IsraelMessage(int tossefet) {
    return "L'entrée de Chabbat standard pour les villes d'Israël est de 20 minutes avant le coucher du Soleil." +
           TossefetTail(tossefet);
}

std::string StandardEntryMessage(int tossefet) {
    return "L'entrée de Chabbat strandard est de 18 minutes avant le coucher du Soleil." + TossefetTail(tossefet);
}

std::string ChoiceMessage(std::string_view choice) {
    return "Vous avez choisi \"" + std::string(choice) + "\". Voulez-vous continuez ?";
}

std::string StarMessage(std::string_view choice) {
    return "La valeur standard pour les étoiles moyennes est à 7.08°\r\r" + ChoiceMessage(choice);
}

// Questions come in a fixed order: Paris, Marseille, the Tossefet, then the star, entry and
// opinion choices. Each answer is used by exactly one question, so a change in the input that adds
// or removes a question shifts every later answer.
CalculateStep WalkCalculate(const CalculateInput& in, const std::vector<CalendarAnswer>& answers) {
    using State = CalculateStep::State;
    using Kind = CalendarQuestion::Kind;
    using Buttons = CalendarQuestion::Buttons;
    CalculateStep step;
    step.latitudeText = in.place.latitudeText;
    step.longitudeText = in.place.longitudeText;
    step.opinion = in.opinion;
    step.entryChoice = in.entryChoice;
    step.starChoice = in.starChoice;
    step.tossefet = in.tossefet;
    // Index of the next answer in answers to replay.
    std::size_t next = 0;
    const auto refuse = [&](std::string text) {
        step.state = State::Refused;
        step.question = {Kind::Error, Buttons::Ok, std::move(text)};
        return step;
    };
    // The answer to a question already answered, or nothing (the step then asks it).
    const auto answer = [&](Kind kind, Buttons buttons, std::string text) -> std::optional<CalendarAnswer> {
        if (next < answers.size()) return answers[next++];
        step.state = State::Ask;
        step.question = {kind, buttons, std::move(text)};
        return std::nullopt;
    };
    const auto stop = [&] {
        step.state = State::Stopped;
        return step;
    };

    // An out-of-range kind index is clamped to the first or last kind.
    const auto kind = static_cast<CalendarKind>(std::clamp(in.kind, 0, static_cast<int>(kCalendarKindNames.size()) - 1));
    const bool barMitsva = in.barMitsva != BarMitsvaBuild::None;

    // The kind, its direction and its years.
    if (!barMitsva) {
        if (const auto required = RequiredDirection(kind); required && *required != in.direction)
            return refuse(WrongDirectionMessage(*required));
        if (OneYearKind(kind) && in.yearCount != 1)
            return refuse(kind == CalendarKind::Magnet ? kOneYearMagnetMessage : kOneYearMessage);
        if (kind == CalendarKind::Complete && (in.firstOfMonthOnly || in.shabbatAndFeastsOnly))
            return refuse(kExcelChoicesMessage);
        // Every kind but the text one needs the times.
        if (kind != CalendarKind::Text && !in.times) return refuse(kTimesRequiredMessage);
    }

    // Paris.
    const PlaceLine& paris = kDefaultPlace;
    // Paris with coordinates other than the standard ones: Ok puts back the standard coordinates
    // and returns Corrected at once, for the caller to show them and calculate again; Ignore goes
    // on with the typed coordinates; any other answer stops.
    if (in.place.city == paris.city &&
        (in.place.longitudeText != paris.longitudeText || in.place.latitudeText != paris.latitudeText)) {
        const auto a = answer(Kind::Confirmation, Buttons::OkCancelIgnore, kParisMessage);
        if (!a) return step;
        if (*a == CalendarAnswer::Ok) {
            step.longitudeText = paris.longitudeText;
            step.latitudeText = paris.latitudeText;
            step.state = State::Corrected;
            return step;
        }
        if (*a != CalendarAnswer::Ignore) return stop();
    }

    // Choices left empty take the first item.
    if (IndexIn(kStarChoices, step.starChoice) < 0) step.starChoice = kStarChoices[0];
    if (IndexIn(kEntryChoices, step.entryChoice) < 0) step.entryChoice = kEntryChoices[0];
    if (IndexIn(kOpinionTexts<kCalendarList>, step.opinion) < 0) step.opinion = kOpinionTexts<kCalendarList>[0];
    // The mobile kind always uses the default entry, whatever was chosen.
    if (kind == CalendarKind::Mobile) step.entryChoice = kEntryDefault;

    int tossefet = in.tossefet;
    step.diaspora = !IsIsrael(in.place.country);
    bool marseille = false;

    // Not offered for the two community kinds. Yes shows an information that also uses one answer,
    // then sets the Tossefet to 20 and the Marseille exit; No goes on; any other answer stops.
    if (StartsWithFolded(in.place.city, "MARSEILLE") && kind != CalendarKind::CommunityTables &&
        kind != CalendarKind::CommunityCalendar) {
        const auto a = answer(Kind::Confirmation, Buttons::YesNoCancel, kMarseilleMessage);
        if (!a) return step;
        if (*a == CalendarAnswer::Yes) {
            if (!answer(Kind::Information, Buttons::Ok, kMarseilleInfo)) return step;
            tossefet = 20;
            marseille = true;
        } else if (*a != CalendarAnswer::No) {
            return stop();
        }
    }

    // The Tossefet: 40 minutes in Jerusalem, 20 in the other cities of
    // Israel, 18 elsewhere; Marseille's own 20 minutes stand once chosen.
    const auto standard = [&](int value, std::string text) -> std::optional<bool> {
        const auto a = answer(Kind::Confirmation, Buttons::YesNoCancel, std::move(text));
        if (!a) return std::nullopt;
        if (*a == CalendarAnswer::Yes) tossefet = value;
        else if (*a != CalendarAnswer::No) return false;
        return true;
    };
    std::optional<bool> go = true;
    // Asked only when the chosen Tossefet differs from the usual one: with 30 chosen where the
    // usual value is 18, Yes sets 18 and No keeps 30.
    const int usual = StandardTossefet(in.place.city, in.place.country);
    switch (TossefetRuleOf(in.place.city, in.place.country)) {
        case TossefetRule::Jerusalem:
            if (tossefet != usual) go = standard(usual, JerusalemMessage(tossefet));
            break;
        case TossefetRule::Israel:
            if (tossefet != usual) go = standard(usual, IsraelMessage(tossefet));
            break;
        case TossefetRule::Elsewhere:
            // Once Marseille was accepted, its 20 minutes are not questioned.
            if (!marseille && tossefet != usual) go = standard(usual, StandardEntryMessage(tossefet));
            break;
    }
    if (!go) return step;
    if (!*go) return stop();
    step.tossefet = tossefet;

    // Choices away from the usual ones are confirmed.
    const auto confirmed = [&](std::string text) -> std::optional<bool> {
        const auto a = answer(Kind::Confirmation, Buttons::YesCancel, std::move(text));
        if (!a) return std::nullopt;
        return *a == CalendarAnswer::Yes;
    };
    // Only choices away from the first item are confirmed; for the opinion, the first two items
    // pass without a question.
    if (IndexIn(kStarChoices, step.starChoice) > 0) {
        const auto ok = confirmed(StarMessage(step.starChoice));
        if (!ok) return step;
        if (!*ok) return stop();
    }
    if (IndexIn(kEntryChoices, step.entryChoice) > 0) {
        const auto ok = confirmed(ChoiceMessage(step.entryChoice));
        if (!ok) return step;
        if (!*ok) return stop();
    }
    if (IndexIn(kOpinionTexts<kCalendarList>, step.opinion) > 1) {
        const auto ok = confirmed(ChoiceMessage(step.opinion));
        if (!ok) return step;
        if (!*ok) return stop();
    }

    // Tested on the first seven characters of the opinion, after every confirmation has been
    // given.
    if ((kind == CalendarKind::PrintersFrench || kind == CalendarKind::PrintersHebrew) &&
        Utf8Copy(step.opinion, 1, 7) == "Rav Rot")
        return refuse(kPrintersRottenbergMessage);

    // The request.
    CalendarRunRequest& r = step.request;
    YearCalendarOptions& o = r.options;
    r.icsDailyTimes = in.icsDailyTimes;
    // A civil year has 12 months and a Hebrew year up to 13; the first month is clamped to
    // 1..months and the last one never lies before the first, so 0 and 20 on a civil year give 1
    // to 12.
    const int months = in.direction == CalendarDirection::CivilToHebrew ? 12 : 13;
    o.direction = in.direction;
    o.firstYear = in.firstYear;
    // At least one year is computed even when fewer are typed.
    o.yearCount = std::max(1, in.yearCount);
    o.firstMonth = std::clamp(in.firstMonth, 1, months);
    o.lastMonth = std::clamp(in.lastMonth, o.firstMonth, months);
    o.firstOfMonthOnly = in.firstOfMonthOnly;
    o.shabbatAndFeastsOnly = in.shabbatAndFeastsOnly;
    o.readings = in.readings;
    o.times = in.times;
    // Either flag turns the hilloulot on.
    o.hilloulot = in.hilloulot || in.hilloulotByConfig;
    o.sephardicLevana = in.sephardicLevana;
    o.showOpinion = in.showOpinion;
    o.allShabbatEntries = in.allShabbatEntries;
    o.place = in.place;
    o.place.latitudeText = step.latitudeText;
    o.place.longitudeText = step.longitudeText;
    o.opinion = step.opinion;
    o.mainOpinion = in.mainOpinion;
    o.entryChoice = step.entryChoice;
    // The nightfall kind is fixed at 6.54°; the others take the angle of the star choice.
    o.nightfallAngle = kind == CalendarKind::Nightfall ? "6.54" : NightfallAngleOf(step.starChoice);
    // An empty choice leaves the default hamets method.
    if (!in.hametsChoice.empty()) o.hametsMethod = in.hametsChoice;
    o.tossefet = tossefet;
    o.diaspora = step.diaspora;
    o.marseilleExit = marseille;
    o.communityMode = kind == CalendarKind::CommunityTables || kind == CalendarKind::CommunityCalendar;
    o.admourMode = kind == CalendarKind::Nightfall;
    // Bar-Mitsva builds are computed as the text kind whatever kind was picked.
    o.kind = barMitsva ? CalendarKind::Text : kind;
    o.summerTimeMode = in.summerTimeMode;
    o.programFolder = in.programFolder;
    r.destination = in.destination;
    r.web = in.web;
    r.barMitsva = in.barMitsva;
    r.girl = in.girl;
    r.eastWestMinutes = in.eastWest;
    step.state = State::Run;
    return step;
}

// ---------------------------------------------------------------------------
// Place memory.

CalendarPlaceMemory PlaceholderPlaceMemory() {
    return {"AA_Ville", "AA_Pays", "0°N", "0°E", "0", kOpinionBethDin};
}

// The file is found without regard to case and only its first line is read; fewer than six tab
// fields, an empty or unreadable file or a missing one give nothing, and any extra fields are
// ignored.
std::optional<CalendarPlaceMemory> ReadCalendarPlaceMemory(const fs::path& folder) {
    const auto path = FindFileNoCase(folder, kCalendarPlaceFile);
    if (!path) return std::nullopt;
    const auto lines = ReadTextLines(*path);
    if (!lines || lines->empty()) return std::nullopt;
    const std::vector<std::string> f = SplitFields(lines->front(), '\t');
    if (f.size() < 6) return std::nullopt;
    return CalendarPlaceMemory{f[0], f[1], f[2], f[3], f[4], f[5]};
}

std::string FormatCalendarPlaceMemory(const CalendarPlaceMemory& m) {
    std::string line;
    const PlaceLine& p = m.place;
    // The fields are written in the order the reader expects; tabs and line breaks are dropped so
    // each field stays one field.
    for (const std::string* field : {&p.city, &p.country, &p.latitudeText, &p.longitudeText, &p.gmtText, &m.opinion}) {
        std::string clean;
        for (char c : *field)
            if (c != '\t' && c != '\r' && c != '\n') clean += c;  // one field stays one field
        line += clean + "\t";
    }
    // A seventh field "0" follows; the reader uses only the first six.
    return line + "0\t";
}

bool WriteCalendarPlaceMemory(const fs::path& folder, const CalendarPlaceMemory& memory) {
    return WriteTextLines(folder / kCalendarPlaceFile, {FormatCalendarPlaceMemory(memory)});
}

std::string CalendarSaveName(std::string_view city, int year) {
    // The first five characters of the city, made fit for a file name, then the year: Paris and
    // 5786 give "Paris5786.txt" when nothing needs replacing.
    return SafeFileName(Utf8Copy(city, 1, 5)) + std::to_string(year) + ".txt";
}

fs::path CalendarSaveFolder(const fs::path& programFolder, CalendarDirection direction) {
    // Each direction keeps its saved calendars in its own folder.
    return programFolder / (direction == CalendarDirection::CivilToHebrew ? "CAL_CIVL" : "CAL_HEBR");
}

// ---------------------------------------------------------------------------
// Captions.

std::string BarMitsvaCaption(BarMitsvaBuild build, bool girl) {
    // e.g. a table for a girl gives "Tableau des Bat-Mitsvot pour une fille".
    return std::string(build == BarMitsvaBuild::Table ? "Tableau" : "Calendrier") + " des Ba" + (girl ? "t" : "r") +
           (girl ? "-Mitsvot pour une fille" : "-Mitsvot pour un garçon");
}

std::string CalendarWindowCaption(CalendarDirection direction) {
    return direction == CalendarDirection::CivilToHebrew ? "Calendrier Civil --> Hébraïque"
                                                         : "Calendrier Hébraïque --> Civil";
}

DestinationCaptions DestinationCaptionsFor(bool times) {
    // The two destination captions depend on whether times are computed.
    return times ? DestinationCaptions{"Fic ville ci-dessus", "Fic liste Willefr.cal"}
                 : DestinationCaptions{"Fic sans horaires", "Fic Bar-Mitsvot"};
}

const char* LevanaCaption(bool sephardic) {
    return sephardic ? "Bircat Lévana Sépharade" : "Bircat Lévana Ashkénaze";
}

// ---------------------------------------------------------------------------
// Cities.

std::vector<std::string> CalendarCityList::CitiesOf(std::string_view country) const {
    return PlaceCities(places, country);
}

const PlaceLine* CalendarCityList::Find(std::string_view city, std::string_view country) const {
    return FindPlace(places, city, country);
}

CalendarCityList LoadCalendarCities(const fs::path& folder, std::string_view cityFileName) {
    CalendarCityList list;
    // Only the all-places name selects that file; any other name falls back to the usual places
    // file.
    const std::string name = cityFileName == kAllPlacesFile ? kAllPlacesFile : kPlacesFile;
    const auto path = FindFileNoCase(folder, name);
    // A missing file gives an empty list with no countries.
    if (!path) return list;
    list.places = ReadPlacesFile(*path);
    // The GMT text is cut to ten characters before the countries are gathered.
    for (PlaceLine& p : list.places) p.gmtText = Utf8Copy(p.gmtText, 1, 10);
    list.countries = PlaceCountries(list.places);
    return list;
}

}  // namespace almavor
