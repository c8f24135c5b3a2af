// The glossary parser, the texts window's display and save conversions, the
// printed lines and the version line, without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document_texts.h"
#include "glossary.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Every kind of line, and the edge cases of the format.
const Lines kFixture{
    "; en-tête du fichier, jamais affiché",
    "@Orphelin@\tavant tout chapitre",
    "orphan body",
    "@@Le calendrier@ texte après le nom",
    "@Molad@\t\t\tnaissance de la lune",
    "Le molad est l'instant moyen de la conjonction.",
    "; commentaire entre deux lignes du texte",
    "Il se compte en heures et 'halakim.",
    "_",
    "ligne hors paragraphe",
    "@Tekoufa@",
    "Saison de l'année solaire.",
    "@Siman@\t@pas un sous-titre",
    "Le signe de l'année.",
    "@@Les zmanim@",
    "@Alot hacha'har@\tl'aube",
    "_fin",
    "@@Le calendrier@",
    "@Dehiyot@ sans tabulation\t",
    "Les reports de Roch Hachana.",
};

TEST(ParseGlossary, ChaptersParagraphsSubtitlesAndBodies) {
    const Glossary g = ParseGlossary(kFixture);
    ASSERT_EQ(g.chapters.size(), 2u);  // "Le calendrier" named twice, listed once, in file order
    EXPECT_EQ(g.chapters[0].name, "Le calendrier");
    EXPECT_EQ(g.chapters[1].name, "Les zmanim");

    struct Case {
        const char* chapter;
        std::size_t index;
        const char* name;
        const char* subtitle;
        Lines body;
    };
    const Case cases[] = {
        {"Le calendrier", 0, "Molad", "naissance de la lune",
         {"Le molad est l'instant moyen de la conjonction.", "Il se compte en heures et 'halakim."}},
        {"Le calendrier", 1, "Tekoufa", "", {"Saison de l'année solaire."}},  // no tab: empty subtitle
        {"Le calendrier", 2, "Siman", "", {"Le signe de l'année."}},         // subtitle beginning with "@"
        {"Le calendrier", 3, "Dehiyot", "", {"Les reports de Roch Hachana."}},  // gathered from the second line
        {"Les zmanim", 0, "Alot hacha'har", "l'aube", {}},                      // "_" ends at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GlossaryChapter* chapter = FindChapter(g, c.chapter);
        ASSERT_NE(chapter, nullptr);
        ASSERT_LT(c.index, chapter->paragraphs.size());
        const GlossaryParagraph& p = chapter->paragraphs[c.index];
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.subtitle, c.subtitle);
        EXPECT_EQ(p.body, c.body);
    }
    EXPECT_EQ(FindChapter(g, "Le calendrier")->paragraphs.size(), 4u);
    EXPECT_EQ(FindChapter(g, "Les zmanim")->paragraphs.size(), 1u);
    EXPECT_EQ(FindChapter(g, "Orphelin"), nullptr);
}

TEST(ParseGlossary, EmptyAndOddInputsGiveNoChapterOrStayWhole) {
    EXPECT_TRUE(ParseGlossary({}).chapters.empty());
    // A chapter line without a closing "@" names the rest of the line; a
    // paragraph line without one likewise.
    const Glossary g = ParseGlossary({"@@Sans fin", "@Seul", "texte"});
    ASSERT_EQ(g.chapters.size(), 1u);
    EXPECT_EQ(g.chapters[0].name, "Sans fin");
    ASSERT_EQ(g.chapters[0].paragraphs.size(), 1u);
    EXPECT_EQ(g.chapters[0].paragraphs[0].name, "Seul");
    EXPECT_EQ(g.chapters[0].paragraphs[0].body, Lines{"texte"});
}

TEST(PrintLines, GlossaryAndHelpPages) {
    EXPECT_EQ(GlossaryPrintLines("Molad", {"", "ligne 1", "ligne 2"}),
              (Lines{"", "", "", "", "    Molad", "", "        ligne 1", "        ligne 2"}));
    EXPECT_EQ(HelpPrintLines({"  a", "  b"}), (Lines{"", "", "", "", "      a", "      b"}));
    EXPECT_EQ(HelpNoEntryLines(), (Lines{" ", "     Choisissez une rubrique à imprimer"}));
}

TEST(HelpText, ShownAfterTwoBlanksAndWrittenBackWithoutThem) {
    const Lines file{"Titre", "   retrait d'origine", "", "\tTabulation", "fin"};
    const std::string area = HelpAreaText(file);
    EXPECT_EQ(area, "  Titre\n     retrait d'origine\n  \n  \tTabulation\n  fin");
    EXPECT_EQ(HelpFileLines(area), file);  // a round trip never shifts a line
    // Lines the user typed without the display's blanks stay as typed.
    EXPECT_EQ(HelpFileLines("  a\nnouvelle\n b"), (Lines{"a", "nouvelle", "b"}));
    EXPECT_TRUE(HelpFileLines("").empty());
}

TEST(RubricIndex, NameTabFileAndOnlyPlainNames) {
    const std::vector<HelpEntry> entries = ParseRubricIndex(
        {"Les reports\treports.dta", "sans tabulation", "Évasion\t../config.dta", "Absolu\t/etc/passwd",
         "Caché\t.secret", "Espaces\t  annees.dta  "});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Les reports");
    EXPECT_EQ(entries[0].file, "reports.dta");
    EXPECT_EQ(entries[1].file, "annees.dta");
}

TEST(Version, LineOfTheReleaseWithItsHebrewDate) {
    struct Case {
        ReleaseInfo release;
        const char* line;
    };
    // Hebrew dates reckoned by hand: 5787 is a complete leap year (Roch
    // Hachana 12 September 2026), so Kislev has 30 days and 1 Tevet is
    // 11 December 2026; Pourim 5787 (14 Adar II) is 23 March 2027; 3 April
    // 2022 was 2 Nissan 5782.
    const Case cases[] = {
        {{0, 1, 2026, 12, 14}, "Version 0.1 - du 14 décembre 2026  -  4 Tevet 5787"},
        {{8, 2, 2022, 4, 3}, "Version 8.2 - du 3 avril 2022  -  2 Nissan 5782"},
        {{1, 0, 2027, 3, 10}, "Version 1.0 - du 10 mars 2027  -  1 Adar II 5787"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(VersionLine(c.release), c.line);
    }
    const ReleaseInfo now = CurrentRelease();
    EXPECT_EQ(EarlierVersions(), Lines{VersionText(now)});
    EXPECT_EQ(CurrentVersionSentence({8, 2, 2022, 4, 3}),
              "Vous avez actuellement la Version 8.2 - du 3 avril 2022 - 2 Nissan 5782 - du Almavor.");
}

TEST(ShippedText, SameBytesAsTheShippedCopy) {
    const fs::path dir = fs::temp_directory_path() / "almavor-shipped-test";
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "shipped");
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; };
    write(dir / "shipped" / "LisezMoi.txt", "a\r\nb\r\n");
    write(dir / "home" / "lisezmoi.txt", "a\r\nb\r\n");
    write(dir / "home" / "bdcal.dta", "x\ny\n");
    EXPECT_TRUE(IsShippedText(dir / "home" / "lisezmoi.txt", dir / "shipped"));
    EXPECT_FALSE(IsShippedText(dir / "home" / "bdcal.dta", dir / "shipped"));  // none shipped
    EXPECT_FALSE(IsShippedText(dir / "home" / "lisezmoi.txt", {}));
    EXPECT_TRUE(UsesCrLf(dir / "home" / "lisezmoi.txt"));
    EXPECT_FALSE(UsesCrLf(dir / "home" / "bdcal.dta"));
    write(dir / "home" / "lisezmoi.txt", "a\r\nb changé\r\n");
    EXPECT_FALSE(IsShippedText(dir / "home" / "lisezmoi.txt", dir / "shipped"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace almavor
