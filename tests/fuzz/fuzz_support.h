// Pieces shared by the fuzz harnesses: a scratch program folder (in memory
// when /dev/shm exists) and the input cut into texts.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_file.h"

namespace almavor::fuzz {

inline const std::filesystem::path& ScratchFolder() {
    static char name[4096] = {};
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        const std::string pattern = (base / "almavor-fuzz-XXXXXX").string();
        pattern.copy(name, sizeof name - 1);
        mkdtemp(name);
        // Every worker of a run makes its own: each leaves nothing behind.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(name, ec);
        });
        return std::filesystem::path(name);
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input as a file of the scratch folder, read back as the program reads
// its text files (UTF-8, or Windows-1252 when not).
inline std::optional<std::vector<std::string>> WrittenLines(const char* name, std::string_view bytes) {
    WriteFile(ScratchFolder() / name, bytes);
    return ReadTextLines(ScratchFolder() / name);
}

// The input cut at a separator byte, at most `count` pieces (the last takes the rest).
inline std::vector<std::string> Pieces(const std::uint8_t* data, std::size_t size, char separator, std::size_t count) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (static_cast<char>(data[i]) == separator && out.size() < count) out.emplace_back();
        else out.back() += static_cast<char>(data[i]);
    }
    out.resize(count);
    return out;
}

}  // namespace almavor::fuzz
