/*
 * Binds the import options shared by several commands to a CLI11 command and converts them into
 * ImportOptions. output_is_supported checks the output path's extension and reports a refusal on
 * standard error under the calling command's name.
 */
#include "cli/import_arguments.h"

#include <iostream>

#include "cli/analysis_input.h"

namespace quelvane::cli {

void ImportArguments::add_to(CLI::App& command) {
    command.add_option("INPUT", inputs, "Files to read, taken in the order of their paths")->required();
    command.add_option("-o,--output", output, "Output: .tsv or .txt (tab-separated table) or .qvl")->required();
    // The IsMember check limits the unit to three words, so import_options never sees any other.
    command.add_option("--unit", unit, "Unit of the ion values (a text file's #unit= line wins)")
        ->check(CLI::IsMember({"mg", "meq", "mmol"}))
        ->capture_default_str();
    command.add_option("--sheet", sheet, "Sheet of the workbooks, from 1")->check(CLI::PositiveNumber)->capture_default_str();
    command.add_option("--filter", filter, "Keep the names beginning with TEXT; -TEXT drops them");
    command.add_option("--from", from, "First sample row under the headings (du n°)")->check(CLI::PositiveNumber);
    command.add_option("--to", to, "Last sample row under the headings (au n°)")->check(CLI::PositiveNumber);
}

ImportOptions ImportArguments::import_options() const {
    ImportOptions options;
    // Anything other than meq or mmol maps to mg per litre, which matches the default "mg".
    options.unit = unit == "meq" ? ImportUnit::meq_per_l : unit == "mmol" ? ImportUnit::mmol_per_l : ImportUnit::mg_per_l;
    options.sheet = sheet;
    options.filter = filter;
    // Zero means the option was not given, so from_text and to_text keep their defaults; for
    // example --from 3 gives the text "3".
    if (from > 0) options.from_text = std::to_string(from);
    if (to > 0) options.to_text = std::to_string(to);
    return options;
}

bool ImportArguments::output_is_supported(const char* command) const {
    const auto extension = lower_extension(output);
    if (extension == ".tsv" || extension == ".txt" || extension == ".qvl") return true;
    std::cerr << command << ": the output must be a .tsv, .txt or .qvl file: " << output << '\n';
    return false;
}

}  // namespace quelvane::cli
