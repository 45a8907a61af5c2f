#pragma once
// The "Ternaire" view of the Piper window: three quantities of the analysis table in one large
// triangle, cut into zones by straight lines. A zone partition lives in the window while the
// application runs and persists only through zone description files (ternary_zone_file.h).

#include <array>
#include <string>
#include <vector>

#include "workspace/grid.h"
#include "workspace/groups.h"

namespace quelvane {

// One row of the quantity panel ("bas", "droite", "gauche"). Every field is the text the user
// typed; the unit index is read strictly when used (1 mg/L, 2 meq/L, 3 mmol/L).
struct TernaryQuantity {
    std::string heading;
    std::string axis_text;
    std::string factor = "1";
    std::string unit_index = "1";
    std::string divisor = "1";
};

// Line table columns and surface table columns, in order.
inline constexpr std::array<std::string_view, 6> zone_line_headings = {"n", "d.", "X1", "Y1", "X2", "Y2"};
inline constexpr std::array<std::string_view, 6> zone_surface_headings = {
    "n", "- en dessous/ + au dessus", "Groupe", "Texte", "X", "Y"};

// The zone test names lines "A" to "J".
inline constexpr int max_zone_lines = 10;

Grid make_zone_line_table(int rows = 2);
Grid make_zone_surface_table(int rows = 2);

struct TernarySettings {
    std::array<TernaryQuantity, 3> quantities{{{"Ca", "Ca", "1", "1", "1"},
                                               {"Mg", "Mg", "5", "1", "1"},
                                               {"SiO2", "SiO2", "10", "1", "1"}}};
    bool mirrored = false;  // "symétrie gauche/droite"

    std::string title, authors;
    std::vector<std::string> publication;
    std::string file_name, folder;

    std::string line_width = "3";  // "épaisseur", diagram units
    Rgb line_colour{128, 128, 128};
    bool dashed_lines = false;
    bool without_scale = false;  // "sans échelle"
    std::string text_size = "25";  // "taille sigles"
    bool box_numbers = false;      // "encadrer le n°"
    bool circle_numbers = false;   // "entourer le n°"
    bool reading_direction = false;  // "direction de lecture"

    // "nombre de droites", "nombre de zones", "nbre surfaces élémentaires": empty until a file
    // is read or "Nouveau" is pressed.
    std::string line_count, zone_count, surface_count;
    Grid lines = make_zone_line_table();
    Grid surfaces = make_zone_surface_table();

    bool editor_shown = false;
    int current_line_row = 1, current_surface_row = 1;
};

// The surface table gets one row per combination of sides of the lines: for n lines,
// (n div 2 + 1) × (n − n div 2 + 1).
int surfaces_for_lines(int line_count);

// "nombre de droites" typed: both other counts follow, both tables are resized and emptied.
// Returns false (nothing changed) when the text is not an integer from 0 to 10.
bool set_zone_line_count(TernarySettings& settings, std::string_view text);

// "Nouveau": an empty partition (the caller asks the question and unchecks the legend).
void clear_zone_definition(TernarySettings& settings);

}  // namespace quelvane
