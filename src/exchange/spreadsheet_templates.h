#pragma once
// The spreadsheet templates shipped with the system: a pristine copy stays beside the executable,
// and the user works in a copy of it in the application directory. A copy the user changed (its
// date differs from the template's) is replaced only after the user's yes. The carbon-14 template
// is filled from the analysis table.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "workspace/analysis_table.h"
#include "workspace/spreadsheet_port.h"

namespace quelvane {

class Dialogs;
class MessageCatalogue;

inline constexpr std::string_view standard_workbook_template = "__Fichier exemple1";
inline constexpr std::string_view balance_template = "Balance";
inline constexpr std::string_view drift_template = "correction de dérive linéaire entre 2 points";
inline constexpr std::string_view c14_template = "C14 FH RS 2f";
inline constexpr std::string_view template_extension = ".xlsx";

struct TemplateFiles {
    // Where the pristine template of a name is looked for (beside the executable).
    std::function<std::optional<std::filesystem::path>(std::string_view file_name)> find_shipped;
    std::filesystem::path application_dir;  // where the user's copies live
};

// `prepare_template`: the path of the user's copy, ready to open; nothing (the user told why) when
// the template is missing or cannot be copied. The copy keeps the template's date and can be written.
std::optional<std::filesystem::path> prepare_template(std::string_view name, const TemplateFiles& files, Dialogs& dialogs,
                                                      const MessageCatalogue& messages);

// Writes every analysis on its row from 12 of the carbon-14 sheet: name, temperature, pH,
// alkalinity ("TAC", else the first field of "_TAC"), 14C activity and δ13C, then the default end
// members. Returns the number of analyses written; the workbook is saved by the caller.
int fill_c14_sheet(const AnalysisTable& table, Workbook& workbook);

}  // namespace quelvane
