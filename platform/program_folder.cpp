/*
 * Finds the folder where the program keeps its data and fills it from the shipped files.
 * ProgramFolder and ShippedDataFolder each try an environment variable first, then fall back to a
 * path built from the home folder or from the running executable. PrepareProgramFolder copies the
 * shipped tree into the program folder without replacing anything already there.
 */
#include "program_folder.h"

#include <cstdlib>
#include <system_error>

namespace almavor {
namespace fs = std::filesystem;

fs::path ProgramFolder() {
    // Each variable counts only when it is set and non-empty, so an empty ALMAVOR_HOME falls
    // through to the next choice.
    if (const char* home = std::getenv("ALMAVOR_HOME"); home && *home) return fs::path(home);
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "almavor";
    if (const char* user = std::getenv("HOME"); user && *user) return fs::path(user) / ".local/share/almavor";
    return fs::current_path() / "almavor";
}

fs::path ExecutableFolder() {
    std::error_code ec;
    // When /proc/self/exe cannot be read, the current folder is used instead.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.has_parent_path()) return self.parent_path();
    return fs::current_path(ec);
}

fs::path ShippedDataFolder() {
    if (const char* dir = std::getenv("ALMAVOR_DATA_DIR"); dir && *dir) return fs::path(dir);
    return ExecutableFolder().parent_path() / "share" / "almavor";
}

bool PrepareProgramFolder(const fs::path& folder, const fs::path& shipped, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        if (error) *error = "Impossible de créer le dossier du programme " + folder.string();
        return false;
    }
    // Errors on a single entry are cleared below so the walk continues; only an error from the
    // iterator ends it. A missing shipped folder copies nothing and still returns true.
    for (fs::recursive_directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), shipped, ec);
        if (ec) break;
        const fs::path target = folder / relative;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
        } else if (!fs::exists(target, ec)) {
            fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
        }
        ec.clear();
    }
    return true;
}

}  // namespace almavor
