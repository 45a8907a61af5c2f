#pragma once
// The BDH+ export: the six fields of "oreHplus.ini", the formatting workbook read through the
// spreadsheet port, the checks of the table with the user's answers, and the three CSV files
// written in the output folder, each copied to the clipboard, then shown in the text editor.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "exchange/bdh_format.h"

namespace quelvane {

class Clipboard;
class Dialogs;
class MessageCatalogue;
class Processes;
class SpreadsheetPort;

struct BdhPorts {
    Dialogs& dialogs;
    Processes& processes;
    Clipboard& clipboard;
    SpreadsheetPort& spreadsheet;
    const MessageCatalogue& messages;
};

// What the export asks of the file dialogs: a formatting workbook to open, or a new name for it.
struct BdhFileChoosers {
    std::function<std::optional<std::filesystem::path>()> open_formatting;
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& proposed)> rename_formatting;
};

struct BdhWritten {
    std::filesystem::path chemical, sampling, discharges;
    int lines = 0;
};

class BdhExport {
public:
    BdhExport(AnalysisTable& table, std::filesystem::path application_dir, BdhPorts ports);

    // Without a person: each question is written out and takes the answer that lets the work go on;
    // the files are written, and nothing else (no fields file, clipboard or editor).
    void set_unattended(bool unattended) { unattended_ = unattended; }
    // Told when the export added the "Heure" and "Minute" columns to the table.
    void set_columns_added(std::function<void()> added) { columns_added_ = std::move(added); }
    void set_file_choosers(BdhFileChoosers choosers) { choosers_ = std::move(choosers); }

    BdhFields& fields() { return fields_; }
    std::filesystem::path settings_path() const { return application_dir_ / std::string(bdh_settings_file); }
    // The formatting workbook: a name without a folder lives in the application directory.
    std::filesystem::path formatting_path() const;

    // Reads "oreHplus.ini" into the fields; false (after telling the user where it was looked for)
    // when it is missing.
    bool load_fields();
    // Writes the fields, after the user's yes when `confirm`.
    bool save_fields(bool confirm);

    // "1- utiliser ce Formatage": reads the formatting workbook's sections. False when the export
    // must stop (the workbook or its "#TABLEAU" missing, or the user stopped).
    bool use_formatting();
    const std::optional<BdhFormatting>& formatting() const { return formatting_; }
    // "Nlignes = nECH * nb(paramètre/ech) = ..." for the panel.
    std::string expected_lines_text() const;

    // "2- traiter les données": the checks, then the three files. Nothing is written when the user
    // stops at any question. `source` is the name of the file last opened in the main window.
    std::optional<BdhWritten> process(const std::string& source);

private:
    std::string m(int message) const;
    char ask(const std::string& text, char go_on);
    bool confirm(const std::string& text) { return ask(text, 'O') == 'O'; }
    bool check_table(const std::string& source);
    bool check_unique_labels();

    AnalysisTable& table_;
    std::filesystem::path application_dir_;
    BdhPorts ports_;
    BdhFields fields_;
    std::optional<BdhFormatting> formatting_;
    BdhFileChoosers choosers_;
    std::function<void()> columns_added_;
    bool unattended_ = false;
};

// 1234567 as "1 234 567", the way the panel writes counts.
std::string grouped_count(long long value);

}  // namespace quelvane
