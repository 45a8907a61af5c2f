/*
 * Runs the ternary-zone actions: preparing the analysis table, detecting surfaces, colouring them
 * and giving each analysis the group of its zone. Each action first needs more than one zone and
 * readable line coefficients; otherwise it shows a message and stops. Detection and assignment
 * also ask for confirmation before going on. Scans go through scan_ternary_triangle, painting
 * 4-pixel dots on the target raster, first in a pale list colour and then in each zone's group
 * colour.
 */
#include "diagrams/ternary_actions.h"

#include "diagrams/drawing_layer.h"
#include "diagrams/ternary_zones.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

// Messages of the surface detection and the zone assignment.
constexpr int lost_assignments = 1335, lost_assignments_go_on = 1336, detection_title = 1337, counting_line1 = 1338,
              counting_with = 1339, counting_lines = 1340, filling_over = 1341, surfaces_found = 1342,
              colouring_next = 1343, test_end = 1344, most_groups = 1345, unless_gathered = 1346,
              spot_colours = 1347, assignment_title = 1348;

// The two catalogue messages are joined with a blank line between them.
std::string lost_assignments_question(const MessageCatalogue& messages) {
    return messages.message(lost_assignments) + "\n\n" + messages.message(lost_assignments_go_on);
}
constexpr Rgb scan_list_colour{184, 255, 255};

// A zone count that cannot be worked out counts as 0 and is refused like a single zone.
bool more_than_one_zone(const TernarySettings& ternary, Dialogs& dialogs, const MessageCatalogue& messages) {
    if (zone_count(ternary).value_or(0) > 1) return true;
    dialogs.show_message(messages.message(single_zone_message));
    return false;
}

// The line coefficients, or the message of the cell that stopped them.
std::optional<std::vector<ZoneLine>> coefficients(const TernarySettings& ternary, Dialogs& dialogs,
                                                   const MessageCatalogue& messages) {
    // The result holds either the lines or an error text, which is shown as it is.
    auto result = zone_line_coefficients(ternary, messages);
    if (auto* error = std::get_if<std::string>(&result)) {
        dialogs.show_message(*error);
        return std::nullopt;
    }
    return std::get<std::vector<ZoneLine>>(std::move(result));
}

void paint_dot(ScanTarget& target, int x, int y, Rgb colour, PenMode mode) {
    target.raster.set_pen({colour, 4, PenStyle::solid, mode});
    // Scan points are in diagram units and become pixels for the target width; moving to and
    // drawing a line to the same point leaves one dot with the wide pen.
    const int px = to_pixels(x, target.width), py = to_pixels(y, target.width);
    target.raster.move_to(px, py);
    target.raster.line_to(px, py);
}

void scan_in_list_mode(ScanTarget* target) {
    // Without a target, detection still counts the surfaces but paints nothing.
    if (!target) return;
    scan_ternary_triangle([&](int x, int y) { paint_dot(*target, x, y, scan_list_colour, PenMode::mask); },
                          target->refresh);
}

// Each point takes the fill colour of the group of its zone (looked up in the mirror when the
// view is mirrored); a group missing from the group table takes the colour of samples without one.
void scan_in_colour_mode(ScanTarget& target, const TernarySettings& ternary, const std::vector<ZoneLine>& lines,
                         const GroupColourTable& colours, const Grid& group_table) {
    const int number_column = group_table.find_column(group_table_number_heading);
    const int rows = group_table.row_count();
    scan_ternary_triangle(
        [&](int x, int y) {
            // Mirrored views flip x about 1000 before the point is classified.
            const double zone_x = ternary.mirrored ? 1000 - x : x;
            const std::string group(trim(zone_of_code(ternary, position_code(lines, zone_x, y)).group));
            int index = 0;
            // Rows are searched from 1 for the first whose trimmed number equals the zone's group;
            // index stays 0 when none matches.
            for (int r = 1; r < rows && index == 0; ++r)
                if (trim(group_table.cell(number_column, r)) == group) index = r;
            paint_dot(target, x, y, group_fill(colours, index), PenMode::copy);
        },
        target.refresh);
}

}  // namespace

// Gives each blank "Groupe" cell group 1, and writes "CA" in every row when no analysis has a
// Piper letter. Returns whether any cell changed.
bool prepare_table_for_ternary_view(AnalysisTable& table) {
    const int group_column = table.column_of("Groupe");
    const int piper_column = table.column_of("Piper");
    const int n = table.analysis_count();
    bool any_letter = false, changed = false;
    for (int row = 1; row <= n; ++row) {
        if (group_column >= 0 && trim(table.cell(group_column, row)).empty()) {
            table.set_cell(group_column, row, "1");
            changed = true;
        }
        any_letter = any_letter || !trim(table.cell(piper_column, row)).empty();
    }
    if (!any_letter && piper_column >= 0 && n > 0) {
        for (int row = 1; row <= n; ++row) table.set_cell(piper_column, row, "CA");
        changed = true;
    }
    return changed;
}

bool detect_surfaces(TernarySettings& ternary, Dialogs& dialogs, const MessageCatalogue& messages, ScanTarget* target,
                     const GroupColourTable& colours, const Grid& group_table) {
    const auto m = [&messages](int n) { return messages.message(n); };
    if (!more_than_one_zone(ternary, dialogs, messages)) return false;
    // Answering 'N' cancels before anything is computed or changed.
    if (dialogs.ask(m(detection_title), "ON", lost_assignments_question(messages)) == 'N') return false;
    const auto lines = coefficients(ternary, dialogs, messages);
    if (!lines) return false;
    dialogs.show_message(m(counting_line1) + " \n" + m(counting_with) + " " + std::to_string(lines->size()) +
                         m(counting_lines));
    scan_in_list_mode(target);
    // The surface table is filled from the distinct position codes, so the count shown equals the
    // number of distinct codes.
    const auto codes = distinct_position_codes(*lines);
    // This rewrites the settings' surface table before the colour scan reads zones from it.
    fill_surface_table(ternary, codes);
    dialogs.show_message(m(filling_over) + " \n" + m(surfaces_found) + " " + std::to_string(codes.size()) + "\n" +
                         m(colouring_next) + " ");
    if (target) scan_in_colour_mode(*target, ternary, *lines, colours, group_table);
    dialogs.show_message(m(test_end) + "\n" + m(most_groups) + " " + std::to_string(codes.size()) + "\n" +
                         m(unless_gathered));
    return true;
}

// Shows the existing zones in colour, without asking and without changing the settings.
bool colour_surfaces(const TernarySettings& ternary, Dialogs& dialogs, const MessageCatalogue& messages,
                     ScanTarget& target, const GroupColourTable& colours, const Grid& group_table) {
    if (!more_than_one_zone(ternary, dialogs, messages)) return false;
    const auto lines = coefficients(ternary, dialogs, messages);
    if (!lines) return false;
    scan_in_list_mode(&target);
    scan_in_colour_mode(target, ternary, *lines, colours, group_table);
    dialogs.show_message(messages.message(spot_colours));
    return true;
}

// Returns −1 when refused, cancelled or when there is no "Groupe" column; otherwise returns the
// number of rows written.
int assign_groups_by_zone(AnalysisTable& table, const TernarySettings& ternary, const PiperSettings& piper, int width,
                          Dialogs& dialogs, const MessageCatalogue& messages) {
    if (!more_than_one_zone(ternary, dialogs, messages)) return -1;
    if (dialogs.ask(messages.message(assignment_title), "ON", lost_assignments_question(messages)) == 'N') return -1;
    const auto lines = coefficients(ternary, dialogs, messages);
    if (!lines) return -1;
    const int group_column = table.column_of("Groupe");
    if (group_column < 0) return -1;
    // Only rows that have a label slot are assigned. Each row takes the zone of its cation label's
    // position, converted to units and mirrored as in the scan.
    const int n = std::min(table.analysis_count(), LabelArray::slot_count);
    for (int row = 1; row <= n; ++row) {
        const LabelRecord& record = piper.labels_cations[row];
        int x = to_units(record.x, width);
        const int y = to_units(record.y, width);
        if (ternary.mirrored) x = 1000 - x;
        table.set_cell(group_column, row, zone_of_code(ternary, position_code(*lines, x, y)).group);
    }
    return n;
}

}  // namespace quelvane
