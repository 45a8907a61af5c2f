#pragma once
// A workbook read whole into memory: the native readers fill its sheets with the texts the
// spreadsheet program would show, and answer cell reads from memory.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workspace/spreadsheet_port.h"

namespace quelvane {

struct SheetTexts {
    std::string name;
    std::vector<std::vector<std::string>> rows;  // rows[r-1][c-1]; missing cells are empty
    int columns = 0;
    std::set<std::pair<int, int>> formulas;  // (row, column) of the cells a formula computes

    void set(int row, int column, std::string text);
};

class LoadedWorkbook : public Workbook {
public:
    std::vector<std::string> sheet_names() const override;
    bool select_sheet(int n) override;
    int current_sheet() const override { return current_ + 1; }
    std::string sheet_cell(int row, int column) const override;
    int used_rows() const override;
    int used_columns() const override;
    bool is_formula(int row, int column) const override;
    bool set_sheet_cell(int row, int column, std::string_view text) override;
    bool save(std::string& error) override;

protected:
    // Cell edits not yet saved, by sheet index (from 0), then (row, column) from 1.
    using Edits = std::map<int, std::map<std::pair<int, int>, std::string>>;
    virtual bool writable() const { return false; }
    virtual bool write_edits(const Edits& edits, std::string& error) = 0;

    std::vector<SheetTexts> sheets_;

private:
    int current_ = 0;
    Edits edits_;
};

// A text the spreadsheet program would take as a number when typed: an optional sign, digits
// with at most one "." and an optional exponent.
bool is_plain_number(std::string_view text);

}  // namespace quelvane
