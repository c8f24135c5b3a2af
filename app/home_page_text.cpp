/*
 * Assembles the home page as a list of text lines from the texts gathered in HomePageTexts, always
 * in the same block order. PageWriter holds the lines and cuts each added line to a width, 80
 * unless told otherwise. Headings are padded with a long run of dashes before the cut, so the
 * dashes reach the edge of the line. AcknowledgementLines returns fixed text that takes no input.
 */
#include "home_page_text.h"

#include "text_pad.h"

namespace almavor {
namespace {

// At 100 dashes, this is longer than either cut width (80 or 90), so every heading is filled out
// to the cut.
const std::string kDashes(100, '-');

struct PageWriter {
    std::vector<std::string> lines;
    // The cut counts UTF-8 characters from the first one, so accented letters do not shorten the
    // line.
    void Add(const std::string& line, int width = 80) { lines.push_back(Utf8Copy(line, 1, width)); }
    void Heading(const std::string& text, int width = 80) { Add(text + kDashes, width); }
    // Blank lines are added empty and are not cut.
    void Blank() { lines.emplace_back(); }
};

}  // namespace

std::vector<std::string> BuildHomePageText(const HomePageTexts& p) {
    PageWriter w;
    const std::string seven(7, ' ');
    // Today, with its feast when there is one.
    if (!p.feastLabel.empty())
        w.Add("    AUJOURD'HUI ---- " + p.feastLabel + " --------------------------");
    else
        w.Heading("    AUJOURD'HUI ");
    // The civil and Hebrew dates, then the clock.
    w.Add(seven + p.civilDateText + " correspondant au " + p.hebrewDateText);
    // The clock line appears only when a clock text was given.
    if (!p.clockText.empty()) w.Add(seven + "Il est : " + p.clockText);
    // The day's labels that say something; the Chabbat line always.
    const auto label = [&](const std::string& text, bool always = false) {
        // Empty labels are dropped unless always is set; the Chabbat line is always kept, so an
        // empty one still gives a line of seven spaces.
        if (always || !text.empty()) w.Add(seven + text);
    };
    label(p.dayNote);
    label(p.secondaryNote);
    label(p.chabbatLine, true);
    label(p.readingLine);
    label(p.chabbatNote);
    label(p.weekHeading);
    for (const std::string& note : p.weekNotes) label(note);
    // The next anniversaries.
    w.Heading("    " + std::to_string(p.anniversaryCount) + " PROCHAIN(S) ANNIVERSAIRE(S) ");
    for (const std::string& line : p.anniversaryLines) w.Add(seven + line);
    // Bar- or Bat-Mitsva of a child born that day.
    w.Heading(p.batMitsva ? "    DATE DE BAT-MITSVA " : "    DATE DE BAR-MITSVA ");
    w.Add(std::string(6, ' ') + p.barMitsvaDate);
    w.Add(seven + p.barMitsvaReading);
    w.Blank();
    // The characteristics of the Hebrew year.
    w.Heading("    CARACTERISTIQUES DE L'ANNEE HEBRAÏQUE " + std::to_string(p.hebrewYear) + " --------");
    for (const std::string& line : p.yearLabels) w.Add(seven + line);
    if (!p.label47.empty()) w.Add("    " + p.label47);
    // The place and the day's times.
    if (p.timesSection) {
        w.Heading("    VILLE : " + p.city + "(" + p.country + ")");
        w.Add("       Latitude : " + p.latitude + "   Longitude : " + p.longitude + "    gmt : " + p.gmt +
              (p.summerTime ? "   Heure d'été (" : "   Heure d'hiver (") + p.correction + " heure)");
        w.Blank();
        // The month name is padded to 9 characters, so the rest of the heading starts at the same
        // column for every month.
        w.Add("    HORAIRES DU JOUR " + std::to_string(p.civilDay) + " " + PadRight(p.civilMonthName, 9) +
              "( selon l'avis du " + p.opinion + " ) ---------------------------");
        for (const std::string& line : p.timesLines) w.Add(std::string(5, ' ') + line);
        w.Blank();
        for (const std::string& line : p.memo10Lines) w.Add("  " + line);
        w.Blank();
        for (const std::string& line : p.memo11Lines) w.Add("    " + line);
        w.Blank();
        w.Blank();
    }
    // The important days of the year.
    w.Heading("    JOURS IMPORTANTS DE L'ANNEE " + std::to_string(p.importantDaysYear) +
                  (p.diaspora ? " (en Diaspora) -----------" : " (en Israël) -------------"),
              90);
    w.Add("    F = Jour de fête, férié     f = Jour de demi-fête");
    for (const std::string& line : p.importantDays) w.Add(std::string(6, ' ') + line);
    return w.lines;
}

// The first line's tabs are kept as they are; only BuildHomePageText applies width cuts, and these
// lines do not pass through it.
std::vector<std::string> AcknowledgementLines() {
    return {
        "   Remerciements\t\t\t\t\t\tB\"H",
        "",
        "   Ce programme doit beaucoup au travail public et généreux",
        "   de nombreuses personnes. Merci :",
        "",
        "   - à GeoNames (geonames.org), dont la liste des villes du monde,",
        "     sous licence Creative Commons Attribution, donne les lieux,",
        "     leurs coordonnées et leurs fuseaux horaires ;",
        "   - aux mainteneurs de la base des fuseaux horaires (tz database),",
        "     d'où viennent les tables des heures d'été et d'hiver ;",
        "   - au projet Qt, qui dessine toutes les fenêtres du programme ;",
        "   - à shapelib, qui lit et écrit les registres familiaux dBase ;",
        "   - à libxlsxwriter, qui écrit les classeurs des calendriers ;",
        "   - à libical, qui écrit les calendriers au format iCalendar ;",
        "   - à GoogleTest et Google Benchmark, qui vérifient chaque calcul ;",
        "   - à libhdate, contre laquelle les conversions sont comparées ;",
        "   - aux utilisateurs qui signalent une erreur ou proposent",
        "     une amélioration : chaque remarque rend le calendrier plus sûr.",
        "",
        "   Les fautes qui resteraient sont les nôtres.",
    };
}

}  // namespace almavor
