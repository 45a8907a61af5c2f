#pragma once
// The Korjinski mineral file (kor*.txt): one line per grid row, the heading row first; the twelve
// cells joined by TAB, then TAB and the field colour written "#RRR#GGG#BBB#" (decimal, width 3).

#include <filesystem>
#include <string>
#include <vector>

#include "workspace/grid.h"
#include "workspace/groups.h"

namespace quelvane {

struct MineralFileContents {
    Grid minerals;
    std::vector<Rgb> colours;  // entry k: mineral row k + 1
};

// The lines of the file; the heading line carries white.
std::vector<std::string> mineral_file_lines(const MineralFileContents& table);
bool write_mineral_file(const std::filesystem::path& path, const MineralFileContents& table);

enum class MineralFileStatus { read, missing, wrong_first_line };
struct MineralFileRead {
    MineralFileStatus status = MineralFileStatus::missing;
    MineralFileContents table;      // when read
    std::string first_line;  // the line read, when it is not the heading line
};

// Reads the file: its first line must hold the headings "minéral" to "Y"; then every line up to
// a line "~" or the end is a row. The decimal commas of the number columns become points; the
// names and formulas are kept as they stand.
MineralFileRead read_mineral_file(const std::filesystem::path& path);

// The name a save dialog's answer is written under: ".txt" added when it holds no ".".
std::filesystem::path with_mineral_file_extension(const std::filesystem::path& chosen);

}  // namespace quelvane
