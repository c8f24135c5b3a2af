/*
 * Reads and writes dBase III tables with their memo files, converting every text between UTF-8 in
 * memory and the bytes stored on disk. ReadDbf first runs CheckHeader on the raw 32-byte header
 * and takes the language driver from it, then reads fields and rows through shapelib and memo
 * texts from the whole .DBT loaded into a string. WriteDbf encodes and checks every cell before
 * creating anything. It then builds the .dbf in a temporary file and the memo file in a string,
 * patches the version byte, and passes both temporaries to CommitFiles.
 */
#include "dbase_file.h"

#include <shapefil.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "safe_commit.h"
#include "text_file.h"
#include "windows_1252.h"
#include "text_pad.h"

namespace fs = std::filesystem;

namespace almavor {
namespace {

constexpr std::size_t kBlock = 512;
// Header byte 29, the language driver: 0x03 is Windows ANSI (code page 1252).
constexpr std::size_t kLanguageDriverAt = 29;
constexpr unsigned char kWindowsAnsi = 0x03;
constexpr const char* kWindowsAnsiCodePage = "LDID/3";  // as shapelib names it

// Compares lengths first, then byte by byte in upper case; the cast to unsigned char keeps
// std::toupper defined for bytes above 127.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// Texts of a table with a language driver are in its code page (taken as
// Windows-1252); tables without one, from earlier versions of the program
// (UTF-8) or from older programs (Windows-1252), are told apart text by text.
std::string Decoded(std::string_view bytes, bool windowsAnsi) {
    // The UTF-8 test applies only to tables without a driver byte; a text that is not valid UTF-8
    // there is converted from Windows-1252.
    return !windowsAnsi && IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

// A memo's block number: digits (blanks around them), checked against the
// memo file; 0 (no memo) for anything else.
std::size_t MemoBlock(std::string_view field, std::size_t memoSize) {
    const std::string digits = TrimBlanks(field);
    std::uint64_t block = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), block);
    // Rejects an empty field, a failed parse and any trailing character: "  12 " gives 12, while
    // "12a" or "-3" give 0.
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return 0;
    // The block must lie inside the memo file: with a 2048-byte file only blocks 1 to 3 are kept,
    // since 2048 / 512 is 4.
    return block < memoSize / kBlock ? static_cast<std::size_t>(block) : 0;
}

struct HeaderFacts {
    std::uint32_t rows = 0;
    std::uint16_t headerLength = 0, rowLength = 0;
    unsigned char languageDriver = 0;
};

// The counts of a table's header, refused when the rows they announce do
// not fit in the file (an end mark after them is normal).
bool CheckHeader(const fs::path& path, HeaderFacts& facts, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[32] = {};
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || ec) {
        if (error) *error = "lecture impossible de " + path.string();
        return false;
    }
    // Little-endian 32-bit row count; h[7] is widened to uint32 before the shift by 24 so that the
    // shift cannot overflow int.
    facts.rows = static_cast<std::uint32_t>(h[4] | (h[5] << 8) | (h[6] << 16)) | (static_cast<std::uint32_t>(h[7]) << 24);
    facts.headerLength = static_cast<std::uint16_t>(h[8] | (h[9] << 8));
    facts.rowLength = static_cast<std::uint16_t>(h[10] | (h[11] << 8));
    facts.languageDriver = h[kLanguageDriverAt];
    const std::uintmax_t needed =
        static_cast<std::uintmax_t>(facts.headerLength) + std::uintmax_t{facts.rows} * facts.rowLength;
    // A header needs at least its 32 bytes plus an end byte. Example: header 65, 10 rows of 20
    // bytes need 265 bytes, so a 266-byte file with its end mark passes.
    if (facts.headerLength < 33 || facts.rowLength == 0 || needed > size) {
        if (error)
            *error = "La table " + path.string() + " est endommagée : son en-tête annonce " +
                     std::to_string(facts.rows) + " fiches, que le fichier ne contient pas. Elle n'a pas été lue.";
        return false;
    }
    return true;
}

// Block 0 is the memo file's own header and never holds a text, so it means no memo.
std::string ReadMemo(const std::string& memo, std::size_t block, bool windowsAnsi) {
    if (block == 0) return {};
    const std::size_t start = block * kBlock;
    if (start >= memo.size()) return {};
    // The text runs from its block start to the first 0x1A byte, or to the end of the file when
    // there is none.
    std::size_t end = memo.find('\x1a', start);
    if (end == std::string::npos) end = memo.size();
    return Decoded(std::string_view(memo).substr(start, end - start), windowsAnsi);
}

}  // namespace

// A linear search in which the first matching name wins, so a duplicate field name can never be
// reached.
int DbfTable::FieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (SameNoCase(fields[i].name, name)) return static_cast<int>(i);
    return -1;
}

fs::path MemoPathOf(const fs::path& dbf) {
    fs::path memo = dbf;
    memo.replace_extension(".DBT");
    // An exact .DBT is taken first, then a case-insensitive match in the same folder. Otherwise
    // the .DBT path is returned even though the file does not exist, which is what WriteDbf needs
    // as a target.
    if (fs::exists(memo)) return memo;
    if (auto found = FindFileNoCase(dbf.parent_path(), memo.filename().string())) return *found;
    return memo;
}

bool ReadDbf(const fs::path& path, DbfTable& table, std::string* error) {
    // Clears the table first, so a failed read leaves it empty.
    table = {};
    HeaderFacts facts;
    if (!CheckHeader(path, facts, error)) return false;
    // Any nonzero driver byte counts as Windows ANSI, not only 0x03.
    const bool windowsAnsi = facts.languageDriver != 0;
    DBFHandle h = DBFOpen(path.c_str(), "rb");
    if (!h) {
        if (error) *error = "lecture impossible de " + path.string();
        return false;
    }
    const int fieldCount = DBFGetFieldCount(h);
    bool hasMemo = false;
    for (int i = 0; i < fieldCount; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(h, i, name, &width, &decimals);
        DbfField f{name, DBFGetNativeFieldType(h, i), width, decimals};
        if (f.type == 'M') hasMemo = true;
        table.fields.push_back(std::move(f));
    }
    std::string memo;
    if (hasMemo) {
        std::ifstream in(MemoPathOf(path), std::ios::binary);
        // A missing memo file leaves memo empty, and MemoBlock then yields 0 for every row, so all
        // memos read as empty texts.
        memo.assign(std::istreambuf_iterator<char>(in), {});
    }
    const int rows = DBFGetRecordCount(h);
    // The reservation also counts deleted rows, which are skipped below.
    table.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        if (DBFIsRecordDeleted(h, r)) continue;
        std::vector<std::string> row;
        row.reserve(table.fields.size());
        for (int i = 0; i < fieldCount; ++i) {
            // A NULL field of any type other than C reads as empty; C fields are always read
            // through shapelib.
            const char* raw = DBFIsAttributeNULL(h, r, i) && table.fields[i].type != 'C' ? "" : DBFReadStringAttribute(h, r, i);
            std::string value = TrimEnd(raw ? raw : "", kBlanksAndNuls);
            if (table.fields[i].type == 'M') {
                value = ReadMemo(memo, MemoBlock(value, memo.size()), windowsAnsi);
            } else {
                value = Decoded(value, windowsAnsi);
            }
            row.push_back(std::move(value));
        }
        table.rows.push_back(std::move(row));
    }
    DBFClose(h);
    return true;
}

bool WriteDbf(const fs::path& path, const DbfTable& table, std::string* error) {
    const auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    // Texts go in Windows-1252; one that cannot, or does not fit, is refused
    // before anything is written.
    std::vector<std::vector<std::string>> encoded(table.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        encoded[r].resize(table.fields.size());
        // A row shorter than the field list leaves its remaining cells empty; cells beyond the
        // field list are ignored.
        for (std::size_t i = 0; i < table.fields.size() && i < table.rows[r].size(); ++i) {
            const DbfField& f = table.fields[i];
            std::string offender;
            auto bytes = Utf8ToCp1252(table.rows[r][i], &offender);
            if (!bytes)
                return fail("le champ " + f.name + " de la fiche " + std::to_string(r + 1) + " contient « " +
                            (offender.empty() ? std::string("?") : offender) +
                            " », qu'une table dBase (Windows-1252) ne peut pas garder");
            // The width is compared in Windows-1252 bytes, one per character. Memos have no width
            // limit.
            if (f.type != 'M' && bytes->size() > static_cast<std::size_t>(f.width))
                return fail("le champ " + f.name + " de la fiche " + std::to_string(r + 1) + " dépasse " +
                            std::to_string(f.width) + " caractères");
            encoded[r][i] = std::move(*bytes);
        }
    }
    const fs::path temporary = NewTemporaryFile(path, ".dbf");
    if (temporary.empty()) return fail("écriture impossible dans " + path.parent_path().string());
    // The temporary is only reserved by name; it is removed so that DBFCreateEx makes the file
    // itself.
    fs::remove(temporary);
    DBFHandle h = DBFCreateEx(temporary.c_str(), kWindowsAnsiCodePage);
    if (!h) return fail("création impossible de " + temporary.string());
    bool ok = true, hasMemo = false;
    for (const DbfField& f : table.fields) {
        ok = ok && DBFAddNativeFieldType(h, f.name.c_str(), f.type, f.width, f.decimals) >= 0;
        hasMemo = hasMemo || f.type == 'M';
    }
    // Block 0 of the memo file is reserved for its header, so the first memo goes at block 1.
    std::string memo(kBlock, '\0');
    for (std::size_t r = 0; ok && r < table.rows.size(); ++r) {
        const int row = static_cast<int>(r);
        for (std::size_t i = 0; ok && i < table.fields.size(); ++i) {
            const std::string& value = encoded[r][i];
            const DbfField& f = table.fields[i];
            if (f.type == 'M') {
                std::string block;
                if (!value.empty()) {
                    const std::size_t at = memo.size() / kBlock;
                    memo += value;
                    memo += "\x1a\x1a";
                    // Rounds the memo file up to whole blocks. Example: 512 bytes plus a 10-byte
                    // text and two 0x1A bytes gives 524, rounded to 1024; the text's block number
                    // "1" is then padded on the left with spaces to the field width.
                    memo.resize((memo.size() + kBlock - 1) / kBlock * kBlock, '\0');
                    block = std::to_string(at);
                    block.insert(0, static_cast<std::size_t>(std::max(0, f.width - static_cast<int>(block.size()))), ' ');
                }
                // An empty memo leaves the field blank and counts as written whatever shapelib
                // returns.
                ok = DBFWriteStringAttribute(h, row, static_cast<int>(i), block.c_str()) != 0 || block.empty();
            } else if (value.empty() && f.type != 'C') {
                ok = DBFWriteNULLAttribute(h, row, static_cast<int>(i)) != 0;
            } else if (f.type == 'D') {
                // shapelib formats a date field as a number: its eight digits go in as they are.
                ok = DBFWriteAttributeDirectly(h, row, static_cast<int>(i), const_cast<char*>(value.c_str())) != 0;
            } else {
                ok = DBFWriteStringAttribute(h, row, static_cast<int>(i), value.c_str()) != 0;
            }
        }
    }
    DBFClose(h);
    // On any failure only the temporary is removed; the existing table stays untouched.
    if (!ok) {
        fs::remove(temporary);
        return fail("écriture impossible de " + path.string());
    }
    std::vector<PendingFile> files{{temporary, path}};
    if (hasMemo) {
        // dBase III with memo: version byte 0x83; the memo file's block 0
        // holds the next free block.
        std::fstream f(temporary, std::ios::in | std::ios::out | std::ios::binary);
        // Byte 0 is patched after DBFClose, once shapelib has written the whole header.
        f.seekp(0);
        f.put(static_cast<char>(0x83));
        f.close();
        const std::uint32_t next = static_cast<std::uint32_t>(memo.size() / kBlock);
        // Writes the next free block count, little-endian, into the first four bytes of block 0.
        for (int k = 0; k < 4; ++k) memo[static_cast<std::size_t>(k)] = static_cast<char>((next >> (8 * k)) & 0xFF);
        memo[16] = 0x03;
        const fs::path memoTarget = MemoPathOf(path);
        const fs::path memoTemporary = NewTemporaryFile(memoTarget, ".dbt");
        if (memoTemporary.empty() || !WriteWholeFile(memoTemporary, memo)) {
            fs::remove(temporary);
            if (!memoTemporary.empty()) fs::remove(memoTemporary);
            return fail("écriture impossible de " + memoTarget.string());
        }
        files.push_back({memoTemporary, memoTarget});
    }
    // On failure every temporary listed in files is removed, including the memo file's.
    if (!FlushFile(temporary)) {
        for (const auto& p : files) fs::remove(p.temporary);
        return fail("écriture impossible de " + path.string());
    }
    // Both files are renamed over their targets only here, after each has been written.
    return CommitFiles(files, error);
}

}  // namespace almavor
