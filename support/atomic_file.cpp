/*
 * Replaces files by writing a temporary file in the same folder and renaming it over the target.
 * The steps run in this order: NewTemporaryFile creates the uniquely named empty file,
 * WriteWholeFile (or a library followed by FlushFile) fills it and puts it on disk, and
 * ReplaceWithTemporary sets the final mode, renames it and syncs the folder. WriteFileAtomically
 * runs these steps and counts each successful replacement in a process-wide atomic counter.
 * IsTemporaryNameFor recognises the names NewTemporaryFile produces.
 */
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "text_file.h"

namespace almavor {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kRandomLength = 6;  // the XXXXXX of mkstemps

// Incremented only after a complete replacement and read by TextFilesWritten; it is atomic so that
// threads can write at the same time.
std::atomic<std::size_t> g_filesWritten{0};

// The stem of a temporary for that target: its name with dots as "_".
std::string TemporaryStem(std::string_view target) {
    // For example, "notes.txt" becomes "notes_txt", giving a temporary named
    // ".almavor-tmp-notes_txt-XXXXXX" followed by the suffix.
    std::string stem(target);
    for (char& c : stem)
        if (c == '.') c = '_';
    return stem;
}

bool WriteAllTo(int fd, std::string_view bytes) {
    // write may accept fewer bytes than asked, so the loop sends the rest. A call interrupted by a
    // signal (EINTR) is retried rather than treated as a failure.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// The umask is read from /proc without changing it (umask() would, for
// every thread, for a moment).
unsigned FileModeFor(const fs::path& target) {
    struct stat existing {};
    // An existing target keeps all of its permission bits, including setuid, setgid and sticky
    // (07777).
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    // 022 is used when /proc cannot be read. As an example, a umask of 027 gives 0666 & ~027 =
    // 0640.
    mode_t mask = 022;
    if (std::ifstream status("/proc/self/status"); status) {
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Umask:", 0) == 0) {
                // The value after "Umask:" is octal, hence base 8; strtoul skips the whitespace
                // that precedes it.
                mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
                break;
            }
        }
    }
    return 0666 & ~mask;
}

void SyncFolder(const fs::path& folder) {
    // An empty folder means the current directory; failures to open or sync are ignored.
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

fs::path NewTemporaryFile(const fs::path& target, std::string_view suffix) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string stem = TemporaryStem(target.filename().string());
    // For folder "/d", target "a.cfg" and suffix ".tmp", the pattern is
    // "/d/.almavor-tmp-a_cfg-XXXXXX.tmp". mkstemps fills in the six X before the suffix and
    // creates the file exclusively.
    std::string pattern = (folder / (std::string(kTemporaryFilePrefix) + stem + "-XXXXXX")).string();
    pattern += suffix;
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    // The folders created above are left in place.
    if (fd < 0) return {};
    // The owner keeps the right to write it; ReplaceWithTemporary gives the
    // exact mode.
    ::fchmod(fd, static_cast<mode_t>(FileModeFor(target) | S_IRUSR | S_IWUSR));
    ::close(fd);
    return pattern;
}

bool IsTemporaryNameFor(std::string_view temporary, std::string_view target) {
    if (!IsPlainFileName(temporary) || !IsPlainFileName(target)) return false;
    const std::string start = std::string(kTemporaryFilePrefix) + TemporaryStem(target) + "-";
    if (temporary.substr(0, start.size()) != start) return false;
    std::string_view rest = temporary.substr(start.size());
    // After the prefix there must be six alphanumeric characters, the part mkstemps filled in.
    if (rest.size() < kRandomLength) return false;
    for (char c : rest.substr(0, kRandomLength))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    rest.remove_prefix(kRandomLength);
    // Suffixes of our writers: none, or an extension of letters.
    if (rest.empty()) return true;
    // An extension is a dot followed by at most four letters, so "-ab12CD.tmp" passes and
    // "-ab12CD.tar.gz" does not.
    if (rest.size() > 5 || rest[0] != '.') return false;
    for (char c : rest.substr(1))
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    bool ok = WriteAllTo(fd, bytes) && ::fsync(fd) == 0;
    // Close is attempted even after a failed write, and a failed close also fails the call.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool FlushFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool ReplaceWithTemporary(const fs::path& temporary, const fs::path& target) {
    // rename either replaces the target whole or leaves it as it was, so on failure only the
    // temporary needs removing.
    if (::chmod(temporary.c_str(), static_cast<mode_t>(FileModeFor(target))) != 0 ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
    return true;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path temporary = NewTemporaryFile(path);
    if (temporary.empty()) return false;
    if (!WriteWholeFile(temporary, bytes)) {
        ::unlink(temporary.c_str());
        return false;
    }
    // ReplaceWithTemporary already removes the temporary when it fails, so there is no unlink
    // here.
    if (!ReplaceWithTemporary(temporary, path)) return false;
    ++g_filesWritten;
    return true;
}

std::size_t TextFilesWritten() noexcept { return g_filesWritten; }

}  // namespace almavor
