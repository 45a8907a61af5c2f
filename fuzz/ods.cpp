// Fuzz target: ODS workbooks. The input is content.xml, then optionally a line "#part" and the
// manifest; the target zips them, opens the package and imports its sheet.

#include "exchange/native_workbooks.h"
#include "fuzz_input.h"
#include "workbook_import.h"

using namespace quelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parts = fuzz::pieces(fuzz::bytes_of(data, size), "\n#part\n");
    fuzz::Parts package = {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", parts[0]}};
    if (parts.size() > 1) package.emplace_back("META-INF/manifest.xml", parts[1]);
    const fuzz::InputFile input({}, "classeur.ods");
    if (!fuzz::write_package(input.path(), package)) return 0;
    std::string error;
    if (auto book = open_native_workbook(input.path(), error)) fuzz::import_first_sheets(*book);
    return 0;
}
