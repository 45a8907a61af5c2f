#pragma once
// Assigning samples to groups from the main window: one cell, the whole column, one group per
// row, automatic grouping by name, assignment by legend, undo and unassignment, cyclic
// assignment, and the operations on the legend list. Every question goes through the ports.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "workspace/analysis_table.h"
#include "workspace/groups.h"

namespace quelvane {

class Clipboard;
class Dialogs;
class FieldDialogs;
class MessageCatalogue;

enum class GroupSource { noms, libelles };
enum class LegendComparison { egalite_complete, debut, inclus };
enum class GroupTarget { tous, non_affectes };

// The options of the grouping panel.
struct LegendMatchOptions {
    GroupSource source = GroupSource::noms;
    bool ignore_case = true;  // "majuscule = minuscule"
    LegendComparison comparison = LegendComparison::egalite_complete;
    GroupTarget target = GroupTarget::tous;
};

// The comparison key of "majuscule = minuscule": è é ê ë -> e, à â ä -> a, ù ü -> u, then ASCII
// letters in upper case.
std::string legend_match_key(std::string_view text);
bool legend_term_matches(std::string_view term, std::string_view text, const LegendMatchOptions& options);

struct GroupPorts {
    Dialogs& dialogs;
    FieldDialogs& fields;
    Clipboard& clipboard;
    const MessageCatalogue& messages;
};

class GroupAssignment {
public:
    GroupAssignment(AnalysisTable& table, Grid& group_table, GroupPorts ports)
        : table_(table), group_table_(group_table), ports_(ports) {}

    // The current row of the group table (1..30).
    int current_group() const { return current_group_; }
    void set_current_group(int group) { current_group_ = std::clamp(group, 1, group_count); }

    LegendMatchOptions& options() { return options_; }

    // Double-click on a "Groupe" cell: the current group number, or empty when it already holds it.
    void toggle_cell(int row);
    // After a key in a "Groupe" cell: only its digits are kept.
    void keep_digits(int row);
    // Right or middle click on the "Groupe" column. True when the table changed.
    bool assign_whole_column();
    // "Nom/Libellé => Légende": samples 1..30 become groups 1..30 with their name or label as legend.
    bool legend_per_row();
    // "Echantillons => Légende": legends from the distinct names (or labels). Returns the number
    // of groups made, or nothing when cancelled; the caller then opens the grouping panel.
    std::optional<int> automatic_grouping();
    // "Traiter ": assignment by legend with the panel options. True when it ran.
    bool assign_by_legend();
    // "Annuler la dernière modification".
    bool undo();
    // "désaffecter tout (groupe=vide)".
    bool unassign_all();
    // "=> 1..30": from `current_row` to the last row, groups 1..j in turn.
    bool cyclic_assignment(int current_row);

    // Legend list operations.
    void copy_legends();
    bool paste_legends();
    bool clear_legends();
    bool sort_legends();
    bool copy_legend_down();  // F9 in the group table

    // Texts of the messages shown, for the caller's status and for tests.
    const std::string& last_message() const { return last_message_; }

private:
    std::string message(int n) const;
    void show(std::string text);
    void save_groups_for_undo();
    int column(std::string_view heading) const { return table_.column_of(heading); }
    int source_column(GroupSource source) const;

    AnalysisTable& table_;
    Grid& group_table_;
    GroupPorts ports_;
    int current_group_ = 1;
    LegendMatchOptions options_;
    std::optional<std::vector<std::string>> saved_groups_;
    std::optional<std::vector<std::string>> saved_legends_;
    std::string last_message_;
};

// The number of groups with a non-blank legend.
int legend_count(const Grid& group_table);

// Missing major ions at import: unless `keep_groups` ("ne_pas_vider_groupe"), the "Groupe" cell
// of every imported row lacking one of HCO3, Cl, SO4, Ca, Mg, Na, K is emptied; one log line per
// missing ion is returned. Table row `first_row + i` is named in the log as the file names it,
// `reported_rows[i]`.
std::vector<std::string> clear_groups_of_incomplete_rows(AnalysisTable& table, int first_row,
                                                         const std::vector<int>& reported_rows, bool keep_groups,
                                                         const MessageCatalogue& messages);

}  // namespace quelvane
