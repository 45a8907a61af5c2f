#pragma once
// The minerals of the Korjinski diagram: the mineral grid (name, taken flag, formula, log K at six
// temperatures, the position of the name, the row number), the field colours, the element counts
// read from the formulas and the stable mineral at a point of the activity plane.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/grid.h"
#include "workspace/groups.h"

namespace quelvane {

// Columns of the mineral grid.
inline constexpr std::array<std::string_view, 12> mineral_headings = {
    "minéral", "(x)", "formule", "lgK(25)", "lgK(50)", "lgK(100)", "lgK(150)", "lgK(200)", "lgK(250)", "X", "Y", "n"};
inline constexpr int mineral_name_column = 0, mineral_flag_column = 1, mineral_formula_column = 2,
                     mineral_first_log_k_column = 3, mineral_x_column = 9, mineral_y_column = 10,
                     mineral_number_column = 11;
// The temperatures of the log K columns, as the temperature list shows them.
inline constexpr std::array<std::string_view, 6> korjinski_temperatures = {"25 °C",  "50 °C",  "100 °C",
                                                                          "150 °C", "200 °C", "250 °C"};
// Minerals the drawing takes into account and the field colours it keeps.
inline constexpr int mineral_capacity = 100;

// The built-in table: 42 minerals, six of them taken.
Grid make_mineral_grid();

// Field colours, entry k for mineral row k + 1: 34 fixed colours, then colours drawn from 0 to 254
// by a generator with a fixed seed, so that every session draws the same picture.
std::vector<Rgb> default_field_colours();

// How many atoms of `element` one formula unit holds: the number after the first occurrence of
// the symbol (after the closing parenthesis when the symbol stands inside one); 1 when no number
// follows, 0 when the symbol is absent.
double element_count(std::string_view formula, std::string_view element);

// One row of the grid as the drawing reads it.
struct MineralRecord {
    int row = 0;  // grid row
    bool taken = false;
    double si = 0, al = 0, na = 0, k = 0, ca = 0, mg = 0;
    // log K at the six temperatures; empty where the cell holds no number ("?").
    std::array<std::optional<double>, 6> log_k{};
};

// The records of grid rows 1 to 100.
std::vector<MineralRecord> mineral_records(const Grid& minerals);

// The five log activity ratios, in the order of the quantity lists.
enum class KorjinskiRatio { h4sio4, na_h, k_h, ca_h2, mg_h2 };
inline constexpr std::array<std::string_view, 5> korjinski_ratio_names = {"Log H4SiO4", "Log Na+/H+", "Log K+/H+",
                                                                         "Log Ca++/H+²", "Log Mg++/H+²"};
using RatioValues = std::array<double, 5>;

// The ratios at a point of the plane: every ratio 1E-20, then the X ratio takes x, the Y ratio y
// and the Z ratio z (a later axis wins when two share a ratio).
RatioValues ratios_at(KorjinskiRatio x_ratio, KorjinskiRatio y_ratio, KorjinskiRatio z_ratio, double x, double y,
                      double z);

// The taken mineral with the largest Q = Σ n·ratio − log K(T), divided by its Al count when it
// has aluminium, provided Q > 1E-20; the first in row order on a tie. A mineral without a log K
// at that temperature is left out. The index into `records`, or nothing.
std::optional<std::size_t> stable_mineral(const std::vector<MineralRecord>& records, int temperature,
                                          const RatioValues& ratios);

// Sorts the mineral rows by one column, text order without case for the name, flag and formula,
// numeric order for the others; the field colours move with their rows.
void sort_minerals(Grid& minerals, std::vector<Rgb>& colours, int column, bool ascending);

// Double click on "(x)": taken becomes not taken (its name position cleared) and back.
void toggle_mineral(Grid& minerals, int row);

}  // namespace quelvane
