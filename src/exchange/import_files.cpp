/*
 * Drives the import of a selection of files into the analysis table, routing each file by its
 * extension to the document, text, print-file or workbook reader. If the table is filled, the
 * first file makes the user choose to replace it, append or stop; later files are appended with a
 * group taken from their rank. Appended text and print files are read into a scratch table and
 * then merged. Workbooks receive the group directly. One import log covers the whole batch.
 */
#include "exchange/import_files.h"

#include <algorithm>

#include "exchange/heading_text.h"
#include "exchange/import_rows.h"
#include "exchange/prn_import.h"
#include "exchange/text_import.h"
#include "exchange/workbook_import.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/spreadsheet_port.h"

namespace quelvane {

namespace {

std::filesystem::path without_quotes(const std::filesystem::path& file) {
    auto text = file.string();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

// The group the analyses of a file appended to a filled table take when the user keeps the
// table: the one after the last row's group.
int next_group(const AnalysisTable& table) {
    // Rows start at 1 under the heading row, so analysis_count() is the last analysis row.
    const auto& cell = table.cell(table.column_of("Groupe"), table.analysis_count());
    // A last group of 5 gives 6, 30 gives (30 + 1) % 31 = 0, and a cell that is not a number gives
    // 1.
    return is_number(cell) ? (static_cast<int>(to_number(cell)) + 1) % 31 : 1;
}

}  // namespace

InputKind input_kind(const std::filesystem::path& file) {
    // The extension alone: a folder named "csv_exports" says nothing of the files in it.
    const auto extension = upper_text(file.extension().string());
    if (extension == ".QVL") return InputKind::document;
    if (extension == ".PRN") return InputKind::prn;
    if (extension == ".TXT" || extension == ".CSV" || extension == ".TSV") return InputKind::text;
    // The ".X" prefix takes in ".XLS", ".XLSX" and ".XLA" alike; import_files turns ".XLA" files
    // away later.
    if (starts_with(extension, ".X") || extension == ".ODS") return InputKind::workbook;
    return InputKind::other;
}

ImportResult import_text_as_document(AnalysisTable& table, const std::filesystem::path& file,
                                     const ImportOptions& options, ImportServices& services) {
    services.log.start(services.working_dir / std::string(import_log_name), services.messages.message(840));
    const auto result = import_text_file(table, without_quotes(file), options, services);
    services.log.write();
    if (services.log.problem_count() > 0) services.processes.open_in_editor({services.log.file()}, services.working_dir);
    return result;
}

BatchResult import_files(AnalysisTable& table, std::vector<std::filesystem::path> files, const ImportOptions& options,
                         ImportServices& services, SpreadsheetPort& spreadsheet, const ImportHooks& hooks) {
    const auto& m = services.messages;
    BatchResult batch;
    for (auto& file : files) file = without_quotes(file);
    // Sorting the paths fixes the order, and with it the group each file receives.
    std::sort(files.begin(), files.end());
    const int n = static_cast<int>(files.size());
    services.log.start(services.working_dir / std::string(import_log_name), m.message(840));

    for (int i = 1; i <= n; ++i) {
        // The after_file hook runs before each file except the first, so the previous file's work
        // is saved; the last file gets one more call after the loop.
        if (i > 1 && hooks.after_file) hooks.after_file();
        // An abort request is only looked at between files, never before the first one.
        if (i > 1 && services.progress.abort_requested()) {
            batch.stopped = true;
            break;
        }
        const auto& file = files[static_cast<std::size_t>(i - 1)];
        // File 31 takes group 31 % 31 = 0 and file 32 takes group 1, matching the group given to
        // appended files below.
        if (n > 1) batch.file_legends.emplace_back(i % 31, file.filename().string());
        auto fail = [&](std::string message) {
            // A message that already names the file is kept as it is; an empty one still counts
            // the failure but adds no text.
            if (!message.empty() && message.find(file.filename().string()) == std::string::npos) {
                message = file.string() + " : " + message;
            }
            if (!message.empty()) batch.messages.push_back(std::move(message));
            ++batch.files_failed;
        };

        // Replace the table, append with a group, or stop.
        int group = replace_table;
        if (table.analysis_count() > 0) {
            if (i == 1) {
                const auto answer = services.dialogs.ask(
                    m.message(103) + file.filename().string() + ">", "ONE",
                    m.message(104) + "\r\r\r" + m.message(105) + "\r\r\r", m.message(107), m.message(106));
                // 'E' ends the whole batch and 'N' appends after the last group; any other answer
                // replaces the table.
                if (answer == 'E') {
                    batch.stopped = true;
                    break;
                }
                if (answer == 'N') group = next_group(table);
            } else {
                // Later files are appended with their rank modulo 31 as their group, even when the
                // first file replaced the table.
                group = i % 31;
            }
        }

        const auto kind = input_kind(file);
        std::error_code ignored;
        if (kind == InputKind::document) {
            if (std::filesystem::file_size(file, ignored) < 1 || ignored) {
                const std::string text = file.string() + "\n\n" + m.message(1128);
                services.dialogs.show_message(text);
                fail(text);
            } else if (!hooks.read_document) {
                fail(file.string() + " : documents cannot be read here");
            } else if (hooks.read_document(table, file, group != replace_table)) {
                ++batch.files_imported;
            } else {
                fail(file.string());
            }
            continue;
        }
        if (kind == InputKind::text || kind == InputKind::prn) {
            auto import_into = [&](AnalysisTable& target) {
                if (kind == InputKind::text) return import_text_file(target, file, options, services);
                const auto prn = import_prn_file(target, file, options.prn, services);
                // Maps a print file's result onto an ImportResult, carrying over only the status,
                // message, analysis count and incomplete note.
                auto result = not_imported(prn.status, prn.message);
                result.analyses = prn.analyses;
                result.incomplete = prn.incomplete;
                return result;
            };
            if (group == replace_table) {
                const auto result = import_into(table);
                if (result.status == ImportStatus::imported) {
                    ++batch.files_imported;
                    batch.site_title = result.site_title;
                    if (!result.incomplete.empty()) batch.incomplete.push_back(result.incomplete);
                    batch.heading_line = result.heading_line;
                } else {
                    fail(result.message);
                }
                continue;
            }
            // Appending goes through a scratch table with the same extra headings and
            // column-creation setting, so a failed or refused import leaves the table as it was.
            AnalysisTable scratch(table.extra_headings());
            scratch.set_create_missing_columns(table.create_missing_columns());
            // The calculation pass is taken away while reading into the scratch table, so the
            // importer finds none to run there. It is put back before the merge and then runs once
            // on the merged table.
            auto pass = std::move(services.calculation_pass);
            services.calculation_pass = nullptr;
            const auto result = import_into(scratch);
            services.calculation_pass = std::move(pass);
            if (result.status != ImportStatus::imported) {
                fail(result.message);
            } else if (!append_analyses(table, scratch, group, result.group_column_found)) {
                // The message gives the first count that is too many, max_analyses + 1.
                const std::string text = m.message(974) + std::to_string(max_analyses + 1) + "\n" + m.message(975);
                services.dialogs.show_message(text);
                fail(text);
            } else {
                if (services.calculation_pass) services.calculation_pass();
                ++batch.files_imported;
                if (!result.incomplete.empty()) batch.incomplete.push_back(result.incomplete);
                batch.heading_line = result.heading_line;
            }
            continue;
        }
        if (kind != InputKind::workbook) {
            fail(file.string() + " : " + m.message(682));
            continue;
        }
        if (contains(upper_text(file.filename().string()), ".XLA")) {
            const std::string text = m.message(1111) + file.filename().string() + m.message(1112) + "\n\n" +
                                     m.message(1113) + "\n";
            services.dialogs.show_message(text);
            fail(text);
            continue;
        }
        const bool ods = contains(upper_text(file.filename().string()), ".ODS");
        // The spreadsheet opens this working copy rather than the selected file.
        const auto copy = make_working_copy(file, ods ? "~OFtemp.ods" : "~OFtemp.xls", services);
        if (!copy) {
            const std::string text = m.message(1122) + file.string() + "\n" + m.message(1123) +
                                     (services.working_dir / (ods ? "~OFtemp.ods" : "~OFtemp.xls")).string() + "\n" +
                                     m.message(1124) + "\n" + m.message(1125);
            services.dialogs.show_message(text);
            fail(text);
            continue;
        }
        std::string error;
        auto workbook = spreadsheet.open_hidden(*copy, error);
        if (workbook && !workbook->select_sheet(options.sheet)) {
            error = "no sheet " + std::to_string(options.sheet);
            workbook.reset();
        }
        if (!workbook) {
            const std::string text = m.message(1117) + file.string() + m.message(1118) + std::to_string(options.sheet) +
                                     " \n\n" + " ...\n" + error;
            services.dialogs.show_message(text);
            fail(text);
            continue;
        }
        const auto result = import_workbook_sheet(table, *workbook, options, services, group);
        // Once one workbook has asked to keep groups, the batch keeps the flag for all later
        // files.
        batch.keep_groups_ticked = batch.keep_groups_ticked || result.keep_groups_ticked;
        if (result.status == ImportStatus::imported) {
            ++batch.files_imported;
            batch.site_title = result.site_title;
            batch.heading_line = result.heading_line;
            // Legends are replaced only by a workbook that gives some, so a later file without
            // legends keeps the earlier ones.
            if (!result.group_legends.empty()) batch.group_legends = result.group_legends;
        } else {
            // The sheet choice is offered only for a single file; in a batch, the failure is only
            // recorded.
            if (result.status == ImportStatus::choose_sheet && n == 1) {
                batch.choose_sheet_for = file;
                batch.sheet_names = workbook->sheet_names();
            }
            if (result.status == ImportStatus::aborted) batch.stopped = true;
            fail(result.message);
        }
    }

    if (n > 1 && hooks.after_file) hooks.after_file();
    services.log.write();
    if (services.log.problem_count() > 0) services.processes.open_in_editor({services.log.file()}, services.working_dir);
    return batch;
}

}  // namespace quelvane
