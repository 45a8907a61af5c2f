#pragma once
// Message numbers of the questions and messages the main window builds at the moment of use
// (its captions and hints are in ui_text_ids.h).

namespace quelvane::messages {

inline constexpr int count_heading_name = 345;  // count label: "(\"<345>\" <47> <48> L<n>)"
inline constexpr int count_found_on = 47;
inline constexpr int count_line = 48;
inline constexpr int save_question_title = 98;
inline constexpr int save_question = 99;
inline constexpr int save_question_yes = 100;
inline constexpr int save_question_no = 101;
inline constexpr int exit_question_title = 102;
inline constexpr int exit_question = 101;
inline constexpr int exit_question_yes = 101;
inline constexpr int exit_question_no = 287;
inline constexpr int save_dialog_title = 175;
inline constexpr int document_filter = 176;
inline constexpr int empty_table = 177;
inline constexpr int open_complete_title = 178;
inline constexpr int open_data_only_title = 179;
inline constexpr int merge_question = 180;
inline constexpr int merge_question_detail = 181;
inline constexpr int merge_replace = 182;
inline constexpr int merge_append = 183;
inline constexpr int all_files = 682;
inline constexpr int other_language_title = 684;
inline constexpr int correspondence_title = 814;
inline constexpr int correspondence_text = 815;
inline constexpr int reserved_words_heading = 871;
inline constexpr int reserved_words_question = 1093;
inline constexpr int reserved_words_question_detail = 1094;

}  // namespace quelvane::messages
