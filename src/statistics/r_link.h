#pragma once
// The link with R: R started on the exported analyses with the configured script, and the
// clusters R writes brought back as groups. The exchange folder is the clipboard export's
// ("repertoire_presse_papier"): R reads "presse_papier.txt" there and writes
// "acp_res_clusters.txt" beside it.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/analysis_table.h"
#include "workspace/grid.h"
#include "workspace/ports.h"

namespace quelvane {

class MessageCatalogue;

inline constexpr std::string_view r_clusters_file = "acp_res_clusters.txt";
inline constexpr std::string_view r_script_file = "acp-ridges_sources_R_QVL.txt";
inline constexpr std::string_view r_help_file = "acp_QVL_help.txt";
// R's own messages when it runs without a console.
inline constexpr std::string_view r_log_file = "acp_R_log.txt";

// The R set-up file read by line number: line 7 the folder of R, line 8 its program, line 9 the
// parameters, line 10 the calculation script.
struct RSetup {
    std::filesystem::path program;
    std::vector<std::string> parameters;  // line 9 split into words as a shell would
    std::string script;                   // line 10
    std::string process_name;             // line 8 up to its first "."
};
std::optional<RSetup> read_r_setup(const std::vector<std::string>& lines);

// The clusters of a file written by R: the first line (headings) skipped, blank lines and lines
// starting with "'" skipped, the cluster the second tab-separated field, quotes removed.
struct Clusters {
    std::vector<int> numbers;  // one per sample, in table order
    int bad_line = 0;          // the file's line (from 1) whose cluster is not a whole number
    std::string bad_text;
};
Clusters read_clusters(const std::vector<std::string>& lines);

struct RLinkPorts {
    Dialogs& dialogs;
    Processes& processes;
    const MessageCatalogue& messages;
};

class RLink {
public:
    // `application_dir` holds the set-up file and the user's copies of the script and help;
    // `exchange_dir` gives the exchange folder as the settings hold it at the time of use;
    // `find_shipped` gives a shipped file by name.
    RLink(std::filesystem::path application_dir, std::function<std::filesystem::path()> exchange_dir, RLinkPorts ports,
          std::function<std::optional<std::filesystem::path>(std::string_view)> find_shipped);

    // "run R": with the set-up file, its program after the user's choice ("Lancer" or "Editer");
    // without it, Rscript on the script, in the exchange folder, its messages in the log. Nothing
    // starts while an R session of the same name runs. True when R was started.
    bool run_r();
    // "scripts R": the script in the text editor (the user's own copy, made from the shipped one).
    void open_script();
    // "Aide -> R, ACP...": the help text, or nothing when the file is missing.
    std::optional<std::string> help_text() const;

    // "clusters -> Groupes": the clusters file read whole, then, after the user's yes, the safety
    // copy, the "Groupe" cells (the old groups kept in "Libellé" when asked) and the legends of
    // the group table. Nothing changes when the file is missing or unreadable, or when the user
    // stops. Returns the number of analyses re-assigned.
    std::optional<int> clusters_to_groups(AnalysisTable& table, Grid& group_table,
                                          const std::function<bool()>& safety_copy);

    // The user's copy of a shipped file, made when missing; empty when there is neither.
    std::filesystem::path user_copy(std::string_view name) const;

private:
    std::string m(int message) const;
    // The question after a failed start: true when the user wants to edit the set-up file.
    bool launch_problem();
    std::filesystem::path application_dir_;
    std::function<std::filesystem::path()> exchange_dir_;
    RLinkPorts ports_;
    std::function<std::optional<std::filesystem::path>(std::string_view)> find_shipped_;
};

}  // namespace quelvane
