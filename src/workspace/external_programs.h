#pragma once
// Where the outside programs are: the path files the user edits (a folder on the second line, the
// program's name on the third), else the folders of PATH; and the menu entries that show the
// user how to fill a path file and open it in the text editor.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quelvane {

class Dialogs;
class MessageCatalogue;
class Processes;

inline constexpr std::string_view phreeqc_path_file = "rep_nom_winphreeqc.txt";
inline constexpr std::string_view spreadsheet_path_file = "rep_nom_openoffice_scalc.txt";
inline constexpr std::string_view r_setup_file = "rep_nom_R_script.txt";

// The program a path file names: the second line's folder joined with the third line's name,
// both trimmed. Nothing when the file is missing or names no program.
std::optional<std::filesystem::path> program_in_path_file(const std::filesystem::path& file);

enum class PathFile { phreeqc, spreadsheet, r_setup };

// The menu entry of a path file: a message saying which lines hold what, then the file in the
// text editor.
void edit_path_file(PathFile which, const std::filesystem::path& application_dir, Dialogs& dialogs,
                    Processes& processes, const MessageCatalogue& messages);

// The question after an outside program named by a path file failed to start: true when the user
// wants to edit that path file.
bool ask_to_edit_path_file(std::string_view path_file, std::string_view program, Dialogs& dialogs,
                           const MessageCatalogue& messages);

}  // namespace quelvane
