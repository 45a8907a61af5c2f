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

}  // namespace quelvane::diagram_message
