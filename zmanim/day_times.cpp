#include "day_times.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "calendar_state.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "opinions.h"
#include "places.h"
#include "sun.h"
#include "config_file.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace {

constexpr double kMinute = 1.0 / 60.0;
const std::string kBlankLabel = " ";

double MinusSine(double degrees) { return -std::sin(degrees * kDegreesToRadians); }

std::string DecimalText(double value, std::size_t width) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return std::string(buffer).substr(0, width);
}

std::string TwoDigits(long value) { return (value < 10 && value >= 0 ? "0" : "") + std::to_string(value); }

// The decimal text of a value, with a leading "0" below 10 when asked, kept to
// `width` characters, written into `out` in place (the texts are short).
void SetNumberText(std::string& out, long value, bool twoDigits, std::size_t width) {
    if (value >= 0 && value < 100 && width >= 2) {  // hours, minutes and seconds: one or two digits
        const bool two = twoDigits || value >= 10;
        if (out.size() != (two ? 2u : 1u)) out.resize(two ? 2 : 1);
        const auto v = static_cast<int>(value);
        if (two) {
            out[0] = static_cast<char>('0' + v / 10);
            out[1] = static_cast<char>('0' + v % 10);
        } else {
            out[0] = static_cast<char>('0' + v);
        }
        return;
    }
    char buffer[24];
    char* end = buffer;
    if (twoDigits && value >= 0 && value < 10) *end++ = '0';
    end = std::to_chars(end, buffer + sizeof buffer, value).ptr;
    const std::size_t size = std::min(static_cast<std::size_t>(end - buffer), width);
    if (out.size() != size) out.resize(size);  // a slot's text mostly keeps its length
    for (std::size_t i = 0; i < size; ++i) out[i] = buffer[i];
}

struct Thresholds;
// ToClockTime, with or without the summer-time mode and the all-latitudes
// table forcing the summer hours, with the rounding thresholds given (null:
// looked up), writing the texts into `texts` (null: into the state).
void ClockTimeOf(ZmanimContext& ctx, ClockMode mode, double hours, double gmtHours, double summerHours,
                 bool summerRules, const Thresholds* thresholds, ClockTime* texts);

int TextNumber(const std::string& text) { return std::atoi(text.c_str()); }

// Rounding thresholds in seconds for one mode.
struct Thresholds {
    int earlierAbove, laterFrom, normalAbove;
};

Thresholds RoundingThresholds(ZmanimContext& ctx) {
    const ZmanimOptions& o = ctx.options;
    if (o.round2930) return {29, 29, 29};
    if (!o.houmra) return {29, 30, 29};
    if (o.communityMode || IsRottenbergOpinion(o.opinion)) {
        // Read from config_ledra.txt once per run: the run's
        // ResetZmanimDefaults or InstallUserAngles (or its RunContext) has
        // them read again.
        ZmanimState& st = ctx.state;
        if (!st.houmraLimitsLoaded) {
            st.houmraLimitsLoaded = true;
            st.houmraMax = 57;
            st.houmraMin = 3;
            if (const auto file = FindFileNoCase(ctx.programFolder, "config_ledra.txt")) {
                const auto whole = [](const std::optional<std::string>& text, int fallback) {
                    if (!text) return fallback;
                    char* end = nullptr;
                    const long value = std::strtol(text->c_str(), &end, 10);
                    return (end != text->c_str() && *end == '\0') ? static_cast<int>(value) : fallback;
                };
                st.houmraMax = whole(FindConfigValue(*file, "Valeur_max_houmra_ledra"), 57);
                st.houmraMin = whole(FindConfigValue(*file, "Valeur_min_houmra_ledra"), 3);
            }
        }
        return {st.houmraMax, st.houmraMin, 29};
    }
    return {59, 1, 29};
}

// One day's inputs, read from the texts.
struct Day {
    int day, month, year;
    double latitude, longitude, gmtHours, summerHours;
};

class DayComputation {
public:
    DayComputation(ZmanimContext& ctx, const Day& d) : ctx_(ctx), st_(ctx.state), d_(d) {}
    DayComputation(const DayComputation&) = delete;
    DayComputation& operator=(const DayComputation&) = delete;
    // The state keeps the texts of the last clock time made, as ToClockTime
    // leaves them.
    ~DayComputation() {
        if (lastTexts_) {
            st_.hoursText = lastTexts_->hoursText;
            st_.minutesText = lastTexts_->minutesText;
            st_.secondsText = lastTexts_->secondsText;
        }
    }

    // Crossing of an altitude; returns riseHours (rising) or setHours (setting)
    // with the fallback when the altitude is never crossed.
    double Cross(double sine, double correction, const char* label) {
        st_.targetAltitudeSine = sine;
        st_.dayCorrection = correction;
        if (label) Label(label);
        SunCrossingTimes(st_, d_.day, d_.month, d_.year, d_.latitude, d_.longitude, d_.gmtHours);
        return st_.riseHours;
    }
    double Rising(double sine, double correction, double fallback, const char* label = nullptr) {
        const double rise = Cross(sine, correction, label);
        return rise == kPolarAbove ? fallback : rise;
    }
    double Setting(double sine, double correction, double fallback, const char* label = nullptr) {
        const double rise = Cross(sine, correction, label);
        return rise == kPolarAbove ? fallback : st_.setHours;
    }

    // A crossing as made earlier in the day, kept to be given again for the
    // same altitude and correction: the sun's position, hence the crossing,
    // is the same.
    struct Kept {
        double sine = 0, correction = 0, riseHours = 0, setHours = 0;
        bool valid = false;
    };
    Kept Keep(double sine, double correction) const {
        return {sine, correction, st_.riseHours, st_.setHours, true};
    }
    // Setting() for the altitude and correction of `kept`, giving its result
    // and leaving the state as the call would: a polar result leaves setHours
    // as it was and the correction in place, any other clears it. The sun's
    // coordinates are then traced by a real call.
    double SettingAgain(const Kept& kept, double sine, double correction, double fallback) {
        const bool traces = st_.showDecimal && st_.currentLabel != kBlankLabel && st_.raDecTrace.empty();
        if (!kept.valid || traces || !(kept.sine == sine) || !(kept.correction == correction))
            return Setting(sine, correction, fallback);
        st_.targetAltitudeSine = sine;
        st_.riseHours = kept.riseHours;
        if (IsPolar(kept.riseHours)) {
            st_.dayCorrection = st_.iterate ? correction : 0;
        } else {
            st_.setHours = kept.setHours;
            st_.dayCorrection = 0;
        }
        return kept.riseHours == kPolarAbove ? fallback : st_.setHours;
    }

    // The clock time of a key, its texts made once, in their slot.
    void Clock(ClockMode mode, double hours, DayTimeKey key, const char* label = nullptr) {
        if (label) Label(label);
        ClockTime& slot = ctx_.times[key];
        ClockTimeOf(ctx_, mode, hours, d_.gmtHours, SummerHours(), false, RoundingLimits(), &slot);
        slot.hours = hours;
        slot.set = true;
        lastTexts_ = &slot;
    }

    // Length of a seasonal hour, as its texts: a blank and the hours.
    void HourLength(ClockTime& slot, double hours) {
        // Not traced, and a length, not a time of day: no summer hours
        // whatever the mode.
        const bool traced = st_.currentLabel != kBlankLabel;
        std::string savedLabel;
        if (traced) savedLabel.swap(st_.currentLabel);
        st_.currentLabel = kBlankLabel;
        ClockTimeOf(ctx_, ClockMode::Normal, hours, 0, 0, false, RoundingLimits(), nullptr);
        lastTexts_ = nullptr;
        if (traced) st_.currentLabel.swap(savedLabel);
        const ZmanimOptions& o = ctx_.options;
        long h = static_cast<long>(st_.clockHours);
        if (o.addHourShift && o.hourShift < 0) h = std::labs(h + 2L * o.hourShift);
        slot.hours = hours;
        SetNumberText(slot.hoursText, h, false, 24);
        slot.hoursText.insert(slot.hoursText.begin(), ' ');
        slot.minutesText = st_.minutesText;
        slot.secondsText = st_.secondsText;
        slot.set = true;
    }

private:
    // Labels are read by the trace alone (trace.dta and the sun's coordinates).
    void Label(const char* label) {
        if (st_.traceOn || st_.showDecimal) st_.currentLabel = label;
    }
    // The rounding limits of the day, looked up once (they do not change
    // during a day); none are needed when the seconds are kept.
    // The day's summer hours as ToClockTime takes them: the summer-time mode
    // and the all-latitudes table may force them (decided once a day).
    double SummerHours() {
        if (!summerHours_) {
            const ZmanimOptions& o = ctx_.options;
            double summer = d_.summerHours;
            if (o.summerTimeMode == kSummerModeWinter) summer = 0;
            if (o.summerTimeMode == kSummerModeSummer) summer = 1;
            if (o.allLatitudes) summer = 1;
            summerHours_ = summer;
        }
        return *summerHours_;
    }
    const Thresholds* RoundingLimits() {
        if (ctx_.options.showSeconds) return nullptr;
        if (!thresholds_) thresholds_ = RoundingThresholds(ctx_);
        return &*thresholds_;
    }

    ZmanimContext& ctx_;
    ZmanimState& st_;
    const Day& d_;
    std::optional<Thresholds> thresholds_;
    std::optional<double> summerHours_;
    const ClockTime* lastTexts_ = nullptr;
};

ZmanimResult Refuse(ZmanimState& st, std::string message) {
    st.zmanimError = 1;
    return {ZmanimOutcome::Refused, std::move(message)};
}

bool HasHebrewDate(int day, int month, int year, int hebrewMonth, int hebrewDay) {
    CalendarState cal;
    CivilToHebrew(cal, year, month, day);
    return cal.hebrewMonth == hebrewMonth && cal.hebrewDay == hebrewDay;
}

int HebrewMonthOf(int day, int month, int year) {
    CalendarState cal;
    CivilToHebrew(cal, year, month, day);
    return cal.hebrewMonth;
}

// Beth Din de Paris: the Shabbat exit tied to nightfall F, by date.
double BethDinExit(const ZmanimOptions& o, const Day& d, double X, double F) {
    if (o.dravel && !HasHebrewDate(d.day, d.month, d.year, kTichri, 10)) return F + 6 * kMinute;
    const long date = d.year * 10000L + d.month * 100L + d.day;
    if (date <= 20080929) return F + 6 * kMinute;
    if (date <= 20090918) return std::min(X, F + 8 * kMinute);
    if (date <= 20100908) return std::min(X, F + 10 * kMinute);
    if (date <= 20110928) return std::min(X, F + 12 * kMinute);
    if (date <= 20120916) return std::min(X, F + 14 * kMinute);
    return X;
}

void PolarReport(ZmanimContext& ctx, double marker, std::string& message) {
    const bool above = marker == kPolarAbove;
    ctx.times.polarRow = {"Le", "soleil", "est", "toujours", above ? "dessus" : "sous", "l'horizon"};
    ctx.times.polarRow.resize(18, " ");
    const std::string text = above ? "Le soleil est toujours au-dessus de l'horizon"
                                   : "Le soleil est toujours au-dessous de l'horizon";
    ctx.times.polarMessage = std::string(11, ' ') + text;
    message = text;
}

// Writes the day's trace lines to trace.dta.
void WriteTrace(ZmanimContext& ctx, const Day& d, std::ofstream& file) {
    ZmanimState& st = ctx.state;
    if (!file) return;
    if (!st.traceNamesWritten) {
        file << st.traceNames << "\r\n";
        st.traceNamesWritten = true;
    }
    file << d.day << "\t" << Utf8Copy(civilMonthNames[d.month], 1, 4) << "\t" << st.traceValues << "\r\n";
}

}  // namespace

std::string NormaliseOpinion(std::string_view opinion, bool& communityMode) {
    const Opinion* named = OpinionNamedBy(opinion);
    if (!named) return std::string(opinion);
    if (named->community) communityMode = true;
    return named->engineName;
}

void ToClockTime(ZmanimContext& ctx, ClockMode mode, double hours, double gmtHours, double summerHours) {
    ClockTimeOf(ctx, mode, hours, gmtHours, summerHours, true, nullptr, nullptr);
}

namespace {

// trunc(x) for a finite |x| below 2^31: the conversion rounds toward zero.
// (std::trunc is a call or a long sequence on a baseline x86-64.)
inline double TruncSmall(double x) noexcept { return static_cast<double>(static_cast<int>(x)); }

void ClockTimeOf(ZmanimContext& ctx, ClockMode mode, double hours, double gmtHours, double summerHours,
                 bool summerRules, const Thresholds* thresholds, ClockTime* texts) {
    ZmanimOptions& o = ctx.options;
    ZmanimState& st = ctx.state;
    if (summerRules) {
        if (o.summerTimeMode == kSummerModeWinter) summerHours = 0;
        if (o.summerTimeMode == kSummerModeSummer) summerHours = 1;
        if (o.allLatitudes) summerHours = 1;
    }

    double t = hours + gmtHours + summerHours;
    // The callers' values are checked at their readers; a time that is still
    // not a time of about one day never reaches the casts below.
    if (!std::isfinite(t)) t = 0;
    if (t < -24 || t >= 72) t = std::fmod(t, 24.0);
    if (t < 0) t += 24;
    // t is in [0, 72) here, the minutes and seconds within a minute of their
    // range: a conversion to an integer truncates them, as trunc would (only
    // a zero loses its sign).
    double H = TruncSmall(t);
    const double minutesExact = (t - H) * 60;
    double M = TruncSmall(minutesExact + 1e-9);
    const double secondsExact = (minutesExact - M) * 60;
    double S = TruncSmall(secondsExact + 1e-9);
    if (secondsExact - S >= 0.5) S += 1;
    if (S > 59) {
        M += 1;
        S -= 60;
    }
    if (!o.showSeconds) {
        const Thresholds th = thresholds ? *thresholds : RoundingThresholds(ctx);
        bool up = false;
        switch (mode) {
            case ClockMode::Earlier: up = S > th.earlierAbove; break;
            case ClockMode::Later: up = S >= th.laterFrom; break;
            case ClockMode::Normal: up = S > th.normalAbove; break;
        }
        if (up) M += 1;
        S = 0;
    }
    if (M > 59) {
        M -= 60;
        H += 1;
    }
    if (st.traceOn && st.currentLabel != kBlankLabel) {
        st.traceNames += st.currentLabel + "\t\t";
        st.traceValues += DecimalText(hours, 7) + "\t" + std::to_string(static_cast<long>(H)) + "h " +
                          std::to_string(static_cast<long>(M)) + "mn " + std::to_string(static_cast<long>(S)) +
                          "s" + "\t";
    }
    if (st.currentLabel.size() != 1 || st.currentLabel[0] != ' ') st.currentLabel = kBlankLabel;
    if (o.addHourShift) H += o.hourShift;
    if (H == 24) H = 0;
    else if (H < 0) H += 24;
    else if (H > 24) H -= 24;
    SetNumberText(texts ? texts->hoursText : st.hoursText, static_cast<long>(H), false, 20);
    SetNumberText(texts ? texts->minutesText : st.minutesText, static_cast<long>(M), true, 3);
    SetNumberText(texts ? texts->secondsText : st.secondsText, static_cast<long>(S), true, 3);
    if (o.addHourShift) H -= o.hourShift;
    st.clockHours = H;
    st.clockMinutes = M;
    st.clockSeconds = S;
}

}  // namespace

int ClockSecondsOfDay(const ClockTime& time) {
    return std::abs(TextNumber(time.hoursText)) * 3600 + TextNumber(time.minutesText) * 60 +
           TextNumber(time.secondsText);
}

void StoreDayTime(ZmanimContext& ctx, std::string_view key) {
    for (std::size_t i = 0; i < kDayTimeKeyNames.size(); ++i) {
        if (key == kDayTimeKeyNames[i]) {
            ClockTime& slot = ctx.times.times[i];
            slot.hoursText = ctx.state.hoursText;
            slot.minutesText = ctx.state.minutesText;
            slot.secondsText = ctx.state.secondsText;
            return;
        }
    }
}

void ResetZmanimDefaults(ZmanimContext& ctx) {
    DepressionAngles& a = ctx.angles;
    a.dawn = MinusSine(16.1);
    a.tefilin = MinusSine(11);
    a.nightfall = MinusSine(7.08);
    a.shemaNight = MinusSine(8);
    a.shabbatExit = MinusSine(8.5);
    a.night = MinusSine(16.1);
    a.paveeNightfall = MinusSine(7.5);
    a.rottenbergNightfall = MinusSine(7.12);
    a.admourNightfall = MinusSine(5.95);
    a.admourShemaNight = MinusSine(6.5);
    a.marseilleExit = MinusSine(7.35);
    a.civil = MinusSine(6);
    a.nautical = MinusSine(12);
    a.astronomical = MinusSine(18);
    a.sunrise = MinusSine((34.0 + 16.0) / 60.0);
    ZmanimOptions& o = ctx.options;
    o.userAngles = {"16.1", "11", o.communityMode ? "7.12" : "7.08", "8.5", "16.1"};
    o.hiddenAngleTexts = {"8", "8.5", "5.95", "6.5"};
    o.trace = false;
    ctx.state.houmraLimitsLoaded = false;  // read again for the run
}

bool InstallUserAngles(ZmanimContext& ctx) {
    double degrees[5];
    for (int i = 0; i < 5; ++i) {
        const auto value = ReadInRange(ctx.options.userAngles[i], kDepressionRange);
        if (!value) return false;
        degrees[i] = *value;
    }
    const auto shema = ReadInRange(ctx.options.shemaNightAngleText, kDepressionRange);
    if (!shema) return false;
    DepressionAngles& a = ctx.angles;
    a.dawn = MinusSine(degrees[0]);
    a.tefilin = MinusSine(degrees[1]);
    a.nightfall = MinusSine(degrees[2]);
    a.shabbatExit = MinusSine(degrees[3]);
    a.night = MinusSine(degrees[4]);
    a.shemaNight = MinusSine(*shema);
    ctx.state.houmraLimitsLoaded = false;  // read again for the run
    return true;
}

namespace {

// The times of the day that later ones are built on, in decimal hours before
// the clock offsets: midday, dawn, tefilin, sunrise, sunset, the Gaon's
// seasonal hour and night.
struct DayAnchors {
    double H = 0, A = 0, T = 0, L = 0, C = 0, h = 0, N = 0;
};

// Clears what the day computes (working clock values, error flag, trace of
// the day, the slots' "computed" marks, the polar message) and records the
// call for the computations that run the day again.
void StartDay(ZmanimContext& ctx, int weekday, int day, int month, int year, double summerHours,
              std::string_view opinionText, std::string_view gmtText, std::string_view longitudeText,
              std::string_view latitudeText) {
    ZmanimState& st = ctx.state;
    DayTimes& times = ctx.times;
    st.clockHours = st.clockMinutes = st.clockSeconds = 0;
    st.zmanimError = 0;
    st.currentLabel = kBlankLabel;
    st.raDecTrace.clear();
    st.traceRightAscension = st.traceDeclination = 0;
    st.traceNames.clear();
    st.traceValues.clear();
    st.iterate = ctx.options.iterate;
    st.showDecimal = ctx.options.showDecimal;
    st.lastCall.weekday = weekday;
    st.lastCall.day = day;
    st.lastCall.month = month;
    st.lastCall.year = year;
    st.lastCall.summerHours = summerHours;
    st.lastCall.opinion.assign(opinionText);  // in place: no new text for every day
    st.lastCall.gmtText.assign(gmtText);
    st.lastCall.longitudeText.assign(longitudeText);
    st.lastCall.latitudeText.assign(latitudeText);
    for (ClockTime& t : times.times) t.set = false;
    times.shabbatEntry.set = times.gaonHour.set = times.maguenHour.set = false;
    times.polarMessage.clear();
    times.polarRow.clear();
}

// The sunrise altitude from the refraction and the sun's centre option
// (kept while they do not change); false with the message when the
// refraction cannot be read.
bool SetSunriseAltitude(ZmanimContext& ctx, std::string& message) {
    const ZmanimOptions& o = ctx.options;
    ZmanimState::ReadTexts& read = ctx.state.readTexts;
    if (read.refractionValid && read.sunCentre == o.sunCentre && read.refractionText == o.refractionText) {
        ctx.angles.sunrise = read.sunriseSine;
        return true;
    }
    read.refractionValid = false;
    const auto refraction = ReadInRange(o.refractionText, kRefractionRange, &message);
    if (!refraction) return false;
    const double R = *refraction / 60.0;
    ctx.angles.sunrise = o.sunCentre ? MinusSine(R) : MinusSine(R + 16.0 / 60.0);
    read.refractionText = o.refractionText;
    read.sunCentre = o.sunCentre;
    read.sunriseSine = ctx.angles.sunrise;
    read.refractionValid = true;
    return true;
}

// Reads the place texts (the last character of the latitude and longitude is
// the hemisphere letter) and checks the opinion and the summer hours. Fills
// the day's inputs and gives nothing when the day can be computed; otherwise
// the result that ends the call: an unfilled control stops it silently, a
// refused text with its message.
std::optional<ZmanimResult> ReadDayInputs(ZmanimContext& ctx, int day, int month, int year, double summerHours,
                                          std::string_view opinionText, std::string_view gmtText,
                                          std::string_view longitudeText, std::string_view latitudeText, Day& out) {
    ZmanimState& st = ctx.state;
    if (latitudeText == "Edit") return ZmanimResult{};
    const char latLetter = latitudeText.empty() ? '\0' : latitudeText.back();
    if (std::string_view("NSns").find(latLetter) == std::string_view::npos || latLetter == '\0')
        return Refuse(st, "Veuillez définir la latitude " + std::string(latitudeText) + " Nord (N) ou Sud (S)" +
                              "\r" + "autrement les calculs ne sont pas effectués.");
    std::string latitudeBody(latitudeText.substr(0, latitudeText.size() - 1));
    if (latLetter == 'S' || latLetter == 's') latitudeBody = "-" + latitudeBody;
    if (longitudeText == "Edit") return ZmanimResult{};
    const char lonLetter = longitudeText.empty() ? '\0' : longitudeText.back();
    if (std::string_view("EOWeow").find(lonLetter) == std::string_view::npos || lonLetter == '\0')
        return Refuse(st, "Veuillez définir la longitude Est (E) ou Ouest (O) ou West (W)\r"
                          "autrement les calculs ne sont pas effectués.");
    if (gmtText == "Edit3") return ZmanimResult{};
    if (gmtText.substr(0, 2) == "ed" || gmtText.substr(0, 2) == "Ed")
        return Refuse(st, "Veuillez définir la valeur du gmt" + std::string(gmtText) +
                              "(Décalage par rapport au temps universel)" + "\r" +
                              "autrement les calculs ne sont pas effectués.");
    if (opinionText.empty())
        return Refuse(st, "Veuillez définir l'avis de référence à partir de la fenètre des horaires.\r");
    if (std::isnan(summerHours)) return Refuse(st, "Veuillez définir la correction due à l'heure d'été.\r");

    // Each value inside its range before it goes into any computation; the
    // values of the place met last are kept.
    std::string rangeMessage;
    ZmanimState::ReadTexts& read = st.readTexts;
    const std::string_view longitudeBody = longitudeText.substr(0, longitudeText.size() - 1);
    if (!(read.valid && read.gmtText == gmtText && read.latitudeBody == latitudeBody &&
          read.longitudeBody == longitudeBody)) {
        read.valid = false;
        const auto gmt = ReadInRange(gmtText, kGmtRange, &rangeMessage);
        if (!gmt) return Refuse(st, rangeMessage);
        const auto latitudeDegrees = ReadInRange(latitudeBody, kLatitudeRange, &rangeMessage);
        if (!latitudeDegrees) return Refuse(st, rangeMessage);
        const auto longitudeDegrees = ReadInRange(longitudeBody, kLongitudeRange, &rangeMessage);
        if (!longitudeDegrees) return Refuse(st, rangeMessage);
        read.gmt = *gmt;
        read.latitude = *ParseAngleText(latitudeBody);
        read.longitude = *ParseAngleText(longitudeBody);
        read.gmtText.assign(gmtText);
        read.latitudeBody = latitudeBody;
        read.longitudeBody.assign(longitudeBody);
        read.valid = true;
    }
    // West positive, as the sun model takes it.
    const bool east = lonLetter == 'E' || lonLetter == 'e';
    out = Day{day, month, year, read.latitude, east ? -std::fabs(read.longitude) : std::fabs(read.longitude),
              read.gmt, summerHours};
    return std::nullopt;
}

// First pass: sunrise and sunset give the day's corrections and midday
// (hatsot), rounded and stored; then the first crossing of every other
// altitude gives its correction for the second pass. False on a polar day
// or night (nothing more is computed).
bool FindMiddayAndCorrections(ZmanimContext& ctx, DayComputation& c, double& H) {
    ZmanimState& st = ctx.state;
    const DepressionAngles& angles = ctx.angles;
    if (IsPolar(c.Cross(angles.sunrise, 0, nullptr))) return false;
    const double R0 = st.riseHours, S0 = st.setHours;
    st.riseCorrection = (R0 - 12) / 24;
    st.setCorrection = (S0 - 12) / 24;
    ctx.times.middayEstimate = (R0 + S0) / 2;
    c.Cross(angles.sunrise, (ctx.times.middayEstimate - 12) / 24, "HATSOT");
    H = (st.riseHours + st.setHours) / 2;
    if (st.traceOn && st.currentLabel != kBlankLabel) {
        st.traceNames += "hatsot\t";
        st.traceValues += DecimalText(H, 7) + "\t";
    }
    c.Clock(ctx.options.communityMode ? ClockMode::Later : ClockMode::Normal, H, DayTimeKey::H, "HATSOT");

    // A crossing that does not happen falls back on solar midnight.
    const auto risingCorrection = [&](double sine) { return (c.Rising(sine, 0, H - 12) - 12) / 24; };
    const auto settingCorrection = [&](double sine) { return (c.Setting(sine, 0, H + 12) - 12) / 24; };
    auto& corr = st.eventCorrections;
    corr[kDawnCorrection] = risingCorrection(angles.dawn);
    // Dawn and night share their angle unless the user changed one: the
    // night's first crossing is then the dawn's.
    const auto dawnCrossing = c.Keep(angles.dawn, 0);
    corr[kTefilinCorrection] = risingCorrection(angles.tefilin);
    corr[kShabbatExitCorrection] = settingCorrection(angles.shabbatExit);
    corr[kNightfallCorrection] = settingCorrection(angles.nightfall);
    corr[kShemaNightCorrection] = settingCorrection(angles.shemaNight);
    corr[kAdmourNightfallCorrection] = settingCorrection(angles.admourNightfall);
    corr[kAdmourShemaNightCorrection] = settingCorrection(angles.admourShemaNight);
    corr[kNightCorrection] = (c.SettingAgain(dawnCrossing, angles.night, 0, H + 12) - 12) / 24;
    return true;
}

// Community rounding under "Or Méïr": dawn at least 90 minutes before
// sunrise, two hours before it in Tamouz (on the clock texts).
void CommunityDawn(DayTimes& times, const Day& d) {
    ClockTime& dawn = times[DayTimeKey::A];
    const ClockTime& sunrise = times[DayTimeKey::L];
    const int rise = TextNumber(sunrise.hoursText) * 60 + TextNumber(sunrise.minutesText);
    const int early = TextNumber(dawn.hoursText) * 60 + TextNumber(dawn.minutesText);
    if (rise - early < 90) {
        int h = TextNumber(sunrise.hoursText) - 1, m = TextNumber(sunrise.minutesText) - 30;
        if (m < 0) {
            m += 60;
            h -= 1;
        }
        dawn.hoursText = TwoDigits(h);
        dawn.minutesText = TwoDigits(m);
    }
    if (HebrewMonthOf(d.day, d.month, d.year) == kTamouz) {
        dawn.hoursText = TwoDigits(TextNumber(sunrise.hoursText) - 2);
        dawn.minutesText = sunrise.minutesText;
    }
}

// Shabbat entry: the sunset clock less the tossefet minutes, never before
// plag haMin'ha P.
void ShabbatEntry(ZmanimContext& ctx, double C, double P) {
    DayTimes& times = ctx.times;
    const int tossefet = ctx.options.tossefetMinutes;
    const ClockTime& sunset = times[DayTimeKey::C];
    int eh = TextNumber(sunset.hoursText), em = TextNumber(sunset.minutesText) - tossefet;
    const int es = TextNumber(sunset.secondsText);
    if (em < 0) {
        em += 60;
        eh -= 1;
        if (eh < 0) eh += 24;
    }
    ClockTime& entry = times.shabbatEntry;
    entry.hours = C - tossefet / 60.0;
    entry.hoursText = std::to_string(eh);
    entry.minutesText = TwoDigits(em);
    entry.secondsText = TwoDigits(es);
    if (entry.hours < P) {
        const ClockTime& plag = times[DayTimeKey::P];
        entry.hours = P;
        entry.hoursText = plag.hoursText;
        entry.minutesText = plag.minutesText;
        entry.secondsText = plag.secondsText;
    }
    entry.set = true;
}

// Second pass, at the time each event was found: dawn, tefilin, sunrise,
// sunset, the Gaon's hour and the afternoon times, the Shabbat entry,
// nightfall, the evening Shema, the Shabbat exit and night (with the 72
// seasonal minutes of the book runs). False when sunrise turns out polar.
bool ComputeMainTimes(ZmanimContext& ctx, DayComputation& c, const Day& d, std::string_view opinion,
                      DayAnchors& a) {
    const ZmanimOptions& o = ctx.options;
    ZmanimState& st = ctx.state;
    const DepressionAngles& angles = ctx.angles;
    const auto& corr = st.eventCorrections;
    const double H = a.H;
    a.A = c.Rising(angles.dawn, corr[kDawnCorrection], H + 12, "CHA'HAR OM");
    c.Clock(ClockMode::Normal, a.A, DayTimeKey::A);
    a.T = c.Rising(angles.tefilin, corr[kTefilinCorrection], H + 12, "TEPHILIN OM");
    ctx.times.tefilinCrossing = a.T;
    c.Clock(ClockMode::Later, a.T, DayTimeKey::T);
    c.Cross(angles.sunrise, st.riseCorrection, "LEVER DU SOLEIL (NETS)");
    if (IsPolar(st.riseHours)) return false;
    a.L = st.riseHours;
    c.Clock(ClockMode::Normal, a.L, DayTimeKey::L);
    if (opinion == kOpinionOrMeir && o.communityMode) CommunityDawn(ctx.times, d);
    a.C = c.Setting(angles.sunrise, st.setCorrection, st.setHours, "COUCHER DU SOLEIL (CHEKIA)");
    c.Clock(ClockMode::Earlier, a.C, DayTimeKey::C);
    const double L = a.L, C = a.C;
    a.h = (C - L) / 12;
    c.HourLength(ctx.times.gaonHour, a.h);
    if ((C - L) / 24 > 0.5) {
        c.Clock(ClockMode::Later, H + (C - L) / 24, DayTimeKey::MG, "GUEDOLA");
    } else {
        c.Clock(ClockMode::Normal, H + 0.5, DayTimeKey::MG, "GUEDOLA");
    }
    c.Clock(ClockMode::Later, C - 2.5 * a.h, DayTimeKey::MK);
    const double P = C - 1.25 * a.h;
    c.Clock(ClockMode::Later, P, DayTimeKey::P, "PLAG");
    ShabbatEntry(ctx, C, P);

    const double F = c.Setting(angles.nightfall, corr[kNightfallCorrection], H + 12, "TSET OM");
    c.Clock(ClockMode::Later, F, DayTimeKey::TSE);
    const double shema = c.Setting(angles.shemaNight, corr[kShemaNightCorrection], H + 12, "TSET Chema");
    c.Clock(ClockMode::Later, shema, DayTimeKey::TSECHEMA);
    // The exit at least 4 minutes after nightfall when it falls back on midnight.
    const double exitFallback = (H + 12) - F < 4 * kMinute ? H + 12 + 4 * kMinute : H + 12;
    double X = c.Setting(angles.shabbatExit, corr[kShabbatExitCorrection], exitFallback);
    if (opinion == kEngineBethDin) X = BethDinExit(o, d, X, F);
    c.Clock(ClockMode::Later, X, DayTimeKey::SOR);
    a.N = c.Setting(angles.night, corr[kNightCorrection], H + 12);
    c.Clock(ClockMode::Later, a.N, DayTimeKey::N);
    if (o.bookRun) {
        c.Clock(ClockMode::Normal, L - 1.2 * a.h, DayTimeKey::A72);
        c.Clock(ClockMode::Later, C + 1.2 * a.h, DayTimeKey::N72);
    }
    return true;
}

// The Bureau des Longitudes set (the zmanim window's opinion): dawn,
// tefilin, civil dawn, nightfall, exit and night at 18, 12 and 6 degrees.
// Each time twice: from a quarter or three quarters of the day, then at the
// time found. Where the sun does not reach the angle, the fallbacks of the
// main flow.
void BureauDesLongitudesTimes(ZmanimContext& ctx, DayComputation& c, DayAnchors& a) {
    const DepressionAngles& angles = ctx.angles;
    const double H = a.H;
    const auto morning = [&](double sine) {
        const double first = c.Rising(sine, 0.25, H + 12);
        return c.Rising(sine, (first - 12) / 24, H + 12);
    };
    const auto evening = [&](double sine) {
        const double first = c.Setting(sine, 0.75, H + 12);
        return c.Setting(sine, (first - 12) / 24, H + 12);
    };
    a.A = morning(angles.astronomical);
    c.Clock(ClockMode::Normal, a.A, DayTimeKey::A);
    a.T = morning(angles.nautical);
    c.Clock(ClockMode::Later, a.T, DayTimeKey::T);
    c.Clock(ClockMode::Normal, morning(angles.civil), DayTimeKey::CVLV);
    c.Clock(ClockMode::Normal, evening(angles.civil), DayTimeKey::TSE);
    c.Clock(ClockMode::Normal, evening(angles.nautical), DayTimeKey::SOR);
    a.N = evening(angles.astronomical);
    c.Clock(ClockMode::Normal, a.N, DayTimeKey::N);
}

// The opinions that define dawn, tefilin and night from sunrise and sunset
// (72 or 90 minutes, fixed or seasonal) or nightfall at an angle of their
// own. Dawn and tefilin are never earlier than solar midnight H - 12, night
// never later than H + 12.
void OpinionTimes(ZmanimContext& ctx, DayComputation& c, std::string_view opinion, DayAnchors& a) {
    const DepressionAngles& angles = ctx.angles;
    const auto& corr = ctx.state.eventCorrections;
    const double H = a.H, L = a.L, C = a.C, h = a.h;
    const auto floorAt = [&](double v) { return v < H - 12 ? H - 12 : v; };
    const auto capAt = [&](double v) { return v > H + 12 ? H + 12 : v; };
    if (opinion == kEngineDawn72Sunset) {
        // 72 seasonal minutes before sunrise and after sunset; tefilin 6 minutes after dawn.
        a.A = floorAt(L - 1.2 * h);
        c.Clock(ClockMode::Normal, a.A, DayTimeKey::A, "AUBE LC");
        a.N = capAt(C + 1.2 * h);
        c.Clock(ClockMode::Later, a.N, DayTimeKey::N, "NUIT LC");
        a.T = floorAt(a.A + 0.1 * h);
        c.Clock(ClockMode::Later, a.T, DayTimeKey::T, "TEPH LC");
    } else if (opinion == kEngineDawn72Night || opinion == kEngineFiveMils) {
        // An eighth (4 mils) or a sixth (5 mils) of the day before sunrise and
        // after sunset; tefilin 52 minutes before sunrise.
        const double mils = opinion == kEngineFiveMils ? 1.0 / 6 : 1.0 / 8;
        a.A = floorAt(L - mils * (C - L));
        c.Clock(ClockMode::Normal, a.A, DayTimeKey::A, "AUBE AN");
        a.N = capAt(C + mils * (C - L));
        c.Clock(ClockMode::Later, a.N, DayTimeKey::N, "NUIT AN");
        a.T = floorAt(L - 52 * kMinute);
        c.Clock(ClockMode::Later, a.T, DayTimeKey::T, "TEPHILIN 4AN");
    } else if (opinion == kEnginePavee || opinion == kOpinionRottenberg) {
        // 72 fixed minutes before sunrise and after sunset; tefilin 20 minutes
        // after dawn; nightfall at the opinion's own angle.
        a.A = floorAt(L - 1.2);
        c.Clock(ClockMode::Normal, a.A, DayTimeKey::A, "AUBE PAV");
        a.N = capAt(C + 1.2);
        c.Clock(ClockMode::Later, a.N, DayTimeKey::N, "NUIT PAV");
        a.T = floorAt(a.A + 0.33333333);
        c.Clock(ClockMode::Later, a.T, DayTimeKey::T, "TEPHILIN PAVEE");
        const double sine = opinion == kEnginePavee ? angles.paveeNightfall : angles.rottenbergNightfall;
        const double nightfall = capAt(c.Setting(sine, corr[kNightfallCorrection], H + 12, "TSET PAVEE"));
        c.Clock(ClockMode::Later, nightfall, DayTimeKey::TSE);
    } else if (opinion == kEngineAdmour) {
        // Nightfall and the evening Shema at the Admour's angles.
        const double nightfall =
            c.Setting(angles.admourNightfall, corr[kAdmourNightfallCorrection], H + 12, "TSET ADMOUR");
        c.Clock(ClockMode::Later, nightfall, DayTimeKey::TSE);
        const double shemaNight =
            c.Setting(angles.admourShemaNight, corr[kAdmourShemaNightCorrection], H + 12, "TSET ADMOUR Chema");
        c.Clock(ClockMode::Later, shemaNight, DayTimeKey::TSECHEMA);
    }
}

// The times built on the final dawn and night: the Maguen Abraham's hour
// (a twelfth of dawn to night, 2 hours when that cannot be), the ends of the
// Shema and of the morning prayer by both schools, the plag of a day of 72
// fixed minutes each side, and the beginning of the tenth hour.
void MaguenAbrahamTimes(ZmanimContext& ctx, DayComputation& c, const DayAnchors& a) {
    const double A = a.A, N = a.N, L = a.L, C = a.C, h = a.h;
    double m = (N - A) / 12;
    if (m == 0) m = (N - A + 24) / 12;
    if (m < 0) m = 2;
    c.HourLength(ctx.times.maguenHour, m);
    c.Clock(ClockMode::Earlier, A + 3 * m, DayTimeKey::CH1);
    c.Clock(ClockMode::Earlier, L + 3 * h, DayTimeKey::CH2);
    c.Clock(ClockMode::Earlier, A + 4 * m, DayTimeKey::TA1);
    c.Clock(ClockMode::Earlier, L + 4 * h, DayTimeKey::TA2);
    c.Clock(ClockMode::Later, (C + 1.2) - 1.25 * (C - L + 2.4) / 12, DayTimeKey::P2);
    c.Clock(ClockMode::Earlier, L + 9 * (C - L) / 12, DayTimeKey::NV);
}

ZmanimResult PolarDay(ZmanimContext& ctx) {
    ZmanimResult result{ZmanimOutcome::Polar, {}};
    PolarReport(ctx, ctx.state.riseHours, result.message);
    return result;
}

}  // namespace

ZmanimResult ComputeDayTimes(ZmanimContext& ctx, int weekday, int day, int month, bool computeOnly,
                             double summerHours, std::string_view opinionText, std::string_view gmtText,
                             std::string_view longitudeText, std::string_view latitudeText, int year) {
    (void)computeOnly;  // the table line of the day is made by the table builder
    StartDay(ctx, weekday, day, month, year, summerHours, opinionText, gmtText, longitudeText, latitudeText);
    ZmanimState& st = ctx.state;

    // The trace file is closed on every way out of the day.
    std::optional<std::ofstream> traceFile;
    st.traceOn = ctx.options.trace;
    if (st.traceOn) traceFile.emplace(ctx.programFolder / "trace.dta", std::ios::binary | std::ios::app);

    const std::string opinion = NormaliseOpinion(opinionText, ctx.options.communityMode);
    std::string message;
    if (!SetSunriseAltitude(ctx, message)) return Refuse(st, message);
    if (weekday > 7) weekday -= 7;
    Day d{};
    if (auto stop = ReadDayInputs(ctx, day, month, year, summerHours, opinionText, gmtText, longitudeText,
                                  latitudeText, d))
        return *stop;

    DayComputation c(ctx, d);
    DayAnchors a;
    if (!FindMiddayAndCorrections(ctx, c, a.H)) return PolarDay(ctx);
    if (!ComputeMainTimes(ctx, c, d, opinion, a)) return PolarDay(ctx);
    // The opinion's own definitions replace the times they name.
    if (IsBureauOpinion(ctx.options.opinion)) BureauDesLongitudesTimes(ctx, c, a);
    OpinionTimes(ctx, c, opinion, a);
    MaguenAbrahamTimes(ctx, c, a);

    if (st.traceOn) WriteTrace(ctx, d, *traceFile);
    return {ZmanimOutcome::Computed, {}};
}

HametsResult HametsLimits(ZmanimContext& ctx, HametsBounds bounds, std::string_view requesterOpinion) {
    const DayTimes& t = ctx.times;
    HametsResult out;
    double S = 0, E = 0;
    if (IsRottenbergOpinion(requesterOpinion)) {
        const double previous = ctx.angles.tefilin;
        ctx.angles.tefilin = MinusSine(11.5);
        const ZmanimState::DayCall call = ctx.state.lastCall;
        ComputeDayTimes(ctx, call.weekday, call.day, call.month, true, call.summerHours, call.opinion,
                        call.gmtText, call.longitudeText, call.latitudeText, call.year);
        ctx.angles.tefilin = previous;  // no later computation keeps the 11.5 degrees
        const double L = t[DayTimeKey::L].hours, C = t[DayTimeKey::C].hours;
        const double d = L - t.tefilinCrossing;
        S = d > 1.5 ? L - d : L - 1.5;
        E = C + (L - S);
    } else {
        switch (bounds) {
            case HametsBounds::DawnToStars:
                S = t[DayTimeKey::A].hours;
                E = t[DayTimeKey::TSE].hours;
                break;
            case HametsBounds::SunriseToSunset:
                S = t[DayTimeKey::L].hours;
                E = t[DayTimeKey::C].hours;
                break;
            case HametsBounds::DawnToNight:
                S = t[DayTimeKey::A].hours;
                E = t[DayTimeKey::N].hours;
                break;
        }
    }
    out.eatLimit = S + 4 * (E - S) / 12;
    out.ownLimit = S + 5 * (E - S) / 12;
    return out;
}

}  // namespace almavor
