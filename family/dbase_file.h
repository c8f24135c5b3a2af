// dBase III tables of the registers: the .dbf through shapelib, the memo
// fields through their .DBT file (dBase III: 512-byte blocks, block 0 holds
// the next free block number, each memo starts on a block and ends with two
// 0x1A bytes). A table is read whole into memory; lookups, sorting and ranges
// are done there. Writing a table writes the .dbf (and its .DBT) to
// temporaries renamed together over the old files (safe_commit.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace almavor {

struct DbfField {
    std::string name;
    char type = 'C';  // C text, D date (YYYYMMDD), N number, L logical, M memo
    int width = 0;
    int decimals = 0;
};

struct DbfTable {
    std::vector<DbfField> fields;
    // One text per field; dates as "YYYYMMDD" (or empty), memos as their text.
    std::vector<std::vector<std::string>> rows;

    int FieldIndex(std::string_view name) const;  // -1 when missing; names compared without case
};

// Reads a table (deleted rows skipped); texts are decoded to UTF-8 (Windows-1252
// when not valid UTF-8). False with a message when it cannot be read.
bool ReadDbf(const std::filesystem::path& path, DbfTable& table, std::string* error = nullptr);

// Writes the table in place of the file (and of its .DBT when a field is a
// memo), whole or not at all. A text longer than its field is refused (the
// message names the field and the row), never cut.
bool WriteDbf(const std::filesystem::path& path, const DbfTable& table, std::string* error = nullptr);

// The memo file of a table: same name, extension .DBT (or the .dbt found).
std::filesystem::path MemoPathOf(const std::filesystem::path& dbf);

}  // namespace almavor
