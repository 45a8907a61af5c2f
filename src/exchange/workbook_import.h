#pragma once
// Import of one sheet of a workbook: the heading row is found, every sample row under it read,
// the columns recognised one by one, values converted to mg/L.

#include "exchange/import_context.h"

namespace quelvane {

class Workbook;

// The `append_group` that replaces the table instead of appending to it.
inline constexpr int replace_table = -1;

// `append_group` replace_table replaces the table by the sheet's analyses; a group number (0 to 30) appends
// them after the existing rows, each without a "Groupe" column of its own taking that group.
// The calculation pass follows a successful import. When nothing can be imported the table is
// left as it was and the result says why (`choose_sheet`: the sheet has no heading row).
ImportResult import_workbook_sheet(AnalysisTable& table, const Workbook& sheet, const ImportOptions& options,
                                   ImportServices& services, int append_group = replace_table);

}  // namespace quelvane
