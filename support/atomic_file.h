// Files written whole or not at all. A new version is written to a temporary
// file of the target's folder (".almavor-tmp-<name>-XXXXXX", a name of our
// own, so that two writers of the same file never share it), flushed to the
// disk, given the permissions of the file it replaces, renamed over it, and
// the folder is flushed so the rename itself survives a crash. A reader or
// another writer sees either the old file or the new one, whole.
//
// WriteFileAtomically does all of it. Writers that cannot hand over their
// bytes at once (a library that writes to a file name) or that rename several
// files together under a journal (the registers, safe_commit.h) take the
// steps one by one.
#pragma once

#include <filesystem>
#include <string_view>

#include "file_mode.h"

namespace almavor {

// Writes the bytes through a temporary file as above. Creates the folders it
// needs. False on failure, and then the target is untouched and no temporary
// is left.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The steps.
// Names of temporary files begin with this.
inline constexpr std::string_view kTemporaryFilePrefix = ".almavor-tmp-";
// A new temporary file for a file to be renamed over `target` (its name ends
// with `suffix`), created empty in the target's folder (created if needed),
// with the target's permissions (FileModeFor) and at least the owner's right
// to write it. Empty when it cannot be created.
std::filesystem::path NewTemporaryFile(const std::filesystem::path& target, std::string_view suffix = {});
// True for a name NewTemporaryFile gives for that target.
bool IsTemporaryNameFor(std::string_view temporary, std::string_view target);
// Writes the bytes to a file (created or truncated) and flushes it to the disk.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);
// Flushes a file written by another (a library) to the disk.
bool FlushFile(const std::filesystem::path& path);
// Gives the temporary the exact permissions the target keeps, renames it over
// the target and flushes the folder. On failure the temporary is removed and
// the target is untouched.
bool ReplaceWithTemporary(const std::filesystem::path& temporary, const std::filesystem::path& target);
// Flushes a folder's entries (a rename, a removal) to the disk.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace almavor
