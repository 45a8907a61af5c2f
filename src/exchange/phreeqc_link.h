#pragma once
// The PHREEQC link: the chosen rows written as "in.pqi", then either the interactive program
// started on it, or the console program run and waited for, its output condensed into
// "resume.pq" and its saturation indices into "indices.txt" and the clipboard. Nothing is written
// back into the analysis table. Every file lives in the working folder (the application
// directory of the desktop program).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/phreeqc_input.h"
#include "exchange/phreeqc_output.h"

namespace quelvane {

class AnalysisTable;
class Clipboard;
class Dialogs;
class MessageCatalogue;
class Processes;

struct PhreeqcPorts {
    Dialogs& dialogs;
    Processes& processes;
    Clipboard& clipboard;
    const MessageCatalogue& messages;
};

// The database taken when none is chosen: the WATEQ4F file of the working folder.
inline constexpr std::string_view phreeqc_default_database = "wateq4f.dat";

enum class PhreeqcMode {
    console,      // "Phreeq": run the console program and extract its results
    interactive,  // "WinPhreeq": start the interactive program on the input file
};

// Where the results of a console run go besides their files.
enum class PhreeqcResults {
    open_three_files,  // "Ouverture des trois fichiers": output, summary and indices in the editor
    clipboard_only,    // "Indices de saturation directement copiés dans le presse-papier"
    files_only,        // the command line: nothing but the files
};

struct PhreeqcRequest {
    PhreeqcMode mode = PhreeqcMode::console;
    // The rows to send whatever their "Phreeq" cell holds (the table's one-row request); empty:
    // the rows marked "Phreeq".
    std::vector<int> rows;
    PhreeqcResults results = PhreeqcResults::open_three_files;
    std::filesystem::path database;  // empty: the default database
    std::filesystem::path program;   // empty: the path file, else "phreeqc" in the folder, else PATH
    // After the indices, our own saturation indices of the same samples beside PHREEQC's.
    bool compare_with_table = true;
};

struct PhreeqcOutcome {
    bool input_written = false;
    bool ran = false;        // the program ran and ended with status 0, reporting no error
    PhreeqcInput input;
    PhreeqcIndices indices;  // with the comparison columns when asked
};

class PhreeqcLink {
public:
    // `reference_temperature` stands for an empty "T°C" (the calculation's Tc).
    PhreeqcLink(const AnalysisTable& table, std::filesystem::path folder, PhreeqcPorts ports,
                std::string reference_temperature = "25");

    PhreeqcOutcome traite_phreeqc(const PhreeqcRequest& request);
    void set_reference_temperature(std::string temperature) { reference_temperature_ = std::move(temperature); }

    // A list file ("phreeqc_indices.txt" or "phreeqc_elements.txt") ready for the text editor: made
    // when missing, the minerals list with the minerals taken by default, so that the user sees
    // what the file holds.
    std::filesystem::path list_for_editing(std::string_view name) const;

    // The console program: the path file's, else "phreeqc" of the working folder, else PATH's.
    std::optional<std::filesystem::path> console_program() const;
    std::filesystem::path default_database() const { return folder_ / std::string(phreeqc_default_database); }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::string m(int message) const;
    void run_interactive();
    void run_console(const PhreeqcRequest& request, PhreeqcOutcome& outcome);
    std::vector<std::string> list_file(std::string_view name) const;
    void tell_about_rows(const PhreeqcInput& input);
    void add_our_indices(PhreeqcOutcome& outcome) const;

    const AnalysisTable& table_;
    std::filesystem::path folder_;
    PhreeqcPorts ports_;
    std::string reference_temperature_;
};

}  // namespace quelvane
