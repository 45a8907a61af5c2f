#pragma once
// The calculation pass: for every analysis of the table, H3O+ and OH-, activities, ionic strength,
// balance, TDS, calculated conductivity, hardness, ratios, silica and carbonate equilibria,
// saturation indices and isotopes, written back into the table's cells as text.

#include <string>
#include <vector>

#include "chemistry/calculation_options.h"

namespace quelvane {

class AnalysisTable;
class SpeciesTable;
class ConstantsTable;
class Dialogs;
class Progress;
class MessageCatalogue;

// What the main window shows after a pass.
struct CalculationSummary {
    int rows_computed = 0;
    bool aborted = false;        // the user stopped it: no summary values
    bool ended_early = false;    // a negative ionic strength stopped it at `rows_computed` + 1
    int balance_count = 0, deviation_count = 0;
    double mean_balance = 0, balance_min = 0, balance_max = 0;
    double mean_deviation = 0, deviation_min = 0, deviation_max = 0;
    double seconds = 0;
    // " Bal% = 2 % ", "  cC% = -1 % ", " étendue = 7 % " (balance), and the deviation range.
    std::string balance_label, deviation_label, balance_range_label, deviation_range_label;
    // The status line at the end (messages 968, 966 and, once, 967).
    std::vector<std::string> status_lines;
    // With "Réaffecter tous les Groupes": the legends of groups 1 to 9, for the group table to take
    // when its first legend is empty.
    std::vector<std::string> group_legends;
};

// The engine's view of the desktop during a pass.
struct CalculationPorts {
    Progress* progress = nullptr;          // progress lines and the stop request (Escape)
    Dialogs* dialogs = nullptr;            // the per-row messages
    const MessageCatalogue* messages = nullptr;
};

// One pass over rows 1..N with the options as they stand.
CalculationSummary run_calculation_pass(AnalysisTable& table, const SpeciesTable& species,
                                        const ConstantsTable& constants, const CalculationOptions& options,
                                        const CalculationPorts& ports);

// The "Calculer" action: the pass, run twice when HCO3 is set to balance the analysis (the second
// run uses the balancing HCO3 the first one wrote).
CalculationSummary recalcule(AnalysisTable& table, const SpeciesTable& species, const ConstantsTable& constants,
                             const CalculationOptions& options, const CalculationPorts& ports);

}  // namespace quelvane
