// `almavor calendar`: the text calendar of the year-calendar window for one
// place and one or more years, for scripts; the same builder.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "calendar_pages.h"
#include "calendar_run.h"
#include "cli_support.h"
#include "mobile_calendar.h"
#include "places.h"
#include "program_folder.h"
#include "year_calendar.h"

namespace almavor::cli {

// Turns the place options into a PlaceLine. CalendarCommand calls it when times are wanted, or
// when --place or --lat is given.
PlaceLine ResolvePlace(const std::filesystem::path& folder, const std::optional<std::string>& city,
                       const std::optional<std::string>& country, const std::optional<std::string>& lat,
                       const std::optional<std::string>& lon, const std::optional<std::string>& gmt);
// Turns the --opinion text into the opinion name stored in the options.
std::string KnownOpinionName(const std::string& text);

namespace {

// Every valued option is kept as raw text; the numbers are checked later by WholeNumber in
// CalendarCommand.
struct CalendarArguments {
    std::optional<std::string> year, place, country, lat, lon, gmt, opinion, count, ics, html, tossefet;
    bool hebrew = false, noTimes = false, israel = false, icsTimes = false;
};

// Reads from args[1] on, skipping the command word. The three flags set booleans, and each valued
// option takes the next argument. A repeated option keeps its last value, and an unknown one
// throws.
CalendarArguments ReadCalendarArguments(const std::vector<std::string>& args) {
    CalendarArguments a;
    const struct {
        const char* name;
        // Each entry points to a member of CalendarArguments, so one loop can fill any of the
        // eleven text fields.
        std::optional<std::string> CalendarArguments::*field;
    } valued[] = {{"--year", &CalendarArguments::year},       {"--place", &CalendarArguments::place},
                  {"--country", &CalendarArguments::country}, {"--lat", &CalendarArguments::lat},
                  {"--lon", &CalendarArguments::lon},         {"--gmt", &CalendarArguments::gmt},
                  {"--opinion", &CalendarArguments::opinion}, {"--count", &CalendarArguments::count},
                  {"--ics", &CalendarArguments::ics},         {"--html", &CalendarArguments::html},
                  {"--tossefet", &CalendarArguments::tossefet}};
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--hebrew") {
            a.hebrew = true;
            continue;
        }
        if (name == "--no-times") {
            a.noTimes = true;
            continue;
        }
        if (name == "--ics-times") {
            a.icsTimes = true;
            continue;
        }
        bool known = false;
        // The whole table is scanned even after a match; the names are distinct, so at most one
        // entry matches.
        for (const auto& v : valued) {
            if (name != v.name) continue;
            if (i + 1 >= args.size()) throw InputError{name + " : valeur manquante"};
            // ++i consumes the value. For example, "--year 2026" sets year to "2026", and the loop
            // resumes after "2026".
            a.*v.field = args[++i];
            known = true;
        }
        if (!known) throw InputError{"option « " + Excerpt(name) + " » inconnue (almavor calendar --help)"};
    }
    return a;
}


}  // namespace

// The text calendar is always returned. The iCalendar file and the web pages are only written to
// disk, each on its own option.
std::string CalendarCommand(const std::vector<std::string>& args) {
    const CalendarArguments a = ReadCalendarArguments(args);
    // --year is the only required option.
    if (!a.year) throw InputError{"--year manquant"};
    const std::filesystem::path folder = ProgramFolder();
    std::string error;
    if (!PrepareProgramFolder(folder, ShippedDataFolder(), &error)) throw InputError{error};

    YearCalendarOptions o;
    o.programFolder = folder;
    o.direction = a.hebrew ? CalendarDirection::HebrewToCivil : CalendarDirection::CivilToHebrew;
    // Hebrew years run from 1 to 25000 and civil years from -3760 to 21239. Civil year 0 is then
    // rejected, because the civil count has no year 0.
    o.firstYear = a.hebrew ? WholeNumber(*a.year, "--year", 1, 25000) : WholeNumber(*a.year, "--year", -3760, 21239);
    if (!a.hebrew && o.firstYear == 0) throw InputError{"--year : il n'y a pas d'année civile 0"};
    // Without --count, one year is built; at most 100.
    o.yearCount = a.count ? WholeNumber(*a.count, "--count", 1, 100) : 1;
    o.lastMonth = a.hebrew ? 13 : 12;
    o.times = !a.noTimes;
    // Even with --no-times, a place that is given is still resolved.
    if (o.times || a.place || a.lat) {
        o.place = ResolvePlace(folder, a.place, a.country, a.lat, a.lon, a.gmt);
        // A place given by its angles is named by them.
        if (o.place.city.empty()) o.place.city = o.place.latitudeText + " " + o.place.longitudeText;
    }
    // Without --opinion, the default of YearCalendarOptions is kept.
    if (a.opinion) o.opinion = KnownOpinionName(*a.opinion);
    // The standard entry of Chabbat of the place, as the window proposes it.
    o.diaspora = !IsIsrael(o.place.country);
    // An explicit --tossefet must lie between 4 and 40; otherwise StandardTossefet of the city and
    // country is used.
    o.tossefet = a.tossefet ? WholeNumber(*a.tossefet, "--tossefet", 4, 40)
                            : StandardTossefet(o.place.city, o.place.country);

    std::string text;
    // The text is built before the --ics and --html checks, so it is made on every successful run.
    const TextCalendar calendar = BuildTextCalendar(o);
    for (const CalendarYear& y : calendar.years)
        for (const std::string& line : y.lines) text += line + "\n";

    // --ics-times alone is rejected, since there is no file to put the times in.
    if (a.icsTimes && !a.ics) throw InputError{"--ics-times va avec --ics"};
    if (a.ics) {
        // The phone calendar of every year asked: the usual entry of Chabbat,
        // the candles, exits, fasts and notes (and the daily times with --ics-times).
        if (!o.times) throw InputError{"--ics demande les horaires (sans --no-times)"};
        // The phone options start from MobileCityOptions, then take the tossefet, direction, years
        // and last month from o, so the file spans the same years as the text.
        YearCalendarOptions phone = MobileCityOptions(o, o.place, false);
        phone.tossefet = o.tossefet;
        phone.direction = o.direction;
        phone.firstYear = o.firstYear;
        phone.yearCount = o.yearCount;
        phone.lastMonth = o.lastMonth;
        std::vector<CalendarDay> days;
        // The days of every year are joined in order into one list for a single file.
        for (const CalendarYear& y : BuildTextCalendar(phone).years) days.insert(days.end(), y.days.begin(), y.days.end());
        const std::string ics = BuildMobileICalendar(o.place, days, ICalendarChoice{a.icsTimes});
        std::string problem;
        // An empty result counts as a failure, so no file is written.
        if (ics.empty()) throw InputError{"calendrier iCalendar impossible à construire"};
        // WriteCheckedICalendar gives its reason in problem when writing fails.
        if (!WriteCheckedICalendar(*a.ics, ics, problem)) throw InputError{"calendrier iCalendar : " + problem};
    }
    if (a.html) {
        // The city's web page of each year, made as the window makes it, then
        // copied with its picture and style sheet into the folder asked, one
        // page a year ("PARIS_2026.htm").
        CalendarRunRequest request;
        // The pages use the same options as the text, sent to the city-file destination in web
        // form.
        request.options = o;
        request.destination = CalendarDestination::CityFile;
        request.web = true;
        const CalendarRunResult pages = RunPageSet(request);
        if (!pages.done) throw InputError{pages.error.empty() ? "pages web impossibles à construire" : pages.error};
        const std::filesystem::path target = *a.html;
        std::error_code error;
        std::filesystem::create_directories(target / "images", error);
        for (const std::filesystem::path& page : pages.written) {
            // Only .htm pages are copied, and not those whose grandparent folder is named Dates.
            if (page.extension() != ".htm" || page.parent_path().parent_path().filename() == "Dates") continue;
            // The copy's name adds the page's folder name to its stem; for example, PARIS.htm in
            // folder 2026 becomes PARIS_2026.htm.
            const std::string name =
                page.stem().string() + "_" + page.parent_path().filename().string() + page.extension().string();
            std::filesystem::copy_file(page, target / name, std::filesystem::copy_options::overwrite_existing, error);
            // The picture and style sheet next to each page are copied only if they exist and no
            // earlier copy failed. Every page writes them to the same place, so the last page's
            // files win.
            for (const char* extra : {"haut.gif", kCalendarStyleSheet}) {
                const std::filesystem::path file = page.parent_path() / "images" / extra;
                if (!error && std::filesystem::exists(file))
                    std::filesystem::copy_file(file, target / "images" / extra,
                                               std::filesystem::copy_options::overwrite_existing, error);
            }
            // The first failure stops the command, naming the target folder.
            if (error) throw InputError{"impossible d'écrire dans " + target.string()};
        }
    }
    return text;
}

}  // namespace almavor::cli
