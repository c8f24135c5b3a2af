/*
 * Holds every user-visible string in English and French and looks them up by numeric id. Three
 * tables of Entry rows serve status and close-up texts, menu status tips and menu labels; each
 * public lookup scans its table through Find and returns a view of a string literal, so the result
 * stays valid for the whole run. Menu titles and the About texts are picked by switch or by fixed
 * arrays instead, and the language comes from the system locale's name.
 */
#include "orbit_texts.h"

namespace orbitra {

namespace {

// One row per id with both translations; a view into either field points at static storage.
struct Entry {
    int id;
    const char* english;
    const char* french;
};

// Ids here meet the rest of the program: 100 the window title, 201 the opening prompt, 57345 the
// single blank that replaces it after the first click, 203 to 206 the Season values, 207 to 217
// the tooltip ids and 218 to 228 the features ids of ObjectFor. Feature lines are split at @, and
// a line opening with two blanks continues the list of the line before.
constexpr Entry kTexts[] = {
    {100, "Orbitra", "Orbitra"},
    {57344, "Orbitra", "Orbitra"},
    {57345, " ", " "},
    {200, "File not found : ", "Fichier non trouvé : "},
    {201, "Click in the window to make the planets of the solar system appear",
     "Cliquez dans la fenêtre pour faire apparaître les planètes du système solaire"},
    {203, "It's Fall on Earth", "C'est l'automne sur Terre"},
    {204, "It's Spring on Earth", "C'est le printemps sur Terre"},
    {205, "It's Summer on Earth", "C'est l'été sur Terre"},
    {206, "It's Winter on Earth", "C'est l'hiver sur Terre"},
    {207, "Comet Hale Bopp", "Comète Hale Bopp"},
    {208, "Sun", "Soleil"},
    {209, "Mercury", "Mercure"},
    {210, "Venus", "Vénus"},
    {211, "Earth - Moon", "Terre - Lune"},
    {212, "Mars", "Mars"},
    {213, "Jupiter -  Io, Europa, Ganymede and Callisto", "Jupiter -  Io, Europe, Ganymède et Callisto"},
    {214, "Saturn - Titan", "Saturne - Titan"},
    {215, "Uranus", "Uranus"},
    {216, "Neptune - Triton", "Neptune - Triton"},
    {217, "Pluto", "Pluton"},
    {218, "Diameter : 1 390 000 km@Mass : 333 432 x Earth (2 x 10 power 30 kg)@Rotation : 25 to 29 d",
     "Diamètre : 1 390 000 km@Masse : 333 432 x Terre (2 x10 puissance 30 kg)@Rotation : 25 à 29 j"},
    {219,
     "Diameter : 4 878 km@Mass : 0.06 x Earth@Distance to Sun : 58 millions km (0.4 AU)@Revolution : 88 d@"
     "Rotation : 58 d 15 h 36 mn",
     "Diamètre : 4 878 km@Masse : 0,06 x Terre@Distance au soleil : 58 millions de km (0,4 UA)@Révolution : 88 j@"
     "Rotation : 58 j 15 h 36 mn"},
    {220,
     "Diameter : 12 104 km@Mass : 0.8 x Earth@Distance to Sun : 108 millions km (0.7 AU)@Revolution : 225 d@"
     "Rotation : 243 d",
     "Diamètre : 12 104 km@Masse : 0,8 x Terre@Distance au soleil : 108 millions de km (0,7 UA)@"
     "Révolution : 225 j@Rotation : 243 j"},
    {221,
     "Diameter : 12 756 km@Mass : 6 x 10 power 24 kg@Distance to Sun : 150 millions km (1 AU)@"
     "Revolution : 365.26 d@Rotation : 1 d (23 h 56 mn)@Satellite : the Moon",
     "Diamètre : 12 756 km@Masse : 6 x 10 puissance 24 kg@Distance au soleil : 150 millions de km (1 UA)@"
     "Révolution : 365,26 j@Rotation : 1 j (23 h 56 mn)@Satellite : la Lune"},
    {222,
     "Diameter : 6 787 km@Mass : 0.1 x Earth@Distance to Sun : 228 millions km (1.5 AU)@Revolution : 1 yr 322 d@"
     "Rotation : 24 h 37 mn@Satellites : Phobos and Deimos",
     "Diamètre : 6 787 km@Masse : 0,1 x Terre@Distance au soleil : 228 millions de km (1,5 UA)@"
     "Révolution : 1 an 322 j@Rotation : 24 h 37 mn@Satellites : Phobos et Deimos"},
    {223,
     "Diameter : 142 800 km@Mass : 318 x Earth@Distance to Sun : 778 millions km (5.2 AU)@"
     "Revolution : 11 yrs 314 d@Rotation : 9 h 48 mn@Satellites : Io, Europa, Ganymède, Callisto + 12 others",
     "Diamètre : 142 800 km@Masse : 318 x Terre@Distance au soleil : 778 millions de km (5,2 UA)@"
     "Révolution : 11 ans 314 j@Rotation : 9 h 48 mn@Satellites : Io, Europe, Ganymède, Callisto + 12 autres"},
    {224,
     "Diameter : 120 660 km (Ring : 270 000 km)@Mass : 95 x Earth@Distance to Sun : 1 427 millions km (9.5 AU)@"
     "Revolution : 29 yrs 168 d@Rotation : 10 h 12 mn@Satellites : Mimas, Encelade, Tethys, Dione, Rhea,@"
     "  Titan, Hyperion, Japet, Phoebe + 9 others",
     "Diamètre : 120 660 km (Anneau : 270 000 km)@Masse : 95 x Terre@"
     "Distance au soleil : 1 427 millions de  km (9,5 UA)@Révolution : 29 ans 168 j@Rotation : 10 h 12 mn@"
     "Satellites : Mimas, Encélade, Téthys, Dioné, Rhéa,@  Titan, Hypérion, Japet, Phoebé + 9 autres"},
    {225,
     "Diameter : 51 118 km@Mass : 14.5 x Earth@Distance to Sun : 2 869 millions km (19 AU)@Revolution : 84 yrs@"
     "Rotation : 17 h 54 mn@Satellites : Ariel, Umbriel, Titania, Oberon, Miranda + 15 others",
     "Diamètre : 51 118 km@Masse : 14,5 x Terre@Distance au soleil : 2 869 millions de km (19 UA)@"
     "Révolution : 84 ans@Rotation : 17 h 54 mn@Satellites : Ariel, Umbriel, Titania, Obéron, Miranda + 15 autres"},
    {226,
     "Diameter : 49 528 km@Mass : 17 x Earth@Distance to Sun : 4 497 millions km (30 AU)@"
     "Revolution : 164 yrs 292 d@Rotation : 19 h 6 mn@Satellites : Triton, Nereide + 6 others",
     "Diamètre : 49 528 km@Masse : 17 x Terre@Distance au soleil : 4 497 millions de km (30 UA)@"
     "Révolution : 164 ans 292 j@Rotation : 19 h 6 mn@Satellites : Triton, Néréide + 6 autres"},
    {227,
     "Diameter : 2 300 km@Mass : 1/500 x Earth@Distance to Sun : 6 billions km (39.5 AU)@"
     "Revolution : 247 yrs 256 d@Rotation : 6 d 9 h@Satellite : Charon",
     "Diamètre : 2 300 km@Masse : 1/500 x Terre@Distance au soleil : 6 milliards de km (39,5 UA)@"
     "Révolution : 247 ans 256 j@Rotation : 6 j 9 h@Satellite : Charon"},
    {228, "Head diameter : 50 km@Tail length : 100 millions km@Mass : less than 1 millionth of Earth mass",
     "Diamètre noyau : 50 km@Longueur queue : 100 millions de km@"
     "Masse : inférieure à 1 millionième de celle de la Terre"},
};

// Status tips by command id, read by AddCommand through Prompt; an id absent here gives an empty
// tip.
constexpr Entry kPrompts[] = {
    {300, "Display the banner", "Affiche la bannière des planètes"},
    {301, "The window remains in front of all other windows", "La fenêtre reste au premier plan"},
    {302, "The paths of the planets are drawn", "Les trajectoires des planètes restent visibles"},
    {303, "The planets turn the slowest way", "Les planètes tournent le plus lentement"},
    {307, "The planets turn the fastest way", "Les planètes tournent le plus rapidement"},
    {57602, "Close the active image", "Ferme l'image courante"},
    {57664, "Display the program information", "Affiche des informations sur l'application"},
    {57665, "Quit the application", "Ferme l'application"},
    {59393, "Show or hide the status bar", "Affiche ou masque la barre d'état"},
};

// Labels by command id; & marks the following letter as the menu mnemonic, and row order does not
// matter since BuildMenus fixes the menu order.
constexpr Entry kMenuItems[] = {
    {57602, "&Close", "&Fermer"},
    {57665, "E&xit", "&Quitter"},
    {301, "&Always On Top", "&Fenêtre toujours visible"},
    {302, "Visible &Paths", "&Trajectoires visibles"},
    {303, "Very slow", "Très lente"},
    {304, "Slow", "Lente"},
    {305, "By default", "Par défaut"},
    {306, "Fast", "Rapide"},
    {307, "Very fast", "Très rapide"},
    {300, "&Banner", "Ba&nnière"},
    {59393, "&Status Bar", "&Barre d'état"},
    {57664, "&About Orbitra...", "&A propos des Orbitra..."},
};

// Linear scan returning the first row with the id; an unknown id gives a default string_view,
// empty with a null data pointer.
std::string_view Find(const Entry* begin, const Entry* end, int id, Language language) {
    for (const Entry* e = begin; e != end; ++e)
        if (e->id == id) return language == Language::French ? e->french : e->english;
    return {};
}

}  // namespace

// French only for a name starting with fr in either case and ending there or going on with _, - or
// .: fr, fr_FR, FR-ca and fr.UTF-8 give French, while fra, f and an empty name give English.
Language LanguageFromLocale(std::string_view localeName) {
    return localeName.size() >= 2 && (localeName[0] == 'f' || localeName[0] == 'F') &&
                   (localeName[1] == 'r' || localeName[1] == 'R') &&
                   (localeName.size() == 2 || localeName[2] == '_' || localeName[2] == '-' || localeName[2] == '.')
               ? Language::French
               : Language::English;
}

// Status texts, tooltips, features and the window title all come from this one table.
std::string_view Text(int id, Language language) {
    return Find(std::begin(kTexts), std::end(kTexts), id, language);
}

// Status tips of the menu commands.
std::string_view Prompt(int command, Language language) {
    return Find(std::begin(kPrompts), std::end(kPrompts), command, language);
}

// Menu labels, mnemonics included.
std::string_view MenuItem(int command, Language language) {
    return Find(std::begin(kMenuItems), std::end(kMenuItems), command, language);
}

std::string_view MenuTitleText(MenuTitle title, Language language) {
    const bool fr = language == Language::French;
    // Options and Help read the same in both languages; the final return serves only a value
    // outside the enum.
    switch (title) {
        case MenuTitle::Command: return fr ? "&Commande" : "&Command";
        case MenuTitle::Options: return "&Options";
        case MenuTitle::Speed: return fr ? "&Vitesse de rotation" : "&Rotation speed";
        case MenuTitle::View: return fr ? "&Affichage" : "&View";
        case MenuTitle::Help: return "&?";
    }
    return {};
}

std::string_view AboutCaption(Language language) {
    // Caption of the About box, fixed per language.
    return language == Language::French ? "A propos des Orbitra" : "About Orbitra";
}

std::string_view AboutText(int index, Language language) {
    // Four paragraphs in each language, in the same order, indexed 0 to 3.
    static constexpr const char* kEnglish[4] = {
        "This application is an animation of the solar system on a starry background.",
        "A first click in the window sets up the sun position and makes its planets appear with their main "
        "satellites. NB: sizes and distances relative to the sun are not real.",
        "Next clicks in the window allow to change the position of the solar system in the screen.",
        "A right mouse button click on a planet (some are tough to catch !) displays a close-up of the planet "
        "along with its features.",
    };
    static constexpr const char* kFrench[4] = {
        "Cette application présente une animation du système solaire sur fond étoilé.",
        "Au démarrage, un clic dans la fenêtre positionne le soleil et fait apparaître ses planètes accompagnées "
        "de leurs plus gros sa- tellites. NB: les tailles et les distances des planètes par rapport au soleil ne "
        "sont pas respectées.",
        "Les clics suivants dans la fenêtre permettent de repositionner le système solaire dans l'écran.",
        "Un clic avec le bouton droit sur une planète (certaines sont dif- ficiles à attraper !) permet "
        "d'afficher un gros plan de celle-ci.",
    };
    // Any other index gives an empty view instead of reading past the arrays.
    if (index < 0 || index > 3) return {};
    // Only Language::French picks the French paragraph.
    return language == Language::French ? kFrench[index] : kEnglish[index];
}

}  // namespace orbitra
