#pragma once
// Settings of the Stiff window with their start-up defaults. The document keeps the title and
// the four colour swatches; the 40 selected analyses are the "Stiff" order-number register
// (workspace/order_register.h), which the Stabler window shares.

#include <array>
#include <string>

#include "diagrams/drawing_layer_text.h"  // HorizontalAnchor
#include "diagrams/piper_settings.h"      // LabelChoice
#include "workspace/groups.h"

namespace quelvane {

inline constexpr int stiff_slot_count = 40;

// "Format" of the Stiff and Stabler pages.
enum class PageFormat { carre, a4 };
enum class StiffColourMode { couleur, noir_et_blanc, gris, couleur_groupe };
enum class GraphPaper { axono_horizontale, axono_verticale, angles_90_135_135, angles_90_120_150, quadrille };

struct StiffSettings {
    std::string scale_max = "3";      // meq/L
    std::string scale_step = "0.5";   // meq/L
    int polygon_spacing = 100;
    int ion_name_size = 20;
    int label_size = 25;
    LabelChoice label_choice = LabelChoice::nom;
    bool show_title = false;
    std::string title = "Lieu";
    int title_size = 32;
    bool title_bold = true;
    HorizontalAnchor title_alignment = HorizontalAnchor::right;  // "à droite", "centré", "à gauche"
    bool show_title2 = true;  // "Stiff"
    PageFormat page_format = PageFormat::a4;
    // Swatches 1..4: polygon border, polygon fill, frames and ion names, labels.
    std::array<Rgb, 4> colours = {{{10, 32, 135}, {128, 255, 255}, {1, 125, 135}, {5, 9, 135}}};
    StiffColourMode colour_mode = StiffColourMode::couleur;
    bool transparent = true;
    bool polygons_only = false;
    bool compact = false;
    int compact_line_width = 6;
    int compact_name_spacing = 36;
    int compact_first_column_max = 12;

    // Graph paper ("Grilles"): drawn instead of the polygons while its panel is shown.
    bool graph_paper_shown = false;
    GraphPaper graph_paper = GraphPaper::axono_horizontale;
    int graph_paper_pen_width = 1;  // pixels
    Rgb graph_paper_colour{128, 128, 128};
    int graph_paper_spacing = 25;
    Rgb graph_paper_bold_colour = navy;
    std::string f_mul = "1";  // "multiple (pour 1 mm)", settings key "f_mul"
    std::string f_div = "1";  // "diviseur (selon l'imprimante)", settings key "f_div"
};

}  // namespace quelvane
