// A temporary program folder for one test, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace almavor::testing_support {

// Each instance owns a fresh folder made by mkdtemp under the system temp directory. Copying is
// deleted so that only one destructor removes it.
class TestFolder {
public:
    TestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "almavor-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, which data() of a
        // non-const string gives.
        path_ = mkdtemp(pattern.data());
    }
    ~TestFolder() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(path_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void Write(const std::string& name, const std::string& content) const {
        // Binary mode writes the content byte for byte, so the CRLF endings the tests give are
        // kept exactly.
        std::ofstream(path_ / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

}  // namespace almavor::testing_support
