// What the registers must never lose: several writers at once, damaged
// tables, journals that name other files, file modes, the Windows code page
// of the dBase tables, and texts longer than their fields.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "dbase_file.h"
#include "family_register.h"
#include "hebrew_letters.h"
#include "mail_merge.h"
#include "register_test_support.h"
#include "safe_commit.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace {

// The result of stat is not checked; on failure the zeroed struct gives mode 0. The 07777 mask
// keeps the permission and setuid/setgid/sticky bits and drops the file-type bits.
unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// The tests are parameterized by store, so each one runs against both the text files and the dBase
// table. Each test gets a fresh folder.
class Writers : public ::testing::TestWithParam<StoreKind> {
protected:
    TestFolder folder;
};

// What one writer saw confirmed: each of its people with the notes of its
// last confirmed save, and those it deleted; the changes refused because
// the register stayed busy (which must have changed nothing), and any
// other failure.
struct Confirmed {
    // Maps each surname this writer still has to the notes of its last confirmed save.
    std::map<std::string, std::string> alive;
    // Surnames this writer deleted, and surnames whose add was refused. Neither may appear at the
    // end.
    std::set<std::string> deleted, refusedAdds;
    // Counts busy refusals; the test later requires fewer than a tenth of the steps.
    int refused = 0;
    std::vector<std::string> failures;
};

// Four writers, each with its own register read once and changed many times
// while the others change the files under it: adds, saves and deletes of
// its own records. Every change reported done is there exactly once, whole.
TEST_P(Writers, FourAtOnceLoseNothing) {
    // 4 writers of 80 steps each: up to 320 changes racing on the same files.
    constexpr int kWriters = 4, kSteps = 80;
    {
        // Opening once creates the register's files before any thread starts, so the writers race
        // only on changes, not on creation.
        Register reg;
        ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, GetParam())) << reg.error;
    }
    std::vector<Confirmed> confirmed(kWriters);
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            Confirmed& mine = confirmed[w];
            // Each writer's random generator is seeded with its index, so each writer's pace is
            // repeatable from run to run.
            std::mt19937 random(static_cast<unsigned>(w));
            Register reg;
            // A busy register is simply retried. Any other open error is recorded, and that writer
            // stops.
            while (!OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, GetParam()))
                if (reg.error != kBusyRegisterMessage) return mine.failures.push_back("open: " + reg.error);
            // A refusal because the others kept the register too long changes nothing.
            const auto failed = [&](const std::string& what) {
                if (reg.error == kBusyRegisterMessage) ++mine.refused;
                else mine.failures.push_back(what + ": " + reg.error);
            };
            std::vector<std::string> people;  // alive, oldest first
            // The number is looked up by surname on each use, because another writer's delete can
            // renumber rows. It returns 0 when the surname is gone.
            const auto numberOf = [&](const std::string& surname) {
                for (const FamilyRecord& r : reg.records)
                    if (r.surname == surname) return r.number;
                return 0;
            };
            for (int step = 0; step < kSteps; ++step) {
                std::this_thread::sleep_for(std::chrono::milliseconds(random() % 4));  // the user's pace
                // Steps cycle add, add, save, delete, and an add is forced while fewer than two
                // people exist. For example, steps 0 and 1 add W0-0 and W0-1, step 2 saves W0-1
                // (the newest), and step 3 deletes W0-0 (the oldest).
                if (step % 4 < 2 || people.size() < 2) {
                    const std::string surname = "W" + std::to_string(w) + "-" + std::to_string(step);
                    // The day 1+w ties each record to its writer, so the final check catches
                    // records swapped between writers. The month cycles with the step.
                    FamilyRecord r = Birth(surname, {2010, 1 + step % 12, 1 + w});
                    r.notes = "v0";
                    ComputeRecord(r, reg.kind, kToday);
                    // A refused add is remembered so the final check can prove it left no record
                    // behind.
                    if (!AddRecord(reg, r)) failed("add " + surname), mine.refusedAdds.insert(surname);
                    else mine.alive[surname] = "v0", people.push_back(surname);
                } else if (step % 4 == 2) {
                    const std::string& surname = people.back();
                    // A person this writer added and never deleted must still be found; if it is
                    // missing, the record was lost.
                    const FamilyRecord* found = FindRecord(reg, numberOf(surname));
                    if (!found) {
                        mine.failures.push_back("lost " + surname);
                        continue;
                    }
                    FamilyRecord r = *found;
                    r.notes = "v" + std::to_string(step);
                    if (!SaveRecord(reg, r)) failed("save " + surname);
                    else mine.alive[surname] = r.notes;
                } else {
                    const std::string surname = people.front();
                    // Deletes the oldest surviving person. On refusal the person stays in both the
                    // list and the map, so a later step can retry.
                    if (!DeleteRecord(reg, numberOf(surname))) {
                        failed("delete " + surname);
                        continue;
                    }
                    people.erase(people.begin());
                    mine.alive.erase(surname);
                    mine.deleted.insert(surname);
                }
            }
        });
    for (std::thread& t : threads) t.join();

    // This open reads the files only after every writer has joined, so it sees the final state.
    Register after;
    ASSERT_TRUE(OpenRegister(after, folder.path(), FamilyRecordKind::Naissance, GetParam())) << after.error;
    std::map<std::string, int> seen;
    std::set<int> numbers;
    for (const FamilyRecord& r : after.records) {
        ++seen[r.surname];
        // Record numbers must be unique even though four writers added records at the same time.
        EXPECT_TRUE(numbers.insert(r.number).second) << "number given twice: " << r.number;
        // Birth derives the first name from the surname, so a mismatch means a record assembled
        // from parts of two different records.
        EXPECT_EQ(r.firstName, "Prénom " + r.surname);  // whole: both lines of the same record
        EXPECT_EQ(r.eventDate.year, 2010) << r.surname;
    }
    std::size_t expected = 0;
    for (int w = 0; w < kWriters; ++w) {
        SCOPED_TRACE("writer " + std::to_string(w));
        EXPECT_TRUE(confirmed[w].failures.empty()) << confirmed[w].failures.front();
        expected += confirmed[w].alive.size();
        for (const auto& [surname, notes] : confirmed[w].alive) {
            // Every confirmed survivor appears exactly once: no loss and no duplicate.
            ASSERT_EQ(seen[surname], 1) << surname;
            for (const FamilyRecord& r : after.records)
                if (r.surname == surname) {
                    EXPECT_EQ(r.notes, notes) << surname;
                    EXPECT_EQ(r.eventDate.day, 1 + w) << surname;
                }
        }
        for (const std::string& surname : confirmed[w].deleted) EXPECT_EQ(seen.count(surname), 0u) << surname;
        // A refused add must have left nothing, as the header comment on refusals requires.
        for (const std::string& surname : confirmed[w].refusedAdds) EXPECT_EQ(seen.count(surname), 0u) << surname;
        EXPECT_LT(confirmed[w].refused, kSteps / 10);
    }
    // With the checks above, the equal count means no record exists that no writer confirmed.
    EXPECT_EQ(after.records.size(), expected);
    EXPECT_GT(expected, 0u);
}

// A record another writer changed or removed since it was read is left alone;
// the others are found by their contents even when rows moved.
TEST_P(Writers, ARecordChangedElsewhereIsLeftAlone) {
    Register a, b;
    ASSERT_TRUE(OpenRegister(a, folder.path(), FamilyRecordKind::Naissance, GetParam()));
    for (const char* name : {"Amar", "Bitton", "Cohen", "Dahan"}) {
        FamilyRecord r = Birth(name, {2012, 5, 10});
        ComputeRecord(r, a.kind, kToday);
        ASSERT_TRUE(AddRecord(a, r)) << a.error;
    }
    ASSERT_TRUE(OpenRegister(b, folder.path(), FamilyRecordKind::Naissance, GetParam()));
    // Amar, added first, is number 1 in both stores.
    ASSERT_TRUE(DeleteRecord(b, 1)) << b.error;  // Amar
    // After deleting number 1, the text store keeps Cohen at 3, while the dBase store renumbers by
    // row and puts it at 2.
    FamilyRecord cohen = *FindRecord(b, GetParam() == StoreKind::Text ? 3 : 2);
    ASSERT_EQ(cohen.surname, "Cohen");
    cohen.town = "Lyon";
    ASSERT_TRUE(SaveRecord(b, cohen)) << b.error;

    // `a` still holds what it read first.
    Register a2 = a;
    FamilyRecord amar = *FindRecord(a, 1);
    amar.notes = "trop tard";
    EXPECT_FALSE(SaveRecord(a, amar));
    EXPECT_EQ(a.error, kChangedElsewhereMessage);
    // Cohen is number 3 in a's first reading whatever the store. Its town was changed by b, so the
    // delete is refused.
    EXPECT_FALSE(DeleteRecord(a2, 3));  // Cohen, changed by b
    EXPECT_EQ(a2.error, kChangedElsewhereMessage);
    ASSERT_EQ(RecordCount(a), 3);  // `a` now holds the files as they are
    // Dahan, read before another writer removes a row above it, is found by its contents.
    Register stale = b;
    FamilyRecord dahan = *FindRecord(stale, GetParam() == StoreKind::Text ? 4 : 3);
    ASSERT_EQ(dahan.surname, "Dahan");
    Register c;
    ASSERT_TRUE(OpenRegister(c, folder.path(), FamilyRecordKind::Naissance, GetParam()));
    // Bitton is 2 in the text store and 1 in the dBase store, where Amar's row is already gone.
    ASSERT_TRUE(DeleteRecord(c, GetParam() == StoreKind::Text ? 2 : 1)) << c.error;  // Bitton: rows move up
    dahan.notes = "ajouté";
    // The save succeeds even though Dahan's row moved up, because the record is found by its
    // contents.
    ASSERT_TRUE(SaveRecord(stale, dahan)) << stale.error;
    Register after;
    ASSERT_TRUE(OpenRegister(after, folder.path(), FamilyRecordKind::Naissance, GetParam()));
    ASSERT_EQ(RecordCount(after), 2);
    EXPECT_EQ(after.records[0].surname, "Cohen");
    EXPECT_EQ(after.records[0].town, "Lyon");
    EXPECT_EQ(after.records[1].surname, "Dahan");
    EXPECT_EQ(after.records[1].notes, "ajouté");
    // changedNumber gives Dahan's number after the save, which can differ from the one it was read
    // under.
    EXPECT_EQ(FindRecord(stale, stale.changedNumber)->surname, "Dahan");
}

// A writer waits for the lock, keeping its window drawn, and gets it once
// the other writer is done.
TEST_P(Writers, AWriterWaitsForTheLock) {
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, GetParam()));
    // The lock is taken on the folder that holds the store's file.
    const fs::path registerFolder = (GetParam() == StoreKind::Text ? reg.namesFile : reg.tableFile).parent_path();
    std::atomic<bool> held{false};
    // Another thread holds the folder lock for 400 ms.
    std::thread other([&] {
        const FolderLock lock(registerFolder, kLockPatience);
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    while (!held) std::this_thread::yield();
    int waits = 0;
    // The callback runs while the add waits, so a positive count proves it waited instead of
    // failing at once.
    reg.whileWaiting = [&waits] { ++waits; };
    FamilyRecord r = Birth("Patient", {2012, 5, 10});
    ComputeRecord(r, reg.kind, kToday);
    EXPECT_TRUE(AddRecord(reg, r)) << reg.error;
    other.join();
    EXPECT_GT(waits, 0);
    EXPECT_EQ(RecordCount(reg), 1);
}

INSTANTIATE_TEST_SUITE_P(BothStores, Writers, ::testing::Values(StoreKind::Text, StoreKind::DBase),
                         [](const auto& info) { return info.param == StoreKind::Text ? "Text" : "DBase"; });

TEST(RegisterLock, AWriterGivesUpAfterFiveSeconds) {
    TestFolder folder;
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::Text));
    // The test holds the lock itself for its whole duration, so the add can never get it.
    const FolderLock lock(reg.namesFile.parent_path(), kLockPatience);
    ASSERT_TRUE(lock.Held());
    FamilyRecord r;
    r.description = "Attendu";
    r.eventDate = {2024, 3, 10};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(AddRecord(reg, r));
    // The add gives up only after waiting at least kLockPatience.
    EXPECT_GE(std::chrono::steady_clock::now() - start, kLockPatience);
    EXPECT_EQ(reg.error, kBusyRegisterMessage);
    // The names file is still empty after the add gave up.
    EXPECT_TRUE(Lines(reg.namesFile).empty());
}

// ---- Damaged tables ------------------------------------------------------

void PatchRowCount(const fs::path& table, std::uint32_t rows) {
    // The four bytes at offset 4 are the header's row count, written least significant byte first.
    std::fstream f(table, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4);
    for (int k = 0; k < 4; ++k) f.put(static_cast<char>((rows >> (8 * k)) & 0xFF));
}

TEST(DamagedTable, AHeaderAnnouncingMoreRowsThanTheFileIsRefused) {
    // The table holds 2 rows, so 3 is just one too many. The other values are large enough to test
    // overflow in size calculations.
    for (const std::uint32_t rows : {3u, 100000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(rows);
        TestFolder folder;
        Register reg;
        ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::DBase));
        for (const char* name : {"Amar", "Bitton"}) {
            FamilyRecord r = Birth(name, {2012, 5, 10});
            ComputeRecord(r, reg.kind, kToday);
            ASSERT_TRUE(AddRecord(reg, r));
        }
        PatchRowCount(reg.tableFile, rows);
        // The damaged bytes are kept so the test can show that the refused add below leaves the
        // file byte-for-byte unchanged.
        const std::string before = Slurp(reg.tableFile);
        Register damaged;
        EXPECT_FALSE(OpenRegister(damaged, folder.path(), FamilyRecordKind::Naissance, StoreKind::DBase));
        EXPECT_NE(damaged.error.find(reg.tableFile.string()), std::string::npos) << damaged.error;
        // A register opened before cannot write it back either.
        FamilyRecord r = Birth("Cohen", {2012, 5, 10});
        ComputeRecord(r, reg.kind, kToday);
        // A register opened before the damage also checks the table again before writing, and
        // refuses.
        EXPECT_FALSE(AddRecord(reg, r));
        EXPECT_EQ(Slurp(reg.tableFile), before);
    }
}

TEST(DamagedTable, MemoBlockNumbersOfAnyLengthAreChecked) {
    // The memo pointers tested are an overlong number, one just past the largest 64-bit unsigned
    // value, a large in-range number, a negative number, and one with trailing text.
    for (const char* pointer : {"9999999999999999999999999", "18446744073709551617", "99999", "-1", "1x"}) {
        SCOPED_TRACE(pointer);
        TestFolder folder;
        ASSERT_NO_FATAL_FAILURE(WriteEventsTable(folder.path(), std::string("cp1252 25 '") + pointer + "'"));
        DbfTable t;
        std::string error;
        // Reading still succeeds: the bad pointer yields an empty comment on row 0, while row 2
        // keeps its memo.
        ASSERT_TRUE(ReadDbf(folder.path() / "Anni_Ev.DBF", t, &error)) << error;
        ASSERT_EQ(t.rows.size(), 3u);
        EXPECT_EQ(t.rows[0][t.FieldIndex("COMMENT")], "");
        EXPECT_EQ(t.rows[2][t.FieldIndex("COMMENT")], "Alya\r\nà Jérusalem");
    }
}

// ---- Journals ------------------------------------------------------------

TEST(Journals, OnlyOurTemporariesAndPlainNamesOfTheFolderAreRenamed) {
    struct Case {
        const char* label;
        std::string line;
    };
    // This is a well-formed temporary name for base_bm_noms.txt, placed in the folder so that a
    // journal could name it.
    const std::string ours = ".almavor-tmp-base_bm_noms_txt-Ab12Cd";
    const Case cases[] = {
        {"temporary outside", "../victim.txt\tbase_bm_noms.txt"},
        {"target outside", ours + "\t../victim.txt"},
        {"absolute target", ours + "\t/tmp/almavor-never-written"},
        {"dot target", ours + "\t."},
        {"dot-dot target", ours + "\t.."},
        {"foreign temporary", "photo.jpg\tbase_bm_noms.txt"},
        {"temporary of another target", ".almavor-tmp-base_bm_dates_txt-Ab12Cd\tbase_bm_noms.txt"},
    };
    // Each case writes a journal that must be refused. Opening the register must still succeed,
    // leave the journal in place, and give exactly one warning naming it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestFolder folder;
        Register reg;
        ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
        const fs::path dir = reg.namesFile.parent_path();
        std::ofstream(folder.path() / "victim.txt") << "keep";
        std::ofstream(dir / ours) << "payload";
        std::ofstream(dir / "photo.jpg") << "payload";
        const fs::path journal = dir / ".almavor-commit-base_bm_noms.txt";
        std::ofstream(journal) << c.line << "\nEND\n";
        Register again;
        ASSERT_TRUE(OpenRegister(again, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
        // Neither the file outside the register's folder nor the names file is touched by the
        // refused journal.
        EXPECT_EQ(Slurp(folder.path() / "victim.txt"), "keep");
        EXPECT_EQ(Slurp(reg.namesFile), "");
        EXPECT_TRUE(fs::exists(journal));
        ASSERT_EQ(again.warnings.size(), 1u);
        EXPECT_NE(again.warnings[0].find(journal.string()), std::string::npos) << again.warnings[0];
        EXPECT_FALSE(fs::exists("/tmp/almavor-never-written"));
    }
    // A temporary name matches a target only when it carries the target's name with the dot
    // replaced, plus a suffix. A name containing a path separator never matches.
    EXPECT_TRUE(IsTemporaryNameFor(".almavor-tmp-Bd_NAIS_dbf-x1Y2z3.dbf", "Bd_NAIS.dbf"));
    EXPECT_TRUE(IsTemporaryNameFor(".almavor-tmp-Bd_NAIS_DBT-x1Y2z3.dbt", "Bd_NAIS.DBT"));
    EXPECT_FALSE(IsTemporaryNameFor(".almavor-tmp-Bd_NAIS_dbf-x1Y2z3/../x", "Bd_NAIS.dbf"));
}

// ---- File modes ----------------------------------------------------------

TEST(FileModes, EveryRegisterFileKeepsItsModeAndANewOneFollowsTheUmask) {
    // With umask 027, a new file gets 0666 & ~027 = 0640.
    const mode_t oldMask = ::umask(027);
    TestFolder folder;
    Register text, table, events;
    ASSERT_TRUE(OpenRegister(text, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
    ASSERT_TRUE(OpenRegister(table, folder.path(), FamilyRecordKind::Naissance, StoreKind::DBase));
    ASSERT_TRUE(OpenRegister(events, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::DBase));
    FamilyRecord e;
    e.description = "Mariage";
    e.eventDate = {2024, 3, 10};
    e.notes = "mémo";
    ASSERT_TRUE(AddRecord(events, e));
    const fs::path memo = MemoPathOf(events.tableFile);
    // Every newly created register file, including the memo, follows the umask.
    for (const fs::path& p : {text.namesFile, text.datesFile, table.tableFile, events.tableFile, memo})
        EXPECT_EQ(ModeOf(p), 0640u) << p;
    // The dates file is left at 0640, so the test can check it keeps its own mode too.
    for (const fs::path& p : {text.namesFile, table.tableFile, events.tableFile, memo}) fs::permissions(p, fs::perms(0604));
    FamilyRecord b = Birth("Amar", {2012, 5, 10});
    ComputeRecord(b, text.kind, kToday);
    ASSERT_TRUE(AddRecord(text, b));
    ASSERT_TRUE(AddRecord(table, b));
    ASSERT_TRUE(AddRecord(events, e));
    // Rewriting a file keeps its existing mode, 0604, rather than the umask's 0640.
    for (const fs::path& p : {text.namesFile, table.tableFile, events.tableFile, memo}) EXPECT_EQ(ModeOf(p), 0604u) << p;
    EXPECT_EQ(ModeOf(text.datesFile), 0640u);

    // The mailing's and the maintenance window's files.
    const fs::path model = folder.path() / "model1.txt";
    ASSERT_TRUE(WriteTextLines(model, {"Cher <@NOM>"}, false));
    EXPECT_EQ(ModeOf(model), 0640u);
    // The same rule holds for text files written with WriteTextLines.
    fs::permissions(model, fs::perms(0644));
    ASSERT_TRUE(WriteTextLines(model, {"Chère <@NOM>"}, false));
    EXPECT_EQ(ModeOf(model), 0644u);
    ::umask(oldMask);
}

// ---- The Windows code page -----------------------------------------------

TEST(WindowsCodePage, TablesAreWrittenInWindows1252WithTheirLanguageDriver) {
    TestFolder folder;
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::DBase));
    // 47 characters, 90 bytes in UTF-8: the width counts characters.
    std::string surname = "Œuvré-Lévêque";
    while (Utf8Length(surname) < 47) surname += "é";
    FamilyRecord r = Birth(surname, {2010, 3, 8});
    r.firstName = "Léa";
    r.hebrewFirstName = "חיים";  // typed in Hebrew letters
    ComputeRecord(r, reg.kind, kToday);
    ASSERT_TRUE(AddRecord(reg, r)) << reg.error;
    EXPECT_EQ(reg.records[0].surname, r.surname);
    // Hebrew letters are stored as Latin keys, and the conversion back gives the same letters.
    EXPECT_EQ(reg.records[0].hebrewFirstName, "\\yyj");  // the program's Latin keys
    EXPECT_EQ(LatinKeyedToHebrew(reg.records[0].hebrewFirstName), "חיים");
    const std::string bytes = Slurp(reg.tableFile);
    // Byte 29 of a dBase header is the language driver. The test expects 0x03 there.
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(29)), 0x03);
    EXPECT_NE(bytes.find("\x8C" "uvr\xE9-L\xE9v\xEAque\xE9"), std::string::npos);  // in Windows-1252

    // Other characters are refused, naming the field.
    FamilyRecord cyrillic = Birth("Жуков", {2010, 3, 8});
    ComputeRecord(cyrillic, reg.kind, kToday);
    EXPECT_FALSE(AddRecord(reg, cyrillic));
    EXPECT_NE(reg.error.find("NOM"), std::string::npos) << reg.error;
    EXPECT_EQ(RecordCount(reg), 1);

    // The memo too.
    Register events;
    ASSERT_TRUE(OpenRegister(events, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::DBase));
    FamilyRecord e;
    e.description = "Fête";
    e.eventDate = {2024, 3, 10};
    e.notes = "Souvenir œcuménique à 20 €";
    ASSERT_TRUE(AddRecord(events, e)) << events.error;
    EXPECT_NE(Slurp(MemoPathOf(events.tableFile)).find("\x9C" "cum\xE9nique \xE0 20 \x80"), std::string::npos);
    Register again;
    ASSERT_TRUE(OpenRegister(again, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::DBase));
    // Reading the memo back turns the Windows-1252 bytes into the original UTF-8 text.
    EXPECT_EQ(again.records.at(0).notes, e.notes);

    // Everything above has already run. Only the cross-check with the independent reader is
    // skipped.
    if (!HavePythonReader()) GTEST_SKIP() << "python3-dbfread is not installed";
    const std::string births = ReadWithDbfread(reg.tableFile);
    EXPECT_NE(births.find("\"NOM\": \"" + r.surname + "\""), std::string::npos) << births;
    // In the JSON output the single backslash of the stored key appears doubled.
    EXPECT_NE(births.find("\"PREH\": \"\\\\yyj\""), std::string::npos) << births;
    const std::string ev = ReadWithDbfread(events.tableFile);
    EXPECT_NE(ev.find("\"COMMENT\": \"Souvenir œcuménique à 20 €\""), std::string::npos) << ev;
    EXPECT_NE(ev.find("\"TITRE\": \"Fête\""), std::string::npos) << ev;
}

TEST(WindowsCodePage, TablesOfEarlierVersionsInUtf8AreStillRead) {
    TestFolder folder;
    const fs::path dbd = folder.path() / "dbd";
    fs::create_directories(dbd);
    // The independent tool writes the table in UTF-8, with no Windows-1252 language driver.
    ASSERT_NO_FATAL_FAILURE(WriteEventsTable(dbd, "utf-8"));
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::DBase)) << reg.error;
    ASSERT_EQ(RecordCount(reg), 3);
    EXPECT_EQ(reg.records[0].description, "Mariage de Léa");
    EXPECT_EQ(reg.records[2].notes, "Alya\r\nà Jérusalem");
    // Written again, it is in Windows-1252.
    FamilyRecord second = reg.records[1];
    second.notes = "été";
    ASSERT_TRUE(SaveRecord(reg, second)) << reg.error;
    // The untouched record 0 still reads the same after the whole table is rewritten, now in
    // Windows-1252.
    EXPECT_EQ(reg.records[0].description, "Mariage de Léa");
    EXPECT_EQ(static_cast<unsigned char>(Slurp(reg.tableFile).at(29)), 0x03);
}

TEST(WindowsCodePage, LibreOfficeReadsTheAccents) {
    // The test skips itself when soffice is not on the PATH.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice is not installed";
    TestFolder folder;
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::DBase));
    FamilyRecord r = Birth("Benoît Lévêque", {2010, 3, 8});
    r.town = "Besançon";
    ComputeRecord(r, reg.kind, kToday);
    ASSERT_TRUE(AddRecord(reg, r)) << reg.error;
    const fs::path out = folder.path() / "csv";
    // Calc asks for the table's character set (its import ignores the
    // language driver): Windows-1252, "ANSI", as a user chooses it.
    const std::string command = "soffice -env:UserInstallation=file://" + (folder.path() / "profile").string() +
                                " --headless --infilter=dBase:ANSI"
                                " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir '" +
                                out.string() + "' '" + reg.tableFile.string() + "' >/dev/null 2>&1";
    (void)std::system(command.c_str());  // says nothing useful without a dBase driver
    const std::string csv = Slurp(out / "Bd_NAIS.csv");
    // An empty file means the conversion produced nothing, which the test takes as a missing dBase
    // driver, not a failure.
    if (csv.empty()) GTEST_SKIP() << "LibreOffice has no dBase driver (libreoffice-base-drivers)";
    EXPECT_NE(csv.find("Benoît Lévêque"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Besançon"), std::string::npos) << csv;
}

// ---- Lengths -------------------------------------------------------------

TEST(FieldLimits, EveryFieldHasItsWidthAndTheMessageNamesIt) {
    for (const RecordFieldLimit& limit : kPersonFieldLimits) {
        SCOPED_TRACE(limit.field);
        FamilyRecord r = Birth("Amar", {2012, 5, 10});
        // limit.text is a pointer to a member, so each iteration fills a different field of the
        // record.
        r.*limit.text = std::string(limit.length, 'x');
        EXPECT_EQ(RecordTooLongMessage(r, FamilyRecordKind::Naissance, StoreKind::Text), "");
        // The added é is one character but two bytes, so the limit counts characters. The longer
        // text is checked against the other kind and store.
        r.*limit.text += "é";
        const std::string message = RecordTooLongMessage(r, FamilyRecordKind::Deces, StoreKind::DBase);
        EXPECT_NE(message.find(std::string("Le champ ") + limit.field + " "), std::string::npos) << message;
    }
    FamilyRecord e;
    // A 51-character title passes the text store but not the dBase column. A 100000-character
    // title is refused by the text store as well.
    e.description = std::string(51, 'd');
    EXPECT_EQ(RecordTooLongMessage(e, FamilyRecordKind::Anniversaire, StoreKind::Text), "");
    EXPECT_NE(RecordTooLongMessage(e, FamilyRecordKind::Anniversaire, StoreKind::DBase).find("TITRE"),
              std::string::npos);
    e.description = std::string(100000, 'd');
    EXPECT_NE(RecordTooLongMessage(e, FamilyRecordKind::Anniversaire, StoreKind::Text).find("TITRE"),
              std::string::npos);

    // A store refuses them too, whatever called it.
    TestFolder folder;
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
    FamilyRecord r = Birth("Amar", {2012, 5, 10});
    // The same check applies when the register is called directly rather than through the command
    // line, and nothing is written.
    r.country = std::string(100000, 'c');
    EXPECT_FALSE(AddRecord(reg, r));
    EXPECT_NE(reg.error.find("PAYS"), std::string::npos);
    EXPECT_TRUE(Lines(reg.namesFile).empty());
}

}  // namespace
}  // namespace almavor
