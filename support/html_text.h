// Text placed inside a web page.
#pragma once

#include <string>
#include <string_view>

namespace almavor {

// Escapes &, <, >, " and ' so that a text of a user or a data file is shown
// as it is, inside an element or an attribute.
std::string HtmlEscape(std::string_view text);

// Escapes a text for a JavaScript string between double or single quotes
// inside a page or a script file: the backslash and the quotes, the control
// characters and the line separators U+2028/U+2029, and <, > and & (as
// \u003C...), so that neither the string nor the script element can be
// closed by the text. Other characters (accents) are kept as they are.
std::string JavaScriptEscape(std::string_view text);

}  // namespace almavor
