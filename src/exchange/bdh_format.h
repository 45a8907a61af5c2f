#pragma once
// The pieces of the BDH+ export that are plain data: the six fields kept in "oreHplus.ini", the
// sections of the formatting workbook supplied by the database, the date and time of an
// analysis, and the lines of the three semicolon-separated files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/analysis_table.h"

namespace quelvane {

inline constexpr std::string_view bdh_settings_file = "oreHplus.ini";

struct BdhFields {
    std::string description_file;  // "fichier de description": the formatting workbook's name
    std::string output_prefix;     // "nom du fichier de sortie CSV"
    std::string output_dir;        // "repertoire de sortie"
    std::string contributors;      // "mail contributeur(s)"
    std::string validators;        // "mail validateur(s)"
    std::string site;              // "site NAME"
    friend bool operator==(const BdhFields&, const BdhFields&) = default;
};

// Each field from the first line whose text (tabs and semicolons as blanks, trimmed) begins with
// its key: the second "="-separated field, trimmed. A key that is missing reads as empty; the
// file is never changed by reading. Nothing when the file cannot be read.
std::optional<BdhFields> read_bdh_fields(const std::filesystem::path& file);
// The six lines "key = value". False when the file could not be written (the old one stays).
bool write_bdh_fields(const std::filesystem::path& file, const BdhFields& fields);

// What the formatting workbook's first sheet gives.
struct BdhFormatting {
    std::vector<std::string> parameter_header;               // the "#TABLEAU" line
    std::vector<std::vector<std::string>> parameters;        // its rows: heading, then columns 2 to 7
    std::string chemical_header, sampling_header, discharge_header, discharge_method;
    std::vector<std::pair<std::string, std::string>> altitudes;  // point name, altitude
};

// Reads the sections from the sheet's rows of cells. A section starts on the row whose first cell
// begins with its marker and ends before the next row whose first cell is empty. Nothing, and the
// missing marker in `missing`, when there is no "#TABLEAU".
std::optional<BdhFormatting> parse_bdh_formatting(const std::vector<std::vector<std::string>>& rows, std::string& missing);

// Date and time of an analysis in the forms the database takes: the date as the cell gives it
// (day and month on two digits when written d/m/y), the time as hh:mm:ss. The time comes from the
// "Date" cell when it holds one other than midnight, else from the "Heure" and "Minute" cells.
struct BdhMoment {
    std::string date, time;
};
BdhMoment bdh_moment(std::string_view date_cell, std::string_view hour_cell, std::string_view minute_cell);

// A field of a semicolon-separated line: quoted when it holds ";", a double quote or a line break.
std::string bdh_field(std::string_view text);
// A measured value: the cell's first field with "," as "."; empty for "n.a." and the like.
std::string bdh_value(std::string_view cell);

// The digits of a text written as a period ("2014-2015" for 20142015, "2014-15" for 201415).
std::string bdh_period(std::string_view text);

struct BdhFiles {
    std::vector<std::string> chemical, sampling, discharges;
    int discharge_lines = 0;  // data lines of the discharge file
};

// The three files' lines for the table. `source` is the name of the file last opened.
BdhFiles bdh_lines(const AnalysisTable& table, const BdhFormatting& formatting, const BdhFields& fields,
                   std::string_view source);

// File names in the output folder.
std::string bdh_chemical_name(std::string_view prefix);
std::string bdh_sampling_name(std::string_view prefix);
std::string bdh_discharge_name(std::string_view prefix);

}  // namespace quelvane
