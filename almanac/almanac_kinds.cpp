// The fourteen kinds: their texts, inputs, defaults, limits and save names,
// the common heading, and the dispatcher.
#include <algorithm>
#include <cctype>

#include "almanac.h"
#include "almanac_common.h"
#include "civil_calendar.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "text_pad.h"

namespace almavor {
namespace {

using K = AlmanacTableKind;
using U = AlmanacInputUse;

// Indexed by the enum value in KindInfo, so the entries must stay in the order of
// AlmanacTableKind; fields follow AlmanacKindInfo's order (command, menu, title, prefix, fixed
// name, save folder, web folder, head, tail, marker, plural title, year title, keys, inputs,
// dated, landscape, indent). Only the last three kinds have fixed save names.
constexpr std::array<AlmanacKindInfo, kAlmanacKindCount> kKinds{{
    {K::Moladot, "moladot", "Moladot                  ( Lunaisons )",
     "DATES ET HEURES DES   MOLADOT   (Lunaisons)", "MOLAD_", "", "MOLAD", "MOLAD", "fic_dm1.htm", "fic_dm2.htm",
     "Moladot de<BR>", "Moladot pour les années ", "Moladot pour l'année ", {"Molad@", "", "", ""}, U::Month, true,
     false, 0},
    {K::Tekoufot, "tekoufot", "Tékoufot                ( Les 4 saisons )",
     "DATES ET HEURES DES  TEKOUFOT  (Les 4 saisons)", "TEKOUFOT_", "", "TEKOUFOT", "TEKOUFOT", "fic_dt1.htm",
     "fic_dt2.htm", "Tékoufot de<BR>", "Tékoufot pour les années ", "Tékoufa : Année ", {"koufa@", "", "", ""},
     U::Tekufa, true, false, 0},
    {K::RochHodech, "roch-hodech", "Rachè-'Hodachim  ( Le début du mois )",
     "DATES DE ROCH 'HODECH  (Le début du mois)", "R-HODECH_", "", "ROCHODEC", "ROCHODEC", "fic_dr1.htm",
     "fic_dr2.htm", "Rachei 'Hodachim de<BR>", "Roch Hodech pour les années ", "Roch Hodech de l'année ",
     {"Roch-Hodech@", "", "", ""}, U::Month, true, false, 0},
    {K::BirkatHalevana, "levana", "Birkat Halevana     ( Prière en présence de la lune )",
     "DATES ET HEURES DE  BIRKAT HALEVANA  (Prière en présence de la lune)", "B-LEVANA_", "", "LEVANA", "LEVANA",
     "fic_dl1.htm", "fic_dl2.htm", "Bircat Halévana de<BR>", "", "", {"Birkat Halevana@", "", "", ""}, U::Month,
     true, false, 0},
    {K::BirkatHahama, "hahama", "Birkat Ha'hama      ( Bénédiction du cycle solaire )",
     "DATES ET HEURES DE  BIRKAT HA'HAMA  (Bénédiction du cycle solaire)", "B-HAHAMA_", "", "HAHAMA", "HAHAMA",
     "fic_dh1.htm", "fic_dh2.htm", "Bircat Hahama de<BR>", "", "", {"Birkat Ha'hama@", "", "", ""}, U::Increment,
     false, false, 0},
    {K::GuechamimTal, "guechamim", "Guéchamim/Tal     ( Prière pour la pluie ou la rosée) ",
     "DATES DE CHEELAT GUECHAMIM ou du TIKOUN HATAL (Prière pour la pluie ou la rosée)", "GUECHAMIM_", "",
     "GUECHAMIM", "GUECH", "fic_dg1.htm", "fic_dg2.htm", "Chéélat Guéchamim de<BR>", "", "",
     {"chamime@", "", "", ""}, U::Increment, true, false, 0},
    {K::ForbiddenMarriages, "mariages", "Dates de mariages interdites", "DATES DES MARIAGES INTERDITS",
     "MARIAGE_INT_", "", "MARIAGE", "MARIAGE", "fic_dr1.htm", "fic_dr2.htm", "Rachei 'Hodachim de<BR>",
     "Mariages interdits pour les années ", "Mariages interdits pour l'année ", {"", "", "", ""}, U::Increment,
     true, false, 0},
    {K::CemeteryVisits, "visites", "Dates de visites au cimetière",
     "DATES DES VISITES AU CIMETIERE (Selon les coutumes)", "VISITE_", "", "VISITE", "VISITE", "fic_dr1.htm",
     "fic_dr2.htm", "Rachei 'Hodachim de<BR>", "Dates des visites au cimetière pour pour les années ",
     "Dates des visites au cimetière pour l'année ", {"", "", "", ""}, U::Increment, true, false, 0},
    {K::ForbiddenVisits, "visites-interdites", "Dates interdites de visite au cimetière",
     "PERIODES OU LES VISITES AU CIMETIERE SONT INTERDITES", "VISITE_INT_", "", "VISITE_INT", "VISITE_INT",
     "fic_dr1.htm", "fic_dr2.htm", "Rachei 'Hodachim de<BR>", "", "", {"", "", "", ""}, U::None, true, false, 0},
    {K::TypesTable, "types", "Tableau de types", "TABLEAU DE TYPES (Simane)", "TYPE-ANNEE_", "", "TABLEAUTYPES",
     "", "", "", "", "", "", {"@Type de l'ann", "@Cycle lunaire@", "@Cycle solaire@", ""}, U::Increment, false, true,
     0},
    {K::YearTypes, "types-annees", "Types des années", "TYPES DES ANNEES (Simane)", "TYPE-ANNEE_", "",
     "TABLEAUTYPES", "", "", "", "", "", "", {"@Type de l'ann", "", "", ""}, U::EndYears, false, false, 8},
    {K::Series61, "series", "Les 61 séries", "LES 61 SERIES", "", "SERIE_.txt", "SERIES", "", "", "", "", "", "",
     {"rie@", "@Cycle lunaire@", "", ""}, U::None, false, true, 0},
    {K::CycleSeriesTable, "cycles-table", "Tableau cycles / séries", "TABLEAU DES ANNEES / CYCLES / SERIES)", "",
     "TA_CY_SE.txt", "SERIES", "", "", "", "", "", "", {"rie@", "@Cycle lunaire@", "", ""}, U::EndYears, false,
     false, 0},
    {K::CycleSeriesList, "cycles-liste", "Liste cycles / séries", "LISTE DES ANNEES / CYCLES / SERIES", "",
     "LI_CY_SE.txt", "SERIES", "", "", "", "", "", "", {"rie@", "@Cycle lunaire@", "", ""}, U::Count, false, false,
     0},
}};

}  // namespace

const std::array<AlmanacKindInfo, kAlmanacKindCount>& AllKinds() noexcept { return kKinds; }

// A plain array lookup: the kind's numeric value is its position in kKinds.
const AlmanacKindInfo& KindInfo(AlmanacTableKind kind) noexcept { return kKinds[static_cast<int>(kind)]; }

// Linear search on the exact command name, first match wins; an unknown name gives nullopt.
std::optional<AlmanacTableKind> KindFromCommandName(std::string_view name) noexcept {
    for (const AlmanacKindInfo& k : kKinds)
        if (k.commandName == name) return k.kind;
    return std::nullopt;
}

// Skips civil year 0: Hebrew 3760 gives -1 and 3761 gives 1; 5785 gives 2025 and year 1 gives
// -3760.
std::int32_t CivilYearOfHebrew(std::int32_t h) noexcept { return h <= 3760 ? h - 3761 : h - 3760; }

// The Hebrew year already in the box tells which side of the missing year 0 the civil year lies
// on; civil -1 with a box year of 3760 gives back 3760.
std::int32_t HebrewYearOfCivil(std::int32_t c, std::int32_t hebrewYearInBox) noexcept {
    return hebrewYearInBox <= 3760 ? c + 3761 : c + 3760;
}

// The current year is clamped to 1..25000 first, so defaults always start inside the accepted
// range.
AlmanacInputs DefaultInputs(AlmanacTableKind kind, std::int32_t h) {
    h = std::clamp(h, kAlmanacFirstYear, kAlmanacLastYear);
    AlmanacInputs in;
    in.startHebrewYear = h;
    in.startCivilYear = CivilYearOfHebrew(h);
    in.yearCount = 1;
    in.increment = 1;
    in.month = 0;
    switch (kind) {
    case K::BirkatHahama:
        // Birkat Ha'hama ignores the current year: it starts at 5600 (civil 1840) and steps 28
        // years, 500 times.
        in.startHebrewYear = 5600;
        in.startCivilYear = 1840;
        in.yearCount = 500;
        in.increment = 28;
        break;
    case K::TypesTable:
        in.yearCount = 30;
        break;
    case K::YearTypes: {
        // Rounds down to the decade and goes 99 years back: 5785 gives 5780 - 99 = 5681, so the
        // run is 5681 to 5880 (200 years), cut at 25000.
        std::int32_t s = h - (h % 10) - 99;
        if (s < kAlmanacFirstYear) s = kAlmanacFirstYear;  // the first decade of the count
        in.startHebrewYear = s;
        // Uses the end-box rule (Hebrew - 3760) rather than CivilYearOfHebrew, so a start at year
        // 1 shows -3759 here instead of -3760.
        in.startCivilYear = s - 3760;
        in.endHebrewYear = std::min<std::int32_t>(s + 199, kAlmanacLastYear);
        in.endCivilYear = EndCivilYearOfHebrew(in.endHebrewYear);
        break;
    }
    // Fixed run from year 1 to 6119; the civil values follow the end-box rule (1 - 3760, 6119 -
    // 3760).
    case K::CycleSeriesTable:
        in.startHebrewYear = 1;
        in.startCivilYear = -3759;
        in.endHebrewYear = 6119;
        in.endCivilYear = 2359;
        break;
    case K::CycleSeriesList:
        in.startHebrewYear = 1;
        in.startCivilYear = -3759;
        // For this kind the count is in hundreds of years (see its label), so 60 means 6000 years.
        in.yearCount = 60;
        break;
    default:
        break;
    }
    return in;
}

// Fills a kind's slot with its defaults only on first use; later calls return the stored values,
// so the current year given at the first opening is the one that counts. The reference points into
// the memory object and stays valid while it lives.
AlmanacInputs& AlmanacInputsMemory::For(AlmanacTableKind kind, std::int32_t currentHebrewYear) {
    std::optional<AlmanacInputs>& slot = kinds[static_cast<int>(kind)];
    if (!slot) slot = DefaultInputs(kind, currentHebrewYear);
    return *slot;
}

// Overwrites the stored values whatever they were and returns the slot itself.
AlmanacInputs& AlmanacInputsMemory::Reset(AlmanacTableKind kind, std::int32_t currentHebrewYear) {
    kinds[static_cast<int>(kind)] = DefaultInputs(kind, currentHebrewYear);
    return *kinds[static_cast<int>(kind)];
}

// Birkat Ha'hama's increment is pinned to 28 and read-only; the year boxes of the end-year and
// list kinds move by 10, 361 and 19 years; Birkat Ha'hama and the types table allow a count up to
// 25000.
AlmanacSpinLimits SpinLimits(AlmanacTableKind kind) noexcept {
    AlmanacSpinLimits l;
    switch (kind) {
    case K::BirkatHahama:
        l.countMax = kAlmanacLastYear;
        l.incrementMin = l.incrementMax = 28;
        l.incrementReadOnly = true;
        break;
    case K::YearTypes: l.yearStep = 10; break;
    case K::CycleSeriesTable: l.yearStep = 361; break;
    case K::CycleSeriesList:
        l.yearStep = 19;
        l.countMax = 100;
        break;
    case K::TypesTable: l.countMax = kAlmanacLastYear; break;
    default: break;
    }
    return l;
}

// End-year kinds return their end year; the others compute first + (count - 1) x increment in 64
// bits, with count and increment floored at 1 and the result capped at 1e9 so the cast to 32 bits
// cannot overflow. Example: 5785, count 6, increment 1 gives 5790.
std::int32_t LastYearOfRun(AlmanacTableKind kind, const AlmanacInputs& in) noexcept {
    if (kind == K::YearTypes || kind == K::CycleSeriesTable) return in.endHebrewYear;
    const std::int64_t last =
        static_cast<std::int64_t>(in.startHebrewYear) + static_cast<std::int64_t>(std::max(in.yearCount, 1) - 1) *
                                                            std::max(in.increment, 1);
    return static_cast<std::int32_t>(std::min<std::int64_t>(last, 1'000'000'000));
}

// Checks run in a fixed order and the first failure is returned, so at most one message is given.
std::string CheckAlmanacInputs(AlmanacTableKind kind, const AlmanacInputs& in) {
    const auto outside = [](std::int64_t y) { return y < kAlmanacFirstYear || y > kAlmanacLastYear; };
    const std::string range = " (années hébraïques " + std::to_string(kAlmanacFirstYear) + " à " +
                              std::to_string(kAlmanacLastYear) + ")";
    // These two kinds take no typed input and are never refused.
    if (kind == K::ForbiddenVisits || kind == K::Series61) return {};
    if (outside(in.startHebrewYear))
        return "Année hébraïque " + std::to_string(in.startHebrewYear) + " hors limites" + range;
    if (kind == K::YearTypes || kind == K::CycleSeriesTable) {
        if (outside(in.endHebrewYear))
            return "Année hébraïque fin " + std::to_string(in.endHebrewYear) + " hors limites" + range;
        if (in.endHebrewYear < in.startHebrewYear) return std::string(kEndBeforeStartMessage);
        return {};
    }
    if (in.yearCount < 1) return "Nombre d'années " + std::to_string(in.yearCount) + " invalide (au moins 1)";
    if (in.increment < 1) return "Incrément " + std::to_string(in.increment) + " invalide (au moins 1)";
    // The list's count is in hundreds, 1 to 100; its last year is not checked.
    if (kind == K::CycleSeriesList) {
        if (in.yearCount > 100) return "Nombre de centaines d'années " + std::to_string(in.yearCount) + " invalide (1 à 100)";
        return {};
    }
    // These runs stop by themselves at the last year.
    if (kind == K::BirkatHahama || kind == K::TypesTable) return {};
    // The month index must fit the thirteen-month combo (0 meaning all).
    if (kind == K::Moladot || kind == K::RochHodech || kind == K::BirkatHalevana) {
        if (in.month < 0 || in.month > 13) return "Mois " + std::to_string(in.month) + " invalide (0 à 13)";
    }
    if (kind == K::Tekoufot && (in.month < 0 || in.month > 4))
        return "Tékoufa " + std::to_string(in.month) + " invalide (0 à 4)";
    // Catches runs that pass the year limit: start 24990, count 20, increment 1 gives 25009 and is
    // refused.
    if (outside(LastYearOfRun(kind, in)))
        return "Dernière année " + std::to_string(LastYearOfRun(kind, in)) + " hors limites" + range;
    return {};
}

// Kinds other than these two get empty captions, which hides the pair. For Birkat Halévana the
// second box starts checked and its caption follows its state.
LinkedCaptions LinkedCheckBoxCaptions(AlmanacTableKind kind, bool box2Checked) noexcept {
    if (kind == K::GuechamimTal) return {"En Diaspora", "En Erets Israël", false};
    if (kind == K::BirkatHalevana)
        return {"Selon la coutume Sépharade",
                box2Checked ? "Indique 'Début ou fin de la nuit'" : "Indique l'heure exacte des limites", true};
    return {};
}

AlmanacLabels InputLabels(AlmanacTableKind kind) {
    AlmanacLabels l;
    if (kind == K::Moladot) l.month = "Molad du mois";
    if (kind == K::Tekoufot) l.month = "      Tékoufa";
    if (kind == K::YearTypes || kind == K::CycleSeriesTable) l.firstYear = "Année hébr début";
    if (kind == K::CycleSeriesList) l.count = "Nbr de centaines d'années ";
    return l;
}

// The item index is the month or tekufa number: 6 is Adar, 7 Adar II, and for tekufot 1 Tichri to
// 4 Tamouz; 0 is the "all" item.
std::vector<std::string> MonthChoices(AlmanacTableKind kind) {
    if (kind == K::Tekoufot) return {"Les 4 Tékoufot", "Tichri", "Tévet", "Nissan", "Tamouz"};
    return {"Tous les mois", "Tichri", "Hechvan", "Kislev", "Tevet",  "Chevat", "Adar",   "Adar II",
            "Nissan",        "Iyar",   "Sivan",   "Tamouz", "Av",     "Eloul"};
}

// A fixed name wins; otherwise prefix + first year, plus "_" + last year when the run has more
// than one year (for year types, when the end differs from the start), plus "_valeurs" for exact
// Levana times. Example: moladot 5785, 6 years gives MOLAD_5785_5790.txt.
std::string SaveFileName(AlmanacTableKind kind, const AlmanacInputs& in, bool exactLevanaTimes) {
    const AlmanacKindInfo& k = KindInfo(kind);
    if (!k.fixedSaveName.empty()) return std::string(k.fixedSaveName);
    std::string name = std::string(k.savePrefix) + std::to_string(in.startHebrewYear);
    const std::int32_t last = LastYearOfRun(kind, in);
    if (kind == K::YearTypes) {
        if (last != in.startHebrewYear) name += "_" + std::to_string(last);
    } else if (in.yearCount > 1) {
        name += "_" + std::to_string(last);
    }
    if (kind == K::BirkatHalevana && exactLevanaTimes) name += "_valeurs";
    return name + ".txt";
}

std::filesystem::path SavePath(const std::filesystem::path& programFolder, AlmanacTableKind kind,
                               const AlmanacInputs& in, bool exactLevanaTimes) {
    return programFolder / std::string(KindInfo(kind).saveFolder) / SaveFileName(kind, in, exactLevanaTimes);
}

// The earlier civil year is c - 1, except that c = 1 gives "-1" because there is no year 0: 5785
// with 2025 gives "2024 / 2025".
std::string YearCorrespondenceLabel(std::int32_t h, std::int32_t c, bool english) {
    const std::string before = c == 1 ? "-1" : std::to_string(c - 1);
    return std::string(english ? "Jewish year " : "Année hébraïque ") + std::to_string(h) +
           (english ? " Corresponding aux années civiles " : " Correspond aux années civiles ") + before + " / " +
           std::to_string(c);
}

// StateKeeper restores the engine's date on return, since the conversion moves it to today; the
// weekday is cut to its first three UTF-8 characters.
std::string TodayLabel(CalendarState& st, const CivilDate& today) {
    StateKeeper keep(st);
    CivilToHebrew(st, today.year, today.month, today.day);
    const std::string weekday = Utf8Copy(weekdayNames[st.weekday], 1, 3);
    return "Aujourd'hui " + weekday + " " + std::to_string(st.civilDay) + " " +
           std::string(civilMonthNames[st.civilMonth]) + " " + std::to_string(HistoricalYear(st.civilYear)) + " = " +
           std::to_string(st.hebrewDay) + " " + TrimEnd(almanac_detail::MonthName(st.hebrewYear, st.hebrewMonth)) +
           " " + std::to_string(st.hebrewYear);
}

// Inputs are checked before the engine is touched; a refused table has computed false and the
// reason in message. Without a calendar in the context, a local one serves for this call, and
// StateKeeper restores whichever state is used once the build returns.
AlmanacTable BuildAlmanacTable(AlmanacTableKind kind, const AlmanacInputs& in, const AlmanacOptions& o,
                               AlmanacContext& ctx) {
    AlmanacTable refused;
    refused.message = CheckAlmanacInputs(kind, in);
    if (!refused.message.empty()) return refused;
    CalendarState local;
    if (ctx.calendar == nullptr) ctx.calendar = &local;
    StateKeeper keep(*ctx.calendar);
    AlmanacTable t;
    switch (kind) {
    case K::Moladot: t = BuildMoladot(in, o, ctx); break;
    case K::Tekoufot: t = BuildTekoufot(in, o, ctx); break;
    case K::RochHodech: t = BuildRochHodech(in, o, ctx); break;
    case K::BirkatHalevana: t = BuildBirkatHalevana(in, o, ctx); break;
    case K::BirkatHahama: t = BuildBirkatHahama(in, o, ctx); break;
    case K::GuechamimTal: t = BuildGuechamimTal(in, o, ctx); break;
    case K::ForbiddenMarriages: t = BuildForbiddenMarriages(in, o, ctx); break;
    case K::CemeteryVisits: t = BuildCemeteryVisits(in, o, ctx); break;
    case K::ForbiddenVisits: t = BuildForbiddenVisits(in, o, ctx); break;
    case K::TypesTable: t = BuildTypesTable(in, o, ctx); break;
    case K::YearTypes: t = BuildYearTypes(in, o, ctx); break;
    case K::Series61: t = BuildSeries61(in, o, ctx); break;
    case K::CycleSeriesTable: t = BuildCycleSeriesTable(in, o, ctx); break;
    case K::CycleSeriesList: t = BuildCycleSeriesList(in, o, ctx); break;
    }
    // The context must not keep pointing at the local state, which dies on return.
    if (ctx.calendar == &local) ctx.calendar = nullptr;
    return t;
}


namespace almanac_detail {

bool IsLeap(std::int32_t y) {
    // Leap when (7y + 1) mod 19 is below 7; the second "+ 19, % 19" keeps the remainder
    // non-negative for negative years. Year 3 gives 22 mod 19 = 3, leap; year 1 gives 8, common.
    const std::int64_t r = ((7 * static_cast<std::int64_t>(y) + 1) % 19 + 19) % 19;
    return r < 7;
}

std::string_view MonthName(std::int32_t hebrewYear, int month) {
    // Months outside 1..13 give an empty name.
    if (month < 1 || month > 13) return "";
    // In a common year month 6 is plain "Adar", padded to 7 like the table's names.
    if (month == kAdarI && !IsLeap(hebrewYear)) return "Adar   ";
    return hebrewMonthNamesLeap[month];
}

std::string Upper(std::string_view s) {
    std::string out(s);
    // Byte by byte through unsigned char; in the default C locale only ASCII letters change, so
    // accented UTF-8 bytes stay as they are.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string UpperMonthName(std::int32_t hebrewYear, int month) { return Upper(TrimEnd(MonthName(hebrewYear, month))); }

void ToCivil(CalendarState& st, std::int32_t year, int month, std::int32_t day) { HebrewToCivil(st, year, month, day); }

// Four padded columns of 9, 4, 10 and 5 characters; years up to 0 are shown one lower.
std::string DateColumns(const CalendarState& st) {
    return Text(weekdayNames[st.weekday], 9) + Text(st.civilDay, 4) + Text(civilMonthNames[st.civilMonth], 10) +
           Text(Shown(st.civilYear), 5);
}

// Four lines: a ruler of "=" ending in B"H, the kind's title, a summary of the inputs, and a ruler
// ending in the signature; the ruler width is the longer of summary and title, counted in UTF-8
// characters.
std::vector<std::string> Heading(AlmanacTableKind kind, const AlmanacInputs& in, const AlmanacOptions& o) {
    const AlmanacKindInfo& k = KindInfo(kind);
    const AlmanacLabels l = InputLabels(kind);
    std::string summary;
    const auto part = [&](const std::string& label, int width, const std::string& value) {
        summary += Utf8Copy(label, 1, width) + ": " + value + "  ";
    };
    // Fixed-text kinds show no input values at all.
    if (k.inputs != AlmanacInputUse::None) {
        part(l.firstYear, 9, std::to_string(in.startHebrewYear));
        part(l.firstCivil, 9, std::to_string(in.startCivilYear));
    }
    // Only this kind shows end years; every other kind with inputs, year types included, ends its
    // summary with the count.
    if (kind == K::CycleSeriesTable) {
        part(l.endYear, 19, std::to_string(in.endHebrewYear));
        part(l.endCivil, 19, std::to_string(in.endCivilYear));
    } else if (k.inputs != AlmanacInputUse::None) {
        if (k.inputs == AlmanacInputUse::Month || k.inputs == AlmanacInputUse::Tekufa) {
            const std::vector<std::string> items = MonthChoices(kind);
            // An out-of-range month index shows an empty item instead of failing.
            const std::string item =
                in.month >= 0 && in.month < static_cast<int>(items.size()) ? items[in.month] : std::string();
            part(l.month, 15, item);
        }
        summary += "   " + Utf8Copy(l.count, 1, 16) + ": " + std::to_string(in.yearCount);
    }
    const std::size_t width = std::max(Utf8Length(summary), Utf8Length(k.title));
    std::string ruler(width, '=');
    std::string top = ruler;
    // The last five ruler characters become B"H==; a ruler under 5 characters stays plain.
    if (width >= 5) top = ruler.substr(0, width - 5) + "B\"H==";
    std::string bottom = ruler;
    // The signature is padded and cut to exactly 9 characters and replaces the ruler's tail; the
    // default "Almavor  " is already 9 long.
    if (width >= 9) bottom = ruler.substr(0, width - 9) + Utf8Copy(PadRight(o.signature, 9), 1, 9);
    return {std::string(kLinePrefix) + top, std::string(kLinePrefix) + std::string(k.title),
            std::string(kLinePrefix) + summary, std::string(kLinePrefix) + bottom};
}

// The options are not used here.
void AddYear(AlmanacTable& table, const AlmanacOptions& o, std::int32_t year, std::vector<std::string> lines) {
    (void)o;
    // The page must take its copy before the lines are moved into the table, or it would receive
    // moved-from strings.
    table.pages.push_back({year, lines});
    for (std::string& l : lines) table.lines.push_back(std::move(l));
}

}  // namespace almanac_detail
}  // namespace almavor
