// quelvane-cli export bdh, run as a user would run it.

#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "temp_dir.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Runs quelvane-cli's export bdh in a temporary folder and checks the three CSV files it writes,
// the duplicate warning and the refusals. Each run sets QUELVANE_HOME inside that folder, so the
// test can check that no settings file lands there. The formatting workbook is a fixture read from
// the source tree.
const std::filesystem::path formatting =
    std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange/bdh_formatting.xlsx";

TEST(ExportBdhCommand, WritesTheThreeFilesWithoutAsking) {
    TempDir dir;
    // Both rows share the identifier ID-1, which is the one duplicate the command reports. The
    // dates are written in two shapes, and the second row leaves the flow and Mg empty.
    ASSERT_TRUE(write_text_lines(dir / "campagne 2015.txt",
                                 {"n\tNom\tLibellé\tDate\tHeure\tMinute\tDébit\tCa\tMg",
                                  "1\tSource A\tID-1\t2/6/2015\t9\t30\t12,5\t98\t6",
                                  "2\tPuits B\tID-1\t03/06/2015\t14\t5\t\t40\t"}));  // a repeated identifier
    // The contributor mail becomes the first line of the sampling file, and the site name opens
    // each sample row.
    ASSERT_TRUE(write_text_lines(dir / "oreHplus.ini", {"mail contributeur(s) = a@x.fr", "site NAME = Lez"}));
    const auto r = run(dir, "export bdh " + shell_quoted(dir / "campagne 2015.txt") + " --ini " +
                                  shell_quoted(dir / "oreHplus.ini") + " --formatting " + shell_quoted(formatting) +
                                  " --prefix BDH_2015 --out-dir " + shell_quoted(dir / "sortie H+"),
                         "QUELVANE_HOME=" + shell_quoted(dir / "home"));
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.errors.find("1 doublon(s)"), std::string::npos) << r.errors;  // told, and gone on
    const auto sampling = read_text_lines(dir / "sortie H+" / "BDH_2015_sampling(15col).CSV").value();
    ASSERT_EQ(sampling.size(), 7u);
    EXPECT_EQ(sampling[0], "a@x.fr;;;;;;;;;;;;;;");
    // The date 2/6/2015 comes back zero-padded as 02/06/2015, Heure 9 and Minute 30 are joined as
    // 09:30:00, and the input file's name closes the row.
    EXPECT_EQ(sampling[5], "Lez;Source A;512;ground gallery;0;0;ID-1;water;02/06/2015;09:30:00;manual;;;;campagne 2015.txt");
    EXPECT_EQ(read_text_lines(dir / "sortie H+" / "BDH_2015_chemical_analysis(13col).CSV")->size(), 5u + 3u);
    EXPECT_EQ(read_text_lines(dir / "sortie H+" / "BDH_2015_debits(6col).CSV")->size(), 3u + 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "home" / "oreHplus.ini"));  // the command line writes no settings
}

TEST(ExportBdhCommand, MissingFieldsOrFilesSayWhat) {
    TempDir dir;
    ASSERT_TRUE(write_text_lines(dir / "in.txt", {"n\tNom\tCa", "1\tA\t10"}));
    struct Case {
        std::string arguments;
        const char* error;
    };
    // The cases leave out --formatting, name an ini or a formatting file that does not exist, and
    // give no subcommand. Only a non-zero status is required, not a particular code.
    const Case cases[] = {
        {"export bdh " + shell_quoted(dir / "in.txt") + " --prefix P --out-dir " + shell_quoted(dir.path()), "--formatting"},
        {"export bdh " + shell_quoted(dir / "in.txt") + " --ini " + shell_quoted(dir / "none.ini"), "cannot read"},
        {"export bdh " + shell_quoted(dir / "in.txt") + " --formatting " + shell_quoted(dir / "none.xlsx") +
             " --prefix P --out-dir " + shell_quoted(dir.path()),
         "impossible à trouver"},
        {"export", "subcommand is required"},
    };
    for (const auto& c : cases) {
        const auto r = run(dir, c.arguments, "QUELVANE_HOME=" + shell_quoted(dir / "home"));
        EXPECT_NE(r.status, 0) << c.arguments;
        EXPECT_NE(r.errors.find(c.error), std::string::npos) << c.arguments << '\n' << r.errors;
    }
}

}  // namespace
}  // namespace quelvane
