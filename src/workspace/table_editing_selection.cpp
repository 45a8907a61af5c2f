/*
 * Turns double-clicks, Piper key presses and whole-column actions into edits of the selection
 * cells, choosing the behaviour from the trimmed heading in row 0. The Schoeller and Stiff order
 * numbers are kept twice: in the cells and in two shared OrderRegister objects, whose slots
 * 1..capacity hold a number's text and its row. A click or a column action therefore has to change
 * the register and the cells together, and reset_registers rebuilds the registers after the table
 * is replaced. Questions go through the dialog port with texts from the message catalogue, and
 * only the answers 'O' and 'N' cause any change.
 */
#include "workspace/table_editing_selection.h"

#include "workspace/cell_text.h"
#include "workspace/groups_choice.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

// The headings whose cells a double-click switches between "oui" and empty; double_click tests
// "XY" before this because its cell carries more fields after the flag.
bool is_flag_column(std::string_view heading) {
    return heading == "XY" || heading == "Korjinski" || heading == "Phreeq" || heading == "Stat";
}

// Pads the digits on the left with spaces up to `width`: 7 at width 3 gives "  7", and a number
// with more digits than `width` is returned unchanged.
std::string right_aligned(int value, std::size_t width) {
    const std::string digits = std::to_string(value);
    return digits.size() < width ? std::string(width - digits.size(), ' ') + digits : digits;
}

// Returns the first slot, counting from 1, that records `row`, or 0 when none does; free slots
// carry row 0, the heading row, so a data row never matches one.
int slot_of_row(const OrderRegister& order, int row) {
    for (int k = 1; k <= order.capacity(); ++k)
        if (order.entries[static_cast<std::size_t>(k)].row == row) return k;
    return 0;
}

}  // namespace

std::string SelectionColumns::message(int n) const { return ports_.messages.message(n); }

// The call passes the no caption before the yes caption; callers compare the returned character
// with 'O' and 'N' and treat any other answer as a cancel.
char SelectionColumns::ask(int title, const std::string& text, const std::string& yes, const std::string& no) {
    return ports_.dialogs.ask(message(title), "ON", text, no, yes);
}

bool SelectionColumns::double_click(int column, int row) {
    if (row < 1 || column < 0) return false;
    const std::string heading(trim(table_.cell(column, 0)));
    if (heading == "Schoeller") {
        toggle_schoeller(column, row);
    } else if (heading == "Stiff") {
        toggle_stiff(column, row);
    } else if (heading == "XY") {
        // Only the flag changes: the fields after it keep the sample's label positions. A cleared
        // flag is five blanks.
        const std::string_view cell = table_.cell(column, row);
        table_.set_cell(column, row, with_first_field(cell, trim(field(std::string(cell) + " ", 1)).empty() ? "oui" : "     "));
    } else if (is_flag_column(heading)) {
        table_.set_cell(column, row, trim(table_.cell(column, row)).empty() ? "oui" : "");
    } else if (heading == "Piper") {
        table_.set_cell(column, row, trim(table_.cell(column, row)).empty() ? "CAL" : "");
    } else {
        return false;
    }
    return true;
}

bool SelectionColumns::piper_key(int row, char key) {
    if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
    if (key != 'A' && key != 'C' && key != 'L') return false;
    const int column = table_.column_of("Piper");
    table_.set_cell(column, row, toggled_piper_letter(table_.cell(column, row), key));
    return true;
}

// Schoeller takes the lowest free slot, so freed numbers are reused: with 1, 2 and 3 taken and 2
// cleared, the next pick is numbered 2. Clearing a cell never renumbers the other rows.
void SelectionColumns::toggle_schoeller(int column, int row) {
    if (trim(table_.cell(column, row)).empty()) {
        for (int k = 1; k <= schoeller_.capacity(); ++k) {
            auto& slot = schoeller_.entries[static_cast<std::size_t>(k)];
            if (slot.row != 0) continue;
            slot = {std::to_string(k), row};
            ++schoeller_.count;
            table_.set_cell(column, row, slot.text);
            return;
        }
        return;  // all 25 taken
    }
    if (const int k = slot_of_row(schoeller_, row); k > 0) {
        schoeller_.entries[static_cast<std::size_t>(k)] = {};
        --schoeller_.count;
    }
    table_.set_cell(column, row, "");
}

// Stiff numbers stay consecutive from 1: a pick takes count + 1, and clearing number k moves every
// follower down by one. With four picks, clearing 2 gives the rows of 3 and 4 the numbers 2 and 3,
// empties slot 4 and leaves count 3.
void SelectionColumns::toggle_stiff(int column, int row) {
    if (trim(table_.cell(column, row)).empty()) {
        // When the register is full, the pick is ignored and the cell stays empty.
        if (stiff_.count >= stiff_.capacity()) return;
        const int k = ++stiff_.count;
        stiff_.entries[static_cast<std::size_t>(k)] = {std::to_string(k), row};
        table_.set_cell(column, row, std::to_string(k));
        return;
    }
    // A cell the register does not know (typed by hand) is only emptied: renumbering from it
    // would rewrite rows that are not its followers.
    if (const int k = slot_of_row(stiff_, row); k > 0 && k <= stiff_.count) {
        for (int j = k; j < stiff_.count; ++j) {
            auto& slot = stiff_.entries[static_cast<std::size_t>(j)];
            slot.row = stiff_.entries[static_cast<std::size_t>(j + 1)].row;
            slot.text = std::to_string(j);
            table_.set_cell(column, slot.row, slot.text);
        }
        stiff_.entries[static_cast<std::size_t>(stiff_.count)] = {};
        --stiff_.count;
    }
    table_.set_cell(column, row, "");
}

void SelectionColumns::reset_registers() {
    schoeller_.clear();
    stiff_.clear();
    const int column = table_.column_of("Stiff");
    // Only an unbroken run from 1 is taken: cells numbered 1, 2 and 4 give count 2, and 4 stays
    // out of the register. When there is no Stiff column, both registers stay empty. If a number
    // appears twice, its first row is kept.
    for (int k = 1; column >= 0 && k <= stiff_.capacity(); ++k) {
        const std::string number = std::to_string(k);
        int row = 0;
        for (int r = 1; r <= table_.analysis_count() && row == 0; ++r)
            if (trim(table_.cell(column, r)) == number) row = r;
        if (row == 0) break;
        stiff_.entries[static_cast<std::size_t>(k)] = {number, row};
        stiff_.count = k;
    }
}

bool SelectionColumns::column_action(int column, int current_row, bool right_button) {
    const std::string heading(trim(table_.cell(column, 0)));
    // The fill covers rows 1 to row_count() - 1, whereas the Stiff and Schoeller numbering below
    // stops at analysis_count().
    const int last = table_.row_count() - 1;
    const auto fill = [&](const std::string& text) {
        for (int r = 1; r <= last; ++r)
            table_.set_cell(column, r, heading == "XY" ? with_first_field(table_.cell(column, r), text) : text);
    };
    const auto lines = [&](std::initializer_list<int> numbers) {
        std::string text;
        for (const int n : numbers) {
            if (!text.empty()) text += '\n';
            text += message(n);
        }
        return text;
    };

    if (heading == "Libellé") {
        const char answer = ask(125, lines({126, 127, 128}), message(129), message(130));
        if (answer != 'O' && answer != 'N') return false;
        const int nom = table_.column_of("Nom");
        for (int r = 1; r <= last; ++r)
            table_.set_cell(column, r, answer == 'O' ? std::to_string(r) : std::string(table_.cell(nom, r)));
        return true;
    }
    if (heading == "n") {
        if (ask(131, message(132), message(133), message(134)) != 'O') return false;
        // Each cell gets its row number, right-aligned to three places, as a prefix: row 7 holding
        // "abc" becomes "  7   | abc".
        for (int r = 1; r <= last; ++r)
            table_.set_cell(column, r, right_aligned(r, 3) + "   | " + std::string(table_.cell(column, r)));
        return true;
    }
    if (heading == "Stiff" || heading == "Schoeller") {
        const bool stiff = heading == "Stiff";
        const std::string text = stiff ? lines({142, 143, 144})
                                       : message(161) + "\n 25\n" + message(162) + "\n" + message(163) + "\n 25\n" +
                                             message(164) + "\n" + message(165);
        const char answer = ask(stiff ? 141 : 160, text, message(139), message(140));
        if (answer != 'O' && answer != 'N') return false;
        OrderRegister& order = stiff ? stiff_ : schoeller_;
        // Both answers empty the column. The Stiff register always restarts, while the Schoeller
        // register is cleared only on 'N'.
        fill("");
        if (answer == 'N' || stiff) order.clear();
        if (answer == 'O') {
            const int limit = stiff ? stiff_.capacity() : schoeller_.capacity();
            int k = 0;
            // Numbering starts at the current row, or at row 1 if that is lower, and stops at the
            // register's capacity: from row 3 with capacity 25, rows 3 to 27 get 1 to 25.
            for (int r = std::max(current_row, 1); r <= table_.analysis_count() && k < limit; ++r) {
                table_.set_cell(column, r, std::to_string(++k));
                // The Schoeller numbering of this action is not recorded in its register.
                if (stiff) stiff_.entries[static_cast<std::size_t>(k)] = {std::to_string(k), r};
            }
            if (stiff) stiff_.count = k;
        }
        return true;
    }
    // One entry per flag column: the dialog's title, its lines of text, the value written on 'O'
    // and the caption of the yes answer. The answer 'N' empties the column.
    struct FlagDialog {
        const char* heading;
        int title;
        std::initializer_list<int> text;
        const char* yes_value;
        int yes_caption;
    };
    const FlagDialog flags[] = {{"XY", 145, {146, 147, 148}, "oui", 139},  {"Korjinski", 149, {150, 147}, "oui", 139},
                                {"Stat", 151, {152, 147}, "oui", 139},      {"Phreeq", 153, {154, 147}, "oui", 139},
                                {"Piper", 155, {156, 157, 158}, "CLA", 159}};
    for (const auto& flag : flags) {
        if (heading != flag.heading) continue;
        const char answer = ask(flag.title, lines(flag.text), message(flag.yes_caption), message(140));
        if (answer == 'O') fill(flag.yes_value);
        else if (answer == 'N') fill("");
        return answer == 'O' || answer == 'N';
    }
    if (heading == "Groupe" || !right_button) return false;  // "Groupe" is the group assignment's
    // Any other column offers, on the right button only, to send the current row to PHREEQC. The
    // text shows the row's "n" and "Nom" cells, and 'O' selects the interactive program. Nothing
    // is sent when no sender is set, and the action returns false in every case.
    const std::string text = message(167) + " " + std::string(table_.cell(table_.column_of("n"), current_row)) + " " +
                             std::string(table_.cell(table_.column_of("Nom"), current_row));
    const char answer = ports_.dialogs.ask(message(166), "ON", text, "Phreeq", "WinPhreeq");
    if ((answer == 'O' || answer == 'N') && ports_.send_to_phreeqc) ports_.send_to_phreeqc(current_row, answer == 'O');
    return false;
}

}  // namespace quelvane
