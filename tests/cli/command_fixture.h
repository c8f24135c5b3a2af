// A command run in its own program folder, filled from a small shipped set
// that each test writes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "test_folder.h"
#include "commands.h"

namespace almavor::cli {

// SetUp overwrites the two variables with this test's folders, and TearDown removes them, so no
// test inherits another test's folders.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALMAVOR_HOME", home_.path().c_str(), 1);
        setenv("ALMAVOR_DATA_DIR", shipped_.path().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ALMAVOR_HOME");
        unsetenv("ALMAVOR_DATA_DIR");
    }
    // Gives the command an empty input and keeps the output and errors of the latest run only.
    int Run(const std::vector<std::string>& args) {
        std::istringstream in;
        std::ostringstream out, err;
        const int status = cli::Run(args, {in, out, err});
        out_ = out.str();
        err_ = err.str();
        return status;
    }
    // Splits on '\n' alone, so a CR written by the command stays at the end of its row.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        std::istringstream lines(out_);
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        return rows;
    }

    testing_support::TestFolder home_, shipped_;
    std::string out_, err_;
};

}  // namespace almavor::cli
