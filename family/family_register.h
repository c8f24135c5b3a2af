// The three registers (births, deaths, other events) and their two stores.
//
// Text store (config.dta "win7 true"): per kind a names file and a dates
// file under barmitsv/, deces/ or events/; each line starts with the
// record's number and a tab, and the lines of one record carry the same
// number in both files. Records are found by that number, never by their
// place, so empty or unreadable lines never shift another person's record
// (they are kept as they are). Both files of a pair are written to
// temporaries and renamed together under a journal (safe_commit.h).
//
// dBase store ("win7 false"): Bd_NAIS.dbf, Bd_DC.dbf and, for other events,
// Anni_Ev.DBF with its memo, in dbd/ of the program folder (or the folder of
// the "dbd" key of config.dta). A record's number is its row (1 = first).
//
// A register is read whole, under the lock of its folder. Another program
// (a second window, the command) may change the files at any time: every
// change takes the folder's lock, reads the files again, applies only itself
// to what they hold now and writes them back; a record to save or delete is
// found by its number and by its contents as this register read them, and
// is left alone when another writer changed or removed it since. The
// in-memory register then holds what the files hold.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "date_checks.h"
#include "dbase_file.h"
#include "family_rules.h"

namespace almavor {

enum class StoreKind { Text, DBase };

struct FamilyRecord {
    int number = 0;
    // The correspondent (for a birth: a parent).
    std::string title, surname, firstName, hebrewFirstName, careOf, streetNumber, street, postcode, town,
        country, phone, notes;
    std::string sex;        // the child's: "F" girl, "G" boy, empty on old records (title rule)
    std::string nightFlag;  // "J", "N" or empty (day)
    CivilDate eventDate;
    // Deaths: the deceased and the burial.
    std::string deceasedTitle, deceasedSurname, deceasedFirstName, deceasedHebrewFirstName;
    CivilDate burialDate;
    std::string burialNight;
    // Other events: the description (text store) or title (Anni_Ev.DBF).
    std::string description;
    // Computed by ComputeRecord.
    std::string eventHebrew;                      // NAI_HB_N / DATEH: "dd/mm/yyyy"
    std::string eventCivilWords, eventHebrewWords;
    CivilDate nextCivil;
    std::string nextCivilWords, nextHebrewWords;
    std::string barMitsvaWords, reading;
    CivilDate barMitsvaCivil;
};

// The longest text each field of a record takes, in characters: the widths
// of the dBase tables (a text store line holds 255 characters in all). A
// longer text, from a window, a command option or a file, is refused.
struct RecordFieldLimit {
    const char* field;  // the table's field name, as messages name it
    std::string FamilyRecord::*text;
    std::size_t length;
};
inline constexpr RecordFieldLimit kPersonFieldLimits[] = {
    {"N", &FamilyRecord::title, 3},          {"NOM", &FamilyRecord::surname, 50},
    {"PRE", &FamilyRecord::firstName, 50},   {"PREH", &FamilyRecord::hebrewFirstName, 50},
    {"CHEZ", &FamilyRecord::careOf, 50},     {"NUM", &FamilyRecord::streetNumber, 5},
    {"ADRESSE", &FamilyRecord::street, 50},  {"CODE", &FamilyRecord::postcode, 6},
    {"VILLE", &FamilyRecord::town, 50},      {"PAYS", &FamilyRecord::country, 50},
    {"TEL", &FamilyRecord::phone, 45},       {"J_N", &FamilyRecord::nightFlag, 1},
    {"NOTES", &FamilyRecord::notes, 100},    {"N_DC", &FamilyRecord::deceasedTitle, 3},
    {"NOM_DC", &FamilyRecord::deceasedSurname, 50}, {"PRE_DC", &FamilyRecord::deceasedFirstName, 50},
    {"PREH_DC", &FamilyRecord::deceasedHebrewFirstName, 50}, {"SEXE", &FamilyRecord::sex, 1},
    {"INH_J_N", &FamilyRecord::burialNight, 1}};
// Other events: the title (the description of the text store, which its
// line limits to 250 characters) and the comments memo.
inline constexpr RecordFieldLimit kEventFieldLimits[] = {
    {"TITRE", &FamilyRecord::description, 50}, {"COMMENT", &FamilyRecord::notes, 10000},
    {"J_N", &FamilyRecord::nightFlag, 1}};
inline constexpr std::size_t kTextStoreDescriptionLength = 250;
// The message naming the first field of the record that is too long, empty
// when every field fits.
std::string RecordTooLongMessage(const FamilyRecord& record, FamilyRecordKind kind, StoreKind store);

// Everything the rules give for a record.
struct RecordComputation {
    bool ok = false;
    std::string message;  // MissingTitleMessage when the title is missing
    std::vector<std::string> warnings;  // a civil date clamped
    EventDate event;
    std::optional<BarMitsvaResult> barMitsva;
    std::optional<EventDate> burial;
    AnniversaryList anniversaries;
    std::optional<MourningList> mourning;
};

// Computes a record's dates and fills its computed fields; nothing is
// changed when the title is missing (births, deaths).
RecordComputation ComputeRecord(FamilyRecord& record, FamilyRecordKind kind, const CivilDate& today,
                                int count = 1);

// The record as the register window shows it (its memo).
std::vector<std::string> RecordText(const FamilyRecord& record, FamilyRecordKind kind,
                                    const RecordComputation& computation);

// Text store lines of a record, without the leading number and tab; fields
// have their tabs, CR and LF turned into blanks and double blanks reduced.
std::string NamesLine(const FamilyRecord& record, FamilyRecordKind kind);
std::string DatesLine(const FamilyRecord& record, FamilyRecordKind kind);
// Reads a record back from its two lines (with their numbers); false when
// the lines are not a record.
bool ParseRecordLines(const std::string& names, const std::string& dates, FamilyRecordKind kind,
                      FamilyRecord& record);
// A field made safe for a line: tabs, CR and LF become blanks.
std::string LineSafe(std::string_view text);
inline constexpr int kMaxLineCharacters = 255;

// A text store line longer than 255 characters would lose its end, and with
// it the tagged fields (the child's sex, the Hebrew first names, the phone).
// The warning to show when a record's lines pass the limit, empty when they
// fit (`number` is the record's number, which starts its lines).
std::string LongLineWarning(const FamilyRecord& record, FamilyRecordKind kind, int number);
// What a change does with such a record: refuse it (with the warning as the
// error), or shorten the notes, then the town, then the country (for an
// event, its description) until the lines fit.
enum class LongLines { Refuse, Shorten };

inline constexpr const char* kChangedElsewhereMessage = "La fiche a été modifiée par ailleurs";
inline constexpr const char* kBusyRegisterMessage = "Registre occupé par un autre programme : réessayez.";

struct Register {
    FamilyRecordKind kind = FamilyRecordKind::Naissance;
    StoreKind store = StoreKind::Text;
    std::filesystem::path namesFile, datesFile;  // text store
    std::filesystem::path tableFile;             // dBase store
    std::vector<FamilyRecord> records;           // in stored order
    // Text store: the files' lines as read (kept for the lines that are not records).
    std::vector<std::string> namesLines, datesLines;
    // dBase store: the table (its own field list kept, ours added).
    DbfTable table;
    std::string error;                // what the last failure was
    std::vector<std::string> warnings;  // what the last opening or change noticed (a foreign journal...)
    int changedNumber = 0;            // the record the last change wrote, by its number now
    // Called while the folder's lock is awaited (a window keeps itself drawn).
    // OpenRegister keeps it.
    std::function<void()> whileWaiting;
};

// The store config.dta chooses ("win7 true": text files).
StoreKind ConfiguredStore(const std::filesystem::path& programFolder);
// dbd/ of the program folder, or the folder named by the "dbd" key.
std::filesystem::path DatabaseFolder(const std::filesystem::path& programFolder);
// Paths of a kind's files.
std::filesystem::path NamesFilePath(const std::filesystem::path& programFolder, FamilyRecordKind kind);
std::filesystem::path DatesFilePath(const std::filesystem::path& programFolder, FamilyRecordKind kind);
std::filesystem::path TablePath(const std::filesystem::path& programFolder, FamilyRecordKind kind);

// Opens a register (creating its files empty when missing). False with reg.error.
bool OpenRegister(Register& reg, const std::filesystem::path& programFolder, FamilyRecordKind kind,
                  StoreKind store);

const FamilyRecord* FindRecord(const Register& reg, int number);
int RecordCount(const Register& reg);

// The number a record added now would get (one more than the highest).
int NextRecordNumber(const Register& reg);

// Each change is written at once, under the folder's lock (awaited at most
// kLockPatience, then kBusyRegisterMessage); false, with reg.error, and the
// files unchanged when it cannot be made. AddRecord and DuplicateRecord give
// the new record its number under the lock. SaveRecord and DeleteRecord
// refuse, with kChangedElsewhereMessage, a record another writer changed or
// removed since this register read it.
bool AddRecord(Register& reg, FamilyRecord& record, LongLines longLines = LongLines::Refuse);
bool SaveRecord(Register& reg, const FamilyRecord& record, LongLines longLines = LongLines::Refuse);
bool DeleteRecord(Register& reg, int number);
int DuplicateRecord(Register& reg, int number);  // the new number, 0 on failure
// Renumbers the records 1..count in their order, dropping empty lines.
bool OrderRegister(Register& reg);
// "Tout Recalculer": every record computed again for today and written once;
// MAJ.DTA of the program folder then holds today's date.
bool RecomputeAll(Register& reg, const std::filesystem::path& programFolder, const CivilDate& today);
// True when MAJ.DTA does not hold today's date (a full recomputation is due).
bool NeedsFullRecompute(const std::filesystem::path& programFolder, const CivilDate& today);

// In-memory ordering and selections of the dBase store's menu.
enum class SortField { None, Surname, FirstName, HebrewFirstName, Town, Postcode, EventDate, NextAnniversary };
std::vector<int> SortedNumbers(const Register& reg, SortField field);
std::vector<int> NumbersWithNextAnniversaryBetween(const Register& reg, const CivilDate& from, const CivilDate& to);
std::vector<std::string> DistinctSurnames(const Register& reg);
std::vector<int> NumbersWithSurname(const Register& reg, const std::string& surname);

// Copies of the names and dates files for the spreadsheet: base.txt and
// base2.txt in the program folder.
bool ExportForSpreadsheet(const Register& reg, const std::filesystem::path& programFolder, std::string* error);

}  // namespace almavor
