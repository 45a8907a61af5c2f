#pragma once
// Catalogue numbers of the messages the Schoeller-Berkaloff, Stiff and Stabler passes report.

namespace quelvane::diagram_message {

inline constexpr int stabler_no_selection = 816;
inline constexpr int stiff_no_selection = 819;
inline constexpr int schoeller_scale_refused = 1134;
inline constexpr int stiff_scale_refused = 1135;
inline constexpr int stiff_spacing_refused = 1136;
inline constexpr int stabler_height_refused = 1137;
inline constexpr int graph_paper_spacing_refused = 1138;


// The Korjinski pass and mineral file.
inline constexpr int korjinski_point_invitation = 576;
inline constexpr int korjinski_title = 1008;
inline constexpr int axis_step_last_line = 1068;
inline constexpr int axis_step_before_name = 1069;
inline constexpr int axis_step_before_value = 1070;
inline constexpr int korjinski_save_title = 1082;
inline constexpr int korjinski_not_a_mineral_file = 1090;
inline constexpr int korjinski_not_a_mineral_file_after = 1091;
inline constexpr int korjinski_first_line_read = 1092;
inline constexpr int korjinski_unknown_group = 1176;
inline constexpr int korjinski_file_filter = 1177;
inline constexpr int korjinski_resolution_refused = 1178;

// The Riverside/Wilcox pass: a conductivity it cannot place, and how many more there were.
inline constexpr int riverside_conductivity_value = 1180;    // "La valeur <"
inline constexpr int riverside_conductivity_unusable = 1181; // "> de conductivité à 25°C n'est pas exploitable"
inline constexpr int riverside_for_sample = 1182;            // "pour l'échantillon"
inline constexpr int riverside_number_needed = 1183;         // "il faut une valeur numérique dans la colonne c25°C"
inline constexpr int riverside_or_calculated = 1184;         // "ou choisir la conductivité calculée"
inline constexpr int riverside_conductivity_zero = 1185;     // "la conductivité est nulle pour l'échantillon n°"
inline constexpr int riverside_zero_problem = 1186;          // "ce qui pose un problème..."
inline constexpr int riverside_more_skipped = 1187;          // the count of the others left out

}  // namespace quelvane::diagram_message
