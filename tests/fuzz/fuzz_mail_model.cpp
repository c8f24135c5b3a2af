// The mailing's letter models (model*.txt): every marker "<@FIELD>" of the
// model is filled from each row of a small births table, as the mailing
// does for the rows of its period.
#include <cstdint>

#include "fuzz_support.h"
#include "mail_merge.h"

using namespace almavor;

namespace {
const DbfTable& Table() {
    static const DbfTable table = [] {
        DbfTable t;
        for (const char* name : {"N", "NOM", "PRE", "PREH", "NOTES"}) t.fields.push_back({name, 'C', 100, 0});
        t.fields.push_back({"ACT_CV_N", 'D', 8, 0});
        t.rows.push_back({"M.", "Lévy", "David", "dwd", "Lundi 3 mars 2025 - notes de l'utilisateur", "20250303"});
        t.rows.push_back({"Mle", "", "", "", "", ""});
        t.rows.push_back({"Mme", std::string(50, 'X'), "é", "", std::string(100, '<'), "20251399"});
        return t;
    }();
    return table;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = fuzz::WrittenLines("model1.txt", {reinterpret_cast<const char*>(data), size});
    if (!lines) return 0;
    std::string model;
    for (const std::string& l : *lines) model += l + "\n";
    for (std::size_t row = 0; row < Table().rows.size(); ++row) MergeLetter(model, Table(), row, {2025, 3, 14});
    MailingSelection(Table(), {2025, 3, 1}, 15, false);
    return 0;
}
