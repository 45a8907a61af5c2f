#pragma once
// The spreadsheet application as the importer, the templates and the BDH+ export see it: open a
// workbook hidden, list and select its sheets, read and write cell texts by row and column
// (both from 1), close. The text read is the one the spreadsheet application would show.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

// The text of a cell that could not be read.
inline constexpr std::string_view unreadable_cell = "???";

class Workbook {
public:
    virtual ~Workbook() = default;

    virtual std::vector<std::string> sheet_names() const = 0;
    // Selects sheet n (from 1); false when there is no such sheet.
    virtual bool select_sheet(int n) = 0;
    virtual int current_sheet() const = 0;

    // The text of cell (row, column) of the selected sheet; empty outside the used area,
    // `unreadable_cell` when it cannot be read.
    virtual std::string sheet_cell(int row, int column) const = 0;
    // The last row and column holding anything, so that callers need not probe beyond them.
    virtual int used_rows() const = 0;
    virtual int used_columns() const = 0;
    // True when the sheet goes on past `used_rows()`: a reader keeps no more rows than any import
    // can reach, and a caller that reads to the last kept row has not seen the whole sheet.
    virtual bool rows_cut() const { return false; }

    // Whether the cell of the selected sheet is computed by a formula.
    virtual bool is_formula(int /*row*/, int /*column*/) const { return false; }

    // Writes the text into the selected sheet, as the spreadsheet program takes a typed text: a
    // plain number becomes a number. False (nothing changed) when the format cannot be written.
    // The file changes only at `save`.
    virtual bool set_sheet_cell(int row, int column, std::string_view text) = 0;
    // Writes the changed sheets back into the file, all or nothing.
    virtual bool save(std::string& error) = 0;
};

class SpreadsheetPort {
public:
    virtual ~SpreadsheetPort() = default;
    // Opens the workbook without showing it; nothing and a reason when it cannot be opened.
    virtual std::unique_ptr<Workbook> open_hidden(const std::filesystem::path& file, std::string& error) = 0;
    // Shows the workbook to the user in the spreadsheet program; false when none could start.
    virtual bool open_workbook(const std::filesystem::path& file) = 0;
};

}  // namespace quelvane
