/*
 * Maps each copy item to its source and destination headings, asks once for confirmation, then
 * copies cell text down every analysis row and reports the count.
 */
#include "chemistry/conductivity_copy.h"

#include <string>

#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {
struct CopyColumns {
    std::string_view source, destination;
};
CopyColumns columns_of(ConductivityCopy item) {
    switch (item) {
    case ConductivityCopy::ccalc_to_c25lab: return {"cCALC", "c25Lab"};
    case ConductivityCopy::ccalc_to_c25: return {"cCALC", "c25°C"};
    case ConductivityCopy::c25lab_to_c25: return {"c25Lab", "c25°C"};
    }
    return {};
}
}  // namespace

std::string_view conductivity_copy_caption(ConductivityCopy item) {
    switch (item) {
    case ConductivityCopy::ccalc_to_c25lab: return "cCALC    => c25Lab";
    case ConductivityCopy::ccalc_to_c25: return "cCALC    => c25°C";
    case ConductivityCopy::c25lab_to_c25: return "c25Lab   => c25°C";
    }
    return {};
}

int copie_conductivite(AnalysisTable& table, ConductivityCopy item, bool only_if_empty, Dialogs& dialogs,
                       const MessageCatalogue& messages) {
    const auto names = columns_of(item);
    const int source = table.column_of(names.source);
    const int destination = table.column_of(names.destination);
    // A missing column ends the copy before any question is asked.
    if (source < 0 || destination < 0) return -1;
    const std::string question = messages.message(1036) + " " + std::string(conductivity_copy_caption(item)) +
                                 "  +  " + messages.message(conductivity_copy_mode_caption(only_if_empty)) + "  ?";
    // Only the answer 'O' of the choices "ON" goes on; anything else counts as declining.
    if (dialogs.ask("", "ON", question) != 'O') return -1;

    int copied = 0;
    const int count = table.analysis_count();
    for (int r = 1; r <= count; ++r) {
        // A destination holding only blanks counts as empty.
        if (only_if_empty && !trim(table.cell(destination, r)).empty()) continue;
        // The text is copied as it stands, so an empty source blanks the destination when every
        // row is copied.
        table.set_cell(destination, r, table.cell(source, r));
        ++copied;
    }
    // Reads as the copied count, message 1037, the row count, then message 647.
    dialogs.show_message(std::to_string(copied) + " " + messages.message(1037) + " " + std::to_string(count) + " " +
                         messages.message(647));
    return copied;
}

}  // namespace quelvane
