// Text files of the program folder. Files are read as UTF-8 when they are
// valid UTF-8 and as Windows-1252 otherwise (files from older installations);
// everything is written as UTF-8. Names are looked up without regard to case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace almavor {

bool IsValidUtf8(std::string_view bytes) noexcept;
std::string Cp1252ToUtf8(std::string_view bytes);
// The inverse: nothing when the text is not valid UTF-8 or holds a character
// Windows-1252 lacks; `offender` then gets that character (UTF-8).
std::optional<std::string> Utf8ToCp1252(std::string_view text, std::string* offender = nullptr);

// The file of that name in the folder, whatever the case of its letters;
// the exact name is preferred. Nothing when there is none.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

// Whole text of a file, decoded to UTF-8; nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
// Its lines, without their line ends (CR LF or LF).
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);

// Writes the lines, each followed by CR LF (or LF), through a temporary file
// of its own in the same folder (".<name>.XXXXXX"), flushed to the disk and
// renamed over the target, so that a reader or another writer sees either
// the old file or the new one, whole. The new file keeps the permissions of
// the one it replaces (a new one gets 0666 less the umask). Creates the
// folders it needs. False on failure, and then the target is untouched.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    bool crlf = true);

// The permissions a file written in place of `target` gets: those of the
// file it replaces, or 0666 less the process's umask when there is none.
unsigned FileModeFor(const std::filesystem::path& target);

// How many files WriteTextLines has written since the program started (all
// threads together): lets a test see how often a change rewrites a file.
std::size_t TextFilesWritten() noexcept;

// True for a name that is one plain file-name component: not empty, no
// separator, not "." or "..", no control character.
bool IsPlainFileName(std::string_view name) noexcept;

}  // namespace almavor
