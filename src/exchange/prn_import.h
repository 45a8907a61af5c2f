#pragma once
// Import of the print files (PRN) of a flame atomic-absorption instrument: one section per metal
// (Na, K, Mg, Ca, Fe, Mn, Sr), one line per sample or calibration standard, with the dilution
// of each sample in its label or listed at the end of the file.

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/import_context.h"

namespace quelvane {

struct PrnResult {
    ImportStatus status = ImportStatus::nothing;
    int analyses = 0;
    std::vector<std::string> metals;  // the metal columns filled, in file order
    std::string message;
    std::string incomplete;  // the file ended in the middle of a line, left out (see ImportResult)
};

// Replaces the table by the samples of the file. Nothing read leaves the table as it was.
PrnResult import_prn_file(AnalysisTable& table, const std::filesystem::path& file, const PrnOptions& options,
                          ImportServices& services);

}  // namespace quelvane
