#pragma once
// Section headers of documents, in file order.

#include <string_view>

namespace quelvane::document_section {

inline constexpr std::string_view data = "~DONNEES";
inline constexpr std::string_view legends = "~GROUPES LEGENDES";
inline constexpr std::string_view piper = "~PIPER";
inline constexpr std::string_view piper_table = "~PIPER_tableau";
inline constexpr std::string_view colours = "~COULEURS DES GROUPES";
inline constexpr std::string_view schoeller = "~SCHOELLER";
inline constexpr std::string_view schoeller_table = "~SCHOELLER_tableau";
inline constexpr std::string_view stiff = "~STIFF";
inline constexpr std::string_view stiff_table = "~STIFF_tableau";
inline constexpr std::string_view xy = "~XY";
// The spelling "tableaau" is the one documents have always carried.
inline constexpr std::string_view xy_axes = "~XY_tableaau_1";
inline constexpr std::string_view xy_styles = "~XY_tableaau_2";
inline constexpr std::string_view xy_lines = "~XY_tableaau_3";
inline constexpr std::string_view piper_labels_anions = "~& piper étiquettes xy_i_A";
inline constexpr std::string_view piper_labels_diamond = "~& piper étiquettes xy_i_L";
inline constexpr std::string_view piper_labels_cations = "~& piper étiquettes xy_i_C";
inline constexpr std::string_view xy_labels = "~& XY étiquettes xy_i";
inline constexpr std::string_view end = "~END";

// The heading row every document's table starts with, and that of the older data-only format.
inline constexpr std::string_view heading_start = "n,Nom,Libellé";
inline constexpr std::string_view older_heading_start = "n,Nom,Libellé,Date";

}  // namespace quelvane::document_section
