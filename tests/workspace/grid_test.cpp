/*
 * Tests for Grid, a table of text cells addressed by column first and row second, whose cell()
 * returns a view of the stored text. The helpers build a grid from rows of strings and read every
 * cell back as strings, so each test compares whole tables. One table-driven test applies each
 * edit to a fresh copy of the same start grid. The other tests check four things: views stay valid
 * while other cells are written or rows move, copies share no texts, a moved-from grid can be
 * reused, and rewriting a text of the same length reuses its storage.
 */
#include "workspace/grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace quelvane;

namespace {

using Cells = std::vector<std::vector<std::string>>;  // rows of cells

// The grid is sized from the first row's width and the row count. So rows must not be empty,
// because front() on an empty vector is undefined, and no row may be wider than the first.
Grid grid_of(const Cells& rows) {
    Grid grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) grid.set_cell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    return grid;
}

// Each view returned by cell() is copied into a std::string, so the result no longer depends on
// the grid.
Cells cells_of(const Grid& grid) {
    Cells rows(static_cast<std::size_t>(grid.row_count()));
    for (int r = 0; r < grid.row_count(); ++r)
        for (int c = 0; c < grid.column_count(); ++c) rows[static_cast<std::size_t>(r)].emplace_back(grid.cell(c, r));
    return rows;
}

// Longer than a block of a small grid: the text gets storage of its own.
const std::string long_text(3000, 'x');

}  // namespace

TEST(Grid, EditsKeepEveryOtherCellAndGrowOrShrinkTheGridAsAsked) {
    struct Case {
        const char* name;
        std::function<void(Grid&)> edit;
        Cells expected;
    };
    // Two columns by three rows. Row 0 holds headings, and the empty cell at (0, 2) checks that an
    // empty text reads back as empty.
    const Cells start = {{"Ca", "Mg"}, {"40.1", "12"}, {"", "3"}};
    const std::vector<Case> cases = {
        {"a shorter text is written over the old one",
         [](Grid& g) { g.set_cell(0, 1, "7"); },
         {{"Ca", "Mg"}, {"7", "12"}, {"", "3"}}},
        {"a longer text, then a short one again in its place",
         [](Grid& g) {
             // The 21-character number replaces the 4-character "40.1", and "4" replaces "3" of
             // the same length. The expected table shows that none of the three writes disturbs
             // the others.
             g.set_cell(1, 1, long_text);
             g.set_cell(0, 1, "12.345678901234567890");
             g.set_cell(1, 2, "4");
         },
         {{"Ca", "Mg"}, {"12.345678901234567890", long_text}, {"", "4"}}},
        {"an empty text empties the cell", [](Grid& g) { g.set_cell(1, 2, ""); }, {{"Ca", "Mg"}, {"40.1", "12"}, {"", ""}}},
        {"a cell set from another cell, and from a part of itself",
         [](Grid& g) {
             // Both arguments are views into this same grid. g.cell(1, 1) is "12", and the second
             // argument is "0.1", read out of the very cell being overwritten. The expectation
             // requires set_cell to keep that text intact while writing it back.
             g.set_cell(0, 2, g.cell(1, 1));
             g.set_cell(0, 1, g.cell(0, 1).substr(1));
         },
         {{"Ca", "Mg"}, {"0.1", "12"}, {"12", "3"}}},
        {"a row beyond the last one grows the grid; a column beyond the last is ignored",
         [](Grid& g) {
             // Row 4 of a three-row grid grows it to five rows, with row 3 empty. Column 2 equals
             // column_count, and column -1 is negative, so both writes are dropped without
             // changing the size.
             g.set_cell(1, 4, "9");
             g.set_cell(2, 1, "lost");
             g.set_cell(-1, 1, "lost");
         },
         {{"Ca", "Mg"}, {"40.1", "12"}, {"", "3"}, {"", ""}, {"", "9"}}},
        {"rows inserted are empty and the rows after them move down",
         [](Grid& g) { g.insert_rows(1, 2); },
         {{"Ca", "Mg"}, {"", ""}, {"", ""}, {"40.1", "12"}, {"", "3"}}},
        {"rows erased take their cells with them",
         [](Grid& g) {
             // After row 1 of three is erased, row 1 is the old row 2, so "5" replaces its "3" and
             // its empty first cell stays.
             g.erase_rows(1, 1);
             g.set_cell(1, 1, "5");
         },
         {{"Ca", "Mg"}, {"", "5"}}},
        {"rows reordered keep their cells together",
         [](Grid& g) {
             // Starting at row 1, the list names the old row that goes to each position: position
             // 1 takes old row 2, and position 2 takes old row 1.
             g.reorder_rows(1, {2, 1});
             g.set_cell(0, 2, "41");  // in place, in what was row 1's storage
         },
         {{"Ca", "Mg"}, {"", "3"}, {"41", "12"}}},
        {"a grid shrunk then grown again shows empty cells, not the texts it lost",
         [](Grid& g) {
             // Only "Ca" survives the shrink to 1 by 1. The regrown cells must read empty rather
             // than "Mg" or "40.1".
             g.resize(1, 1);
             g.resize(3, 3);
         },
         {{"Ca", "", ""}, {"", "", ""}, {"", "", ""}}},
        {"cleared: every cell empty, the size kept, and new texts taken",
         [](Grid& g) {
             // Clearing empties the cells but keeps the 2 by 3 size, so the write at (1, 2) needs
             // no growth.
             g.clear();
             g.set_cell(1, 2, "after");
         },
         {{"", ""}, {"", ""}, {"", "after"}}},
        {"an appended column takes its heading",
         [](Grid& g) { g.append_column("HCO3"); },
         {{"Ca", "Mg", "HCO3"}, {"40.1", "12", ""}, {"", "3", ""}}},
    };
    // A fresh grid per case keeps one edit from leaking into the next. The case name is printed
    // with any failure.
    for (const auto& c : cases) {
        Grid grid = grid_of(start);
        c.edit(grid);
        EXPECT_EQ(cells_of(grid), c.expected) << c.name;
    }
}

// A view of a cell is read while other cells are written: the pass and the readers do so, and
// the sanitizers report any view left pointing into freed storage.
TEST(Grid, ViewsOfACellStayValidWhileOtherCellsAreWrittenMovedOrTheGridIsMoved) {
    // Both views are taken before any other write, and they must still read their texts at the
    // end.
    Grid grid = grid_of({{"Ca", "Mg"}, {"40.1", "12"}});
    const std::string_view heading = grid.cell(0, 0);
    const std::string_view value = grid.cell(1, 1);
    // Enough texts to fill many blocks.
    for (int r = 2; r < 2000; ++r) grid.set_cell(0, r, std::to_string(r) + " | a text long enough to leave the small ones");
    // Rows are counted from here. Inserting 3 rows at row 1 and then erasing 2 there shifts every
    // old row from 1 down by one.
    grid.set_cell(0, 1, long_text);
    grid.insert_rows(1, 3);
    grid.erase_rows(1, 2);
    // Growing to 3 columns by 5000 rows must not move the texts the two views point at.
    grid.resize(3, 5000);
    EXPECT_EQ(heading, "Ca");
    EXPECT_EQ(value, "12");
    // The move must carry the existing storage along, since the heading view taken from the old
    // grid still reads "Ca".
    Grid moved = std::move(grid);
    EXPECT_EQ(heading, "Ca");
    // Old cell (1, 1), shifted down one row by the net insertion.
    EXPECT_EQ(moved.cell(1, 2), "12");
    EXPECT_EQ(moved.cell(0, 2), long_text);
    // The loop wrote row 1000's text there, now one row lower.
    EXPECT_EQ(moved.cell(0, 1001), "1000 | a text long enough to leave the small ones");
}

TEST(Grid, CopiesAreIndependentOfTheirOriginalAndOfEachOther) {
    Grid original = grid_of({{"Ca", "Mg"}, {"40.1", long_text}});
    // The longer "40.1" text is left behind by this overwrite.
    original.set_cell(0, 1, "4");  // the copy holds the live texts only
    Grid copy = original;
    copy.set_cell(0, 1, "5");         // in place, in the copy's own storage
    copy.set_cell(1, 1, "short");
    EXPECT_EQ(cells_of(original), (Cells{{"Ca", "Mg"}, {"4", long_text}}));
    EXPECT_EQ(cells_of(copy), (Cells{{"Ca", "Mg"}, {"5", "short"}}));

    // Assignment replaces a 1 by 1 grid with a 2 by 2 one, so the target takes the source's shape
    // as well as its texts.
    Grid assigned(1, 1);
    assigned.set_cell(0, 0, "old");
    assigned = copy;
    // A write to the source after assignment must not reach the assigned grid.
    copy.set_cell(0, 0, "Na");
    EXPECT_EQ(cells_of(assigned), (Cells{{"Ca", "Mg"}, {"5", "short"}}));
    // find_column searches the headings in row 0 and returns -1 when none matches. "Ca" is gone
    // from the copy because "Na" replaced it.
    EXPECT_EQ(assigned.find_column("Mg"), 1);
    EXPECT_EQ(copy.find_column("Na"), 0);
    EXPECT_EQ(copy.find_column("Ca"), -1);
    // column() returns the whole column, heading included.
    EXPECT_EQ(original.column(1), (std::vector<std::string>{"Mg", long_text}));
}

TEST(Grid, AGridMovedFromCanBeUsedAgainWithoutTouchingTheOneThatTookItsTexts) {
    Grid first = grid_of({{"Ca"}, {"40.1"}});
    Grid second = std::move(first);
    // The moved-from grid is resized and written to. The grid that took its texts must not see any
    // of it.
    first.resize(1, 2);
    for (int r = 0; r < 2; ++r) first.set_cell(0, r, "written after the move");
    EXPECT_EQ(cells_of(second), (Cells{{"Ca"}, {"40.1"}}));
    EXPECT_EQ(cells_of(first), (Cells{{"written after the move"}, {"written after the move"}}));
}

TEST(Grid, WritingTheSameTextsAgainTakesNoNewStorage) {
    // A second calculation pass on the same table writes texts of the same lengths: they go in
    // place, so the views of the first texts now read the new ones.
    Grid grid(2, 3);
    // The grid is 2 by 3, so (1, 1) exists without growth.
    grid.set_cell(1, 1, "  0.00123 |  0.0456  |  0.89");
    const std::string_view before = grid.cell(1, 1);
    grid.set_cell(1, 1, "  0.00124 |  0.0457  |  0.88");
    // Same length, so the text is written in place, and the old view now reads the new text.
    EXPECT_EQ(grid.cell(1, 1).data(), before.data());
    EXPECT_EQ(before, "  0.00124 |  0.0457  |  0.88");
}
