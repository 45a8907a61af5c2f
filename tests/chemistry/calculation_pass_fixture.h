#pragma once
// A small analysis table, the built-in species, the carbonate and fallback mineral constants (as on
// a machine without the database), and recording ports: what every test of the pass starts from.

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/calculation_pass.h"
#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "fake_ports.h"
#include "shipped_catalogue.h"
#include "workspace/analysis_table.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

struct RecordingProgress : Progress {
    void show(std::string_view line) override { lines.emplace_back(line); }
    bool abort_requested() override { return abort_after_checks >= 0 && ++checks > abort_after_checks; }

    std::vector<std::string> lines;
    int abort_after_checks = -1;  // -1: never
    int checks = 0;
};

struct PassBench {
    PassBench() {
        constants.add_fallback_rows();
        for (int n = 1; n <= 1200; ++n) message_lines.push_back(std::to_string(n) + " m" + std::to_string(n));
        messages.load_lines(message_lines, true);
    }

    // Appends a row with the given cells; returns its row number.
    int add_row(std::initializer_list<std::pair<const char*, std::string>> cells) {
        const int r = table.analysis_count() + 1;
        table.set_analysis_count(r);
        for (const auto& [heading, text] : cells) table.set_cell(table.column_of(heading), r, text);
        return r;
    }
    // The texts the user reads, from a language file the program ships, instead of the numbered
    // stand-ins.
    void use_language(std::string_view file) { messages = shipped_catalogue(file); }
    CalculationSummary run() { return recalcule(table, species, constants, options, ports()); }
    CalculationPorts ports() { return {&progress, &dialogs, &messages}; }
    std::string at(std::string_view heading, int row) const { return std::string(table.cell(table.column_of(heading), row)); }

    AnalysisTable table;
    SpeciesTable species;
    ConstantsTable constants;
    CalculationOptions options;
    ScriptedDialogs dialogs;
    RecordingProgress progress;
    std::vector<std::string> message_lines;
    MessageCatalogue messages;
};

// The cell texts written by the pass never hold a number that is not finite.
inline bool holds_non_finite(const std::string& text) {
    for (const char* bad : {"nan", "NaN", "NAN", "inf", "Inf", "INF"}) {
        if (text.find(bad) != std::string::npos) return true;
    }
    return false;
}

}  // namespace quelvane

#include "chemistry/pass_columns.h"
#include "chemistry/row_state.h"

namespace quelvane {

// One step of the pass on a hand-set row: the state's activities and concentrations are whatever
// the test puts there.
struct StepBench {
    StepBench() {
        table.set_analysis_count(1);
        columns = locate_pass_columns(table, species, false);
    }
    RowContext row() { return {table, species, options, columns, state, 1}; }
    // Sets a species' concentration (mmol/L) with γ = 1, so that its activity equals it.
    void set_mmol(int index, double mmol) {
        auto& entry = state[index];
        entry.mmol = mmol;
        entry.meq = mmol * std::abs(species.charge(index));
        entry.gamma = 1;
        entry.activity = mmol;
    }
    std::string at(std::string_view heading) const { return std::string(table.cell(table.column_of(heading), 1)); }

    AnalysisTable table;
    SpeciesTable species;
    CalculationOptions options;
    PassColumns columns;
    RowState state;
};

}  // namespace quelvane
