// Text lines as a Rich Text document, for the tables and calendars a user
// saves under a name ending in ".rtf": Courier New 8 points so the columns
// stay aligned, tabs kept, letters beyond ASCII as \u escapes.
#pragma once

#include <string>
#include <vector>

namespace almavor {

std::vector<std::string> RtfDocumentLines(const std::vector<std::string>& lines);

}  // namespace almavor
