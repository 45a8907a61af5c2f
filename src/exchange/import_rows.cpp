/*
 * Turns source text into table cells and merges rows read elsewhere into the analysis table,
 * noting in the import log what the user must be told.
 */
#include "exchange/import_rows.h"

#include "exchange/heading_text.h"
#include "exchange/import_columns.h"
#include "exchange/import_values.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/groups_assignment.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {
constexpr int conductivity_taken_as_microsiemens = 1133;
}  // namespace

std::string imported_cell(std::string_view heading, std::string_view text, ImportUnit unit, const AnalysisTable& table,
                          const SpeciesTable& species) {
    // Text columns are only trimmed and the group keeps only its digits. Every other column is
    // read as a number aligned on its decimal mark, then converted by convertir_en_mgL according
    // to the unit.
    if (is_text_column(heading)) return std::string(trim(text));
    if (heading == "Groupe") return digits_only(text);
    return convertir_en_mgL(imported_number(text, mark_position(heading)), heading, unit, table, species);
}

std::string note_unconverted_conductivity(std::string_view source_heading, ImportServices& services) {
    // A heading such as "c25 (mS/cm)" contains "MS" once upper-cased, so a note is logged and
    // returned; any other heading gives an empty note.
    if (upper_text(source_heading).find("MS") == std::string::npos) return {};
    std::string note = services.messages.message(conductivity_taken_as_microsiemens) + " <" +
                       std::string(trim(source_heading)) + ">";
    services.log.add(note);
    return note;
}

void empty_groups_of_incomplete_samples(AnalysisTable& table, int first_row, const std::vector<int>& source_rows,
                                        ImportServices& services) {
    for (auto& line : clear_groups_of_incomplete_rows(table, first_row, source_rows, false, services.messages))
        services.log.add(std::move(line));
}

bool append_analyses(AnalysisTable& into, const AnalysisTable& from, int group, bool group_from_file) {
    const int first = into.analysis_count() + 1;
    const int count = from.analysis_count();
    // The check comes before any change, so a refused merge leaves into as it was.
    if (first - 1 + count > max_analyses) return false;
    into.set_analysis_count(first - 1 + count);
    for (int c = 0; c < from.column_count(); ++c) {
        const auto& heading = from.cell(c, 0);
        if (trim(heading).empty()) continue;
        // Columns are matched by heading text; a column the target lacks is appended at its right
        // end.
        int target = into.column_of(heading);
        if (target < 0) {
            into.grid().append_column(heading);
            target = into.column_count() - 1;
        }
        for (int r = 1; r <= count; ++r) into.set_cell(target, first - 1 + r, from.cell(c, r));
    }
    const int n = into.column_of("n");
    const int groups = into.column_of("Groupe");
    // With 10 analyses already present and 5 read, first is 11 and rows 11 to 15 are renumbered;
    // each row's group is written unless the file gave its own.
    for (int r = first; r <= first - 1 + count; ++r) {
        into.set_cell(n, r, sample_number_text(r));
        if (!group_from_file) into.set_cell(groups, r, std::to_string(group));
    }
    return true;
}

}  // namespace quelvane
