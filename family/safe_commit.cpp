#include "safe_commit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "atomic_file.h"

namespace fs = std::filesystem;

namespace almavor {
namespace {

std::function<bool(std::size_t)> g_interruption;

constexpr std::string_view kJournalPrefix = ".almavor-commit-";
constexpr const char* kLockName = ".registre.lock";

}  // namespace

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
        ::chmod(f.temporary.c_str(), static_cast<mode_t>(FileModeFor(f.target)));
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

void RecoverFolder(const fs::path& folder, std::vector<std::string>* notices) {
    std::error_code ec;
    std::vector<fs::path> journals, temporaries;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kJournalPrefix, 0) == 0) journals.push_back(entry.path());
        else if (name.rfind(kTemporaryFilePrefix, 0) == 0) temporaries.push_back(entry.path());
    }
    for (const fs::path& journal : journals) {
        std::ifstream in(journal);
        std::string line;
        bool whole = true, ours = true;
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
            const std::string temporary = line.substr(0, tab), target = line.substr(tab + 1);
            if (!IsTemporaryNameFor(temporary, target)) {
                whole = false;
                ours = false;
                break;
            }
            files.push_back({folder / temporary, folder / target});
        }
        if (!ours) {
            // Not written by us (or altered since): renaming what it names
            // could replace any file. It stays where it is, untouched.
            if (notices)
                notices->push_back("Journal d'écriture ignoré (il nomme des fichiers étrangers au dossier) : " +
                                   journal.string());
            continue;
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

namespace {

// A wait for a lock in the kernel's queue, on a thread of its own, so that
// the waiting thread can go on drawing its window. When the waiter gives up
// first, the thread releases the lock as soon as it gets it.
struct LockWait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false, got = false, abandoned = false;
};

}  // namespace

FolderLock::FolderLock(const fs::path& folder, std::chrono::milliseconds patience,
                       const std::function<void()>& whileWaiting) {
    const fs::path file = folder / kLockName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, static_cast<mode_t>(FileModeFor(file)));
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
        ::close(fd);
        return;
    }
    auto wait = std::make_shared<LockWait>();
    std::thread([wait, fd] {
        int result;
        do result = ::flock(fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        const std::lock_guard<std::mutex> guard(wait->mutex);
        if (wait->abandoned) {
            ::close(fd);  // releases the lock got too late
            return;
        }
        wait->finished = true;
        wait->got = result == 0;
        wait->done.notify_all();
    }).detach();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::unique_lock<std::mutex> lock(wait->mutex);
    while (!wait->finished && std::chrono::steady_clock::now() < deadline) {
        if (whileWaiting) {
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
        wait->done.wait_for(lock, std::chrono::milliseconds(20), [&] { return wait->finished; });
    }
    if (wait->finished && wait->got) {
        fd_ = fd;
    } else if (wait->finished) {
        ::close(fd);
    } else {
        wait->abandoned = true;
        busy_ = true;
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the file releases its lock
}

void SetCommitInterruption(std::function<bool(std::size_t)> hook) { g_interruption = std::move(hook); }

}  // namespace almavor
