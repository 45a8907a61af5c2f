#pragma once
// Imports run with nobody to answer: the command line (import, compute) and the benchmarks.
// Every question takes the answer that lets the import go on; questions and messages are
// written to an error stream; the import log is written as in the desktop application.

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "exchange/import_files.h"
#include "workspace/ports.h"

namespace quelvane {

class AnalysisTable;
class MessageCatalogue;
class SpeciesTable;

// Answers every question with `answer` and writes it, with every message, to the stream.
class StreamDialogs : public Dialogs {
public:
    StreamDialogs(std::ostream& out, char answer) : out_(out), answer_(answer) {}
    char ask(std::string_view title, std::string_view buttons, std::string_view text, std::string_view no_caption,
             std::string_view yes_caption) override;
    void show_message(std::string_view text) override;
    // The first choice: the one that lets the work go on.
    int choose(std::string_view title, std::string_view text, const std::vector<std::string>& captions) override;

private:
    std::ostream& out_;
    char answer_;
};

struct UnattendedImport {
    std::filesystem::path application_dir;  // the log, the working copies and the correspondence file
    const MessageCatalogue& messages;
    const SpeciesTable& species;
    std::function<void()> calculation_pass;
    ImportHooks hooks;  // documents among the inputs
};

// `import_files` with the answers and streams above.
BatchResult import_files_unattended(AnalysisTable& table, const std::vector<std::filesystem::path>& files,
                                    const ImportOptions& options, const UnattendedImport& setup, std::ostream& err);

}  // namespace quelvane
