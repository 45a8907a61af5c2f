/*
 * Checks the three help lines that column_help gives for a column of the analysis table. The
 * fixture loads a catalogue in which message k reads "Mk", so each expected string names the
 * message numbers used. HelpContext fields supply the live values: the current group and legend,
 * the TDS option, the initial tritium and the log K at 25 °C. A heading the table lacks, passed as
 * column -1, gives empty lines.
 */
#include "gui/column_help.h"

#include <gtest/gtest.h>

#include "workspace/analysis_table.h"
#include "workspace/message_catalogue.h"

namespace quelvane {
namespace {

// Each test gets a fresh table, catalogue and context, so values set in one test don't leak into
// the next.
class ColumnHelpTest : public testing::Test {
protected:
    ColumnHelpTest() {
        std::vector<std::string> lines;
        // Messages 1 to 1405, each reading "M" and its number, so the highest message a column
        // uses must stay within this range.
        for (int k = 1; k <= 1405; ++k) lines.push_back(std::to_string(k) + " M" + std::to_string(k));
        // Index 208 holds message 209, because the vector index is k − 1; it is the one message
        // whose text breaks the "Mk" pattern.
        lines[208] = "209 TDS : solides dissous";
        catalogue.load_lines(lines, true);
        table.initialise_columns();
    }
    // Looks the heading up in the table and passes the fixture's context, so a test changes the
    // context before calling this.
    HelpLines help(std::string_view heading) { return column_help(table, catalogue, table.column_of(heading), context); }

    // The table gets one extra column, "Bore", which is used below to check the columns that
    // follow "FI".
    AnalysisTable table{{"Bore"}};
    MessageCatalogue catalogue;
    HelpContext context;
};

TEST_F(ColumnHelpTest, FixedMessagesByHeading) {
    const std::pair<std::string_view, HelpLines> cases[] = {
        {"Nom", {"M185", "M186", ""}},
        {"n", {"M6", "", "M208"}},
        {"Libellé", {"M202", std::string(14, ' '), "M184"}},
        {"Piper", {"M193", "M194", "M195"}},
        {"Schoeller", {"M203 25 M204", "M192", ""}},
        {"Ca", {"M187", "M188", "M740"}},
        {"HCO3", {"M187", "M188", "M740"}},
        {"H3SiO4", {"M807", "M188", "M740"}},
        {"H2SiO4", {"M805", "M188", "M740"}},
        {"H4SiO4", {"M808", "M188", "M740"}},
        {"SiO2", {"M809", "", ""}},  // inside the ion block, but with its own message
        {"Fer", {"", "", "M877"}},
        {"_HCO3", {"M766", "M7701", ""}},
        {"FI", {"", "", "M232"}},
        {"Bore", {"M722", "", ""}},  // every column after "FI"
        {"Date", {"", "", ""}},      // no entry clears the lines
    };
    for (const auto& [heading, expected] : cases) EXPECT_EQ(help(heading), expected) << heading;
    // The Ryznar heading comes from ryznar_heading() rather than a literal.
    EXPECT_EQ(column_help(table, catalogue, table.column_of(ryznar_heading()), context),
              (HelpLines{"M874", "M875", "M876"}));
    // Column −1, what column_of gives for an unknown heading, yields three default lines and no
    // lookup.
    EXPECT_EQ(column_help(table, catalogue, -1, context), HelpLines{});
}

TEST_F(ColumnHelpTest, LiveValues) {
    context.current_group = "7";
    context.current_legend = "Sources";
    EXPECT_EQ(help("Groupe")[0], "M189 = (7 Sources)");
    EXPECT_EQ(help("TDS")[2], std::string(9, ' ') + "TDS ");
    // With this flag set, the third TDS line switches from the heading text to a menu hint.
    context.tds_without_sio2 = true;
    EXPECT_EQ(help("TDS")[2], "     Menu/Options =>     M1034");
    context.tritium_initial = "6.5";
    EXPECT_EQ(help("age3H")[2], " C0 = 6.5M1246");
}

TEST_F(ColumnHelpTest, EquilibriumColumnsShowTheirOwnMessagesAndConstants) {
    // Only K0, K2 and Kc are known; every other code returns nullopt and shows as message 1247
    // followed by a space.
    context.log_k25 = [](std::string_view code) -> std::optional<double> {
        if (code == "K0") return -1.4686;
        if (code == "K2") return -10.329;
        if (code == "Kc") return -8.48;
        return std::nullopt;
    };
    const std::string missing = "M1247 ";
    // Constants show three decimals: −1.4686 becomes −1.469 and −8.48 becomes −8.480.
    const std::pair<std::string_view, HelpLines> cases[] = {
        {"H2CO3 éq.[mmol/L]", {"M227", "M851  logK0(25)=-1.469  logK1(25)=" + missing, "M761"}},
        {"pCO2 éq.[atm]", {"M228", "M851  logK0(25)=-1.469  logK1(25)=" + missing, "M761"}},
        {"IsCalcite", {"M234", "M851  logK2(25)=-10.329 log Kc(25)=-8.480", "M229"}},
        {"pHs calcite", {"M235", "M851  logK2(25)=-10.329 log Kc(25)=-8.480", "M795"}},
        {"IsAragonite", {"M234", "M851  logK2(25)=-10.329 log Kr(25)=" + missing, "M229"}},
        {"pHs aragonite", {"M235", "M851  logK2(25)=-10.329 log Kr(25)=" + missing, "M795"}},
        {"IsDolomite", {"M236", "M851  logK2(25)=-10.329 log Kd(25)=" + missing, "M229"}},
        {"pHs dolomite", {"M235", "M851  logK2(25)=-10.329 log Kd(25)=" + missing, "M795"}},
        {"IsGypse", {"M237", "M851 log Kg(25)=" + missing, "M229"}},
        {"IsAnhydrite", {"M237", "M851 log Ka(25)=" + missing, "M229"}},
    };
    for (const auto& [heading, expected] : cases) EXPECT_EQ(help(heading), expected) << heading;
    // The messages of the neighbouring columns stay theirs.
    EXPECT_EQ(help("CO3calc"), (HelpLines{"M230", "M231", "M761"}));
    EXPECT_EQ(help("FI"), (HelpLines{"", "", "M232"}));
}

}  // namespace
}  // namespace quelvane
