#pragma once
// The input and output options shared by the import and compute commands.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "exchange/import_files.h"

namespace quelvane::cli {

struct ImportArguments {
    std::vector<std::string> inputs;
    std::string output, unit = "mg", filter;
    int sheet = 1;
    int from = 0, to = 0;  // 0: not given

    void add_to(CLI::App& command);
    ImportOptions import_options() const;
    // .tsv, .txt or .qvl; otherwise says so on standard error.
    bool output_is_supported(const char* command) const;
};

}  // namespace quelvane::cli
