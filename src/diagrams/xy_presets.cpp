/*
 * Applies the XY window's quantity choices to the settings: picks by list position or heading, the
 * unit list item of a heading under a unit mode, and the fixed Durov, Chadha and isotope setups
 * built from those picks. Axis rows are written as mini, maxi, step and "déb pas" 0 in columns 1
 * to 4 of row 1 (X) or row 2 (Y). The isotope presets overwrite the titles that choose_quantity
 * writes, so the order of calls there matters.
 */
#include "diagrams/xy_presets.h"

#include <algorithm>
#include <array>
#include <string>

#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

int index_of(const XySettings& s, std::string_view heading) {
    // The heading is trimmed first. -1 means not found, which choose_quantity refuses.
    const auto it = std::find(s.quantities.begin(), s.quantities.end(), trim(heading));
    return it == s.quantities.end() ? -1 : static_cast<int>(it - s.quantities.begin());
}

void set_axis(XySettings& s, int row, double mini, double maxi, double step) {
    s.axis_table.set_cell(1, row, number_text(mini));
    s.axis_table.set_cell(2, row, number_text(maxi));
    s.axis_table.set_cell(3, row, number_text(step));
    s.axis_table.set_cell(4, row, "0");
}

bool one_of(std::string_view heading, std::initializer_list<std::string_view> headings) {
    return std::find(headings.begin(), headings.end(), heading) != headings.end();
}

}  // namespace

int axis_unit_item(std::string_view heading, XyUnitMode mode) {
    const auto h = trim(heading);
    // The named lists are checked before the ion range, so "TDS" or "18O" never fall to the mode
    // rule.
    if (one_of(h, {"18O", "13C", "2H"})) return 6;
    if (one_of(h, {"c25°C", "c25Lab", "cCALC", "cC±%"})) return 4;
    if (one_of(h, {"TDS", "BCa_ca", "BCa_bic", "BCa_tds"})) return 1;
    if (one_of(h, {"Cations[meq]", "Anions[meq]"})) return 0;
    // The ion block and the isotope columns that follow it carry the unit of the mode.
    const auto& standard = standard_headings();
    // The range runs from "Ca" to "3H" of the standard headings. A heading outside it, "a_C14", or
    // a list lacking "3H" (or "Ca") gives item 3, no unit.
    const auto first = std::find(standard.begin(), standard.end(), "Ca");
    const auto last = std::find(first, standard.end(), "3H");
    if (h == "a_C14" || last == standard.end() || std::find(first, last + 1, h) == last + 1) return 3;
    // Any mode other than meq/L, including "Fact. Conc.", gives item 1.
    return mode == XyUnitMode::meq_l ? 0 : 1;
}

void choose_unit_mode(XySettings& s, XyUnitMode mode) {
    s.unit_mode = mode;
    if (mode == XyUnitMode::facteur_concentration) return;
    s.x_unit = s.y_unit = mode == XyUnitMode::meq_l ? 0 : 1;
}

void rebuild_quantity_lists(XySettings& s, const Grid& table) {
    // The names are read before the list is replaced, so the positions can follow their headings.
    // An empty name stays unchosen as -1.
    const std::string x = s.x_quantity(), y = s.y_quantity();
    s.quantities = xy_quantity_list(table);
    s.x_index = x.empty() ? -1 : index_of(s, x);
    s.y_index = y.empty() ? -1 : index_of(s, y);
}

bool choose_quantity(XySettings& s, bool x_axis, int index) {
    // An unknown heading arrives here as -1 and changes nothing.
    if (index < 0 || index >= static_cast<int>(s.quantities.size())) return false;
    (x_axis ? s.x_index : s.y_index) = index;
    (x_axis ? s.x_title : s.y_title) = s.quantities[static_cast<std::size_t>(index)];
    (x_axis ? s.x_unit : s.y_unit) = axis_unit_item(s.quantities[static_cast<std::size_t>(index)], s.unit_mode);
    // Y "Cl" with X "Na" gives "Cl=f(Na)".
    s.title = s.y_title + "=f(" + s.x_title + ")";
    return true;
}

bool choose_quantity(XySettings& s, bool x_axis, std::string_view heading) {
    return choose_quantity(s, x_axis, index_of(s, heading));
}

void choose_coordinate_plot(XySettings& s, CoordinatePlot plot) {
    const bool durov = plot == CoordinatePlot::durov;
    choose_quantity(s, true, durov ? "Durov_X_SO4_HCO3" : "Ca+Mg-Na-K");
    choose_quantity(s, false, durov ? "Durov_Y_NaK_Ca" : "HCO3+CO3-Cl-SO4");
    // Durov gets 0..100 by 10 and Chadha gets -100..100 by 20, on both rows.
    for (int row = 1; row <= 2; ++row) set_axis(s, row, durov ? 0 : -100, 100, durov ? 10 : 20);
}

void choose_isotope_preset(XySettings& s, IsotopePreset preset) {
    s.isotope_preset = preset;
    if (preset == IsotopePreset::autres) return;
    struct Preset {
        IsotopePreset choice;
        const char *x, *y, *x_title, *y_title;
        std::array<double, 3> x_axis, y_axis;
    };
    static const std::array<Preset, 4> presets = {{
        {IsotopePreset::o18_h2, "18O", "2H", "d18O% V-SMOW", "d2H% V-SMOW", {-15, 10, 5}, {-100, 100, 20}},
        {IsotopePreset::o18_cl, "18O", "Cl", "d18O% V-SMOW", "Cl mg/L", {-15, 10, 5}, {0, 1000, 200}},
        {IsotopePreset::cl_o18, "Cl", "18O", "Cl mg/L", "d18O% V-SMOW", {0, 1000, 200}, {-15, 10, 5}},
        {IsotopePreset::so4_o18, "SO4", "18O", "SO4 mg/L", "d18O% V-SMOW", {0, 1000, 200}, {-15, 10, 5}},
    }};
    const auto chosen = std::find_if(presets.begin(), presets.end(), [&](const Preset& p) { return p.choice == preset; });
    s.show_title = false;
    s.bisector = false;
    s.reference_line = preset == IsotopePreset::o18_h2;
    s.lines_table.set_cell(3, 6, "");
    choose_quantity(s, true, chosen->x);
    choose_quantity(s, false, chosen->y);
    // These replace the heading titles choose_quantity wrote, while the main title keeps its
    // heading form, such as "2H=f(18O)".
    s.x_title = chosen->x_title;
    s.y_title = chosen->y_title;
    set_axis(s, 1, chosen->x_axis[0], chosen->x_axis[1], chosen->x_axis[2]);
    set_axis(s, 2, chosen->y_axis[0], chosen->y_axis[1], chosen->y_axis[2]);
}

}  // namespace quelvane
