#pragma once
// Workbooks read without an office suite: XLSX and ODS (zip packages of XML, cells writable)
// and XLS (BIFF, read-only).

#include <filesystem>
#include <memory>
#include <string>

#include "workspace/spreadsheet_port.h"

namespace quelvane {

std::unique_ptr<Workbook> open_xlsx(const std::filesystem::path& file, std::string& error);
std::unique_ptr<Workbook> open_ods(const std::filesystem::path& file, std::string& error);
std::unique_ptr<Workbook> open_xls(const std::filesystem::path& file, std::string& error);

// By the file's content (a zip holding "xl/workbook.xml" or "content.xml", or an OLE compound
// file), whatever its extension says.
std::unique_ptr<Workbook> open_native_workbook(const std::filesystem::path& file, std::string& error);

}  // namespace quelvane
