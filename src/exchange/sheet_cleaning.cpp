/*
 * Finds the block of result rows at the top of the sheet, then walks columns 1 to 20 of each row.
 * Formula cells are skipped, cells starting "n.a" are emptied, and decimal-comma numbers are
 * rewritten with points. The counts of changed cells are returned.
 */
#include "exchange/sheet_cleaning.h"

#include <string>

#include "exchange/loaded_workbook.h"
#include "workspace/cell_text.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

constexpr int first_end_row = 10, last_end_row = 100, last_column = 20;

}  // namespace

SheetCleaning clean_laboratory_sheet(Workbook& workbook, Progress* progress) {
    SheetCleaning done;
    done.last_row = last_end_row;
    // last_row becomes the row before the first empty column-1 cell from row 10 on, so an empty
    // row 37 gives 36. With none empty, it stays 100.
    for (int r = first_end_row; r <= last_end_row; ++r) {
        if (trim(workbook.sheet_cell(r, 1)).empty()) {
            done.last_row = r - 1;
            break;
        }
    }
    for (int r = 1; r <= done.last_row; ++r) {
        if (progress && r % 10 == 0)
            progress->show("LECTURE   1/" + std::to_string(r) + "  <" + workbook.sheet_cell(r, 1) + ">      " +
                           std::to_string(done.emptied + done.numbers));
        for (int c = 1; c <= last_column; ++c) {
            if (workbook.is_formula(r, c)) continue;
            const std::string text = workbook.sheet_cell(r, c);
            const std::string_view trimmed = trim(text);
            if (trimmed.starts_with("n.a")) {
                // A cell counts only when set_sheet_cell reports that it was written.
                if (workbook.set_sheet_cell(r, c, "")) ++done.emptied;
                continue;
            }
            if (trimmed.find(',') == std::string_view::npos) continue;
            std::string number(trimmed);
            // Every comma is replaced, so "1,234,5" becomes "1.234.5" and is_plain_number then
            // decides whether it is written.
            for (char& ch : number)
                if (ch == ',') ch = '.';
            if (is_plain_number(number) && workbook.set_sheet_cell(r, c, number)) ++done.numbers;
        }
    }
    return done;
}

}  // namespace quelvane
