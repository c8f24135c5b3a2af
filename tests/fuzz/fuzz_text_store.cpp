// The family registers kept as text files (barmitsv/, deces/, events/): the
// input is cut at its first NUL byte into the names file and the dates file
// of each kind. Each register is opened, every record computed and shown as
// the register window shows it, and one record added and saved back.
#include <cstdint>

#include "family_register.h"
#include "fuzz_support.h"

using namespace almavor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pieces = fuzz::Pieces(data, size, '\0', 2);
    const auto folder = fuzz::ScratchFolder();
    const CivilDate today{2025, 3, 14};
    for (FamilyRecordKind kind : {FamilyRecordKind::Naissance, FamilyRecordKind::Deces, FamilyRecordKind::Anniversaire}) {
        std::filesystem::create_directories(NamesFilePath(folder, kind).parent_path());
        fuzz::WriteFile(NamesFilePath(folder, kind), pieces[0]);
        fuzz::WriteFile(DatesFilePath(folder, kind), pieces[1]);
        Register reg;
        if (!OpenRegister(reg, folder, kind, StoreKind::Text)) continue;
        for (FamilyRecord r : reg.records) {
            const RecordComputation c = ComputeRecord(r, kind, today, 3);
            RecordText(r, kind, c);
            NamesLine(r, kind);
            DatesLine(r, kind);
        }
        if (!reg.records.empty()) {
            FamilyRecord r = reg.records.front();
            if (ComputeRecord(r, kind, today).ok) SaveRecord(reg, r);
        }
        FamilyRecord fresh;
        fresh.title = "Mme";
        fresh.surname = "Lévy";
        fresh.eventDate = {2001, 2, 28};
        ComputeRecord(fresh, kind, today);
        const int before = RecordCount(reg);
        if (AddRecord(reg, fresh) && RecordCount(reg) != before + 1) __builtin_trap();
    }
    return 0;
}
