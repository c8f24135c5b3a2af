// Writing a group of files so that a crash leaves either all the old ones or
// all the new ones: every new file is written whole to a temporary file of
// its folder and flushed; a journal naming the temporaries and their targets
// is flushed; the temporaries are renamed over their targets; the journal is
// removed. A folder opened later finishes a journal left by a crash (the new
// files are all there, whole) and removes temporaries that no journal names
// (the crash came before the journal: the old files are untouched).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "atomic_file.h"

namespace almavor {

// The temporaries are those of the atomic writer (atomic_file.h,
// NewTemporaryFile), written whole with WriteWholeFile.
struct PendingFile {
    std::filesystem::path temporary, target;
};

// Renames every temporary over its target under a journal, as above. The
// temporaries must already hold their whole text. False, and the targets
// untouched, when the journal cannot be written; the temporaries are then
// removed.
bool CommitFiles(const std::vector<PendingFile>& files, std::string* error = nullptr);

// Finishes or rolls back what a crash left in a folder. A journal that
// names anything else than our temporaries and plain file names of the
// folder is not ours: it is left alone, and a message naming it is added to
// `notices`.
void RecoverFolder(const std::filesystem::path& folder, std::vector<std::string>* notices = nullptr);

// An exclusive lock on a folder's files (flock on ".registre.lock" in it),
// held from construction to destruction. Locks taken through separate
// FolderLock objects exclude each other, in one process or several. A lock
// that is not free is tried again until `patience` has passed, calling
// `whileWaiting` (if any) between two tries.
class FolderLock {
public:
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience,
               const std::function<void()>& whileWaiting = {});
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }
    // Not held because another holds it (rather than a lock file that
    // could not be made).
    bool Busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};
inline constexpr std::chrono::milliseconds kLockPatience{5000};

// For tests: called after each rename of a commit with the count done so
// far; returning false stops the commit there, as a crash would.
void SetCommitInterruption(std::function<bool(std::size_t renamed)> hook);

}  // namespace almavor
