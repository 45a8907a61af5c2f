#include "exchange/spreadsheet_program.h"

#include "exchange/native_workbooks.h"
#include "workspace/cell_text.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

std::string quoted_word(std::string_view word) {
    std::string out = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::unique_ptr<Workbook> NativeSpreadsheet::open_hidden(const std::filesystem::path& file, std::string& error) {
    return open_native_workbook(file, error);
}

bool NativeSpreadsheet::open_workbook(const std::filesystem::path& file) {
    const auto path_file = application_dir_ / std::string(spreadsheet_path_file);
    const auto lines = read_text_lines(path_file);
    if (lines && lines->size() >= 3) {
        const auto program = std::filesystem::path(std::string(trim((*lines)[1]))) / std::string(trim((*lines)[2]));
        std::error_code missing;
        if (std::filesystem::exists(program, missing)) {
            // The program runs beside the system: a shell starts it in the background so that
            // waiting for the shell does not wait for the user to close the workbook.
            const std::string script = "cd \"$(dirname \"$1\")\" && \"$0\" \"$1\" >/dev/null 2>&1 &";
            return processes_.run_and_wait("sh -c " + quoted_word(script) + " " + quoted_word(program.string()) + " " +
                                           quoted_word(file.string()));
        }
        const std::string text = "le fichier <" + std::string(spreadsheet_path_file) +
                                 "> \n\rcontient des renseignements erronés\r\rVoulez-vous éditer ce fichier ? \r\r";
        if (dialogs_.ask(" Problème de lancement de Open/LibreOffice ", "ONE", text) == 'O') {
            processes_.open_in_editor({path_file}, application_dir_);
        }
        return false;
    }
    return processes_.run_and_wait("xdg-open " + quoted_word(file.string()));
}

}  // namespace quelvane
