#pragma once
// What a document carries: the analysis table, the group legends and colours, and the settings of
// the Piper, Schoeller-Berkaloff, Stiff and XY windows. The windows own these objects; the
// document code reaches them through references so that it reads and writes the live state.

#include "diagrams/piper_settings.h"
#include "diagrams/schoeller_settings.h"
#include "diagrams/stiff_settings.h"
#include "diagrams/xy_settings.h"
#include "workspace/analysis_table.h"
#include "workspace/groups.h"
#include "workspace/order_register.h"

namespace quelvane {

struct DocumentState {
    AnalysisTable& table;
    Grid& group_table;
    GroupColourTable& group_colours;
    PiperSettings& piper;
    SchoellerSettings& schoeller;
    OrderRegister& schoeller_register;
    StiffSettings& stiff;
    OrderRegister& stiff_register;
    XySettings& xy;
};

// The same state held by value, for the command line, the benchmarks and the tests.
struct DocumentContents {
    AnalysisTable table;
    Grid group_table = make_group_table();
    GroupColourTable group_colours = default_group_colours();
    PiperSettings piper;
    SchoellerSettings schoeller;
    OrderRegister schoeller_register = make_schoeller_register();
    StiffSettings stiff;
    OrderRegister stiff_register = make_stiff_register();
    XySettings xy;

    DocumentState state() {
        return {table, group_table, group_colours, piper, schoeller, schoeller_register, stiff, stiff_register, xy};
    }
};

}  // namespace quelvane
