/*
 * Writes three text files (chemical, sampling, discharges) from the analysis table, driven by a
 * settings record and a formatting workbook. process is the entry point: when formatting_ is empty
 * it loads the workbook through use_formatting, makes sure the output folder exists, checks the
 * table with check_table and check_unique_labels, asks before overwriting, and then writes the
 * lines that bdh_lines builds. fields_ holds the settings that load_fields reads and save_fields
 * writes, and formatting_ keeps the parsed workbook between calls. With unattended_ set, ask only
 * shows its text and returns the given default, and the clipboard and editor steps are skipped.
 */
#include "exchange/bdh_export.h"

#include <algorithm>
#include <map>

#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/spreadsheet_port.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

constexpr int cannot_write = 1164, stop_or_go_on = 1171, go_on_question = 1323;
// Messages of the export's questions and reports.
constexpr int settings_missing = 1352, in_word = 1353, save_changes = 1354, of_the_folder = 1355, time_columns_missing = 1356,
              create_time_columns = 1357, go_on_without = 1358, file_word = 1359, cannot_be_found = 1360,
              choose_another = 1361, rename_formatting_line1 = 1362, rename_formatting_line2 = 1363,
              rename_formatting_question = 1364, marker_before = 1365, marker_after = 1366, please_correct = 1367,
              expected_lines = 1368, expected_on = 1369, expected_columns = 1370, years_differ = 1371, prefix_word = 1372,
              holding_period = 1373, file_colon = 1374, holding_years = 1375, no_label = 1376, label_must_be_unique = 1377,
              labels_missing = 1378, labels_count = 1379, analyses_count = 1380, no_discharge_column = 1381,
              no_time_columns = 1382, unique_check = 1383, repeats_before = 1384, repeats_analyses = 1385,
              repeats_after = 1386, folder_line1 = 1387, folder_missing = 1388, folder_create = 1389,
              folder_cannot_be_made = 1390, no_analyses = 1391, load_data = 1392, make_files = 1393, make_files_from = 1394,
              make_files_about = 1395, make_files_lines = 1396, files_of_prefix = 1397, exist_already = 1398,
              overwrite = 1399, file_capital = 1400, no_discharge_read = 1401, check_headings = 1402, files_made = 1403,
              lines_word = 1404, last_one_copied = 1405;
// A formatting workbook with exactly this file name makes use_formatting offer to copy it under
// another name.
constexpr std::string_view unrenamed_formatting = "oreHplus_NEW_à_renommer.xlsx";

// The workbook's first sheet as rows of cell texts.
std::optional<std::vector<std::vector<std::string>>> first_sheet(SpreadsheetPort& spreadsheet,
                                                                 const std::filesystem::path& file, std::string& error) {
    // A failed open or a failed selection of sheet 1 gives nullopt. Rows and columns are 1-based,
    // and each row is cut after its last non-blank cell, so rows can differ in length.
    const auto workbook = spreadsheet.open_hidden(file, error);
    if (!workbook || !workbook->select_sheet(1)) return std::nullopt;
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= workbook->used_rows(); ++r) {
        std::vector<std::string> row;
        for (int c = 1; c <= workbook->used_columns(); ++c) row.push_back(workbook->sheet_cell(r, c));
        while (!row.empty() && trim(row.back()).empty()) row.pop_back();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Every line, the last included, ends with CR LF; the result is only used as clipboard text.
std::string lines_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

// Puts a space before every group of three digits counted from the right: for 1234567, at = 4
// gives "1234 567", then at = 1 gives "1 234 567". For -1234 the sign is added back, giving "-1
// 234".
std::string grouped_count(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), " ");
    return value < 0 ? "-" + digits : digits;
}

BdhExport::BdhExport(AnalysisTable& table, std::filesystem::path application_dir, BdhPorts ports)
    : table_(table), application_dir_(std::move(application_dir)), ports_(ports) {}

std::string BdhExport::m(int message) const { return ports_.messages.message(message); }

// The choice string "ON" goes with the callers' tests against 'O' and 'N'; the unattended path
// returns the caller's default without waiting for an answer.
char BdhExport::ask(const std::string& text, char go_on) {
    if (unattended_) {
        ports_.dialogs.show_message(text);
        return go_on;
    }
    return ports_.dialogs.ask("", "ON", text);
}

// A description file with no folder part is looked up in application_dir_; a name with any folder
// part is used as it stands.
std::filesystem::path BdhExport::formatting_path() const {
    const std::filesystem::path name = fields_.description_file;
    return name.has_parent_path() ? name : application_dir_ / name;
}

// On failure fields_ keeps its previous contents, and the message names the application folder.
bool BdhExport::load_fields() {
    const auto read = read_bdh_fields(settings_path());
    if (!read) {
        ports_.dialogs.show_message(m(settings_missing) + "\n\n" + m(in_word) + " " + application_dir_.string());
        return false;
    }
    fields_ = *read;
    return true;
}

// Declining the question returns false without writing; a failed write is reported with the
// settings path.
bool BdhExport::save_fields(bool ask_first) {
    if (ask_first && !confirm(m(save_changes) + "  \n\noreHplus.ini   " + m(of_the_folder) + "   " +
                              application_dir_.string() + "  ?"))
        return false;
    if (write_bdh_fields(settings_path(), fields_)) return true;
    ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " + settings_path().string());
    return false;
}

// The steps run in this order: offer the Heure and Minute columns, locate the workbook (or let the
// user choose one), offer the rename, save the settings, then parse the first sheet. Only the last
// two steps can leave formatting_ set.
bool BdhExport::use_formatting() {
    if (table_.column_of("Heure") < 0 || table_.column_of("Minute") < 0) {
        const std::string text = m(time_columns_missing) + "\n\n" + m(create_time_columns) + "  \n\n" + m(go_on_without);
        if (ask(text, 'O') == 'O') {
            // The table's create flag is switched on just while find_column runs, so the two
            // lookups add the columns; the previous flag is then restored and the columns_added_
            // callback, when set, is told.
            const bool creating = table_.create_missing_columns();
            table_.set_create_missing_columns(true);
            table_.find_column("Heure");
            table_.find_column("Minute");
            table_.set_create_missing_columns(creating);
            if (columns_added_) columns_added_();
        }
    }
    std::error_code missing;
    // The error_code overload makes an unreadable path count as not found instead of throwing.
    // Without a chooser, or when the choice is cancelled, the load fails.
    if (fields_.description_file.empty() || !std::filesystem::is_regular_file(formatting_path(), missing)) {
        formatting_.reset();
        ports_.dialogs.show_message(m(file_word) + " " + fields_.description_file + m(cannot_be_found) + "\n\n" + m(in_word) +
                                    " " + formatting_path().parent_path().string() + "\n\n" + m(choose_another));
        const auto chosen = choosers_.open_formatting ? choosers_.open_formatting() : std::nullopt;
        if (!chosen) return false;
        fields_.description_file = chosen->string();
    }
    // The rename copies the file and keeps the original; on a copy error the settings keep the old
    // name.
    if (formatting_path().filename() == std::filesystem::path(std::string(unrenamed_formatting)) && !unattended_) {
        const std::string text = m(rename_formatting_line1) + " \n" + m(rename_formatting_line2) + " \n\n" +
                                 formatting_path().string() + "\n\n" + m(rename_formatting_question);
        if (ports_.dialogs.ask("", "ON", text) == 'O' && choosers_.rename_formatting) {
            if (const auto renamed = choosers_.rename_formatting(formatting_path())) {
                std::error_code error;
                std::filesystem::copy_file(formatting_path(), *renamed, std::filesystem::copy_options::overwrite_existing, error);
                if (!error) fields_.description_file = renamed->string();
            }
        }
    }
    // Settings are saved without a question, so a chosen or renamed workbook is remembered;
    // unattended runs write nothing here.
    if (!unattended_) save_fields(false);
    std::string error;
    const auto rows = first_sheet(ports_.spreadsheet, formatting_path(), error);
    if (!rows) {
        ports_.dialogs.show_message(m(file_word) + " " + formatting_path().string() + m(cannot_be_found) + "\n\n" + error);
        return false;
    }
    std::string marker;
    // On failure parse_bdh_formatting fills `marker` for the message, and formatting_ stays empty,
    // so the next process call loads the workbook again.
    formatting_ = parse_bdh_formatting(*rows, marker);
    if (!formatting_) {
        ports_.dialogs.show_message(m(marker_before) + marker + m(marker_after) + " " + "\n\n" + formatting_path().string() +
                                    "\n\n" + m(please_correct));
        return false;
    }
    return true;
}

// For 120 analyses, 30 parameters and a header with 9 semicolons: "120 * 30 = 3 600" lines on 10
// columns. Without a loaded formatting the text is empty.
std::string BdhExport::expected_lines_text() const {
    if (!formatting_) return {};
    const long long n = table_.analysis_count();
    const long long parameters = static_cast<long long>(formatting_->parameters.size());
    const auto columns = std::count(formatting_->chemical_header.begin(), formatting_->chemical_header.end(), ';') + 1;
    return m(expected_lines) + " " + std::to_string(n) + " * " + std::to_string(parameters) + " = " +
           grouped_count(n * parameters) + m(expected_on) + " " + std::to_string(columns) + m(expected_columns);
}

// Each check below that the user declines returns false at once. The period comes from bdh_period
// on both the output prefix and the source name; different periods only ask, they do not stop the
// export.
bool BdhExport::check_table(const std::string& source) {
    const int n = table_.analysis_count();
    const auto prefix_years = bdh_period(fields_.output_prefix), source_years = bdh_period(source);
    if (prefix_years != source_years) {
        const std::string text = "\n" + m(years_differ) + "\n\n" + m(prefix_word) + " " + fields_.output_prefix +
                                 m(holding_period) + "  " + prefix_years + " )" + "\n\n" + m(file_colon) + " " + source +
                                 m(holding_years) + "  " + source_years + " )" + "\n\n" + m(go_on_question) + "\n";
        if (!confirm(text)) return false;
    }
    // Counts the rows 1..n whose first field is filled; a missing column gives 0.
    const auto filled = [&](std::string_view heading) {
        const int column = table_.column_of(heading);
        int count = 0;
        for (int r = 1; column >= 0 && r <= n; ++r) count += !first_field(table_.cell(column, r)).empty();
        return count;
    };
    const auto warn = [&](const std::string& warning) {
        return confirm(m(in_word) + " " + source + "\n\n" + warning + m(go_on_question) + "\n");
    };
    const int labels = filled("Libellé");
    if (labels == 0 && !warn(m(no_label) + "\n\n" + m(label_must_be_unique) + "\n\n"))
        return false;
    // The partial-labels warning appears only when some rows, but not all, have a label.
    if (labels > 0 && labels < n &&
        !warn(m(labels_missing) + "\n\n" + std::to_string(labels) + m(labels_count) + "\n\n" + std::to_string(n) +
              m(analyses_count) + "\n\n"))
        return false;
    // A "Débit" column that is absent, or empty in every row, only triggers a warning.
    if (filled("Débit") == 0 && !warn(m(no_discharge_column) + "\n\n")) return false;
    if ((table_.column_of("Heure") < 0 || table_.column_of("Minute") < 0) && !warn(m(no_time_columns) + "\n\n"))
        return false;
    return check_unique_labels();
}

// The map keeps the first row of each label. Each later row with the same label adds a line such
// as "7\tP1\t existe déjà en ligne \t3" when rows 3 and 7 both hold P1. Empty labels are skipped.
bool BdhExport::check_unique_labels() {
    ports_.dialogs.show_message(m(unique_check));
    const int column = table_.column_of("Libellé");
    const int n = table_.analysis_count();
    std::map<std::string, int> first_row;
    std::vector<std::string> repeats;
    for (int r = 1; column >= 0 && r <= n; ++r) {
        const std::string label(first_field(table_.cell(column, r)));
        if (label.empty()) continue;
        const auto [at, inserted] = first_row.emplace(label, r);
        if (!inserted)
            repeats.push_back(std::to_string(r) + "\t" + label + "\t" + " existe déjà en ligne " + "\t" + std::to_string(at->second));
    }
    if (repeats.empty()) return true;
    // The report is a summary line, two blank lines, a tab-separated heading, then one line per
    // repeat.
    std::vector<std::string> report{m(repeats_before) + " " + std::to_string(n) + m(repeats_analyses) + " " +
                                        std::to_string(repeats.size()) + m(repeats_after),
                                    "", "", "Ligne\tLibellé\tobs\tdoublon"};
    report.insert(report.end(), repeats.begin(), repeats.end());
    // The report goes to the output folder under the prefix's name; a failed write is shown, but
    // the stop-or-go-on question is still asked.
    const auto report_path = std::filesystem::path(fields_.output_dir) / (fields_.output_prefix + "_ERREURS_index_Libellé.txt");
    if (!write_text_lines(report_path, report)) {
        ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " + report_path.string());
    } else if (!unattended_) {
        ports_.processes.open_in_editor({report_path}, application_dir_);
    }
    if (!unattended_) ports_.clipboard.set_text(lines_text(report));
    // Yes stops here: the repeated identifiers are to be put right first.
    return ask(report.front() + "\n\n" + ports_.messages.message(stop_or_go_on), 'N') != 'O';
}

std::optional<BdhWritten> BdhExport::process(const std::string& source) {
    // The workbook is parsed only once; later calls reuse formatting_ without reading it again.
    if (!formatting_ && !use_formatting()) return std::nullopt;
    const std::filesystem::path folder = fields_.output_dir;
    std::error_code error;
    // Because of the error_code overload, a folder that cannot be checked counts as missing. An
    // empty output_dir, or a creation that fails, ends the export.
    if (!std::filesystem::is_directory(folder, error)) {
        const std::string text = m(folder_line1) + "                  \n\n" + folder.string() + "\n\n" + m(folder_missing) +
                                 "                    \n\n" + m(folder_create) + "                  \n";
        if (!confirm(text)) return std::nullopt;
        if (folder.empty() || !std::filesystem::create_directories(folder, error)) {
            ports_.dialogs.show_message(m(folder_cannot_be_made) + " \n\n" + folder.string());
            return std::nullopt;
        }
    }
    const int n = table_.analysis_count();
    // With no analyses nothing is checked or written.
    if (n == 0) {
        ports_.dialogs.show_message(m(no_analyses) + "  \n\n" + m(load_data) + "          \n");
        return std::nullopt;
    }
    if (!check_table(source)) return std::nullopt;
    // This estimate (n·(parameters+2)+5) differs from expected_lines_text's n·parameters: 120
    // analyses and 30 parameters give 120·32+5 = 3 845, shown as "3 845".
    const long long expected = static_cast<long long>(n) * (static_cast<long long>(formatting_->parameters.size()) + 2) + 5;
    if (!confirm("\n" + m(make_files) + " \n\n" + m(make_files_from) + " " + std::to_string(n) + m(make_files_about) + " " +
                 grouped_count(expected) + m(make_files_lines) + "\n"))
        return std::nullopt;
    BdhWritten written{folder / bdh_chemical_name(fields_.output_prefix), folder / bdh_sampling_name(fields_.output_prefix),
                       folder / bdh_discharge_name(fields_.output_prefix), 0};
    std::string existing;
    // All existing files are listed by name, and a single confirmation covers overwriting all of
    // them.
    for (const auto& file : {written.chemical, written.sampling, written.discharges})
        if (std::filesystem::exists(file, error)) existing += "\n" + file.filename().string();
    if (!existing.empty() &&
        !confirm("\n" + m(files_of_prefix) + "   " + fields_.output_prefix + "   " + m(exist_already) + " " + existing + "\n" +
                 m(overwrite) + "\n"))
        return std::nullopt;

    // All lines are built before anything is written. Files are then written in the order
    // chemical, sampling, discharges; the first failed write returns nullopt, and files already
    // written stay on disk.
    const BdhFiles files = bdh_lines(table_, *formatting_, fields_, source);
    const std::pair<const std::filesystem::path*, const std::vector<std::string>*> outputs[] = {
        {&written.chemical, &files.chemical}, {&written.sampling, &files.sampling}, {&written.discharges, &files.discharges}};
    for (const auto& [path, lines] : outputs) {
        if (!write_text_lines(*path, *lines)) {
            ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " + path->string());
            return std::nullopt;
        }
        // Each file replaces the clipboard in turn, so the discharges lines are what remain copied
        // at the end.
        if (!unattended_) ports_.clipboard.set_text(lines_text(*lines));
        // The total counts the lines of all three files.
        written.lines += static_cast<int>(lines->size());
    }
    // No discharge lines only adds a warning; the files are still reported as made and returned.
    if (files.discharge_lines == 0) {
        ports_.dialogs.show_message(m(file_capital) + " " + written.discharges.filename().string() + "\n\n" +
                                    m(no_discharge_read) + "\n" + m(check_headings) + "\n" + m(in_word) + " " + source);
    }
    ports_.dialogs.show_message(m(files_made) + "\n\n" + folder.string() + "\n\n" +
                                written.chemical.filename().string() + "\n" + written.sampling.filename().string() + "\n" +
                                written.discharges.filename().string() + "\n\n" + grouped_count(written.lines) +
                                m(lines_word) + "\n\n" + m(last_one_copied));
    if (!unattended_) ports_.processes.open_in_editor({written.chemical, written.sampling, written.discharges}, folder);
    return written;
}

}  // namespace quelvane
