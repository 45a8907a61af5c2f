#pragma once
// A workbook read whole into memory: the native readers fill its sheets with the texts the
// spreadsheet program would show, and answer cell reads from memory.
//
// What a file can make the program keep is bounded. Every distinct text is stored once and cells
// refer to it, so the repetitions a spreadsheet writes cost four bytes a cell. Only the columns
// the import looks at are kept, and the rows up to the last one any import can reach (a sheet
// going on further says so through `rows_cut`); a workbook past the cell and text budgets, or a
// single cell past the longest text, makes the reader refuse the file with the reason.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/heading_recognition.h"
#include "workspace/spreadsheet_port.h"

namespace quelvane {

// Columns past this one are never looked at by the import: they are not kept.
inline constexpr int kept_sheet_columns = last_scanned_column;
// The most rows an XLS sheet holds: room for 10 500 analyses taken from anywhere in a sheet with
// "du n°" and "au n°". Readers stop at the first row past it.
inline constexpr int kept_sheet_rows = 65536;
// The longest text of a cell (a spreadsheet cell holds at most 32 767 characters).
inline constexpr std::size_t longest_cell_text = std::size_t{1} << 20;
// More sheets than any workbook holds.
inline constexpr std::size_t most_workbook_sheets = 65536;
// Memory for the cells (a row costs its vector, a cell four bytes) and for the texts: a sheet of
// 10 500 analyses over every kept column fits several times over; a hostile file does not.
inline constexpr std::size_t workbook_cell_budget = std::size_t{32} << 20;
inline constexpr std::size_t workbook_text_budget = std::size_t{64} << 20;

// The cells of one sheet: rows[r-1][c-1] is the text number of cell (r, c); 0 is the empty text.
struct SheetTexts {
    std::string name;
    std::vector<std::vector<std::uint32_t>> rows;
    int columns = 0;
    bool rows_cut = false;  // the sheet goes on past `kept_sheet_rows`
    std::set<std::pair<int, int>> formulas;  // (row, column) of the kept cells a formula computes
};

class LoadedWorkbook : public Workbook {
public:
    std::vector<std::string> sheet_names() const override;
    bool select_sheet(int n) override;
    int current_sheet() const override { return current_ + 1; }
    std::string sheet_cell(int row, int column) const override;
    int used_rows() const override;
    int used_columns() const override;
    bool rows_cut() const override;
    bool is_formula(int row, int column) const override;
    bool set_sheet_cell(int row, int column, std::string_view text) override;
    bool save(std::string& error) override;

protected:
    using TextId = std::uint32_t;
    // Cell edits not yet saved, by sheet index (from 0), then (row, column) from 1.
    using Edits = std::map<int, std::map<std::pair<int, int>, std::string>>;
    virtual bool writable() const { return false; }
    virtual bool write_edits(const Edits& edits, std::string& error) = 0;

    // Stores a text once; its number for `put`. The empty text is 0.
    TextId keep_text(std::string_view text);
    std::string_view text_of(TextId id) const;
    // Puts the text into cell (row, column) of the sheet, both from 1; columns past the kept ones
    // are passed over, rows past them mark the sheet cut. False, with the reason, when the
    // workbook passes its budgets.
    bool put(SheetTexts& sheet, long long row, long long column, TextId text, std::string& error);
    // Puts `cells` (column 1 first) into `count` rows from `row` on: a repeated row of a sheet.
    bool put_rows(SheetTexts& sheet, long long row, long long count, const std::vector<TextId>& cells,
                  std::string& error);
    // Notes that a formula computes cell (row, column), within the kept cells and the cell budget.
    bool note_formula(SheetTexts& sheet, long long row, long long column, std::string& error);
    // False, with the reason, once the texts kept so far pass the budget.
    bool within_text_budget(std::string& error) const;

    std::vector<SheetTexts> sheets_;

private:
    int current_ = 0;
    Edits edits_;
    std::string text_bytes_;
    std::vector<std::uint32_t> text_ends_{0};  // text i is text_bytes_[text_ends_[i-1], text_ends_[i])
    bool grow(SheetTexts& sheet, std::size_t row, std::size_t columns, std::string& error);

    std::size_t cell_bytes_ = 0;
};

// A text the spreadsheet program would take as a number when typed: an optional sign, digits
// with at most one "." and an optional exponent.
bool is_plain_number(std::string_view text);

}  // namespace quelvane
