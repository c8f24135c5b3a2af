#include "safe_commit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace almavor {
namespace {

std::function<bool(std::size_t)> g_interruption;

constexpr std::string_view kTemporaryPrefix = ".almavor-tmp-";
constexpr std::string_view kJournalPrefix = ".almavor-commit-";

void SyncFolder(const fs::path& folder) {
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool WriteAllTo(int fd, std::string_view bytes) {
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

fs::path NewTemporaryFile(const fs::path& target, std::string_view suffix) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string stem = target.filename().string();
    for (char& c : stem)
        if (c == '.') c = '_';
    std::string pattern = (folder / (std::string(kTemporaryPrefix) + stem + "-XXXXXX")).string();
    pattern += suffix;
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return {};
    ::close(fd);
    return pattern;
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    bool ok = WriteAllTo(fd, bytes) && ::fsync(fd) == 0;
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

bool CommitFiles(const std::vector<PendingFile>& files, std::string* error) {
    if (files.empty()) return true;
    const fs::path folder = files.front().target.parent_path();
    const auto fail = [&](const std::string& message) {
        for (const PendingFile& f : files) ::unlink(f.temporary.c_str());
        if (error) *error = message;
        return false;
    };
    std::string journalText;
    for (const PendingFile& f : files) {
        if (f.temporary.parent_path() != f.target.parent_path()) return fail("dossiers différents");
        journalText += f.temporary.filename().string() + "\t" + f.target.filename().string() + "\n";
    }
    journalText += "END\n";
    const fs::path journal = folder / (std::string(kJournalPrefix) + files.front().target.filename().string());
    if (!WriteWholeFile(journal, journalText)) {
        ::unlink(journal.c_str());
        return fail("écriture impossible dans " + folder.string() + " : " + std::strerror(errno));
    }
    SyncFolder(folder);
    std::size_t renamed = 0;
    for (const PendingFile& f : files) {
        if (::rename(f.temporary.c_str(), f.target.c_str()) != 0) {
            // The journal stays: the next opening of the folder finishes the
            // renames, so the files never stay mixed.
            if (error) *error = "renommage impossible de " + f.target.string() + " : " + std::strerror(errno);
            return false;
        }
        ++renamed;
        if (g_interruption && !g_interruption(renamed)) {
            if (error) *error = "interrompu";
            return false;
        }
    }
    SyncFolder(folder);
    ::unlink(journal.c_str());
    SyncFolder(folder);
    return true;
}

void RecoverFolder(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> journals, temporaries;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kJournalPrefix, 0) == 0) journals.push_back(entry.path());
        else if (name.rfind(kTemporaryPrefix, 0) == 0) temporaries.push_back(entry.path());
    }
    for (const fs::path& journal : journals) {
        std::ifstream in(journal);
        std::string line;
        bool whole = true;
        std::vector<PendingFile> files;
        bool ended = false;
        while (std::getline(in, line)) {
            if (line == "END") {
                ended = true;
                break;
            }
            const auto tab = line.find('\t');
            if (tab == std::string::npos) {
                whole = false;
                continue;
            }
            files.push_back({folder / line.substr(0, tab), folder / line.substr(tab + 1)});
        }
        // A journal is written whole, its end mark last, before the first
        // rename; one without the mark means the crash came before any
        // rename, and the old files stand.
        if (whole && ended)
            for (const PendingFile& f : files)
                if (fs::exists(f.temporary, ec)) ::rename(f.temporary.c_str(), f.target.c_str());
        SyncFolder(folder);
        ::unlink(journal.c_str());
    }
    // A temporary no journal names is what a crash left before its journal,
    // unless another writer is busy with it right now: only old ones go.
    const auto now = fs::file_time_type::clock::now();
    for (const fs::path& t : temporaries) {
        const auto written = fs::last_write_time(t, ec);
        if (!ec && now - written > std::chrono::seconds(60)) ::unlink(t.c_str());
    }
    SyncFolder(folder);
}

void SetCommitInterruption(std::function<bool(std::size_t)> hook) { g_interruption = std::move(hook); }

}  // namespace almavor
