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

constexpr int cannot_write = 1164, stop_or_go_on = 1171;
constexpr std::string_view unrenamed_formatting = "oreHplus_NEW_à_renommer.xlsx";

std::string first_field(std::string_view cell) {
    const std::string_view text = trim(cell);
    return std::string(trim(text.substr(0, text.find('|'))));
}

// The workbook's first sheet as rows of cell texts.
std::optional<std::vector<std::vector<std::string>>> first_sheet(SpreadsheetPort& spreadsheet,
                                                                 const std::filesystem::path& file, std::string& error) {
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

std::string lines_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

std::string grouped_count(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), " ");
    return value < 0 ? "-" + digits : digits;
}

BdhExport::BdhExport(AnalysisTable& table, std::filesystem::path application_dir, BdhPorts ports)
    : table_(table), application_dir_(std::move(application_dir)), ports_(ports) {}

char BdhExport::ask(const std::string& text, char go_on) {
    if (unattended_) {
        ports_.dialogs.show_message(text);
        return go_on;
    }
    return ports_.dialogs.ask("", "ON", text);
}

std::filesystem::path BdhExport::formatting_path() const {
    const std::filesystem::path name = fields_.description_file;
    return name.has_parent_path() ? name : application_dir_ / name;
}

bool BdhExport::load_fields() {
    const auto read = read_bdh_fields(settings_path());
    if (!read) {
        ports_.dialogs.show_message(" fichier oreHplus.ini  impossible à trouver\n\n dans " + application_dir_.string());
        return false;
    }
    fields_ = *read;
    return true;
}

bool BdhExport::save_fields(bool ask_first) {
    if (ask_first && !confirm("Voulez-vous enregistrer les modifications dans  \n\noreHplus.ini   du répertoire   " +
                              application_dir_.string() + "  ?"))
        return false;
    if (write_bdh_fields(settings_path(), fields_)) return true;
    ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " + settings_path().string());
    return false;
}

bool BdhExport::use_formatting() {
    if (table_.column_of("Heure") < 0 || table_.column_of("Minute") < 0) {
        const std::string text = " les deux colonnes <Heure> ou <Minute> n'existent pas dans le tableau\n\n (Oui) créer ces "
                                 "colonnes supplémentaires cf.  \n\n (Non) continuer";
        if (ask(text, 'O') == 'O') {
            const bool creating = table_.create_missing_columns();
            table_.set_create_missing_columns(true);
            table_.find_column("Heure");
            table_.find_column("Minute");
            table_.set_create_missing_columns(creating);
            if (columns_added_) columns_added_();
        }
    }
    std::error_code missing;
    if (fields_.description_file.empty() || !std::filesystem::is_regular_file(formatting_path(), missing)) {
        formatting_.reset();
        ports_.dialogs.show_message(" fichier " + fields_.description_file + "  impossible à trouver" + "\n\n" + " dans " +
                                    formatting_path().parent_path().string() + "\n\n" + " => Choisir un autre fichier");
        const auto chosen = choosers_.open_formatting ? choosers_.open_formatting() : std::nullopt;
        if (!chosen) return false;
        fields_.description_file = chosen->string();
    }
    if (formatting_path().filename() == std::filesystem::path(std::string(unrenamed_formatting)) && !unattended_) {
        const std::string text = " le nom du fichier de Formatage devrait être modifié \n et adapté à la version de ce formatage \n\n" +
                                 formatting_path().string() + "\n\n" + " Renommer le XLS et modifier ce champ de saisie ?";
        if (ports_.dialogs.ask("", "ON", text) == 'O' && choosers_.rename_formatting) {
            if (const auto renamed = choosers_.rename_formatting(formatting_path())) {
                std::error_code error;
                std::filesystem::copy_file(formatting_path(), *renamed, std::filesystem::copy_options::overwrite_existing, error);
                if (!error) fields_.description_file = renamed->string();
            }
        }
    }
    if (!unattended_) save_fields(false);
    std::string error;
    const auto rows = first_sheet(ports_.spreadsheet, formatting_path(), error);
    if (!rows) {
        ports_.dialogs.show_message(" fichier " + formatting_path().string() + "  impossible à trouver" + "\n\n" + error);
        return false;
    }
    std::string marker;
    formatting_ = parse_bdh_formatting(*rows, marker);
    if (!formatting_) {
        ports_.dialogs.show_message(" le repère <" + marker + "> n'a pas éte trouvé dans le fichier " + "\n\n" +
                                    formatting_path().string() + "\n\n" + "  Veuillez corriger...");
        return false;
    }
    return true;
}

std::string BdhExport::expected_lines_text() const {
    if (!formatting_) return {};
    const long long n = table_.analysis_count();
    const long long parameters = static_cast<long long>(formatting_->parameters.size());
    const auto columns = std::count(formatting_->chemical_header.begin(), formatting_->chemical_header.end(), ';') + 1;
    return "Nlignes = nECH * nb(paramètre/ech) = " + std::to_string(n) + " * " + std::to_string(parameters) + " = " +
           grouped_count(n * parameters) + "   sur " + std::to_string(columns) + " colonnes";
}

bool BdhExport::check_table(const std::string& source) {
    const int n = table_.analysis_count();
    const auto prefix_years = bdh_period(fields_.output_prefix), source_years = bdh_period(source);
    if (prefix_years != source_years) {
        const std::string text = "\n Il semble que les années du préfixe ne reflètent pas celles du nom du fichier de données\n\n préfixe : " +
                                 fields_.output_prefix + "    ( contenant la période =>  " + prefix_years + " )" + "\n\n" +
                                 " fichier : " + source + "    ( contenant les années =>  " + source_years + " )" + "\n\n" +
                                 " Continuer ?\n";
        if (!confirm(text)) return false;
    }
    const auto filled = [&](std::string_view heading) {
        const int column = table_.column_of(heading);
        int count = 0;
        for (int r = 1; column >= 0 && r <= n; ++r) count += !first_field(table_.cell(column, r)).empty();
        return count;
    };
    const auto warn = [&](const std::string& warning) { return confirm(" dans " + source + "\n\n" + warning + " Continuer ?\n"); };
    const int labels = filled("Libellé");
    if (labels == 0 && !warn(" la colonne Libellé est vide\n\n or elle doit générer un index unique (sample_ID)\n\n"))
        return false;
    if (labels > 0 && labels < n &&
        !warn(" le nombre d'index ( Libellé ) est différent du nombre d'analyse\n\n" + std::to_string(labels) +
              "  index = sample_ID ( Libellé)\n\n" + std::to_string(n) + "  analyses\n\n"))
        return false;
    if (filled("Débit") == 0 && !warn(" la colonne Débit est vide\n\n")) return false;
    if ((table_.column_of("Heure") < 0 || table_.column_of("Minute") < 0) && !warn(" la colonne Heure ou Minute n'existe pas\n\n"))
        return false;
    return check_unique_labels();
}

bool BdhExport::check_unique_labels() {
    ports_.dialogs.show_message("===  Test d'unicité des index : sample_ID ( colonne Libellé ) ===");
    const int column = table_.column_of("Libellé");
    const int n = table_.analysis_count();
    std::map<std::string, int> first_row;
    std::vector<std::string> repeats;
    for (int r = 1; column >= 0 && r <= n; ++r) {
        const std::string label = first_field(table_.cell(column, r));
        if (label.empty()) continue;
        const auto [at, inserted] = first_row.emplace(label, r);
        if (!inserted)
            repeats.push_back(std::to_string(r) + "\t" + label + "\t" + " existe déjà en ligne " + "\t" + std::to_string(at->second));
    }
    if (repeats.empty()) return true;
    std::vector<std::string> report{"Test d'index unique : doublon(s) suivant(s).... " + std::to_string(n) + " analyses  => " +
                                        std::to_string(repeats.size()) + " doublon(s)",
                                    "", "", "Ligne\tLibellé\tobs\tdoublon"};
    report.insert(report.end(), repeats.begin(), repeats.end());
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
    if (!formatting_ && !use_formatting()) return std::nullopt;
    const std::filesystem::path folder = fields_.output_dir;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        const std::string text = "        le répertoire                  \n\n" + folder.string() + "\n\n" +
                                 "        n'exite pas                    \n\n" + "        le créer ?                  \n";
        if (!confirm(text)) return std::nullopt;
        if (folder.empty() || !std::filesystem::create_directories(folder, error)) {
            ports_.dialogs.show_message("=>  impossible de créer le répertoire \n\n" + folder.string());
            return std::nullopt;
        }
    }
    const int n = table_.analysis_count();
    if (n == 0) {
        ports_.dialogs.show_message("    il n'y a pas d'analyses à traiter  \n\n    il faut charger des données          \n");
        return std::nullopt;
    }
    if (!check_table(source)) return std::nullopt;
    const long long expected = static_cast<long long>(n) * (static_cast<long long>(formatting_->parameters.size()) + 2) + 5;
    if (!confirm("\nVoulez-vous générer les trois fichiers pour BDH+ \n\n à partir des " + std::to_string(n) +
                 " analyses => environ " + grouped_count(expected) + " lignes ?\n"))
        return std::nullopt;
    BdhWritten written{folder / bdh_chemical_name(fields_.output_prefix), folder / bdh_sampling_name(fields_.output_prefix),
                       folder / bdh_discharge_name(fields_.output_prefix), 0};
    std::string existing;
    for (const auto& file : {written.chemical, written.sampling, written.discharges})
        if (std::filesystem::exists(file, error)) existing += "\n" + file.filename().string();
    if (!existing.empty() &&
        !confirm("\nLes fichiers de préfixe   " + fields_.output_prefix + "   existent déjà " + existing + "\n écraser ?\n"))
        return std::nullopt;

    const BdhFiles files = bdh_lines(table_, *formatting_, fields_, source);
    const std::pair<const std::filesystem::path*, const std::vector<std::string>*> outputs[] = {
        {&written.chemical, &files.chemical}, {&written.sampling, &files.sampling}, {&written.discharges, &files.discharges}};
    for (const auto& [path, lines] : outputs) {
        if (!write_text_lines(*path, *lines)) {
            ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " + path->string());
            return std::nullopt;
        }
        if (!unattended_) ports_.clipboard.set_text(lines_text(*lines));
        written.lines += static_cast<int>(lines->size());
    }
    if (files.discharge_lines == 0) {
        ports_.dialogs.show_message(" Fichier " + written.discharges.filename().string() + "\n\n" +
                                    " il n'y a aucun débit de récupéré,\n" + " vérifier les intitulés de colonnes NOM, Débit...\n" +
                                    " dans " + source);
    }
    ports_.dialogs.show_message("3 fichiers générés dans le répertoire\n\n" + folder.string() + "\n\n" +
                                written.chemical.filename().string() + "\n" + written.sampling.filename().string() + "\n" +
                                written.discharges.filename().string() + "\n\n" + grouped_count(written.lines) +
                                " lignes\n\n et le dernier copié dans le presse-papier...");
    if (!unattended_) ports_.processes.open_in_editor({written.chemical, written.sampling, written.discharges}, folder);
    return written;
}

}  // namespace quelvane
