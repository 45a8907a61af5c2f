// XLS workbooks are read in a process of their own: whatever that process does (crash, loop,
// answer nonsense), the importer gets a refusal with its reason, in time.

#include <gtest/gtest.h>

#include "exchange/native_workbooks.h"

#include <tuple>
#include "temp_dir.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// The fake reader is a program built beside the tests. Each case writes a mode name as the whole
// text of the workbook, and every mode is expected to fail in its own way.
const std::filesystem::path fake_reader = std::filesystem::path(QUELVANE_BIN_DIR) / "fake-xls-reader";

// The default limits are 1000 ms of processor work, 20000 ms of clock time and 256 << 20 bytes,
// which is 256 MB. These match the reasons "1 s of work" and "256 MB" below.
XlsReaderProcess fake(ReaderLimits limits = {std::chrono::milliseconds(1000), std::chrono::milliseconds(20000),
                                              std::size_t{256} << 20}) {
    XlsReaderProcess reader;
    reader.program = fake_reader;
    reader.limits = limits;
    return reader;
}

TEST(XlsReaderProcess, EveryWayTheReaderFailsEndsAsAnUnreadableWorkbook) {
    using std::chrono::milliseconds;
    const ReaderLimits usual{milliseconds(1000), milliseconds(20000), std::size_t{256} << 20};
    // Waiting uses no processor time, and an endless answer keeps this process busy rather than
    // the reader: the clock's limit ends both.
    const ReaderLimits short_wait{milliseconds(1000), milliseconds(2000), std::size_t{256} << 20};
    // Each case holds a mode, its limits and a piece of the expected reason. The check is a
    // substring search, so "flood" only needs to show that the clock limit stopped the reader.
    const std::vector<std::tuple<std::string, ReaderLimits, std::string>> cases = {
        {"crash", usual, "stopped on signal 6"},
        {"spin", usual, "was stopped after 1 s of work"},
        {"hang", short_wait, "was stopped after 2 s"},
        {"hog", usual, "needed more than 256 MB"},
        {"flood", short_wait, "was stopped after"},
        {"garbage", usual, "gave a damaged answer"},
        {"cut", usual, "gave a damaged answer"},
        {"huge-text", usual, "gave a damaged answer"},
        {"no-sheet", usual, "gave a damaged answer"},
        {"exit-3", usual, "failed with status 3"},
    };
    TempDir dir;
    for (const auto& [mode, limits, reason] : cases) {
        SCOPED_TRACE(mode);
        // The same file is rewritten for each mode, so every case reads only its own mode name.
        ASSERT_TRUE(write_text(dir / "book.xls", mode));
        std::string error;
        EXPECT_FALSE(open_xls(dir / "book.xls", error, fake(limits)));
        // rfind with a start of 0 gives 0 only when the error begins with this prefix, so the
        // check is for a prefix and not for a substring anywhere.
        EXPECT_EQ(error.rfind("this workbook could not be read", 0), 0u) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// The "valid" mode answers with a single sheet named Analyses. Its cells come back as text, so (2,
// 1) is "Source A" and (2, 2) is "12.5".
TEST(XlsReaderProcess, AWellFormedAnswerGivesTheSheetsAsTheImporterShowsThem) {
    TempDir dir;
    ASSERT_TRUE(write_text(dir / "book.xls", "valid"));
    std::string error;
    const auto book = open_xls(dir / "book.xls", error, fake());
    ASSERT_TRUE(book) << error;
    EXPECT_EQ(book->sheet_names(), std::vector<std::string>{"Analyses"});
    EXPECT_EQ(book->sheet_cell(2, 1), "Source A");
    EXPECT_EQ(book->sheet_cell(2, 2), "12.5");
}

// The reader keeps its default limits and points to a program that does not exist. The error must
// name that program by its file name.
TEST(XlsReaderProcess, AMissingReaderProgramIsNamed) {
    TempDir dir;
    ASSERT_TRUE(write_text(dir / "book.xls", "valid"));
    XlsReaderProcess reader;
    reader.program = dir / "no-such-reader";
    std::string error;
    EXPECT_FALSE(open_xls(dir / "book.xls", error, reader));
    EXPECT_NE(error.find("no-such-reader cannot be started"), std::string::npos) << error;
}

}  // namespace
}  // namespace quelvane
