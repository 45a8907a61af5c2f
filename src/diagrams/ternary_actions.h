#pragma once
// The ternary panel's actions on the table and the window image: entering the view, detecting the
// elementary surfaces, colouring them, and assigning every analysis to the group of its zone.

#include <functional>

#include "diagrams/canvas.h"
#include "diagrams/piper_settings.h"
#include "diagrams/ternary_settings.h"
#include "workspace/analysis_table.h"
#include "workspace/groups.h"

namespace quelvane {

class Dialogs;
class MessageCatalogue;

// Message of a partition with a single zone, where assigning by zone is pointless.
inline constexpr int single_zone_message = 1334;

// Entering "Ternaire": analyses without a group join group "1", and when no "Piper" cell holds a
// letter every row gets "CA" so that labels can show in the triangle. True when a cell changed.
bool prepare_table_for_ternary_view(AnalysisTable& table);

// Where the scans paint their dots: the window's image, refreshed after each scanned row.
struct ScanTarget {
    Canvas& raster;
    int width;
    std::function<void()> refresh;
};

// "détecter toutes les surfaces": after the confirmation, lists the distinct position codes of the
// triangle, rewrites the surface table with them and paints each surface in its group's colour.
// False when it stopped (one zone, the answer No, a line cell that is not a number).
bool detect_surfaces(TernarySettings& ternary, Dialogs& dialogs, const MessageCatalogue& messages, ScanTarget* target,
                     const GroupColourTable& colours, const Grid& group_table);

// "colorer": paints every surface in its group's colour without changing the surface table.
bool colour_surfaces(const TernarySettings& ternary, Dialogs& dialogs, const MessageCatalogue& messages,
                     ScanTarget& target, const GroupColourTable& colours, const Grid& group_table);

// "affectation": after the confirmation, every analysis row's "Groupe" becomes the group of the zone
// of its point in the triangle as last drawn ("30" outside every listed surface). Returns the
// number of rows assigned, or -1 when it stopped.
int assign_groups_by_zone(AnalysisTable& table, const TernarySettings& ternary, const PiperSettings& piper,
                          int width, Dialogs& dialogs, const MessageCatalogue& messages);

}  // namespace quelvane
