// quelvane-cli phreeqc: analyses sent to the PHREEQC console program as the desktop's "Phreeq"
// command sends them, its saturation indices written as tab-separated text beside the indices
// our own calculation pass gives. The link's files (in.pqi, out.pqo, resume.pq, indices.txt)
// are written in the application directory, as by the desktop program.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/analysis_input.h"
#include "cli/command_table.h"
#include "cli/import_arguments.h"
#include "exchange/phreeqc_link.h"
#include "workspace/ports.h"
#include "workspace/system_processes.h"
#include "workspace/text_file.h"

namespace quelvane::cli {

namespace {

// Sends imported analyses to the PHREEQC console program through PhreeqcLink and writes the
// saturation indices that come back as tab-separated text. The inputs are read with the shared
// import options, after an optional WATEQ4F database for the session's own pass, and every input
// file must be read. --rows is parsed against the table's analysis count; when it is not given,
// the request's rows stay empty. The returned index rows are joined with tabs and written to the
// output file. The command returns 1 on a read, run or write failure and 2 on bad rows.
struct PhreeqcArguments : ImportArguments {
    std::vector<std::string> rows;
    std::string program, database, wateq4f;
};

// "all", or row numbers from 1.
bool parse_rows(const std::vector<std::string>& words, int count, std::vector<int>& rows) {
    // Rows are appended in the order given and duplicates are kept: words {"2","all"} with three
    // analyses give 2, 1, 2, 3.
    for (const auto& word : words) {
        if (word == "all") {
            for (int r = 1; r <= count; ++r) rows.push_back(r);
            continue;
        }
        try {
            std::size_t used = 0;
            const int row = std::stoi(word, &used);
            // stoi stops early on "3x", so used is 1 against a size of 2 and the word is refused;
            // 0 and values above count are refused as well.
            if (used != word.size() || row < 1 || row > count) return false;
            rows.push_back(row);
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

int run_phreeqc(const PhreeqcArguments& args) {
    AnalysisSession session;
    // A database that cannot be used stops the command before any input file is read.
    if (!args.wateq4f.empty() && !session.use_database(args.wateq4f)) return 1;
    const std::vector<std::filesystem::path> files(args.inputs.begin(), args.inputs.end());
    // Unlike the bdh export, this fails when any input file could not be read, not only when none
    // could.
    if (session.load(files, args.import_options(), true) < static_cast<int>(files.size()) ||
        session.table().analysis_count() == 0) {
        std::cerr << "phreeqc: the analyses could not be read; nothing sent\n";
        return 1;
    }
    PhreeqcRequest request;
    request.results = PhreeqcResults::files_only;
    request.program = args.program;
    request.database = args.database;
    if (!parse_rows(args.rows, session.table().analysis_count(), request.rows)) {
        std::cerr << "phreeqc: --rows takes \"all\" or row numbers from 1 to " << session.table().analysis_count() << '\n';
        return 2;
    }
    StreamDialogs dialogs(std::cerr, 'E');
    SystemProcesses processes({}, [](const std::filesystem::path& file) { std::cerr << "nothing can show " << file.string() << '\n'; });
    NoClipboard clipboard;
    PhreeqcLink link(session.table(), session.application_directory(),
                     {dialogs, processes, clipboard, session.messages()}, session.options().tc_text);
    const PhreeqcOutcome outcome = link.traite_phreeqc(request);
    if (!outcome.ran) {
        std::cerr << "phreeqc: no indices; the link's files are in " << link.folder().string() << '\n';
        return 1;
    }
    std::vector<std::string> lines;
    for (const auto& row : outcome.indices.rows) {
        std::string line;
        // Cells are joined with tabs and no trailing tab; {"A","B"} gives "A\tB".
        for (std::size_t c = 0; c < row.size(); ++c) line += (c ? "\t" : "") + row[c];
        lines.push_back(std::move(line));
    }
    if (!write_text_lines(args.output, lines)) {
        std::cerr << "phreeqc: cannot write " << args.output << '\n';
        return 1;
    }
    // The count is one less than the rows written, the first row being counted as the heading
    // line.
    std::cout << outcome.indices.rows.size() - 1 << " solutions; files in " << link.folder().string() << '\n';
    return 0;
}

const bool registered = register_command([](CLI::App& app, int& exit_status) {
    auto args = std::make_shared<PhreeqcArguments>();
    auto* command = app.add_subcommand("phreeqc", "Send analyses to PHREEQC and collect its saturation indices");
    args->add_to(*command);
    // The delimiter lets "--rows 1,3" give two words, just as the option given twice would.
    command->add_option("--rows", args->rows, "Rows to send (from 1) or \"all\"; default: the rows marked \"Phreeq\"")
        ->delimiter(',');
    command->add_option("--program", args->program, "The PHREEQC console program (default: the path file, else PATH)");
    command->add_option("--database", args->database, "PHREEQC database (default: wateq4f.dat of the application directory)");
    command->add_option("--wateq4f", args->wateq4f, "WATEQ4F database for our own calculation pass");
    command->callback([args, &exit_status] { exit_status = run_phreeqc(*args); });
});

}  // namespace

}  // namespace quelvane::cli
