/*
 * Imports a tab- or semicolon-separated text file into a copy of the analysis table and replaces
 * the table only when the import succeeds. The source file is copied to a working file, and
 * semicolons become tabs so CSV and TXT read alike. A unit declared above the heading line
 * overrides the options' unit. The heading line is normalised to the table's headings and written
 * with the other lines to a rewritten file. Each line with a non-empty name field becomes an
 * analysis, and each import heading is then matched to an unused field by its upper-case or
 * signless form and its cells converted. Every refusal shows its message and returns before the
 * table changes.
 */
#include "exchange/text_import.h"

#include <algorithm>
#include <vector>

#include "exchange/heading_recognition.h"
#include "exchange/import_columns.h"
#include "exchange/import_rows.h"
#include "exchange/import_values.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// Messages of the text import.
constexpr int unit_in_file = 1313, unit_is = 1314, heading_row_on = 1315;

// Splits at every tab, so an empty line gives one empty field and a trailing tab gives a trailing
// empty field: "a\t\tb" yields "a", "", "b". The views point into `line`, which must outlive them.
std::vector<std::string_view> tab_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// A table heading as it stands in a normalised heading line: upper case, as the table writes it
// ("FE(II)"), or without the signs a foreign heading loses ("Li" is found as "LI" for "Li+").
std::string upper_heading(std::string_view heading) { return upper_text(trim(heading)); }
// Upper-cases, then drops '+', '-' and '"'. For example, "Li+" gives "LI" and "SO4--" gives "SO4".
// Unlike upper_heading, this does not trim.
std::string signless_heading(std::string_view heading) {
    std::string key;
    for (const char c : upper_text(heading)) {
        if (c != '+' && c != '-' && c != '"') key.push_back(c);
    }
    return key;
}

// Each refusal both shows its message and carries it in the result, so a caller with no visible
// dialog still learns the reason.
ImportResult refused(ImportServices& services, std::string message) {
    services.dialogs.show_message(message);
    return not_imported(ImportStatus::refused, std::move(message));
}

// Any text other than "meq/L" or "mmol/L" falls back to mg/L.
ImportUnit unit_named(std::string_view unit) {
    return unit == "meq/L" ? ImportUnit::meq_per_l : unit == "mmol/L" ? ImportUnit::mmol_per_l : ImportUnit::mg_per_l;
}

// One named data line, kept with its parsed fields until the column pass converts them.
struct DataLine {
    int line_number;  // from 1, in the file
    std::vector<std::string> fields;
};

}  // namespace

// Looks at lines in order and stops at the first heading line, so a declaration counts only when
// it stands above the headings. An unreadable file, or a heading with no declaration above it,
// gives no unit.
std::optional<ImportUnit> declared_text_unit(const std::filesystem::path& file) {
    const auto lines = read_text_lines(file);
    if (!lines) return std::nullopt;
    for (const auto& line : *lines) {
        if (auto declared = declared_unit(line)) return unit_named(*declared);
        if (text_heading(line)) break;
    }
    return std::nullopt;
}

ImportResult import_text_file(AnalysisTable& table, const std::filesystem::path& file, const ImportOptions& options,
                              ImportServices& services) {
    const auto& m = services.messages;
    // The import reads a working copy and never the source file itself.
    const auto copy = make_working_copy(file, "~tmp_tab0.txt", services);
    if (!copy) {
        return refused(services, m.message(978) + " " + file.string() + "\n" + m.message(979) + " " + "\n" +
                                     m.message(980));
    }
    // The reader reports whether the last line ended with a line end; a last line without one may
    // be dropped further down.
    bool last_line_ended = true;
    auto read = read_text_lines(*copy, &last_line_ended);
    if (!read) return refused(services, " IOResult = 2\n\n" + m.message(981));
    std::vector<std::string> lines = std::move(*read);
    // After this, a semicolon inside a value also splits it into two fields.
    for (auto& line : lines) std::replace(line.begin(), line.end(), ';', '\t');

    // heading_index == lines.size() means "no heading yet". Each declaration before the heading
    // overrides the unit and shows a message, so the last one wins. The loop stops right after the
    // first heading line.
    std::size_t heading_index = lines.size();
    std::optional<TextHeading> heading;
    ImportUnit unit = options.unit;
    for (std::size_t i = 0; i < lines.size() && !heading; ++i) {
        if (auto declared = declared_unit(lines[i])) {
            unit = unit_named(*declared);
            services.dialogs.show_message("\n" + m.message(unit_in_file) + file.filename().string() + ">   \n\n" +
                                          m.message(unit_is) + *declared + "]   \n");
            continue;
        }
        if ((heading = text_heading(lines[i]))) heading_index = i;
    }
    const auto rewritten = copy->parent_path() / "~tmp_tab.txt";
    // With no heading, the rewritten lines are opened beside the source in an editor before the
    // refusal, so the user can compare them.
    if (!heading) {
        write_text_lines(rewritten, lines);
        services.processes.open_in_editor({file, rewritten}, copy->parent_path(), true);
        return refused(services, m.message(982) + "\n" + m.message(983) + " " + file.string() + "\n <NOM / NAME / SAMPLE> ?");
    }
    // A heading line without a tab is a single field, so no column could be matched. The refusal
    // shows the line with its 1-based number.
    if (lines[heading_index].find('\t') == std::string::npos) {
        return refused(services, m.message(982) + m.message(983) + file.string() + "\r" + "\n" + "<" +
                                     lines[heading_index] + m.message(heading_row_on) + " " + std::to_string(heading_index + 1) + "  " +
                                     m.message(392) + m.message(983));
    }
    // Headings are normalised against the standard headings plus the table's extra ones. The raw
    // line is kept because field splitting and conductivity notes use the source heading text.
    std::vector<std::string> table_headings = standard_headings();
    table_headings.insert(table_headings.end(), table.extra_headings().begin(), table.extra_headings().end());
    const std::string source_heading_line = lines[heading_index];
    lines[heading_index] = normalise_heading_line(lines[heading_index], services.correspondence, table_headings);
    if (!write_text_lines(rewritten, lines)) {
        return refused(services, " IOResult = 5\n\n" + m.message(981));
    }

    ImportResult result;
    result.heading_line = static_cast<int>(heading_index) + 1;
    result.site_title = "Lieu :";
    // Only lines up to and including the heading are searched, in any case. The first line holding
    // "LIEU" decides: the title is the field after the one holding it, or empty when that field is
    // last. Without such a line the title stays "Lieu :".
    for (std::size_t i = 0; i <= heading_index; ++i) {
        const auto upper = upper_text(lines[i]);
        if (upper.find("LIEU") == std::string::npos) continue;
        const auto fields = tab_fields(lines[i]);
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (upper_text(fields[f]).find("LIEU") != std::string::npos) {
                result.site_title = f + 1 < fields.size() ? std::string(trim(fields[f + 1])) : std::string();
                break;
            }
        }
        break;
    }

    // A last line without its line end and with fewer fields than the headings was cut short:
    // reading it would make an analysis of a piece of a name.
    std::size_t end = lines.size();
    // For example, with 10 headings, an unterminated last line of 4 fields is left out. end <
    // lines.size() then marks the import as incomplete.
    if (!last_line_ended && end > heading_index + 1 &&
        tab_fields(lines[end - 1]).size() < tab_fields(lines[heading_index]).size()) {
        --end;
    }
    // A table this system wrote holds cells of several tab-separated parts.
    const TableTextFields fields_of(source_heading_line);
    std::vector<DataLine> rows;
    // Lines whose name field is empty or missing are skipped. line_number stays the 1-based line
    // of the file, so later messages can point into it.
    for (std::size_t i = heading_index + 1; i < end; ++i) {
        auto fields = fields_of(lines[i]);
        const auto name_field = static_cast<std::size_t>(heading->name_field);
        if (name_field < fields.size() && !trim(fields[name_field]).empty()) {
            // The refusal comes as soon as one named line more than max_analyses is found.
            if (static_cast<int>(rows.size()) == max_analyses) {  // the rest cannot be imported anyway
                return refused(services, m.message(673) + "\n" + file.string() + " : > " + std::to_string(max_analyses));
            }
            rows.push_back({static_cast<int>(i + 1), std::move(fields)});
        }
    }
    if (rows.empty()) return refused(services, m.message(982) + " " + file.string());
    // This is only reached when the cut-short last line was dropped. The message names the last
    // line actually imported and its sample name.
    if (end < lines.size()) {
        result.incomplete = file.string() + "\n" + m.message(1141) + " " + std::to_string(rows.back().line_number) +
                            " <" + std::string(trim(rows.back().fields[heading->name_field])) + ">";
        services.dialogs.show_message(result.incomplete);
    }

    // Everything is written to a copy, so an abort or refusal from here on leaves the table as it
    // was. Table rows start at 1, hence r + 1.
    AnalysisTable work = table;
    work.initialise_columns();
    const int count = static_cast<int>(rows.size());
    work.set_analysis_count(count);
    const int name_column = work.column_of("Nom");
    for (int r = 0; r < count; ++r) {
        if (services.progress.abort_requested()) return not_imported(ImportStatus::aborted);
        work.set_cell(name_column, r + 1, std::string(trim(rows[r].fields[heading->name_field])));
    }

    // The keys come from the normalised heading line. `used` lets each field feed at most one
    // heading, and the name field is marked so that no heading reads it.
    auto heading_fields = tab_fields(lines[heading_index]);
    std::vector<std::string> keys;
    for (const auto f : heading_fields) keys.push_back(upper_text(trim(f)));
    std::vector<bool> used(keys.size(), false);
    used[heading->name_field] = true;

    std::vector<std::string> notes;
    std::vector<std::string> headings = text_import_headings();
    headings.insert(headings.end(), table.extra_headings().begin(), table.extra_headings().end());
    for (std::size_t h = 0; h < headings.size(); ++h) {
        const auto& name = headings[h];
        if (services.progress.abort_requested()) return not_imported(ImportStatus::aborted);
        services.progress.show(std::to_string(h + 1) + "/48 " + name + std::string(10, ' '));
        const auto key = upper_heading(name);
        const auto signless = signless_heading(name);
        // field == keys.size() means "not found". Otherwise it is the first unused field whose key
        // equals the heading in upper case or without its signs.
        std::size_t field = keys.size();
        for (std::size_t f = 0; f < keys.size(); ++f) {
            if (!used[f] && (keys[f] == key || keys[f] == signless)) {
                field = f;
                break;
            }
        }
        int column = work.column_of(name);
        // A heading absent from the file leaves its column as initialised, except that "n" gets
        // sample numbers and "Groupe" gets "1" on every row.
        if (field == keys.size()) {
            if (name == "n") {
                for (int r = 1; r <= count; ++r) work.set_cell(column, r, sample_number_text(r));
            } else if (name == "Groupe") {
                for (int r = 1; r <= count; ++r) work.set_cell(column, r, "1");
            }
            continue;
        }
        used[field] = true;
        if (name == "Groupe") result.group_column_found = true;
        // The conductivity note is built from the source heading, not the normalised one, so any
        // unit written there is still present. Notes are shown only after a successful import.
        if (name == "c25°C" || name == "c25Lab") {
            const auto source = tab_fields(source_heading_line);
            if (field < source.size()) {
                if (auto note = note_unconverted_conductivity(source[field], services); !note.empty())
                    notes.push_back(std::move(note));
            }
        }
        // When the table lacks the column, it is created if the table allows it; otherwise the
        // heading is skipped.
        if (column < 0) {
            if (!work.create_missing_columns()) continue;
            column = work.find_column(name);
        }
        for (int r = 0; r < count; ++r) {
            const auto& fields = rows[r].fields;
            // A line shorter than the heading line gives empty text for the missing fields.
            const std::string_view text = field < fields.size() ? fields[field] : std::string_view();
            work.set_cell(column, r + 1, imported_cell(name, text, unit, work, services.species));
        }
    }

    // Samples missing an ion lose their group unless the options keep it. The file line numbers
    // let the messages name the lines.
    std::vector<int> source_rows;
    for (const auto& row : rows) source_rows.push_back(row.line_number);
    if (!options.keep_group_when_ion_missing) empty_groups_of_incomplete_samples(work, 1, source_rows, services);

    // The only place the table is replaced, followed by the rebuild notice, the calculation pass
    // and the conductivity notes, in that order.
    table = std::move(work);
    table.announce_rebuilt();
    if (services.calculation_pass) services.calculation_pass();
    for (const auto& note : notes) services.dialogs.show_message(note);
    result.status = ImportStatus::imported;
    result.analyses = count;
    return result;
}

}  // namespace quelvane
