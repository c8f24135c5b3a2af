/*
 * Moves a finished work file onto its target by a single rename when it can; otherwise it copies
 * the file beside the target and renames that copy over it. Afterwards an empty file is left at
 * the source unless keep is set.
 */
#include "move_file.h"

#include <fstream>

namespace almavor {

namespace fs = std::filesystem;

bool MoveWorkFile(const fs::path& source, const fs::path& target, bool keep, std::string* error) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::rename(source, target, ec);
    if (ec) {
        // Another file system: a copy beside the target, renamed over it.
        const fs::path beside = target.parent_path() / ("." + target.filename().string() + ".move");
        std::error_code copyError;
        fs::copy_file(source, beside, fs::copy_options::overwrite_existing, copyError);
        // The copy is renamed only after it is whole, so the target never holds a partial copy.
        if (!copyError) fs::rename(beside, target, copyError);
        if (copyError) {
            fs::remove(beside, copyError);
            if (error) *error = "Impossible de déplacer " + source.string() + " vers " + target.string() + " : " + ec.message();
            return false;
        }
        fs::remove(source, ec);
    }
    if (!keep) std::ofstream(source, std::ios::binary | std::ios::trunc);
    return true;
}

}  // namespace almavor
