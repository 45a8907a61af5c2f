// Fuzz target: XLSX workbooks. The input holds the XML parts, separated by lines "#part": the
// first sheet, the shared strings, the styles, the workbook and its relationships (missing ones
// get a minimal part); the target zips them so that mutations reach the XML, opens the package
// and imports its sheet.

#include "exchange/native_workbooks.h"
#include "fuzz_input.h"
#include "workbook_import.h"

using namespace quelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parts = fuzz::pieces(fuzz::bytes_of(data, size), "\n#part\n");
    parts.resize(5);
    if (parts[3].empty()) parts[3] = "<workbook xmlns:r=\"r\"><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>";
    if (parts[4].empty()) {
        parts[4] = "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
    }
    fuzz::Parts package = {{"xl/worksheets/sheet1.xml", parts[0]},
                           {"xl/workbook.xml", parts[3]},
                           {"xl/_rels/workbook.xml.rels", parts[4]}};
    if (!parts[1].empty()) package.emplace_back("xl/sharedStrings.xml", parts[1]);
    if (!parts[2].empty()) package.emplace_back("xl/styles.xml", parts[2]);
    const fuzz::InputFile input({}, "classeur.xlsx");
    if (!fuzz::write_package(input.path(), package)) return 0;
    std::string error;
    if (auto book = open_native_workbook(input.path(), error)) fuzz::import_first_sheets(*book);
    return 0;
}
