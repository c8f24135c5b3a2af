// The permissions of a file written in place of another: every writer that
// renames a new file over a user's file gives it these, so the file keeps
// the mode its owner chose.
#pragma once

#include <filesystem>

namespace almavor {

// Those of the file `target` names, or 0666 less the process's umask when
// there is none.
unsigned FileModeFor(const std::filesystem::path& target);

}  // namespace almavor
