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

namespace almavor {

// A new temporary file name in the folder, for a file to be renamed over
// `target` (".almavor-tmp-<name>-XXXXXX", created empty, so the name is ours).
std::filesystem::path NewTemporaryFile(const std::filesystem::path& target, std::string_view suffix = {});

// Writes the bytes to a new file (created or truncated) and flushes it to the disk.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);
bool FlushFile(const std::filesystem::path& path);

struct PendingFile {
    std::filesystem::path temporary, target;
};

// Renames every temporary over its target under a journal, as above. The
// temporaries must already hold their whole text. False, and the targets
// untouched, when the journal cannot be written; the temporaries are then
// removed.
bool CommitFiles(const std::vector<PendingFile>& files, std::string* error = nullptr);

// Finishes or rolls back what a crash left in a folder.
void RecoverFolder(const std::filesystem::path& folder);

// For tests: called after each rename of a commit with the count done so
// far; returning false stops the commit there, as a crash would.
void SetCommitInterruption(std::function<bool(std::size_t renamed)> hook);

}  // namespace almavor
