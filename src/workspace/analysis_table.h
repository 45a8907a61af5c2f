#pragma once
// The analysis table: the one store of analyses. Row 0 holds the headings, rows 1..N one
// analysis each; every part of the system finds a column by its heading.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/grid.h"

namespace quelvane {

class Dialogs;
class MessageCatalogue;

inline constexpr int max_analyses = 10500;

// The 113 standard headings in their start order ("n" ... "FI").
const std::vector<std::string>& standard_headings();
// The Ryznar/Langelier column: four headings joined by tabs into one.
const std::string& ryznar_heading();

class AnalysisTable {
public:
    explicit AnalysisTable(std::vector<std::string> extra_headings = {});

    // Empties every cell, writes the standard and extra headings, N = 0 with two rows,
    // then tells the listeners (order-number registers, options, column choosers).
    void initialise_columns();
    // What follows a rebuilt column set (the order-number registers and the precipitation option
    // reset). The listeners stay with this table: a working copy, such as the one an import
    // builds, neither takes nor calls them, so the import tells them once its copy has become
    // this table (`announce_rebuilt`), and an import that stops half-way tells nobody.
    void add_reset_listener(std::function<void()> listener);
    void announce_rebuilt() const;

    const std::vector<std::string>& extra_headings() const { return extra_headings_; }
    void set_extra_headings(std::vector<std::string> headings) { extra_headings_ = std::move(headings); }

    std::string_view cell(int column, int row) const { return grid_.cell(column, row); }
    void set_cell(int column, int row, std::string_view text) { grid_.set_cell(column, row, text); }
    int column_count() const { return grid_.column_count(); }
    int row_count() const { return grid_.row_count(); }

    int analysis_count() const { return count_; }
    // The grid keeps N + 1 rows, at least two.
    void set_analysis_count(int n);

    // Column by heading (trimmed, case-sensitive, rightmost match). When the heading is missing:
    // with create-missing-columns on, the first blank-headed column (else a new one at the right)
    // takes the key; otherwise the user is asked whether to go on (-1) or to quit.
    int find_column(std::string_view key);
    // Pure lookup, never asks and never creates.
    int column_of(std::string_view key) const { return grid_.find_column(key); }

    bool create_missing_columns() const { return create_missing_; }
    void set_create_missing_columns(bool on) { create_missing_ = on; }

    // The questions of the lookup in the user's language, and what "quit" does (save the user's
    // work, then end).
    void set_dialogs(Dialogs* dialogs, const MessageCatalogue* messages) {
        dialogs_ = dialogs;
        messages_ = messages;
    }
    void set_quit_handler(std::function<void()> quit) { quit_ = std::move(quit); }

    Grid& grid() { return grid_; }
    const Grid& grid() const { return grid_; }

private:
    Grid grid_;
    int count_ = 0;
    bool create_missing_ = false;
    std::vector<std::string> extra_headings_;
    // Not copied and not replaced by an assignment: see add_reset_listener.
    struct Listeners {
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) { return *this; }
        std::vector<std::function<void()>> list;
    };
    Listeners reset_listeners_;
    std::string missing_column_question(std::string_view key) const;

    Dialogs* dialogs_ = nullptr;
    const MessageCatalogue* messages_ = nullptr;
    std::function<void()> quit_;
};

// The extra-columns file: one heading per line, trimmed; blank lines and lines starting with an
// apostrophe are skipped. A missing file gives no extra columns.
std::vector<std::string> read_extra_columns(const std::vector<std::string>& lines);

}  // namespace quelvane
