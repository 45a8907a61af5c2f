// Every command that imports writes the import log in the user's data folder and says where it
// is; none tries to show it in an editor.

#include <gtest/gtest.h>

#include "cli_run.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

TEST(ImportLog, EveryCommandWritesItInTheUserFolderAndSaysWhere) {
    TempDir dir;
    // The second analysis has no sulphate: a line of the log.
    ASSERT_TRUE(write_text_lines(dir / "in.csv", {"Nom;Ca;Mg;Na;K;HCO3;Cl;SO4", "Source;98;6.5;4.8;1.1;305;8.5;12",
                                                  "Puits;40;6.5;4.8;1.1;122;8.5;"}));
    // A .csv is imported by every command (compute reads a .txt as a table it wrote itself).
    const std::string input = shell_quoted(dir / "in.csv");
    const std::string commands[] = {
        "import " + input + " -o " + shell_quoted(dir / "out.qvl"),
        "compute " + input + " -o " + shell_quoted(dir / "out.tsv"),
        "draw piper " + input + " -o " + shell_quoted(dir / "piper.svg"),
    };
    const auto log = dir / "erreur_log.txt";
    for (const auto& command : commands) {
        SCOPED_TRACE(command);
        std::filesystem::remove(log);
        const auto result = run(dir, command);
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_NE(result.errors.find("see " + log.string()), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("nothing can show"), std::string::npos) << result.errors;
        const auto lines = read_text_lines(log);
        ASSERT_TRUE(lines);
        EXPECT_NE(lines->back().find("SO4"), std::string::npos) << lines->back();
    }
}

}  // namespace
}  // namespace quelvane
