// The export of the fields chosen in config.dta: the choice is read from its
// own keys and saved under them, and the other settings are never touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config_file.h"
#include "selected_fields.h"

namespace fs = std::filesystem;

namespace almavor {
namespace {

// Read in binary so the comparison with the written settings sees every byte as stored, line ends
// included.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Nine text fields of width 50; the first row fills its date fields and has NOTES that begin with
// a date text, the second leaves those fields empty.
DbfTable Table() {
    DbfTable t;
    for (const char* name : {"N", "NOM", "PRE", "CHEZ", "PAYS", "ACT_CV_N", "ACT_CV_LT", "ACT_HB_LT", "NOTES"})
        t.fields.push_back({name, 'C', 50, 0});
    t.rows.push_back({"M", "Cohen", "David", "", "France", "20250110", "Vendredi 10 janvier 2025", "10 Tevet 5785",
                      "Lundi    3  janvier   2000 --> 25 Tevet 5760  appeler la veille"});
    t.rows.push_back({"Mme", "Levy", "Sarah", "Attal", "Israël", "", "", "", "amie de la famille"});
    return t;
}

TEST(SelectedFields, TheChoiceHasItsOwnKeysAndTheSettingsStay) {
    // The process id keeps concurrent runs of the test from sharing one config.dta.
    const fs::path dir = fs::temp_directory_path() / ("almavor-fields-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path config = dir / "config.dta";
    const std::string settings = "win7 true\nLieu Paris\nImpression 10\n";
    std::ofstream(config, std::ios::binary) << settings;

    // Nothing chosen: the default fields, and config.dta as it was.
    SelectedFieldsExport out = ExportSelectedFields(Table(), config);
    EXPECT_TRUE(out.defaults);
    ASSERT_EQ(out.lines.size(), 2u);
    // Only the first 16 characters are checked; the empty CHEZ still gives its own tab, hence the
    // two tabs before the country.
    EXPECT_EQ(out.lines[0].substr(0, 16), "M\tCohen\tDavid\t\tF");
    // Nine fields give eight tabs, the three empty date fields included.
    EXPECT_EQ(out.lines[1], "Mme\tLevy\tSarah\tAttal\tIsraël\t\t\t\tamie de la famille");
    EXPECT_EQ(ReadAll(config), settings);

    // PRE is named in lower case and after NOM, yet the export below gives NOM then PRE: the name
    // matches in lower case and the fields come in table order.
    ASSERT_TRUE(SaveSelectedFieldChoice(config, Table(), {"pre", "NOM"}));
    const std::string after = ReadAll(config);
    EXPECT_EQ(ReadConfigValue(config, "win7"), "true");
    EXPECT_EQ(ReadConfigValue(config, "Lieu"), "Paris");
    EXPECT_EQ(ReadConfigValue(config, "Impression"), "10");
    // Each field gets its own key, Table1 followed by its name, true when chosen and false
    // otherwise.
    EXPECT_NE(after.find("Table1NOM true"), std::string::npos);
    EXPECT_NE(after.find("Table1NOTES false"), std::string::npos);

    out = ExportSelectedFields(Table(), config);
    EXPECT_FALSE(out.defaults);
    EXPECT_EQ(out.lines, (std::vector<std::string>{"Cohen\tDavid\t", "Levy\tSarah\t"}));
    // Reading the saved choice leaves the file byte for byte as the save wrote it.
    EXPECT_EQ(ReadAll(config), after);
    fs::remove_all(dir);
}

TEST(SelectedFields, NotesThatBeginWithADateKeepTheirComment) {
    const fs::path config = fs::temp_directory_path() / "almavor-no-config.dta";
    fs::remove(config);
    const SelectedFieldsExport out = ExportSelectedFields(Table(), config);
    const std::string& line = out.lines[0];
    // The last column of the first row is its NOTES text from offset 29, at most 50 characters.
    EXPECT_EQ(line.substr(line.rfind('\t') + 1), Table().rows[0][8].substr(29, 50));
    EXPECT_FALSE(fs::exists(config));
}

}  // namespace
}  // namespace almavor
