#pragma once
// Settings of the Riverside/Wilcox window (irrigation-water diagrams) with their start-up
// defaults. The document does not keep them: they last as long as the program runs.

#include <array>
#include <string>
#include <vector>

#include "diagrams/piper_settings.h"  // ColourMode, LabelChoice
#include "workspace/groups.h"

namespace quelvane {

// "Riverside", "Wilcox log", "Wilcox": the order of the window's radio group.
enum class RiversideVariant { riverside, wilcox_log, wilcox };
// "mesurée" reads "c25°C", "calculée" reads "cCALC".
enum class ConductivitySource { mesuree, calculee };
// The sodium hazard on the y axis.
enum class SodiumQuantity { sar, na_percent, esp };

inline constexpr std::array<std::string_view, 3> riverside_variant_names = {"Riverside", "Wilcox log", "Wilcox"};
inline constexpr std::array<std::string_view, 3> sodium_quantity_items = {
    "SAR = Na/SQR[(Ca+Mg)/2]", "Na% = 100 x (Na+K)/(Ca+Mg+Na+K)",
    "ESP = 100 x (b.SAR-a)/(1+b.SAR-a)  a=0.0126 b=0.01475"};

// The quality-name grid of the Wilcox diagram: "n", "qualificatif", "X" (µS/cm), "Y" (Na %).
inline constexpr int quality_name_count = 5;
inline Grid make_quality_names() {
    Grid grid(4, quality_name_count + 1);
    const std::array<std::array<const char*, 4>, quality_name_count + 1> rows = {{{"n", "qualificatif", "X", "Y"},
                                                                                   {"1", "Excellente", "209", "33"},
                                                                                   {"2", "Bonne", "1200", "8"},
                                                                                   {"3", "Admissible", "1035", "78"},
                                                                                   {"4", "Médiocre", "2050", "86"},
                                                                                   {"5", "Mauvaise", "2620", "97"}}};
    for (int r = 0; r <= quality_name_count; ++r)
        for (int c = 0; c < 4; ++c) grid.set_cell(c, r, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    return grid;
}

// One sample drawn by the last screen pass: where (diagram units) and which table row.
struct RiversidePoint {
    int x = 0, y = 0;
    int row = 0;
    friend bool operator==(const RiversidePoint&, const RiversidePoint&) = default;
};

inline constexpr Rgb teal{0, 128, 128};

struct RiversideSettings {
    RiversideVariant variant = RiversideVariant::wilcox;
    ConductivitySource conductivity = ConductivitySource::mesuree;
    SodiumQuantity quantity = SodiumQuantity::na_percent;

    std::string x_title = "Conductivité en µS/cm";
    std::array<std::string, 3> y_titles = {"Pouvoir alcalinisant [SAR]", "% Na", "% d'échange en sodium (ESP)"};
    bool show_title = true;
    std::string title = "Lieu";
    int title_size = 42;
    bool title_bold = false;  // the titles, the axis titles and the x tick labels
    bool show_variant_title = true;
    Rgb text_colour = navy;

    int line_width = 2;  // pixels, not diagram units
    Rgb line_colour = teal;
    ColourMode colour_mode = ColourMode::couleur;

    LabelChoice label_choice = LabelChoice::numero;
    int label_size = 25;  // also the legend's text size and line spacing
    std::string label_angle = "0";
    bool use_label_colour = true;
    Rgb label_colour = navy;

    bool show_legend = true;
    int legend_x = 830, legend_y = 90;

    Grid quality_names = make_quality_names();
    bool show_quality_names = true;
    bool grid_lines = true;

    Grid style_grid = make_style_grid();
    // The samples of the last screen pass, in drawing order: picking and batches read them.
    std::vector<RiversidePoint> points;

    const std::string& y_title() const { return y_titles[static_cast<std::size_t>(quantity)]; }
};

// A variant chosen: "Riverside" and "Wilcox log" plot SAR, "Wilcox" the sodium percentage.
inline void choose_riverside_variant(RiversideSettings& s, RiversideVariant variant) {
    s.variant = variant;
    s.quantity = variant == RiversideVariant::wilcox ? SodiumQuantity::na_percent : SodiumQuantity::sar;
}

// A y quantity chosen: the Wilcox diagram is drawn only with Na% or ESP.
inline void choose_sodium_quantity(RiversideSettings& s, SodiumQuantity quantity) {
    s.quantity = s.variant == RiversideVariant::wilcox && quantity == SodiumQuantity::sar ? SodiumQuantity::na_percent
                                                                                          : quantity;
}

}  // namespace quelvane
