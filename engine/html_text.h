// Text placed inside a web page.
#pragma once

#include <string>
#include <string_view>

namespace almavor {

// Escapes &, <, >, " and ' so that a text of a user or a data file is shown
// as it is, inside an element or an attribute.
std::string HtmlEscape(std::string_view text);

}  // namespace almavor
