/*
 * Reads which program a path file names, and builds the two dialogs about path files: the guide
 * shown before one is opened in the editor, and the question asked after a program it names failed
 * to start. Texts come from the message catalogue by number, and "\r" separates the lines of a
 * dialog text.
 */
#include "workspace/external_programs.h"

#include <vector>

#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

// Lines count from 0, so index 1 is the folder line and index 2 the name line. A file with fewer
// than three lines, or with a blank third line, names nothing. An empty folder line leaves just
// the name, since an empty path joined with "x" gives "x".
std::optional<std::filesystem::path> program_in_path_file(const std::filesystem::path& file) {
    const auto lines = read_text_lines(file);
    if (!lines || lines->size() < 3) return std::nullopt;
    const std::string_view name = trim((*lines)[2]);
    if (name.empty()) return std::nullopt;
    return std::filesystem::path(std::string(trim((*lines)[1]))) / std::string(name);
}

namespace {

// Messages of the path-file entries.
constexpr int the_file = 1191, in_folder = 1192, phreeqc_folder_line = 1193, spreadsheet_folder_line = 1194,
              program_third_line = 1195, r_folder_line = 1196, r_program_line = 1197, r_libraries_line = 1198,
              r_script_line = 1199;
constexpr int launch_problem_file = 1270, launch_problem_wrong = 1271, launch_problem_edit = 1272,
              launch_problem_title = 1273;

}  // namespace

void edit_path_file(PathFile which, const std::filesystem::path& application_dir, Dialogs& dialogs,
                    Processes& processes, const MessageCatalogue& messages) {
    const auto m = [&messages](int n) { return messages.message(n); };
    std::string_view file;
    std::vector<std::string> lines;
    switch (which) {
    case PathFile::phreeqc:
        file = phreeqc_path_file;
        lines = {m(phreeqc_folder_line), m(program_third_line)};
        break;
    case PathFile::spreadsheet:
        file = spreadsheet_path_file;
        lines = {m(spreadsheet_folder_line), m(program_third_line)};
        break;
    case PathFile::r_setup:
        file = r_setup_file;
        // The libraries line reads on into the script line, hence its final blank.
        lines = {m(r_folder_line), m(r_program_line), m(r_libraries_line) + " ", m(r_script_line)};
        break;
    }
    // The first line names the file and the application folder; each guide line of the chosen kind
    // then follows on its own line: two for PHREEQC and the spreadsheet, four for the R setup.
    std::string text = m(the_file) + " <" + std::string(file) + ">\r" + m(in_folder) + " " + application_dir.string();
    for (const std::string& line : lines) text += "\r" + line;
    dialogs.show_message(text);
    processes.open_in_editor({std::filesystem::path(std::string(file))}, application_dir);
}

bool ask_to_edit_path_file(std::string_view path_file, std::string_view program, Dialogs& dialogs,
                           const MessageCatalogue& messages) {
    const auto m = [&messages](int n) { return messages.message(n); };
    const std::string text = m(launch_problem_file) + " <" + std::string(path_file) + "> \n\r" + m(launch_problem_wrong) +
                             "\r\r" + m(launch_problem_edit) + " \r\r";
    // True only when the dialog answers 'O'; any other answer gives false.
    return dialogs.ask(m(launch_problem_title) + " " + std::string(program) + " ", "ONE", text) == 'O';
}

}  // namespace quelvane
