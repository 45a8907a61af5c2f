/*
 * Carries out the grouping commands of the main window on two shared tables: the "Groupe" column
 * of the analysis table and the legends of the group table. Every question, message and clipboard
 * access goes through the ports, and a command acts only on the answer it gets back, usually 'O'
 * or 'N'. assign_by_legend, automatic_grouping and unassign_all first copy the group column into a
 * snapshot, and automatic grouping also copies the legend list; undo writes these back. The
 * current group set by the caller is the first group row touched by the legend list operations.
 * Free helpers compare legends with names and empty the groups of incomplete imported rows.
 */
#include "workspace/groups_assignment.h"

#include <algorithm>
#include <cmath>

#include "workspace/cell_text.h"
#include "workspace/groups_port.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

// Messages of the grouping commands.
constexpr int names_button = 400, labels_button = 401;
constexpr int groups_made = 1258, groups_made_samples = 1259, matches_found = 1260, changes_made = 1261,
              undo_question = 1262, unassign_title = 1263, unassign_line1 = 1264, unassign_line2 = 1265,
              legends_copied = 1266, paste_title = 1267, paste_line1 = 1268, paste_line2 = 1269;

// Characters of a UTF-8 text (a prefix length counts letters, not bytes).
std::string first_characters(std::string_view text, std::size_t count) {
    // Counts characters, not bytes: each step passes one lead byte and then every continuation
    // byte (10xxxxxx). For "Été" and count 2, É takes bytes 0..1 and t takes byte 2, so bytes
    // 0..2, "Ét", are returned. A count past the end returns the whole text.
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return std::string(text.substr(0, i));
}

std::vector<std::string> split_terms(std::string_view legend) {
    std::vector<std::string> terms;
    std::size_t start = 0;
    // The <= lets a legend that ends with a comma reach its last, empty piece, which is dropped
    // like any blank term. An empty legend gives no terms, and "a,,b" gives only "a" and "b".
    while (start <= legend.size()) {
        const auto comma = legend.find(',', start);
        const auto end = comma == std::string_view::npos ? legend.size() : comma;
        // Each term is trimmed so that "Puits, Forage" matches "Forage" as well as "Puits".
        const auto term = trim(legend.substr(start, end - start));
        if (!term.empty()) terms.emplace_back(term);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return terms;
}

std::string lower_ascii(std::string_view text) {
    // Only A..Z are folded; accented letters keep their bytes and so sort after every ASCII letter
    // by byte value.
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::string legend_match_key(std::string_view text) {
    // Accents are matched as whole multi-byte UTF-8 sequences at each position. A byte that starts
    // none of them is copied as it is, so capital accented letters keep their bytes and only a..z
    // are raised afterwards: "Forêt" becomes "FORET".
    static const std::vector<std::pair<std::string_view, char>> accents = {
        {"è", 'e'}, {"é", 'e'}, {"ê", 'e'}, {"ë", 'e'}, {"à", 'a'}, {"â", 'a'}, {"ä", 'a'}, {"ù", 'u'}, {"ü", 'u'}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [accent, plain] : accents) {
            if (text.substr(i, accent.size()) == accent) {
                out += plain;
                i += accent.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool legend_term_matches(std::string_view term, std::string_view text, const LegendMatchOptions& options) {
    // Both sides are trimmed whatever the options. Under debut a text shorter than the term never
    // matches, and inclus finds the term anywhere: "Puits" matches the text "Puits 3" under debut
    // and inclus but not under egalite_complete.
    std::string t(trim(term)), s(trim(text));
    if (options.ignore_case) {
        t = legend_match_key(t);
        s = legend_match_key(s);
    }
    switch (options.comparison) {
        case LegendComparison::egalite_complete: return s == t;
        case LegendComparison::debut: return s.compare(0, t.size(), t) == 0;
        case LegendComparison::inclus: return s.find(t) != std::string::npos;
    }
    // Reached only when the comparison holds a value outside the three enumerators.
    return false;
}

int legend_count(const Grid& group_table) {
    int n = 0;
    // A legend of spaces only is not counted, so it does not raise the proposal of
    // cyclic_assignment.
    for (int g = 1; g <= group_count; ++g) n += trim(group_legend(group_table, g)).empty() ? 0 : 1;
    return n;
}

std::string GroupAssignment::message(int n) const { return ports_.messages.message(n); }

void GroupAssignment::show(std::string text) {
    last_message_ = std::move(text);
    ports_.dialogs.show_message(last_message_);
}

int GroupAssignment::source_column(GroupSource source) const {
    return column(source == GroupSource::noms ? "Nom" : "Libellé");
}

void GroupAssignment::save_groups_for_undo() {
    const int groupe = column("Groupe");
    std::vector<std::string> cells;
    // Snapshot index 0 holds table row 1. The snapshot replaces any earlier one, and the legend
    // snapshot is left as it is.
    for (int r = 1; r <= table_.analysis_count(); ++r) cells.emplace_back(table_.cell(groupe, r));
    saved_groups_ = std::move(cells);
}

void GroupAssignment::toggle_cell(int row) {
    const int groupe = column("Groupe");
    if (groupe < 0 || row < 1) return;
    const std::string number = std::to_string(current_group_);
    // The comparison is trimmed: with current group 5, a cell " 5" is emptied, while "7" or an
    // empty cell becomes "5".
    table_.set_cell(groupe, row, trim(table_.cell(groupe, row)) == number ? "" : number);
}

void GroupAssignment::keep_digits(int row) {
    const int groupe = column("Groupe");
    if (groupe < 0 || row < 1) return;
    std::string digits;
    // Non-digits are dropped anywhere in the cell, so "1a2" becomes "12" and a cell without digits
    // becomes empty.
    for (const char c : table_.cell(groupe, row))
        if (c >= '0' && c <= '9') digits += c;
    table_.set_cell(groupe, row, digits);
}

bool GroupAssignment::assign_whole_column() {
    const int groupe = column("Groupe"), nom = column("Nom");
    if (groupe < 0) return false;
    const std::string number = std::to_string(current_group_);
    const std::string text = message(136) + "\r\r" + message(137) + "  " + number + " " +
                             group_legend(group_table_, current_group_) + " \r\r" + message(138);
    // 'O' writes the current group number down the column and 'N' empties it. Any other answer
    // leaves the table alone and returns false.
    const char answer = ports_.dialogs.ask(message(135), "ON", text, message(140), message(139));
    if (answer == 'O') {
        // Filling stops at the first row with an empty name and never goes past max_analyses,
        // while emptying covers every row.
        for (int r = 1; r <= std::min(table_.analysis_count(), max_analyses); ++r) {
            if (table_.cell(nom, r).empty()) break;
            table_.set_cell(groupe, r, number);
        }
        return true;
    }
    if (answer == 'N') {
        for (int r = 1; r <= table_.analysis_count(); ++r) table_.set_cell(groupe, r, "");
        return true;
    }
    return false;
}

bool GroupAssignment::legend_per_row() {
    const std::string title = message(170) + " 30 " + message(171);
    const std::string text = message(172) + "\r\r" + message(173) + " 30 " + message(174);
    const char answer = ports_.dialogs.ask(title, "ON", text, message(labels_button), message(names_button));
    if (answer != 'O' && answer != 'N') return false;
    // 'O' takes the names and 'N' the labels. The choice is kept in the panel options for later
    // assignment by legend.
    options_.source = answer == 'O' ? GroupSource::noms : GroupSource::libelles;
    const int source = source_column(options_.source), groupe = column("Groupe");
    // Only the first 30 rows are paired with groups. With 12 samples, groups 1..12 get new legends
    // and groups 13..30 keep theirs.
    for (int r = 1; r <= std::min(group_count, table_.analysis_count()); ++r) {
        set_group_legend(group_table_, r, table_.cell(source, r));
        table_.set_cell(groupe, r, std::to_string(r));
    }
    return true;
}

std::optional<int> GroupAssignment::automatic_grouping() {
    const EditAnswer answer = ports_.fields.ask_fields(
        "", message(172) + "\r\r" + message(867),
        {{message(937), "2"}, {message(1109) + " " + message(1110), ""}}, message(names_button), message(labels_button));
    // A cancel returns before any snapshot is taken, so an earlier undo point survives.
    if (answer.button != 'O' && answer.button != 'N') return std::nullopt;
    const GroupSource source = answer.button == 'O' ? GroupSource::noms : GroupSource::libelles;

    // Both snapshots are taken before anything changes. Only the legends are written here, but
    // undo then restores the group column as well.
    std::vector<std::string> legends;
    for (int g = 1; g <= group_count; ++g) legends.push_back(group_legend(group_table_, g));
    saved_legends_ = std::move(legends);
    save_groups_for_undo();

    const auto field_value = [&](std::size_t i) { return i < answer.values.size() ? answer.values[i] : std::string(); };
    // Field 0 is the minimum sample count a text needs to become a group. Field 1 is a prefix
    // length; 0 or less compares whole texts.
    const long minimum = std::lround(to_number(field_value(0)));
    const long prefix = std::lround(to_number(field_value(1)));

    // Distinct texts in order of first appearance, with their counts; only the first 30 count.
    std::vector<std::pair<std::string, int>> distinct;
    const int col = source_column(source);
    for (int r = 1; r <= table_.analysis_count(); ++r) {
        std::string text(trim(table_.cell(col, r)));
        if (prefix > 0) text = first_characters(text, static_cast<std::size_t>(prefix));
        // A sample without a name makes no group: an empty legend matches nothing.
        if (text.empty()) continue;
        // The linear search keeps the order of first appearance. Once 30 texts are known, new ones
        // are ignored, but the counts of known ones still grow.
        const auto found = std::find_if(distinct.begin(), distinct.end(), [&](const auto& d) { return d.first == text; });
        if (found != distinct.end()) ++found->second;
        else if (distinct.size() < static_cast<std::size_t>(group_count)) distinct.emplace_back(text, 1);
    }

    // Legends from the current group on are emptied, then qualifying texts are written from group
    // 1 up. With names A, A, B, A, C, C and minimum 2, the counts are A 3, B 1, C 2, so group 1
    // gets "A", group 2 gets "C", and 2 is returned.
    for (int g = current_group_; g <= group_count; ++g) set_group_legend(group_table_, g, "");
    int made = 0;
    for (const auto& [text, count] : distinct) {
        if (count < minimum || made == group_count) continue;
        set_group_legend(group_table_, ++made, text);
    }
    show(std::to_string(made) + message(groups_made) + " " + std::to_string(minimum) + message(groups_made_samples));
    return made;
}

bool GroupAssignment::assign_by_legend() {
    const int groupe = column("Groupe"), source = source_column(options_.source);
    if (groupe < 0) return false;
    // The snapshot is taken before the question, so it holds the column as it was even when the
    // answer empties it first.
    save_groups_for_undo();
    if (ports_.dialogs.ask("", "ON", message(1119) + "\n" + message(1120) + "\n" + message(1121)) == 'O')
        for (int r = 1; r <= table_.analysis_count(); ++r) table_.set_cell(groupe, r, "");

    int matches = 0;
    // Groups are tried in ascending order. With target tous, a row matched by several groups ends
    // in the highest one. With non_affectes, the first group to match fills the cell and later
    // groups skip it.
    for (int g = 1; g <= group_count; ++g) {
        const std::string legend(trim(group_legend(group_table_, g)));
        if (legend.empty()) continue;
        for (const auto& term : split_terms(legend)) {
            for (int r = 1; r <= table_.analysis_count(); ++r) {
                // "non affectés à un groupe" works on the samples that have no group yet.
                if (options_.target == GroupTarget::non_affectes && !trim(table_.cell(groupe, r)).empty()) continue;
                if (!legend_term_matches(term, table_.cell(source, r), options_)) continue;
                table_.set_cell(groupe, r, std::to_string(g));
                // matches counts every write, repeated ones on the same row included, while
                // changes compares the final column with the snapshot. A row named "Puits", empty
                // before, with legends 1 "Puits" and 3 "Puits, Forage" gives 2 matches and 1
                // change.
                ++matches;
            }
        }
    }
    int changes = 0;
    for (int r = 1; r <= table_.analysis_count(); ++r)
        changes += table_.cell(groupe, r) != (*saved_groups_)[static_cast<std::size_t>(r - 1)] ? 1 : 0;
    show(std::to_string(matches) + message(matches_found) + " " + std::to_string(changes) + message(changes_made));
    return true;
}

bool GroupAssignment::undo() {
    if (!saved_groups_ && !saved_legends_) return false;
    // Only the 'O' answer of the three-button question goes on. Whichever snapshots exist are
    // restored and kept, so undo can be repeated. The legend snapshot is taken only by automatic
    // grouping and stays until the next one.
    if (ports_.dialogs.ask("", "ONE", message(undo_question)) != 'O') return false;
    const int groupe = column("Groupe");
    if (saved_groups_) {
        // The table may have gained or lost rows since the snapshot; only rows present in both are
        // written back.
        const int rows = std::min(table_.analysis_count(), static_cast<int>(saved_groups_->size()));
        for (int r = 1; r <= rows; ++r) table_.set_cell(groupe, r, (*saved_groups_)[static_cast<std::size_t>(r - 1)]);
    }
    if (saved_legends_)
        for (int g = 1; g <= group_count; ++g)
            set_group_legend(group_table_, g, (*saved_legends_)[static_cast<std::size_t>(g - 1)]);
    return true;
}

bool GroupAssignment::unassign_all() {
    // The snapshot is replaced before the question, so after a refusal undo restores the column as
    // it is now.
    save_groups_for_undo();
    if (ports_.dialogs.ask(message(unassign_title) + " ", "ON",
                           message(unassign_line1) + "\n\n" + message(unassign_line2), message(287), message(286)) != 'O')
        return false;
    const int groupe = column("Groupe");
    for (int r = 1; r <= table_.analysis_count(); ++r) table_.set_cell(groupe, r, "");
    return true;
}

bool GroupAssignment::cyclic_assignment(int current_row) {
    const int proposed = legend_count(group_table_);
    const EditAnswer answer =
        ports_.fields.ask_fields(message(170), message(688) + "\r\r" + message(689) + " " + std::to_string(proposed) + " ?",
                                 {{message(721), std::to_string(proposed)}}, message(139), message(134));
    if (answer.button != 'O' || answer.values.empty()) return false;
    // A cycle needs at least one group, and there are only 30.
    const long j = std::lround(to_number(answer.values.front()));
    if (j < 1 || j > group_count) return false;
    const int groupe = column("Groupe");
    // Groups 1..j repeat from the current row on. With j = 3 and current row 4, rows 4, 5, 6, 7
    // get 1, 2, 3, 1; rows above are unchanged.
    for (int r = std::max(current_row, 1), k = 0; r <= table_.analysis_count(); ++r, ++k)
        table_.set_cell(groupe, r, std::to_string(k % j + 1));
    return true;
}

void GroupAssignment::copy_legends() {
    std::string text;
    // Copying stops at the first empty legend followed by another empty one, or by the end of the
    // list, so a single gap stays as an empty line: "A", "", "B", "", ... gives "A\r\n\r\nB\r\n".
    for (int g = 1; g <= group_count; ++g) {
        const bool empty_here = group_legend(group_table_, g).empty();
        const bool empty_next = g == group_count || group_legend(group_table_, g + 1).empty();
        if (empty_here && empty_next) break;
        text += group_legend(group_table_, g) + "\r\n";
    }
    ports_.clipboard.set_text(text);
    show(message(legends_copied));
}

bool GroupAssignment::paste_legends() {
    // The clipboard is read before the question is asked.
    const std::string text = ports_.clipboard.text();
    if (ports_.dialogs.ask(message(paste_title), "ON", message(paste_line1) + "\n\n" + message(paste_line2), message(287),
                           message(286)) != 'O')
        return false;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // \r\n, \n and \r each end one line. A final break adds no empty line, but two breaks in a row
    // give an empty legend.
    while (start < text.size()) {
        auto end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end;
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    // Lines fill the legends from the current group on. Lines beyond group 30 are dropped, and
    // groups after the last line keep their legends, so an empty clipboard changes nothing.
    int g = current_group_;
    for (const auto& line : lines) {
        if (g > group_count) break;
        set_group_legend(group_table_, g++, line);
    }
    return true;
}

bool GroupAssignment::clear_legends() {
    if (ports_.dialogs.ask(message(170), "ON", message(813), message(134), message(292)) != 'O') return false;
    // Legends above the current group are kept.
    for (int g = current_group_; g <= group_count; ++g) set_group_legend(group_table_, g, "");
    return true;
}

bool GroupAssignment::sort_legends() {
    if (ports_.dialogs.ask("", "ON", message(936) + " ?") != 'O') return false;
    std::vector<std::string> legends;
    // Blank legends are dropped and every slot from the current group on is emptied, so the sorted
    // legends end up packed together with the blanks after them.
    for (int g = current_group_; g <= group_count; ++g) {
        if (!trim(group_legend(group_table_, g)).empty()) legends.push_back(group_legend(group_table_, g));
        set_group_legend(group_table_, g, "");
    }
    // The order ignores ASCII case, and equal keys keep their old order: "b", "", "A", "a" from
    // group 1 become "A", "a", "b", followed by empty legends.
    std::stable_sort(legends.begin(), legends.end(),
                     [](const std::string& a, const std::string& b) { return lower_ascii(a) < lower_ascii(b); });
    // Written back from the current row, where they were taken: the legends above stay as they are.
    int g = current_group_;
    for (auto& legend : legends) set_group_legend(group_table_, g++, std::move(legend));
    return true;
}

bool GroupAssignment::copy_legend_down() {
    const std::string legend = group_legend(group_table_, current_group_);
    // An empty legend is shown as "< > " in the question. Once confirmed, it empties every
    // following legend.
    const std::string text = (legend.empty() ? std::string("< > ") : legend) + message(303);
    if (ports_.dialogs.ask("", "ON", text) != 'O') return false;
    for (int g = current_group_ + 1; g <= group_count; ++g) set_group_legend(group_table_, g, legend);
    return true;
}

std::vector<std::string> clear_groups_of_incomplete_rows(AnalysisTable& table, int first_row,
                                                         const std::vector<int>& reported_rows, bool keep_groups,
                                                         const MessageCatalogue& messages) {
    std::vector<std::string> log;
    // With keep_groups set, nothing is checked and the log is empty.
    if (keep_groups) return log;
    const int groupe = table.column_of("Groupe");
    std::vector<std::pair<std::string, int>> ions;
    for (const char* ion : {"HCO3", "Cl", "SO4", "Ca", "Mg", "Na", "K"}) ions.emplace_back(ion, table.column_of(ion));
    const std::string row_word = messages.message(841), missing = messages.message(842);
    // Rows outside the table are skipped. Each blank ion adds one log line, so a row lacking Ca
    // and Na yields two lines, and its group is emptied for each.
    for (std::size_t i = 0; i < reported_rows.size(); ++i) {
        const int r = first_row + static_cast<int>(i);
        if (r < 1 || r > table.analysis_count()) continue;
        for (const auto& [heading, col] : ions) {
            if (!trim(table.cell(col, r)).empty()) continue;
            table.set_cell(groupe, r, "");
            log.push_back(row_word + " " + std::to_string(reported_rows[i]) + " : " + heading + " = " + missing);
        }
    }
    return log;
}

}  // namespace quelvane
