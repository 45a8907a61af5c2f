/*
 * Writes and reads the Korjinski mineral grid as tab-separated lines, each row followed by its
 * field colour. mineral_file_lines builds the lines that write_mineral_file saves.
 * read_mineral_file checks the heading line, splits every line up to "~" into cells, turns decimal
 * commas into points in the number columns, parses the colours and pads the colour list with the
 * defaults. On both sides colour entry k belongs to grid row k + 1; the heading row gets no entry
 * when read and white when written.
 */
#include "diagrams/korjinski_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "diagrams/korjinski_minerals.h"
#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// The first line need only contain this text, so extra text around it is accepted; the closing "n"
// heading is not required.
constexpr std::string_view required_headings = "minéral\t(x)\tformule\tlgK(25)\tlgK(50)\tlgK(100)\tlgK(150)\tlgK(200)\tlgK(250)\tX\tY";
constexpr std::string_view end_line = "~";

// Keeps empty fields and always returns at least one part: "a\t\tb" gives "a", "" and "b", and a
// trailing separator gives an empty last part.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string colour_text(Rgb colour) {
    char text[32];
    // %3d pads with spaces, not zeros: a blue of 5 is written "#  5#", and component trims those
    // spaces when reading.
    std::snprintf(text, sizeof text, "#%3d#%3d#%3d#", colour.r, colour.g, colour.b);
    return text;
}

std::uint8_t component(std::string_view text) {
    const std::string_view digits = trim(text);
    int value = 0;
    // When the text holds no number the value stays 0; a negative value clamps to 0 and 300 clamps
    // to 255.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// The log K columns, the name position and the row number hold numbers.
bool numeric_column(int column) { return column >= mineral_first_log_k_column; }

}  // namespace

std::vector<std::string> mineral_file_lines(const MineralFileContents& table) {
    std::vector<std::string> lines;
    const Grid& g = table.minerals;
    for (int r = 0; r < g.row_count(); ++r) {
        std::string line;
        // Every line has twelve cells even when the grid has fewer columns; the missing cells are
        // written empty.
        for (int c = 0; c < static_cast<int>(mineral_headings.size()); ++c) {
            if (c > 0) line += '\t';
            if (c < g.column_count()) line += g.cell(c, r);
        }
        const auto k = static_cast<std::size_t>(r - 1);
        // r == 0 is tested first because r - 1 would wrap to the largest size_t there; rows past
        // the colour list get white.
        const Rgb colour = r == 0 || k >= table.colours.size() ? white : table.colours[k];
        lines.push_back(line + '\t' + colour_text(colour));
    }
    return lines;
}

bool write_mineral_file(const std::filesystem::path& path, const MineralFileContents& table) {
    return write_text_lines(path, mineral_file_lines(table));
}

MineralFileRead read_mineral_file(const std::filesystem::path& path) {
    MineralFileRead result;
    const auto lines = read_text_lines(path);
    if (!lines) return result;
    // With no readable file the default status "missing" is returned; an empty file or a first
    // line lacking the headings gives wrong_first_line.
    if (lines->empty() || lines->front().find(required_headings) == std::string::npos) {
        result.status = MineralFileStatus::wrong_first_line;
        if (!lines->empty()) result.first_line = lines->front();
        return result;
    }
    const int columns = static_cast<int>(mineral_headings.size());
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : *lines) {
        if (trim(line) == end_line) break;
        rows.push_back(split(line, '\t'));
    }
    Grid& grid = result.table.minerals;
    grid = Grid(columns, static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& fields = rows[r];
        for (int c = 0; c < columns && c < static_cast<int>(fields.size()); ++c) {
            std::string cell = fields[static_cast<std::size_t>(c)];
            // Only data rows are converted, so "1,5" in a log K column becomes "1.5" while
            // formulas keep their commas, as in "NaAlSi2O6,H2O".
            if (r > 0 && numeric_column(c)) std::replace(cell.begin(), cell.end(), ',', '.');
            grid.set_cell(c, static_cast<int>(r), std::move(cell));
        }
        if (r == 0) continue;
        Rgb colour = white;
        if (fields.size() > static_cast<std::size_t>(columns)) {
            // "#255#217#150#" splits into "", "255", "217", "150" and "", so the components are
            // parts 1 to 3; a short or absent thirteenth field leaves white.
            const auto parts = split(fields[static_cast<std::size_t>(columns)], '#');
            if (parts.size() >= 4) colour = {component(parts[1]), component(parts[2]), component(parts[3])};
        }
        result.table.colours.push_back(colour);
    }
    // The colours past the rows read keep the defaults, so that rows added later have one.
    const auto defaults = default_field_colours();
    // Padding starts at the index already filled: with 10 rows read, entries 10 onward are
    // defaults[10] onward, not a restart from defaults[0].
    for (std::size_t k = result.table.colours.size(); k < defaults.size(); ++k) result.table.colours.push_back(defaults[k]);
    result.status = MineralFileStatus::read;
    return result;
}

std::filesystem::path with_mineral_file_extension(const std::filesystem::path& chosen) {
    const std::string name = chosen.filename().string();
    // Any dot in the file name counts, so "kor.v2" is kept as it is while "kor1" becomes
    // "kor1.txt".
    if (name.find('.') != std::string::npos) return chosen;
    std::filesystem::path path = chosen;
    path += ".txt";
    return path;
}

}  // namespace quelvane
