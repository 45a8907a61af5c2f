/*
 * Runs R on the user's set-up file when there is one, otherwise runs Rscript on the user's copy of
 * the shipped script, and reads R's cluster file back into the "Groupe" column. RLink gets the
 * exchange folder from a callback each time it needs it, so it always uses the folder the settings
 * hold at that moment. All messages come from the catalogue, and all questions and program starts
 * go through the ports. Shipped files (the script and help) are looked up through `find_shipped`,
 * and they are copied into the application directory before the user edits them.
 */
#include "statistics/r_link.h"

#include <algorithm>

#include "workspace/cell_text.h"
#include "workspace/external_programs.h"
#include "workspace/groups.h"
#include "workspace/message_catalogue.h"
#include "workspace/system_processes.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// Catalogue messages of the link.
constexpr int cannot_write = 1164;
constexpr int clusters_missing = 1166, clusters_count_differs = 1167, cluster_unreadable = 1168;
constexpr int r_missing = 1169, r_started = 1170;
constexpr int sessions_running = 1274, edit_setup_question = 1275, start_title = 1276,
              edit_button = 1277, start_button = 1278, session_running = 1279, file_not_found_after = 1242,
              clusters_title = 1280, clusters_question_line1 = 1281, clusters_question_in = 1282, keep_groups_line1 = 1283,
              keep_groups_line2 = 1284, keep_groups_line3 = 1285, reassignments_made = 1286, reassignments_groups = 1287;

// The highest cluster number accepted, and also the number of group legends that
// clusters_to_groups rewrites.
constexpr int max_group = 30;

// The cluster of a line: a whole number from 0 to 30, quotes and blanks removed.
std::optional<int> cluster_number(std::string_view field_text) {
    // Both double and single quotes are dropped before trimming, so "\"3\"" and "'3'" both read as
    // 3.
    std::string text;
    for (const char c : field_text)
        if (c != '"' && c != '\'') text.push_back(c);
    const std::string_view number = trim(text);
    // More than three characters can never be a number up to 30, and this length check keeps
    // `value` from growing before the range check.
    if (number.empty() || number.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Zero is accepted; for example "31" is rejected here and "030" gives 30.
    if (value > max_group) return std::nullopt;
    return value;
}


}  // namespace

std::optional<RSetup> read_r_setup(const std::vector<std::string>& lines) {
    if (lines.size() < 8) return std::nullopt;
    const std::string_view name = trim(lines[7]);
    if (name.empty()) return std::nullopt;
    RSetup setup;
    setup.program = std::filesystem::path(std::string(trim(lines[6]))) / std::string(name);
    if (lines.size() > 8) setup.parameters = split_command_line(trim(lines[8]));
    if (lines.size() > 9) setup.script = std::string(trim(lines[9]));
    // For "R.exe" this gives "R". A name without a dot is taken whole, because find returns npos
    // and substr then runs to the end.
    setup.process_name = std::string(name.substr(0, name.find('.')));
    return setup;
}

Clusters read_clusters(const std::vector<std::string>& lines) {
    Clusters clusters;
    // Starts at index 1 because the first line holds the headings.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = trim(lines[i]);
        if (line.empty() || line.front() == '\'') continue;
        const auto tab = line.find('\t');
        // A line with no tab has an empty second field, which then fails as a cluster number.
        const std::string_view second = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        const auto number = cluster_number(second.substr(0, second.find('\t')));
        if (!number) {
            clusters.bad_line = static_cast<int>(i) + 1;
            clusters.bad_text = std::string(line);
            clusters.numbers.clear();
            return clusters;
        }
        clusters.numbers.push_back(*number);
    }
    return clusters;
}

RLink::RLink(std::filesystem::path application_dir, std::function<std::filesystem::path()> exchange_dir, RLinkPorts ports,
             std::function<std::optional<std::filesystem::path>(std::string_view)> find_shipped)
    : application_dir_(std::move(application_dir)),
      exchange_dir_(std::move(exchange_dir)),
      ports_(ports),
      find_shipped_(std::move(find_shipped)) {}

std::filesystem::path RLink::user_copy(std::string_view name) const {
    const auto own = application_dir_ / std::string(name);
    std::error_code error;
    if (std::filesystem::exists(own, error)) return own;
    const auto shipped = find_shipped_ ? find_shipped_(name) : std::nullopt;
    // When the copy fails, the result is empty and callers report that the file cannot be written.
    if (!shipped || !std::filesystem::copy_file(*shipped, own, error)) return {};
    // A shipped file may be read-only; the user's copy is for editing.
    std::filesystem::permissions(own, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, error);
    return own;
}

bool RLink::run_r() {
    const auto setup_path = application_dir_ / std::string(r_setup_file);
    // A set-up file that cannot be read selects the Rscript path below. A file that exists but is
    // too short goes to the edit question instead.
    const auto lines = read_text_lines(setup_path);
    if (!lines) {
        // No set-up of the user's: R's own script runner on the script, without a console. A batch
        // run ends by itself, so an R session the user has open does not stand in its way.
        const auto rscript = find_program("Rscript");
        if (!rscript) {
            ports_.dialogs.show_message(ports_.messages.message(r_missing));
            return false;
        }
        const auto script = user_copy(r_script_file);
        if (script.empty()) {
            ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " +
                                        (application_dir_ / std::string(r_script_file)).string());
            return false;
        }
        const auto log = exchange_dir_() / std::string(r_log_file);
        // Rscript runs in the exchange folder, where R finds the exported data, and its output
        // goes to the log file there.
        if (!ports_.processes.start({rscript->string(), script.string()}, exchange_dir_(), log)) {
            ports_.dialogs.show_message(ports_.messages.message(r_missing));
            return false;
        }
        ports_.dialogs.show_message(ports_.messages.message(r_started) + " " + log.string());
        return true;
    }

    const auto setup = read_r_setup(*lines);
    if (!setup) {
        // A set-up without a program name cannot start anything, so the user is only offered the
        // editor.
        if (launch_problem()) ports_.processes.open_in_editor({setup_path}, application_dir_);
        return false;
    }
    const std::string& name = setup->process_name;
    // The check runs once before the question and again after it, because a session of that name
    // can start while the dialog is open.
    if (const int running = ports_.processes.count_processes(name); running > 0) {
        ports_.dialogs.show_message(std::to_string(running) + m(sessions_running) + " " + name);
        return false;
    }
    std::string parameters;
    for (const auto& word : setup->parameters) parameters += (parameters.empty() ? "" : " ") + word;
    const std::string text = "\r" + setup->program.string() + " \"" + parameters + "\"  " + "\n\r" + "\r" +
                             m(edit_setup_question) + " ";
    // The dialog's two answers are 'O' and 'N'. 'N' opens the set-up file in the editor, and since
    // only 'O' starts R, editing never launches it.
    const char answer = ports_.dialogs.ask(m(start_title) + " ", "ON", text, m(edit_button), m(start_button));
    if (answer == 'N') ports_.processes.open_in_editor({setup_path}, application_dir_);
    if (answer != 'O') return false;
    if (const int running = ports_.processes.count_processes(name); running > 0) {
        ports_.dialogs.show_message(std::to_string(running) + m(session_running) + " " + name);
        return false;
    }
    ProgramCall call{setup->program.string()};
    call.insert(call.end(), setup->parameters.begin(), setup->parameters.end());
    if (!setup->script.empty()) call.push_back(setup->script);
    if (ports_.processes.start(call, exchange_dir_(), exchange_dir_() / std::string(r_log_file))) return true;
    if (launch_problem()) ports_.processes.open_in_editor({setup_path}, application_dir_);
    return false;
}

std::string RLink::m(int message) const { return ports_.messages.message(message); }

bool RLink::launch_problem() { return ask_to_edit_path_file(r_setup_file, "R", ports_.dialogs, ports_.messages); }

void RLink::open_script() {
    const auto script = user_copy(r_script_file);
    if (script.empty()) {
        ports_.dialogs.show_message("<" + (application_dir_ / std::string(r_script_file)).string() + m(file_not_found_after));
        return;
    }
    ports_.processes.open_in_editor({script}, application_dir_);
}

std::optional<std::string> RLink::help_text() const {
    const auto own = application_dir_ / std::string(r_help_file);
    std::error_code error;
    // The user's own copy wins. Unlike open_script, the shipped help is read in place and no copy
    // is made.
    const auto file = std::filesystem::exists(own, error) ? std::optional(own)
                                                           : (find_shipped_ ? find_shipped_(r_help_file) : std::nullopt);
    if (!file) return std::nullopt;
    const auto lines = read_text_lines(*file);
    if (!lines) return std::nullopt;
    std::string text;
    for (const auto& line : *lines) text += line + "\n";
    return text;
}

std::optional<int> RLink::clusters_to_groups(AnalysisTable& table, Grid& group_table,
                                             const std::function<bool()>& safety_copy) {
    const auto path = exchange_dir_() / std::string(r_clusters_file);
    const auto lines = read_text_lines(path);
    if (!lines) {
        ports_.dialogs.show_message(ports_.messages.message(clusters_missing) + " " + path.string());
        return std::nullopt;
    }
    const std::string title = m(clusters_title);
    // Nothing is parsed or changed before the user says yes.
    if (ports_.dialogs.ask(title, "ON",
                           m(clusters_question_line1) + "\r\r" + m(clusters_question_in) + "   " + exchange_dir_().string()) != 'O')
        return std::nullopt;
    const Clusters clusters = read_clusters(*lines);
    if (clusters.bad_line) {
        ports_.dialogs.show_message(ports_.messages.message(cluster_unreadable) + " " + std::to_string(clusters.bad_line) +
                                    " : " + clusters.bad_text);
        return std::nullopt;
    }
    const int analyses = table.analysis_count();
    const int read = static_cast<int>(clusters.numbers.size());
    // A count mismatch is only a question. If the user goes on, the shorter of the two counts is
    // applied.
    if (read != analyses && ports_.dialogs.ask(title, "ON", ports_.messages.message(clusters_count_differs) + " " +
                                                                 std::to_string(read) + " / " + std::to_string(analyses)) != 'O')
        return std::nullopt;
    const bool keep_groups =
        ports_.dialogs.ask(title, "ON",
                           m(keep_groups_line1) + "\n\n" + m(keep_groups_line2) + "\n\n" + m(keep_groups_line3) + " \n") == 'O';
    // The safety copy is made after every question and before the first cell changes. If it fails,
    // the table stays untouched.
    if (safety_copy && !safety_copy()) {
        ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " ~quelvanes.qvl");
        return std::nullopt;
    }
    const int group_column = table.find_column("Groupe");
    const int label_column = table.find_column("Libellé");
    // "Libellé" is needed only when the old groups are kept. find_column may ask the user, or
    // create the column when create-missing is on.
    if (group_column < 0 || (keep_groups && label_column < 0)) return std::nullopt;
    int changed = 0;
    // With 12 clusters and 10 analyses, rows 1 to 10 change and the last 2 clusters are ignored.
    // With 8 clusters and 10 analyses, rows 9 and 10 keep their old group.
    for (int r = 1; r <= std::min(read, analyses); ++r) {
        // The old group is copied before it is overwritten on the next line.
        if (keep_groups) table.set_cell(label_column, r, table.cell(group_column, r));
        table.set_cell(group_column, r, std::to_string(clusters.numbers[static_cast<std::size_t>(r - 1)]));
        ++changed;
    }
    const int largest = clusters.numbers.empty() ? 0 : *std::max_element(clusters.numbers.begin(), clusters.numbers.end());
    // With a largest cluster of 4, groups 1 to 4 get "cluster 1" to "cluster 4" and legends 5 to
    // 30 are cleared. Group 0 keeps its legend.
    for (int g = 1; g <= max_group; ++g) set_group_legend(group_table, g, g <= largest ? "cluster " + std::to_string(g) : "");
    ports_.dialogs.show_message(std::to_string(changed) + m(reassignments_made) + " " + std::to_string(largest) +
                                m(reassignments_groups));
    return changed;
}

}  // namespace quelvane
