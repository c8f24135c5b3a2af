/*
 * Keeps a register of family records (births, deaths and other events) in one of two stores: a
 * pair of text files holding one numbered, tab-separated names line and one dates line per record,
 * or a dBase table with one row per record. Either store is parsed into reg.records. Every edit
 * goes through Change, which takes the folder lock, finishes an interrupted commit, re-reads the
 * files into a fresh Register, applies the edit and then replaces the caller's register with that
 * fresh copy. Edits to an existing record first check that no other writer altered it since it was
 * read. ComputeRecord fills a record's derived dates and wordings, and RecordText turns that
 * result into printable lines.
 */
#include "family_register.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "config_file.h"
#include "engine_tables.h"
#include "hebrew_letters.h"
#include "safe_commit.h"
#include "text_file.h"
#include "text_pad.h"

namespace fs = std::filesystem;

namespace almavor {
namespace {

// Trims the text, then accepts it only if the whole of it is one base-10 int. An empty text,
// trailing characters or an out-of-range value all give the fallback. For example, " 42 " gives
// 42, while "4 2" and "12a" give the fallback.
int ParseInt(std::string_view text, int fallback = 0) {
    const std::string t = TrimBlanks(text);
    int value = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    return (r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty()) ? value : fallback;
}

// The number field of a line, 0 when the line has none.
int LineNumber(std::string_view line) {
    // With no tab, find gives npos and the whole line is parsed. So a line holding only "7" is
    // number 7, while "abc\t..." gives 0.
    const auto tab = line.find('\t');
    return ParseInt(line.substr(0, tab), 0);
}

// Each pass deletes one blank of a double blank and searches again from the same place, so any run
// of blanks ends as one: "a   b" becomes "a b". Tabs are untouched, so empty fields between tabs
// survive.
std::string CollapseBlanks(std::string s) {
    for (auto p = s.find("  "); p != std::string::npos; p = s.find("  ", p)) s.erase(p, 1);
    return s;
}

// "N" when NightFlag reads the flag as night, "J" otherwise; these are the letters NightFlag later
// reads back from the dates line.
std::string YesNoNight(const std::string& flag) { return NightFlag(flag) ? "N" : "J"; }

// An unset date (month 0) is rejected before CheckCivilDate is asked, so empty dates read from
// files never count as valid.
bool ValidDate(const CivilDate& d) { return d.month != 0 && CheckCivilDate(d) == DateProblem::None; }

// The "ANI" block: weekday, day, month name, year, "-->", Hebrew day, month name, year.
std::string NextBlock(const FamilyRecord& r) {
    if (!ValidDate(r.nextCivil)) return {};
    const int weekday = CivilWeekday(r.nextCivil);
    // The anniversary is converted as a daytime date, so the record's night flag plays no part in
    // this block.
    const EventDate e = HebrewDateOfEvent(r.nextCivil, false);
    return TrimBlanks(weekdayNames[weekday]) + "\t" + std::to_string(r.nextCivil.day) + "\t" +
           TrimBlanks(civilMonthNames[r.nextCivil.month]) + "\t" + std::to_string(r.nextCivil.year) + "\t-->\t" +
           std::to_string(e.hebrew.day) + "\t" + HebrewMonthNameOf(e.hebrew.year, e.hebrew.month) + "\t" +
           std::to_string(e.hebrew.year);
}

// Always ten tab-separated fields ending with a tab: weekday, day, numeric month, year, J/N,
// "-->", Hebrew day, month name, Hebrew year. An invalid date gives the same tabs with empty
// fields. After the number and the line tag, the day therefore stays field 3 and the flag field 6,
// which is where ParseRecordLines reads them. For deaths the burial block is read at the same
// offsets after "INH".
std::string DateBlock(const CivilDate& civil, const std::string& night) {
    if (!ValidDate(civil)) return "\t\t\t\t\t-->\t\t\t\t";
    const EventDate e = HebrewDateOfEvent(civil, NightFlag(night));
    return TrimBlanks(weekdayNames[e.civilWeekday]) + "\t" + std::to_string(civil.day) + "\t" +
           std::to_string(civil.month) + "\t" + std::to_string(civil.year) + "\t" + YesNoNight(night) + "\t-->\t" +
           std::to_string(e.hebrew.day) + "\t" + HebrewMonthNameOf(e.hebrew.year, e.hebrew.month) + "\t" +
           std::to_string(e.hebrew.year) + "\t";
}

std::string CorrespondentPart(const FamilyRecord& r) {
    // Parsing counts from the "COR" tag: title is COR+1, surname +2, first name +3, ADR +4, careOf
    // +5 through country +10, OBS +11, notes +12, and the tagged pairs start at +13.
    std::string s = "COR\t" + LineSafe(r.title) + "\t" + LineSafe(r.surname) + "\t" + LineSafe(r.firstName) +
                    "\tADR\t" + LineSafe(r.careOf) + "\t" + LineSafe(r.streetNumber) + "\t" + LineSafe(r.street) +
                    "\t" + LineSafe(r.postcode) + "\t" + LineSafe(r.town) + "\t" + LineSafe(r.country) + "\tOBS\t" +
                    LineSafe(r.notes);
    // Fields of our own after the notes, tagged, so older lines still read.
    const auto extra = [&](const char* tag, const std::string& value) {
        // Only non-blank values are written. An empty extra adds no pair, and reading the line
        // back leaves that field empty.
        if (!TrimBlanks(value).empty()) s += std::string("\t") + tag + "\t" + LineSafe(value);
    };
    extra("SEXE", r.sex);
    extra("PREH", r.hebrewFirstName);
    extra("TEL", r.phone);
    extra("PREH_DC", r.deceasedHebrewFirstName);
    return s;
}

// An index past the end gives an empty string, so short or cut lines parse to empty fields instead
// of failing.
std::string At(const std::vector<std::string>& f, std::size_t i) { return i < f.size() ? f[i] : std::string(); }

CivilDate DateFromFields(const std::vector<std::string>& g, std::size_t at) {
    // Fields at, at+1 and at+2 hold day, month and year. The braces take them as year, month, day,
    // the same order FromDbfDate uses.
    return {ParseInt(At(g, at + 2)), ParseInt(At(g, at + 1)), ParseInt(At(g, at))};
}

// ---- dBase rows --------------------------------------------------------

// A text field of ours, as wide as the longest text its record field takes.
DbfField TextField(std::string_view name) {
    // Looks the name up among the person limits, then the event limits. A name in neither list
    // gets width 0.
    const auto find = [name](const auto& limits) -> const RecordFieldLimit* {
        for (const RecordFieldLimit& l : limits)
            if (name == l.field) return &l;
        return nullptr;
    };
    const RecordFieldLimit* l = find(kPersonFieldLimits);
    if (!l) l = find(kEventFieldLimits);
    return {std::string(name), 'C', l ? static_cast<int>(l->length) : 0, 0};
}

std::vector<DbfField> OurFields(FamilyRecordKind kind) {
    // The event table has only these four columns. Dates are 'D' of width 8, the YYYYMMDD text
    // DbfDate produces.
    if (kind == FamilyRecordKind::Anniversaire)
        return {TextField("TITRE"), {"DATEC", 'D', 8, 0}, {"DATEH", 'C', 12, 0}, {"COMMENT", 'M', 10, 0}};
    std::vector<DbfField> f{
        TextField("N"),            TextField("NOM"),          TextField("PRE"),           TextField("PREH"),
        TextField("CHEZ"),         TextField("NUM"),          TextField("ADRESSE"),       TextField("CODE"),
        TextField("VILLE"),        TextField("PAYS"),         TextField("TEL"),           TextField("J_N"),
        {"NAI_CV_N", 'D', 8, 0},   {"NAI_HB_N", 'C', 11, 0},  {"ACT_CV_N", 'D', 8, 0},    {"NAI_CV_LT", 'C', 28, 0},
        {"NAI_HB_LT", 'C', 28, 0}, {"ACT_CV_LT", 'C', 28, 0}, {"ACT_HB_LT", 'C', 28, 0},  {"BAR_MITSVA", 'C', 28, 0},
        {"PARACHA", 'C', 80, 0},   TextField("NOTES"),        {"B_MITZ_CIV", 'D', 8, 0},  TextField("N_DC"),
        TextField("NOM_DC"),       TextField("PRE_DC"),       TextField("PREH_DC"),
        // Ours: the child's sex, and the burial of a death.
        TextField("SEXE"),         {"INH_CV_N", 'D', 8, 0},   TextField("INH_J_N")};
    return f;
}

// Adds the fields of ours a table lacks; a narrower field of ours is widened
// (PARACHA of older tables held 23 characters).
void EnsureFields(DbfTable& table, FamilyRecordKind kind) {
    // A missing field is appended, and every existing row gets an empty value so rows stay as long
    // as the field list. Only a 'C' field that is narrower than ours is widened; other types and
    // wider fields are left as they are. The table changes in memory only, until a commit writes
    // it.
    for (const DbfField& f : OurFields(kind)) {
        const int i = table.FieldIndex(f.name);
        if (i < 0) {
            table.fields.push_back(f);
            for (auto& row : table.rows) row.emplace_back();
        } else if (table.fields[i].type == 'C' && f.type == 'C' && table.fields[i].width < f.width) {
            table.fields[i].width = f.width;
        }
    }
}

std::string DbfDate(const CivilDate& d) {
    // The year is padded to 4 digits, and month and day to 2: year 5, month 3, day 7 give
    // "00050307". An invalid date is stored as an empty field.
    if (!ValidDate(d)) return {};
    return ZeroPadLeft(std::to_string(d.year), 4) + ZeroPadLeft(std::to_string(d.month), 2) +
           ZeroPadLeft(std::to_string(d.day), 2);
}

CivilDate FromDbfDate(std::string_view s) {
    const std::string t = TrimBlanks(s);
    // Anything other than exactly 8 characters after trimming gives the empty date. A non-numeric
    // piece parses to 0.
    if (t.size() != 8) return {};
    return {ParseInt(t.substr(0, 4)), ParseInt(t.substr(4, 2)), ParseInt(t.substr(6, 2))};
}

// number is the row's place counted from 1, so the numbers of dBase records shift when an earlier
// row is removed.
FamilyRecord RecordFromRow(const DbfTable& t, const std::vector<std::string>& row, FamilyRecordKind kind,
                           int number) {
    const auto get = [&](const char* name) {
        const int i = t.FieldIndex(name);
        // A column the table lacks, or a row shorter than the field list, reads as an empty
        // string.
        return i >= 0 && static_cast<std::size_t>(i) < row.size() ? row[i] : std::string();
    };
    FamilyRecord r;
    r.number = number;
    if (kind == FamilyRecordKind::Anniversaire) {
        r.description = get("TITRE");
        r.eventDate = FromDbfDate(get("DATEC"));
        r.eventHebrew = get("DATEH");
        r.notes = get("COMMENT");
        return r;
    }
    r.title = get("N"), r.surname = get("NOM"), r.firstName = get("PRE"), r.hebrewFirstName = get("PREH");
    r.careOf = get("CHEZ"), r.streetNumber = get("NUM"), r.street = get("ADRESSE"), r.postcode = get("CODE");
    r.town = get("VILLE"), r.country = get("PAYS"), r.phone = get("TEL"), r.nightFlag = get("J_N");
    r.eventDate = FromDbfDate(get("NAI_CV_N"));
    r.eventHebrew = get("NAI_HB_N");
    r.nextCivil = FromDbfDate(get("ACT_CV_N"));
    r.eventCivilWords = get("NAI_CV_LT"), r.eventHebrewWords = get("NAI_HB_LT");
    r.nextCivilWords = get("ACT_CV_LT"), r.nextHebrewWords = get("ACT_HB_LT");
    r.barMitsvaWords = get("BAR_MITSVA"), r.reading = get("PARACHA"), r.notes = get("NOTES");
    r.barMitsvaCivil = FromDbfDate(get("B_MITZ_CIV"));
    r.deceasedTitle = get("N_DC"), r.deceasedSurname = get("NOM_DC"), r.deceasedFirstName = get("PRE_DC");
    r.deceasedHebrewFirstName = get("PREH_DC");
    r.sex = get("SEXE");
    r.burialDate = FromDbfDate(get("INH_CV_N"));
    r.burialNight = get("INH_J_N");
    return r;
}

void RowFromRecord(const DbfTable& t, std::vector<std::string>& row, const FamilyRecord& r, FamilyRecordKind kind) {
    // Resizing first keeps every FieldIndex result in range. Names the table lacks are skipped by
    // set.
    row.resize(t.fields.size());
    const auto set = [&](const char* name, const std::string& value) {
        const int i = t.FieldIndex(name);
        if (i >= 0) row[i] = value;
    };
    if (kind == FamilyRecordKind::Anniversaire) {
        set("TITRE", r.description);
        set("DATEC", DbfDate(r.eventDate));
        set("DATEH", r.eventHebrew);
        set("COMMENT", r.notes);
        return;
    }
    set("N", r.title), set("NOM", r.surname), set("PRE", r.firstName), set("PREH", r.hebrewFirstName);
    set("CHEZ", r.careOf), set("NUM", r.streetNumber), set("ADRESSE", r.street), set("CODE", r.postcode);
    set("VILLE", r.town), set("PAYS", r.country), set("TEL", r.phone), set("J_N", r.nightFlag);
    set("NAI_CV_N", DbfDate(r.eventDate)), set("NAI_HB_N", r.eventHebrew), set("ACT_CV_N", DbfDate(r.nextCivil));
    set("NAI_CV_LT", r.eventCivilWords), set("NAI_HB_LT", r.eventHebrewWords);
    set("ACT_CV_LT", r.nextCivilWords), set("ACT_HB_LT", r.nextHebrewWords);
    set("BAR_MITSVA", r.barMitsvaWords), set("PARACHA", r.reading), set("NOTES", r.notes);
    set("B_MITZ_CIV", DbfDate(r.barMitsvaCivil));
    set("N_DC", r.deceasedTitle), set("NOM_DC", r.deceasedSurname), set("PRE_DC", r.deceasedFirstName);
    set("PREH_DC", r.deceasedHebrewFirstName);
    set("SEXE", r.sex), set("INH_CV_N", DbfDate(r.burialDate)), set("INH_J_N", r.burialNight);
}

// ---- Reading and writing ------------------------------------------------

void ParseTextRecords(Register& reg) {
    // Dates lines are indexed by their number. Each names line takes one dates line with its
    // number and removes it, so a repeated number never pairs twice with the same dates line. A
    // names line numbered 0 or less is skipped, a dates line with no names line is ignored, and a
    // names line with no dates line is parsed with an empty dates text.
    reg.records.clear();
    std::multimap<int, std::size_t> dates;
    for (std::size_t i = 0; i < reg.datesLines.size(); ++i)
        if (const int n = LineNumber(reg.datesLines[i]); n > 0) dates.emplace(n, i);
    for (const std::string& names : reg.namesLines) {
        const int n = LineNumber(names);
        if (n <= 0) continue;
        std::string datesLine;
        if (auto it = dates.find(n); it != dates.end()) {
            datesLine = reg.datesLines[it->second];
            dates.erase(it);
        }
        FamilyRecord r;
        if (ParseRecordLines(names, datesLine, reg.kind, r)) reg.records.push_back(std::move(r));
    }
}

void ParseTableRecords(Register& reg) {
    reg.records.clear();
    reg.records.reserve(reg.table.rows.size());
    // Records take their row's place from 1, matching RecordFromRow and HighestNumber.
    for (std::size_t i = 0; i < reg.table.rows.size(); ++i)
        reg.records.push_back(RecordFromRow(reg.table, reg.table.rows[i], reg.kind, static_cast<int>(i) + 1));
}

fs::path RegisterFolder(const Register& reg) {
    // The lock and crash recovery apply to this folder: the names file's folder for text, the
    // table's folder for dBase.
    return (reg.store == StoreKind::Text ? reg.namesFile : reg.tableFile).parent_path();
}

// Reads the register's files (under the folder's lock).
bool ReadFiles(Register& reg) {
    // Both text files must read. Otherwise nothing held is replaced, and the error names the names
    // file if it failed, else the dates file.
    if (reg.store == StoreKind::Text) {
        auto names = ReadTextLines(reg.namesFile);
        auto dates = ReadTextLines(reg.datesFile);
        if (!names || !dates) {
            reg.error = "lecture impossible de " + (names ? reg.datesFile : reg.namesFile).string();
            return false;
        }
        reg.namesLines = std::move(*names);
        reg.datesLines = std::move(*dates);
        ParseTextRecords(reg);
        return true;
    }
    if (!ReadDbf(reg.tableFile, reg.table, &reg.error)) return false;
    // Missing columns are added right after reading, so RowFromRecord can set every field of ours.
    EnsureFields(reg.table, reg.kind);
    ParseTableRecords(reg);
    return true;
}

// Every line ends with CRLF, the last one included.
std::string Joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) {
        bytes += l;
        bytes += "\r\n";
    }
    return bytes;
}

bool CommitText(Register& reg, std::vector<std::string> names, std::vector<std::string> dates) {
    // Both temporaries are written in full before either target is touched, then handed together
    // to CommitFiles. On a write failure both are removed.
    const fs::path tn = NewTemporaryFile(reg.namesFile), td = NewTemporaryFile(reg.datesFile);
    if (tn.empty() || td.empty() || !WriteWholeFile(tn, Joined(names)) || !WriteWholeFile(td, Joined(dates))) {
        if (!tn.empty()) fs::remove(tn);
        if (!td.empty()) fs::remove(td);
        reg.error = "écriture impossible dans " + reg.namesFile.parent_path().string();
        return false;
    }
    std::string error;
    if (!CommitFiles({{tn, reg.namesFile}, {td, reg.datesFile}}, &error)) {
        reg.error = error;
        return false;
    }
    // After a commit the register takes the lines it wrote and parses them again, without reading
    // the files back.
    reg.namesLines = std::move(names);
    reg.datesLines = std::move(dates);
    ParseTextRecords(reg);
    return true;
}

// The table written, then read back, so that the register holds its texts
// exactly as the file keeps them. Hebrew first names are kept in the
// program's Latin keys, as its other Hebrew texts: one typed in Hebrew
// letters (or stored so by an earlier version) is turned into its keys.
bool CommitTable(Register& reg, DbfTable table) {
    // The conversion runs over every row, not only the edited one, so older rows are brought to
    // Latin keys on any commit.
    for (const char* name : {"PREH", "PREH_DC"})
        if (const int i = table.FieldIndex(name); i >= 0)
            for (auto& row : table.rows)
                if (static_cast<std::size_t>(i) < row.size()) row[i] = HebrewToLatinKeyed(row[i]);
    std::string error;
    if (!WriteDbf(reg.tableFile, table, &error)) {
        reg.error = error;
        return false;
    }
    return ReadFiles(reg);
}

std::string LongLineMessage(std::size_t length) {
    // The message's lines are separated by '\r'.
    return "Les informations comportent plus de " + std::to_string(length) +
           " caractètes.\rCela dépasse les 255 caractères autorisés.\r"
           "Optimisez les informations sur les coordonnées de la personne.\r"
           "Si vous acceptez de continuer, la ligne sera tronquée.";
}

std::size_t LongestLine(const FamilyRecord& r, FamilyRecordKind kind, int number) {
    // The prefix counts the number's digits and its tab: number 12 adds 3 characters. The line
    // lengths are counted by Utf8Length.
    const std::size_t prefix = std::to_string(number).size() + 1;
    return prefix + std::max(Utf8Length(NamesLine(r, kind)), Utf8Length(DatesLine(r, kind)));
}

// Shortens the notes, the town, the country (an event's description) until
// the record's lines fit; false when they cannot.
bool ShortenToFit(FamilyRecord& r, FamilyRecordKind kind, int number) {
    // Each text in turn loses the current excess from its end, then the length is measured again.
    // If the lines exceed the limit by 15, notes of 40 characters keep their start of 25. Notes of
    // only 10 become empty and the town is tried with what excess remains. The events kind
    // shortens only the description.
    const auto limit = static_cast<std::size_t>(kMaxLineCharacters);
    std::vector<std::string*> texts{&r.notes, &r.town, &r.country};
    if (kind == FamilyRecordKind::Anniversaire) texts = {&r.description};
    for (std::string* text : texts) {
        const std::size_t longest = LongestLine(r, kind, number);
        if (longest <= limit) return true;
        const std::size_t length = Utf8Length(*text), excess = longest - limit;
        *text = TrimBlanks(Utf8Copy(*text, 1, length > excess ? length - excess : 0));
    }
    return LongestLine(r, kind, number) <= limit;
}

// The two numbered lines of a record, fitted as asked; false with the
// warning as the error when they do not fit.
bool RecordLines(Register& reg, FamilyRecord r, int number, LongLines longLines, std::string& names,
                 std::string& dates) {
    // r is a copy, so shortening changes only the lines written, not the caller's record. The
    // warning reports the length before shortening, and Refuse fails whenever the limit is passed.
    const std::size_t longest = LongestLine(r, reg.kind, number);
    if (longest > static_cast<std::size_t>(kMaxLineCharacters) &&
        (longLines == LongLines::Refuse || !ShortenToFit(r, reg.kind, number))) {
        reg.error = LongLineMessage(longest);
        return false;
    }
    names = std::to_string(number) + "\t" + NamesLine(r, reg.kind);
    dates = std::to_string(number) + "\t" + DatesLine(r, reg.kind);
    return true;
}

int HighestNumber(const Register& reg) {
    int n = 0;
    if (reg.store == StoreKind::Text) {
        // For text, the highest number in either file is taken, so a dates line left without its
        // names line still reserves its number. For dBase, it is the row count.
        for (const auto& l : reg.namesLines) n = std::max(n, LineNumber(l));
        for (const auto& l : reg.datesLines) n = std::max(n, LineNumber(l));
    } else {
        n = static_cast<int>(reg.table.rows.size());
    }
    return n;
}

std::optional<std::size_t> LineOf(const std::vector<std::string>& lines, int number) {
    // The first line carrying the number wins.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (LineNumber(lines[i]) == number) return i;
    return std::nullopt;
}

std::string LineOrEmpty(const std::vector<std::string>& lines, int number) {
    const auto at = LineOf(lines, number);
    return at ? lines[*at] : std::string();
}

// The row of `fresh` holding the record that was row `number` of `asRead`:
// the same contents, nearest to its old place (another writer's deletion
// moves rows up). Nothing when no row holds them any more.
std::optional<std::size_t> RowNowHolding(const DbfTable& fresh, const DbfTable& asRead, int number) {
    // Rows are compared whole. On equal distance the lower index wins, since only a strictly
    // nearer match replaces best. For example, old index 4 with equal rows at indexes 2 and 6
    // gives 2.
    const auto old = static_cast<std::size_t>(number - 1);
    if (old >= asRead.rows.size()) return std::nullopt;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < fresh.rows.size(); ++i) {
        if (fresh.rows[i] != asRead.rows[old]) continue;
        const auto distance = [old](std::size_t k) { return k > old ? k - old : old - k; };
        if (!best || distance(i) < distance(*best)) best = i;
    }
    return best;
}

bool LockRefused(Register& reg, const FolderLock& lock) {
    // A busy lock gets the shared busy message; any other failure to lock is reported as an
    // unwritable folder.
    reg.error = lock.Busy() ? std::string(kBusyRegisterMessage)
                            : "écriture impossible dans " + RegisterFolder(reg).string();
    return false;
}

// Where the record `number` of `asRead` stands in `fresh`: its names line
// (text store), the same in both files, or its row (dBase store), found by
// its contents. Nothing, with kChangedElsewhereMessage, when another writer
// changed or removed it since.
std::optional<std::size_t> WhereNow(Register& fresh, const Register& asRead, int number) {
    // For text, both the names line and the dates line must equal what was read. A dates line
    // missing from both compares equal, as two empty strings.
    std::optional<std::size_t> at;
    if (fresh.store == StoreKind::Text) {
        at = LineOf(fresh.namesLines, number);
        if (at && (fresh.namesLines[*at] != LineOrEmpty(asRead.namesLines, number) ||
                   LineOrEmpty(fresh.datesLines, number) != LineOrEmpty(asRead.datesLines, number)))
            at.reset();
    } else {
        at = RowNowHolding(fresh.table, asRead.table, number);
    }
    if (!at) fresh.error = kChangedElsewhereMessage;
    return at;
}

// Runs a change on the register as its files hold it now: takes the
// folder's lock, finishes what a crash left, reads the files again into
// `fresh` and calls change(fresh). The register then holds what the files
// hold, whether the change was made or not.
bool Change(Register& reg, const std::function<bool(Register& fresh)>& change) {
    // Warnings and changedNumber are reset before anything else, so a failed change reports none
    // left from an earlier call.
    reg.warnings.clear();
    reg.changedNumber = 0;
    // The lock is held until Change returns, across the re-read, the change and its commit.
    const FolderLock lock(RegisterFolder(reg), kLockPatience, reg.whileWaiting);
    if (!lock.Held()) return LockRefused(reg, lock);
    Register fresh;
    fresh.kind = reg.kind, fresh.store = reg.store;
    fresh.namesFile = reg.namesFile, fresh.datesFile = reg.datesFile, fresh.tableFile = reg.tableFile;
    fresh.whileWaiting = reg.whileWaiting;
    RecoverFolder(RegisterFolder(reg), &fresh.warnings);
    // If the files cannot be read, reg keeps its old contents and only takes the error.
    if (!ReadFiles(fresh)) {
        reg.error = fresh.error;
        return false;
    }
    const bool done = change(fresh);
    // fresh replaces reg even when the change failed, so reg carries fresh's error, warnings and
    // changedNumber.
    reg = std::move(fresh);
    return done;
}

// YYYYMMDD compares as a string in date order. An invalid date gives an empty key, which sorts
// first.
std::string DateKey(const CivilDate& d) { return DbfDate(d); }

}  // namespace

// ---- Records ----------------------------------------------------------

std::string LineSafe(std::string_view text) {
    // Tabs, CR and LF become blanks, so a value can never split a field or a line.
    std::string s(text);
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

std::string NamesLine(const FamilyRecord& r, FamilyRecordKind kind) {
    std::string line;
    switch (kind) {
        case FamilyRecordKind::Naissance: line = CorrespondentPart(r); break;
        case FamilyRecordKind::Deces:
            // Deaths start with "DC" and the deceased's three fields, so after the number they sit
            // at fields 2 to 4, where ParseRecordLines reads them. The correspondent part follows.
            line = "DC\t" + LineSafe(r.deceasedTitle) + "\t" + LineSafe(r.deceasedSurname) + "\t" +
                   LineSafe(r.deceasedFirstName) + "\t" + CorrespondentPart(r);
            break;
        // The description follows "EVEN" as one field. ParseRecordLines joins fields from 2 onward
        // with blanks.
        case FamilyRecordKind::Anniversaire: line = "EVEN\t" + LineSafe(r.description); break;
    }
    return CollapseBlanks(line);
}

std::string DatesLine(const FamilyRecord& r, FamilyRecordKind kind) {
    std::string line;
    switch (kind) {
        case FamilyRecordKind::Naissance: {
            // The bar mitsva block shows the month by name. The empty form keeps four tabs before
            // "-->" and three after it, the same as a filled one.
            line = "NAIS\t" + DateBlock(r.eventDate, r.nightFlag) + "BAR\t";
            if (ValidDate(r.barMitsvaCivil)) {
                const EventDate b = HebrewDateOfEvent(r.barMitsvaCivil, false);
                line += TrimBlanks(weekdayNames[b.civilWeekday]) + "\t" + std::to_string(b.civil.day) + "\t" +
                        TrimBlanks(civilMonthNames[b.civil.month]) + "\t" + std::to_string(b.civil.year) + "\t-->\t" +
                        std::to_string(b.hebrew.day) + "\t" + HebrewMonthNameOf(b.hebrew.year, b.hebrew.month) +
                        "\t" + std::to_string(b.hebrew.year);
            } else {
                line += "\t\t\t\t-->\t\t\t";
            }
            // The reading and the next anniversary are placed after the "PAR" and "ANI" tags;
            // ParseRecordLines finds "PAR" by searching, not by position.
            line += "\tPAR\t" + LineSafe(r.reading) + "\tANI\t" + NextBlock(r);
            break;
        }
        case FamilyRecordKind::Deces:
            line = "DC\t" + DateBlock(r.eventDate, r.nightFlag) + "INH\t" + DateBlock(r.burialDate, r.burialNight) +
                   "ANI\t" + NextBlock(r);
            break;
        case FamilyRecordKind::Anniversaire:
            line = "EVEN\t" + DateBlock(r.eventDate, r.nightFlag) + "ANI\t" + NextBlock(r);
            break;
    }
    return CollapseBlanks(line);
}

bool ParseRecordLines(const std::string& names, const std::string& dates, FamilyRecordKind kind,
                      FamilyRecord& r) {
    const std::vector<std::string> f = SplitFields(names, '\t');
    // r is reset first, so fields missing from the lines come back empty. A number of 0 or less is
    // the only failure.
    r = {};
    r.number = ParseInt(At(f, 0));
    if (r.number <= 0) return false;
    if (kind == FamilyRecordKind::Anniversaire) {
        std::string d;
        // Fields from 2 onward are joined with single blanks, so a description written as one
        // field comes back as it was.
        for (std::size_t i = 2; i < f.size(); ++i) d += (i > 2 ? " " : "") + f[i];
        r.description = d;
    } else {
        std::size_t c = 1;
        if (kind == FamilyRecordKind::Deces) {
            r.deceasedTitle = At(f, 2), r.deceasedSurname = At(f, 3), r.deceasedFirstName = At(f, 4);
            c = 5;
        }
        // The search for "COR" starts after the fixed fields. Without "COR", c stays 1 (births) or
        // 5 (deaths) and the fields are read as if the tag stood there.
        const auto cor = std::find(f.begin() + static_cast<std::ptrdiff_t>(std::min(c, f.size())), f.end(), "COR");
        if (cor != f.end()) c = static_cast<std::size_t>(cor - f.begin());
        r.title = At(f, c + 1), r.surname = At(f, c + 2), r.firstName = At(f, c + 3);
        r.careOf = At(f, c + 5), r.streetNumber = At(f, c + 6), r.street = At(f, c + 7);
        r.postcode = At(f, c + 8), r.town = At(f, c + 9), r.country = At(f, c + 10), r.notes = At(f, c + 12);
        // Tagged pairs are read two at a time; an unknown tag is skipped together with its value.
        for (std::size_t i = c + 13; i + 1 < f.size(); i += 2) {
            if (f[i] == "SEXE") r.sex = f[i + 1];
            else if (f[i] == "PREH") r.hebrewFirstName = f[i + 1];
            else if (f[i] == "TEL") r.phone = f[i + 1];
            else if (f[i] == "PREH_DC") r.deceasedHebrewFirstName = f[i + 1];
        }
    }
    const std::vector<std::string> g = SplitFields(dates, '\t');
    // The dates line gives back only the event date and night flag, the burial date and flag, and
    // the reading. The Hebrew wordings, the bar mitsva date and the next anniversary stay empty
    // here.
    if (!dates.empty()) {
        r.eventDate = DateFromFields(g, 3);
        r.nightFlag = At(g, 6);
        if (kind == FamilyRecordKind::Deces) {
            const auto inh = std::find(g.begin(), g.end(), "INH");
            if (inh != g.end()) {
                const std::size_t i = static_cast<std::size_t>(inh - g.begin());
                r.burialDate = DateFromFields(g, i + 2);
                r.burialNight = At(g, i + 5);
            }
        }
        const auto par = std::find(g.begin(), g.end(), "PAR");
        if (par != g.end()) r.reading = At(g, static_cast<std::size_t>(par - g.begin()) + 1);
    }
    return true;
}

RecordComputation ComputeRecord(FamilyRecord& r, FamilyRecordKind kind, const CivilDate& today, int count) {
    RecordComputation c;
    bool bat = false;
    // Every check that can fail comes before r is changed, so a failed computation leaves the
    // record as it was.
    if (kind != FamilyRecordKind::Anniversaire && TrimBlanks(r.title).empty()) {
        c.message = MissingTitleMessage;
        return c;
    }
    if (kind == FamilyRecordKind::Naissance) {
        // For births, IsBatMitsva must give an answer from the title and the sex. Without one, the
        // title counts as missing.
        const auto b = IsBatMitsva(r.title, r.sex);
        if (!b) {
            c.message = MissingTitleMessage;
            return c;
        }
        bat = *b;
    }
    // CheckEventCivilDate may correct the date with a warning. The corrected date is kept in the
    // record.
    CivilDateCheck checked = CheckEventCivilDate(r.eventDate);
    if (CheckCivilDate(checked.date) != DateProblem::None) {
        c.message = "La date de l'événement est illisible";
        return c;
    }
    if (!checked.message.empty()) c.warnings.push_back(checked.message);
    r.eventDate = checked.date;
    c.event = HebrewDateOfEvent(r.eventDate, NightFlag(r.nightFlag));
    r.eventHebrew = HebrewSlashes(c.event.hebrew);
    r.eventCivilWords = CivilWords(r.eventDate, c.event.civilWeekday);
    r.eventHebrewWords = HebrewWords(c.event.hebrew, c.event.hebrewWeekday);
    if (kind == FamilyRecordKind::Naissance) {
        c.barMitsva = BarMitsvaOfBirth(c.event.hebrew, bat);
        r.barMitsvaWords = c.barMitsva->civilWords;
        r.reading = c.barMitsva->reading;
        r.barMitsvaCivil = c.barMitsva->civil;
    }
    if (kind == FamilyRecordKind::Deces) {
        CivilDate burial = r.burialDate;
        std::string night = r.burialNight;
        // Without a valid burial date, the burial is taken as the death's own date and night flag.
        if (!ValidDate(burial)) {
            burial = r.eventDate;
            night = r.nightFlag;
        }
        c.burial = HebrewDateOfEvent(burial, NightFlag(night));
        c.mourning = MourningDates(c.event, *c.burial, today);
    }
    // The next anniversary's civil date and wordings are copied into the record, so they are
    // stored with it.
    c.anniversaries = NextAnniversaries(kind, c.event.hebrew, today, count);
    const DatedLine& next = c.anniversaries.next;
    r.nextCivil = next.civil;
    r.nextCivilWords = CivilWords(next.civil, next.weekday);
    r.nextHebrewWords = HebrewWords(next.hebrew, next.weekday);
    c.ok = true;
    return c;
}

std::vector<std::string> RecordText(const FamilyRecord& r, FamilyRecordKind kind, const RecordComputation& c) {
    std::vector<std::string> t;
    // A failed computation prints only its message.
    if (!c.ok) {
        t.push_back(c.message);
        return t;
    }
    const std::string heading = std::string(56, ' ') + "bs\"d";
    // The Hebrew line is indented by 4 plus the label's length, so it starts under the civil date
    // after the label.
    const auto dates = [&](const char* label, const EventDate& e) {
        t.push_back(std::string("    ") + label + CivilWords(e.civil, e.civilWeekday) +
                    (e.night ? "   (La nuit)" : "   (Le jour)"));
        t.push_back(std::string(4 + Utf8Length(label), ' ') + HebrewWords(e.hebrew, e.hebrewWeekday));
    };
    t.push_back(heading);
    switch (kind) {
        case FamilyRecordKind::Deces:
            t.push_back(" ANIVERSAIRES DE DECES " + TrimBlanks(r.deceasedTitle) + " " + TrimBlanks(r.deceasedSurname) + " " +
                        TrimBlanks(r.deceasedFirstName) + "  z\"l");
            dates("Décès :      ", c.event);
            t.push_back(" Cérémonies");
            if (c.mourning) t.insert(t.end(), c.mourning->text.begin(), c.mourning->text.end());
            break;
        case FamilyRecordKind::Naissance: {
            const bool bat = c.barMitsva && c.barMitsva->bat;
            const std::string word = bat ? "Bat Mitsva" : "Bar Mitsva";
            t.push_back(std::string(bat ? " DATES DE BAT MITSVA " : " DATES DE BAR MITSVA ") + TrimBlanks(r.title) + " " +
                        TrimBlanks(r.surname) + " " + TrimBlanks(r.firstName));
            dates("Naissance :  ", c.event);
            if (c.barMitsva) {
                t.push_back("    Date de " + word + " :   " + c.barMitsva->civilWords);
                // "    Date de " is 12 characters and " :   " is 5, so 17 plus the word lines the
                // Hebrew date up under the civil one: 27 for "Bar Mitsva".
                t.push_back(std::string(17 + word.size(), ' ') + c.barMitsva->hebrewWords);
                t.push_back("    Paracha de " + word + " : " + c.barMitsva->reading);
            }
            break;
        }
        case FamilyRecordKind::Anniversaire:
            t.push_back(" ANNIVERSAIRES " + TrimBlanks(r.description));
            dates("Evénement :  ", c.event);
            break;
    }
    t.push_back(c.anniversaries.title);
    for (const DatedLine& l : c.anniversaries.lines) t.push_back(l.text);
    return t;
}

// ---- Register -----------------------------------------------------------

StoreKind ConfiguredStore(const fs::path& folder) {
    // The text store is used only when "win7" reads as true in config.dta. A missing file or key
    // means dBase.
    return ConfigValueIsTrue(folder / "config.dta", "win7") ? StoreKind::Text : StoreKind::DBase;
}

fs::path DatabaseFolder(const fs::path& folder) {
    // A relative "dbd" value is resolved against folder. A blank or missing value gives
    // folder/dbd.
    const std::string named = TrimBlanks(ReadConfigValue(folder / "config.dta", "dbd"));
    if (!named.empty()) {
        fs::path p(named);
        return p.is_absolute() ? p : folder / p;
    }
    return folder / "dbd";
}

namespace {
fs::path KindFolder(const fs::path& folder, FamilyRecordKind kind) {
    // An existing folder whose name differs only in case is reused. Otherwise the path is built
    // with the name as given.
    const char* name = kind == FamilyRecordKind::Naissance ? "barmitsv"
                       : kind == FamilyRecordKind::Deces   ? "deces"
                                                           : "events";
    if (auto found = FindFileNoCase(folder, name)) return *found;
    return folder / name;
}
fs::path InFolder(const fs::path& dir, const char* name) {
    // Same case-insensitive lookup as KindFolder, for a file in dir.
    if (auto found = FindFileNoCase(dir, name)) return *found;
    return dir / name;
}
}  // namespace

fs::path NamesFilePath(const fs::path& folder, FamilyRecordKind kind) {
    const fs::path dir = KindFolder(folder, kind);
    return InFolder(dir, kind == FamilyRecordKind::Naissance ? "base_bm_noms.txt"
                         : kind == FamilyRecordKind::Deces   ? "base_dc_noms.txt"
                                                             : "base_even_noms.txt");
}

fs::path DatesFilePath(const fs::path& folder, FamilyRecordKind kind) {
    const fs::path dir = KindFolder(folder, kind);
    return InFolder(dir, kind == FamilyRecordKind::Naissance ? "base_bm_dates.txt"
                         : kind == FamilyRecordKind::Deces   ? "base_dc_dates.txt"
                                                             : "base_even_dates.txt");
}

fs::path TablePath(const fs::path& folder, FamilyRecordKind kind) {
    // The table lives in the database folder, not in the kind folders the text files use.
    return InFolder(DatabaseFolder(folder), kind == FamilyRecordKind::Naissance ? "Bd_NAIS.dbf"
                                            : kind == FamilyRecordKind::Deces   ? "Bd_DC.dbf"
                                                                                : "Anni_Ev.DBF");
}

bool OpenRegister(Register& reg, const fs::path& folder, FamilyRecordKind kind, StoreKind store) {
    // whileWaiting survives the reset, so a callback set before opening is still used by the lock.
    std::function<void()> whileWaiting = std::move(reg.whileWaiting);
    reg = {};
    reg.kind = kind;
    reg.store = store;
    reg.whileWaiting = std::move(whileWaiting);
    if (store == StoreKind::Text) {
        reg.namesFile = NamesFilePath(folder, kind);
        reg.datesFile = DatesFilePath(folder, kind);
    } else {
        reg.tableFile = TablePath(folder, kind);
    }
    std::error_code ec;
    // Failure to create the folder is ignored here; it then shows as a refused lock.
    fs::create_directories(RegisterFolder(reg), ec);
    const FolderLock lock(RegisterFolder(reg), kLockPatience, reg.whileWaiting);
    if (!lock.Held()) return LockRefused(reg, lock);
    RecoverFolder(RegisterFolder(reg), &reg.warnings);
    if (store == StoreKind::Text) {
        // Missing files are created empty, and a missing table is created with our fields, all
        // under the lock, before the first read.
        for (const fs::path& p : {reg.namesFile, reg.datesFile})
            if (!fs::exists(p, ec) && !WriteTextLines(p, {})) {
                reg.error = "création impossible de " + p.string();
                return false;
            }
    } else if (!fs::exists(reg.tableFile, ec)) {
        DbfTable empty;
        empty.fields = OurFields(kind);
        if (!WriteDbf(reg.tableFile, empty, &reg.error)) return false;
    }
    return ReadFiles(reg);
}

// The pointer is into reg.records, and any change that replaces the register leaves it dangling.
const FamilyRecord* FindRecord(const Register& reg, int number) {
    for (const FamilyRecord& r : reg.records)
        if (r.number == number) return &r;
    return nullptr;
}

int RecordCount(const Register& reg) { return static_cast<int>(reg.records.size()); }

// Numbers come from the files as read: the highest line number for text, or the row count plus one
// for dBase.
int NextRecordNumber(const Register& reg) { return HighestNumber(reg) + 1; }

std::string RecordTooLongMessage(const FamilyRecord& record, FamilyRecordKind kind, StoreKind store) {
    // limit.text is a member pointer into FamilyRecord. The first field over its limit gives the
    // message, and empty means every field fits.
    const auto tooLong = [&](const RecordFieldLimit& limit, std::size_t length) -> std::string {
        const std::size_t have = Utf8Length(record.*limit.text);
        if (have <= length) return {};
        return std::string("Le champ ") + limit.field + " comporte " + std::to_string(have) +
               " caractères : il en admet " + std::to_string(length) + " au plus.";
    };
    if (kind == FamilyRecordKind::Anniversaire) {
        for (const RecordFieldLimit& limit : kEventFieldLimits) {
            // In the text store, an event's description has its own limit,
            // kTextStoreDescriptionLength, instead of the table's width.
            const bool textTitle = store == StoreKind::Text && limit.text == &FamilyRecord::description;
            if (auto m = tooLong(limit, textTitle ? kTextStoreDescriptionLength : limit.length); !m.empty()) return m;
        }
        return {};
    }
    for (const RecordFieldLimit& limit : kPersonFieldLimits)
        if (auto m = tooLong(limit, limit.length); !m.empty()) return m;
    return {};
}

std::string LongLineWarning(const FamilyRecord& record, FamilyRecordKind kind, int number) {
    // Same measure as RecordLines, so an empty result means the lines will be written uncut.
    const std::size_t longest = LongestLine(record, kind, number);
    return longest > static_cast<std::size_t>(kMaxLineCharacters) ? LongLineMessage(longest) : std::string();
}

// A record that may be stored: its title (a person's) and field lengths.
bool Storable(Register& reg, const FamilyRecord& record) {
    // Checks the caller's record before any lock is taken; reg.error is left empty when it passes.
    reg.warnings.clear();
    if (reg.kind != FamilyRecordKind::Anniversaire && TrimBlanks(record.title).empty()) {
        reg.error = MissingTitleMessage;
        return false;
    }
    reg.error = RecordTooLongMessage(record, reg.kind, reg.store);
    return reg.error.empty();
}

bool AddRecord(Register& reg, FamilyRecord& record, LongLines longLines) {
    if (!Storable(reg, record)) return false;
    int number = 0;
    const bool done = Change(reg, [&](Register& fresh) {
        // The number is chosen from the files as re-read under the lock, so two writers cannot
        // both take the same one. For dBase it equals the new row's place.
        number = HighestNumber(fresh) + 1;
        if (fresh.store == StoreKind::Text) {
            std::string names, dates;
            if (!RecordLines(fresh, record, number, longLines, names, dates)) return false;
            auto allNames = fresh.namesLines, allDates = fresh.datesLines;
            allNames.push_back(std::move(names));
            allDates.push_back(std::move(dates));
            return CommitText(fresh, std::move(allNames), std::move(allDates));
        }
        DbfTable t = fresh.table;
        t.rows.emplace_back();
        RowFromRecord(t, t.rows.back(), record, fresh.kind);
        return CommitTable(fresh, std::move(t));
    });
    if (!done) return false;
    // record.number is set only after a successful commit.
    record.number = number;
    reg.changedNumber = number;
    return true;
}

bool SaveRecord(Register& reg, const FamilyRecord& record, LongLines longLines) {
    if (!Storable(reg, record)) return false;
    // These checks use the register as last read. The copy asRead lets WhereNow compare the files
    // now with what the caller saw.
    if (reg.records.empty()) {
        reg.error = "Le fichier ne contient aucune fiche";
        return false;
    }
    if (!FindRecord(reg, record.number)) {
        reg.error = "La fiche N° " + std::to_string(record.number) + " n'existe pas";
        return false;
    }
    const Register asRead = reg;
    return Change(reg, [&](Register& fresh) {
        const int number = record.number;
        const auto at = WhereNow(fresh, asRead, number);
        if (!at) return false;
        if (fresh.store == StoreKind::Text) {
            std::string names, dates;
            if (!RecordLines(fresh, record, number, longLines, names, dates)) return false;
            auto allNames = fresh.namesLines, allDates = fresh.datesLines;
            // For text, the names line is replaced where it stands. The dates line is replaced, or
            // appended when there was none.
            allNames[*at] = std::move(names);
            if (const auto d = LineOf(allDates, number)) allDates[*d] = std::move(dates);
            else allDates.push_back(std::move(dates));
            if (!CommitText(fresh, std::move(allNames), std::move(allDates))) return false;
            fresh.changedNumber = number;
            return true;
        }
        DbfTable t = fresh.table;
        RowFromRecord(t, t.rows[*at], record, fresh.kind);
        if (!CommitTable(fresh, std::move(t))) return false;
        // The row may have moved since it was read, so the changed number is its place now.
        fresh.changedNumber = static_cast<int>(*at) + 1;
        return true;
    });
}

bool DeleteRecord(Register& reg, int number) {
    reg.warnings.clear();
    if (!FindRecord(reg, number)) {
        reg.error = "La fiche N° " + std::to_string(number) + " n'existe pas";
        return false;
    }
    const Register asRead = reg;
    return Change(reg, [&](Register& fresh) {
        const auto at = WhereNow(fresh, asRead, number);
        if (!at) return false;
        if (fresh.store == StoreKind::Text) {
            auto names = fresh.namesLines, dates = fresh.datesLines;
            // For text, other records keep their numbers and a gap remains until OrderRegister.
            // For dBase, the rows below move up, and each of their numbers drops by one.
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(*at));
            if (auto d = LineOf(dates, number)) dates.erase(dates.begin() + static_cast<std::ptrdiff_t>(*d));
            return CommitText(fresh, std::move(names), std::move(dates));
        }
        DbfTable t = fresh.table;
        t.rows.erase(t.rows.begin() + static_cast<std::ptrdiff_t>(*at));
        return CommitTable(fresh, std::move(t));
    });
}

int DuplicateRecord(Register& reg, int number) {
    const FamilyRecord* r = FindRecord(reg, number);
    if (!r) {
        reg.error = "La fiche N° " + std::to_string(number) + " n'existe pas";
        return 0;
    }
    // The copy is taken before AddRecord replaces reg, which leaves r dangling. The result is the
    // new number, or 0 on failure.
    FamilyRecord copy = *r;
    return AddRecord(reg, copy, LongLines::Shorten) ? copy.number : 0;
}

bool OrderRegister(Register& reg) {
    // dBase rows are numbered by their place, so they are always in order and nothing is written.
    if (reg.store == StoreKind::DBase) {  // rows are numbered by their place
        reg.warnings.clear();
        return true;
    }
    return Change(reg, [](Register& fresh) {
        std::vector<std::string> names, dates;
        int k = 0;
        // Records are renumbered 1, 2, 3… in names-file order, and both lines are rebuilt from the
        // parsed records rather than copied.
        for (const FamilyRecord& r : fresh.records) {
            ++k;
            std::string n, d;
            if (!RecordLines(fresh, r, k, LongLines::Shorten, n, d)) return false;
            names.push_back(std::move(n));
            dates.push_back(std::move(d));
        }
        return CommitText(fresh, std::move(names), std::move(dates));
    });
}

bool RecomputeAll(Register& reg, const fs::path& folder, const CivilDate& today) {
    const bool done = Change(reg, [&](Register& fresh) {
        if (fresh.store == StoreKind::Text) {
            auto names = fresh.namesLines, dates = fresh.datesLines;
            std::map<int, std::size_t> namesAt, datesAt;
            // Maps each number to its line index, so lines are replaced in place.
            for (std::size_t i = 0; i < names.size(); ++i) namesAt.emplace(LineNumber(names[i]), i);
            for (std::size_t i = 0; i < dates.size(); ++i) datesAt.emplace(LineNumber(dates[i]), i);
            for (FamilyRecord r : fresh.records) {
                std::string n, d;
                // A record that fails to compute or fit is left as it is. The call passes no
                // count, so ComputeRecord uses its default.
                if (!ComputeRecord(r, fresh.kind, today).ok ||
                    !RecordLines(fresh, r, r.number, LongLines::Shorten, n, d))
                    continue;  // kept as it is
                names[namesAt[r.number]] = std::move(n);
                if (auto it = datesAt.find(r.number); it != datesAt.end()) dates[it->second] = std::move(d);
                else dates.push_back(std::move(d));
            }
            return CommitText(fresh, std::move(names), std::move(dates));
        }
        DbfTable t = fresh.table;
        for (FamilyRecord r : fresh.records) {
            if (!ComputeRecord(r, fresh.kind, today).ok) continue;
            // dBase record numbers are row places, so number − 1 is its row.
            RowFromRecord(t, t.rows[static_cast<std::size_t>(r.number - 1)], r, fresh.kind);
        }
        return CommitTable(fresh, std::move(t));
    });
    if (!done) return false;
    reg.error.clear();
    // MAJ.DTA is written only after the records were committed. It records today's date, which
    // NeedsFullRecompute compares.
    if (!WriteTextLines(folder / "MAJ.DTA", {CivilSlashes(today)})) {
        reg.error = "écriture impossible de MAJ.DTA";
        return false;
    }
    return true;
}

bool NeedsFullRecompute(const fs::path& folder, const CivilDate& today) {
    const auto file = FindFileNoCase(folder, "MAJ.DTA");
    if (!file) return true;
    const auto lines = ReadTextLines(*file);
    // A missing, unreadable or empty file, or a first line other than today's date, asks for a
    // full recompute.
    return !lines || lines->empty() || TrimBlanks(lines->front()) != CivilSlashes(today);
}

std::vector<int> SortedNumbers(const Register& reg, SortField field) {
    std::vector<const FamilyRecord*> v;
    for (const FamilyRecord& r : reg.records) v.push_back(&r);
    const auto key = [field](const FamilyRecord& r) -> std::string {
        switch (field) {
            case SortField::Surname: return r.surname;
            case SortField::FirstName: return r.firstName;
            case SortField::HebrewFirstName: return r.hebrewFirstName;
            case SortField::Town: return r.town;
            case SortField::Postcode: return r.postcode;
            case SortField::EventDate: return DateKey(r.eventDate);
            case SortField::NextAnniversary: return DateKey(r.nextCivil);
            case SortField::None: break;
        }
        return {};
    };
    if (field != SortField::None)
        std::stable_sort(v.begin(), v.end(), [&](const FamilyRecord* a, const FamilyRecord* b) { return key(*a) < key(*b); });
    std::vector<int> out;
    for (const FamilyRecord* r : v) out.push_back(r->number);
    return out;
}

std::vector<int> NumbersWithNextAnniversaryBetween(const Register& reg, const CivilDate& from, const CivilDate& to) {
    std::vector<int> out;
    for (const FamilyRecord& r : reg.records)
        if (ValidDate(r.nextCivil) && !(r.nextCivil < from) && !(to < r.nextCivil)) out.push_back(r.number);
    return out;
}

std::vector<std::string> DistinctSurnames(const Register& reg) {
    std::set<std::string> s;
    for (const FamilyRecord& r : reg.records)
        if (!TrimBlanks(r.surname).empty()) s.insert(TrimBlanks(r.surname));
    return {s.begin(), s.end()};
}

std::vector<int> NumbersWithSurname(const Register& reg, const std::string& surname) {
    std::vector<int> out;
    for (const FamilyRecord& r : reg.records)
        if (TrimBlanks(r.surname) == TrimBlanks(surname)) out.push_back(r.number);
    return out;
}

bool ExportForSpreadsheet(const Register& reg, const fs::path& folder, std::string* error) {
    // Only the text store has lines to copy; these are written as held in memory, not read again
    // from the files.
    if (reg.store != StoreKind::Text) {
        if (error) *error = "la copie pour le tableur vient des fichiers texte";
        return false;
    }
    if (!WriteTextLines(folder / "base.txt", reg.namesLines) || !WriteTextLines(folder / "base2.txt", reg.datesLines)) {
        if (error) *error = "écriture impossible de base.txt";
        return false;
    }
    return true;
}

}  // namespace almavor
