#pragma once
// Steps every importer applies to the rows it has written.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_context.h"

namespace quelvane {

// The cell text stored for a value read under a table heading: text columns as they are,
// "Groupe" as its digits, numbers cleaned, aligned and converted to mg/L.
std::string imported_cell(std::string_view heading, std::string_view text, ImportUnit unit, const AnalysisTable& table,
                          const SpeciesTable& species);

// A conductivity heading naming mS/cm where that unit is not read (in brackets, "Conductivité
// (mS/cm)") leaves the values as they stand, that is taken as µS/cm. The note saying so, naming
// the heading, goes to the import log and is returned for the end of the import; empty when the
// heading names no mS.
std::string note_unconverted_conductivity(std::string_view source_heading, ImportServices& services);

// A sample without one of the seven major ions cannot be placed in the Piper diagram: each
// missing value is logged (with the row of the source file) and the sample's group emptied.
// `source_rows[i]` is the source row of table row `first_row + i`.
void empty_groups_of_incomplete_samples(AnalysisTable& table, int first_row, const std::vector<int>& source_rows,
                                        ImportServices& services);

// Appends the analyses of `from` after those of `into`, column by heading (a heading `into`
// lacks becomes a new column), renumbering "n"; unless the file gave its own groups, every new
// row takes `group`. False (nothing changed) when the table cannot hold them all.
bool append_analyses(AnalysisTable& into, const AnalysisTable& from, int group, bool group_from_file);

}  // namespace quelvane
