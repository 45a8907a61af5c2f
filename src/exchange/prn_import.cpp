/*
 * Imports a PRN file into a copy of the analysis table, which replaces the table only when at
 * least one sample was read and none too many. The file's lines are read first. The last line is
 * set aside if it has no line end. When dilutions are listed at the end, the factors after the
 * "dilutions" line are collected. The first line decides between the tab-separated and the
 * comma-separated layout. A metal heading line starts a section in PrnReader, which sets the
 * target column. Each following line goes to tab_sample or quoted_sample. The reader shares a row
 * count and a per-section sample counter across the sections.
 */
#include "exchange/prn_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "exchange/heading_text.h"
#include "exchange/import_values.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// Messages of the PRN import.
constexpr int no_dilutions_line = 1308, no_dilutions_line2 = 1309, dilutions_read = 1310, tab_separated = 1311,
              no_analysis_read = 1312;

// The metals of the instrument and the table column each one fills.
std::optional<std::string> metal_column(std::string_view metal) {
    // Linear search over the seven pairs. Fe fills "Fe(II)". A nullopt result is also how heading
    // lines are told apart from sample lines.
    static const std::array<std::pair<std::string_view, std::string_view>, 7> metals = {
        {{"Na", "Na"}, {"K", "K"}, {"Mg", "Mg"}, {"Ca", "Ca"}, {"Fe", "Fe(II)"}, {"Mn", "Mn"}, {"Sr", "Sr"}}};
    for (const auto& [name, column] : metals) {
        if (metal == name) return std::string(column);
    }
    return std::nullopt;
}

// Items of a comma-separated line whose texts are in double quotes.
std::vector<std::string> quoted_items(std::string_view line) {
    std::vector<std::string> items;
    std::string item;
    bool quoted = false;
    // Quotes toggle the quoted state and are dropped, and only commas outside quotes split. For
    // example, "","","Ca" gives the three items "", "" and "Ca".
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            items.push_back(item);
            item.clear();
        } else {
            item.push_back(c);
        }
    }
    // The final item is always pushed, so an empty line gives one empty item.
    items.push_back(item);
    return items;
}

std::vector<std::string> tab_items(std::string_view line) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        // Splits on every tab and keeps empty fields, so "a\t\tb" gives "a", "" and "b".
        const auto tab = line.find('\t', start);
        items.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return items;
        start = tab + 1;
    }
}

bool is_calibration(std::string_view label) {
    const auto upper = upper_text(trim(label));
    // The search for TALON starts at index 1, so a label counts for TALON only when TALON appears
    // somewhere after its first character.
    return upper == "ET" || starts_with(upper, "DIST") || starts_with(upper, "RESLOP") ||
           (upper.size() > 1 && upper.find("TALON", 1) != std::string::npos) || upper == "CAL ZERO" ||
           starts_with(upper, "STANDARD");
}

std::string item(const std::vector<std::string>& items, std::size_t k) {
    // An index past the end gives an empty string instead of failing.
    return k < items.size() ? std::string(trim(items[k])) : std::string();
}

class PrnReader {
public:
    PrnReader(AnalysisTable& table, const PrnOptions& options)
        : table_(table), options_(options), number_column_(table.column_of("n")), name_column_(table.column_of("Nom")),
          group_column_(table.column_of("Groupe")) {}

    void start_section(std::string_view metal) {
        // Both callers pass only names that metal_column accepted, so the dereference has a value.
        // The sample counter is reset: in the tab layout, the k-th sample of every section maps to
        // row k, and in the comma layout, to listed dilution k.
        column_ = table_.column_of(*metal_column(metal));
        // Each metal is recorded once, in the order it is first seen.
        if (std::find(metals_.begin(), metals_.end(), std::string(metal)) == metals_.end()) metals_.emplace_back(metal);
        section_sample_ = 0;
    }
    // column_ stays -1 until the first heading, so sample lines before it are ignored.
    bool in_section() const { return column_ >= 0; }

    // A sample of the tab-separated layout: the k-th of a section goes to row k.
    void tab_sample(const std::vector<std::string>& items) {
        const auto name = item(items, 2);
        const auto upper = upper_text(name);
        // These standard lines are skipped before the counter moves, so they take no row.
        if (upper == "CAL ZERO" || starts_with(upper, "STANDARD") || contains(upper, "RESLOP")) return;
        const int row = ++section_sample_;
        if (row > max_analyses) {
            too_many_ = true;
            return;
        }
        // A row is created only when this section has more samples than any earlier one. The
        // section that creates a row gives it its name.
        if (row > rows_) {
            rows_ = row;
            table_.set_analysis_count(rows_);
            table_.set_cell(number_column_, row, sample_number_text(row));
            table_.set_cell(name_column_, row, name);
        }
        // In later sections, the k-th sample must have row k's name. For example, if Na lists A,B
        // and K lists A,C, then C's K value is dropped.
        if (trim(table_.cell(name_column_, row)) != name) return;
        write_value(row, items, name, 1);
    }

    // A line of the comma-separated layout.
    void quoted_sample(const std::vector<std::string>& items, const std::vector<double>& listed_dilutions) {
        // A line needs at least five items to be read.
        if (items.size() <= 4) return;
        const auto label = item(items, 2);
        const bool calibration = is_calibration(label);
        std::string group;
        // With samples_only, calibration lines are dropped and every sample gets group "1".
        // Otherwise, a calibration gets one more than the number read from field 2 of its label,
        // and other samples get an empty group.
        if (options_.reading == PrnOptions::Reading::samples_only) {
            if (calibration) return;
            group = "1";
        } else if (calibration) {
            const auto second = field(label + " ", 2, ' ');
            group = std::to_string(static_cast<int>(to_number(second)) + 1);
        }
        std::string name = label;
        // The name is cut at the separator unless precision mode is set. For example, with
        // separator "/", "P12/10" gives the name "P12".
        if (options_.calculation != PrnOptions::Calculation::without_dilution_precision) {
            const auto cut = label.find(options_.dilution_separator);
            if (cut != std::string::npos) name = std::string(trim(label.substr(0, cut)));
        }
        int row = 0;
        // Only samples_only reuses a row by name. In the other mode every accepted line takes a
        // new row, even across sections.
        if (options_.reading == PrnOptions::Reading::samples_only) {
            if (const auto found = rows_named_.find(name); found != rows_named_.end()) row = found->second;
        }
        if (row == 0) {
            // The check comes before the increment, so at most max_analyses rows are made.
            if (rows_ >= max_analyses) {
                too_many_ = true;
                return;
            }
            row = ++rows_;
            rows_named_[name] = row;
            table_.set_analysis_count(rows_);
            table_.set_cell(number_column_, row, sample_number_text(row));
            table_.set_cell(name_column_, row, name);
            table_.set_cell(group_column_, row, group);
        }
        // Every accepted line counts, including one that reuses a row. This keeps the index into
        // the listed dilutions in step with the lines.
        ++section_sample_;
        double factor = 1;
        // With listed dilutions, the k-th line of each section takes the k-th factor, or 1 past
        // the list's end. Otherwise the factor is the number after the separator, when is_number
        // accepts it, truncated to an integer: "P12/2.5" gives 2.
        if (options_.dilutions_at_end) {
            const auto k = static_cast<std::size_t>(section_sample_ - 1);
            if (k < listed_dilutions.size()) factor = listed_dilutions[k];
        } else if (const auto cut = label.find(options_.dilution_separator); cut != std::string::npos) {
            const auto after = label.substr(cut + options_.dilution_separator.size());
            if (is_number(after)) factor = static_cast<int>(to_number(after));
        }
        // The line's factor is multiplied by the global dilution read from the options text. For
        // example, 10 times "2" gives 20.
        write_value(row, items, label, factor * to_number(options_.global_dilution));
    }

    int rows() const { return rows_; }
    // More samples than the table holds: the file cannot be imported.
    bool too_many() const { return too_many_; }
    const std::vector<std::string>& metals() const { return metals_; }

private:
    void write_value(int row, const std::vector<std::string>& items, std::string_view, double factor) {
        // The value comes from item 6 for absorbance and from item 3 otherwise.
        const auto text = item(items, options_.absorbance ? 6 : 3);
        // The dilution factor goes twelve columns to the right of the metal's column.
        const int factor_column = column_ + 12;
        if (options_.calculation == PrnOptions::Calculation::with_dilution) {
            // "OVER" or an empty value clears the cell, but the factor is still written below.
            if (upper_text(text) == "OVER" || text.empty()) {
                table_.set_cell(column_, row, "");
            } else {
                double value = to_number(text);
                const bool any = options_.reading == PrnOptions::Reading::samples_and_standards;
                // With samples_and_standards, every value is scaled, negatives included. Otherwise
                // only non-negative values are scaled and negatives become "0". Absorbance values
                // are never scaled. For example, 0.123 times 20 gives 2.46, which fixed_text then
                // formats.
                if ((value >= 0 || any) && !options_.absorbance) value *= factor;
                table_.set_cell(column_, row, value < 0 && !any ? "0" : fixed_text(4, 3, value));
            }
            table_.set_cell(factor_column, row, number_text(factor));
            return;
        }
        // Without dilution, the file's text is stored unscaled. "OVER" becomes empty, and a
        // negative becomes "0" unless reading absorbance.
        std::string stored = upper_text(text) == "OVER" ? std::string() : text;
        if (!options_.absorbance && to_number(stored) < 0) stored = "0";
        table_.set_cell(column_, row, stored);
        const bool precision = options_.calculation == PrnOptions::Calculation::without_dilution_precision;
        // The factor column copies item 8 in precision mode and item 5 otherwise, as text.
        table_.set_cell(factor_column, row, item(items, precision ? 8 : 5));
    }

    AnalysisTable& table_;
    const PrnOptions& options_;
    // Found once: growing the table by a row makes every lookup by heading rebuild its index.
    const int number_column_, name_column_, group_column_;
    int column_ = -1;
    int rows_ = 0;
    int section_sample_ = 0;
    bool too_many_ = false;
    std::unordered_map<std::string, int> rows_named_;  // the row of each sample name, found at once
    std::vector<std::string> metals_;
};

}  // namespace

PrnResult import_prn_file(AnalysisTable& table, const std::filesystem::path& file, const PrnOptions& options,
                          ImportServices& services) {
    PrnResult result;
    bool last_line_ended = true;
    auto lines = read_text_lines(file, &last_line_ended);
    if (!lines) {
        result.status = ImportStatus::refused;
        result.message = file.string();
        services.dialogs.show_message(result.message);
        return result;
    }
    // A last line without its line end was cut short: its value may have lost digits.
    std::string cut_line;
    // The cut line is kept out of the parsing and reported only once samples have been read.
    if (!last_line_ended && !lines->empty()) {
        cut_line = std::move(lines->back());
        lines->pop_back();
    }
    std::vector<double> dilutions;
    std::size_t end = lines->size();
    if (options.dilutions_at_end) {
        // Only a line that trims to exactly "dilutions" counts. Lines from it on are not parsed as
        // samples, and each non-empty line after it is read as a factor.
        const auto at = std::find_if(lines->begin(), lines->end(), [](const std::string& l) { return trim(l) == "dilutions"; });
        // Without that line, a message is shown and every line is parsed. The list stays empty, so
        // every factor is 1.
        if (at == lines->end()) {
            services.dialogs.show_message(services.messages.message(no_dilutions_line) + " \n" +
                                          services.messages.message(no_dilutions_line2));
        } else {
            end = static_cast<std::size_t>(at - lines->begin());
            for (auto line = at + 1; line != lines->end(); ++line) {
                if (!trim(*line).empty()) dilutions.push_back(to_number(*line));
            }
            // A first value of 1955 is dropped, which shifts the remaining factors down to index
            // 0.
            if (!dilutions.empty() && dilutions.front() == 1955) dilutions.erase(dilutions.begin());
            services.dialogs.show_message(std::to_string(dilutions.size()) + services.messages.message(dilutions_read) + " ");
        }
    }

    // All changes go to a copy, so every early return leaves `table` as it was.
    AnalysisTable work = table;
    work.initialise_columns();
    PrnReader reader(work, options);
    // The layout is decided from the first line alone.
    const bool tabs = !lines->empty() && lines->front().find('\t') != std::string::npos;
    if (tabs) services.dialogs.show_message(services.messages.message(tab_separated));
    for (std::size_t i = 0; i < end && !reader.too_many(); ++i) {
        const auto& line = (*lines)[i];
        if (tabs) {
            std::string blanks = line;
            std::replace(blanks.begin(), blanks.end(), '\t', ' ');
            // In the tab layout, a line that is exactly a metal name, once tabs become blanks and
            // it is trimmed, starts a section.
            if (metal_column(trim(blanks))) {
                reader.start_section(trim(blanks));
            } else if (reader.in_section()) {
                reader.tab_sample(tab_items(line));
            }
            continue;
        }
        // Only the comma layout stops at a line starting with DILUTION, in any case, even when no
        // dilutions are listed at the end.
        if (starts_with(upper_text(line), "DILUTION")) break;
        const auto items = quoted_items(line);
        // A heading looks like "","","Na": three items, the first two empty, the third a metal,
        // and the raw text holds the empty quoted field.
        if (items.size() == 3 && trim(items[0]).empty() && trim(items[1]).empty() && metal_column(trim(items[2])) &&
            line.find(",\"\",\"") != std::string::npos) {
            reader.start_section(trim(items[2]));
        } else if (reader.in_section()) {
            reader.quoted_sample(items, dilutions);
        }
    }
    if (reader.too_many()) {
        result.status = ImportStatus::refused;
        // The message gives max_analyses + 1, the first count that is refused.
        result.message = services.messages.message(974) + std::to_string(max_analyses + 1) + "\n" +
                         services.messages.message(975);
        services.dialogs.show_message(result.message);
        return result;
    }
    // No sample was read: the status stays nothing and the table is left unchanged.
    if (reader.rows() == 0) {
        result.message = services.messages.message(no_analysis_read);
        services.dialogs.show_message(result.message);
        return result;
    }
    if (!cut_line.empty()) {
        // Reports how many lines were kept and quotes the last of them.
        result.incomplete = file.string() + "\n" + services.messages.message(1141) + " " +
                            std::to_string(lines->size()) + " <" + lines->back() + ">";
        services.dialogs.show_message(result.incomplete);
    }
    work.set_analysis_count(reader.rows());
    // The rebuilt copy replaces the table only here, after all checks passed, and the rebuild is
    // announced after the swap.
    table = std::move(work);
    table.announce_rebuilt();
    result.status = ImportStatus::imported;
    result.analyses = reader.rows();
    result.metals = reader.metals();
    // The calculation pass runs only when one is set.
    if (services.calculation_pass) services.calculation_pass();
    return result;
}

}  // namespace quelvane
