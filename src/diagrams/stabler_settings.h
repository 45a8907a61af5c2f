#pragma once
// Settings of the Stabler window with their start-up defaults. They live as long as the
// application; the analyses are those numbered in the "Stiff" column (the Stiff register).

#include <array>
#include <string>

#include "diagrams/drawing_layer_text.h"  // HorizontalAnchor
#include "diagrams/piper_settings.h"      // LabelChoice
#include "diagrams/stiff_settings.h"      // PageFormat
#include "workspace/groups.h"

namespace quelvane {

// The ten segments: the cations Ca, Mg, Na, K, H+ and the anions alkalinity, SO4, NO3, Cl, OH-.
enum StablerIon : int { stabler_ca, stabler_mg, stabler_na, stabler_k, stabler_h, stabler_alkalinity, stabler_so4,
                        stabler_no3, stabler_cl, stabler_oh, stabler_ion_count };

struct StablerSettings {
    int element_height = 100;  // "Hauteur d'un élément": units between two analyses
    PageFormat page_format = PageFormat::a4;
    LabelChoice label_choice = LabelChoice::nom;
    int label_size = 30;
    Rgb text_colour = navy;  // the labels, the title and the names written outside the bars
    bool show_title = true;
    std::string title = "Lieu";
    int title_size = 32;
    bool title_bold = true;
    HorizontalAnchor title_alignment = HorizontalAnchor::right;  // "à droite", "centré", "à gauche"
    bool show_title2 = true;  // "Stabler"
    // Segment colours (left click on a swatch) and the colours of the names written inside them
    // (right click), indexed by StablerIon.
    std::array<Rgb, stabler_ion_count> fill_colours = {{{0, 128, 0}, {128, 128, 0}, {255, 255, 0}, {128, 0, 128},
                                                        {255, 0, 0}, {255, 0, 255}, {0, 255, 255}, {0, 255, 0},
                                                        {0, 128, 128}, {0, 0, 128}}};
    std::array<Rgb, stabler_ion_count> text_colours = {{black, black, black, black, black, black, black, black, black,
                                                        white}};
    std::string alkalinity_text = "Alcalinité";  // "Texte alcalinité"
    std::string alkalinity_column = "HCO3";      // "données alcalinité"
    bool outside_writing = true;                 // "écriture extérieure"
};

}  // namespace quelvane
