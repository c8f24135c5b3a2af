// The year-type, Omer and Chemita/Yovel texts, and the moon animation.
#include "year_windows_logic.h"

#include <algorithm>

#include "almanac.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "molad.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {

namespace {

// Pads by UTF-8 character count, so accented French text lines up.
std::string PadTo(std::string line, std::size_t width) {
    const std::size_t n = Utf8Length(line);
    if (n < width) line.append(width - n, ' ');
    return line;
}

constexpr std::string_view kRhWord[8] = {"", "", "BA", "GA", "", "HA", "", "ZA"};
constexpr std::string_view kKindWord[3] = {"'HA", "KA", "CHA"};
constexpr std::string_view kPessahWord[8] = {"", "A", "", "G", "", "H", "", "Z"};

// For example, Rank(1, "re ", "e ") gives "1re " and Rank(3, ...) gives "3e ".
std::string Rank(std::int64_t n, std::string_view first, std::string_view other) {
    return std::to_string(n) + std::string(n == 1 ? first : other);
}

}  // namespace

// ---- Year type ---------------------------------------------------------------

std::int32_t YearTypeCivilYear(std::int32_t h) noexcept { return h <= 3760 ? h - 3761 : h - 3760; }

// From September on, the new Hebrew year is taken: September 2024 gives 5785, and August 2024
// gives 5784.
std::int32_t YearTypeTodayYear(std::int32_t civilYear, int civilMonth) noexcept {
    return civilYear + 3760 + (civilMonth >= 9 ? 1 : 0);
}

YearTypeReport BuildYearTypeReport(CalendarState& st, std::int32_t h, std::int32_t c) {
    YearTypeReport r;
    // YearTypeOf gives the letters and weekdays; the year is then set up again under a keeper only
    // to read the Hechvan and Kislev lengths.
    const YearTypeCode t = YearTypeOf(st, h);
    std::int32_t hechvan = 0, kislev = 0;
    {
        StateKeeper keep(st);
        st.hebrewYear = h;
        st.civilYear = st.civilBaseYear = h - 3760;
        SetUpYear(st);
        hechvan = st.hechvanDays;
        kislev = st.kislevDays;
    }
    const std::string p = "    ";
    const std::string line3 = "Année hébraïque : " + std::to_string(h) + "    " + "Année civile : " + std::to_string(c);
    const std::size_t width = std::max(Utf8Length(line3), Utf8Length(kYearTypeCaption));
    std::string ruler(width, '=');
    // The last five ruler characters become B"H==, and the ruler is as wide as the wider of the
    // caption and the years line.
    std::string firstRuler = ruler.substr(0, width - 5) + "B\"H==";
    r.lines = {p + firstRuler, p + std::string(kYearTypeCaption), p + line3, p + ruler};
    r.lines.emplace_back();
    r.lines.push_back("    L'Année " + std::to_string(h) + " est du type " + std::string(kRhWord[t.roshHashana]) + " " +
                      std::string(kKindWord[t.kind]) + " " + std::string(kPessahWord[t.pessah]) + " :");
    // For example, a common year with 29 and 30 days gives 354, and a leap year with 30 and 30
    // gives 385.
    r.days = 30 * (t.leap ? 1 : 0) + hechvan + kislev + 295;
    if (t.leap) {
        r.lines.push_back("\t  Une année embolismique : 13 mois ===> " + std::to_string(r.days) + " jours");
        r.label3Keyed = "trbwum";
        r.label4 = "(" + std::to_string(h) + " est une année embolismique)";
    } else {
        r.lines.push_back("\t  Une année commune : 12 mois ===> " + std::to_string(r.days) + " jours");
        r.label3Keyed = "hfwcp";
        r.label4 = "(" + std::to_string(h) + " est une année commune)";
    }
    r.lines.push_back("\t  Roch-Hachana est un " + TrimEnd(weekdayNames[t.roshHashana]));
    r.lines.push_back("\t  Pessa'h est un " + TrimEnd(weekdayNames[t.pessah]));
    r.lines.push_back("\t  'Hechvan comporte " + std::to_string(hechvan) + " jours et Kislev " + std::to_string(kislev));
    r.lines.emplace_back();
    // Cycles are counted from year 1: for 5785, y = 5784 gives the 9th year of cycle 305, the 17th
    // of solar cycle 207 and the 3rd of Chemita cycle 827.
    const std::int64_t y = h - 1;
    // The ordinal is padded to column 17 and "année du N" to column 27, so the cycle words line
    // up.
    auto cycleLine = [](std::string start, std::int64_t cycle, std::string_view word) {
        start = PadTo(std::move(start), 17) + "année du " + std::to_string(cycle);
        return PadTo(std::move(start), 27) + std::string(word);
    };
    const std::string nine(9, ' ');
    r.lines.push_back(cycleLine("    C'est la " + Rank(y % 19 + 1, "re ", "e "), y / 19 + 1, "e cycle lunaire"));
    r.lines.push_back(cycleLine(nine + " la " + Rank(y % 28 + 1, "re", "e"), y / 28 + 1, "e cycle solaire"));
    r.lines.push_back(cycleLine(nine + " la " + Rank(y % 7 + 1, "re", "e"), y / 7 + 1, "e cycle de chemita"));
    int series = 0;
    {
        StateKeeper keep(st);
        series = CycleSeries(st, h).series;
    }
    // The series line reuses the position in the 19-year cycle.
    r.lines.push_back(PadTo(nine + " la " + Rank(y % 19 + 1, "re", "e"), 17) + "année de la série n° " +
                      std::to_string(series));
    r.label2Keyed = YearTypeCell(t);
    // For example, 5785 gives 2024 / 2025; below 3762 both are lowered to skip civil year 0, so
    // 3761 with c = 1 gives -1 / 1.
    std::int64_t a = h - 3761, b = h - 3760;
    if (h < 3762) {
        --a;
        --b;
        if (c == 1) ++b;
    }
    r.lines.emplace_back();
    r.label5 = "L'année " + std::to_string(h) + " Correspond à " + std::to_string(a) + " / " + std::to_string(b) +
               " du calendrier civil.";
    r.lines.push_back("    " + r.label5);
    return r;
}

// The title is the first line that starts with '@' and contains the key anywhere.
std::optional<std::vector<std::string>> GlossaryEntryLines(const std::vector<std::string>& glossary,
                                                           std::string_view key) {
    if (key.empty()) return std::nullopt;
    auto title = std::find_if(glossary.begin(), glossary.end(), [&](const std::string& line) {
        return !line.empty() && line[0] == '@' && line.find(key) != std::string::npos;
    });
    if (title == glossary.end()) return std::nullopt;
    std::string_view heading = key;
    if (!heading.empty() && heading.front() == '@') heading.remove_prefix(1);
    // The heading drops the key's leading '@' and its last character, so "@Type de l'ann" gives
    // "Type de l'an".
    heading.remove_suffix(heading.empty() ? 0 : 1);
    std::vector<std::string> out{std::string(heading), ""};
    for (auto it = title + 1; it != glossary.end(); ++it) {
        // "_" closes a paragraph of the file; the next title closes it too.
        if (!it->empty() && it->front() == '_') break;
        if (!it->empty() && it->front() == '@') break;
        out.push_back(*it);
        // A line holding '@' after its first character is kept and ends the entry.
        if (it->find('@') != std::string::npos) break;
    }
    return out;
}

std::string GlossaryKeyMissingMessage(std::string_view key) {
    std::string shown(key);
    // Every '@' is removed, not only the leading one.
    std::erase(shown, '@');
    return "Le glossaire ne contient pas l'article " + shown;
}

// ---- Omer ------------------------------------------------------------------------

std::string OmerFileMissingMessage() {
    return "Le fichier " + std::string(kOmerFile) + " est introuvable : le compte du Omer ne peut pas être affiché";
}

std::string OmerFileShortMessage(int linesRead) {
    return "Le fichier " + std::string(kOmerFile) + " est incomplet (" + std::to_string(linesRead) + " lignes sur " +
           std::to_string(kOmerLines) + ") : le compte du Omer ne peut pas être affiché";
}

// Reads each line as three tab-separated fields and keeps the second and third; the first field is
// ignored.
OmerFile ReadOmerFile(const std::filesystem::path& programFolder) {
    OmerFile f;
    const auto path = FindFileNoCase(programFolder, kOmerFile);
    const auto lines = path ? ReadTextLines(*path) : std::nullopt;
    if (!lines) {
        f.message = OmerFileMissingMessage();
        return f;
    }
    // A line counts when it has its three fields.
    int good = 0;
    for (const std::string& line : *lines) {
        if (good == kOmerLines) break;
        const auto t1 = line.find('\t');
        // The first line without two tabs ends the reading, and any later lines are not looked at.
        if (t1 == std::string::npos) break;
        const auto t2 = line.find('\t', t1 + 1);
        if (t2 == std::string::npos) break;
        OmerTexts d;
        d.second = line.substr(t1 + 1, t2 - t1 - 1);
        std::string third = line.substr(t2 + 1);
        while (!third.empty() && (third.back() == '\t' || third.back() == ' ')) third.pop_back();
        d.third = Utf8Copy(third, 1, 20);
        f.days.push_back(std::move(d));
        ++good;
    }
    // A short file gives no texts at all, only the message, so the grid rows keep empty Hebrew.
    if (good < kOmerLines) {
        f.days.clear();
        f.message = OmerFileShortMessage(good);
    }
    return f;
}

std::string OmerYearLabel(std::int32_t h, std::int32_t c) {
    // Hebrew 3761 skips civil year 0, so c = 1 gives -1 / 1.
    const std::int32_t before = h == 3761 ? c - 2 : c - 1;
    return std::to_string(h) + " correspond aux années civiles " + std::to_string(before) + " / " + std::to_string(c);
}

// The Hebrew year is c + 3760, the year whose spring falls in civil year c; the state is restored
// when the grid is done.
OmerGrid BuildOmerGrid(CalendarState& st, std::int32_t c, const std::vector<OmerTexts>& days) {
    StateKeeper keep(st);
    OmerGrid g;
    g.civilYear = c;
    g.hebrewYear = c + 3760;
    g.label3 = OmerYearLabel(g.hebrewYear, c);
    const std::int32_t h = g.hebrewYear;
    auto civilOf = [&](int month, int day) {
        st.hebrewYear = h;
        st.civilYear = st.civilBaseYear = h - 3760;
        SetUpYear(st);
        st.hebrewMonth = month;
        st.hebrewDay = day;
        CivilFromHebrew(st);
    };
    // Month 8 is Nissan here, so this is 15 Nissan, and rows 1 to 50 follow it.
    civilOf(8, 15);
    OmerRow pessah;
    pessah.weekday = std::string(weekdayNames[st.weekday]);
    pessah.civilDate = std::to_string(st.civilDay) + " " + std::string(civilMonthNames[st.civilMonth]) + " " +
                       std::to_string(st.civilYear);
    pessah.omer = "PESSAH";
    pessah.hebrew1 = "}syn  w\"f";
    pessah.hebrew2 = "jsp";
    pessah.hebrewKeyed = true;
    g.rows.push_back(pessah);
    for (int i = 1; i <= 50; ++i) {
        // 16 Nissan + (i - 1): Nissan has 30 days, Iyar 29.
        int month = 8, day = 15 + i;
        if (day > 30) {
            month = 9;
            day -= 30;
            if (day > 29) {
                month = 10;
                day -= 29;
            }
        }
        civilOf(month, day);
        OmerRow row;
        row.weekday = std::string(weekdayNames[st.weekday]);
        row.civilDate = PadRight(std::to_string(st.civilDay), 2) + " " +
                        PadRight(civilMonthNames[st.civilMonth], 5) + " " + std::to_string(st.civilYear);
        row.omer = i == 50 ? "CHAVOUOT" : std::to_string(i);
        // Hebrew texts are filled only for days the file provided.
        if (static_cast<int>(days.size()) >= i) {
            row.hebrew1 = days[i - 1].second;
            row.hebrew2 = days[i - 1].third;
        }
        g.rows.push_back(std::move(row));
    }
    return g;
}

std::string OmerSaveName(std::int32_t c) { return "OMER_" + std::to_string(c) + ".txt"; }

std::vector<std::string> OmerSaveLines(const OmerGrid& g) {
    std::vector<std::string> out{"Dates civiles          Compte du Omer"};
    for (const OmerRow& r : g.rows) out.push_back(PadRight(r.weekday, 10) + r.civilDate + "      " + r.omer);
    return out;
}

std::vector<std::string> OmerPrintLines(const OmerGrid& g) {
    const std::string e(8, ' ');
    const std::string years = "Année hébraïque :" + std::to_string(g.hebrewYear) + "     " + "Année civile :" +
                              std::to_string(g.civilYear);
    const std::string ruler(Utf8Length(years), '=');
    std::vector<std::string> out(4, " ");
    out.push_back(e + ruler);
    out.push_back(e + std::string(kOmerCaption));
    out.push_back(e + years);
    out.push_back(e + ruler);
    out.push_back(e + "Dates civiles              Compte du Omer");
    out.push_back(e + "                           dès la veille au soir");
    out.emplace_back();
    for (const OmerRow& r : g.rows) {
        std::string line = e + PadRight(r.weekday, 12) + PadRight(r.civilDate, 15) + "--->  " + PadRight(r.omer, 4);
        // Only the numbered days get the "jour du Omer" suffix.
        if (r.omer != "PESSAH" && r.omer != "CHAVOUOT") line += "jour du Omer";
        out.push_back(std::move(line));
    }
    return out;
}

// ---- Chemita / Yovel ---------------------------------------------------------------

std::string_view SabbaticalMark(std::int64_t y, YovelOpinion opinion) noexcept {
    if (y < 1) return "";
    // Under Rabbi Yehouda every seventh year is CH and the year after each 49 (50, 99, ...) is Y;
    // these never clash, because 49k + 1 is never a multiple of 7.
    if (opinion == YovelOpinion::RabbiYehouda) {
        if (y % 7 == 0) return "CH";
        if ((y - 1) % 49 == 0 && y > 1) return "Y";
        return "";
    }
    // Otherwise the count runs in 50-year cycles: multiples of 50 are Y, and 7 to 49 within a
    // cycle are CH; for example, 57 gives CH.
    const std::int64_t b = y % 50;
    if (b == 0) return "Y";
    if (b % 7 == 0) return "CH";
    return "";
}

std::string ChemitaDescription(std::int64_t a, YovelOpinion opinion) {
    std::int64_t n = 0, k = 0;
    if (opinion == YovelOpinion::RabbiYehouda) {
        n = (a - 1) % 7 + 1;
        k = (a - 1) / 7;
    } else {
        if (a % 50 == 0) return "Année du Yovel";
        // For example, 57 gives n = 1 and k = 8, so "1re Année du 9e cycle de Chemita".
        n = ((a - 1) % 50) % 7 + 1;
        k = (a - n) / 7;
    }
    return std::to_string(n) + (n == 1 ? "re Année du " : "e Année du ") + std::to_string(k + 1) +
           (k == 0 ? "er cycle de Chemita" : "e cycle de Chemita");
}

std::int32_t StripStartFor(std::int32_t year) noexcept {
    // Years after 8 start eight earlier so the year lands in the ninth column; the start stays
    // within the strip's bounds.
    const std::int32_t first = year <= 8 ? year : year - 8;
    return std::clamp(first, kStripFirstYear, kStripLastFirstYear);
}

std::int32_t StripStep(std::int32_t first, int step) noexcept {
    return std::clamp(first + step, kStripFirstYear, kStripLastFirstYear);
}

std::string NextChemitaLabel(std::int32_t h) {
    // Rounds up to a multiple of 7, keeping h when it already is one; for example, 5785 gives
    // 5789, civil 2029.
    const std::int64_t s = (static_cast<std::int64_t>(h) + 6) / 7 * 7;
    return "Prochaine Chemita : " + std::to_string(s) + " (hébreu) ---> " + std::to_string(s - 3760) + " (civil)";
}

std::string NextYovelLabel(std::int32_t h) {
    const std::int64_t s = (static_cast<std::int64_t>(h) + 6) / 7 * 7;
    // The Chemita year is rounded up to a multiple of 49 and the Yovel is the year after it; for
    // example, 5789 gives 5831, so the Yovel is 5832, civil 2072.
    const std::int64_t j = (s + 48) / 49 * 49;
    return "Prochain  Yovel   : " + std::to_string(j + 1) + " (hébreu) ---> " + std::to_string(j + 1 - 3760) +
           " (civil)";
}

// ---- Moon animation ----------------------------------------------------------------

void MoonAnimation::Tick(int today) noexcept {
    // The day wraps from kDays back to 1, and shownDay_ is taken before any hold so the display
    // shows the current moon.
    moonDay_ = moonDay_ + 1 > kDays ? 1 : moonDay_ + 1;
    shownDay_ = moonDay_;
    const int previous = moonDay_ == 1 ? kDays : moonDay_ - 1;
    // The moon just passed is hidden unless it is today's, which stays lit.
    if (previous != today) visible_[previous - 1] = false;
    visible_[moonDay_ - 1] = true;
    if (moonDay_ == today) {
        todayBox_ = true;
        ++holdTicks_;
        // Going back one day makes the next tick land on today again, so today is held for
        // kHoldTicks ticks before the run goes on.
        if (holdTicks_ < kHoldTicks) --moonDay_;
    } else {
        todayBox_ = false;
        holdTicks_ = 0;
    }
}

}  // namespace almavor
