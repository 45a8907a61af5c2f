/*
 * Chooses a reader by the file's first bytes rather than its extension. The compound-file
 * signature goes to the XLS reader. A zip goes to the XLSX or ODS reader according to the part it
 * holds. Anything else is refused with the reason in `error`.
 */
#include "exchange/native_workbooks.h"

#include <fstream>

#include "exchange/zip_package.h"

namespace quelvane {

std::unique_ptr<Workbook> open_native_workbook(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return nullptr;
    }
    char magic[8] = {};
    in.read(magic, sizeof magic);
    const std::string_view head(magic, static_cast<std::size_t>(in.gcount()));
    if (head == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        // An OLE compound file: a BIFF workbook, or an encrypted OOXML package.
        auto workbook = open_xls(file, error);
        // When the failure does not mention a password, the message adds that encrypted workbooks
        // begin the same way.
        if (!workbook && error.find("password") == std::string::npos) {
            error += " (an encrypted or password-protected workbook is stored this way too)";
        }
        return workbook;
    }
    if (head.substr(0, 2) != "PK") {
        error = "not a workbook (XLS, XLSX or ODS)";
        return nullptr;
    }
    // The package is opened here only to look at its parts; open_xlsx and open_ods are given the
    // path and open the file themselves.
    auto package = ZipPackage::open(file, error);
    if (!package) return nullptr;
    if (package->has("xl/workbook.xml")) return open_xlsx(file, error);
    if (package->has("content.xml")) return open_ods(file, error);
    error = "a zip file that is neither XLSX nor ODS";
    return nullptr;
}

}  // namespace quelvane
