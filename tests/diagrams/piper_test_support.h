#pragma once
// A small analysis table for the Piper and ternary tests: the ion cells hold meq/L directly (the
// reader returns every cell as it stands), so the expected percentages are computed by hand.

#include <map>
#include <ostream>
#include <optional>
#include <string>

#include "diagrams/piper_drawing.h"
#include "diagrams/recorded_picture.h"
#include "workspace/cell_text.h"

namespace quelvane {
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace quelvane

namespace quelvane::piper_test {

struct CellsAsTheyStand final : QuantityReader {
    explicit CellsAsTheyStand(const AnalysisTable& t) : table(t) {}
    double value(std::string_view heading, int row, QuantityUnit) const override {
        return to_number(table.cell(table.column_of(heading), row));
    }
    const AnalysisTable& table;
};

using Sample = std::map<std::string, std::string>;

inline AnalysisTable table_of(const std::vector<Sample>& samples) {
    AnalysisTable table;
    table.set_analysis_count(static_cast<int>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        table.set_cell(table.column_of("Groupe"), static_cast<int>(i) + 1, "1");
        for (const auto& [heading, value] : samples[i])
            table.set_cell(table.column_of(heading), static_cast<int>(i) + 1, value);
    }
    return table;
}

// Ca 2, Mg 1, Na 1 | HCO3 2, Cl 1, SO4 1: 25 % / 25 % in both triangles with the first options.
inline Sample mixed_water() {
    return {{"Nom", "mixte"}, {"Ca", "2"}, {"Mg", "1"}, {"Na", "1"}, {"HCO3", "2"}, {"Cl", "1"}, {"SO4", "1"}};
}
// Only NaCl: the bottom-right corners and the diamond's right vertex.
inline Sample brine() { return {{"Nom", "saumure"}, {"Na", "3"}, {"Cl", "3"}}; }

// Everything one pass needs, with circles as symbols (their records give the centre exactly),
// no legend and no labels unless a test asks for them.
struct PiperFixture {
    explicit PiperFixture(const std::vector<Sample>& samples) : table(table_of(samples)), reader(table) {
        settings.show_legend = false;
        settings.label_choice = LabelChoice::rien;
        set_style("1", "Polyg.", "0");
    }
    void set_style(const std::string& group, std::string_view heading, std::string value) {
        settings.style_grid.set_cell(settings.style_grid.find_column(heading), std::stoi(group), std::move(value));
    }
    PassReport draw(int width = 1000, OutputMode mode = OutputMode::file) {
        picture = RecordedPicture({width, width});
        return draw_piper(picture, mode, width, width, settings, inputs());
    }
    PiperInputs inputs() const { return {table, reader, colours, messages, ternary, {}}; }

    // Centres of the circle records of the pass, in drawing order.
    std::vector<Point> circle_centres() const {
        std::vector<Point> centres;
        for (const Record* r : picture.records_of(RecordKind::ellipse))
            centres.push_back({(r->points[0].x + r->points[1].x) / 2, (r->points[0].y + r->points[1].y) / 2});
        return centres;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Record* r : picture.records_of(RecordKind::text)) out.push_back(r->text);
        return out;
    }

    AnalysisTable table;
    CellsAsTheyStand reader;
    PiperSettings settings;
    TernarySettings ternary;
    GroupColourTable colours = default_group_colours();
    MessageCatalogue messages;
    RecordedPicture picture;
};

}  // namespace quelvane::piper_test
