/*
 * Holds the stored name tables (feasts and fasts, weekly readings, day notes, eve texts), padded
 * with dashes and stars to fill fixed columns, and turns a stored name into display text.
 * DisplayName blanks every fill character. TrimmedDisplayName does the same and trims the ends.
 * ShownName keeps a joining dash and collapses the blanks. ReadingNumber maps a reading's table
 * index to its place in the usual order.
 */
#include "feast_names.h"

#include "text_pad.h"

namespace almavor {

// Entries 49 and 50 repeat Vayèlekh and Haazinou, which appear again at 102 and 103; ReadingNumber
// gives 52 and 53 for both copies.
const std::array<std::string_view, kFeastNameCount> kFeastNames{
    "",
    "Roch-Hachana---", "Jeûne Guedalia-", "Kippour--------", "Soukot---------", "'Hanouka-------",
    "Jeûne 10 Tevet-", "Tou Bichevat---", "Jeûne d'Esther-", "Pourim---------", "Pessa'h--------",
    "Lag Ba'Omer----", "Chavou'ot------", "Jeûne 17 Tamouz", "Jeûne du 9 Av--", "Tou Beav-------",
    "'Hanouka----", "Pourim Chouchan", "Veille de Kippour", "Veille de 'Hanouka", "Veille de Roch-Hacha",
    "Hochaana Rabba-", "Chemini Atseret", "Simha Torah----", "Yom Yérouchalaïm", "Jeûne 1ers Nés-",
    "Yom Haatsmaout-", "Chekalim****", "Pessah Chéni---", "HolAmoed Soukot", "HolAmoed Pessa'h",
    "C.Atseret S.Tora", "Soukot (YomTov)", "Pessa'h (YomTov)", "Yom Hazikaron--",
    // 35..48 are not used.
    "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "Vayèlekh****", "Haazinou****", "Berèchit****", "Noa'h*******", "Lekh-Lekha**", "Vayèra******",
    "Hayè-Sarah**", "Toledot*****", "Vayètsé*****", "Vayichla'h**", "Vayèchev****", "Mikets******",
    "Vayigache***", "Vaye'hi*****", "Chemot******", "Vaèra*******", "Bo**********", "Bechala'h***",
    "Yitro*******", "Michpatim***", "Terouma*****", "Tetsavè*****", "Ki-Tissa****", "Vayakhel****",
    "Pekoudé*****", "Vayikra*****", "Tsav********", "Chemini*****", "Tazria******", "Metsora*****",
    "A'harè-Mot**", "Kedochim****", "Emor********", "Behar*******", "Be'houkotaï*", "Bemidbar****",
    "Nasso*******", "Behaalotkha*", "Chela'h-Lekha", "Kora'h******", "'Houkat*****", "Balak*******",
    "Pin'has*****", "Matot*******", "Mass'è******", "Devarim*****", "Vaèt'hanan**", "Ekev********",
    "Reé*********", "Choftim*****", "Ki-Tétsè****", "Ki-Tavo*****", "Nitsavim****", "Vayèlekh****",
    "Haazinou****", "V.Haberakha*"};

const std::array<std::string_view, 25> kDayNoteNames{
    "", "Roch-Hodech ", "Hol-Hamoed  ", "Tou Bichvat ", "Lag Ba'omer-", "Tou Beav----", "Pourim Kat. ",
    "Pessah Chéni", "Chekalim ", "Zakhor ", "Para ", "Hahodech ", "Hagadol ", "Chouva ", "Pourim Chouchan",
    "Simha Tora ", "Isrou 'Hag ", "Selihot Sepharad", "Selihot Achkénaz", "Heure d'été", "Heure d'hiver",
    "Tikoun Haguéchem", "Guéchem", "Yizkor", "Pourim Chouchan Katan"};

const std::array<std::string_view, 10> kEveTexts{
    "Veille de Roch-Hachana", "Veille de Kippour", "Veille de Soukot", "Le soir, Veillée de Hochaana Rabba",
    "Veille de Chemini Atseret", "Veille de Pessa'h", "Le soir, Veillée de Chavou'ot", "Veille de Tich'a Béav",
    "Veille de Roch-Hodech ", "Avant-veille de Roch-Hodech "};

// Each character is replaced in place, so the length and the column it fills stay the same; the
// joining dash of a name like "Roch-Hodech" is blanked too.
std::string DisplayName(std::string_view stored) {
    std::string out(stored);
    for (char& c : out)
        if (c == '-' || c == '*') c = ' ';
    return out;
}

std::string ShownName(std::string_view stored) {
    std::string out;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c == '*' || c == '-') {
            // The whole run of one fill character is read here and gives a single output
            // character.
            std::size_t run = i;
            while (run < stored.size() && stored[run] == c) ++run;
            // A lone dash between two letters joins a name ("Roch-Hodech").
            const bool joins = run - i == 1 && i > 0 && run < stored.size() && stored[i - 1] != ' ' && stored[run] != ' ';
            out += joins ? c : ' ';
            // Set to the run's last character, so the loop's increment moves past the run.
            i = run - 1;
            continue;
        }
        out += c;
    }
    // The blanks left at the ends by trailing fill, as in "Roch-Hachana---", are handled by
    // SingleBlanks.
    return SingleBlanks(out);
}

std::string TrimmedDisplayName(std::string_view stored) {
    return TrimBlanks(DisplayName(stored), kBlanks);
}

// Worked example: 51 gives 1 (Berèchit) and 104 gives 54; indexes 1..48 give 0.
int ReadingNumber(int index) noexcept {
    if (index >= 51 && index <= 104) return index - 50;  // 51 Berèchit .. 104 V.Haberakha
    if (index == 49) return 52;                          // Vayèlekh
    if (index == 50) return 53;                          // Haazinou
    return 0;
}

}  // namespace almavor
