/*
 * Reads and writes the place texts of the places files, of the current-place file and of the
 * zmanim window's settings file, and turns angle and offset texts into numbers. Every line is
 * split on tabs. The places files put a double tab after the city, which ParsePlaceLine absorbs by
 * dropping empty fields, while PlaceFields writes the current-place and settings lines with single
 * tabs, read back by field position. Angles go through ParseAngleText, which ReadInRange wraps
 * with a range test and French messages; names are compared after FoldName has made them
 * unaccented capitals. The current place falls back from its file to a spare file and then to the
 * built-in default.
 */
#include "places.h"

#include "place_limits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace fs = std::filesystem;
namespace {

constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;
constexpr std::string_view kDegreeSign = "°";

// A decimal number with an optional sign, the whole text.
std::optional<double> ReadDecimal(std::string_view text) {
    // from_chars takes no leading '+', so one is dropped first ("+1" reads as 1); a '-' is left
    // for from_chars to read.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "1h" fails, and "inf" or "nan" are refused by the
    // finiteness test.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Digits only, as a whole number.
std::optional<double> ReadDigits(std::string_view text) {
    // No sign, point or blank is allowed; this reads the two sides of a decimal mark, so "2.-5" is
    // refused.
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return ReadDecimal(text);
}

}  // namespace

// The sign comes only from a leading '-' and applies to the sum, so "-0°30" gives -0.5, not +0.5.
std::optional<double> ParseAngleText(std::string_view text, bool keepDegrees) {
    const bool negative = !text.empty() && text.front() == '-';
    double p = 0, q = 0;
    // Every form needs the text to end with the number, the minutes or a quote, so a trailing N or
    // E makes it unreadable.
    const std::size_t degree = text.find(kDegreeSign);
    // '.' wins when both marks are present; a mark is used only when there is no degree sign.
    const char decimalMark = text.find('.') != std::string_view::npos   ? '.'
                             : text.find(',') != std::string_view::npos ? ','
                                                                        : 0;
    if (degree != std::string_view::npos) {
        // Degree form: "48°52'" gives 48 + 52/60 = 48.8667. Minutes may be decimal but not
        // negative, and 75 of them are taken as 1.25 degrees.
        const auto whole = ReadDecimal(text.substr(0, degree));
        if (!whole) return std::nullopt;
        p = std::fabs(*whole);
        std::string_view rest = text.substr(degree + kDegreeSign.size());
        if (!rest.empty() && rest.back() == '\'') rest.remove_suffix(1);
        if (!rest.empty()) {
            const auto minutes = ReadDecimal(rest);
            if (!minutes || *minutes < 0) return std::nullopt;
            q = *minutes / 60.0;
        }
    } else if (decimalMark != 0) {
        // Decimal form: "2,25" gives 2 + 25 × 0.01 = 2.25; ",5" has an empty whole part read as 0,
        // and "2." has no fraction.
        const std::size_t mark = text.find(decimalMark);
        std::string_view whole = text.substr(0, mark);
        if (!whole.empty() && (whole.front() == '-' || whole.front() == '+')) whole.remove_prefix(1);
        if (whole.empty()) {
            p = 0;
        } else {
            const auto w = ReadDigits(whole);
            if (!w) return std::nullopt;
            p = *w;
        }
        const std::string_view fraction = text.substr(mark + 1);
        if (!fraction.empty()) {
            const auto f = ReadDigits(fraction);
            if (!f) return std::nullopt;
            q = *f * std::pow(0.1, static_cast<double>(fraction.size()));
        }
    } else {
        // Plain-number form; a lone blank counts as empty.
        if (text.empty() || text == " ") return std::nullopt;
        const auto value = ReadDecimal(text);
        if (!value) return std::nullopt;
        p = std::fabs(*value);
    }
    const double degrees = negative ? -(p + q) : p + q;
    // Radians unless keepDegrees is set.
    return keepDegrees ? degrees : degrees * kDegreesToRadians;
}

std::string ConversionErrorMessage(std::string_view text) {
    return "'" + std::string(text) + "' n'est pas une valeur numérique correcte";
}

std::string OutOfRangeMessage(std::string_view text, const ValueRange& range) {
    char bounds[96];
    std::snprintf(bounds, sizeof bounds, "(de %g%s à %g%s)", range.low, range.unit, range.high, range.unit);
    return "Valeur hors limites pour " + std::string(range.field) + " : « " + std::string(text) + " » " + bounds;
}

std::optional<double> ReadInRange(std::string_view text, const ValueRange& range, std::string* message) {
    // Always in degrees, in any form ParseAngleText reads; message, when not null, receives the
    // conversion or range text.
    const auto value = ParseAngleText(text, true);
    if (!value) {
        if (message) *message = ConversionErrorMessage(text);
        return std::nullopt;
    }
    // Written so that NaN is refused too.
    if (!(*value >= range.low && *value <= range.high)) {
        if (message) *message = OutOfRangeMessage(text, range);
        return std::nullopt;
    }
    return value;
}

// No message is produced for an offset that fails.
std::optional<double> ReadGmtHours(std::string_view text) { return ReadInRange(text, kGmtRange); }

std::string FoldName(std::string_view s) {
    static const std::pair<std::string_view, std::string_view> kFolded[] = {
        {"é", "E"}, {"è", "E"}, {"ê", "E"}, {"ë", "E"}, {"É", "E"}, {"È", "E"}, {"Ê", "E"}, {"Ë", "E"},
        {"à", "A"}, {"â", "A"}, {"ä", "A"}, {"á", "A"}, {"ã", "A"}, {"å", "A"}, {"À", "A"}, {"Â", "A"},
        {"Ä", "A"}, {"Á", "A"}, {"Ã", "A"}, {"Å", "A"}, {"î", "I"}, {"ï", "I"}, {"í", "I"}, {"Î", "I"},
        {"Ï", "I"}, {"Í", "I"}, {"ô", "O"}, {"ö", "O"}, {"ø", "O"}, {"ó", "O"}, {"õ", "O"}, {"Ô", "O"},
        {"Ö", "O"}, {"Ø", "O"}, {"Ó", "O"}, {"Õ", "O"}, {"ù", "U"}, {"û", "U"}, {"ü", "U"}, {"ú", "U"},
        {"Ù", "U"}, {"Û", "U"}, {"Ü", "U"}, {"Ú", "U"}, {"ç", "C"}, {"Ç", "C"}, {"ñ", "N"}, {"Ñ", "N"},
        {"ÿ", "Y"}, {"Ÿ", "Y"}, {"œ", "OE"}, {"Œ", "OE"}, {"æ", "AE"}, {"Æ", "AE"}};
    // Maps each accented Latin letter of the table, in either case, to its plain capital, each
    // ligature to two capitals, and lowercase ASCII letters to capitals: "Israël" gives "ISRAEL".
    // Other bytes from 0x80 up are copied one by one.
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        bool folded = false;
        if (static_cast<unsigned char>(s[i]) >= 0x80) {
            for (const auto& [accented, plain] : kFolded) {
                // Compares every byte of the UTF-8 sequence at i; the first entry that matches
                // wins.
                if (s.substr(i, accented.size()) == accented) {
                    out += plain;
                    i += accented.size();
                    folded = true;
                    break;
                }
            }
        }
        if (folded) continue;
        const char c = s[i++];
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

namespace {

// Whether a name begins with a folded start, whatever its case and accents.
bool FoldedStartIs(std::string_view name, std::string_view foldedStart) {
    // Only the folded start is compared, so "Jérusalem-Est" begins with "JERUSALEM".
    return FoldName(name).rfind(foldedStart, 0) == 0;
}

}  // namespace

bool IsIsrael(std::string_view country) { return FoldedStartIs(country, "ISRAEL"); }

TossefetRule TossefetRuleOf(std::string_view city, std::string_view country) {
    // The city is tested before the country, so Jerusalem gets its own rule whatever country text
    // goes with it.
    if (FoldedStartIs(city, "JERUSALEM")) return TossefetRule::Jerusalem;
    if (IsIsrael(country)) return TossefetRule::Israel;
    return TossefetRule::Elsewhere;
}

int StandardTossefet(std::string_view city, std::string_view country) {
    switch (TossefetRuleOf(city, country)) {
        case TossefetRule::Jerusalem: return 40;
        case TossefetRule::Israel: return 20;
        case TossefetRule::Elsewhere: break;
    }
    return 18;
}

bool ValidatePlace(int& zmanimError, std::string_view country, std::string_view city,
                   std::string_view latitudeText, std::string_view gmtText, std::string_view longitudeText) {
    // Only the presence of the texts and the last letter of each coordinate are checked, not the
    // numbers: "48°52N" passes, "48°52" sets the error to 1.
    zmanimError = 0;
    const auto lastIs = [](std::string_view text, std::string_view letters) {
        return !text.empty() && letters.find(text.back()) != std::string_view::npos;
    };
    if (!lastIs(latitudeText, "NnSs") || !lastIs(longitudeText, "EOWeow") || gmtText.empty() ||
        country.empty() || city.empty())
        zmanimError = 1;
    return zmanimError == 0;
}

bool ValidatePlace(int& zmanimError, const PlaceLine& p) {
    return ValidatePlace(zmanimError, p.country, p.city, p.latitudeText, p.gmtText, p.longitudeText);
}

std::string PlaceTooLongMessage(const PlaceLine& place) {
    const struct {
        const char* field;
        const std::string& text;
        std::size_t limit;
    } fields[] = {{"la ville", place.city, kMaxPlaceNameLength},
                  {"le pays", place.country, kMaxPlaceNameLength},
                  {"la latitude", place.latitudeText, kMaxPlaceAngleLength},
                  {"la longitude", place.longitudeText, kMaxPlaceAngleLength},
                  {"le décalage GMT", place.gmtText, kMaxPlaceAngleLength}};
    // The fields are tested in this order and the message names the first one too long; lengths
    // count UTF-8 characters, so an accented letter counts once.
    for (const auto& f : fields) {
        const std::size_t length = Utf8Length(f.text);
        if (length > f.limit)
            return std::string(f.field) + " comporte " + std::to_string(length) + " caractères : " +
                   std::to_string(f.limit) + " au plus";
    }
    return {};
}

std::optional<PlaceLine> ParsePlaceLine(std::string_view line) {
    std::string clean;
    clean.reserve(line.size());
    // Control characters other than tab, such as a carriage return, are dropped before splitting.
    for (char c : line)
        if (c == '\t' || static_cast<unsigned char>(c) >= 32) clean += c;
    std::vector<std::string> fields;
    // Empty fields are skipped, so the double tab FormatPlaceLine writes after the city reads as
    // one separator; the place takes the first five nonempty fields and ignores the rest.
    for (std::string& f : SplitFields(clean, '\t'))
        if (!f.empty()) fields.push_back(std::move(f));
    if (fields.size() < 5) return std::nullopt;
    PlaceLine place;
    place.city = TrimBlanks(fields[0]);
    place.country = TrimBlanks(fields[1]);
    place.latitudeText = TrimBlanks(fields[2]);
    place.longitudeText = TrimBlanks(fields[3]);
    // The offset is cut to its first ten bytes before trimming.
    place.gmtText = TrimBlanks(std::string_view(fields[4]).substr(0, 10));
    // A line with a field too long gives nothing rather than a shortened place.
    if (!PlaceTooLongMessage(place).empty()) return std::nullopt;
    return place;
}

std::string FormatPlaceLine(const PlaceLine& p) {
    return p.city + "\t\t" + p.country + "\t" + p.latitudeText + "\t" + p.longitudeText + "\t" + p.gmtText;
}

std::vector<PlaceLine> ReadPlacesFile(const fs::path& file) {
    std::vector<PlaceLine> places;
    // The file name is matched case-insensitively inside its folder; a missing or unreadable file
    // gives an empty list, and lines that do not parse are skipped.
    const auto found = FindFileNoCase(file.parent_path(), file.filename().string());
    if (!found) return places;
    const auto lines = ReadTextLines(*found);
    if (!lines) return places;
    places.reserve(lines->size());
    for (const std::string& line : *lines)
        if (auto p = ParsePlaceLine(line)) places.push_back(std::move(*p));
    return places;
}

std::vector<std::string> PlaceCountries(const std::vector<PlaceLine>& places) {
    // The set keeps each name once, in byte order.
    std::set<std::string> names;
    for (const PlaceLine& p : places) names.insert(p.country);
    return {names.begin(), names.end()};
}

std::vector<std::string> PlaceCities(const std::vector<PlaceLine>& places, std::string_view country) {
    std::set<std::string> names;
    for (const PlaceLine& p : places)
        if (p.country == country) names.insert(p.city);
    return {names.begin(), names.end()};
}

const PlaceLine* FindPlace(const std::vector<PlaceLine>& places, std::string_view city, std::string_view country) {
    // The first place in file order wins; an empty country matches any country.
    for (const PlaceLine& p : places)
        if (p.city == city && (country.empty() || p.country == country)) return &p;
    return nullptr;
}

namespace {

// The place's texts of a current place line, to check their lengths.
PlaceLine PlaceTextsOf(std::string_view line) {
    // Unlike ParsePlaceLine, empty fields keep their positions here and missing ones read as
    // empty, as PlaceFields writes these lines with single tabs.
    const std::vector<std::string> f = SplitFields(line, '\t');
    const auto field = [&](std::size_t i) { return i < f.size() ? TrimBlanks(f[i]) : std::string(); };
    return {field(0), field(1), field(2), field(3), field(4)};
}

bool IsUnfilled(std::string_view line) {
    // A line is unfilled when it is blank, when one of its fields is too long, or when one of
    // these marker texts appears anywhere in it.
    return TrimBlanks(line).empty() || !PlaceTooLongMessage(PlaceTextsOf(line)).empty() || line.find("combobox") != std::string_view::npos ||
           line.find("AA Ville ?") != std::string_view::npos || line.find("Edit") != std::string_view::npos;
}

CurrentPlace CurrentPlaceFromLine(std::string_view line) {
    const std::vector<std::string> f = SplitFields(line, '\t');
    const auto field = [&](std::size_t i) { return i < f.size() ? TrimBlanks(f[i]) : std::string(); };
    CurrentPlace current;
    current.place.line = PlaceTextsOf(line);
    current.place.opinion = field(5);
    // An unreadable summer-hours text reads as 0.
    current.place.summerHours = ParseAngleText(field(6), true).value_or(0);
    // Any file name other than the all-places one selects the places file.
    current.placesFile = field(7) == kAllPlacesFile ? kAllPlacesFile : kPlacesFile;
    return current;
}

std::string FirstLine(const fs::path& folder, const char* name) {
    const auto path = FindFileNoCase(folder, name);
    if (!path) return {};
    const auto lines = ReadTextLines(*path);
    // Empty when the file is missing or unreadable or has no lines; IsUnfilled then treats the
    // empty text as unfilled.
    return (lines && !lines->empty()) ? (*lines)[0] : std::string();
}

// City, country, latitude, longitude and GMT, each followed by a tab.
std::string PlaceFields(const PlaceLine& p) {
    return p.city + "\t" + p.country + "\t" + p.latitudeText + "\t" + p.longitudeText + "\t" + p.gmtText + "\t";
}

std::string NumberText(double value) {
    char buffer[32];
    // %g writes 1 as "1" and 0.5 as "0.5", which ParseAngleText reads back.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

CurrentPlace PeekCurrentPlace(const fs::path& folder) {
    // Falls back from the current-place file to the spare file and then to the built-in default,
    // and writes nothing.
    std::string line = FirstLine(folder, kCurrentPlaceFile);
    if (IsUnfilled(line)) {
        line = FirstLine(folder, kSparePlaceFile);
        if (IsUnfilled(line)) line = CurrentPlaceLine(kDefaultCurrentPlace);
    }
    return CurrentPlaceFromLine(line);
}

CurrentPlace ReadCurrentPlace(const fs::path& folder) {
    // Unlike PeekCurrentPlace, a missing file is created with the default line, and an unfilled
    // one is overwritten with the fallback line, so the next read finds a filled line.
    if (!FindFileNoCase(folder, kCurrentPlaceFile))
        WriteTextLines(folder / kCurrentPlaceFile, {CurrentPlaceLine(kDefaultCurrentPlace)});
    std::string line = FirstLine(folder, kCurrentPlaceFile);
    if (IsUnfilled(line)) {
        line = FirstLine(folder, kSparePlaceFile);
        if (IsUnfilled(line)) line = CurrentPlaceLine(kDefaultCurrentPlace);
        WriteTextLines(folder / kCurrentPlaceFile, {line});
    }
    return CurrentPlaceFromLine(line);
}

std::string CurrentPlaceLine(const CurrentPlace& c) {
    // Eight tab-terminated fields in the positions CurrentPlaceFromLine reads: the place in 0 to
    // 4, the opinion in 5, the summer hours in 6 and the places file in 7.
    return PlaceFields(c.place.line) + c.place.opinion + "\t" + NumberText(c.place.summerHours) + "\t" + c.placesFile +
           "\t";
}

bool WriteCurrentPlace(const fs::path& folder, const CurrentPlace& c) {
    return WriteTextLines(folder / kCurrentPlaceFile, {CurrentPlaceLine(c)});
}

std::optional<ZmanimWindowSettings> ReadZmanimSettings(const fs::path& folder, std::string* message) {
    const auto path = FindFileNoCase(folder, kZmanimSettingsFile);
    // A missing, empty or short file gives nothing without setting the message; only a bad date or
    // increment sets it.
    if (!path) return std::nullopt;
    const auto lines = ReadTextLines(*path);
    if (!lines || lines->empty()) return std::nullopt;
    const std::vector<std::string> f = SplitFields((*lines)[0], '\t');
    if (f.size() < 9) return std::nullopt;
    ZmanimWindowSettings s;
    // The place texts are taken untrimmed.
    s.place = {f[0], f[1], f[2], f[3], f[4]};
    // A whole number of the line, inside its range; the file is the user's to
    // edit, so nothing larger than its range is ever converted to int.
    const auto whole = [&](std::string_view text, const char* field, int low, int high, int& out) {
        const std::string t = TrimBlanks(text);
        long long value = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || value < low || value > high) {
            if (message)
                *message = std::string(kZmanimSettingsFile) + " : " + field + " « " + t + " » invalide (de " +
                           std::to_string(low) + " à " + std::to_string(high) + ")";
            return false;
        }
        out = static_cast<int>(value);
        return true;
    };
    const auto date = [&](const std::string& text, const char* which, int& d, int& m, int& y) {
        // Exactly three '/' parts: a day from 1 to 31, a month from 1 to 12, a year from 1 to
        // 9999; the first bad part is named in the message.
        const std::vector<std::string> parts = SplitFields(text, '/');
        if (parts.size() != 3) {
            if (message) *message = std::string(kZmanimSettingsFile) + " : " + which + " « " + text + " » illisible";
            return false;
        }
        return whole(parts[0], "jour", 1, 31, d) && whole(parts[1], "mois", 1, 12, m) &&
               whole(parts[2], "année", 1, 9999, y);
    };
    if (!date(f[5], "date de début", s.startDay, s.startMonth, s.startYear) ||
        !date(f[6], "date de fin", s.endDay, s.endMonth, s.endYear))
        return std::nullopt;
    s.opinion = f[7];
    // A blank increment means every day.
    if (TrimBlanks(f[8]).empty()) s.dayIncrement = 1;
    else if (!whole(f[8], "incrément", 1, 366, s.dayIncrement)) return std::nullopt;
    return s;
}

bool WriteZmanimSettings(const fs::path& folder, const ZmanimWindowSettings& s) {
    const auto date = [](int d, int m, int y) {
        return std::to_string(d) + "/" + std::to_string(m) + "/" + std::to_string(y);
    };
    // The same order ReadZmanimSettings reads: five place fields, start date, end date, opinion
    // and increment, each followed by a tab; the dates have no leading zeros.
    const std::string line = PlaceFields(s.place) + date(s.startDay, s.startMonth, s.startYear) + "\t" +
                             date(s.endDay, s.endMonth, s.endYear) + "\t" + s.opinion + "\t" +
                             std::to_string(s.dayIncrement) + "\t";
    return WriteTextLines(folder / kZmanimSettingsFile, {line});
}

std::optional<std::string> ShiftedLongitudeText(std::string_view longitudeText, int minutes) {
    // Moves a longitude east by a number of minutes of angle (west when negative) and writes it
    // back as degrees and minutes.
    const std::string text = TrimBlanks(longitudeText);
    if (text.empty()) return std::nullopt;
    // The letter is upper-cased, so "e" reads as E; O and W both mean west.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if (letter != 'E' && letter != 'O' && letter != 'W') return std::nullopt;
    std::string number = TrimBlanks(std::string_view(text).substr(0, text.size() - 1));
    const bool quote = !number.empty() && number.back() == '\'';
    if (quote) number.pop_back();
    // A negative number is refused, as the letter gives the side.
    const auto degrees = ReadInRange(number, kLongitudeRange);
    if (!degrees || *degrees < 0) return std::nullopt;
    // East positive, in whole minutes of angle.
    const long eastMinutes = std::lround(*degrees * 60.0) * (letter == 'E' ? 1 : -1) + minutes;
    if (std::labs(eastMinutes) > 180 * 60) return std::nullopt;
    // A west result keeps its letter, O or W, while an east longitude moved past zero turns to O:
    // "00°10E" moved by -20 gives -10, written "00°10O".
    const char side = eastMinutes >= 0 ? 'E' : (letter == 'E' ? 'O' : letter);
    const long magnitude = std::labs(eastMinutes);
    // The degrees keep their leading zero when they were typed with one.
    const std::size_t degreeSign = number.find(kDegreeSign);
    // Padding needs a degree sign with at least two characters before it and a leading 0; "2.5E"
    // gives "2°30E".
    const bool padded = degreeSign != std::string::npos && degreeSign > 1 && number[0] == '0';
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, padded ? "%02ld°%02ld" : "%ld°%02ld", magnitude / 60, magnitude % 60);
    return std::string(buffer) + (quote ? "'" : "") + side;
}

}  // namespace almavor
