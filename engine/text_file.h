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

// The file of that name in the folder, whatever the case of its letters;
// the exact name is preferred. Nothing when there is none.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

// Whole text of a file, decoded to UTF-8; nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
// Its lines, without their line ends (CR LF or LF).
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);

// Writes the lines, each followed by CR LF (or LF), through a temporary file
// renamed over the target; creates the folders it needs. False on failure.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    bool crlf = true);

// True for a name that is one plain file-name component: not empty, no
// separator, not "." or "..", no control character.
bool IsPlainFileName(std::string_view name) noexcept;

}  // namespace almavor
