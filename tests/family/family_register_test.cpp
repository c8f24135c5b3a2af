// The registers over both stores: numbering, deletion, ordering, files with
// empty lines, a crash between the renames of a pair, fields with tabs, and
// dBase files checked against an independent reader and writer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dbase_file.h"
#include "register_test_support.h"
#include "family_register.h"
#include "safe_commit.h"
#include "text_file.h"
#include "text_pad.h"

namespace fs = std::filesystem;

namespace almavor {
namespace {

// Exercises the family registers through OpenRegister, AddRecord, SaveRecord, DeleteRecord,
// OrderRegister and DuplicateRecord, and most tests reopen the folder in a second Register so they
// check what reached the disk rather than memory. The parameterised RegisterStores tests run once
// for the text store and once for the dBase store; the TextStore and DBaseStore tests look at the
// file layout of one store each. Records pass through ComputeRecord before AddRecord, so the
// derived dates they store come from the rules. A commit interruption set with
// SetCommitInterruption stays in force until it is reset to nullptr, so every test that sets one
// clears it right after the write it is meant to break. Numbers lists the record numbers in the
// order the register holds them.
std::vector<int> Numbers(const Register& reg) {
    std::vector<int> n;
    for (const FamilyRecord& r : reg.records) n.push_back(r.number);
    return n;
}

// gtest builds a new fixture for each test and each parameter, so every run gets its own
// TestFolder member.
class RegisterStores : public ::testing::TestWithParam<StoreKind> {
protected:
    TestFolder folder;
};

// Covers numbering on add, deletion, the gap left by a deletion in the text store, ordering and
// duplication, with each step checked after a reopen.
TEST_P(RegisterStores, CreateFiveDeleteTheThirdAndOrder) {
    Register reg;
    // The register's error text is streamed only when the open fails, so a failure shows why.
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, GetParam())) << reg.error;
    EXPECT_EQ(RecordCount(reg), 0);
    for (const char* name : {"Alon", "Benayoun", "Cohen", "Dahan", "Elbaz"}) {
        FamilyRecord r = Birth(name, {2012, 5, 10});
        // ComputeRecord fills the derived fields before the record is stored. The test stops at
        // once if a record is refused.
        ASSERT_TRUE(ComputeRecord(r, reg.kind, kToday).ok);
        ASSERT_TRUE(AddRecord(reg, r)) << reg.error;
    }
    // On an empty register numbers start at 1 and follow the order of the adds.
    EXPECT_EQ(Numbers(reg), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(DeleteRecord(reg, 3)) << reg.error;

    // A fresh Register proves that the deletion was written to the files and not only removed from
    // reg.records.
    Register again;
    ASSERT_TRUE(OpenRegister(again, folder.path(), FamilyRecordKind::Naissance, GetParam()));
    EXPECT_EQ(RecordCount(again), 4);
    std::vector<std::string> names;
    for (const FamilyRecord& r : again.records) names.push_back(r.surname);
    EXPECT_EQ(names, (std::vector<std::string>{"Alon", "Benayoun", "Dahan", "Elbaz"}));
    // The gap in the numbers is checked only for the text store. The dBase run checks the surnames
    // and then goes on to the ordering.
    if (GetParam() == StoreKind::Text) {
        // Numbers are kept until the base is ordered.
        EXPECT_EQ(Numbers(again), (std::vector<int>{1, 2, 4, 5}));
        ASSERT_NE(FindRecord(again, 4), nullptr);
        EXPECT_EQ(FindRecord(again, 4)->surname, "Dahan");
        EXPECT_EQ(FindRecord(again, 3), nullptr);
        EXPECT_FALSE(SaveRecord(again, Birth("Nobody", {2012, 5, 10})));  // number 0: no such record
        // After the deletion, record 5 sits at index 3 of again.records. Saving it by number must
        // change that record and leave record 4 alone.
        FamilyRecord fifth = *FindRecord(again, 5);
        fifth.town = "Lyon";
        ASSERT_TRUE(SaveRecord(again, fifth));
        // Record 4 keeps the town Birth gave it, so SaveRecord matched the number 5 and not a
        // position.
        EXPECT_EQ(FindRecord(again, 4)->town, "Paris");
        EXPECT_EQ(FindRecord(again, 5)->town, "Lyon");
    }
    // Ordering renumbers without gaps. 1, 2, 4, 5 become 1, 2, 3, 4, so Dahan moves from 4 to 3.
    ASSERT_TRUE(OrderRegister(again)) << again.error;
    EXPECT_EQ(Numbers(again), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(FindRecord(again, 3)->surname, "Dahan");
    // The copy gets the number after the highest one, here 4 + 1 = 5, and DuplicateRecord returns
    // that number.
    const int copy = DuplicateRecord(again, 1);
    EXPECT_EQ(copy, 5);
    EXPECT_EQ(FindRecord(again, copy)->surname, "Alon");

    // A third open shows that both the renumbering and the copy were written.
    Register third;
    ASSERT_TRUE(OpenRegister(third, folder.path(), FamilyRecordKind::Naissance, GetParam()));
    EXPECT_EQ(Numbers(third), (std::vector<int>{1, 2, 3, 4, 5}));
}

// The child's own sex field decides between bar and bat mitsva and is stored with the record. A
// record without a title is refused both when it is computed and when it is stored.
TEST_P(RegisterStores, ChildSexKeptAndRuling) {
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, GetParam()));
    // The father writes for his daughter; an old record without the field keeps the title rule.
    FamilyRecord girl = Birth("Lévy", {2012, 5, 10}, "M", "F");
    // An empty sex field leaves the choice to the title. With Mme that choice is a bat mitsva.
    FamilyRecord old = Birth("Azoulay", {2012, 5, 10}, "Mme", "");
    for (FamilyRecord* r : {&girl, &old}) {
        ASSERT_TRUE(ComputeRecord(*r, reg.kind, kToday).ok);
        ASSERT_TRUE(AddRecord(reg, *r));
    }
    Register again;
    ASSERT_TRUE(OpenRegister(again, folder.path(), FamilyRecordKind::Naissance, GetParam()));
    // Both records must give a bat mitsva. Record 1 gets it from its sex F despite the title M,
    // record 2 from its title Mme.
    for (int n : {1, 2}) {
        FamilyRecord r = *FindRecord(again, n);
        const RecordComputation c = ComputeRecord(r, again.kind, kToday);
        ASSERT_TRUE(c.ok);
        ASSERT_TRUE(c.barMitsva.has_value());
        EXPECT_TRUE(c.barMitsva->bat) << r.surname;
        // A bat mitsva falls twelve Hebrew years after the event.
        EXPECT_EQ(c.barMitsva->hebrew.year, c.event.hebrew.year + 12);
    }
    EXPECT_EQ(FindRecord(again, 1)->sex, "F");
    // The empty third argument gives a record with no title.
    FamilyRecord noTitle = Birth("Sans", {2012, 5, 10}, "");
    const RecordComputation refused = ComputeRecord(noTitle, again.kind, kToday);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, MissingTitleMessage);
    // Nor is it stored.
    EXPECT_FALSE(AddRecord(again, noTitle));
    EXPECT_EQ(again.error, MissingTitleMessage);
    FamilyRecord cleared = *FindRecord(again, 1);
    // A title of one blank counts as missing. The save is refused, and the register keeps the
    // stored title M and its two records.
    cleared.title = " ";
    EXPECT_FALSE(SaveRecord(again, cleared));
    EXPECT_EQ(RecordCount(again), 2);
    EXPECT_EQ(FindRecord(again, 1)->title, "M");
}

// A death record goes through RecomputeAll. NeedsFullRecompute reports whether the folder still
// needs a full pass for a given day.
TEST_P(RegisterStores, RecomputeAllWritesMajDta) {
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Deces, GetParam()));
    FamilyRecord r;
    r.title = "Mme";
    r.surname = "Toledano";
    r.deceasedTitle = "M";
    r.deceasedSurname = "Toledano";
    r.eventDate = {2024, 12, 1};  // 30 Hechvan 5785
    r.burialDate = {2024, 12, 2};
    // The record is computed with the death day as today, so the next anniversary is the day
    // itself, 1 December 2024.
    ASSERT_TRUE(ComputeRecord(r, reg.kind, {2024, 12, 1}).ok);
    EXPECT_EQ(r.nextCivil, (CivilDate{2024, 12, 1}));
    ASSERT_TRUE(AddRecord(reg, r));
    // The check is true before the pass and false after it for the same day. Another day, 2
    // January 2025, still asks for a pass.
    EXPECT_TRUE(NeedsFullRecompute(folder.path(), kToday));
    ASSERT_TRUE(RecomputeAll(reg, folder.path(), kToday)) << reg.error;
    EXPECT_FALSE(NeedsFullRecompute(folder.path(), kToday));
    EXPECT_TRUE(NeedsFullRecompute(folder.path(), {2025, 1, 2}));
    Register again;
    ASSERT_TRUE(OpenRegister(again, folder.path(), FamilyRecordKind::Deces, GetParam()));
    ASSERT_EQ(RecordCount(again), 1);
    FamilyRecord back = again.records[0];
    EXPECT_EQ(back.burialDate, (CivilDate{2024, 12, 2}));
    EXPECT_EQ(back.deceasedSurname, "Toledano");
    // The dBase store keeps the next anniversary in its own column. The text store writes it as
    // tab-separated words into the record's line of the dates file.
    if (GetParam() == StoreKind::DBase) EXPECT_EQ(back.nextCivil, (CivilDate{2025, 11, 21}));  // 1 Kislev 5786
    else EXPECT_NE(Lines(again.datesFile).at(0).find("ANI\tVendredi\t21\tNovembre\t2025\t-->\t1\tKislev\t5786"),
                   std::string::npos) << Lines(again.datesFile).at(0);
}

// When the files cannot be written, AddRecord returns false, sets an error and leaves the register
// as it was.
TEST_P(RegisterStores, AFailedWriteSaysSoAndChangesNothing) {
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, GetParam()));
    FamilyRecord r = Birth("Attal", {2012, 5, 10});
    ASSERT_TRUE(ComputeRecord(r, reg.kind, kToday).ok);
    ASSERT_TRUE(AddRecord(reg, r));
    // The folder becomes unreachable: a plain file stands where it was.
    const fs::path blocker = folder.path() / "blocker";
    std::ofstream(blocker) << "x";
    // All three paths lead under a regular file, so the store cannot create or rename anything
    // there, whichever kind it is.
    reg.namesFile = reg.datesFile = reg.tableFile = blocker / "sub" / "file.dbf";
    FamilyRecord s = Birth("Bensoussan", {2012, 5, 10});
    ASSERT_TRUE(ComputeRecord(s, reg.kind, kToday).ok);
    // After the failure the count is still 1 and the record passed in is left without a number
    // (0).
    EXPECT_FALSE(AddRecord(reg, s));
    EXPECT_FALSE(reg.error.empty());
    EXPECT_EQ(RecordCount(reg), 1);
    EXPECT_EQ(s.number, 0);
}

// The name generator gives the test names the suffix Text or DBase instead of an index.
INSTANTIATE_TEST_SUITE_P(BothStores, RegisterStores, ::testing::Values(StoreKind::Text, StoreKind::DBase),
                         [](const auto& info) { return info.param == StoreKind::Text ? "Text" : "DBase"; });

// Text files written by hand, with blank lines placed differently in the two files, must still
// join on the leading record number rather than on line position.
TEST(TextStore, EmptyLinesInTheMiddleNeverShiftARecord) {
    TestFolder folder;
    // Each line is the record number, a tab, then NamesLine or DatesLine. That is the layout the
    // text store reads back.
    const fs::path names = NamesFilePath(folder.path(), FamilyRecordKind::Naissance);
    const fs::path dates = DatesFilePath(folder.path(), FamilyRecordKind::Naissance);
    std::vector<std::string> n, d;
    int k = 0;
    for (const char* surname : {"Amar", "Bitton", "Chetrit"}) {
        FamilyRecord r = Birth(surname, {2010, 3, 4 + k});
        ASSERT_TRUE(ComputeRecord(r, FamilyRecordKind::Naissance, kToday).ok);
        // k is incremented before it is used in the line, so the records are numbered 1 to 3. The
        // birth days are 4, 5 and 6 March.
        ++k;
        n.push_back(std::to_string(k) + "\t" + NamesLine(r, FamilyRecordKind::Naissance));
        d.push_back(std::to_string(k) + "\t" + DatesLine(r, FamilyRecordKind::Naissance));
    }
    // Empty lines at different places in the two files.
    ASSERT_TRUE(WriteTextLines(names, {n[0], "", n[1], "", "", n[2], ""}));
    ASSERT_TRUE(WriteTextLines(dates, {d[0], d[1], "", d[2]}));
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
    // The blank lines are not counted as records, and record 3 gets its 6 March date from the
    // dates file despite the different line positions.
    ASSERT_EQ(RecordCount(reg), 3);
    EXPECT_EQ(FindRecord(reg, 3)->surname, "Chetrit");
    EXPECT_EQ(FindRecord(reg, 3)->eventDate, (CivilDate{2010, 3, 6}));

    FamilyRecord third = *FindRecord(reg, 3);
    third.town = "Marseille";
    third.eventDate = {2011, 7, 8};
    ASSERT_TRUE(ComputeRecord(third, reg.kind, kToday).ok);
    // The save rewrites record 3 in place. The blank lines are kept, so the other lines keep their
    // positions.
    ASSERT_TRUE(SaveRecord(reg, third));
    const auto afterNames = Lines(names), afterDates = Lines(dates);
    // Seven lines remain, blanks included. Record 3 is still at index 5 of the names file and
    // index 3 of the dates file.
    ASSERT_EQ(afterNames.size(), 7u);
    EXPECT_EQ(afterNames[0], n[0]);
    EXPECT_EQ(afterNames[2], n[1]);
    EXPECT_NE(afterNames[5].find("Marseille"), std::string::npos);
    EXPECT_EQ(afterDates[0], d[0]);
    EXPECT_EQ(afterDates[1], d[1]);
    // The dates line keeps its "3" and NAIS prefix and holds the new date as day, month and year
    // fields: 8, 7, 2011.
    EXPECT_EQ(afterDates[3].rfind("3\tNAIS\t", 0), 0u);
    EXPECT_NE(afterDates[3].find("\t8\t7\t2011\t"), std::string::npos);

    // Deleting record 2 leaves record 1's lines as they were and record 3's edits in place.
    ASSERT_TRUE(DeleteRecord(reg, 2));
    EXPECT_EQ(Lines(names)[0], n[0]);
    EXPECT_EQ(FindRecord(reg, 3)->town, "Marseille");
    EXPECT_EQ(Lines(dates)[0], d[0]);
}

// Tabs and line breaks inside fields are written as blanks, so each record stays one line with the
// right columns.
TEST(TextStore, TabsAndLineBreaksInFieldsBecomeBlanks) {
    TestFolder folder;
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
    FamilyRecord r = Birth("Le\tvy", {2012, 5, 10});
    r.notes = "ligne une\r\nligne deux\tfin";
    r.street = "rue\rdes\nRosiers";
    ASSERT_TRUE(ComputeRecord(r, reg.kind, kToday).ok);
    ASSERT_TRUE(AddRecord(reg, r));
    FamilyRecord s = Birth("Suivant", {2013, 5, 10});
    ASSERT_TRUE(ComputeRecord(s, reg.kind, kToday).ok);
    ASSERT_TRUE(AddRecord(reg, s));
    // One line per record in each file shows that the CR/LF in the notes did not split the line.
    EXPECT_EQ(Lines(reg.namesFile).size(), 2u);
    EXPECT_EQ(Lines(reg.datesFile).size(), 2u);
    Register again;
    ASSERT_TRUE(OpenRegister(again, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
    ASSERT_EQ(RecordCount(again), 2);
    // A tab becomes one blank. A CR/LF pair becomes one blank ("ligne une ligne deux"), and a lone
    // CR or LF becomes one blank each ("rue des Rosiers").
    EXPECT_EQ(FindRecord(again, 1)->surname, "Le vy");
    EXPECT_EQ(FindRecord(again, 1)->notes, "ligne une ligne deux fin");
    EXPECT_EQ(FindRecord(again, 1)->street, "rue des Rosiers");
    EXPECT_EQ(FindRecord(again, 2)->surname, "Suivant");
}

// Every field at its width makes a names line far past 255 characters: the
// warning comes first; on Yes the notes, then the town, then the country are
// shortened, and the child's sex, the Hebrew name and the phone stay whole.
TEST(TextStore, LongLinesKeepTheirTaggedFieldsWhole) {
    TestFolder folder;
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
    FamilyRecord r = Birth("Long", {2012, 5, 10}, "M", "F");
    r.town = std::string(50, 't');
    r.country = std::string(50, 'c');
    r.notes = std::string(100, 'e');
    r.hebrewFirstName = "rxl";
    r.phone = "01 23 45 67 89";
    ASSERT_TRUE(ComputeRecord(r, reg.kind, kToday).ok);
    // The warning is built for the number the record would get, before anything is written.
    const std::string warning = LongLineWarning(r, reg.kind, NextRecordNumber(reg));
    EXPECT_EQ(warning.rfind("Les informations comportent plus de ", 0), 0u) << warning;
    EXPECT_FALSE(AddRecord(reg, r));  // No: nothing is stored
    // The refusal puts the same warning text into reg.error, so a caller can show it and ask
    // again.
    EXPECT_EQ(reg.error, warning);
    EXPECT_TRUE(Lines(reg.namesFile).empty());

    // LongLines::Shorten is the Yes answer: the add goes ahead with fields cut down to fit.
    ASSERT_TRUE(AddRecord(reg, r, LongLines::Shorten)) << reg.error;
    const std::string line = Lines(reg.namesFile).at(0);
    // The limit is measured by Utf8Length, not by the byte count of the line.
    EXPECT_LE(Utf8Length(line), 255u);
    Register again;
    ASSERT_TRUE(OpenRegister(again, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
    const FamilyRecord& back = again.records.at(0);
    EXPECT_EQ(back.sex, "F");
    EXPECT_EQ(back.hebrewFirstName, "rxl");
    EXPECT_EQ(back.phone, "01 23 45 67 89");
    EXPECT_EQ(back.town, r.town);  // the notes were enough
    EXPECT_EQ(back.country, r.country);
    EXPECT_LT(back.notes.size(), r.notes.size());
    EXPECT_EQ(back.notes, std::string(back.notes.size(), 'e'));

    // Longer names leave no room for the notes: the town is shortened next.
    FamilyRecord wide = r;
    // Three more fields of 50 characters take the room the notes had.
    wide.firstName = wide.careOf = wide.street = std::string(50, 'n');
    ASSERT_TRUE(AddRecord(reg, wide, LongLines::Shorten)) << reg.error;
    const FamilyRecord& second = reg.records.back();
    // The notes are emptied completely before the town is shortened. reg.records shows the cut
    // values right after the add.
    EXPECT_EQ(second.notes, "");
    EXPECT_LT(second.town.size(), wide.town.size());
    EXPECT_EQ(second.sex, "F");
    EXPECT_EQ(second.phone, "01 23 45 67 89");
}

// The text store commits a pair of files through temporary files and renames. Opening the register
// completes a pair that was only half renamed and removes temporary files left behind.
TEST(TextStore, ACrashBetweenTheTwoRenamesLeavesAWholePair) {
    TestFolder folder;
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
    for (const char* name : {"Amsellem", "Bokobza"}) {
        FamilyRecord r = Birth(name, {2012, 5, 10});
        ASSERT_TRUE(ComputeRecord(r, reg.kind, kToday).ok);
        ASSERT_TRUE(AddRecord(reg, r));
    }
    const auto oldNames = Lines(reg.namesFile), oldDates = Lines(reg.datesFile);

    // The program stops after the names file was renamed, before the dates file.
    SetCommitInterruption([](std::size_t renamed) { return renamed < 1; });
    // The hook stops the commit once one file has been renamed, so this add leaves the names file
    // new and the dates file old.
    FamilyRecord third = Birth("Cohen", {2012, 6, 10});
    ASSERT_TRUE(ComputeRecord(third, reg.kind, kToday).ok);
    EXPECT_FALSE(AddRecord(reg, third));
    // The hook is cleared here, or every later commit in this test would stop too.
    SetCommitInterruption(nullptr);
    EXPECT_EQ(Lines(reg.namesFile).size(), 3u);  // half done on the disk
    EXPECT_EQ(Lines(reg.datesFile), oldDates);

    // Before this open, the names file has 3 lines and the dates file 2. After it, both have 3,
    // and record 3 reads back with its 10 June date, so the open finished the rename of the dates
    // file.
    Register after;
    ASSERT_TRUE(OpenRegister(after, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
    EXPECT_EQ(Lines(after.namesFile).size(), 3u);
    EXPECT_EQ(Lines(after.datesFile).size(), 3u);
    ASSERT_EQ(RecordCount(after), 3);
    EXPECT_EQ(FindRecord(after, 3)->surname, "Cohen");
    EXPECT_EQ(FindRecord(after, 3)->eventDate, (CivilDate{2012, 6, 10}));

    // A crash before the journal: new files written but nothing renamed.
    const fs::path stray = NewTemporaryFile(after.namesFile);
    ASSERT_TRUE(WriteWholeFile(stray, "garbage\r\n"));
    const fs::path busy = NewTemporaryFile(after.datesFile);  // another writer's, just made
    // The stray file is dated five minutes back, while busy keeps its fresh time. The open removes
    // the first and leaves the second, so a temporary file that another writer has just made is
    // not taken away.
    fs::last_write_time(stray, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    Register later;
    ASSERT_TRUE(OpenRegister(later, folder.path(), FamilyRecordKind::Naissance, StoreKind::Text));
    EXPECT_EQ(RecordCount(later), 3);
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_TRUE(fs::exists(busy));
    // Busy is removed by hand so that the scan of the folder below finds only the register's own
    // files.
    fs::remove(busy);
    // After cleaning, no name in the folder starts with ".almavor".
    for (const auto& e : fs::directory_iterator(later.namesFile.parent_path()))
        EXPECT_EQ(e.path().filename().string().rfind(".almavor", 0), std::string::npos) << e.path();
    (void)oldNames;
}

// For the events register, ExportForSpreadsheet writes base.txt and base2.txt as byte-for-byte
// copies of the names file and the dates file.
TEST(TextStore, SpreadsheetCopies) {
    TestFolder folder;
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::Text));
    FamilyRecord r;
    r.description = "Mariage\nde Léa";
    r.eventDate = {2024, 3, 10};
    ASSERT_TRUE(ComputeRecord(r, reg.kind, kToday).ok);
    ASSERT_TRUE(AddRecord(reg, r));
    // An event's names line is its number, EVEN, then the description, with the newline turned
    // into a blank.
    EXPECT_EQ(Lines(reg.namesFile)[0], "1\tEVEN\tMariage de Léa");
    std::string error;
    ASSERT_TRUE(ExportForSpreadsheet(reg, folder.path(), &error)) << error;
    EXPECT_EQ(Slurp(folder.path() / "base.txt"), Slurp(reg.namesFile));
    EXPECT_EQ(Slurp(folder.path() / "base2.txt"), Slurp(reg.datesFile));
}

// Checks the dBase tables against dbfread, a separate Python reader. A field too wide for its
// column is refused, and the events table keeps long notes in its memo.
TEST(DBaseStore, OurTablesReadByAnIndependentReader) {
    if (!HavePythonReader()) GTEST_SKIP() << "python3-dbfread is not installed";
    TestFolder folder;
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::DBase));
    // The dBase tables live in the dbd subfolder. The births table is Bd_NAIS.dbf.
    EXPECT_EQ(reg.tableFile, folder.path() / "dbd" / "Bd_NAIS.dbf");
    // 22 Adar 5783 + 13: the long reading of Chabbat Hahodech.
    FamilyRecord r = Birth("Élbaz", {2010, 3, 8}, "M.", "G");  // 22 Adar 5770
    r.hebrewFirstName = "hyrm";
    ASSERT_TRUE(ComputeRecord(r, reg.kind, kToday).ok);
    ASSERT_TRUE(AddRecord(reg, r));
    const std::string json = ReadWithDbfread(reg.tableFile);
    // The fragments are the JSON that dbfread prints. Field definitions appear as name, type and
    // width, dates as ISO text, and the Hebrew date as zero-padded day/month/year.
    for (const char* expected :
         {"[\"N\", \"C\", 3]", "[\"NOM\", \"C\", 50]", "[\"NAI_CV_N\", \"D\", 8]", "[\"PREH_DC\", \"C\", 50]",
          "\"NOM\": \"Élbaz\"", "\"PRE\": \"Prénom Élbaz\"", "\"N\": \"M.\"", "\"NAI_CV_N\": \"2010-03-08\"",
          "\"NAI_HB_N\": \"22/06/5770\"", "\"PARACHA\": \"Chabbat Hahodech Vayakhel Pekoudé\"",
          "\"B_MITZ_CIV\": \"2023-03-15\"", "\"SEXE\": \"G\"", "\"PREH\": \"hyrm\""})
        EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;

    // A text wider than its field is refused, never cut.
    FamilyRecord wide = Birth(std::string(60, 'x'), {2010, 3, 8});
    // Sixty characters are more than the 50 that NOM holds, so the add must fail and not cut the
    // name.
    ASSERT_TRUE(ComputeRecord(wide, reg.kind, kToday).ok);
    EXPECT_FALSE(AddRecord(reg, wide));
    // The error names the field that was too wide, and the table keeps its single record.
    EXPECT_NE(reg.error.find("NOM"), std::string::npos);
    EXPECT_EQ(RecordCount(reg), 1);

    // The events table with its memo.
    Register events;
    ASSERT_TRUE(OpenRegister(events, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::DBase));
    FamilyRecord e;
    e.description = "Mariage";
    e.eventDate = {2024, 3, 10};
    // Seven hundred characters plus a CR/LF go into the COMMENT memo. Its 10-character field holds
    // only a reference to the memo text, as dBase memo fields do.
    e.notes = std::string(700, 'a') + "\r\nfin du mémo";
    ASSERT_TRUE(ComputeRecord(e, events.kind, kToday).ok);
    ASSERT_TRUE(AddRecord(events, e));
    FamilyRecord f;
    f.description = "Sans commentaire";
    f.eventDate = {2023, 1, 2};
    ASSERT_TRUE(ComputeRecord(f, events.kind, kToday).ok);
    ASSERT_TRUE(AddRecord(events, f));
    const std::string ev = ReadWithDbfread(events.tableFile);
    EXPECT_NE(ev.find("[\"COMMENT\", \"M\", 10]"), std::string::npos) << ev;
    // The JSON escapes CR and LF as \r\n, so the memo came back whole with its line break.
    EXPECT_NE(ev.find("\"COMMENT\": \"" + std::string(700, 'a') + "\\r\\nfin du mémo\""), std::string::npos) << ev;
    // 10 March 2024 is 30 Adar I 5784, stored with month 06.
    EXPECT_NE(ev.find("\"DATEH\": \"30/06/5784\""), std::string::npos) << ev;
    EXPECT_NE(ev.find("\"TITRE\": \"Sans commentaire\""), std::string::npos) << ev;
}

// A table written by the independent writer, with a memo and a deleted row, is read both directly
// with ReadDbf and as an events register. A save must keep every memo, including those of
// untouched rows.
TEST(DBaseStore, ATableWrittenByAnotherProgramIsReadMemoIncluded) {
    TestFolder folder;
    const fs::path dbd = folder.path() / "dbd";
    fs::create_directories(dbd);
    // ASSERT_NO_FATAL_FAILURE ends the test here if the writer itself failed an assertion.
    ASSERT_NO_FATAL_FAILURE(WriteEventsTable(dbd));
    DbfTable t;
    std::string error;
    ASSERT_TRUE(ReadDbf(dbd / "Anni_Ev.DBF", t, &error)) << error;
    ASSERT_EQ(t.rows.size(), 3u);  // the deleted row is skipped
    // The lowercase "titre" is found, so FieldIndex ignores the case of the field name.
    const int titre = t.FieldIndex("titre"), memo = t.FieldIndex("COMMENT");
    ASSERT_GE(titre, 0);
    ASSERT_GE(memo, 0);
    EXPECT_EQ(t.rows[0][titre], "Mariage de Léa");
    // Twenty-five copies of the sentence joined by blanks. pop_back drops the trailing blank after
    // the last copy.
    std::string expected;
    for (int i = 0; i < 25; ++i) expected += "Souvenir de la famille Lévy. ";
    expected.pop_back();
    EXPECT_EQ(t.rows[0][memo], expected);
    EXPECT_EQ(t.rows[1][memo], "");
    EXPECT_EQ(t.rows[2][memo], "Alya\r\nà Jérusalem");
    // A raw date field holds YYYYMMDD text, which the register reads as 15 June 2022.
    EXPECT_EQ(t.rows[2][t.FieldIndex("DATEC")], "20220615");

    // The same table as the events register; a change keeps every memo.
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::DBase));
    ASSERT_EQ(RecordCount(reg), 3);
    // The register maps the TITRE column to description.
    EXPECT_EQ(reg.records[2].description, "Départ en Israël");
    EXPECT_EQ(reg.records[2].eventDate, (CivilDate{2022, 6, 15}));
    FamilyRecord second = reg.records[1];
    second.notes = "ajouté";
    // Only record 2 changes. The reopen below checks that records 1 and 3 keep their memos through
    // the rewrite.
    ASSERT_TRUE(SaveRecord(reg, second)) << reg.error;
    Register again;
    ASSERT_TRUE(OpenRegister(again, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::DBase));
    EXPECT_EQ(again.records[0].notes, expected);
    EXPECT_EQ(again.records[1].notes, "ajouté");
    EXPECT_EQ(again.records[2].notes, "Alya\r\nà Jérusalem");
    // The cross-check with dbfread runs only where it is installed. The rest of the test runs
    // without it.
    if (HavePythonReader()) {
        const std::string json = ReadWithDbfread(again.tableFile);
        EXPECT_NE(json.find("\"COMMENT\": \"ajouté\""), std::string::npos) << json;
    }
}

// The dBase store commits the table and its memo file as a pair. A stop after the first rename is
// completed on the next open, so each record comes back with its own memo.
TEST(DBaseStore, ACrashBetweenTableAndMemoLeavesAWholePair) {
    TestFolder folder;
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::DBase));
    FamilyRecord e;
    e.description = "Premier";
    e.eventDate = {2024, 3, 10};
    e.notes = "mémo un";
    ASSERT_TRUE(ComputeRecord(e, reg.kind, kToday).ok);
    ASSERT_TRUE(AddRecord(reg, e));
    // The hook lets one rename through and then stops the commit. It is reset right after the add
    // fails.
    SetCommitInterruption([](std::size_t renamed) { return renamed < 1; });
    FamilyRecord f = e;
    f.description = "Second";
    f.notes = "mémo deux";
    EXPECT_FALSE(AddRecord(reg, f));
    SetCommitInterruption(nullptr);
    Register again;
    ASSERT_TRUE(OpenRegister(again, folder.path(), FamilyRecordKind::Anniversaire, StoreKind::DBase));
    // Both records come back, each with its own memo, so the open completed the interrupted pair.
    ASSERT_EQ(RecordCount(again), 2);
    EXPECT_EQ(again.records[0].notes, "mémo un");
    EXPECT_EQ(again.records[1].notes, "mémo deux");
}

// Reads the store kind and the dBase folder from config.dta, then tests the sorted views and
// selections on a dBase register.
TEST(DBaseStore, FolderNamedInTheSettingsAndSelections) {
    TestFolder folder;
    // "win7 false" selects the dBase store and "dbd registres" names its folder, relative to the
    // base folder.
    ASSERT_TRUE(WriteTextLines(folder.path() / "config.dta", {"win7 false", "dbd registres"}));
    EXPECT_EQ(ConfiguredStore(folder.path()), StoreKind::DBase);
    EXPECT_EQ(DatabaseFolder(folder.path()), folder.path() / "registres");
    Register reg;
    ASSERT_TRUE(OpenRegister(reg, folder.path(), FamilyRecordKind::Naissance, StoreKind::DBase));
    // Opening the register creates the table in the configured folder.
    EXPECT_TRUE(fs::exists(folder.path() / "registres" / "Bd_NAIS.dbf"));
    int day = 1;
    for (const char* name : {"Zana", "Abitbol", "Marciano"}) {
        // The births fall on 1, 11 and 21 February 2010, in the same order as the records are
        // added.
        FamilyRecord r = Birth(name, {2010, 2, day});
        day += 10;
        ASSERT_TRUE(ComputeRecord(r, reg.kind, kToday).ok);
        ASSERT_TRUE(AddRecord(reg, r));
    }
    // Sorted by surname: Abitbol (2), Marciano (3), Zana (1). Sorted by date, the order of the
    // adds.
    EXPECT_EQ(SortedNumbers(reg, SortField::Surname), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(SortedNumbers(reg, SortField::EventDate), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(DistinctSurnames(reg), (std::vector<std::string>{"Abitbol", "Marciano", "Zana"}));
    EXPECT_EQ(NumbersWithSurname(reg, "Marciano"), std::vector<int>{3});
    // The interval covers twelve months from 1 January 2025, which takes in every record's next
    // anniversary.
    const DateInterval all = ChoixDInterval(1, 1, 2025, 12);
    EXPECT_EQ(NumbersWithNextAnniversaryBetween(reg, all.from, all.to).size(), 3u);
    EXPECT_TRUE(NumbersWithNextAnniversaryBetween(reg, {2025, 1, 1}, {2025, 1, 2}).empty());
    // "win7 true" with no dbd line selects the text store.
    ASSERT_TRUE(WriteTextLines(folder.path() / "config.dta", {"win7 true"}));
    EXPECT_EQ(ConfiguredStore(folder.path()), StoreKind::Text);
}

// RecordText builds the printed sheet of a birth, a death and an event, and the test checks lines
// by index and prefix.
TEST(RecordText, BirthDeathAndEvent) {
    FamilyRecord b = Birth("Lévy", {2012, 5, 10}, "Mme");
    const RecordComputation cb = ComputeRecord(b, FamilyRecordKind::Naissance, kToday);
    const auto tb = RecordText(b, FamilyRecordKind::Naissance, cb);
    // The first line is the mark "bs"d" after 56 blanks.
    EXPECT_EQ(tb[0], std::string(56, ' ') + "bs\"d");
    EXPECT_EQ(tb[1], " DATES DE BAT MITSVA Mme Lévy Prénom Lévy");
    EXPECT_EQ(tb[2].rfind("    Naissance :  ", 0), 0u);
    EXPECT_NE(tb[2].find("(Le jour)"), std::string::npos);
    EXPECT_EQ(tb[4].rfind("    Date de Bat Mitsva :   ", 0), 0u);
    EXPECT_EQ(tb[6].rfind("    Paracha de Bat Mitsva : ", 0), 0u);
    // A birth sheet shows one anniversary line, under a heading that counts it.
    EXPECT_EQ(tb[7], " 1 anniversaire de la naissance");

    FamilyRecord d;
    d.title = "M";
    d.deceasedTitle = "M";
    d.deceasedSurname = "Cohen";
    d.deceasedFirstName = "David";
    d.eventDate = {2024, 10, 19};
    // The night flag puts the death after nightfall.
    d.nightFlag = "N";
    const RecordComputation cd = ComputeRecord(d, FamilyRecordKind::Deces, kToday);
    ASSERT_TRUE(cd.ok);
    const auto td = RecordText(d, FamilyRecordKind::Deces, cd);
    EXPECT_EQ(td[1], " ANIVERSAIRES DE DECES M Cohen David  z\"l");
    // The death sheet has a " Cérémonies" section, and its last line starts with three blanks.
    EXPECT_NE(std::find(td.begin(), td.end(), " Cérémonies"), td.end());
    EXPECT_EQ(td.back().rfind("   ", 0), 0u);

    FamilyRecord e;
    e.description = "Mariage";
    e.eventDate = {2024, 3, 10};
    const RecordComputation ce = ComputeRecord(e, FamilyRecordKind::Anniversaire, kToday);
    // The event sheet has the same shape, with " ANNIVERSAIRES" and the description as its
    // heading.
    const auto te = RecordText(e, FamilyRecordKind::Anniversaire, ce);
    EXPECT_EQ(te[1], " ANNIVERSAIRES Mariage");
    EXPECT_EQ(te[4], " 1 anniversaire de l'événement");
}

}  // namespace
}  // namespace almavor
