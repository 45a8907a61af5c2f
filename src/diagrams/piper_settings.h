#pragma once
// Settings of the Piper window with their start-up defaults. The document keeps the four titles,
// the group style grid, the group colours (kept with the groups) and the moved labels of the
// three figures; the other settings live as long as the application.

#include <string>

#include "diagrams/label_settings.h"
#include "workspace/groups.h"

namespace quelvane {

enum class PiperView { global, cations, anions, ternaire };
enum class ColourMode { couleur, noir_et_blanc, gris, transparent };
enum class LabelChoice { rien, libelle, nom, numero, date };

struct PiperSettings {
    PiperView view = PiperView::global;
    int cation_option = 0;  // 0 "  Ca    + Mg", 1 "Na+K + Mg", 2 "Na+K + Ca"
    int anion_option = 0;   // 0 "Cl+NO3 + SO4", 1 "Cl+NO3 + HCO3+CO3", 2 "SO4      + HCO3+CO3 "
    bool without_nitrate = false;

    bool show_title = true;
    std::string title = "Diagramme de Piper";
    std::string cation_title = "Cations";
    std::string anion_title = "Anions";
    int title_size = 40;
    bool title_bold = false;
    bool show_title2 = false;
    std::string title2;

    bool hide_axis_texts = false;
    int axis_name_size = 35;
    int axis_tick_size = 18;

    bool show_legend = true;
    int legend_size = 25;
    int legend_x = 50, legend_y = 85;

    LabelChoice label_choice = LabelChoice::nom;
    int label_size = 25;
    int label_angle = 0;
    bool label_colour_override = false;
    Rgb label_colour = navy;
    bool transparent_labels = false;

    ColourMode colour_mode = ColourMode::couleur;
    bool water_types_before = false;
    bool water_types_after = false;
    bool half_dashed_middle_lines = false;

    bool tds_circles = false;
    double tds_factor = 10;
    Rgb tds_circle_colour{41, 241, 101};
    int tds_pen_width = 1;
    bool tds_area_proportional = false;
    bool tds_group_colour = true;

    Grid style_grid = make_style_grid();

    // Label records of the anion triangle (letter A), the diamond (B, shown as L) and the cation
    // triangle (C).
    LabelArray labels_anions, labels_diamond, labels_cations;
};

}  // namespace quelvane
