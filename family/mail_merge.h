// The mailing: a letter model merged with the rows of a register table.
//
// A model is a text file "model*.txt" of the program folder. A field marker
// is "<@" + a field name of the table + ">" (or "<@DATE>", today's date);
// the name is matched without regard to case, so "<@nom>" is filled like
// "<@NOM>". In a letter the titles are spelled out ("M", "M." and "Mr" give
// "Monsieur", "Mme" "Madame", "Mle" "Mademoiselle"), the notes keep their
// characters 30 to 129 (the first 29 hold the dates the register wrote) and
// dates read day/month/year.
//
// The rows merged are those whose next anniversary (ACT_CV_N) falls in the
// period: from a start date to the start date + n days (0..30).
//
// Letters are plain text files "<first 5 letters of NOM>_<PRE>.txt" in
// FMAIL/<Hebrew year>/ of the program folder (created when missing). The
// name keeps only the characters of a safe file name; a namesake gets "_2",
// "_3"... so no letter ever replaces another.
//
// The maintenance listings of any table (one line per row) are here too.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "date_checks.h"
#include "dbase_file.h"
#include "family_rules.h"

namespace almavor {

inline constexpr int kMailingDefaultDays = 15;
inline constexpr int kMailingMaxDays = 30;

// "DATE" and then the table's fields, in their order.
std::vector<std::string> MergeFieldNames(const DbfTable& table);

// The text a field of a row puts in a letter (see above); "DATE" is today.
std::string MergeValue(const DbfTable& table, std::size_t row, std::string_view field, const CivilDate& today);

// The model with every marker of a known field replaced by the row's value.
// Markers naming no field are left as they are.
std::string MergeLetter(std::string_view model, const DbfTable& table, std::size_t row, const CivilDate& today);

// What "Insérer un champ dans le texte" puts at the caret: " <@FIELD>".
std::string FieldMarker(std::string_view field);

// Normalises the period's start as typed: a day past the month's end is the
// 1st of the next month, a month past 12 January of the next year.
CivilDate NormalisedPeriodStart(CivilDate typed);

// The rows whose ACT_CV_N is within start .. start + days, by the date of
// their next anniversary (rows of one date in table order); every row, in
// table order, when withoutDate.
std::vector<std::size_t> MailingSelection(const DbfTable& table, const CivilDate& start, int days,
                                          bool withoutDate);

// A row's line in the selection list: NOM + " " + PRE, cut to 30 characters.
std::string SelectionLine(const DbfTable& table, std::size_t row);
// A saved letter's line in "Liste des personnes": the first 5 letters of
// NOM, "_", the first letter of PRE, five blanks, NOM, a blank, PRE.
std::string SavedPersonLine(const DbfTable& table, std::size_t row);

// program folder / FMAIL / <Hebrew year>.
std::filesystem::path MailingFolder(const std::filesystem::path& programFolder, int hebrewYear);

// The safe stem of a letter: first 5 letters of NOM + "_" + PRE.
std::string LetterStem(std::string_view surname, std::string_view firstName);

// Writes a letter in the folder (created when missing) under a free name;
// returns the file written, empty with a message on failure.
std::filesystem::path SaveLetter(const std::filesystem::path& folder, std::string_view surname,
                                 std::string_view firstName, std::string_view text, std::string* error = nullptr);

// A field's text as the listings show it (dates day/month/year).
std::string FieldText(const DbfTable& table, std::size_t row, std::size_t field);

// "Lister le contenu", "Enregistrer toutes la base dans un fichier txt":
// one line per row, the fields joined by blanks; with tabs for the
// spreadsheet ("Enregistrer tous les champs pour une utilisation sous excel").
std::vector<std::string> TableLines(const DbfTable& table, char separator);

// "Enregistrer les champs sélectionnés": per row, each chosen field followed
// by a tab, in the table's order. With no field chosen, the default fields
// N, NOM, PRE, CHEZ, PAYS, ACT_CV_N, ACT_CV_LT, ACT_HB_LT and the notes
// (characters 30 to 79 of NOTES when it begins with a weekday, else whole).
std::vector<std::string> SelectedFieldLines(const DbfTable& table, const std::vector<std::string>& chosen);
// The fields chosen in config.dta: those whose key "Table1" + field is "true".
std::vector<std::string> ChosenFields(const DbfTable& table, const std::filesystem::path& configFile);

}  // namespace almavor
