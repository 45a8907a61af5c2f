/*
 * Checks the file-level entry points: a fixture is read, written back under an upper-case
 * extension and read again, giving the same table, and each failing read or write returns a
 * non-empty message.
 */
#include <gtest/gtest.h>

#include "document_test_support.h"
#include "exchange/document_files.h"
#include "shipped_catalogue.h"
#include "temp_dir.h"

namespace quelvane {
namespace {

TEST(DocumentFiles, CommandLineReadAndWrite) {
    TempDir dir;
    DocumentContents contents;
    ASSERT_EQ(read_document_file(testing::document_fixture("full.qvl"), contents, french_catalogue()), "");
    ASSERT_EQ(write_document_file(dir / "copie.QVL", contents), "");
    DocumentContents again;
    int passes = 0;
    // The callback passed to the read runs once for this file.
    ASSERT_EQ(read_document_file(dir / "copie.QVL", again, french_catalogue(), [&] { ++passes; }), "");
    EXPECT_EQ(passes, 1);
    testing::expect_same_grid(contents.table.grid(), again.table.grid(), "table");

    DocumentContents untouched;
    // A file that fails to read leaves the target with no analyses.
    EXPECT_NE(read_document_file(testing::document_fixture("truncated_table.qvl"), untouched, french_catalogue()), "");
    EXPECT_EQ(untouched.table.analysis_count(), 0);
    EXPECT_NE(write_document_file(dir / "absent" / "x.qvl", contents), "");
    EXPECT_TRUE(is_document_path("a/b.QvL"));
    // Only the final extension counts, in any letter case.
    EXPECT_FALSE(is_document_path("a/b.qvl.txt"));
}

}  // namespace
}  // namespace quelvane
