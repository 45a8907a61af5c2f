/*
 * Implements the spreadsheet port. Hidden workbooks are opened through the native workbook reader.
 * A workbook is shown by starting the program named in the path file, or by xdg-open when no such
 * file exists.
 */
#include "exchange/spreadsheet_program.h"

#include "exchange/native_workbooks.h"
#include "workspace/ports.h"

namespace quelvane {

std::unique_ptr<Workbook> NativeSpreadsheet::open_hidden(const std::filesystem::path& file, std::string& error) {
    return open_native_workbook(file, error);
}

bool NativeSpreadsheet::open_workbook(const std::filesystem::path& file) {
    const auto folder = file.parent_path();
    const auto path_file = application_dir_ / std::string(spreadsheet_path_file);
    std::error_code missing;
    if (std::filesystem::exists(path_file, missing)) {
        // The program runs beside the system; the user closes the workbook when done.
        const auto program = program_in_path_file(path_file);
        if (program && std::filesystem::exists(*program, missing) && processes_.start({program->string(), file.string()}, folder))
            return true;
        // Reached when the path file exists but names no program that could be started. The user
        // may then edit that file, and false is returned either way.
        if (ask_to_edit_path_file(spreadsheet_path_file, "Open/LibreOffice", dialogs_, messages_))
            processes_.open_in_editor({path_file}, application_dir_);
        return false;
    }
    return processes_.start({"xdg-open", file.string()}, folder);
}

}  // namespace quelvane
