// quelvane-cli compute, run as a user would run it.

#include <gtest/gtest.h>

#include "cli_run.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// A heading line and three analyses. Row 3 has a pH of 15 and mostly blank ions, so it must be
// reported while the run still exits with status 0.
const std::vector<std::string> analyses = {
    "n\tNom\tT°C\tpH\tc25°C\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4\tNO3\tSiO2",
    "1\tSource karstique\t10.5\t7.35\t520\t98\t6.5\t4.8\t1.1\t305\t8.5\t12\t9.5\t6.2",
    "2\tSource granitique\t8.5\t6.2\t62\t3.2\t0.9\t5.5\t0.8\t14\t4.8\t4.2\t2.5\t16",
    "3\tpH absurde\t12\t15\t500\t40\t\t\t\t122\t\t\t\t",
};

TEST(ComputeCommand, WritesTheWholeComputedTable) {
    TempDir dir;
    ASSERT_TRUE(write_text_lines(dir / "in.txt", analyses));
    // run sends the standard output and error streams to files in dir, which also serves as the
    // user data folder.
    const auto result = run(dir, "compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "out.tsv"));
    EXPECT_EQ(result.status, 0) << result.errors;
    // The warning names row 3 and its pH, but the exit status stays 0.
    EXPECT_NE(result.errors.find("la ligne n° 3 contient un pH erroné de 15"), std::string::npos) << result.errors;

    const auto lines = read_text_lines(dir / "out.tsv");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 4u);
    // rfind at position 0 tests whether the line starts with these headings. The output carries
    // columns that the input lacked.
    EXPECT_EQ(lines->front().rfind("n\tNom\tLibellé\tDate\tGroupe", 0), 0u);
    AnalysisTable table;
    // read_table_text returns an empty string when the table reads without error.
    ASSERT_EQ(read_table_text(*lines, table), "");
    const auto at = [&](std::string_view heading, int r) { return table.cell(table.column_of(heading), r); };
    // These cell texts are matched exactly, padding included, so any change to the computed
    // formatting shows here.
    EXPECT_EQ(at("Balance", 1), "+0%");
    EXPECT_EQ(at("cCALC", 1), "    516");
    EXPECT_EQ(at("IsCalcite", 1), "  0.16    |    1.44");
    // The cell under the Ryznar heading holds four tab-separated fields: a value and its wording,
    // twice.
    EXPECT_EQ(at(ryznar_heading(), 1), "  7.03  \tLégèrement corrosive  \t  0.16  \teau incrustante");
    // Row 3 gets no balance, but its Ca cell keeps the input value 40.
    EXPECT_EQ(at("Balance", 3), "");
    EXPECT_EQ(at("Ca", 3), "40");
}

// "--5" is put in two rows. It does not convert, and standard error must name it exactly once.
TEST(ComputeCommand, NumberLikeTextsThatDoNotConvertAreNamedOnStandardError) {
    TempDir dir;
    auto lines = analyses;
    lines[1] = "1\tSource karstique\t10.5\t7.35\t520\t--5\t6.5\t4.8\t1.1\t305\t8.5\t12\t9.5\t6.2";
    lines[2] = "2\tSource granitique\t8.5\t6.2\t62\t--5\t0.9\t5.5\t0.8\t14\t4.8\t4.2\t2.5\t16";
    ASSERT_TRUE(write_text_lines(dir / "in.txt", lines));
    const auto result = run(dir, "compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "out.tsv"));
    EXPECT_EQ(result.status, 0) << result.errors;
    const std::string named = "'--5' n'est pas une valeur numérique correcte";
    const auto first = result.errors.find(named);
    ASSERT_NE(first, std::string::npos) << result.errors;
    // Searching again from just past the first match finds any second mention.
    EXPECT_EQ(result.errors.find(named, first + 1), std::string::npos) << "named once\n" << result.errors;
}

// The same input is computed twice, once with the defaults and once with the Davies model,
// --sans-h and Tc = 20 °C, and the two results are compared.
TEST(ComputeCommand, OptionsReachThePass) {
    TempDir dir;
    ASSERT_TRUE(write_text_lines(dir / "in.txt", analyses));
    ASSERT_EQ(run(dir, "compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "plain.txt")).status, 0);
    ASSERT_EQ(run(dir, "compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "davies.txt") +
                           " --model davies --sans-h --tc 20").status, 0);
    AnalysisTable plain, davies;
    ASSERT_EQ(read_table_text(*read_text_lines(dir / "plain.txt"), plain), "");
    ASSERT_EQ(read_table_text(*read_text_lines(dir / "davies.txt"), davies), "");
    const auto at = [](const AnalysisTable& t, std::string_view heading) { return t.cell(t.column_of(heading), 1); };
    // Under --sans-h the first field of H3O+ is "0". Without it, that field is not "0".
    EXPECT_EQ(field(at(davies, "H3O+"), 1), "0");
    EXPECT_NE(field(at(plain, "H3O+"), 1), "0");
    EXPECT_NE(field(at(plain, "Ca"), 3), field(at(davies, "Ca"), 3));  // γ of the other law
    // Tc = 20 °C: the calculated conductivity is brought to 20 °C, 1.115 times smaller.
    EXPECT_NEAR(to_number(at(plain, "cCALC")) / to_number(at(davies, "cCALC")), 1.115, 0.03);
}

// This is skipped when the fixture database is absent. Otherwise --wateq4f supplies the silica
// constant read from the third field of the SiO2 cell.
TEST(ComputeCommand, DatabaseGivesTheSilicaConstants) {
    const std::filesystem::path database = std::filesystem::path(QUELVANE_SHARED_DIR) / "fixtures/phreeqc/wateq4f.dat";
    if (!std::filesystem::exists(database)) GTEST_SKIP() << "no " << database;
    TempDir dir;
    ASSERT_TRUE(write_text_lines(dir / "in.txt", analyses));
    ASSERT_EQ(run(dir, "compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "out.txt") + " --wateq4f " +
                           shell_quoted(database)).status, 0);
    AnalysisTable table;
    ASSERT_EQ(read_table_text(*read_text_lines(dir / "out.txt"), table), "");
    // log K of H4SiO4 = H3SiO4- + H+ near -9.9 at 10.5 °C (0 without the database).
    EXPECT_NEAR(to_number(field(table.cell(table.column_of("SiO2"), 1), 3)), -10.07, 0.05);
}

// The demo document computed with the built-in constants and with PHREEQC's own database: the
// saturation indices and the silica species agree to the last digit shown.
TEST(ComputeCommand, BuiltInConstantsGiveTheDatabaseIndices) {
    // The demo document is computed twice, with the built-in constants and with --wateq4f, and the
    // two outputs are compared field by field.
    const std::filesystem::path database = std::filesystem::path(QUELVANE_SHARED_DIR) / "fixtures/phreeqc/wateq4f.dat";
    if (!std::filesystem::exists(database)) GTEST_SKIP() << "no " << database;
    const std::filesystem::path demo = std::filesystem::path(QUELVANE_SOURCE_DIR) / "data/demo.qvl";
    TempDir dir;
    ASSERT_EQ(run(dir, "compute " + shell_quoted(demo) + " -o " + shell_quoted(dir / "built_in.txt")).status, 0);
    ASSERT_EQ(run(dir, "compute " + shell_quoted(demo) + " -o " + shell_quoted(dir / "database.txt") + " --wateq4f " +
                           shell_quoted(database)).status, 0);
    AnalysisTable built_in, with_database;
    ASSERT_EQ(read_table_text(read_text_lines(dir / "built_in.txt").value(), built_in), "");
    ASSERT_EQ(read_table_text(read_text_lines(dir / "database.txt").value(), with_database), "");
    ASSERT_EQ(built_in.analysis_count(), with_database.analysis_count());
    ASSERT_GT(built_in.analysis_count(), 0);
    int compared = 0;
    for (const char* heading : {"IsCalcite", "IsAragonite", "IsDolomite", "IsGypse", "IsAnhydrite", "H4SiO4", "H3SiO4",
                                "H2SiO4"}) {
        for (int r = 1; r <= built_in.analysis_count(); ++r) {
            // Only the first field of each cell is compared. A blank in one output must be a blank
            // in the other; otherwise the values must agree within 0.01.
            const std::string a = field(std::string(built_in.cell(built_in.column_of(heading), r)) + " ", 1);
            const std::string b = field(std::string(with_database.cell(with_database.column_of(heading), r)) + " ", 1);
            ASSERT_EQ(a.empty(), b.empty()) << heading << " row " << r;
            if (a.empty()) continue;
            EXPECT_NEAR(to_number(a), to_number(b), 0.01) << heading << " row " << r;
            ++compared;
        }
    }
    // There must be more comparisons than analyses, so that a run where every cell was blank and
    // skipped cannot pass.
    EXPECT_GT(compared, built_in.analysis_count()) << "the demo waters have these indices";
}

// Every case must exit with a non-zero status and name its reason on standard error.
TEST(ComputeCommand, FailuresSayWhatIsWrongAndExitNonZero) {
    TempDir dir;
    ASSERT_TRUE(write_text_lines(dir / "in.txt", analyses));
    // An empty file has no heading line to read.
    ASSERT_TRUE(write_text_lines(dir / "empty.txt", {}));
    // A database whose PHASES lack calcite, and a file that is no database at all.
    ASSERT_TRUE(write_text_lines(dir / "no_calcite.dat",
                                 {"SOLUTION_SPECIES", "#H3SiO4-             13", "        log_k -9.83",
                                  "#H2SiO4-2            14", "        log_k -23", "PHASES", "Aragonite 21",
                                  "        log_k -8.336", "Dolomite 401", "        log_k -17.09", "Gypsum 18",
                                  "        log_k -4.58", "Anhydrite 17", "        log_k -4.36"}));
    // Unlike no_calcite.dat, this file has no SOLUTION_SPECIES or PHASES line, and the expected
    // message calls it not a WATEQ4F database.
    ASSERT_TRUE(write_text_lines(dir / "notes.dat", {"Calcite 12", "log_k -8.48"}));
    struct Case {
        std::string arguments;
        const char* error;
    };
    // The cases are: an unreadable input, an empty input, a missing second input named in the
    // message, an unknown model, an output extension that is not accepted, a database that cannot
    // be read, a database missing the calcite phase, a file that is no database, and an output
    // folder that does not exist.
    const Case cases[] = {
        {"compute " + shell_quoted(dir / "missing.txt") + " -o " + shell_quoted(dir / "out.txt"), "cannot read"},
        {"compute " + shell_quoted(dir / "empty.txt") + " -o " + shell_quoted(dir / "out.txt"), "no heading line"},
        {"compute " + shell_quoted(dir / "in.txt") + " " + shell_quoted(dir / "missing.xlsx") + " -o " +
             shell_quoted(dir / "out.txt"), "missing.xlsx"},
        {"compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "out.txt") + " --model wrong", "unknown activity model"},
        {"compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "out.xyz"), ".tsv, .txt or .qvl"},
        {"compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "out.txt") + " --wateq4f " + shell_quoted(dir / "none.dat"),
         "cannot read the database"},
        {"compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "out.txt") + " --wateq4f " +
             shell_quoted(dir / "no_calcite.dat"),
         "no_calcite.dat lacks constants the calculation needs: Calcite"},
        {"compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "out.txt") + " --wateq4f " +
             shell_quoted(dir / "notes.dat"),
         "notes.dat is not a WATEQ4F database"},
        {"compute " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(dir / "no folder" / "out.txt"), "cannot write"},
    };
    for (const auto& c : cases) {
        const auto result = run(dir, c.arguments);
        EXPECT_NE(result.status, 0) << c.arguments;
        EXPECT_NE(result.errors.find(c.error), std::string::npos) << c.arguments << "\n" << result.errors;
    }
    // Most cases write to the same out.txt, so this checks that none of them left an output behind
    // after failing.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
}

// Every importable format goes through the same pass, and a document keeps the computed table.
TEST(ComputeCommand, WorkbooksAndDocumentsGiveTheSameComputedTable) {
    // The fixtures hold the same three analyses as a comma-separated text file, an xlsx workbook
    // and an ods workbook.
    const std::filesystem::path fixtures = std::string(QUELVANE_SOURCE_DIR) + "/tests/fixtures/exchange";
    TempDir dir;
    const std::pair<const char*, const char*> inputs[] = {{"same.csv", "comma"}, {"same.xlsx", "excel"}, {"same.ods", "calc"}};
    for (const auto& [name, stem] : inputs) {
        const auto document = dir / (std::string(stem) + ".qvl");
        // Each input is computed into a document, and that document is converted to a
        // tab-separated file so the results can be compared as text.
        ASSERT_EQ(run(dir, "compute " + shell_quoted(fixtures / name) + " -o " + shell_quoted(document) + " --model davies").status, 0)
            << name;
        ASSERT_EQ(run(dir, "convert " + shell_quoted(document) + " -o " + shell_quoted(dir / (std::string(stem) + ".tsv"))).status, 0)
            << name;
    }
    // Workbook imports also number the samples for the Schoeller and Stiff diagrams, so the
    // workbooks agree with each other and with the text import in every computed cell.
    EXPECT_EQ(read_text(dir / "excel.tsv").value(), read_text(dir / "calc.tsv").value());
    AnalysisTable from_text, from_workbook;
    ASSERT_EQ(read_table_text(read_text_lines(dir / "comma.tsv").value(), from_text), "");
    ASSERT_EQ(read_table_text(read_text_lines(dir / "excel.tsv").value(), from_workbook), "");
    ASSERT_EQ(from_text.analysis_count(), 3);
    ASSERT_EQ(from_workbook.analysis_count(), 3);
    for (const char* heading : {"Balance", "FI", "TDS", "cCALC", "IsCalcite", "Ca"}) {
        const int column = from_text.column_of(heading);
        for (int row = 1; row <= 3; ++row) {
            // A cell must not be blank, so that two blank cells cannot pass as equal.
            EXPECT_FALSE(trim(from_text.cell(column, row)).empty()) << heading << " " << row;
            EXPECT_EQ(from_text.cell(column, row), from_workbook.cell(from_workbook.column_of(heading), row)) << heading;
        }
    }
}

// A laboratory's text file (its first line "#unit=...") is imported, not read as a table as it
// stands: compute finds its analyses; convert, which imports nothing, refuses it and
// writes nothing instead of turning the unit line into headings.
TEST(ComputeCommand, LaboratoryTextFilesAreImportedAndConvertRefusesThem) {
    // The first line, "#unit=mg/L", states the unit. The next line holds the headings, followed by
    // two wells.
    TempDir dir;
    ASSERT_TRUE(write_text_lines(dir / "lab.txt", {"#unit=mg/L", "Nom\tpH\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4",
                                                   "Puits 1\t7.2\t98\t6.5\t4.8\t1.1\t305\t8.5\t12",
                                                   "Puits 2\t6.9\t40\t3\t12\t2\t122\t18\t20"}));
    const auto computed =
        run(dir, "compute " + shell_quoted(dir / "lab.txt") + " -o " + shell_quoted(dir / "out.tsv"));
    ASSERT_EQ(computed.status, 0) << computed.errors;
    AnalysisTable table;
    ASSERT_EQ(read_table_text(*read_text_lines(dir / "out.tsv"), table), "");
    ASSERT_EQ(table.analysis_count(), 2);
    EXPECT_EQ(table.cell(table.column_of("Nom"), 2), "Puits 2");
    // Ca reads 98 because the unit line says mg/L, so the value needs no conversion.
    EXPECT_EQ(to_number(first_field(table.cell(table.column_of("Ca"), 1))), 98);  // mg/L, as the unit line says
    EXPECT_FALSE(table.cell(table.column_of("Balance"), 1).empty());

    const auto converted =
        run(dir, "convert " + shell_quoted(dir / "lab.txt") + " -o " + shell_quoted(dir / "lab.qvl"));
    // convert refuses the laboratory file, points to quelvane-cli import and creates no lab.qvl.
    EXPECT_NE(converted.status, 0);
    EXPECT_NE(converted.errors.find("quelvane-cli import"), std::string::npos) << converted.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "lab.qvl"));
}

}  // namespace
}  // namespace quelvane
