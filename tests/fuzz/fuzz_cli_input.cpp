// The `almavor` command's input: lines on standard input for `convert`, and
// the arguments of the commands that read places and dates (`zmanim`, `day`,
// `convert`, `dates` over a short range), one argument a line.
#include <cstdint>
#include <sstream>

#include "commands.h"
#include "fuzz_support.h"

using namespace almavor;

namespace {

almavor::CivilDate FixedToday() { return {2025, 3, 30}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        setenv("ALMAVOR_HOME", fuzz::ScratchFolder().c_str(), 1);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream in;
    std::ostringstream out, err;
    if (data[0] % 2 == 0) {
        in.str(rest);
        cli::Run({"convert"}, {in, out, err}, FixedToday);
        return 0;
    }
    static const char* kCommands[] = {"zmanim", "day", "convert", "year", "molad", "years"};
    std::vector<std::string> args{kCommands[(data[0] / 2) % 6]};
    std::istringstream lines(rest);
    for (std::string line; std::getline(lines, line) && args.size() < 16;) {
        // A long run of dates is a slow input, not a fault: one day at most.
        if (line == "--to" || line == "--web") break;
        args.push_back(line);
    }
    if (args[0] == "molad" || args[0] == "years") {
        // Only a short range of years.
        if (args.size() != 3 || args[1].size() > 5 || args[2] != args[1]) return 0;
    }
    cli::Run(args, {in, out, err}, FixedToday);
    if (!err.str().empty() && !out.str().empty()) __builtin_trap();  // refused input prints nothing
    return 0;
}
