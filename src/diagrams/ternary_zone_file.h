#pragma once
// Zone description files (".ternaire.txt"): the quantities, presentation, lines and surfaces of a
// ternary partition, with the group legends and the legend's place, as keyed sections of plain
// text. `lire_ternaire` refuses a malformed file as a whole, so a half-read file never replaces
// a good partition.

#include <filesystem>
#include <string>
#include <vector>

#include "diagrams/piper_settings.h"
#include "diagrams/ternary_settings.h"

namespace quelvane {

class AnalysisTable;
class Dialogs;
class MessageCatalogue;

enum class ZoneFileStatus { read, missing, malformed };

// Reads the file into the ternary settings, the Piper legend position and size and the "Légende"
// column of the Piper group style grid. A heading that is not a column of the analysis table is
// reported (message 1431) and leaves that quantity as it was. A missing file
// changes nothing silently; a malformed one (missing lines, counts that are not integers, more
// than ten lines, numbers that do not read) is reported and changes nothing.
ZoneFileStatus lire_ternaire(const std::filesystem::path& path, const AnalysisTable& table,
                             TernarySettings& ternary, PiperSettings& piper, Dialogs& dialogs,
                             const MessageCatalogue& messages);

// The lines `sauve_ternaire` writes. The legends are those of the Piper group style grid, where
// reading a file puts the file's own: one line per group up to the last legend, an empty legend
// kept as an empty line so that the later ones stay on their groups. A file read and saved
// unchanged is the same file.
std::vector<std::string> zone_file_lines(const TernarySettings& ternary, const PiperSettings& piper);
// Writes them (Windows-1252, CR LF, atomically); false when the file cannot be written.
bool sauve_ternaire(const std::filesystem::path& path, const TernarySettings& ternary, const PiperSettings& piper);

// ".ternaire.txt" appended to a name that does not contain it.
std::filesystem::path with_zone_file_extension(const std::filesystem::path& path);

}  // namespace quelvane
