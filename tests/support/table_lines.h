#pragma once
// The table as the system writes it to a text file, read back line by line: what the tests
// import again or compare with what a reader gives back.

#include <string>
#include <vector>

#include "temp_dir.h"
#include "workspace/analysis_table.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {

inline std::vector<std::string> table_text_lines(const AnalysisTable& table) {
    TempDir dir;
    const auto file = dir / "table.txt";
    if (!write_table_text(file, table)) return {};
    return read_text_lines(file).value_or(std::vector<std::string>{});
}

}  // namespace quelvane
