#pragma once
// The group choice window ("Choix du groupe et affichage"), opened from the Piper, XY or
// Riverside/Wilcox window for the sample under the pointer (single mode) or for every sample
// marked on the diagram (batch mode). The calling diagram reports which samples are marked.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "workspace/analysis_table.h"
#include "workspace/groups.h"

namespace quelvane {

class Dialogs;
class MessageCatalogue;

enum class GroupCaller { piper, xy, riverside };

// What the calling diagram knows about a painted batch: whether the pixel at a sample's point
// carries the marker colour.
class MarkedSamples {
public:
    virtual ~MarkedSamples() = default;
    virtual bool is_marked(int row) const = 0;
};

// The rows a diagram found under its painted batch. The group window keeps them while it is
// open, so they are shared with it rather than lent.
class MarkedRows final : public MarkedSamples {
public:
    explicit MarkedRows(const std::vector<int>& rows) : rows_(rows.begin(), rows.end()) {}
    bool is_marked(int row) const override { return rows_.count(row) != 0; }

private:
    std::set<int> rows_;
};

struct GroupChoiceRequest {
    GroupCaller caller = GroupCaller::piper;
    int sample_row = 0;         // 0: batch mode
    char piper_letter = 'C';    // the Piper field clicked: 'C', 'A' or 'L'
    const Grid* caller_style_grid = nullptr;  // the Riverside/Wilcox window passes the XY grid
    const Grid* xy_style_grid = nullptr;      // the batch rule reads its "Gr." column
    // Batch mode: shared with the group window, which stays open after the diagram asked.
    std::shared_ptr<const MarkedSamples> marked;
};

// "Piper" cell letters in the order C, A, L (any other character dropped).
std::string normalised_piper_letters(std::string_view cell);
// The cell with the letter added when absent, removed when present, then normalised.
std::string toggled_piper_letter(std::string_view cell, char letter);

class GroupChoice {
public:
    GroupChoice(AnalysisTable& table, Dialogs& dialogs, const MessageCatalogue& messages)
        : table_(table), dialogs_(dialogs), messages_(messages) {}

    // Copies the caller's style grid and selects the sample's group row (row 1 in batch mode or
    // when the group has no row).
    void open(const GroupChoiceRequest& request);

    bool batch() const { return request_.sample_row == 0; }
    int selected_row() const { return selected_row_; }
    void select_row(int row) { selected_row_ = std::clamp(row, 1, style_grid_.row_count() - 1); }
    const Grid& style_grid() const { return style_grid_; }

    // The texts of the "n°", "Nom" and "Groupe courant" fields (message 549 in the number field in
    // batch mode).
    std::string number_text() const;
    std::string name_text() const;
    std::string current_group_text() const;

    // "Ok" or a double-click on a group row. Returns the number of samples changed.
    int choose();
    // "afficher" (true) / "Effacer" (false).
    int show_label(bool show);
    // "TOUS les afficher" / "TOUS les effacer", after a confirmation. True when the table changed.
    bool show_all_labels(bool show);

private:
    void set_label(int row, bool show);

    AnalysisTable& table_;
    Dialogs& dialogs_;
    const MessageCatalogue& messages_;
    GroupChoiceRequest request_;
    Grid style_grid_ = make_style_grid();
    int selected_row_ = 1;
};

}  // namespace quelvane
