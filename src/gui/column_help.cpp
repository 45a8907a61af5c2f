/*
 * Chooses the three help lines for one table column by testing the column against a fixed order of
 * cases. Column 1 is matched by position and the ion range by index. Next come headings whose
 * lines carry live values from HelpContext, then the equilibrium, species and fixed tables. Any
 * column past "FI" that is still unmatched gets one generic line. Each line is a catalogue
 * message, and message number 0 stands for an empty line. The first case that matches wins, so the
 * order of the checks decides the help for headings that more than one case could cover.
 */
#include "gui/column_help.h"

#include <string_view>

#include "gui/ui_text_ids.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace {

// Columns whose three lines are plain catalogue messages; 0 leaves the line empty.
struct FixedHelp {
    std::string_view heading;
    // Message numbers of the three lines; 0 makes that line empty through the lookup in
    // column_help.
    int first, second, third;
};
// Searched in order by exact heading, after the heading has been trimmed; the first entry with
// that heading is used.
constexpr FixedHelp fixed_help[] = {
    {"n", 6, 0, 208},          {"Libellé", 202, 0, 184},     {"Phreeq", 191, 192, 184},
    {"Piper", 193, 194, 195},  {"XY", 196, 197, 198},        {"Korjinski", 199, 200, 184},
    {"Stat", 201, 200, 184},   {"Stiff", 205, 206, 184},     {"cC±%", 207, 0, 0},
    {"dureté[°THf]", 211, 212, 0}, {"IEB", 848, 849, 0},     {"Fer", 0, 0, 877},
    {"Balance", 213, 0, 0},    {"refaire", 216, 217, 0},     {"Br/Cl", 221, 222, 0},
    {"Act.Rés.Ca", 759, 0, 0}, {"Act.Rés.Ca+Mg", 760, 0, 0}, {"Ca+Mg-Na-K", 879, 0, 882},
    {"HCO3+CO3-Cl-SO4", 880, 0, 882}, {"Durov_X_SO4_HCO3", 883, 884, 885},
    {"Durov_Y_NaK_Ca", 886, 887, 888}, {"C14calc", 737, 738, 739}, {"Bal=0% si HCO3=", 223, 224, 0},
    {"Bal=0% si Ca=", 834, 0, 0}, {"Cations[meq]", 225, 0, 0},   {"Anions[meq]", 226, 0, 0},
    {"CO3calc", 230, 231, 761}, {"FI", 0, 0, 232},          {"TAC", 0, 0, 771},
    {"Ca/Mg", 233, 0, 0},      {"Na/K", 233, 0, 0},          {"Cl/Na", 233, 0, 0},
    {"Mg/Ca", 748, 0, 0},      {"Sr/Ca", 748, 0, 0},         {"c25°C", 784, 0, 0},
    {"c25Lab", 946, 0, 0},     {"CMTD", 762, 0, 0},          {"_TAC", 0, 0, 772},
    {"_pCO2", 768, 0, 0},      {"pH", 0, 0, 794},            {"SiO2", 809, 0, 0},
    {"C13calc", 0, 0, 804},    {"C13Ouvert", 798, 0, 0},     {"C13Fermé", 801, 0, 0},
    {"C13gazOuvert", 820, 0, 0}, {"C13gazFermé", 821, 0, 0}, {"densité", 1060, 0, 0},
};

// The closed-system carbonate species: their message, and the charge written after message 770.
struct SpeciesHelp {
    std::string_view heading;
    int message;
    // Appended as a single character to the text of message 770.
    char charge;
};
constexpr SpeciesHelp species_help[] = {{"_H2CO3", 765, '0'}, {"_HCO3", 766, '1'}, {"_CO3", 767, '2'}};

// The equilibrium columns: what the column holds, the log K at 25 °C of the constants involved
// after message 851, and a closing line (the temperature the pass takes its constants at, the
// meaning of a saturation index, or why a saturation pH cell may stay empty).
struct ConstantLabel {
    std::string_view code, label;
};
constexpr ConstantLabel k0{"K0", "  logK0(25)="}, k1{"K1", "  logK1(25)="}, k2{"K2", "  logK2(25)="},
    kc{"Kc", " log Kc(25)="}, kr{"Kr", " log Kr(25)="}, kd{"Kd", " log Kd(25)="}, kg{"Kg", " log Kg(25)="},
    ka{"Ka", " log Ka(25)="};
// Message that opens the second line, before the list of constants.
constexpr int thermodynamic_constants = 851;
struct EquilibriumHelp {
    std::string_view heading;
    int first;
    std::initializer_list<ConstantLabel> constants;
    int third;
};
// Message numbers for the third line.
constexpr int sample_temperature = 761, saturation_index = 229, saturation_ph_missing = 795;
// The constants of an entry are written in the order they are listed, so an entry with two
// constants gets two label-value pairs.
const EquilibriumHelp equilibrium_help[] = {
    {"H2CO3 éq.[mmol/L]", 227, {k0, k1}, sample_temperature},
    {"pCO2 éq.[atm]", 228, {k0, k1}, sample_temperature},
    {"IsCalcite", 234, {k2, kc}, saturation_index},
    {"pHs calcite", 235, {k2, kc}, saturation_ph_missing},
    {"IsAragonite", 234, {k2, kr}, saturation_index},
    {"pHs aragonite", 235, {k2, kr}, saturation_ph_missing},
    {"IsDolomite", 236, {k2, kd}, saturation_index},
    {"pHs dolomite", 235, {k2, kd}, saturation_ph_missing},
    {"IsGypse", 237, {kg}, saturation_index},
    {"IsAnhydrite", 237, {ka}, saturation_index},
};

// Keeps the text up to the first colon, or all of it when there is no colon; for example "Total:
// mg/L" gives "Total".
std::string before_colon(const std::string& text) { return text.substr(0, text.find(':')); }

}  // namespace

HelpLines column_help(const AnalysisTable& table, const MessageCatalogue& catalogue, int column,
                      const HelpContext& context) {
    // Message number 0 gives an empty string without asking the catalogue, so table entries can
    // hold 0 for an unused line.
    const auto m = [&catalogue](int n) { return n == 0 ? std::string() : catalogue.message(n); };
    // A column outside the table gets three empty lines.
    if (column < 0 || column >= table.column_count()) return {};
    // Column 1 is matched by its position, before its heading is read.
    if (column == 1) return {m(185), m(186), ""};
    // The heading is the trimmed text of row 0, so headings padded with blanks still match the
    // tables below.
    const std::string heading(trim_blanks(table.cell(column, 0)));

    const int first_ion = table.column_of("Ca"), last_ion = table.column_of("H4SiO4");
    // The ion range runs from the "Ca" column to the "H4SiO4" column, both included, and is
    // skipped when "Ca" is not found; "SiO2" and "Fer" are left out so that they reach their
    // entries in fixed_help.
    if (first_ion >= 0 && column >= first_ion && column <= last_ion && heading != "SiO2" && heading != "Fer") {
        // The three silica species each have their own first line; every other ion shares message
        // 187.
        const int first = heading == "H3SiO4" ? 807 : heading == "H2SiO4" ? 805 : heading == "H4SiO4" ? 808 : 187;
        return {m(first), m(188), m(740)};
    }
    if (heading == "Groupe")
        return {m(189) + " = (" + context.current_group + " " + context.current_legend + ")", m(190), ""};
    if (heading == "Schoeller") return {m(203) + " 25 " + m(204), m(192), ""};
    if (heading == "TDS") {
        // The third line depends on the TDS option: with SiO2 left out, it points to Menu/Options
        // and message 1034; otherwise it holds 9 blanks followed by message 209 up to its colon.
        return {m(209), m(210),
                context.tds_without_sio2 ? "     Menu/Options =>     " + m(1034)
                                         : std::string(9, ' ') + before_colon(m(209))};
    }
    // With a leading blank, so the default context appends " 25".
    const std::string temperature = " " + context.reference_temperature;
    if (heading == "cCALC") return {m(214), m(215) + temperature, ""};
    if (heading == "T°C") return {m(218), m(219) + temperature, m(220)};
    if (heading == "eH")
        return {m(ui_text::help_eh_line1), "R=8.3145107 J/K/mol   F=96485.30929 C/mol  T°=-273.15 °C",
                m(ui_text::help_eh_line3)};
    if (heading == "age3H")
        return {m(ui_text::help_age_line1) + " ",
                "                 PISTON : T=T1/2/ln(2)xln(C0/Ct)  |  EXP : T=T1/2/ln(2)*(Co-Ct)/Ct",
                " C0 = " + context.tritium_initial + m(ui_text::help_age_line3)};
    // Compared after trimming, in the same way as the heading itself.
    if (heading == trim_blanks(ryznar_heading())) return {m(874), m(875), m(876)};
    for (const auto& help : equilibrium_help) {
        if (heading != help.heading) continue;
        std::string constants = m(thermodynamic_constants);
        for (const auto& constant : help.constants) {
            // When no log_k25 function is set, every constant counts as missing.
            const auto value = context.log_k25 ? context.log_k25(constant.code) : std::nullopt;
            // Each constant adds its label and then either its formatted value or the
            // missing-constant message followed by a blank.
            constants += std::string(constant.label) + (value ? fixed_text(5, -4, *value) : m(ui_text::help_constant_missing) + " ");
        }
        return {m(help.first), constants, m(help.third)};
    }
    for (const auto& help : species_help)
        if (heading == help.heading) return {m(help.message), m(770) + help.charge, ""};
    for (const auto& help : fixed_help) {
        if (heading != help.heading) continue;
        // "Libellé" gets 14 blanks as its second line; its table entry holds 0 there.
        return {m(help.first), heading == "Libellé" ? std::string(14, ' ') : m(help.second), m(help.third)};
    }
    // Headings not matched so far get the generic message 722 only when they lie to the right of
    // the "FI" column, and only when that column is found.
    const int last_standard = table.column_of("FI");
    if (last_standard >= 0 && column > last_standard) return {m(722), "", ""};
    // Anything else gets three empty lines.
    return {};
}

}  // namespace quelvane
