// Fuzz target: ternary zone files, read, then used as the zone editor and the assignment use
// them: line coefficients and the zones of a few points.

#include "diagrams/ternary_zone_file.h"
#include "diagrams/ternary_zones.h"
#include "fake_ports.h"
#include "fuzz_input.h"
#include "workspace/analysis_table.h"

using namespace quelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(fuzz::bytes_of(data, size), "zones.ternaire.txt");
    static const AnalysisTable table = [] {
        AnalysisTable t;
        t.initialise_columns();
        return t;
    }();
    TernarySettings ternary;
    PiperSettings piper;
    ScriptedDialogs dialogs;
    if (lire_ternaire(input.path(), table, ternary, piper, dialogs) != ZoneFileStatus::read) return 0;
    const auto lines = zone_line_coefficients(ternary);
    if (const auto* coefficients = std::get_if<std::vector<ZoneLine>>(&lines)) {
        for (const auto& [x, y] : {std::pair{500, 500}, std::pair{100, 880}, std::pair{900, 880}}) {
            zone_of_code(ternary, position_code(*coefficients, x, y));
        }
    }
    return 0;
}
