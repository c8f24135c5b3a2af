// The rabbinic opinions the times of the day are computed under.
//
// An opinion is chosen by its display text ("Or Méïr", "Beth Din (France)"
// ...), the text the lists show and the files and options keep. The engine
// knows it by a shorter internal name ("Beth Din de Paris", "4MilsAN" ...):
// several display texts may share one ("Admour Hazaken" and "Admour Hazaken
// (ét. 5.95°)"; "Selon choix des valeurs" computes as "Or Méïr" with the
// user's angles). Texts kept by older files ("Guéonim", "Mixte",
// "Rav_Rottenberg") are still understood but offered by no list.
//
// Each list (the zmanim window's two lists, the year-calendar window's, the
// all-latitudes table's and the command's --opinion) offers a part of the
// table below, in the table's order. Three opinions change how a run goes
// beyond the angles: "Bureau des Longitudes" (its own columns and roundings),
// "Selon choix des valeurs" (the user's five angles) and "Rav Rottenberg"
// (the community roundings, the 11.5° tefilin of the 'hamets, the east and
// west longitudes of its calendars).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace almavor {

// Display texts.
inline constexpr const char* kOpinionOrMeir = "Or Méïr";
inline constexpr const char* kOpinionBethDin = "Beth Din (France)";
inline constexpr const char* kOpinionDawn72Night = "Aube à 72min (Aube/Nuit)";
inline constexpr const char* kOpinionDawn72Sunset = "Aube à 72min (Lev/Coucher)";
inline constexpr const char* kOpinionFiveMils = "Aube à 5 Mils (1/6 Lev-Co)";
inline constexpr const char* kOpinionMaguenAbraham = "Maguen Abraham (pavé)";
inline constexpr const char* kOpinionAdmourStars = "Admour Hazaken (ét. 5.95°)";
inline constexpr const char* kOpinionAdmour = "Admour Hazaken";
inline constexpr const char* kOpinionRottenberg = "Rav Rottenberg";
inline constexpr const char* kOpinionBureau = "Bureau des Longitudes";
inline constexpr const char* kOpinionUserAngles = "Selon choix des valeurs";
inline constexpr const char* kOpinionGueonim = "Guéonim";
inline constexpr const char* kOpinionMixte = "Mixte";
inline constexpr const char* kOpinionRottenbergCommunity = "Rav_Rottenberg";

// Internal names of the engine that differ from every display text.
inline constexpr const char* kEngineBethDin = "Beth Din de Paris";
inline constexpr const char* kEngineDawn72Night = "4MilsAN";
inline constexpr const char* kEngineDawn72Sunset = "4MilsLC";
inline constexpr const char* kEngineFiveMils = "5Mils";
inline constexpr const char* kEnginePavee = "Pavée";
inline constexpr const char* kEngineAdmour = "Admour";

// The lists that offer opinions, as bits.
enum OpinionList : unsigned {
    kZmanimWindowList = 1u << 0,  // the zmanim window's "Selon l'opinion de :"
    kHomePageList = 1u << 1,      // the zmanim window's opinion of the home page
    kCalendarList = 1u << 2,      // the year-calendar window's opinion
    kLatitudesList = 1u << 3,     // the opinions of the all-latitudes table (latitude.txt)
    kCommandList = 1u << 4,       // the names the command's --opinion accepts
};

struct Opinion {
    const char* text;        // display text
    const char* engineName;  // the engine's name
    // A text beginning with this names the opinion too (spellings of older
    // files); null: only the whole display text.
    const char* prefix;
    unsigned lists;          // OpinionList bits
    bool bureau = false;       // "Bureau des Longitudes": its columns, roundings and angles
    bool userAngles = false;   // computed with the user's five angles
    bool rottenberg = false;   // "Rav Rottenberg"
    bool community = false;    // sets the community calendar's mode
};

inline constexpr unsigned kEveryWindowList = kZmanimWindowList | kHomePageList | kCalendarList;

inline constexpr std::array<Opinion, 14> kOpinions{{
    {kOpinionOrMeir, kOpinionOrMeir, "Or", kEveryWindowList | kLatitudesList | kCommandList},
    {kOpinionBethDin, kEngineBethDin, "Beth Din", kEveryWindowList | kLatitudesList | kCommandList},
    {kOpinionDawn72Night, kEngineDawn72Night, "Aube à 72min (Aub", kEveryWindowList | kLatitudesList | kCommandList},
    {kOpinionDawn72Sunset, kEngineDawn72Sunset, "Aube à 72min (Lev", kEveryWindowList | kLatitudesList | kCommandList},
    {kOpinionFiveMils, kEngineFiveMils, "Aube à 5 Mils", kEveryWindowList | kLatitudesList | kCommandList},
    {kOpinionMaguenAbraham, kEnginePavee, "Maguen", kEveryWindowList | kLatitudesList | kCommandList},
    {kOpinionAdmourStars, kEngineAdmour, "Admour", kZmanimWindowList | kCommandList},
    {kOpinionAdmour, kEngineAdmour, "Admour", kHomePageList | kCalendarList | kCommandList},
    {kOpinionRottenberg, kOpinionRottenberg, nullptr, kEveryWindowList | kCommandList, false, false, true},
    {kOpinionBureau, kOpinionBureau, nullptr, kZmanimWindowList | kCommandList, true},
    {kOpinionUserAngles, kOpinionOrMeir, nullptr, kZmanimWindowList, false, true},
    {kOpinionGueonim, kEngineBethDin, nullptr, 0},
    {kOpinionMixte, kEngineBethDin, "Mixte", 0},
    {kOpinionRottenbergCommunity, kOpinionRottenberg, "Rav_Ro", 0, false, false, false, true},
}};

// The opinion of a whole display text; null for any other text.
constexpr const Opinion* FindOpinion(std::string_view text) {
    for (const Opinion& o : kOpinions)
        if (text == o.text) return &o;
    return nullptr;
}
// The opinion a text names: its display text, or a text beginning with one
// of the prefixes above; null when none.
constexpr const Opinion* OpinionNamedBy(std::string_view text) {
    if (const Opinion* o = FindOpinion(text)) return o;
    for (const Opinion& o : kOpinions)
        if (o.prefix && text.substr(0, std::string_view(o.prefix).size()) == o.prefix) return &o;
    return nullptr;
}

constexpr bool IsBureauOpinion(std::string_view text) {
    const Opinion* o = FindOpinion(text);
    return o && o->bureau;
}
constexpr bool IsUserAnglesOpinion(std::string_view text) {
    const Opinion* o = FindOpinion(text);
    return o && o->userAngles;
}
constexpr bool IsRottenbergOpinion(std::string_view text) {
    const Opinion* o = FindOpinion(text);
    return o && o->rottenberg;
}

constexpr std::size_t OpinionCount(unsigned list) {
    std::size_t n = 0;
    for (const Opinion& o : kOpinions) n += (o.lists & list) ? 1 : 0;
    return n;
}

// The display texts a list offers, in its order.
template <unsigned List>
inline constexpr auto kOpinionTexts = [] {
    std::array<const char*, OpinionCount(List)> texts{};
    std::size_t i = 0;
    for (const Opinion& o : kOpinions)
        if (o.lists & List) texts[i++] = o.text;
    return texts;
}();

}  // namespace almavor
