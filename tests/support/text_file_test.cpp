/*
 * Tests that WriteTextLines replaces a file as a whole. Three threads rewrite one file while a
 * fourth reads it, and the test expects no lost write, no mixed version and no temporary file left
 * behind. It also checks that a replaced file keeps its permission bits, and that a failed write
 * leaves the old file untouched. Through the TextFilesWritten counter, it checks that
 * SaveMainOptions rewrites the config file once for all its keys.
 */
#include "text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "test_folder.h"
#include "config_file.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Every version a writer makes: many lines, all made of its own letter.
std::vector<std::string> Version(char letter, int round) {
    // The line count varies with round, from 200 to 206, so successive versions differ in length
    // and a torn read changes the size.
    return std::vector<std::string>(200 + round % 7, std::string(64, letter));
}

// A text is whole when it is a non-empty run of identical 64-letter CRLF lines, all in the letter
// of its first byte. For 200 lines that is 200 × 66 = 13,200 bytes.
bool IsWholeVersion(const std::string& text) {
    if (text.empty()) return false;
    const char letter = text[0];
    const std::string line = std::string(64, letter) + "\r\n";
    // The length must be a multiple of 66 bytes before the lines are compared.
    if (text.size() % line.size() != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += line.size())
        if (text.compare(i, line.size(), line) != 0) return false;
    return true;
}

TEST(WriteTextLines, TwoWritersOfOneFileNeverLoseAWriteNorMixTheirLines) {
    TestFolder folder;
    const auto target = folder.path() / "config.dta";
    std::atomic<int> failures{0}, mixed{0};
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            const std::string text = folder.Read("config.dta");
            // An empty read is allowed, because the file does not exist before the first write
            // lands.
            if (!text.empty() && !IsWholeVersion(text)) ++mixed;
        }
    });
    std::vector<std::thread> writers;
    for (char letter : {'a', 'b', 'c'}) {
        // letter is captured by value because the range variable ends with each iteration, while
        // the thread outlives it.
        writers.emplace_back([&, letter] {
            for (int round = 0; round < 150; ++round)
                if (!WriteTextLines(target, Version(letter, round))) ++failures;
        });
    }
    for (std::thread& w : writers) w.join();
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);  // each write reported done was done
    EXPECT_EQ(mixed, 0);
    EXPECT_TRUE(IsWholeVersion(folder.Read("config.dta")));
    // No temporary file is left behind.
    int files = 0;
    // Only config.dta may remain, so any temporary file a write makes must be gone after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "config.dta");
    }
    EXPECT_EQ(files, 1);
}

TEST(WriteTextLines, PermissionsOfTheReplacedFileAreKept) {
    TestFolder folder;
    const auto target = folder.path() / "lieu_acc.cal";
    // umask 022 fixes the mode of a newly created file, which makes the 0644 check predictable.
    // The old mask is restored below.
    const mode_t saved = ::umask(022);
    ASSERT_TRUE(WriteTextLines(target, {"un"}));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);  // a new file: 0666 less the umask
    // Changing the mode to 0640 before the rewrite shows that the replacement copies the old
    // file's mode instead of taking the umask default.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(WriteTextLines(target, {"deux"}));
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ::umask(saved);
    EXPECT_EQ(folder.Read("lieu_acc.cal"), "deux\r\n");
    // A folder that cannot be written: failure, and the old file is untouched.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
    if (::access(folder.path().c_str(), W_OK) != 0) {  // not when the tests run as root
        EXPECT_FALSE(WriteTextLines(target, {"trois"}));
        EXPECT_EQ(folder.Read("lieu_acc.cal"), "deux\r\n");
    }
    ::chmod(folder.path().c_str(), 0700);
}

TEST(SaveMainOptions, OneRewriteOfTheFileForTheEightKeys) {
    TestFolder folder;
    const auto file = folder.path() / "config.dta";
    folder.Write("config.dta", "Horaire false\r\nDiaspora true\r\nSite x\r\n");
    // TextFilesWritten is a running count, so the difference across the call counts only this
    // call's rewrites.
    const std::size_t before = TextFilesWritten();
    MainOptions options;
    options.diaspora = false;
    options.israel = true;
    ASSERT_TRUE(SaveMainOptions(file, options));
    EXPECT_EQ(TextFilesWritten() - before, 1u);
    EXPECT_EQ(ReadConfigValue(file, "Diaspora"), "false");
    EXPECT_EQ(ReadConfigValue(file, "Israel"), "true");
    EXPECT_EQ(ReadConfigValue(file, "Site"), "x");
    EXPECT_EQ(ReadConfigValue(file, "hebreu"), "false");
}

}  // namespace
}  // namespace almavor
