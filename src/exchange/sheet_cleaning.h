#pragma once
// The cleaning of a laboratory instrument's result sheet (the "DIONEX" button): "n.a." cells
// emptied and numbers written with a decimal comma turned into numbers, on the rows of results at
// the top of the chosen sheet. Cells computed by formulas are left alone.

#include "workspace/spreadsheet_port.h"

namespace quelvane {

class Progress;

struct SheetCleaning {
    int last_row = 0;  // the rows 1 to this were looked at
    int emptied = 0;   // "n.a..." cells emptied
    int numbers = 0;   // cells rewritten as numbers
};

// Rows 1 down to the last before the first empty cell of column 1 from row 10 on (at most row
// 100), columns 1 to 20 of the selected sheet. A comma is turned into a point only where that
// makes the cell a number ("Dupont, J." stays as it is). The workbook is saved by the caller.
SheetCleaning clean_laboratory_sheet(Workbook& workbook, Progress* progress);

}  // namespace quelvane
