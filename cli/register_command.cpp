// `almavor register` and `almavor anniversary`: the family registers from a
// script, over the same files as the register window.
#include <algorithm>
#include <ostream>
#include <system_error>

#include "cli_support.h"
#include "family_register.h"
#include "family_rules.h"
#include "program_folder.h"
#include "text_pad.h"

namespace almavor::cli {
namespace {

// Month 0 means no date and gives an empty field. There is no zero padding, so 5 March 2024 prints
// "2024-3-5".
std::string IsoDate(const CivilDate& d) {
    if (d.month == 0) return "";
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// Same format as IsoDate for Hebrew dates, year first, with month 0 giving an empty field.
std::string Hebrew(const HebrewDate& h) {
    if (h.month == 0) return "";
    return std::to_string(h.year) + "-" + std::to_string(h.month) + "-" + std::to_string(h.day);
}

// Accepts years from -4000 to 22000, a wider range than the day command. Any date CheckCivilDate
// flags is reported as not existing.
CivilDate ParseCivil(const std::string& option, const std::string& text) {
    Ymd ymd;
    if (!ParseYmd(text, ymd)) throw InputError{option + " : date « " + Excerpt(text) + " » illisible (A-M-J)"};
    const CivilDate d{static_cast<std::int32_t>(ymd.year), static_cast<int>(ymd.month),
                      static_cast<std::int32_t>(ymd.day)};
    if (ymd.year < -4000 || ymd.year > 22000 || CheckCivilDate(d) != DateProblem::None)
        throw InputError{option + " : la date « " + Excerpt(text) + " » n'existe pas"};
    return d;
}

// Accepts 1 to kMaxAnniversaries. Anything unreadable or outside that range throws.
int ParseCount(const std::string& text) {
    std::int64_t n = 0;
    if (!ParseInteger(text, n) || n < 1 || n > kMaxAnniversaries)
        throw InputError{"--count : un nombre de 1 à 1000 est attendu"};
    return static_cast<int>(n);
}

// Accented and unaccented spellings are both accepted. "evenement" maps to the Anniversaire kind.
FamilyRecordKind ParseKind(const std::string& text) {
    if (text == "naissance") return FamilyRecordKind::Naissance;
    if (text == "deces" || text == "décès") return FamilyRecordKind::Deces;
    if (text == "evenement" || text == "événement") return FamilyRecordKind::Anniversaire;
    throw InputError{"--kind : naissance, deces ou evenement (et non « " + Excerpt(text) + " »)"};
}

// Which fields are used depends on kind: description for events, the deceased fields for deaths,
// and the person fields otherwise. Parts are trimmed, empty ones are skipped, and the rest are
// joined by single spaces. For example, title "Dr", surname "B" and an empty first name give "Dr
// B".
std::string NameOf(const FamilyRecord& r, FamilyRecordKind kind) {
    std::string name;
    const auto add = [&](const std::string& part) {
        const std::string t = TrimBlanks(part);
        if (t.empty()) return;
        if (!name.empty()) name += ' ';
        name += t;
    };
    if (kind == FamilyRecordKind::Anniversaire) add(r.description);
    else if (kind == FamilyRecordKind::Deces) add(r.deceasedTitle), add(r.deceasedSurname), add(r.deceasedFirstName);
    else add(r.title), add(r.surname), add(r.firstName);
    return LineSafe(name);
}

// A whole message on one line for standard error.
std::string OneLine(std::string text) {
    // Carriage returns and line feeds become spaces; the result is then trimmed.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return TrimBlanks(text);
}

}  // namespace

// The action is args[1] and options start at args[2]. --kind is required for every action. The
// register is opened before the action runs, and its warnings go to err, one line each.
std::string RegisterCommand(const std::vector<std::string>& args, const std::function<CivilDate()>& today,
                            std::ostream& err) {
    if (args.size() < 2) throw InputError{"list, add ou anniversaries attendu (almavor register --help)"};
    const std::string& action = args[1];
    if (action != "list" && action != "add" && action != "anniversaries")
        throw InputError{"action « " + Excerpt(action) + " » inconnue (list, add, anniversaries)"};
    std::optional<FamilyRecordKind> kind;
    std::optional<StoreKind> store;
    int count = 1;
    FamilyRecord record;
    bool haveDate = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Returns a reference into args, so the value stays valid after the lambda returns.
        const auto next = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw InputError{a + " : valeur manquante"};
            return args[++i];
        };
        // Date and person options are accepted only for add. Under list or anniversaries they fall
        // through to the unknown-option error, and --count is accepted only for anniversaries.
        const bool adding = action == "add";
        if (a == "--kind") kind = ParseKind(next());
        else if (a == "--store") {
            const std::string s = next();
            if (s == "texte") store = StoreKind::Text;
            else if (s == "dbase") store = StoreKind::DBase;
            else throw InputError{"--store : texte ou dbase"};
        } else if (a == "--count" && action == "anniversaries") count = ParseCount(next());
        else if (adding && a == "--date") {
            record.eventDate = ParseCivil(a, next());
            haveDate = true;
        } else if (adding && a == "--night") record.nightFlag = "N";
        else if (adding && a == "--title") record.title = next();
        else if (adding && a == "--surname") record.surname = next();
        else if (adding && a == "--first-name") record.firstName = next();
        else if (adding && a == "--hebrew-name") record.hebrewFirstName = next();
        else if (adding && a == "--sex") {
            record.sex = next();
            if (record.sex != "F" && record.sex != "G") throw InputError{"--sex : F (fille) ou G (garçon)"};
        } else if (adding && a == "--town") record.town = next();
        else if (adding && a == "--country") record.country = next();
        else if (adding && a == "--notes") record.notes = next();
        else if (adding && a == "--deceased-title") record.deceasedTitle = next();
        else if (adding && a == "--deceased-surname") record.deceasedSurname = next();
        else if (adding && a == "--deceased-first-name") record.deceasedFirstName = next();
        else if (adding && a == "--burial") record.burialDate = ParseCivil(a, next());
        else if (adding && a == "--burial-night") record.burialNight = "N";
        else if (adding && a == "--description") record.description = next();
        else throw InputError{"option « " + Excerpt(a) + " » inconnue (almavor register --help)"};
    }
    if (!kind) throw InputError{"--kind naissance|deces|evenement manquant"};
    const std::filesystem::path folder = ProgramFolder();
    std::error_code ec;
    // Any error is ignored here; a folder that cannot be used surfaces when the register is
    // opened.
    std::filesystem::create_directories(folder, ec);
    // An explicit --store wins; otherwise the store configured for the folder is used.
    const StoreKind chosen = store.value_or(ConfiguredStore(folder));
    // Lengths are checked before the register is opened, so an over-long record touches no file.
    // For list and anniversaries the record is empty.
    if (const std::string tooLong = RecordTooLongMessage(record, *kind, chosen); !tooLong.empty())
        throw InputError{tooLong};
    Register reg;
    // Prints every warning held in reg. It is called after opening and again after adding.
    const auto notices = [&] {
        for (const std::string& w : reg.warnings) err << "almavor register : " << OneLine(w) << "\n";
    };
    if (!OpenRegister(reg, folder, *kind, chosen)) throw InputError{"registre illisible : " + OneLine(reg.error)};
    notices();
    const CivilDate now = today();
    std::string out;
    if (action == "list") {
        Row(out) << "number" << "name" << "civil_date" << "night" << "hebrew_date" << "next_anniversary";
        for (const FamilyRecord& r : reg.records) {
            // ComputeRecord fills fields such as nextCivil, so it works on a copy and the loaded
            // records are left as they were.
            FamilyRecord computed = r;
            const RecordComputation c = ComputeRecord(computed, *kind, now);
            // The night column is N or J. The Hebrew date and next anniversary stay empty when the
            // computation fails.
            Row(out) << r.number << NameOf(r, *kind) << IsoDate(r.eventDate) << (NightFlag(r.nightFlag) ? "N" : "J")
                     << (c.ok ? Hebrew(c.event.hebrew) : "") << (c.ok ? IsoDate(computed.nextCivil) : "");
        }
        return out;
    }
    if (action == "anniversaries") {
        Row(out) << "number" << "name" << "rank" << "civil_date" << "weekday" << "hebrew_date";
        for (const FamilyRecord& r : reg.records) {
            FamilyRecord computed = r;
            // Each record yields up to count anniversary rows ranked from 1. Records whose
            // computation fails are skipped entirely.
            const RecordComputation c = ComputeRecord(computed, *kind, now, count);
            if (!c.ok) continue;
            int rank = 0;
            for (const DatedLine& l : c.anniversaries.lines)
                Row(out) << r.number << NameOf(r, *kind) << ++rank << IsoDate(l.civil) << l.weekday << Hebrew(l.hebrew);
        }
        return out;
    }
    // The date is required only for add, and is checked after the register is opened.
    if (!haveDate) throw InputError{"--date A-M-J manquant"};
    // Computing before AddRecord fills record.nextCivil and stops on a bad record before anything
    // is written.
    const RecordComputation c = ComputeRecord(record, *kind, now);
    if (!c.ok) throw InputError{OneLine(c.message)};
    const bool added = AddRecord(reg, record);
    notices();
    if (!added) throw InputError{"fiche non enregistrée : " + OneLine(reg.error)};
    Row(out) << "number" << "hebrew_date" << "next_anniversary";
    Row(out) << record.number << Hebrew(c.event.hebrew) << IsoDate(record.nextCivil);
    return out;
}

// Options start at args[1] and --civil is required. Rows are written for the event, its
// anniversaries, bar and bat mitsva, and mourning dates.
std::string AnniversaryCommand(const std::vector<std::string>& args, const std::function<CivilDate()>& today) {
    std::optional<CivilDate> date;
    bool night = false;
    int count = 1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto next = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw InputError{a + " : valeur manquante"};
            return args[++i];
        };
        if (a == "--civil") date = ParseCivil(a, next());
        else if (a == "--night") night = true;
        else if (a == "--count") count = ParseCount(next());
        else throw InputError{"option « " + Excerpt(a) + " » inconnue (almavor anniversary --help)"};
    }
    if (!date) throw InputError{"--civil A-M-J manquant"};
    const CivilDate now = today();
    // The night flag is passed through to the conversion that yields the event's Hebrew date.
    const EventDate e = HebrewDateOfEvent(*date, night);
    std::string out;
    Row(out) << "what" << "civil_date" << "weekday" << "hebrew_date";
    Row(out) << "event" << IsoDate(e.civil) << e.civilWeekday << Hebrew(e.hebrew);
    for (const DatedLine& l : NextAnniversaries(FamilyRecordKind::Anniversaire, e.hebrew, now, count).lines)
        Row(out) << "anniversary" << IsoDate(l.civil) << l.weekday << Hebrew(l.hebrew);
    for (const bool bat : {false, true}) {
        const BarMitsvaResult b = BarMitsvaOfBirth(e.hebrew, bat);
        Row(out) << (bat ? "bat_mitsva" : "bar_mitsva") << IsoDate(b.civil) << b.weekday << Hebrew(b.hebrew);
    }
    // Mourning counted from a burial on the same day.
    const MourningList m = MourningDates(e, e, now);
    static constexpr std::string_view kLabels[] = {"burial", "mourning_7_days", "mourning_30_days",
                                                   "mourning_11_months", "mourning_12_months", "first_year"};
    // Labels are matched to mourning lines by position. Lines beyond the sixth are not printed,
    // and fewer lines print fewer rows.
    for (std::size_t i = 0; i < m.lines.size() && i < std::size(kLabels); ++i)
        Row(out) << kLabels[i] << IsoDate(m.lines[i].civil) << m.lines[i].weekday << Hebrew(m.lines[i].hebrew);
    return out;
}

}  // namespace almavor::cli
