// Helpers of the register tests: a temporary folder, file contents, a birth
// record, and the independent dBase reader (python3-dbfread).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "family_register.h"
#include "test_folder.h"
#include "text_file.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;

const CivilDate kToday{2025, 1, 1};

using testing_support::TestFolder;

std::vector<std::string> Lines(const fs::path& p) { return ReadTextLines(p).value_or(std::vector<std::string>{}); }

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

FamilyRecord Birth(const std::string& surname, CivilDate date, const std::string& title = "M",
                   const std::string& sex = "") {
    FamilyRecord r;
    r.title = title;
    r.surname = surname;
    r.firstName = "Prénom " + surname;
    r.town = "Paris";
    r.sex = sex;
    r.nightFlag = "J";
    r.eventDate = date;
    return r;
}

// Output of a command, and its exit status.
std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, out};
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    return {::pclose(pipe), out};
}

bool HavePythonReader() {
    return RunCommand(std::string(ALMAVOR_TEST_PYTHON) + " -c 'import dbfread' 2>/dev/null").first == 0;
}

// Anni_Ev.DBF and its memo written into `folder` by the independent writer,
// as an older program would (`options`: the tool's encoding, memo width...).
void WriteEventsTable(const fs::path& folder, const std::string& options = {}) {
    const auto [status, out] = RunCommand(std::string(ALMAVOR_TEST_PYTHON) + " " + ALMAVOR_TEST_SOURCE +
                                          "/family/dbf_tool.py write-events '" + folder.string() + "' " + options +
                                          " 2>&1");
    ASSERT_EQ(status, 0) << out;
}

std::string ReadWithDbfread(const fs::path& table) {
    const auto [status, out] =
        RunCommand(std::string(ALMAVOR_TEST_PYTHON) + " " + ALMAVOR_TEST_SOURCE + "/family/dbf_tool.py read '" +
            table.string() + "' 2>&1");
    EXPECT_EQ(status, 0) << out;
    return out;
}

}  // namespace
}  // namespace almavor
