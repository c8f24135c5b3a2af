// The dBase tables of the registers and their memo files: a table and its
// .DBT as found in the database folder (the first two bytes of the input give
// the table's length, the rest is the memo file). The table is read, listed
// as the maintenance window lists it, written back and read again; then the
// births register is opened over it and every record computed, as the
// register window does when it shows them.
#include <cstdint>

#include "family_register.h"
#include "fuzz_support.h"
#include "mail_merge.h"

using namespace almavor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t tableSize = std::min<std::size_t>(size - 2, data[0] | std::size_t{data[1]} << 8);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    // A header that promises more rows than the file holds is refused by the
    // register's own check; the run looks past it.
    if (tableSize >= 12) {
        const auto byte = [&](std::size_t i) { return std::size_t{static_cast<unsigned char>(bytes[i])}; };
        const std::size_t rows = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
        const std::size_t header = byte(8) | byte(9) << 8, length = byte(10) | byte(11) << 8;
        if (header + rows * length > tableSize + 1) return 0;
    }
    const auto folder = fuzz::ScratchFolder();
    const auto dbd = folder / "dbd";
    std::filesystem::create_directories(dbd);
    fuzz::WriteFile(dbd / "Bd_NAIS.dbf", bytes.substr(0, tableSize));
    fuzz::WriteFile(dbd / "Bd_NAIS.DBT", bytes.substr(tableSize));

    DbfTable table;
    if (ReadDbf(dbd / "Bd_NAIS.dbf", table)) {
        TableLines(table, '\t');
        SelectedFieldLines(table, {});
        // What was read is written back whole, and reads again the same (a
        // table without fields has rows of nothing, which are not kept).
        if (WriteDbf(folder / "copy.dbf", table)) {
            DbfTable again;
            if (!ReadDbf(folder / "copy.dbf", again) || again.fields.size() != table.fields.size() ||
                (!table.fields.empty() && again.rows.size() != table.rows.size()))
                __builtin_trap();
        }
    }
    Register reg;
    if (OpenRegister(reg, folder, FamilyRecordKind::Naissance, StoreKind::DBase)) {
        const CivilDate today{2025, 3, 14};
        for (FamilyRecord r : reg.records) {
            const RecordComputation c = ComputeRecord(r, reg.kind, today);
            RecordText(r, reg.kind, c);
        }
        SortedNumbers(reg, SortField::NextAnniversary);
        DistinctSurnames(reg);
    }
    return 0;
}
