// Reading workbooks back with LibreOffice in headless mode, as a user's
// spreadsheet program would: every sheet converted to CSV (cells as shown),
// and the parts of the .xlsx file (a zip) listed with unzip.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace almavor::testing {

using CsvRows = std::vector<std::vector<std::string>>;

inline std::string Quoted(const std::filesystem::path& path) {
    std::string out = "'";
    for (char c : path.string()) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// Converts every sheet of a workbook to CSV files in outDir
// ("<name>-<sheet>.csv"); returns false when LibreOffice failed.
inline bool ConvertSheetsToCsv(const std::filesystem::path& workbook, const std::filesystem::path& outDir) {
    std::filesystem::create_directories(outDir);
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("lo_workbooks_" + std::to_string(::getpid()));
    // Separator ",", quote '"', UTF-8, cells as shown, every sheet (-1).
    const std::string command = "soffice -env:UserInstallation=file://" + profile.string() +
                                " --headless --convert-to "
                                "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1' "
                                "--outdir " + Quoted(outDir) + " " + Quoted(workbook) + " >/dev/null 2>&1";
    const bool converted = std::system(command.c_str()) == 0;
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
    return converted;
}

inline CsvRows ReadCsv(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    CsvRows rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        any = true;
        if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            any = false;
        } else {
            field += c;
        }
    }
    if (any) {
        row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

// The CSV of one sheet after ConvertSheetsToCsv.
inline CsvRows SheetCsv(const std::filesystem::path& workbook, const std::filesystem::path& outDir,
                        const std::string& sheet) {
    return ReadCsv(outDir / (workbook.stem().string() + "-" + sheet + ".csv"));
}

// The names of the parts inside an .xlsx file.
inline std::string ZipListing(const std::filesystem::path& workbook) {
    return CommandOutput("unzip -Z1 " + Quoted(workbook) + " 2>/dev/null");
}

inline std::string ZipPart(const std::filesystem::path& workbook, const std::string& part) {
    return CommandOutput("unzip -p " + Quoted(workbook) + " " + Quoted(part) + " 2>/dev/null");
}

// The row whose first cell is `first`, or null.
inline const std::vector<std::string>* RowStartingWith(const CsvRows& rows, const std::string& first) {
    for (const auto& row : rows)
        if (!row.empty() && row[0] == first) return &row;
    return nullptr;
}

}  // namespace almavor::testing
