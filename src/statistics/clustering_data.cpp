/*
 * Turns the chosen table columns into the sample-by-parameter matrix the clustering reads, and
 * supplies random teaching data, sample names and the parameter line. read_clustering_data goes
 * column by column, then analysis by analysis. It picks the field through field_text and reads its
 * value through read_cell_value, and it stops at the first value that cannot enter a distance.
 */
#include "statistics/clustering_data.h"

#include <algorithm>
#include <cmath>

#include "statistics/cell_value.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {

// The text of field k (from 1) of a cell, trimmed; empty when the cell has fewer fields.
std::string_view field_text(std::string_view cell, int k) {
    // Each pass drops one field and its bar: with k = 2, "1.5|0.07" leaves "0.07".
    for (int i = 1; i < k; ++i) {
        const auto bar = cell.find('|');
        if (bar == std::string_view::npos) return {};
        cell.remove_prefix(bar + 1);
    }
    return first_field(cell);
}

}  // namespace

ClusteringReading read_clustering_data(const AnalysisTable& table, std::vector<int> columns) {
    // Out-of-range columns are dropped, then sorting and removing repeats keeps each parameter
    // once and in table order, so headings and matrix columns line up.
    std::erase_if(columns, [&](int c) { return c < 0 || c >= table.column_count(); });
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    const int ca = table.column_of("Ca"), sio2 = table.column_of("SiO2");
    const int n = table.analysis_count(), p = static_cast<int>(columns.size());

    ClusteringInput input{DataMatrix(n, p), {}};
    for (int c : columns) input.headings.emplace_back(table.cell(c, 0));
    for (int j = 0; j < p; ++j) {
        const int c = columns[static_cast<std::size_t>(j)];
        // Field 2 is read only when a Ca column exists and c lies from it to the SiO2 column
        // inclusive.
        const int k = ca >= 0 && c >= ca && c <= sio2 ? 2 : 1;
        for (int i = 0; i < n; ++i) {
            // Row 0 holds the heading, so analysis i sits in table row i + 1, which is also the
            // row reported when reading stops.
            const std::string_view text = field_text(table.cell(c, i + 1), k);
            const CellValue v = read_cell_value(text);
            // "<0.5" or "n.a." has no place in a distance: reading 0.5 or 0 would move the sample.
            if (v.kind == CellValue::Kind::text || v.kind == CellValue::Kind::below_limit || !std::isfinite(v.value))
                return {std::nullopt, UnreadableValue{i + 1, std::string(trim(table.cell(c, 0))), std::string(text)}};
            input.data.at(i, j) = v.value;
        }
    }
    return {std::move(input), std::nullopt};
}

DataMatrix random_samples(int samples, int parameters, std::mt19937& generator) {
    // Negative counts give an empty matrix.
    DataMatrix data(std::max(samples, 0), std::max(parameters, 0));
    std::uniform_int_distribution<int> small(0, 99), large(0, 999);
    for (int i = 0; i < data.samples; ++i) {
        // Every third parameter, from the first, takes 0..9.9 in steps of 0.1; the others take
        // 0..99.9.
        for (int j = 0; j < data.parameters; ++j) data.at(i, j) = (j % 3 == 0 ? small(generator) : large(generator)) / 10.0;
    }
    return data;
}

std::vector<std::string> sample_names(int samples) {
    std::vector<std::string> names;
    for (int i = 1; i <= samples; ++i) names.push_back("e" + std::to_string(i));
    return names;
}

std::string parameters_line(const std::vector<std::string>& headings, const MessageCatalogue& messages) {
    constexpr int parameters_word = 1333;
    std::string line = std::to_string(headings.size()) + messages.message(parameters_word) + " ";
    for (std::size_t i = 0; i < headings.size(); ++i) line += (i ? " , " : "") + headings[i];
    return line;
}

}  // namespace quelvane
