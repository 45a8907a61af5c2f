#include "workspace/table_text.h"

#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

constexpr int ryznar_parts = 4;

// The fields of a line, as views into it.
void split_tabs(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return;
        start = tab + 1;
    }
}

std::vector<std::string_view> split_tabs(std::string_view line) {
    std::vector<std::string_view> fields;
    split_tabs(line, fields);
    return fields;
}

// Heading fields grouped into columns: the four parts of the Ryznar heading make one column.
struct HeadingLayout {
    std::vector<std::string> headings;
    int ryznar = -1;  // index in `headings`, -1 when absent
    int age = -1;     // "age3H"
};

HeadingLayout layout_of(const std::vector<std::string_view>& fields) {
    const auto ryznar = split_tabs(ryznar_heading());
    HeadingLayout layout;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        bool joined = i + ryznar.size() <= fields.size();
        for (std::size_t k = 0; joined && k < ryznar.size(); ++k) joined = trim_blanks(fields[i + k]) == ryznar[k];
        if (joined && layout.ryznar < 0) {
            layout.ryznar = static_cast<int>(layout.headings.size());
            layout.headings.push_back(ryznar_heading());
            i += ryznar.size() - 1;
        } else {
            if (trim_blanks(fields[i]) == "age3H" && layout.age < 0) layout.age = static_cast<int>(layout.headings.size());
            layout.headings.emplace_back(fields[i]);
        }
    }
    return layout;
}

// The computed cells that hold tabs of their own: the Ryznar/Langelier cell (four parts) and the
// tritium age (piston and exponential ages). A line carries each as one field when it is empty,
// as all its parts when it is filled; the count of surplus fields tells which. The cells are
// views into the line: a cell of several parts is the run of the line they span, tabs included.
void cells_of(std::string_view line, const HeadingLayout& layout, std::vector<std::string_view>& fields) {
    split_tabs(line, fields);
    const auto columns = layout.headings.size();
    if (fields.size() <= columns) return;
    const std::size_t surplus = fields.size() - columns;
    const bool ryznar_filled = layout.ryznar >= 0 && (surplus == ryznar_parts - 1 || surplus == ryznar_parts);
    const bool age_filled = layout.age >= 0 && (surplus == 1 || surplus == ryznar_parts);
    auto rejoin = [&](std::size_t at, int parts) {
        const auto last = fields[at + static_cast<std::size_t>(parts) - 1];
        fields[at] = std::string_view(fields[at].data(), static_cast<std::size_t>(last.data() + last.size() - fields[at].data()));
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                     fields.begin() + static_cast<std::ptrdiff_t>(at) + parts);
    };
    // The later column first, so that the earlier one's place is still right.
    const auto ryznar = static_cast<std::size_t>(layout.ryznar), age = static_cast<std::size_t>(layout.age);
    const bool ryznar_first = layout.ryznar < layout.age;
    if (ryznar_first) {
        if (age_filled) rejoin(age + (ryznar_filled ? ryznar_parts - 1 : 0), 2);
        if (ryznar_filled) rejoin(ryznar, ryznar_parts);
    } else {
        if (ryznar_filled) rejoin(ryznar + (age_filled ? 1 : 0), ryznar_parts);
        if (age_filled) rejoin(age, 2);
    }
}

bool blank_line(const std::string& line) {
    for (char c : line) {
        if (c != ' ' && c != '\t') return false;
    }
    return true;
}

}  // namespace

std::string read_table_text(const std::vector<std::string>& lines, AnalysisTable& table) {
    std::size_t first = 0;
    while (first < lines.size() && blank_line(lines[first])) ++first;
    if (first == lines.size()) return "no heading line";
    const auto layout = layout_of(split_tabs(lines[first]));

    std::vector<const std::string*> data;
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        if (!blank_line(lines[i])) data.push_back(&lines[i]);
    }
    if (data.size() > static_cast<std::size_t>(max_analyses)) {
        return std::to_string(data.size()) + " analyses: more than " + std::to_string(max_analyses);
    }

    const bool creating = table.create_missing_columns();
    table.set_create_missing_columns(true);
    std::vector<int> target;
    for (const auto& heading : layout.headings) target.push_back(table.find_column(heading));
    table.set_create_missing_columns(creating);

    table.set_analysis_count(static_cast<int>(data.size()));
    std::vector<std::string_view> cells;
    for (int r = 1; r <= table.analysis_count(); ++r) {
        // Rows the table held before lose their cells; the usual fresh rows are empty already.
        for (int c = 0; c < table.column_count(); ++c) {
            if (!table.cell(c, r).empty()) table.set_cell(c, r, {});
        }
        cells_of(*data[static_cast<std::size_t>(r - 1)], layout, cells);
        for (std::size_t k = 0; k < cells.size() && k < target.size(); ++k) table.set_cell(target[k], r, cells[k]);
    }
    return {};
}

TableTextFields::TableTextFields(const std::string& heading_line) {
    const auto layout = layout_of(split_tabs(heading_line));
    headings_ = layout.headings;
    ryznar_ = layout.ryznar;
    age_ = layout.age;
}

std::vector<std::string> TableTextFields::operator()(const std::string& line) const {
    std::vector<std::string_view> cells;
    if (ryznar_ < 0 && age_ < 0) {
        split_tabs(line, cells);
        return {cells.begin(), cells.end()};
    }
    const HeadingLayout layout{headings_, ryznar_, age_};
    cells_of(line, layout, cells);
    std::vector<std::string> fields;
    fields.reserve(cells.size() + ryznar_parts);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (static_cast<int>(c) == ryznar_) {
            auto parts = split_tabs(cells[c]);
            parts.resize(ryznar_parts);
            fields.insert(fields.end(), parts.begin(), parts.end());
        } else if (static_cast<int>(c) == age_) {
            fields.emplace_back(cells[c].substr(0, cells[c].find('\t')));
        } else {
            fields.emplace_back(cells[c]);
        }
    }
    return fields;
}

std::string read_table_file(const std::filesystem::path& path, AnalysisTable& table) {
    bool last_line_ended = true;
    const auto lines = read_text_lines(path, &last_line_ended);
    if (!lines) return "cannot read " + path.string();
    if (!last_line_ended) {
        return path.string() + ": the file ends in the middle of line " + std::to_string(lines->size()) +
               ": it was cut short";
    }
    AnalysisTable read = table;
    if (auto error = read_table_text(*lines, read); !error.empty()) return path.string() + ": " + error;
    table = std::move(read);
    return {};
}

namespace {

void append_row(std::string& out, const AnalysisTable& table, int row) {
    for (int c = 0; c < table.column_count(); ++c) {
        if (c) out += '\t';
        out += table.cell(c, row);
    }
}

}  // namespace

bool write_table_text(const std::filesystem::path& path, const AnalysisTable& table) {
    // A computed table of 10 500 analyses is some 25 MB of text: it is built once, in its final
    // size, and converted to the file's encoding where it stands.
    std::size_t size = 0;
    for (int c = 0; c < table.column_count(); ++c)
        for (int r = 0; r <= table.analysis_count(); ++r) size += table.cell(c, r).size() + 2;
    std::string text;
    text.reserve(size);
    for (int r = 0; r <= table.analysis_count(); ++r) {
        append_row(text, table, r);
        text += "\r\n";
    }
    convert_to_windows1252(text);
    return write_file_atomically(path, text);
}

}  // namespace quelvane
