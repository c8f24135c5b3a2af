// Places: how they are written as text, the places files, the current place
// and the settings line of the zmanim window.
//
// Angles travel as texts: "48°52'N", "48°52N", "48.80N", "48,80N" for a
// latitude, "02°20'E", "2.3E", "122°25'O" for a longitude (E east; O or W
// west), and the GMT offset of the place's winter time as "1", "+1", "-5" or
// "5.5" hours.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "opinions.h"
#include "place_line.h"

namespace almavor {

// The current place of the home page.
struct Place {
    PlaceLine line;
    std::string opinion;     // home page opinion remembered with the place
    double summerHours = 0;  // summer-time hours in force
};

// Reads an angle or offset text; the value in radians, or in degrees when
// keepDegrees is set. Nothing when the text is in none of the accepted forms
// (seconds of arc are not accepted).
std::optional<double> ParseAngleText(std::string_view text, bool keepDegrees = false);

// The message of a text ParseAngleText cannot read.
std::string ConversionErrorMessage(std::string_view text);

// The range a value read from a text must fall in (degrees, arc minutes or
// hours), and the field's name for the messages. Every reader checks the
// range before the value goes into any computation, so that a value from a
// file or a user never reaches a cast or a product that could overflow.
struct ValueRange {
    const char* field;  // "la latitude", ...
    double low, high;
    const char* unit;   // "°", "'", " h"
};
inline constexpr ValueRange kLatitudeRange{"la latitude", -90, 90, "°"};
inline constexpr ValueRange kLongitudeRange{"la longitude", -180, 180, "°"};
inline constexpr ValueRange kGmtRange{"le décalage GMT", -14, 14, " h"};
inline constexpr ValueRange kRefractionRange{"la réfraction", 0, 60, "'"};
inline constexpr ValueRange kDepressionRange{"l'angle", -90, 90, "°"};

// The value of a text in the unit of its range (ParseAngleText in degrees),
// or nothing and a message naming the field when the text cannot be read or
// the value is outside the range.
std::optional<double> ReadInRange(std::string_view text, const ValueRange& range, std::string* message = nullptr);
// The message of a value outside its range.
std::string OutOfRangeMessage(std::string_view text, const ValueRange& range);
// The GMT hours of a text; nothing when unreadable or beyond ±14 h.
std::optional<double> ReadGmtHours(std::string_view text);

// True when the place can be computed: hemisphere letters N/S and E/O/W (any
// case), GMT, country and city present. Sets zmanimError (0 or 1).
bool ValidatePlace(int& zmanimError, std::string_view country, std::string_view city,
                   std::string_view latitudeText, std::string_view gmtText, std::string_view longitudeText);
bool ValidatePlace(int& zmanimError, const PlaceLine& place);

// A name in upper case without its accents, for lookups that must not
// depend on how a user or an older file spelled it: "Jerusalem" and
// "JÉRUSALEM", "Etats-Unis" and "États-Unis", "Tromso" and "TROMSØ" fold alike.
std::string FoldName(std::string_view name);

// How long before sunset Shabbat comes in (the tossefet) by the place's
// rule: 40 minutes in Jerusalem, 20 in the other places of Israel, 18
// elsewhere. The city is Jerusalem when its name begins with "JERUSALEM" and
// the country is Israel when it begins with "ISRAEL", without regard to case
// or accents ("JÉRUSALEM", "Jérusalem", "Israël"). The windows and the
// commands all take the rule from here.
enum class TossefetRule { Jerusalem, Israel, Elsewhere };
TossefetRule TossefetRuleOf(std::string_view city, std::string_view country);
int StandardTossefet(std::string_view city, std::string_view country);
// Whether a country is Israel (its rules without second feast days).
bool IsIsrael(std::string_view country);

// A longitude text moved east (minutes > 0) or west by whole minutes of arc,
// in the form it was typed: "2°20E" + 5 gives "2°25E", "02°20'E" + 5 gives
// "02°25'E" (the leading zero and the minutes' quote kept), a decimal "2.5E"
// + 3 gives "2°33E". West keeps the letter typed (W or O); a longitude moved
// across Greenwich to the west takes O. Nothing when the text cannot be read
// or the result passes 180°.
std::optional<std::string> ShiftedLongitudeText(std::string_view longitudeText, int minutes);

// A line of a places file: control characters dropped, empty fields skipped
// (the city is followed by two tabs, or one). Nothing for a line with fewer
// than five fields.
std::optional<PlaceLine> ParsePlaceLine(std::string_view line);
// The line as written in the files (city, empty field, country, ...).
std::string FormatPlaceLine(const PlaceLine& place);

// Every place of a places file; empty when the file is missing.
std::vector<PlaceLine> ReadPlacesFile(const std::filesystem::path& file);
// Countries, sorted and without duplicates.
std::vector<std::string> PlaceCountries(const std::vector<PlaceLine>& places);
// Cities of a country (whole-name match), sorted and without duplicates.
std::vector<std::string> PlaceCities(const std::vector<PlaceLine>& places, std::string_view country);
// The place of that city (and of that country when one is given), matching
// whole names: "LENS" does not find "VALENS".
const PlaceLine* FindPlace(const std::vector<PlaceLine>& places, std::string_view city,
                           std::string_view country = {});

inline constexpr const char* kPlacesFile = "lieu.cal";
inline constexpr const char* kAllPlacesFile = "lieu_all.cal";
inline constexpr const char* kCurrentPlaceFile = "lieu_acc.cal";
inline constexpr const char* kSparePlaceFile = "lieu_ac2.cal";
inline constexpr const char* kZmanimSettingsFile = "lieu_ini.cal";

struct CurrentPlace {
    Place place;
    std::string placesFile = kPlacesFile;  // lieu.cal or lieu_all.cal
};
// The current place when there is none yet.
inline const CurrentPlace kDefaultCurrentPlace{{kDefaultPlace, kOpinionBethDin, 1}, kPlacesFile};

// Reads the current place file of the program folder: written with the
// default line when missing, and replaced by the spare file's line when it
// holds values left by unfilled controls.
CurrentPlace ReadCurrentPlace(const std::filesystem::path& folder);
// The same place, for a reader that must leave the folder as it is (the
// commands that only read): the default or the spare line is taken when the
// file is missing or unfilled, and nothing is written.
CurrentPlace PeekCurrentPlace(const std::filesystem::path& folder);
// The line of the current place file: city, country, latitude, longitude,
// GMT, opinion, summer offset, places file, each followed by a tab.
std::string CurrentPlaceLine(const CurrentPlace& current);
bool WriteCurrentPlace(const std::filesystem::path& folder, const CurrentPlace& current);

// The settings line of the zmanim window.
struct ZmanimWindowSettings {
    PlaceLine place;
    int startDay = 0, startMonth = 0, startYear = 0;
    int endDay = 0, endMonth = 0, endYear = 0;
    std::string opinion;
    int dayIncrement = 1;
};
// Nothing when the file is missing or its line is unreadable; a number
// outside its range (day 1..31, month 1..12, year 1..9999, increment 1..366)
// refuses the line, and the message says which field.
std::optional<ZmanimWindowSettings> ReadZmanimSettings(const std::filesystem::path& folder,
                                                       std::string* message = nullptr);
bool WriteZmanimSettings(const std::filesystem::path& folder, const ZmanimWindowSettings& settings);

}  // namespace almavor
