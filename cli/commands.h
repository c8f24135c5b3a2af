// The `almavor` command: calendar conversions and tables for scripts.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "date_checks.h"

namespace almavor::cli {

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Today's civil date; the command asks the system clock, tests set their own.
using TodayFunction = std::function<CivilDate()>;
CivilDate SystemToday();

// Exit status: 0 done, 2 bad input (one message on err, nothing on out).
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;

// args excludes the program name.
int Run(const std::vector<std::string>& args, Streams io, const TodayFunction& today = SystemToday);

}  // namespace almavor::cli
