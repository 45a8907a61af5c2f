#pragma once
// Small analysis tables for the Schoeller-Berkaloff, Stiff and Stabler tests: every cell is read as
// it stands in every unit, so the values a test writes are the values the pass draws.

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "diagrams/piper_quantities.h"
#include "diagrams/recorded_picture.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"

namespace quelvane {
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace quelvane

namespace quelvane::analyses_test {

using Sample = std::map<std::string, std::string>;

inline AnalysisTable table_of(const std::vector<Sample>& samples) {
    AnalysisTable table;
    table.set_analysis_count(static_cast<int>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i)
        for (const auto& [heading, value] : samples[i])
            table.set_cell(table.column_of(heading), static_cast<int>(i) + 1, value);
    return table;
}

// Cells as they stand in every unit; one meq/L weighs what `weights` says (1 for the others).
struct CellsAsTheyStand final : QuantityReader {
    explicit CellsAsTheyStand(const AnalysisTable& t, std::map<std::string, double> w = {}) : table(t), weights(std::move(w)) {}
    double value(std::string_view heading, int row, QuantityUnit) const override {
        const int column = table.column_of(heading);
        return column < 0 ? 0 : to_number(table.cell(column, row));
    }
    double mg_per_meq(std::string_view heading) const override {
        const auto it = weights.find(std::string(heading));
        return it == weights.end() ? 1 : it->second;
    }
    const AnalysisTable& table;
    std::map<std::string, double> weights;
};

// A catalogue whose message n reads "message n", except the texts given.
inline MessageCatalogue catalogue_with(const std::map<int, std::string>& texts) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 1200; ++n) {
        const auto it = texts.find(n);
        lines.push_back(std::to_string(n) + " " + (it == texts.end() ? "message " + std::to_string(n) : it->second));
    }
    MessageCatalogue catalogue;
    catalogue.load_lines(lines, true);
    return catalogue;
}

inline std::vector<const Record*> records_with_text(const RecordedPicture& picture, std::string_view text) {
    std::vector<const Record*> found;
    for (const Record* r : picture.records_of(RecordKind::text))
        if (r->text == text) found.push_back(r);
    return found;
}

inline bool has_line(const RecordedPicture& picture, Point from, Point to) {
    for (const Record* r : picture.records_of(RecordKind::line))
        if ((r->points[0] == from && r->points[1] == to) || (r->points[0] == to && r->points[1] == from)) return true;
    return false;
}

inline Point centre_of(const Record& ellipse) {
    return {(ellipse.points[0].x + ellipse.points[1].x) / 2, (ellipse.points[0].y + ellipse.points[1].y) / 2};
}

}  // namespace quelvane::analyses_test
