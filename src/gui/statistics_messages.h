#pragma once
// Message numbers of the statistics windows: captions the main window's list lacks, and the
// questions and messages they build at the moment of use (their other captions are in ui_text_ids.h).

namespace quelvane::ui_text {

inline constexpr int correlation_group = 678;
inline constexpr int correlation_rows_of = 616;  // "sur"
inline constexpr int clustering_normalisation = 1148;
inline constexpr int clustering_list_missing = 1149;
inline constexpr int clustering_too_few_parameters = 1150;
inline constexpr int clustering_change_list_question = 1151;
inline constexpr int clustering_assign_question = 1152;
inline constexpr int clustering_assign_question_groups = 1153;
inline constexpr int clustering_assign_question_samples = 1154;
inline constexpr int clustering_back_question = 1155;
inline constexpr int clustering_image_copied = 1156;
inline constexpr int clustering_text_copied = 1157;
inline constexpr int clustering_save_image_title = 1158;
inline constexpr int extraction_result_in = 1159;
inline constexpr int extraction_no_legend = 1160;

}  // namespace quelvane::ui_text
