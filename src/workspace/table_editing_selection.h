#pragma once
// The selection columns of the analysis table, toggled by the mouse and the keyboard:
// "Piper" letters, the "Schoeller" and "Stiff" order numbers with their registers, the
// "XY"/"Korjinski"/"Phreeq"/"Stat" flags, and the whole-column actions of the right button.

#include <functional>
#include <string>

#include "workspace/analysis_table.h"
#include "workspace/order_register.h"

namespace quelvane {

class Dialogs;
class MessageCatalogue;

struct SelectionPorts {
    Dialogs& dialogs;
    const MessageCatalogue& messages;
    // Right button on a column without an action of its own: send the row to PHREEQC
    // (true: the interactive program, false: the console one).
    std::function<void(int row, bool interactive)> send_to_phreeqc;
};

class SelectionColumns {
public:
    SelectionColumns(AnalysisTable& table, OrderRegister& schoeller, OrderRegister& stiff, SelectionPorts ports)
        : table_(table), schoeller_(schoeller), stiff_(stiff), ports_(std::move(ports)) {}

    // Double-click on a data cell of a selection column. False when the column is not one
    // ("Groupe" is the group assignment's).
    bool double_click(int column, int row);
    // A key released in the "Piper" column: A, C or L toggles the letter; false (a beep) otherwise.
    bool piper_key(int row, char key);
    // Right (or middle, `right_button` false) click on a column: the dialog of that column and
    // its action on every row. `current_row` is the current analysis row.
    bool column_action(int column, int current_row, bool right_button);
    void set_send_to_phreeqc(std::function<void(int row, bool interactive)> send) { ports_.send_to_phreeqc = std::move(send); }

    // After the column set was rebuilt (a new table): the registers forget the old rows. The
    // Stiff register takes the numbers 1, 2, ... the new table already carries in order (a
    // workbook import numbers small sets as the column action does), so the next pick follows them.
    void reset_registers();

private:
    void toggle_schoeller(int column, int row);
    void toggle_stiff(int column, int row);
    std::string message(int n) const;
    char ask(int title, const std::string& text, const std::string& yes, const std::string& no);

    AnalysisTable& table_;
    OrderRegister& schoeller_;
    OrderRegister& stiff_;
    SelectionPorts ports_;
};

}  // namespace quelvane
