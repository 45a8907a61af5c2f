#include "workspace/external_programs.h"

#include "workspace/cell_text.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

std::optional<std::filesystem::path> program_in_path_file(const std::filesystem::path& file) {
    const auto lines = read_text_lines(file);
    if (!lines || lines->size() < 3) return std::nullopt;
    const std::string_view name = trim((*lines)[2]);
    if (name.empty()) return std::nullopt;
    return std::filesystem::path(std::string(trim((*lines)[1]))) / std::string(name);
}

void edit_path_file(PathFile which, const std::filesystem::path& application_dir, Dialogs& dialogs,
                    Processes& processes) {
    const std::string dir = application_dir.string();
    std::string_view file;
    std::string text;
    switch (which) {
    case PathFile::phreeqc:
        file = phreeqc_path_file;
        text = "  le fichier <rep_nom_winphreeqc.txt>\r  présent dans le répertoire " + dir + "\r" +
               "devrait contenir le répertoire de WinPreeqc en 2ème ligne" + "\r" +
               "                 et le nom de l'exécutable en 3ème ligne";
        break;
    case PathFile::spreadsheet:
        file = spreadsheet_path_file;
        text = "  le fichier <rep_nom_openoffice_scalc.txt>\r  présent dans le répertoire " + dir + "\r" +
               "devrait contenir le répertoire de Open(Libre)Office en 2ème ligne" + "\r" +
               "                 et le nom de l'exécutable en 3ème ligne";
        break;
    case PathFile::r_setup:
        file = r_setup_file;
        text = "  le fichier <rep_nom_R_script.txt>\r  présent dans le répertoire " + dir + "\r" +
               "devrait contenir le répertoire de R en ligne 7" + "\r" +
               "                 et le nom de l'exécutable en ligne 8" + "\r" +
               "   le script des lybraireis initiales en ligne 9 et " + "\r" + "   en ligne 10 le script de calcul";
        break;
    }
    dialogs.show_message(text);
    processes.open_in_editor({std::filesystem::path(std::string(file))}, application_dir);
}

}  // namespace quelvane
