// Text files of the program folder. Files are read as UTF-8 when they are
// valid UTF-8 and as Windows-1252 otherwise (files from older installations);
// everything is written as UTF-8. Names are looked up without regard to case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atomic_file.h"

namespace almavor {

bool IsValidUtf8(std::string_view bytes) noexcept;
std::string Cp1252ToUtf8(std::string_view bytes);

// The file of that name in the folder, whatever the case of its letters;
// the exact name is preferred. Nothing when there is none.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

// Whole text of a file, decoded to UTF-8; nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
// Its lines, without their line ends (CR LF or LF).
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);

// Writes the lines, each followed by CR LF (or LF), through a temporary file
// of its own in the same folder (atomic_file.h), flushed to the disk and
// renamed over the target, so that a reader or another writer sees either
// the old file or the new one, whole. The new file keeps the permissions of
// the one it replaces (a new one gets 0666 less the umask). Creates the
// folders it needs. False on failure, and then the target is untouched.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    bool crlf = true);
// The same for bytes written as they are: WriteFileAtomically (atomic_file.h).

// How many files WriteTextLines and WriteFileAtomically have written since
// the program started (all threads together): lets a test see how often a
// change rewrites a file.
std::size_t TextFilesWritten() noexcept;

// True for a name that is one plain file-name component: not empty, no
// separator, not "." or "..", no control character.
bool IsPlainFileName(std::string_view name) noexcept;

}  // namespace almavor
