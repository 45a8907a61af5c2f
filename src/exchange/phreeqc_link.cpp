/*
 * Runs the PHREEQC exchange for the table's rows. traite_phreeqc chooses the rows, writes the
 * input file through write_phreeqc_input and shows the row notes. It then either starts the
 * interactive program on that file through run_interactive, or calls run_console. run_console runs
 * the console program, waits for it, and turns its output into a summary file, an indices table
 * and clipboard text. add_our_indices widens that indices table with the table's own saturation
 * indices, matching samples through the paired rows and solutions lists of the input. Messages are
 * taken from the catalogue by number and shown through the dialog port.
 */
#include "exchange/phreeqc_link.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/external_programs.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/system_processes.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// Catalogue messages of the link.
constexpr int no_row_marked_title = 116, no_row_marked = 117, how_to_mark = 118;
constexpr int empty_table_title = 119, empty_table = 120;
constexpr int program_missing_title = 121, program_missing = 122, input_written = 123;
constexpr int cannot_start = 124;
constexpr int empty_ph_left_out = 1161, number_replaced = 1162, ended_with_errors = 1163;
constexpr int cannot_write = 1164, database_missing = 1165;
constexpr int the_file = 1270, ph_zero = 1288, command_line_from = 1289, command_line_is = 1290, click_ok = 1291,
              programs_line1 = 1292, programs_line2 = 1293, does_not_exist = 1294, programs_line4 = 1295,
              programs_line5 = 1296, indices_copied = 1297;

// The most error lines a message repeats; the output file holds them all.
constexpr std::size_t errors_shown = 10;

// Builds the command for messages only. Words holding a blank are quoted: {"/opt/pq", "my in.pqi"}
// gives /opt/pq "my in.pqi".
std::string shown_command(const ProgramCall& call) {
    std::string text;
    for (const auto& word : call) {
        if (!text.empty()) text += ' ';
        text += word.find(' ') == std::string::npos ? word : '"' + word + '"';
    }
    return text;
}

bool is_readable_file(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload keeps a missing or unreadable path from throwing. The file must also
    // open for reading.
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path).good();
}

// Our own index beside PHREEQC's: the mineral, the table column that holds ours, and whether the
// column holds a partial pressure (compared as its logarithm) rather than an index.
struct OwnIndex {
    const char* mineral;
    const char* column;
    bool pressure;
};
// Only CO2(g) is a pressure; its column is compared as log10 of the value.
constexpr OwnIndex own_indices[] = {{"Calcite", "IsCalcite", false},     {"Aragonite", "IsAragonite", false},
                                    {"Dolomite", "IsDolomite", false},   {"Gypsum", "IsGypse", false},
                                    {"Anhydrite", "IsAnhydrite", false}, {"CO2(g)", "pCO2 éq.[atm]", true}};

// Used for both our index and the difference, so the two columns read alike.
std::string two_decimals(double value) { return fixed_text(5, -3, value); }

}  // namespace

PhreeqcLink::PhreeqcLink(const AnalysisTable& table, std::filesystem::path folder, PhreeqcPorts ports,
                         std::string reference_temperature)
    : table_(table), folder_(std::move(folder)), ports_(ports), reference_temperature_(std::move(reference_temperature)) {}

std::vector<std::string> PhreeqcLink::list_file(std::string_view name) const {
    const auto lines = read_text_lines(folder_ / std::string(name));
    // A missing or unreadable file gives an empty list.
    return lines ? read_phreeqc_list(*lines) : std::vector<std::string>{};
}

std::filesystem::path PhreeqcLink::list_for_editing(std::string_view name) const {
    const auto path = folder_ / std::string(name);
    std::error_code error;
    // An existing file is returned untouched and never overwritten.
    if (std::filesystem::exists(path, error)) return path;
    std::vector<std::string> lines;
    // The indices file gets its header and then the default minerals; any other name gets only its
    // header. Headers start with "'", so read_phreeqc_list skips them.
    if (name == phreeqc_indices_file) {
        lines.push_back("' Minéraux dont les indices de saturation sont extraits de la sortie de PHREEQC, un par ligne");
        lines.insert(lines.end(), default_phreeqc_minerals().begin(), default_phreeqc_minerals().end());
    } else {
        lines.push_back("' Éléments envoyés en plus à PHREEQC, un par ligne : le nom est aussi l'intitulé de la colonne du tableau");
    }
    // A failed write is reported, yet the path is still returned.
    if (!write_text_lines(path, lines))
        ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " + path.string());
    return path;
}

std::optional<std::filesystem::path> PhreeqcLink::console_program() const {
    std::error_code error;
    const auto path_file = folder_ / std::string(phreeqc_path_file);
    // The path file's program counts only when it names a regular file. Otherwise "phreeqc" in the
    // folder is tried, then a search by name.
    if (const auto named = program_in_path_file(path_file); named && std::filesystem::is_regular_file(*named, error))
        return named;
    if (const auto here = find_program((folder_ / "phreeqc").string())) return here;
    return find_program("phreeqc");
}

PhreeqcOutcome PhreeqcLink::traite_phreeqc(const PhreeqcRequest& request) {
    PhreeqcOutcome outcome;
    // Explicit rows override the "Phreeq" marks.
    std::vector<int> rows = request.rows.empty() ? phreeqc_marked_rows(table_) : request.rows;
    // Rows outside 1..analysis_count are dropped without a message.
    std::erase_if(rows, [this](int row) { return row < 1 || row > table_.analysis_count(); });
    outcome.input = write_phreeqc_input(table_, rows, list_file(phreeqc_elements_file), reference_temperature_);
    const auto input_path = folder_ / std::string(phreeqc_input_file);
    // On failure input_written stays false and no program is started.
    if (!write_text_lines(input_path, outcome.input.lines)) {
        ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " + input_path.string());
        return outcome;
    }
    outcome.input_written = true;
    // The notes are shown before either mode, so interactive runs report them too.
    tell_about_rows(outcome.input);
    // The interactive program is started even when no row was written.
    if (request.mode == PhreeqcMode::interactive) {
        run_interactive();
        return outcome;
    }
    if (outcome.input.rows.empty()) {
        // With rows but nothing written and notes present, the notes already told the user why, so
        // no further message appears.
        if (table_.analysis_count() == 0) {
            ports_.dialogs.ask(ports_.messages.message(empty_table_title), "N",
                               ports_.messages.message(empty_table) + "\r\r \r\r", "Ok");
        } else if (outcome.input.notes.empty()) {
            ports_.dialogs.ask(ports_.messages.message(no_row_marked_title), "N",
                               ports_.messages.message(no_row_marked) + "\r\r" + ports_.messages.message(how_to_mark) + "\r\r",
                               "Ok");
        }
        return outcome;
    }
    run_console(request, outcome);
    return outcome;
}

std::string PhreeqcLink::m(int message) const { return ports_.messages.message(message); }

void PhreeqcLink::tell_about_rows(const PhreeqcInput& input) {
    for (const auto& note : input.notes) {
        const std::string row = std::to_string(note.row);
        switch (note.kind) {
        case PhreeqcRowNote::empty_ph:
            ports_.dialogs.show_message(ports_.messages.message(empty_ph_left_out) + " " + row + "  " + note.name);
            break;
        case PhreeqcRowNote::ph_zero: ports_.dialogs.show_message(note.name + m(ph_zero)); break;
        case PhreeqcRowNote::number_replaced:
            ports_.dialogs.show_message(ports_.messages.message(number_replaced) + " " + std::to_string(note.solution) +
                                        "  (" + row + "  " + note.name + ")");
            break;
        }
    }
}

void PhreeqcLink::run_interactive() {
    const auto input = (folder_ / std::string(phreeqc_input_file)).string();
    const auto path_file = folder_ / std::string(phreeqc_path_file);
    std::error_code error;
    // An existing path file decides alone: its program is started with its own folder as working
    // directory. If the program is empty or fails to start, the user is offered the path file to
    // edit.
    if (std::filesystem::exists(path_file, error)) {
        const auto program = program_in_path_file(path_file).value_or(std::filesystem::path());
        ports_.dialogs.show_message(m(command_line_from) + path_file.string() + m(command_line_is) + " " + "\n\r\n\r" +
                                    "  " + program.string() + " \"" + input + "\"  " + "\n\r\n\r" + m(click_ok));
        if (!program.empty() && ports_.processes.start({program.string(), input}, program.parent_path())) return;
        if (ask_to_edit_path_file(phreeqc_path_file, "WinPhreeqc", ports_.dialogs, ports_.messages))
            ports_.processes.open_in_editor({path_file}, folder_);
        return;
    }
    ports_.dialogs.show_message("a-  phreeqci " + input + "  ");
    // Tried in this order. The first one found that starts ends the search; the working directory
    // is the folder.
    for (const char* name : {"phreeqci", "phreeqci2", "phreeqci1"}) {
        if (const auto program = find_program(name); program && ports_.processes.start({program->string(), input}, folder_))
            return;
    }
    ports_.dialogs.show_message(m(programs_line1) + "\r" + m(programs_line2) + " \r" + m(the_file) + " <" +
                                std::string(phreeqc_path_file) + ">" + m(does_not_exist) + "\r" + m(programs_line4) + "\r" +
                                m(programs_line5));
}

void PhreeqcLink::run_console(const PhreeqcRequest& request, PhreeqcOutcome& outcome) {
    const auto input = folder_ / std::string(phreeqc_input_file);
    const auto output = folder_ / std::string(phreeqc_output_file);
    // A failed run must leave nothing to extract: the output holds only its own name until then.
    if (!write_text_lines(output, {output.string()})) {
        ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " + output.string());
        return;
    }
    // A requested program is looked up by name and bypasses the path file.
    const auto program = request.program.empty() ? console_program() : find_program(request.program.string());
    if (!program) {
        const std::string shown = request.program.empty() ? std::string() : request.program.string();
        ports_.dialogs.ask(ports_.messages.message(program_missing_title), "N",
                           shown + "\r\r" + ports_.messages.message(program_missing) + "\r\r" +
                               ports_.messages.message(input_written),
                           "Ok");
        return;
    }
    const auto database = request.database.empty() ? default_database() : request.database;
    // PHREEQC asks again and again on its console for a file it cannot open: never let it start so.
    if (!is_readable_file(database)) {
        ports_.dialogs.show_message(ports_.messages.message(database_missing) + " " + database.string());
        return;
    }
    std::error_code ignored;
    // Any "out.pq" left in the folder is removed before the run.
    std::filesystem::remove(folder_ / "out.pq", ignored);
    const ProgramCall call{program->string(), input.string(), output.string(), database.string()};
    // Its own progress lines would only clutter the terminal; errors are written in the output.
    const auto status = ports_.processes.run_and_wait(call, folder_, "/dev/null");
    // An empty status means the program never started. Extraction still goes on over the
    // placeholder output.
    if (!status) ports_.dialogs.show_message(shown_command(call) + ports_.messages.message(cannot_start));

    const auto lines = read_text_lines(output).value_or(std::vector<std::string>{});
    const auto errors = phreeqc_errors(lines);
    // The error message is shown only when the program ran; it lists at most errors_shown lines.
    if (status && (*status != 0 || !errors.empty())) {
        std::string text = ports_.messages.message(ended_with_errors) + " " + std::to_string(*status) + ")";
        for (std::size_t i = 0; i < errors.size() && i < errors_shown; ++i) text += "\r" + errors[i];
        ports_.dialogs.show_message(text);
    }
    // True only for exit status 0 with no error line found in the output.
    outcome.ran = status && *status == 0 && errors.empty();

    const auto summary = phreeqc_summary(lines);
    const auto summary_path = folder_ / std::string(phreeqc_summary_file);
    if (!write_text_lines(summary_path, summary))
        ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " + summary_path.string());
    std::error_code missing;
    // An existing list replaces the defaults even when it holds no names, and the database file
    // name is added to the heading, e.g. "nom[wateq4f.dat]".
    const bool own_list = std::filesystem::exists(folder_ / std::string(phreeqc_indices_file), missing);
    const auto minerals = own_list ? list_file(phreeqc_indices_file) : default_phreeqc_minerals();
    outcome.indices = phreeqc_indices(summary, minerals, own_list ? "nom[" + database.filename().string() + "]" : "nom");
    // The comparison columns are added before writing, so both the file and the clipboard carry
    // them.
    if (request.compare_with_table) add_our_indices(outcome);

    const auto lines_out = phreeqc_indices_lines(outcome.indices);
    const auto indices_path = folder_ / std::string(phreeqc_indices_table_file);
    if (!write_text_lines(indices_path, lines_out))
        ports_.dialogs.show_message(ports_.messages.message(cannot_write) + " " + indices_path.string());
    // files_only skips both the clipboard and any dialog.
    if (request.results == PhreeqcResults::files_only) return;
    std::string clipboard;
    // Every line, the last included, ends with CRLF.
    for (const auto& line : lines_out) clipboard += line + "\r\n";
    ports_.clipboard.set_text(clipboard);
    if (request.results == PhreeqcResults::open_three_files) {
        ports_.processes.open_in_editor({output, summary_path, indices_path}, folder_);
    } else {
        ports_.dialogs.show_message(m(indices_copied));
    }
}

void PhreeqcLink::add_our_indices(PhreeqcOutcome& outcome) const {
    auto& rows = outcome.indices.rows;
    // rows.front() is the headings row; its first column is left out of the mineral search below.
    const auto& headings = rows.front();
    for (const auto& own : own_indices) {
        const auto at = std::find(headings.begin() + 1, headings.end(), own.mineral);
        const int column = table_.column_of(own.column);
        // A mineral is compared only when PHREEQC reports it and the table has its column.
        if (at == headings.end() || column < 0) continue;
        // Taken as an index before push_back on the same row can invalidate the iterator.
        const auto phreeqc_column = static_cast<std::size_t>(at - headings.begin());
        // Each compared mineral appends two columns: our index, then ours minus PHREEQC's.
        rows.front().push_back(std::string(own.mineral) + " Quelvane");
        rows.front().push_back("écart " + std::string(own.mineral));
        for (std::size_t r = 1; r < rows.size(); ++r) {
            std::string ours, difference;
            // The indices' solutions list is indexed by the same r as rows.
            const int solution = outcome.indices.solutions[r];
            // SOLUTION numbers are unique per input, so the first match gives the one table row
            // sent under it.
            const auto sent = std::find(outcome.input.solutions.begin(), outcome.input.solutions.end(), solution);
            if (sent != outcome.input.solutions.end()) {
                const int row = outcome.input.rows[static_cast<std::size_t>(sent - outcome.input.solutions.begin())];
                const std::string value = field(table_.cell(column, row), 1);
                const double number = to_number(value);
                // A pressure must be positive to take its logarithm. A pCO2 of 0.01 atm gives -2;
                // against PHREEQC's -1.85 the difference is -0.15.
                const bool usable = is_number(value) && (!own.pressure || number > 0);
                if (usable) {
                    const double index = own.pressure ? std::log10(number) : number;
                    ours = two_decimals(index);
                    const std::string& theirs = rows[r][phreeqc_column];
                    // The difference is left empty when PHREEQC's cell is not a number.
                    if (is_number(theirs)) difference = two_decimals(index - to_number(theirs));
                }
            }
            // Both cells are pushed even when empty, which keeps every row as wide as the
            // headings.
            rows[r].push_back(ours);
            rows[r].push_back(difference);
        }
    }
}

}  // namespace quelvane
