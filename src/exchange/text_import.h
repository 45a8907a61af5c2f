#pragma once
// Import of delimited text: tab-separated TXT and semicolon-separated CSV, one sample per line
// under a heading line that names the sample column ("Nom", "Name", "Sample").

#include <filesystem>
#include <optional>

#include "exchange/import_context.h"

namespace quelvane {

// Replaces the table by the file's analyses and runs the calculation pass. A "#unit=" line
// before the headings overrides `options.unit`. When nothing can be imported the table is left
// as it was and the result says why.
// The unit the "#unit=" line above the headings declares, if the file has one.
std::optional<ImportUnit> declared_text_unit(const std::filesystem::path& file);

ImportResult import_text_file(AnalysisTable& table, const std::filesystem::path& file, const ImportOptions& options,
                              ImportServices& services);

}  // namespace quelvane
