// State records of the solar times engine: the options of the computation,
// the table of depression angles, the working state of the sun model and the
// times of the day. The program keeps one instance of each (ZmanimContext);
// tests and the command make their own.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "opinions.h"
namespace almavor {

inline constexpr const char* kSummerModeWinter = "les heures d'hiver toute l'année";
inline constexpr const char* kSummerModeSummer = "les heures d'été toute l'année";
inline constexpr const char* kSummerModeChanges = "les heures d'été ou d'hiver";

struct ZmanimOptions {
    std::string opinion = kOpinionOrMeir;       // opinion of the zmanim window
    std::string homeOpinion;               // opinion of the home page
    std::string refractionText = "34";     // arc minutes
    bool sunCentre = false;                // "Centre du soleil"
    bool iterate = true;                   // "Itération"
    bool houmra = true;                    // stringent rounding
    bool round2930 = false;                // every rounding at 29 seconds
    bool showSeconds = false;              // keep the seconds
    bool showDecimal = false;              // decimal trace values
    bool trace = false;                    // write trace.dta
    int hourShift = 0;
    bool addHourShift = false;
    int tossefetMinutes = 18;              // Shabbat entry before sunset
    std::array<std::string, 5> userAngles{"16.1", "11", "7.08", "8.5", "16.1"};
    std::string shemaNightAngleText = "8";
    std::array<std::string, 4> hiddenAngleTexts{"8", "8.5", "5.95", "6.5"};
    bool communityMode = false;
    std::string summerTimeMode = kSummerModeChanges;
    bool allLatitudes = false;
    bool dravel = false;                   // configuration switch: Beth Din exit always nightfall + 6 min
    bool bookRun = false;                  // the 72-minute times of the book runs
    // The zmanim window has set these options: when it opens again it shows
    // the user's fine options (roundings, seconds, refraction, angles) from
    // here rather than the preset of its opinion.
    bool windowOptionsSet = false;
};

// Each entry holds -sin(angle), ready for SunCrossingTimes.
struct DepressionAngles {
    double sunrise = 0;  // sunrise and sunset: refraction and semi-diameter
    double dawn = 0, tefilin = 0, nightfall = 0, shemaNight = 0, shabbatExit = 0, night = 0;
    double paveeNightfall = 0, rottenbergNightfall = 0, admourNightfall = 0, admourShemaNight = 0;
    double marseilleExit = 0, civil = 0, nautical = 0, astronomical = 0;
};

// Indexes of the one-shot corrections of the first pass.
enum EventCorrection {
    kDawnCorrection, kNightCorrection, kTefilinCorrection, kShabbatExitCorrection,
    kNightfallCorrection, kShemaNightCorrection, kAdmourNightfallCorrection,
    kAdmourShemaNightCorrection, kEventCorrectionCount
};

inline constexpr double kPolarAbove = 500.0;  // the sun stays above the altitude all day
inline constexpr double kPolarBelow = -500.0; // the sun never reaches the altitude

// The sun's position at one instant: a civil date and a day correction.
struct SunPosition {
    int day = 0, month = 0, year = 0;
    double dayCorrection = 0;
    double alpha0 = 0, alpha = 0, delta = 0;  // right ascension (before and after the quadrant fix), declination
    double sinDelta = 0, cosDelta = 0;
    double siderealTime = 0;                  // Greenwich sidereal time at 0h UT of the date
};

struct ZmanimState {
    // Sun model (SunCrossingTimes).
    double targetAltitudeSine = 0;
    double dayCorrection = 0;  // days, one-shot
    bool iterate = true;
    double riseHours = 0;      // or kPolarAbove / kPolarBelow
    double setHours = 0;
    std::string currentLabel = " ";
    bool showDecimal = false;
    std::string raDecTrace;
    // The values of that trace: right ascension (hours), declination (degrees).
    double traceRightAscension = 0, traceDeclination = 0;
    // Positions of the instants met last, and the sine and cosine of the
    // latitude met last: every crossing at the same instant reuses them.
    std::array<SunPosition, 4> sunPositions{};
    int sunPositionCount = 0, sunPositionNext = 0;
    double cachedLatitude = 0, sinLatitude = 0, cosLatitude = 1;

    // The place texts and the refraction read last, with their values: a run
    // of days for one place reads them once (texts that were refused are not
    // kept, they are read again and refused again with their message).
    struct ReadTexts {
        bool valid = false;
        std::string gmtText, latitudeBody, longitudeBody;
        double gmt = 0, latitude = 0, longitude = 0;
        bool refractionValid = false;
        std::string refractionText;
        bool sunCentre = false;
        double sunriseSine = 0;
    } readTexts;

    // First-pass corrections of ComputeDayTimes.
    std::array<double, kEventCorrectionCount> eventCorrections{};
    double riseCorrection = 0, setCorrection = 0;

    // Working clock values and texts of ToClockTime.
    double clockHours = 0, clockMinutes = 0, clockSeconds = 0;
    std::string hoursText, minutesText, secondsText;

    int zmanimError = 0;

    // Rounding limits of the community calendar, read from config_ledra.txt.
    bool houmraLimitsLoaded = false;
    int houmraMax = 57, houmraMin = 3;

    // The last day computed, for the computations that run it again.
    struct DayCall {
        int weekday = 0, day = 0, month = 0, year = 0;
        double summerHours = 0;
        std::string opinion, gmtText, longitudeText, latitudeText;
    } lastCall;

    // Trace of the day (trace.dta).
    bool traceOn = false;
    std::string traceNames, traceValues;
    bool traceNamesWritten = false;
};

// Keys of the times of the day, in the order of their names below.
enum class DayTimeKey {
    H, A, T, L, C, MG, MK, P, TSE, TSECHEMA, SOR, N, A72, N72, CVLV, CH1, CH2, TA1, TA2, P2, NV, Count
};
inline constexpr std::array<const char*, static_cast<int>(DayTimeKey::Count)> kDayTimeKeyNames{
    "heureH", "heureA", "heureT", "heureL", "heureC", "heureMG", "heureMK", "heureP",
    "heureTSE", "heureTSECHEMA", "heureSOR", "heureN", "heureA72", "heureN72", "heureCVLV",
    "heureCH1", "heureCH2", "heureTA1", "heureTA2", "heure2P", "heureNV"};

struct ClockTime {
    double hours = 0;  // decimal hours, universal time, before the clock offsets
    std::string hoursText, minutesText, secondsText;
    bool set = false;  // computed by the last call that reached it
};

struct DayTimes {
    std::array<ClockTime, static_cast<int>(DayTimeKey::Count)> times{};
    ClockTime shabbatEntry;
    ClockTime gaonHour, maguenHour;  // lengths of the seasonal hours
    std::string polarMessage;
    std::vector<std::string> polarRow;  // cells of the table row of a polar day
    double middayEstimate = 0;
    double tefilinCrossing = 0;         // the tefilin-angle crossing, before the opinion blocks

    ClockTime& operator[](DayTimeKey k) { return times[static_cast<int>(k)]; }
    const ClockTime& operator[](DayTimeKey k) const { return times[static_cast<int>(k)]; }
};

// The engine's records, kept together.
struct ZmanimContext {
    ZmanimOptions options;
    DepressionAngles angles;
    ZmanimState state;
    DayTimes times;
    std::filesystem::path programFolder;  // trace.dta, config_ledra.txt
};

}  // namespace almavor
