// The exports made for R, read back by R itself (Rscript from r-base-core) with read.table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chemistry/species_table.h"
#include "exchange/table_export.h"
#include "table_rows.h"
#include "temp_dir.h"
#include "workspace/message_catalogue.h"
#include "workspace/groups.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Wraps a path in single quotes so the shell takes folders with spaces or accents as one word.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// command -v exits with 0 only when Rscript is found on PATH.
bool have_rscript() { return std::system("command -v Rscript >/dev/null 2>&1") == 0; }

// R reads the file as a table and writes what it got: rows, columns, the row names, then per
// column its name, whether it is numeric, and its values ("<NA>" for a missing one).
constexpr const char* read_back_script = R"(args <- commandArgs(TRUE)
d <- read.table(args[1], header = TRUE, sep = "\t", quote = "", comment.char = "",
                fileEncoding = "CP1252", check.names = FALSE, stringsAsFactors = FALSE)
out <- file(args[2], open = "w", encoding = "UTF-8")
writeLines(c(nrow(d), ncol(d), paste(rownames(d), collapse = "|")), out)
for (name in colnames(d)) {
  v <- d[[name]]
  writeLines(c(name, is.numeric(v), paste(ifelse(is.na(v), "<NA>", as.character(v)), collapse = "|")), out)
}
close(out)
)";

// The fields follow the order of the lines read_back_script writes: row count, column count, the
// row names joined by "|", then three lines per column.
struct RReading {
    int rows = 0, columns = 0;
    std::string row_names;
    struct Column {
        std::string name;
        // This is true when R printed "TRUE" for is.numeric, meaning read.table found the whole
        // column numeric.
        bool numeric;
        std::string values;
    };
    std::vector<Column> data;
};

// Both folders given to write_exchange_file are the temporary one, so the export lands there
// without falling back. If Rscript exits with a non-zero code, the log is added as a test failure
// and nullopt is returned.
std::optional<RReading> read_with_r(const TempDir& dir, const std::vector<std::string>& lines) {
    const auto exported = write_exchange_file(dir.path(), dir.path(), lines, MessageCatalogue{});
    if (!exported.written || !write_text(dir / "read.R", read_back_script)) return std::nullopt;
    const auto result = dir / "read.txt";
    const std::string command = "LC_ALL=C.UTF-8 Rscript " + quoted(dir / "read.R") + " " + quoted(exported.path) + " " +
                                quoted(result) + " >" + quoted(dir / "r.log") + " 2>&1";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << read_text(dir / "r.log").value_or("R did not run");
        return std::nullopt;
    }
    const auto out = read_text_lines(result);
    if (!out || out->size() < 3) return std::nullopt;
    // std::stoi throws if R's first two lines are not integers.
    RReading r{std::stoi((*out)[0]), std::stoi((*out)[1]), (*out)[2], {}};
    // The loop reads triples from index 3 for as long as a full triple remains; a trailing
    // incomplete group is ignored.
    for (std::size_t i = 3; i + 2 < out->size(); i += 3)
        r.data.push_back({(*out)[i], (*out)[i + 1] == "TRUE", (*out)[i + 2]});
    return r;
}

struct RReadBack : testing::Test {
    // The rows bring in an apostrophe, "#", "<0.5", a decimal comma, "mg | meq" ion fields,
    // blanks, and an analysis with no group.
    AnalysisTable table = table_of({"Nom", "Libellé", "Groupe", "pH", "Ca", "Cl", "TDS"},
                                   {{"Font d'Aulès", "source", "1", "7.5", "40.08 | 2", "<0.5", "350.5"},
                                    {"Puits 2", "l'été", "2", "", "80.16 | 4", "12.3", ""},
                                    {"Forage #3", "", "1", "6.85", "", "7", "120"},
                                    {"Rivière", "crue", "", "8,1", "21.5", "", "95"}});
    Grid groups = make_group_table();
    SpeciesTable species;
    ExportSettings settings;

    RReadBack() {
        set_group_legend(groups, 1, "Sources karstiques");
        set_group_legend(groups, 2, "Puits");
        settings.content = ExportContent::marked_columns;
        // All seven columns are marked; format A then has force_index_marks adjust them.
        for (const char* heading : {"Nom", "Libellé", "Groupe", "pH", "Ca", "Cl", "TDS"})
            settings.marked.push_back(table.column_of(heading));
    }
    void SetUp() override {
        if (!have_rscript()) GTEST_SKIP() << "Rscript (Debian r-base-core) is not installed: the R read-back is not checked";
    }
};

// Format A with these marks: force_index_marks returns true because it unmarks Libellé. The
// apostrophe becomes a space in the row names, data[1] is TDS, and "<0.5" reads back as the number
// 0.5.
TEST_F(RReadBack, FormatAGivesRowNamesAndTheMeasuredColumns) {
    settings.r_format = RFormat::a;
    EXPECT_TRUE(force_index_marks(table, settings.marked));  // "Libellé" goes
    const ExportText text = export_table_text(table, groups, species, settings, ExportTarget::r);
    ASSERT_EQ(text.duplicates, 0);
    TempDir dir;
    const auto r = read_with_r(dir, text.lines);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rows, 4);
    EXPECT_EQ(r->columns, 5);  // the index is the row names; Libellé is left out
    EXPECT_EQ(r->row_names, "Font d Aulès|Puits 2|Forage #3|Rivière");
    ASSERT_EQ(r->data.size(), 5u);
    // In table order: Groupe, TDS, pH, Ca, Cl.
    EXPECT_EQ(r->data[0].name, "Groupe");
    EXPECT_EQ(r->data[1].values, "350.5|<NA>|120|95");
    EXPECT_EQ(r->data[2].name, "pH");
    EXPECT_TRUE(r->data[2].numeric);
    EXPECT_EQ(r->data[2].values, "7.5|<NA>|6.85|8.1");
    EXPECT_EQ(r->data[3].name, "Ca[mg/L]");
    EXPECT_EQ(r->data[3].values, "40.08|80.16|<NA>|21.5");
    EXPECT_EQ(r->data[4].values, "0.5|12.3|7|<NA>");
}

TEST_F(RReadBack, FormatsBAndCKeepEveryHeadingAndCShowsTheLegends) {
    for (const RFormat format : {RFormat::b, RFormat::c}) {
        settings.r_format = format;
        settings.group_legends = format == RFormat::c;
        // Value kind 2 takes each ion's second field, so Ca gives 2 and 4, and the rows with no Ca
        // or no second field give NA.
        settings.value_kind = 2;
        const ExportText text = export_table_text(table, groups, species, settings, ExportTarget::r);
        TempDir dir;
        const auto r = read_with_r(dir, text.lines);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->rows, 4);
        EXPECT_EQ(r->columns, 7);
        // No index column is written, so R numbers the rows 1 to 4 itself.
        EXPECT_EQ(r->row_names, "1|2|3|4");
        ASSERT_EQ(r->data.size(), 7u);
        EXPECT_EQ(r->data[0].values, "Font d Aulès|Puits 2|Forage #3|Rivière");
        EXPECT_EQ(r->data[1].name, "Libellé");
        EXPECT_EQ(r->data[1].values, "source|l été||crue");
        // With legends the group column is text, and the group-less analysis reads as an empty
        // string. Without legends the column is numeric and that analysis is NA.
        EXPECT_EQ(r->data[2].values, format == RFormat::c ? "Sources karstiques|Puits|Sources karstiques|"
                                                           : "1|2|1|<NA>");
        EXPECT_EQ(r->data[5].name, "Ca[meq/L]");
        EXPECT_TRUE(r->data[5].numeric);
        EXPECT_EQ(r->data[5].values, "2|4|<NA>|<NA>");
    }
}

}  // namespace
}  // namespace quelvane
