// Damaged and hostile workbooks: the readers end quickly with the reason, keep nothing past
// their limits, and never pass a piece of a sheet off as the whole.

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "exchange/native_workbooks.h"
#include "exchange/workbook_import.h"
#include "import_test_support.h"
#include "workspace/analysis_table.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// A zip of the given parts.
void write_zip(const std::filesystem::path& file, const Parts& parts) {
    // zip_source_buffer with freep 0 neither copies nor frees the bytes, and libzip writes the
    // archive at zip_close, so parts must outlive the close. ZIP_FL_OVERWRITE lets a repeated name
    // replace the earlier part.
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_TRUE(archive);
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Builds one ODS string cell; the repeat attribute is written only when a count is given. The
// count goes in as raw text, so negative and oversized counts can be written.
std::string text_cell(const std::string& text, const std::string& repeat = "") {
    return "<table:table-cell office:value-type=\"string\"" +
           (repeat.empty() ? std::string() : " table:number-columns-repeated=\"" + repeat + "\"") + "><text:p>" + text +
           "</text:p></table:table-cell>";
}

// Does the same for a row, with number-rows-repeated in place of the column count.
std::string ods_row(const std::string& cells, const std::string& repeat = "") {
    return "<table:table-row" + (repeat.empty() ? std::string() : " table:number-rows-repeated=\"" + repeat + "\"") +
           ">" + cells + "</table:table-row>";
}

std::string ods_table(const std::string& name, const std::string& rows) {
    return "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
}

// Wraps the tables in a content.xml body that declares the office, table and text prefixes the
// helpers above use.
std::string ods_content(const std::string& tables) {
    return "<?xml version=\"1.0\"?><office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>" +
           tables + "</office:spreadsheet></office:body></office:document-content>";
}

// Zips a mimetype part and the given content.xml, then opens the file as a native workbook. The
// file is rewritten on each call, so the cases of one test share a TempDir.
std::unique_ptr<Workbook> open_ods_content(const TempDir& dir, const std::string& content, std::string& error) {
    const auto file = dir / "book.ods";
    write_zip(file, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
    return open_native_workbook(file, error);
}

// after goes behind sheetData, where the merged-area test puts its mergeCells.
std::string xlsx_sheet(const std::string& data, const std::string& after = "") {
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" + data + "</sheetData>" + after + "</worksheet>";
}

// The cell's column and row come only from its reference, such as "IT1", so a cell can be placed
// anywhere without filler cells.
std::string inline_cell(const std::string& reference, const std::string& text) {
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// workbook.xml names the sheet "Analyses" with relationship rId1, and the rels part maps rId1 to
// worksheets/sheet1.xml below xl/.
std::unique_ptr<Workbook> open_xlsx_sheet(const TempDir& dir, const std::string& sheet, std::string& error) {
    const auto file = dir / "book.xlsx";
    write_zip(file, {{"xl/workbook.xml",
                      "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Analyses\" r:id=\"rId1\"/></sheets></workbook>"},
                     {"xl/_rels/workbook.xml.rels",
                      "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                     {"xl/worksheets/sheet1.xml", sheet}});
    return open_native_workbook(file, error);
}

TEST(HostileWorkbook, RepeatCountsAreClampedToTheKeptColumnsAndRows) {
    struct Case {
        std::string what, rows;
        int used_rows, used_columns;
        bool cut;
    };
    const std::string name = text_cell("Source");
    // 16383 repeats after the name reach column 16384, past the kept columns. A negative count
    // counts as one cell, so "9" lands in column 3. A text row repeated a million times fills the
    // kept rows and marks the sheet cut, while repeated empty rows and cells leave a 1 by 1 sheet.
    const std::vector<Case> cases = {
        {"a cell repeated to the sheet's last column", ods_row(name + text_cell("12.5", "16383")), 1,
         kept_sheet_columns, false},
        {"a negative count", ods_row(name + text_cell("12.5", "-5") + text_cell("9")), 1, 3, false},
        {"a text row repeated a million times", ods_row(name + text_cell("12.5"), "1000000"), kept_sheet_rows, 2, true},
        // What spreadsheet programs write to the end of every sheet costs nothing.
        {"empty rows and cells repeated to the sheet's end",
         ods_row(name) + ods_row("<table:table-cell table:number-columns-repeated=\"16384\"/>", "1048575"), 1, 1,
         false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Sheet B follows A, so every case also checks that the reading goes on and the second
        // sheet's cell can be reached.
        const auto book = open_ods_content(dir, ods_content(ods_table("A", c.rows) + ods_table("B", ods_row(name))), error);
        ASSERT_TRUE(book) << error;
        EXPECT_EQ(book->sheet_names(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(book->used_rows(), c.used_rows);
        EXPECT_EQ(book->used_columns(), c.used_columns);
        EXPECT_EQ(book->rows_cut(), c.cut);
        // In the repeated-row case every kept row holds the name, so the last kept row does too;
        // in the other cases it is row 1.
        EXPECT_EQ(book->sheet_cell(c.used_rows, 1), "Source");
        ASSERT_TRUE(book->select_sheet(2));
        EXPECT_EQ(book->sheet_cell(1, 1), "Source");
    }
}

TEST(HostileWorkbook, TextPastTheKeptRowsEndsTheReadingWithTheSheetMarkedCut) {
    TempDir dir;
    std::string error;
    // 70000 empty rows put "far away" on row 70002, past the kept rows. The empty rows add
    // nothing, so used_rows stays 1.
    const std::string rows =
        ods_row(text_cell("Nom")) + ods_row("<table:table-cell/>", "70000") + ods_row(text_cell("far away"));
    const auto book = open_ods_content(dir, ods_content(ods_table("A", rows) + ods_table("B", ods_row(text_cell("x")))), error);
    ASSERT_TRUE(book) << error;
    EXPECT_TRUE(book->rows_cut());
    EXPECT_EQ(book->used_rows(), 1);
    // The sheets after it are not read: nothing there can be reached through a cut sheet's end.
    EXPECT_EQ(book->sheet_names(), std::vector<std::string>{"A"});
}

TEST(HostileWorkbook, EachKindOfExcessIsRefusedWithItsReason) {
    struct Case {
        std::string what, content, reason;
    };
    std::string spans_1001;
    // This builds 1001 nested spans, one more than the depth named in the reason.
    for (int i = 0; i < 1001; ++i) spans_1001 += "<text:span>";
    spans_1001 += "Captage";
    for (int i = 0; i < 1001; ++i) spans_1001 += "</text:span>";
    const std::string name = text_cell("Source");
    // A count of 2147483647 and counts past 64 bits (18446744073709551617 is 2^64 + 1) are refused
    // with the same ending. An overflowing count is therefore refused, not read as a small one. 2
    // << 20 is 2 MiB of text, past the 1 MB limit.
    const std::vector<Case> cases = {
        {"a cell repeated 2^31 times",
         ods_content(ods_table("A", ods_row(name + text_cell("12.5", "2147483647") + text_cell("9")))),
         "a cell repeated 2147483647 times from column 2, past the largest sheet (16384 columns)"},
        {"a cell repeated past 64 bits", ods_content(ods_table("A", ods_row(name + text_cell("12.5", "99999999999999999999")))),
         "past the largest sheet (16384 columns)"},
        {"a row repeated 2^31 times", ods_content(ods_table("A", ods_row(name, "2147483647"))),
         "rows repeated 2147483647 times from row 1, past the largest sheet (16777216 rows)"},
        {"a row repeated past 64 bits", ods_content(ods_table("A", ods_row(name, "18446744073709551617"))),
         "past the largest sheet (16777216 rows)"},
        {"spans nested 1001 deep",
         ods_content(ods_table("A", ods_row("<table:table-cell><text:p>" + spans_1001 + "</text:p></table:table-cell>"))),
         "nested more than 1000 deep"},
        {"a text row repeated over the whole sheet",
         ods_content(ods_table("A", ods_row(text_cell("12.5", "16384"), "1000000"))), "more cells than can be read"},
        {"a cell of 2 MB", ods_content(ods_table("A", ods_row(text_cell(std::string(2 << 20, 'x'))))),
         "more than 1 MB of text"},
        {"blanks repeated past the longest cell",
         ods_content(ods_table("A", ods_row("<table:table-cell><text:p>" +
                                            [] {
                                                std::string many;
                                                // 1100 blanks of 1000 each make 1 100 000
                                                // characters, past 1 MB (1 048 576), although the
                                                // XML itself stays small.
                                                for (int i = 0; i < 1100; ++i) many += "<text:s text:c=\"1000\"/>";
                                                return many;
                                            }() +
                                            "</text:p></table:table-cell>"))),
         "more than 1 MB of text"},
        {"a document type with entities",
         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\">]>" + ods_content(ods_table("A", ods_row(text_cell("&a;")))),
         "document type declarations are not accepted"},
        {"XML cut in the middle", ods_content(ods_table("A", ods_row(text_cell("Source")))).substr(0, 300),
         "content.xml: "},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Each case must give no workbook and an error holding its reason. For the cut XML only
        // the part name is checked, since the text after it comes from the parser.
        EXPECT_FALSE(open_ods_content(dir, c.content, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(HostileWorkbook, SpansUpToTheNestingLimitStillGiveTheirText) {
    std::string cell = "<table:table-cell><text:p>";
    // 990 spans stay under the 1000 limit, so the text inside is still read.
    for (int i = 0; i < 990; ++i) cell += "<text:span>";
    cell += "Captage <text:s text:c=\"2\"/>A";
    for (int i = 0; i < 990; ++i) cell += "</text:span>";
    cell += "</text:p><office:annotation><text:p>note</text:p></office:annotation></table:table-cell>";
    TempDir dir;
    std::string error;
    const auto book = open_ods_content(dir, ods_content(ods_table("A", ods_row(cell))), error);
    ASSERT_TRUE(book) << error;
    // The blank after "Captage" plus the two of text:s make three spaces, and the annotation's
    // "note" is not part of the cell's text.
    EXPECT_EQ(book->sheet_cell(1, 1), "Captage   A");
}

TEST(HostileWorkbook, XlsxCellsPastTheKeptColumnsCostNothingAndRowsPastTheKeptOnesCutTheSheet) {
    // IT is column 254 (9 × 26 + 20), the last kept one; XFD is column 16384.
    std::string rows = "<row r=\"1\">" + inline_cell("A1", "Nom") + inline_cell("IT1", "Ca") + "</row>";
    // Rows 2 to 2000 have a cell only in XFD, past the kept columns. They are dropped and raise
    // neither used_rows nor used_columns.
    for (int r = 2; r <= 2000; ++r) rows += "<row r=\"" + std::to_string(r) + "\">" + inline_cell("XFD" + std::to_string(r), "loin") + "</row>";
    // A cell on row 70000 lies past the kept rows and marks the sheet cut.
    rows += "<row r=\"70000\">" + inline_cell("A70000", "far away") + "</row>";
    TempDir dir;
    std::string error;
    const auto book = open_xlsx_sheet(dir, xlsx_sheet(rows), error);
    ASSERT_TRUE(book) << error;
    EXPECT_EQ(book->used_columns(), kept_sheet_columns);  // IT is column 254, the last kept
    EXPECT_EQ(book->sheet_cell(1, 254), "Ca");
    EXPECT_EQ(book->used_rows(), 1);
    EXPECT_TRUE(book->rows_cut());
}

TEST(HostileWorkbook, XlsxRefusals) {
    struct Case {
        std::string what, sheet, reason;
    };
    std::string merges = "<mergeCells>";
    // 70000 merged areas, each covering the whole sheet, exceed the 65536 named in the reason.
    for (int i = 0; i < 70000; ++i) merges += "<mergeCell ref=\"A1:XFD1048576\"/>";
    merges += "</mergeCells>";
    const std::vector<Case> cases = {
        {"too many merged areas", xlsx_sheet("<row r=\"1\">" + inline_cell("A1", "Nom") + "</row>", merges),
         "more than 65536 merged areas"},
        {"a value of 2 MB", xlsx_sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>" + std::string(2 << 20, '7') + "</v></c></row>"),
         "more than 1 MB of text"},
        {"entities", "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aa\">]>" + xlsx_sheet(""),
         "document type declarations are not accepted"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(open_xlsx_sheet(dir, c.sheet, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(HostileWorkbook, APartDeclaringMoreThanTheLimitIsNotInflated) {
    TempDir dir;
    const auto file = dir / "book.ods";
    write_zip(file, {{"content.xml", ods_content(ods_table("A", ods_row(text_cell("Source"))))}});
    // The uncompressed size in the local and central headers, patched to 2 GB as a damaged file has it.
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The single part's central directory header is found by its signature, searched from the end.
    const auto central = bytes.rfind("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    const std::uint32_t claimed = 2u << 30;
    // The uncompressed size is a little-endian 32-bit field at offset 22 of the local header,
    // which begins the file, and at offset 24 of the central header. Both get 2^31, written lowest
    // byte first.
    for (const std::size_t at : {std::size_t{22}, central + 24}) {
        for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((claimed >> (8 * i)) & 0xFF);
    }
    // The part's data is untouched and only the claimed size changes, so the refusal must come
    // from the declared size.
    ASSERT_TRUE(write_file_atomically(file, bytes));
    std::string error;
    EXPECT_FALSE(open_native_workbook(file, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

// A workbook whose sheet goes on past the kept rows.
class CutWorkbook : public MemoryWorkbook {
public:
    CutWorkbook() {
        sheet("Analyses", {{"Nom", "Ca", "Mg"}, {"A", "1", "2"}, {"B", "3", "4"}, {"C", "5", "6"}});
        // rows_cut is set by hand, as a reader sets it when a sheet goes on past its kept rows.
        sheets_.back().rows_cut = true;
    }
};

TEST(HostileWorkbook, AnImportReachingTheEndOfACutSheetIsRefusedOneEndingBeforeItIsNot) {
    // With no end number the import runs to the sheet's end, which a cut sheet does not have, so
    // it is refused and the table stays empty. Ending at 2 imports A and B.
    for (const std::string to : {"", "2"}) {
        SCOPED_TRACE("au n° '" + to + "'");
        ImportFixture f;
        f.messages.load_lines({"1 x"}, true);
        AnalysisTable table;
        table.initialise_columns();
        CutWorkbook book;
        ImportOptions options;
        options.to_text = to;
        const auto result = import_workbook_sheet(table, book, options, f.services, replace_table);
        if (to.empty()) {
            EXPECT_EQ(result.status, ImportStatus::refused);
            EXPECT_NE(result.message.find("ww(1140)=? 4"), std::string::npos) << result.message;
            EXPECT_EQ(table.analysis_count(), 0);
        } else {
            EXPECT_EQ(result.status, ImportStatus::imported);
            EXPECT_EQ(table.analysis_count(), 2);
        }
    }
}

}  // namespace
}  // namespace quelvane
