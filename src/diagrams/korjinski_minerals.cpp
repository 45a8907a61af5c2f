/*
 * Holds the built-in mineral table and default field colours, reads element counts and log K
 * values out of the mineral grid, and picks the stable mineral at a point of the activity plane.
 * mineral_records turns grid rows into records, with element_count supplying the atom counts;
 * ratios_at builds the five ratios for a plane point, and stable_mineral compares the taken
 * records there. sort_minerals and toggle_mineral edit the grid in place, so records read before
 * such an edit no longer match it and must be read again.
 */
#include "diagrams/korjinski_minerals.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <random>

#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// One built-in row: taken becomes the "x" flag, and the six log K texts fill the temperature
// columns in order.
struct BuiltInMineral {
    const char* name;
    bool taken;
    const char* formula;
    std::array<const char*, 6> log_k;
};

// Some formulas are written "AI" (A and I), "OlO" or "Ol2" (the letter l) and "H20" (zero): the
// counts follow the texts as they stand, so phlogopite counts no aluminium.
constexpr BuiltInMineral built_in_minerals[] = {
    {"diaspore", false, "AlOOH", {"-15.30", "-14.34", "-13.00", "-12.16", "-11.65", "-11.37"}},
    {"kaolinite", true, "Al2Si2O5(OH)4", {"-39.16", "-36.44", "-32.43", "-29.75", "-27.94", "-26.74"}},
    {"pyrophyllite", false, "Al2Si4O10(OH)2", {"-45.81", "-42.62", "-37.89", "-34.70", "-32.52", "-31.04"}},
    {"analcime", false, "NaAlSi2O6,H2O", {"-15.98", "-14.86", "-13.22", "-12.12", "-11.40", "-10.93"}},
    {"albite", true, "NaAlSi3O8", {"-19.98", "-18.52", "-16.36", "-14.90", "-13.90", "-13.23"}},
    {"muscovite", true, "KAl3Si3O10(OH)2", {"-52.31", "-48.53", "-43.05", "-39.47", "-37.14", "-35.66"}},
    {"microcline", true, "KAlSi3O8", {"-22.62", "-20.84", "-18.17", "-16.36", "-15.09", "-14.24"}},
    {"montmorillonite-A", false, "(HNaK)0.14Mg0.45Fe0.33Al1.47Si3.82O10(OH)2", {"-29.68", "?", "?", "?", "?", "?"}},
    {"quartz", true, "SiO2", {"-4.00", "-3.66", "-3.12", "-2.72", "-2.41", "-2.16"}},
    {"calcédoine", false, "SiO2", {"-3.71", "-3.39", "-2.89", "-2.51", "-2.22", "-1.99"}},
    {"silice amorphe", true, "SiO2", {"-2.71", "-2.52", "-2.22", "-1.99", "-1.81", "-1.66"}},
    {"gibbsite", false, "Al(OH)3", {"-15.23", "-14.13", "-12.52", "-11.45", "-10.75", "-10.30"}},
    {"phlogopite", false, "KMg3AISi3O10(OH)2", {"14.63", "12.60", "9.24", "6.54", "4.28", "2.34"}},
    {"chlorite", false, "Mg5Al2Si3OlO(OH)8", {"16.16", "12.95", "7.60", "3.24", "-0.43", "-3.61"}},
    {"chrysotile", false, "Mg3Si2O5(OH)4", {"32.20", "29.33", "24.71", "21.13", "18.29", "15.95"}},
    {"talc", false, "Mg3Si4O10(OH)2", {"21.37", "18.93", "13.08", "12.18", "9.93", "8.11"}},
    {"laumontite", false, "CaAl2Si4Ol2,H20", {"-30.36", "-28.77", "-26.04", "-24.30", "-23.22", "-22.58"}},
    {"margarite", false, "CaAl4Si2O10(OH)2", {"-52.05", "-49.29", "-45.67", "-43.74", "-42.90", "-42.76"}},
    {"prehnite", false, "Ca2Al2Si3O10(OH)2", {"-11.24", "-10.84", "-10.56", "-10.75", "-11.22", "-11.88"}},
    {"wairakite", false, "CaAl2Si4Ol2,2H2O", {"-27.28", "-26.07", "-24.50", "-23.69", "-23.38", "-23.39"}},
    {"zoïsite", false, "Ca2Al3Si3Ol2(OH)", {"-25.48", "-24.52", "-23.55", "-23.43", "-23.84", "-24.58"}},
    {"anhydrite", false, "CaSO4", {"4.36", "4.55", "5.32", "6.39", "7.61", "8.91"}},
    {"gypse", false, "CaSO4,2H2O", {"-4.58", "-4.62", "-4.85", "-5.20", "-5.61", "-6.05"}},
    {"calcite", false, "CaCO3", {"-8.48", "-8.66", "-9.27", "-10.16", "-11.29", "-12.64"}},
    {"aragonite", false, "CaCO3", {"-8.34", "-8.54", "-9.17", "-10.08", "-11.23", "-12.59"}},
    {"dolomite", false, "CaMg(CO3)2", {"2.49", "1.63", "0.02", "-1.48", "-2.87", "-4.18"}},
    {"fluorine", false, "CaF2", {"-10.97", "-10.68", "-10.41", "-10.43", "-10.63", "-10.93"}},
    {"barytine", false, "BaSO4", {"-9.93", "-9.67", "-9.67", "-10.11", "-10.81", "-11.65"}},
    {"célestite", false, "SrSO4", {"-6.48", "-6.59", "-7.18", "-8.05", "-9.08", "-10.17"}},
    {"amorphe", false, "Fe(OH)3", {"3.28", "?", "?", "?", "?", "?"}},
    {"goethite", false, "FeOOH", {"0.59", "-0.27", "-1.65", "-2.71", "-3.54", "-4.22"}},
    {"pyrrhotite", false, "FeS", {"-3.56", "-3.48", "-3.72", "-4.15", "-4.80", "?"}},
    {"blende", false, "ZnS", {"-12.01", "-11.44", "-10.73", "-10.33", "-10.24", "?"}},
    {"illite", false, "K0.6Mg0.25Al2.3Si3.5O10(OH)2", {"-40.267", "?", "?", "?", "?", "?"}},
    {"Montmorillonite-Ca", false, "Ca0.165Al2.33Si3.67O10(OH)2", {"-45.027", "?", "?", "?", "?", "?"}},
    {"Halite", false, "NaCl", {"1.582", "?", "?", "?", "?", "?"}},
    {"Montmorillonite-BelleFourche", false, "(HNaK)0.09Mg0.29Fe0.24Al1.57Si3.93O10(OH)2", {"-34.913", "?", "?", "?", "?", "?"}},
    {"Montmorillonite-Aberdeen", false, "(HNaK)0.14Mg0.45Fe0.33Al1.47Si3.82O10(OH)2", {"-29.688", "?", "?", "?", "?", "?"}},
    {"Kmica", false, "KAl3Si3O10(OH)2", {"12.703", "?", "?", "?", "?", "?"}},
    {"Dolomite(d)", false, "CaMg(CO3)2", {"-16.54", "?", "?", "?", "?", "?"}},
    {"Dolomite", false, "CaMg(CO3)2", {"-17.09", "?", "?", "?", "?", "?"}},
    {"anorthite", false, "CaAl2Si2O8", {"24.94", "?", "?", "?", "?", "?"}},
};

// Entry k is for mineral row k + 1; some values repeat, so different minerals can share a field
// colour.
constexpr Rgb fixed_field_colours[] = {
    {255, 217, 150}, {150, 255, 217}, {255, 255, 150}, {217, 217, 250}, {255, 217, 250}, {255, 180, 217},
    {217, 255, 255}, {10, 217, 255},  {150, 255, 217}, {255, 255, 217}, {230, 217, 255}, {255, 200, 150},
    {150, 255, 200}, {255, 255, 150}, {200, 200, 250}, {255, 200, 250}, {255, 100, 150}, {150, 255, 255},
    {10, 200, 255},  {150, 255, 200}, {255, 255, 200}, {230, 200, 255}, {255, 217, 150}, {150, 255, 217},
    {255, 255, 150}, {217, 217, 250}, {255, 217, 250}, {255, 180, 217}, {217, 255, 255}, {10, 217, 255},
    {150, 255, 217}, {255, 255, 217}, {230, 217, 255}, {200, 117, 255}};

// The seed of the colours past the fixed ones: any fixed value keeps the pictures reproducible.
constexpr unsigned field_colour_seed = 1955;

// Both the value given to ratios left off the axes and the least Q a mineral needs to count as
// stable.
constexpr double practically_zero = 1e-20;

std::string lower_ascii(std::string_view text) {
    std::string lower(text);
    // The cast keeps bytes above 127, such as those of "é", from reaching std::tolower as negative
    // values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

Grid make_mineral_grid() {
    const int count = static_cast<int>(std::size(built_in_minerals));
    // One row more than the table for the headings, so built-in mineral i sits at row i + 1; the X
    // and Y cells are not set here.
    Grid grid(static_cast<int>(mineral_headings.size()), count + 1);
    for (std::size_t c = 0; c < mineral_headings.size(); ++c)
        grid.set_cell(static_cast<int>(c), 0, std::string(mineral_headings[c]));
    for (int r = 1; r <= count; ++r) {
        const BuiltInMineral& m = built_in_minerals[r - 1];
        grid.set_cell(mineral_name_column, r, m.name);
        // A blank, not an empty string, marks a mineral as not taken; readers compare the trimmed
        // cell with "x".
        grid.set_cell(mineral_flag_column, r, m.taken ? "x" : " ");
        grid.set_cell(mineral_formula_column, r, m.formula);
        for (int t = 0; t < 6; ++t) grid.set_cell(mineral_first_log_k_column + t, r, m.log_k[static_cast<std::size_t>(t)]);
        // The number moves with its row in sort_minerals, so for the built-in grid, a numeric
        // ascending sort on this column restores the table order.
        grid.set_cell(mineral_number_column, r, std::to_string(r));
    }
    return grid;
}

std::vector<Rgb> default_field_colours() {
    std::vector<Rgb> colours(std::begin(fixed_field_colours), std::end(fixed_field_colours));
    std::mt19937 generator(field_colour_seed);
    std::uniform_int_distribution<int> component(0, 254);
    // Fills up to mineral_capacity (100), so 66 colours are drawn after the 34 fixed ones.
    while (colours.size() < static_cast<std::size_t>(mineral_capacity)) {
        // Three draws per colour, in red, green, blue order; changing the number or order of draws
        // changes every later random colour.
        const auto r = static_cast<std::uint8_t>(component(generator));
        const auto g = static_cast<std::uint8_t>(component(generator));
        const auto b = static_cast<std::uint8_t>(component(generator));
        colours.push_back({r, g, b});
    }
    return colours;
}

double element_count(std::string_view formula, std::string_view element) {
    const auto at = formula.find(element);
    if (element.empty() || at == std::string_view::npos) return 0;
    std::size_t start = at + element.size();
    // A ')' met before any '(' means the symbol is inside a group whose count follows it: in
    // "(HNaK)0.14Mg0.45…", Na reads 0.14. In "Al2Si2O5(OH)4" the next bracket is '(', so Si reads
    // the 2 right after it.
    const auto bracket = formula.find_first_of("()", start);
    if (bracket != std::string_view::npos && formula[bracket] == ')') start = bracket + 1;
    std::size_t end = start;
    while (end < formula.size() && (std::isdigit(static_cast<unsigned char>(formula[end])) || formula[end] == '.')) ++end;
    // No digits after the symbol, as with Na in "NaAlSi3O8" or Al in "Al(OH)3", counts one atom.
    if (end == start) return 1;
    double count = 0;
    std::from_chars(formula.data() + start, formula.data() + end, count);
    return count;
}

std::vector<MineralRecord> mineral_records(const Grid& minerals) {
    std::vector<MineralRecord> records;
    // Row 0 holds the headings and rows past 100 are left out; a grid with no rows gives last = −1
    // and no records.
    const int last = std::min(minerals.row_count() - 1, mineral_capacity);
    for (int r = 1; r <= last; ++r) {
        MineralRecord m;
        m.row = r;
        // Only an exact "x" after trimming marks a mineral as taken; "X" does not.
        m.taken = trim(minerals.cell(mineral_flag_column, r)) == "x";
        const std::string_view formula = minerals.cell(mineral_formula_column, r);
        m.si = element_count(formula, "Si");
        m.al = element_count(formula, "Al");
        m.na = element_count(formula, "Na");
        m.k = element_count(formula, "K");
        m.ca = element_count(formula, "Ca");
        m.mg = element_count(formula, "Mg");
        for (int t = 0; t < 6; ++t) {
            const std::string_view cell = trim(minerals.cell(mineral_first_log_k_column + t, r));
            // Cells such as "?" leave the value empty, so stable_mineral skips that mineral at
            // that temperature.
            if (is_number(cell)) m.log_k[static_cast<std::size_t>(t)] = to_number(cell);
        }
        records.push_back(m);
    }
    return records;
}

RatioValues ratios_at(KorjinskiRatio x_ratio, KorjinskiRatio y_ratio, KorjinskiRatio z_ratio, double x, double y,
                      double z) {
    RatioValues ratios;
    // The indices follow the enum order, which the terms of stable_mineral's Q assume: 0 silica, 1
    // Na, 2 K, 3 Ca, 4 Mg.
    ratios.fill(practically_zero);
    ratios[static_cast<std::size_t>(x_ratio)] = x;
    ratios[static_cast<std::size_t>(y_ratio)] = y;
    ratios[static_cast<std::size_t>(z_ratio)] = z;
    return ratios;
}

std::optional<std::size_t> stable_mineral(const std::vector<MineralRecord>& records, int temperature,
                                          const RatioValues& ratios) {
    std::optional<std::size_t> best;
    double best_q = 0;
    // Out-of-range temperatures clamp to the ends: 7 reads the 250 °C column, and −1 reads the 25
    // °C one.
    const auto t = static_cast<std::size_t>(std::clamp(temperature, 0, 5));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const MineralRecord& m = records[i];
        if (!m.taken || !m.log_k[t]) continue;
        // At 100 °C with H4SiO4 at −4 and Na+/H+ at 2, kaolinite (Si 2, Al 2, log K −32.43) gives
        // (−8 + 32.43) / 2 = 12.215. Albite (Si 3, Na 1, Al 1, log K −16.36) gives −12 + 2 + 16.36
        // = 6.36, so kaolinite wins.
        double q = m.si * ratios[0] + m.na * ratios[1] + m.k * ratios[2] + m.ca * ratios[3] + m.mg * ratios[4] - *m.log_k[t];
        if (m.al != 0) q /= m.al;
        // The strict comparisons keep the first of equal Q values in record order and reject a Q
        // of 1E-20 or less.
        if (q > practically_zero && (!best || q > best_q)) {
            best = i;
            best_q = q;
        }
    }
    return best;
}

void sort_minerals(Grid& minerals, std::vector<Rgb>& colours, int column, bool ascending) {
    const int count = minerals.row_count() - 1;
    // With fewer than two mineral rows, or a column out of range, the grid and colours stay as
    // they are.
    if (count < 2 || column < 0 || column >= minerals.column_count()) return;
    // Pads with white so that every row has a colour to carry; the list is never shortened, so
    // entries past the rows stay in place.
    colours.resize(std::max(colours.size(), static_cast<std::size_t>(count)), white);
    struct Row {
        std::vector<std::string> cells;
        Rgb colour;
    };
    std::vector<Row> rows;
    for (int r = 1; r <= count; ++r) {
        Row row{{}, colours[static_cast<std::size_t>(r - 1)]};
        for (int c = 0; c < minerals.column_count(); ++c) row.cells.emplace_back(minerals.cell(c, r));
        rows.push_back(std::move(row));
    }
    // Columns 0 to 2 (name, flag, formula) compare as lower-cased text; all later columns compare
    // through to_number.
    const bool text_order = column <= mineral_formula_column;
    const auto before = [&](const Row& a, const Row& b) {
        const std::string& x = a.cells[static_cast<std::size_t>(column)];
        const std::string& y = b.cells[static_cast<std::size_t>(column)];
        // Descending swaps the operands rather than negating the result, which keeps a strict
        // ordering, so rows with equal keys keep their current order in both directions.
        if (text_order) return ascending ? lower_ascii(x) < lower_ascii(y) : lower_ascii(y) < lower_ascii(x);
        return ascending ? to_number(x) < to_number(y) : to_number(y) < to_number(x);
    };
    std::stable_sort(rows.begin(), rows.end(), before);
    for (int r = 1; r <= count; ++r) {
        Row& row = rows[static_cast<std::size_t>(r - 1)];
        // Only rows 1 to count are rewritten, leaving the heading row, and each colour goes to the
        // same index as its row.
        for (int c = 0; c < minerals.column_count(); ++c) minerals.set_cell(c, r, std::move(row.cells[static_cast<std::size_t>(c)]));
        colours[static_cast<std::size_t>(r - 1)] = row.colour;
    }
}

void toggle_mineral(Grid& minerals, int row) {
    // The heading row and rows outside the grid are ignored.
    if (row < 1 || row >= minerals.row_count()) return;
    if (trim(minerals.cell(mineral_flag_column, row)) == "x") {
        minerals.set_cell(mineral_flag_column, row, " ");
        minerals.set_cell(mineral_x_column, row, "");
        minerals.set_cell(mineral_y_column, row, "");
    } else {
        // Any other content, whether blank, empty or "X", becomes "x".
        minerals.set_cell(mineral_flag_column, row, "x");
    }
}

}  // namespace quelvane
