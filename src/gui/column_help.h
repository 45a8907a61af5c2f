#pragma once
// The three help lines shown for the column under the pointer: catalogue messages chosen by
// heading, some with live values (current group, calculation options, equilibrium constants).

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace quelvane {

class AnalysisTable;
class MessageCatalogue;

using HelpLines = std::array<std::string, 3>;

// The live values some columns show; each has a sensible value before its window exists.
struct HelpContext {
    std::string current_group = "1";
    std::string current_legend;
    bool tds_without_sio2 = false;
    std::string reference_temperature = "25";
    std::string tritium_initial = "8.1";
    // log K at 25 °C of an equilibrium constant, by code; nothing when the constant is missing.
    std::function<std::optional<double>(std::string_view code)> log_k25;
};

HelpLines column_help(const AnalysisTable& table, const MessageCatalogue& catalogue, int column,
                      const HelpContext& context);

}  // namespace quelvane
