// What every window of the program is given by the main window: the program
// folder, the clock, the size of printed text and the Diaspora setting. Each
// window's own context builds on it, so these four are set in one place.
#pragma once

#include <filesystem>
#include <functional>

#include "date_checks.h"

namespace almavor {

struct ProgramContext {
    std::filesystem::path programFolder;
    std::function<CivilDate()> today;  // the clock's date (the main window's, or a test's)
    // The point size of printed text: 8 plus the main window's print-size
    // correction ("Taille d'impression"); a window prints at this size.
    int printSize = 8;
    bool diaspora = true;  // the main window's Diaspora setting
};

// A window's context (a ProgramContext with the window's own fields) that
// starts from the program's.
template <class WindowContext>
WindowContext ContextFrom(const ProgramContext& program) {
    WindowContext context;
    static_cast<ProgramContext&>(context) = program;
    return context;
}

}  // namespace almavor
