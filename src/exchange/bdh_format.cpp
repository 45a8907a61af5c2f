/*
 * Keeps the settings file's six keys, reads the formatting workbook's sections and turns an
 * analysis table into the lines of the three semicolon-separated files. read_bdh_fields scans
 * lines with key_value, and write_bdh_fields writes the same keys back as "key = value", which
 * key_value reads again. parse_bdh_formatting finds each section by the marker in a row's first
 * cell. bdh_lines then walks the table's analyses: the headers come from the formatting and the
 * contributor and validator lines from the fields, and every data field goes through joined and so
 * through bdh_field's quoting.
 */
#include "exchange/bdh_format.h"

#include <algorithm>
#include <cctype>

#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// Keys are matched by prefix on each normalised line, case included, so a settings line must begin
// with exactly this spelling.
constexpr std::string_view description_key = "fichier de description";
constexpr std::string_view prefix_key = "nom du fichier de sortie CSV";
constexpr std::string_view directory_key = "repertoire de sortie";
constexpr std::string_view contributors_key = "mail contributeur(s)";
constexpr std::string_view validators_key = "mail validateur(s)";
constexpr std::string_view site_key = "site NAME";

// Tabs and semicolons become blanks, so a line saved by a spreadsheet as "site NAME;=;X" reads
// like "site NAME = X".
std::string normalised(std::string_view line) {
    std::string text(line);
    for (char& c : text)
        if (c == '\t' || c == ';') c = ' ';
    return std::string(trim(text));
}

// The first line that starts with the key decides, even when it has no "=": the value is then
// empty and later lines are not looked at. The value runs from after the first run of "=" to the
// next "=" or the end, so "site NAME == Lez = x" gives "Lez"; with no second "=", substr clamps
// the oversized count to the rest of the line.
std::string key_value(const std::vector<std::string>& lines, std::string_view key) {
    for (const auto& line : lines) {
        const std::string text = normalised(line);
        if (!text.starts_with(key)) continue;
        const auto first = text.find('=');
        if (first == std::string::npos) return {};
        auto start = first + 1;
        while (start < text.size() && text[start] == '=') ++start;  // a doubled "=" counts as one
        return std::string(trim(std::string_view(text).substr(start, text.find('=', start) - start)));
    }
    return {};
}

// The text before the first "|", trimmed on both sides: " 12,5 | mg " gives "12,5".
std::string first_field(std::string_view cell) {
    const std::string_view text = trim(cell);
    return std::string(trim(text.substr(0, text.find('|'))));
}

// A negative column reads as empty without asking the table.
std::string cell_of(const AnalysisTable& table, int column, int row) {
    return column < 0 ? std::string() : first_field(table.cell(column, row));
}

// Sheet rows may be ragged; a cell past the end of its row or below the last row reads as empty,
// which is also what ends a section.
std::string cell_at(const std::vector<std::vector<std::string>>& rows, std::size_t row, std::size_t column) {
    if (row >= rows.size() || column >= rows[row].size()) return {};
    return rows[row][column];
}

// "9" -> "09", "" -> "00": the hour or minute of the "Heure" and "Minute" columns.
std::string two_digits(std::string_view cell) {
    // Only the leading digits count, and the last two are kept: "9h" gives "09", "123" gives "23".
    std::string digits;
    for (const char c : trim(cell)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        digits.push_back(c);
    }
    if (digits.empty()) return "00";
    if (digits.size() == 1) digits.insert(0, "0");
    return digits.substr(digits.size() - 2);
}

// "9:30", "9:30:00" or "09:30:00.000" as "09:30:00"; nothing when it is not a time.
std::optional<std::string> clock_time(std::string_view text) {
    // Each ":" opens a new part; a "." is taken only once the seconds part has begun and ends the
    // scan, and any other character rejects the text, so "9.5" gives nothing.
    std::vector<std::string> parts(1);
    for (const char c : trim(text)) {
        if (c == ':') parts.emplace_back();
        else if (c == '.' && parts.size() == 3) break;  // fractions of a second
        else if (std::isdigit(static_cast<unsigned char>(c))) parts.back().push_back(c);
        else return std::nullopt;
    }
    // Hours and minutes are required and seconds optional; each part needs one or two digits, so
    // "9:30" becomes "09:30:00", while "" and "123:00" give nothing.
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string part = i < parts.size() ? parts[i] : "00";
        if (part.empty() || part.size() > 2) return std::nullopt;
        out += (i ? ":" : "") + (part.size() == 1 ? "0" + part : part);
    }
    return out;
}

// "2/6/2015" as "02/06/2015"; any other date as it is written.
std::string padded_date(std::string_view text) {
    // Only digits and "/" are accepted; any other character, as in "2015-06-02", returns the text
    // unchanged.
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == '/') parts.emplace_back();
        else if (std::isdigit(static_cast<unsigned char>(c))) parts.back().push_back(c);
        else return std::string(text);
    }
    // Day and month must each have one or two digits; the year is kept whatever its length.
    if (parts.size() != 3 || parts[0].empty() || parts[1].empty() || parts[0].size() > 2 || parts[1].size() > 2)
        return std::string(text);
    for (std::size_t i = 0; i < 2; ++i)
        if (parts[i].size() == 1) parts[i].insert(0, "0");
    return parts[0] + "/" + parts[1] + "/" + parts[2];
}

// As many semicolons as the header has, so a contributor or blank line has the header's field
// count: a 13-column header with 12 semicolons pads with 12.
std::string semicolons(const std::string& header) {
    return std::string(static_cast<std::size_t>(std::count(header.begin(), header.end(), ';')), ';');
}

// Every field passes through bdh_field before the ";" joins, so a value holding ";" cannot shift
// the columns.
std::string joined(std::initializer_list<std::string> fields) {
    std::string line;
    bool first = true;
    for (const auto& f : fields) {
        if (!first) line += ';';
        line += bdh_field(f);
        first = false;
    }
    return line;
}

}  // namespace

// Nothing only when the file cannot be read; otherwise each key goes to key_value over the same
// lines, in the member order of BdhFields.
std::optional<BdhFields> read_bdh_fields(const std::filesystem::path& file) {
    const auto lines = read_text_lines(file);
    if (!lines) return std::nullopt;
    return BdhFields{key_value(*lines, description_key), key_value(*lines, prefix_key),
                     key_value(*lines, directory_key),   key_value(*lines, contributors_key),
                     key_value(*lines, validators_key),  key_value(*lines, site_key)};
}

// A value holding "=" reads back only up to it, since key_value stops at the next "=".
bool write_bdh_fields(const std::filesystem::path& file, const BdhFields& f) {
    const auto line = [](std::string_view key, const std::string& value) { return std::string(key) + " = " + value; };
    return write_text_lines(file, {line(description_key, f.description_file), line(prefix_key, f.output_prefix),
                                   line(directory_key, f.output_dir), line(contributors_key, f.contributors),
                                   line(validators_key, f.validators), line(site_key, f.site)});
}

std::optional<BdhFormatting> parse_bdh_formatting(const std::vector<std::vector<std::string>>& rows, std::string& missing) {
    // Only the first row whose trimmed first cell begins with the marker counts, so a repeated
    // marker later in the sheet is ignored.
    const auto marker_row = [&](std::string_view marker) -> std::optional<std::size_t> {
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (!rows[r].empty() && trim(rows[r][0]).starts_with(marker)) return r;
        return std::nullopt;
    };
    const auto table = marker_row("#TABLEAU");
    if (!table) {
        missing = "#TABLEAU";
        return std::nullopt;
    }
    BdhFormatting formatting;
    formatting.parameter_header = rows[*table];
    // Parameter rows run until the first row with an empty first cell; each is padded or cut to
    // seven cells, so bdh_lines may read q[1] to q[6] without a size check.
    for (std::size_t r = *table + 1; r < rows.size() && !trim(cell_at(rows, r, 0)).empty(); ++r) {
        std::vector<std::string> parameter;
        for (std::size_t c = 0; c < 7; ++c) parameter.push_back(cell_at(rows, r, c));
        formatting.parameters.push_back(std::move(parameter));
    }
    // Headers sit at fixed offsets from their markers: the chemical header on the "#MESURES" row,
    // the sampling header four rows below "#ECHANTILLONS", and the discharge header two rows below
    // "#DEBITS" with its method one row lower in the second column. An absent marker leaves its
    // strings empty.
    if (const auto r = marker_row("#MESURES")) formatting.chemical_header = cell_at(rows, *r, 0);
    if (const auto r = marker_row("#ECHANTILLONS")) formatting.sampling_header = cell_at(rows, *r + 4, 0);
    if (const auto r = marker_row("#DEBITS")) {
        formatting.discharge_header = cell_at(rows, *r + 2, 0);
        formatting.discharge_method = cell_at(rows, *r + 3, 1);
    }
    if (const auto r = marker_row("#ALTITUDES")) {
        // The altitude pairs are trimmed because bdh_lines compares them with a trimmed point
        // name.
        for (std::size_t a = *r + 1; a < rows.size() && !trim(cell_at(rows, a, 0)).empty(); ++a)
            formatting.altitudes.emplace_back(std::string(trim(cell_at(rows, a, 0))), std::string(trim(cell_at(rows, a, 1))));
    }
    return formatting;
}

// Example: "2/6/2015 0:00:00" with Heure "9" and Minute "5" splits at the blank, pads the date to
// "02/06/2015", and since its time is midnight takes "09:05:00" from the two other cells.
BdhMoment bdh_moment(std::string_view date_cell, std::string_view hour_cell, std::string_view minute_cell) {
    const std::string_view text = trim(date_cell);
    std::string_view date = text, time;
    // "2015-06-02T10:30:00", "2/6/2015 9:30:00": the date, then its time.
    if (const auto t = text.find('T'); t == 10 && text.size() > 10) {
        date = text.substr(0, 10);
        time = text.substr(11);
    } else if (const auto blank = text.find(' '); blank != std::string_view::npos) {
        date = trim(text.substr(0, blank));
        time = trim(text.substr(blank + 1));
    }
    BdhMoment moment{padded_date(date), {}};
    const auto clock = clock_time(time);
    // A midnight or unreadable time in the date cell counts as no time, so the hour and minute
    // cells are used instead.
    if (clock && *clock != "00:00:00") moment.time = *clock;
    else moment.time = two_digits(hour_cell) + ":" + two_digits(minute_cell) + ":00";
    return moment;
}

std::string bdh_field(std::string_view text) {
    // Text without a separator, quote or line break is left as is; otherwise the quotes are
    // doubled and the whole is quoted, so a"b;c becomes "a""b;c".
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string bdh_value(std::string_view cell) {
    std::string value = first_field(cell);
    std::string lower;
    for (const char c : value) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // The placeholders are compared with the whole first field lowered, so "N.D." and "NA" also
    // give an empty value, which bdh_lines takes as no measurement.
    if (lower == "n.a." || lower == "n.a" || lower == "n,a," || lower == "na" || lower == "nd" || lower == "n.d.") return {};
    // Decimal commas become points: "12,5" gives "12.5".
    for (char& c : value)
        if (c == ',') c = '.';
    return value;
}

std::string bdh_period(std::string_view text) {
    std::string digits;
    for (const char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits.push_back(c);
    // Only eight- or six-digit results get a hyphen after the fourth digit, so "2014/2015" gives
    // "2014-2015"; any other length comes back as bare digits.
    if (digits.size() == 8 || digits.size() == 6) digits.insert(4, "-");
    return digits;
}

std::string bdh_chemical_name(std::string_view prefix) { return std::string(prefix) + "_chemical_analysis(13col).CSV"; }
std::string bdh_sampling_name(std::string_view prefix) { return std::string(prefix) + "_sampling(15col).CSV"; }
std::string bdh_discharge_name(std::string_view prefix) { return std::string(prefix) + "_debits(6col).CSV"; }

BdhFiles bdh_lines(const AnalysisTable& table, const BdhFormatting& formatting, const BdhFields& fields,
                   std::string_view source_name) {
    const std::string source(source_name);
    // A heading the table lacks leaves a negative column, which cell_of reads as empty cells, so a
    // table without "Débit" writes no discharge data lines.
    const int name_column = table.column_of("Nom");
    const int label_column = table.column_of("Libellé");
    const int date_column = table.column_of("Date");
    const int hour_column = table.column_of("Heure");
    const int minute_column = table.column_of("Minute");
    const int discharge_column = table.column_of("Débit");
    const auto moment_of = [&](int row) {
        return bdh_moment(cell_of(table, date_column, row), cell_of(table, hour_column, row),
                          cell_of(table, minute_column, row));
    };

    BdhFiles files;
    const std::string chemical_s = semicolons(formatting.chemical_header);
    // The chemical and sampling files open with five lines (contributors, a blank row, validators,
    // a blank row and the header); the discharge file has three lines and no validator line.
    files.chemical = {fields.contributors + chemical_s, chemical_s, fields.validators + chemical_s, chemical_s,
                      formatting.chemical_header};
    // Parameters whose trimmed heading names no table column are dropped; the pointers lead into
    // `formatting`, which outlives this call.
    std::vector<std::pair<int, const std::vector<std::string>*>> parameters;
    for (const auto& p : formatting.parameters) {
        const int column = table.column_of(trim(p[0]));
        if (column >= 0) parameters.emplace_back(column, &p);
    }
    const std::string sampling_s = semicolons(formatting.sampling_header);
    files.sampling = {fields.contributors + sampling_s, sampling_s, fields.validators + sampling_s, sampling_s,
                      formatting.sampling_header};
    const std::string discharge_s = semicolons(formatting.discharge_header);
    files.discharges = {fields.contributors + discharge_s, discharge_s, formatting.discharge_header};

    for (int r = 1; r <= table.analysis_count(); ++r) {
        const std::string name = cell_of(table, name_column, r);
        const std::string label = cell_of(table, label_column, r);
        // One 13-field chemical line per parameter with a measured value; empty or placeholder
        // values write nothing, so an analysis may have no chemical line at all.
        for (const auto& [column, p] : parameters) {
            const std::string value = bdh_value(table.cell(column, r));
            if (value.empty()) continue;
            const auto& q = *p;
            files.chemical.push_back(joined({fields.site, name, label, q[1], value, q[2], q[3], "", q[4], q[5], q[6], source, ""}));
        }
        std::string altitude;
        // The first altitude whose point equals the trimmed name wins; with no match the altitude
        // field stays empty.
        for (const auto& [point, height] : formatting.altitudes)
            if (point == trim(name)) {
                altitude = height;
                break;
            }
        const BdhMoment moment = moment_of(r);
        // Each analysis gives exactly one 15-field sampling line, whatever its values.
        files.sampling.push_back(joined({fields.site, name, altitude, "ground gallery", "0", "0", label, "water", moment.date,
                                         moment.time, "manual", "", "", "", source}));
        const std::string discharge = bdh_value(cell_of(table, discharge_column, r));
        // Only analyses with a discharge value get a 6-field discharge line, and discharge_lines
        // counts these apart from the three header lines.
        if (!discharge.empty()) {
            files.discharges.push_back(
                joined({fields.site, name, moment.date, moment.time, formatting.discharge_method, discharge}));
            ++files.discharge_lines;
        }
    }
    return files;
}

}  // namespace quelvane
