// What the documents windows take from the main window: the program's
// context and the folder of the texts shipped with the program.
#pragma once

#include <algorithm>
#include <filesystem>

#include "program_context.h"

namespace almavor {

struct DocumentContext : ProgramContext {
    std::filesystem::path shippedFolder;  // the texts shipped with the program
};

// The point size of printed texts: the program's print size, never below 1.
inline int DocumentPrintSize(const DocumentContext& context) { return std::max(1, context.printSize); }

}  // namespace almavor
