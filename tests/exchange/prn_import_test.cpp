/*
 * Tests the import of PRN files, in which an instrument lists readings section by section, one
 * section per metal, in either a quoted comma layout or a tab layout. import_prn_file reads a file
 * into an AnalysisTable under PrnOptions that choose which lines are kept, how dilution is applied
 * and where dilutions come from, and returns a status, the metals found and any messages. Samples
 * met in several metal sections become one row holding every metal; calibration lines are dropped
 * unless standards are asked for. Files that are unreadable, cut short or too large must leave the
 * table as it was or report what was lost.
 */
#include "exchange/prn_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "import_test_support.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

// Binary mode keeps the bytes exactly, including a file that ends in the middle of a line.
void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Table cells can be padded, so values are trimmed before comparison.
std::string cell(const AnalysisTable& table, std::string_view heading, int row) {
    return std::string(trim(table.cell(table.column_of(heading), row)));
}

// The instrument's comma layout: a section per metal, calibration lines, samples whose label
// carries the dilution after " x".
const std::string quoted_prn =
    "\"\",\"\",\"Na\"\n"
    "\"1\",\"\",\"CAL ZERO\",\"0.000\",\"\"\n"
    "\"2\",\"\",\"STANDARD 1\",\"1.000\",\"\"\n"
    "\"3\",\"\",\"Source A x10\",\"1.234\",\"\",\"0.5\",\"0.12\",\"\",\"2.1\"\n"
    "\"4\",\"\",\"Puits B\",\"-0.010\",\"\",\"0.5\",\"0.13\",\"\",\"2.2\"\n"
    "\"\",\"\",\" K\"\n"
    "\"5\",\"\",\"Source A x10\",\"OVER\",\"\",\"0.5\",\"0.14\",\"\",\"2.3\"\n"
    "\"6\",\"\",\"Puits B\",\"0.400\",\"\",\"0.5\",\"0.15\",\"\",\"2.4\"\n"
    "dilution\n";

// Source A's label ends in " x10" and the global dilution is 2, so its sodium reading 1.234 is
// multiplied by 20 to give 24.68; Puits B has no label dilution, so its potassium 0.400 becomes
// 0.8.
TEST(PrnImport, SamplesOnlyWithDilutionFromTheLabel) {
    ImportFixture fixture;
    write_bytes(fixture.dir / "aa.prn", quoted_prn);
    AnalysisTable table;
    PrnOptions options;
    options.global_dilution = "2";
    const auto result = import_prn_file(table, fixture.dir / "aa.prn", options, fixture.services);
    ASSERT_EQ(result.status, ImportStatus::imported);
    // The metal name " K" arrives without its leading blank.
    EXPECT_EQ(result.metals, (std::vector<std::string>{"Na", "K"}));
    // CAL ZERO and STANDARD 1 are dropped, and each sample name seen in both sections fills one
    // row.
    ASSERT_EQ(table.analysis_count(), 2);  // calibrations passed over, samples met twice kept once
    // The " x10" is removed from the name once it has been read as a dilution.
    EXPECT_EQ(cell(table, "Nom", 1), "Source A");
    EXPECT_EQ(cell(table, "Na", 1), trim(fixed_text(4, 3, 1.234 * 20)));
    EXPECT_EQ(cell(table, "Na", 2), "0");  // negative reading
    EXPECT_EQ(cell(table, "K", 1), "");    // OVER
    EXPECT_EQ(cell(table, "K", 2), trim(fixed_text(4, 3, 0.8)));
    EXPECT_EQ(cell(table, "Groupe", 1), "1");
    // The column twelve to the right of Na holds the dilution applied to Na, 20 for this sample.
    EXPECT_EQ(trim(table.cell(table.column_of("Na") + 12, 1)), "20");
    EXPECT_EQ(fixture.passes, 1);
}

TEST(PrnImport, SamplesAndStandardsKeepEveryLineWithCalibrationGroups) {
    ImportFixture fixture;
    write_bytes(fixture.dir / "aa.prn", quoted_prn);
    AnalysisTable table;
    PrnOptions options;
    options.reading = PrnOptions::Reading::samples_and_standards;
    options.calculation = PrnOptions::Calculation::without_dilution_precision;
    ASSERT_EQ(import_prn_file(table, fixture.dir / "aa.prn", options, fixture.services).status, ImportStatus::imported);
    // All six lines of both sections are kept, each as its own row.
    ASSERT_EQ(table.analysis_count(), 6);
    EXPECT_EQ(cell(table, "Groupe", 2), "2");  // STANDARD 1: its number + 1
    EXPECT_EQ(cell(table, "Groupe", 3), "");   // a sample
    EXPECT_EQ(cell(table, "Nom", 3), "Source A x10");  // the whole label in this mode
    // Without dilution the reading is stored as read, not multiplied by 10.
    EXPECT_EQ(cell(table, "Na", 3), "1.234");
    EXPECT_EQ(trim(table.cell(table.column_of("Na") + 12, 3)), "2.1");  // item 8: the precision
}

TEST(PrnImport, TabLayoutAndListedDilutions) {
    ImportFixture fixture;
    // In the tab layout, a line of one word names the metal; the "Rapport" line is not a metal
    // section.
    write_bytes(fixture.dir / "aa.prn",
                "Rapport\tAA\nMg\n1\t\tS1\t0.5\n2\t\tCAL ZERO\t0\n3\t\tS2\tOVER\nFe\n1\t\tS1\t0.2\n2\t\tS2\t0.3\n");
    AnalysisTable table;
    ASSERT_EQ(import_prn_file(table, fixture.dir / "aa.prn", {}, fixture.services).status, ImportStatus::imported);
    ASSERT_EQ(table.analysis_count(), 2);
    // Readings are written with three decimals, so 0.5 shows as "0.500".
    EXPECT_EQ(cell(table, "Mg", 1), "0.500");
    EXPECT_EQ(cell(table, "Mg", 2), "");
    // The "Fe" section fills the Fe(II) column.
    EXPECT_EQ(cell(table, "Fe(II)", 2), "0.300");

    // The values after the "dilutions" line apply the dilutions: A's 2 becomes 10.000 and B's 3
    // becomes 30.000, so A is multiplied by 5 and B by 10, the last two values listed.
    write_bytes(fixture.dir / "d.prn", "\"\",\"\",\"Ca\"\n\"1\",\"\",\"A\",\"2\",\"\"\n\"2\",\"\",\"B\",\"3\",\"\"\ndilutions\n1955\n5\n10\n");
    PrnOptions listed;
    listed.dilutions_at_end = true;
    ASSERT_EQ(import_prn_file(table, fixture.dir / "d.prn", listed, fixture.services).status, ImportStatus::imported);
    EXPECT_EQ(cell(table, "Ca", 1), "10.000");
    EXPECT_EQ(cell(table, "Ca", 2), "30.000");
}

TEST(PrnImport, NothingReadableLeavesTheTableAsItWas) {
    ImportFixture fixture;
    write_bytes(fixture.dir / "x.prn", "just a note\n");
    AnalysisTable table;
    table.set_analysis_count(1);
    table.set_cell(table.column_of("Nom"), 1, "kept");
    // A file with no metal section and no sample gives the status nothing and a message, and the
    // prepared row stays.
    EXPECT_EQ(import_prn_file(table, fixture.dir / "x.prn", {}, fixture.services).status, ImportStatus::nothing);
    EXPECT_EQ(cell(table, "Nom", 1), "kept");
    EXPECT_EQ(fixture.dialogs.messages.back(), " aucune analyse récupérable");
}

TEST(PrnImport, ALastLineCutInTheMiddleIsLeftOutAndNamed) {
    ImportFixture fixture;
    // The second sample's value lost its last digits with the end of the file.
    write_bytes(fixture.dir / "cut.prn", "\"\",\"\",\"Na\"\n\"3\",\"\",\"Source A\",\"1.234\",\"\"\n\"4\",\"\",\"Puits B\",\"0.4");
    AnalysisTable table;
    const auto result = import_prn_file(table, fixture.dir / "cut.prn", {}, fixture.services);
    ASSERT_EQ(result.status, ImportStatus::imported);
    // Only the complete sample is imported; the cut one is dropped rather than kept with a partial
    // number.
    EXPECT_EQ(table.analysis_count(), 1);
    EXPECT_EQ(cell(table, "Nom", 1), "Source A");
    // The report of the incomplete line names the file and carries the catalogue message followed
    // by the number 2.
    EXPECT_NE(result.incomplete.find("cut.prn"), std::string::npos);
    EXPECT_NE(result.incomplete.find(fixture.messages.message(1141) + " 2 <"), std::string::npos) << result.incomplete;
}

TEST(PrnImport, MoreSamplesThanTheTableHoldsAreRefusedWhole) {
    for (const bool tabs : {false, true}) {
        SCOPED_TRACE(tabs ? "tab layout" : "comma layout");
        ImportFixture fixture;
        std::string text = tabs ? "Rapport\tAA\nNa\n" : "\"\",\"\",\"Na\"\n";
        // One sample more than max_analyses, written in whichever layout this pass tests.
        for (int k = 1; k <= max_analyses + 1; ++k) {
            const auto name = "E" + std::to_string(k);
            text += tabs ? "1\t\t" + name + "\t1.5\n" : "\"1\",\"\",\"" + name + "\",\"1.5\",\"\"\n";
        }
        write_bytes(fixture.dir / "big.prn", text);
        AnalysisTable table;
        table.set_analysis_count(1);
        table.set_cell(table.column_of("Nom"), 1, "kept");
        const auto result = import_prn_file(table, fixture.dir / "big.prn", {}, fixture.services);
        // Too many samples refuses the whole file rather than importing as many as fit, and the
        // prepared "kept" row is left unchanged in both layouts.
        EXPECT_EQ(result.status, ImportStatus::refused);
        EXPECT_NE(result.message.find(fixture.messages.message(974) + "10501"), std::string::npos) << result.message;
        EXPECT_EQ(cell(table, "Nom", 1), "kept");
    }
}

}  // namespace
}  // namespace quelvane
