/*
 * Imports one workbook sheet into a copy of the analysis table, either replacing the analyses or
 * appending them under a group number. It first locates the name heading, or, failing that, the
 * "Mg" heading with a name column guessed from the letters below it, asking before either guess
 * goes on. It then collects the sample rows under the heading within the from/to range and the
 * filter. The text columns, group legends and numeric columns are read through one column reader
 * that finds each heading on the heading row and converts its cells. The table is replaced only at
 * the end; then the calculation pass runs and pending notes are shown.
 */
#include "exchange/workbook_import.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "exchange/heading_recognition.h"
#include "exchange/import_columns.h"
#include "exchange/import_rows.h"
#include "exchange/import_values.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/spreadsheet_port.h"

namespace quelvane {

namespace {

// Reading stops after this many consecutive rows without a sample: the end of the data.
constexpr int blank_rows_ending_the_data = 91;
// Messages of the heading questions.
constexpr int name_search = 1316, name_found = 1317, check_heading_row = 1318, of_the_xls_file = 1319, row_word = 1320,
              rename_cell = 1321, rename_cell_after = 1322, go_on = 1323, names_missing = 1324, mg_search = 1325,
              mg_found = 1326, names_column = 1327, importing_data = 1328;

// Columns that are only made to exist: the calculation pass fills them.
const std::vector<std::string>& computed_headings() {
    // Built once on first use. The standard headings from "dureté[°THf]" to "FI" inclusive are
    // added in standard order, but only when both are present.
    static const std::vector<std::string> headings = [] {
        std::vector<std::string> list = {"cCALC", "cC±%", "BCa_ca", "BCa_bic", "BCa_tds", "Bal=0% si HCO3=",
                                         "Bal=0% si Ca=", "Balance", "refaire", "Cations[meq]", "Anions[meq]",
                                         "H3O+", "OH-", "H2SiO4", "H3SiO4", "age3H"};
        const auto& standard = standard_headings();
        const auto first = std::find(standard.begin(), standard.end(), "dureté[°THf]");
        const auto last = std::find(standard.begin(), standard.end(), "FI");
        if (first != standard.end() && last != standard.end()) list.insert(list.end(), first, last + 1);
        return list;
    }();
    return headings;
}

// A missing heading is appended as the new last column, whose index is column_count() - 1.
int column_or_new(AnalysisTable& table, const std::string& heading) {
    const int column = table.column_of(heading);
    if (column >= 0) return column;
    table.grid().append_column(heading);
    return table.column_count() - 1;
}

// The weight of the letters of a text: the name column is the one that reads most like words.
long letter_weight(std::string_view text) {
    long weight = 0;
    for (const char c : upper_text(text)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '-' || c == '/' || u >= ':') weight += u;
    }
    return weight;
}

// "du n°" / "au n°": a whole number, or nothing when empty or not a number.
std::optional<int> row_number(std::string_view text) {
    // The number is truncated to int, so "3.7" gives 3.
    const auto trimmed = trim(text);
    if (trimmed.empty() || !is_number(trimmed)) return std::nullopt;
    return static_cast<int>(to_number(trimmed));
}

// An empty filter passes every name. A filter "-X" keeps names not starting with X, and any other
// filter keeps names starting with it. The comparison is case-insensitive and trimmed.
bool passes_filter(std::string_view name, std::string_view filter_text) {
    const auto filter = upper_text(trim(filter_text));
    if (filter.empty()) return true;
    const auto upper = upper_text(trim(name));
    if (filter.front() == '-') return !starts_with(upper, std::string_view(filter).substr(1));
    return starts_with(upper, filter);
}

// Empty names are always note rows. When appending, the three words must match exactly and "NAME"
// only as a prefix. When replacing, case is ignored and "NAME" anywhere in the name counts.
bool is_note_row(std::string_view name, bool append) {
    const auto upper = upper_text(trim(name));
    if (upper.empty()) return true;
    if (append) {
        const auto trimmed = trim(name);
        return trimmed == "Bicarbonates" || trimmed == "Cations" || trimmed == "Anions" || starts_with(upper, "NOM") ||
               starts_with(upper, "NAME") || starts_with(upper, "SAMPLE");
    }
    return upper == "BICARBONATES" || upper == "CATIONS" || upper == "ANIONS" || starts_with(upper, "NOM") ||
           starts_with(upper, "SAMPLE") || contains(upper, "NAME");
}

std::string progress_line(const MessageCatalogue& m, int count, int row, std::string_view heading) {
    return m.message(499) + " 1  " + std::to_string(count) + " " + std::to_string(row) + "  " + std::string(heading);
}

// The name position is tested as a bool to tell whether a heading was found.
struct HeadingRow {
    CellPosition name;
    bool skip_first_row = false;  // found through "Mg": the row under the headings holds units
};

}  // namespace

ImportResult import_workbook_sheet(AnalysisTable& table, const Workbook& sheet, const ImportOptions& options,
                                   ImportServices& services, int append_group) {
    const auto& m = services.messages;
    const bool append = append_group != replace_table;
    services.progress.show(m.message(966));

    // Where the headings and the names are.
    HeadingRow heading;
    // The question is asked only when replacing and the heading reads NAME without NOM. The row's
    // cells from column 1 to ten past the name column are listed, joined by " - ". Any answer but
    // 'O' aborts.
    heading.name = find_name_heading(sheet);
    if (heading.name) {
        const auto cell = sheet.sheet_cell(heading.name.row, heading.name.column);
        const auto upper = upper_text(cell);
        if (!append && contains(upper, "NAME") && !contains(upper, "NOM")) {
            const auto row = std::to_string(heading.name.row);
            std::string cells;
            for (int c = 1; c <= heading.name.column + 10; ++c) {
                if (c > 1) cells += " - ";
                cells += sheet.sheet_cell(heading.name.row, c);
            }
            const auto m = [&services](int n) { return services.messages.message(n); };
            const std::string text = m(name_search) + "\n\n" + m(name_found) + cell + ">\n" + m(check_heading_row) + " " + row +
                                     m(of_the_xls_file) + "\n" + m(row_word) + " " + row + " :\n" + cells + "..." + "\n\n" +
                                     m(rename_cell) + cell + m(rename_cell_after) + " " + "\n\n\n" + m(go_on) + " " + "\n";
            if (services.dialogs.ask("", "ON", text) != 'O') return not_imported(ImportStatus::aborted, {});
        }
    } else if (!append) {
        WorkbookHeadingContext context{&services.correspondence};
        // Searches rows 1 to 39 for "Mg". Among columns 1 to 12, the name column is the one with
        // the highest letter weight over the Mg row and the nine rows below it. The comparison is
        // strict, so ties keep the leftmost column.
        const auto mg = find_workbook_heading(sheet, "Mg", 1, 39, false, context);
        if (mg) {
            int best = 1;
            long best_weight = -1;
            for (int c = 1; c <= 12; ++c) {
                long weight = 0;
                for (int r = mg.row; r < mg.row + 10; ++r) weight += letter_weight(sheet.sheet_cell(r, c));
                if (weight > best_weight) {
                    best_weight = weight;
                    best = c;
                }
            }
            const auto m = [&services](int n) { return services.messages.message(n); };
            const std::string text = m(names_missing) + "\n" + m(mg_search) + "\n" + m(mg_found) + " " + std::to_string(mg.row) +
                                     "\n" + m(names_column) + " " + std::to_string(best) + "\n" + m(go_on) + " " + "\n";
            if (services.dialogs.ask(m(importing_data) + " ", "ONE", text) != 'O') {
                return not_imported(ImportStatus::aborted, {});
            }
            heading.name = {mg.row, best};
            heading.skip_first_row = true;
        }
    }
    // No heading, or a heading row beyond max_analyses, returns choose_sheet so another sheet can
    // be tried.
    if (!heading.name || heading.name.row > max_analyses) {
        const std::string text = m.message(673) + "\n" + m.message(976) + " " + std::to_string(sheet.current_sheet());
        services.dialogs.show_message(text);
        return not_imported(ImportStatus::choose_sheet, text);
    }
    const int heading_row = heading.name.row;
    const int name_column = heading.name.column;

    // The sample rows.
    const auto from = row_number(options.from_text);
    const auto to = row_number(options.to_text);
    // For example, heading row 5, from 3 and to 10 give first_row 8 (9 when the units row is
    // skipped) and 8 wanted samples. Without "au n°" the limit is max_analyses + 1. When to lies
    // before from, reading starts at the heading row with that same limit.
    int first_row = heading_row + 1 + (from ? *from - 1 : 0) + (heading.skip_first_row ? 1 : 0);
    int wanted = to ? (*to - 1) - (from ? *from - 1 : 0) + 1 : max_analyses + 1;
    if (wanted <= 0) {
        first_row = heading_row;
        wanted = max_analyses + 1;
    }
    std::vector<int> sample_rows;
    std::vector<std::string> names;
    int passed_over = 0;
    const int last_used_row = sheet.used_rows();
    bool ended_by_itself = false;
    // Note rows and filtered names count towards a run of 91 that ends reading, and each sample
    // resets the run. Reading also stops at the wanted count, or once max_analyses is passed,
    // which the total check below then refuses.
    for (int row = first_row; row <= last_used_row && !ended_by_itself; ++row) {
        if (services.progress.abort_requested()) return not_imported(ImportStatus::aborted, {});
        const auto name = sheet.sheet_cell(row, name_column);
        if (is_note_row(name, append) || !passes_filter(name, options.filter)) {
            ended_by_itself = ++passed_over >= blank_rows_ending_the_data;
            continue;
        }
        passed_over = 0;
        sample_rows.push_back(row);
        names.push_back(name);
        ended_by_itself = static_cast<int>(sample_rows.size()) >= wanted || static_cast<int>(sample_rows.size()) > max_analyses;
    }
    const int count = static_cast<int>(sample_rows.size());
    if (!ended_by_itself && sheet.rows_cut()) {
        // The samples go on past the last row a workbook is read to: importing the first ones
        // only would pass a part of the sheet off as the whole.
        const std::string text = m.message(1140) + " " + std::to_string(last_used_row) + "\n" + m.message(975);
        services.dialogs.show_message(text);
        return not_imported(ImportStatus::refused, text);
    }
    // Appended rows follow the existing analyses, and the total must stay within max_analyses.
    const int first_table_row = append ? table.analysis_count() + 1 : 1;
    if (first_table_row - 1 + count > max_analyses) {
        const std::string text = m.message(974) + std::to_string(max_analyses + 1) + "\n" + m.message(975);
        services.dialogs.show_message(text);
        return not_imported(ImportStatus::refused, text);
    }
    if (count == 0) return not_imported(ImportStatus::nothing, m.message(673));

    ImportResult result;
    result.heading_line = heading_row;
    bool keep_groups = options.keep_group_when_ion_missing;
    // Replacing more than 50 samples without the keep option asks first. Answering 'N' keeps the
    // groups and records that the option was ticked.
    if (!append && count > 50 && !keep_groups) {
        const std::string title = m.message(949) + " " + std::to_string(count);
        if (services.dialogs.ask(title, "ON", m.message(947) + "\r\r" + m.message(948)) == 'N') {
            keep_groups = true;
            result.keep_groups_ticked = true;
        }
    }

    AnalysisTable work = table;
    if (!append) work.initialise_columns();
    work.set_analysis_count(first_table_row - 1 + count);
    {
        const int n = work.column_of("n");
        const int nom = work.column_of("Nom");
        const int xy = work.column_of("XY");
        const int stat = work.column_of("Stat");
        const int korjinski = work.column_of("Korjinski");
        for (int k = 0; k < count; ++k) {
            const int row = first_table_row + k;
            work.set_cell(n, row, sample_number_text(row));
            work.set_cell(nom, row, names[static_cast<std::size_t>(k)]);
            work.set_cell(xy, row, "oui");
            if (!append) {
                work.set_cell(stat, row, "oui");
                work.set_cell(korjinski, row, "oui");
            }
        }
    }

    WorkbookHeadingContext context{&services.correspondence, row_has_libell(sheet, heading_row), 1};
    const auto started = std::chrono::steady_clock::now();
    // The columns are read in about 50 steps: the percentage counts them.
    int columns_done = 0;
    // Each column read counts 2%, capped at 100, so 50 columns reach 100.
    const auto show_percentage = [&] {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        services.progress.show_percentage(std::min(100, 2 * columns_done), seconds);
    };
    std::string far_heading;
    int far_column = 0;
    // Looks for the heading only on the heading row, further right for some names. When it is
    // absent, nothing is written. Cells come from the sheet rows in sample_rows and go to
    // consecutive table rows from first_table_row. Progress is shown every 20th sample. The first
    // numeric, non-group heading found right of options.far_column is kept for a closing message.
    auto read_column = [&](const std::string& name) {
        ++columns_done;
        const auto found = find_workbook_heading(sheet, name, heading_row, heading_row, look_further_right(name), context);
        if (!found) return found;
        const int column = column_or_new(work, name);
        for (int k = 0; k < count; ++k) {
            const int row = first_table_row + k;
            const auto text = sheet.sheet_cell(sample_rows[static_cast<std::size_t>(k)], found.column);
            work.set_cell(column, row, imported_cell(name, text, options.unit, work, services.species));
            if (k % 20 == 0) {
                services.progress.show(progress_line(m, count, row, name));
                show_percentage();
            }
        }
        if (!is_text_column(name) && name != "Groupe" && found.column > options.far_column && far_heading.empty()) {
            far_heading = name;
            far_column = found.column;
        }
        return found;
    };

    // The text columns come first. A missing "Groupe" gets the append group, or "1" when
    // replacing, on every new row; a missing "Libellé" or "Date" is left alone.
    for (const std::string text_heading : {"Libellé", "Date", "Groupe"}) {
        if (services.progress.abort_requested()) return not_imported(ImportStatus::aborted, {});
        services.progress.show(progress_line(m, count, first_table_row, text_heading));
        if (read_column(text_heading) || text_heading != "Groupe") continue;
        const int group = column_or_new(work, "Groupe");
        const std::string value = append ? std::to_string(append_group) : "1";
        for (int k = 0; k < count; ++k) work.set_cell(group, first_table_row + k, value);
    }
    // Only when replacing without a start row: up to 30 non-empty legends are taken from the 39
    // rows below the last sample in the group column.
    if (!append && !from) {
        if (const auto group = find_workbook_heading(sheet, "Groupe", heading_row, heading_row, false, context)) {
            const int below = sample_rows.back();
            for (int r = below + 1; r <= below + 39 && static_cast<int>(result.group_legends.size()) < 30; ++r) {
                auto legend = std::string(trim(sheet.sheet_cell(r, group.column)));
                if (!legend.empty()) result.group_legends.push_back(std::move(legend));
            }
        }
    }

    std::string conductivity_note;
    std::vector<std::string> numeric = workbook_numeric_headings();
    numeric.insert(numeric.end(), work.extra_headings().begin(), work.extra_headings().end());
    for (const auto& name : numeric) {
        if (services.progress.abort_requested()) return not_imported(ImportStatus::aborted, {});
        services.progress.show(progress_line(m, count, first_table_row, name));
        // The factor is reset to 1 before the conductivity search and read again after it. Still 1
        // means the values stay as read and a note is built from the heading cell; above 1, every
        // numeric cell is multiplied by it.
        if (name == "c25°C") context.conductivity_factor = 1;
        const auto found = read_column(name);
        if (name == "c25°C" && found && context.conductivity_factor == 1) {
            conductivity_note = note_unconverted_conductivity(sheet.sheet_cell(found.row, found.column), services);
        }
        if (name == "c25°C" && context.conductivity_factor > 1) {
            const int column = work.column_of(name);
            for (int k = 0; k < count; ++k) {
                const int row = first_table_row + k;
                const auto& text = work.cell(column, row);
                if (is_number(text)) work.set_cell(column, row, number_text(to_number(text) * context.conductivity_factor));
            }
        }
    }
    // Sheet rows are passed so messages about incomplete samples name the sheet rows.
    if (!keep_groups) empty_groups_of_incomplete_samples(work, first_table_row, sample_rows, services);
    if (!append) {
        // When replacing, the computed columns are only created here; the calculation pass fills
        // them.
        for (const auto& name : computed_headings()) column_or_new(work, name);
    }

    columns_done = 50;
    show_percentage();
    services.progress.show(m.message(977));
    // Drops the first six characters of the site cell, counting a UTF-8 lead byte with its
    // continuation bytes as one, then trims. For example, "Lieu : Nîmes" gives "Nîmes".
    if (const auto site = find_site_cell(sheet)) {
        std::string text = sheet.sheet_cell(site.row, site.column);
        std::size_t cut = 0;
        for (int characters = 0; cut < text.size() && characters < 6; ++characters) {
            ++cut;
            while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
        }
        result.site_title = std::string(trim(std::string_view(text).substr(cut)));
    }

    // When replacing, rows start at 1, so k is both the table row and the diagram number. Up to 40
    // samples enter Stiff and up to 14 enter Schoeller.
    if (!append) {
        // Small sets go straight into the Stiff and Schoeller-Berkaloff diagrams.
        const int stiff = work.column_of("Stiff");
        const int schoeller = work.column_of("Schoeller");
        for (int k = 1; k <= count; ++k) {
            if (count <= 40) work.set_cell(stiff, k, std::to_string(k));
            if (count <= 14) work.set_cell(schoeller, k, std::to_string(k));
        }
    }
    // The rebuild notice is sent only when the analyses were replaced.
    table = std::move(work);
    if (!append) table.announce_rebuilt();
    services.progress.show(m.message(971) + "...");
    if (services.calculation_pass) services.calculation_pass();
    if (!conductivity_note.empty()) services.dialogs.show_message(conductivity_note);
    // Names the first numeric heading found right of options.far_column and its column.
    if (!far_heading.empty()) {
        services.dialogs.show_message(m.message(891) + far_heading + m.message(892) + " " + std::to_string(far_column) +
                                      " " + m.message(893));
    }
    result.status = ImportStatus::imported;
    result.analyses = count;
    return result;
}

}  // namespace quelvane
