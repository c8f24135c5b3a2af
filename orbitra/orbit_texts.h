// Every text Orbitra shows, in English and in French. The language follows the
// user's system language: French for a French locale, English otherwise.
#pragma once

#include <string_view>

namespace orbitra {

enum class Language { English, French };

// "fr", "fr_FR", "fr-CA"... give French; anything else English.
Language LanguageFromLocale(std::string_view localeName);

// String ids: 100 and 57344 the titles, 57345 the idle status text, 200..228
// the status, tooltip and features texts; empty for an unknown id.
std::string_view Text(int id, Language language);

// Status-bar prompt of a menu command (the part before "\n"), empty for none.
std::string_view Prompt(int command, Language language);

// Commands of the menu.
enum Command : int {
    kBanner = 300,
    kAlwaysOnTop = 301,
    kPaths = 302,
    kVerySlow = 303,
    kSlow = 304,
    kDefaultSpeed = 305,
    kFast = 306,
    kVeryFast = 307,
    kClose = 57602,
    kAbout = 57664,
    kExit = 57665,
    kStatusBar = 59393,
};
// Text of a menu item (with its "&" mnemonic).
std::string_view MenuItem(int command, Language language);

enum class MenuTitle { Command, Options, Speed, View, Help };
std::string_view MenuTitleText(MenuTitle title, Language language);

// The About box: caption and the four texts of its panel (0..3).
std::string_view AboutCaption(Language language);
std::string_view AboutText(int index, Language language);

}  // namespace orbitra
