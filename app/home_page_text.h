// The home page as text lines: what the page area ("Memo8") shows, what
// "Enregister" writes to page_.txt and what the print buttons print. It is
// built from the texts the page shows at that moment (the labels of the day,
// the anniversaries, the Bar/Bat-Mitsva, the year's characteristics, the
// place and its times, the important days), gathered by the window into
// HomePageTexts; the builder itself needs no window.
//
// Nine blocks, each introduced by a heading filled with dashes: today's
// feast, the two dates and the clock, the day's notes, the anniversaries,
// the Bar/Bat-Mitsva, the characteristics of the Hebrew year, the place with
// its times (only with the times section), the important days of the year.
// Every line is cut to 80 characters, the heading of the important days to 90.
#pragma once

#include <string>
#include <vector>

namespace almavor {

struct HomePageTexts {
    std::string feastLabel;       // Label13, empty on an ordinary day
    std::string civilDateText, hebrewDateText;
    std::string clockText;        // the live clock, empty when not shown
    // The day labels in their order: note of the day, secondary note, Chabbat
    // line, reading line, special Chabbat, week heading, the five week notes.
    std::string dayNote, secondaryNote, chabbatLine, readingLine, chabbatNote, weekHeading;
    std::vector<std::string> weekNotes;
    int anniversaryCount = 0;     // N of "N PROCHAIN(S) ANNIVERSAIRE(S)"
    std::vector<std::string> anniversaryLines;
    bool batMitsva = false;
    std::string barMitsvaDate, barMitsvaReading;
    int hebrewYear = 0;
    std::vector<std::string> yearLabels;  // Label14, Label15, Label17, Label18, Label19
    std::string label47;
    bool timesSection = true;
    std::string city, country, latitude, longitude, gmt;
    bool summerTime = false;
    std::string correction;       // Edit4
    int civilDay = 0;
    std::string civilMonthName;
    std::string opinion;
    std::vector<std::string> timesLines, memo10Lines, memo11Lines;
    bool diaspora = true;
    int importantDaysYear = 0;    // the year of the important-days list
    std::vector<std::string> importantDays;
};

std::vector<std::string> BuildHomePageText(const HomePageTexts& page);

// The acknowledgements shown by "Remerciements" in the page area.
std::vector<std::string> AcknowledgementLines();

}  // namespace almavor
