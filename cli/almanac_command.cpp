// `almavor almanac`: any of the fourteen almanac tables, as the window shows it.
#include "almanac.h"
#include "cli_support.h"
#include "hebrew_calendar.h"
#include "levana_sky.h"
#include "program_folder.h"
#include "zmanim_state.h"

namespace almavor::cli {

namespace {

// Joins the command names of AllKinds() in their order, with ", " between them. The empty test
// keeps a separator off the front, so names "a" and "b" give "a, b".
std::string KindNames() {
    std::string names;
    for (const AlmanacKindInfo& k : AllKinds()) names += (names.empty() ? "" : ", ") + std::string(k.commandName);
    return names;
}

}  // namespace

// The list of table names is built again at each call through KindNames, so the help always
// matches AllKinds().
std::string AlmanacHelp() {
    return "Usage : almavor almanac TABLE [--from A] [--to A] [--count N] [--step S] [--month M] [--israel]\n"
           "                          [--sephardic] [--exact] [--houmra]\n"
           "\n"
           "Affiche une table de la fenêtre « Divers caractéristiques » telle que la fenêtre la montre.\n"
           "TABLE : " + KindNames() + ".\n"
           "  --from A    première année hébraïque (1 à 25000 ; par défaut celle de la fenêtre)\n"
           "  --to A      dernière année (types-annees, cycles-table)\n"
           "  --count N   nombre d'années (centaines d'années pour cycles-liste)\n"
           "  --step S    incrément en années\n"
           "  --month M   mois 1 à 13 (tékoufa 1 à 4 pour tekoufot), 0 = tous\n"
           "  --israel    règles d'Israël (guechamim) ou Birkat Halévana pour Israël (levana)\n"
           "  --sephardic Birkat Halévana en Israël selon la coutume sépharade\n"
           "  --exact     Birkat Halévana : heures exactes au lieu de « Nuit qui suit »\n"
           "  --houmra    Birkat Halévana : correction de l'équation du temps\n";
}

// args[0] is the command word and args[1] the table. The inputs start from the defaults of today's
// Hebrew year, the options override them, and the whole set is checked before the table is built.
// The output is the table's lines, each ending in a newline, then a blank line and the note if
// there is one. Every user error comes out as an InputError.
std::string AlmanacCommand(const std::vector<std::string>& args, const std::function<CivilDate()>& today) {
    // Fewer than two arguments means no table name was given; the message lists the known tables.
    if (args.size() < 2) throw InputError{"table manquante : " + KindNames()};
    const auto kind = KindFromCommandName(args[1]);
    if (!kind) throw InputError{"table « " + Excerpt(args[1]) + " » inconnue ; tables : " + KindNames()};

    // Today's date comes from the caller, and its Hebrew year sets the default inputs.
    const CivilDate now = today();
    CalendarState st;
    // st is later handed to the context as its calendar, so it must stay alive until
    // BuildAlmanacTable returns.
    CivilToHebrew(st, now.year, now.month, now.day);
    AlmanacInputs in = DefaultInputs(*kind, st.hebrewYear);
    AlmanacOptions options;
    // The numeric options are only collected here and applied after the loop, so their order on
    // the line does not matter; for example, --to may come before --from.
    std::optional<std::int64_t> from, to, count, step, month;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The lambda consumes the next argument by advancing the loop's i, so the value is not
        // read again as an option. A missing value or a non-integer throws, naming the option.
        const auto number = [&]() {
            if (i + 1 >= args.size()) throw InputError{a + " : valeur manquante"};
            const std::string& text = args[++i];
            std::int64_t v = 0;
            if (!ParseInteger(text, v)) throw InputError{a + " : « " + Excerpt(text) + " » n'est pas un nombre"};
            return v;
        };
        // A repeated option overwrites the earlier value, so the last one wins.
        if (a == "--from") from = number();
        else if (a == "--to") to = number();
        else if (a == "--count") count = number();
        else if (a == "--step") step = number();
        else if (a == "--month") month = number();
        else if (a == "--israel") {
            // --israel sets two things at once: it turns off the diaspora rules and turns on
            // Birkat Halévana for Israel.
            options.diaspora = false;
            options.israelLevana = true;
        } else if (a == "--sephardic") options.sephardic = true;
        else if (a == "--exact") options.exactTimes = true;
        else if (a == "--houmra") options.houmra = true;
        else throw InputError{"option « " + Excerpt(a) + " » inconnue (almavor almanac --help)"};
    }
    // The range is checked on the 64-bit value before narrowing to int32, so a huge number is
    // reported as out of bounds instead of wrapping.
    const auto year = [](const char* option, std::int64_t v) {
        if (v < kAlmanacFirstYear || v > kAlmanacLastYear)
            throw InputError{std::string(option) + " : année " + std::to_string(v) + " hors limites (" +
                             std::to_string(kAlmanacFirstYear) + " à " + std::to_string(kAlmanacLastYear) + ")"};
        return static_cast<std::int32_t>(v);
    };
    // The bounds are inclusive; for example, --month 13 passes for most tables but fails for
    // tekoufot, whose high bound is 4.
    const auto small = [](const char* option, std::int64_t v, std::int64_t low, std::int64_t high) {
        if (v < low || v > high)
            throw InputError{std::string(option) + " : " + std::to_string(v) + " hors limites (" + std::to_string(low) +
                             " à " + std::to_string(high) + ")"};
        return static_cast<int>(v);
    };
    // The bounds for count and step depend on the table kind.
    const AlmanacSpinLimits limits = SpinLimits(*kind);
    if (from) {
        in.startHebrewYear = year("--from", *from);
        // The two kinds that also take --to get their start civil year from the same conversion
        // used for the end year; the other kinds use CivilYearOfHebrew.
        in.startCivilYear = (*kind == AlmanacTableKind::YearTypes || *kind == AlmanacTableKind::CycleSeriesTable)
                                ? EndCivilYearOfHebrew(in.startHebrewYear)
                                : CivilYearOfHebrew(in.startHebrewYear);
    }
    if (to) {
        in.endHebrewYear = year("--to", *to);
        // The end civil year always comes from EndCivilYearOfHebrew, whatever the kind.
        in.endCivilYear = EndCivilYearOfHebrew(in.endHebrewYear);
    }
    if (count) in.yearCount = small("--count", *count, limits.countMin, limits.countMax);
    if (step) {
        // A read-only step accepts only its current value, so repeating the fixed increment is
        // allowed, while any other value throws before the range check.
        if (limits.incrementReadOnly && *step != in.increment)
            throw InputError{"--step : l'incrément de cette table est fixé à " + std::to_string(in.increment)};
        in.increment = small("--step", *step, limits.incrementMin, limits.incrementMax);
    }
    // 0 means all months.
    if (month) in.month = small("--month", *month, 0, *kind == AlmanacTableKind::Tekoufot ? 4 : 13);
    // The checks above look at one value at a time. CheckAlmanacInputs then judges the whole set,
    // and any message it returns becomes the error.
    if (const std::string problem = CheckAlmanacInputs(*kind, in); !problem.empty()) throw InputError{problem};

    const std::filesystem::path folder = ProgramFolder();
    std::string error;
    // The program folder is filled from the shipped data before anything reads from it; on failure
    // the reason arrives in error.
    if (!PrepareProgramFolder(folder, ShippedDataFolder(), &error)) throw InputError{error};
    AlmanacContext ctx;
    ctx.calendar = &st;
    ctx.today = now;
    ctx.programFolder = folder;
    // The sky context is built for Paris and Jerusalem with the summer-time changes.
    ctx.sky = ZmanimLevanaSky(folder, kParis, kJerusalem, kSummerModeChanges);
    const AlmanacTable table = BuildAlmanacTable(*kind, in, options, ctx);
    // A table that could not be computed carries its reason in message.
    if (!table.computed) throw InputError{table.message};
    std::string out;
    for (const std::string& l : table.lines) out += l + "\n";
    if (!table.note.empty()) out += "\n" + table.note + "\n";
    return out;
}

}  // namespace almavor::cli
