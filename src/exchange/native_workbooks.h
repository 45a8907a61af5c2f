#pragma once
// Workbooks read without an office suite: XLSX and ODS (zip packages of XML, cells writable)
// and XLS (BIFF, read-only).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "exchange/reader_process.h"
#include "workspace/spreadsheet_port.h"

namespace quelvane {

std::unique_ptr<Workbook> open_xlsx(const std::filesystem::path& file, std::string& error);
std::unique_ptr<Workbook> open_ods(const std::filesystem::path& file, std::string& error);

// XLS is read by a program of ours beside the running one, in a process of its own: the library
// behind it crashes on some damaged files.
inline constexpr std::string_view xls_reader_name = "quelvane-xls-reader";
std::filesystem::path xls_reader_program();
struct XlsReaderProcess {
    std::filesystem::path program;  // empty: `xls_reader_program()`
    std::optional<ReaderLimits> limits;  // nothing: in proportion to the file's size
};
std::unique_ptr<Workbook> open_xls(const std::filesystem::path& file, std::string& error,
                                   const XlsReaderProcess& reader = {});

// By the file's content (a zip holding "xl/workbook.xml" or "content.xml", or an OLE compound
// file), whatever its extension says.
std::unique_ptr<Workbook> open_native_workbook(const std::filesystem::path& file, std::string& error);

}  // namespace quelvane
