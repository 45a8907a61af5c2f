#pragma once
// The XLSX and ODS targets import the workbook they opened, as the import window does.

#include "exchange/workbook_import.h"
#include "import_test_support.h"
#include "workspace/analysis_table.h"

namespace quelvane::fuzz {

inline void import_first_sheets(Workbook& book) {
    for (int sheet = 1; sheet <= 2 && book.select_sheet(sheet); ++sheet) {
        ImportFixture fixture({'O', 'O', 'O', 'O'});
        AnalysisTable table;
        table.initialise_columns();
        import_workbook_sheet(table, book, {}, fixture.services, replace_table);
    }
}

}  // namespace quelvane::fuzz
