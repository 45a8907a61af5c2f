/*
 * Lets the user choose a group from a style grid for one sample or for a batch of marked samples,
 * and turns sample labels on or off in the "Piper" or "XY" column. open must come first: it stores
 * the request, copies the caller's style grid or makes a default one, and preselects the sample's
 * group. choose and show_label then act on the single sample row or on every marked row. choose
 * drops the marked set once used.
 */
#include "workspace/groups_choice.h"

#include <algorithm>

#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

std::string normalised_piper_letters(std::string_view cell) {
    // Keeps C, A and L in that fixed order, once each, whatever else the cell holds: "LxC" gives
    // "CL".
    std::string out;
    for (const char letter : {'C', 'A', 'L'})
        if (cell.find(letter) != std::string_view::npos) out += letter;
    return out;
}

std::string toggled_piper_letter(std::string_view cell, char letter) {
    std::string text(cell);
    // Only the first occurrence is removed, then the result is normalised. Toggling 'A' on "CL"
    // gives "CAL", and a letter other than C, A or L never survives.
    if (const auto at = text.find(letter); at != std::string::npos) text.erase(at, 1);
    else text += letter;
    return normalised_piper_letters(text);
}

void GroupChoice::open(const GroupChoiceRequest& request) {
    request_ = request;
    style_grid_ = request.caller_style_grid ? *request.caller_style_grid : make_style_grid();
    selected_row_ = 1;
    // In batch mode, or when the group is not in the grid, the first group row stays selected.
    if (!batch()) {
        const int row = style_row_of_group(style_grid_, table_.cell(table_.column_of("Groupe"), request.sample_row));
        if (row >= 1) selected_row_ = row;
    }
}

std::string GroupChoice::number_text() const {
    return batch() ? messages_.message(549) : std::string(table_.cell(table_.column_of("n"), request_.sample_row));
}

std::string GroupChoice::name_text() const {
    return batch() ? std::string() : std::string(table_.cell(table_.column_of("Nom"), request_.sample_row));
}

std::string GroupChoice::current_group_text() const {
    return batch() ? std::string() : std::string(table_.cell(table_.column_of("Groupe"), request_.sample_row));
}

int GroupChoice::choose() {
    const int groupe = table_.column_of("Groupe");
    const std::string number(trim(style_grid_.cell(style_grid_.find_column("Gr."), selected_row_)));
    if (groupe < 0 || number.empty()) return 0;
    if (!batch()) {
        table_.set_cell(groupe, request_.sample_row, number);
        return 1;
    }
    int changed = 0;
    // Membership is checked in the diagram's style grid when one is given, and visibility in this
    // window's grid. Every row that passes counts as changed, even if it already held the number.
    const Grid& xy_grid = request_.xy_style_grid ? *request_.xy_style_grid : style_grid_;
    for (int r = 1; request_.marked && r <= table_.analysis_count(); ++r) {
        if (!request_.marked->is_marked(r)) continue;
        const std::string_view current = table_.cell(groupe, r);
        // Samples without a group, or in a hidden group, are left as they are.
        if (style_row_of_group(xy_grid, current) < 1) continue;
        if (!group_shown(style_grid_, style_row_of_group(style_grid_, current))) continue;
        table_.set_cell(groupe, r, number);
        ++changed;
    }
    request_.marked.reset();  // the batch is used up
    return changed;
}

void GroupChoice::set_label(int row, bool show) {
    if (request_.caller == GroupCaller::piper) {
        const int piper = table_.column_of("Piper");
        const std::string_view cell = table_.cell(piper, row);
        // When the label is already as asked, the cell is only normalised.
        const bool present = cell.find(request_.piper_letter) != std::string::npos;
        if (present != show) table_.set_cell(piper, row, toggled_piper_letter(cell, request_.piper_letter));
        else table_.set_cell(piper, row, normalised_piper_letters(cell));
    } else {
        const int xy = table_.column_of("XY");
        table_.set_cell(xy, row, with_first_field(table_.cell(xy, row), show ? "oui" : ""));
    }
}

int GroupChoice::show_label(bool show) {
    if (!batch()) {
        set_label(request_.sample_row, show);
        return 1;
    }
    // Unlike choose, this keeps the marked set, so labels can be set again on the same batch.
    int changed = 0;
    for (int r = 1; request_.marked && r <= table_.analysis_count(); ++r) {
        if (!request_.marked->is_marked(r)) continue;
        set_label(r, show);
        ++changed;
    }
    return changed;
}

bool GroupChoice::show_all_labels(bool show) {
    if (dialogs_.ask("", "ON", messages_.message(show ? 1127 : 1126)) != 'O') return false;
    const bool piper = request_.caller == GroupCaller::piper;
    const int col = table_.column_of(piper ? "Piper" : "XY");
    for (int r = 1; r <= table_.analysis_count(); ++r) {
        // For Piper the whole cell becomes all three letters or empty; for XY only the first field
        // changes.
        if (piper) table_.set_cell(col, r, show ? "CAL" : "");
        else table_.set_cell(col, r, with_first_field(table_.cell(col, r), show ? "oui" : ""));
    }
    return true;
}

}  // namespace quelvane
