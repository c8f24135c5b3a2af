// Moving a finished work file (a day data file, a page) over its target.
#pragma once

#include <filesystem>
#include <string>

namespace almavor {

// Moves source over target in one rename (never delete then rename, so that
// a reader sees the old or the new target, whole); the target's folder is
// created. Unless keep is set, source is then created again, empty. Across
// file systems the source is copied beside the target first, then renamed.
bool MoveWorkFile(const std::filesystem::path& source, const std::filesystem::path& target, bool keep,
                  std::string* error = nullptr);

}  // namespace almavor
