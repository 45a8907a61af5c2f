/*
 * Shared helpers for the document tests, which locate fixtures under the source tree and compare
 * two grids cell by cell.
 */
#pragma once
// Helpers shared by the document tests: grid comparison and the fixture folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "workspace/grid.h"

namespace quelvane::testing {

inline std::filesystem::path document_fixture(const std::string& name) {
    // QUELVANE_SOURCE_DIR must be defined at build time, so fixtures are found whatever the
    // working directory.
    return std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange/documents" / name;
}

inline void expect_same_grid(const Grid& expected, const Grid& actual, const std::string& what) {
    // Because the larger size of the two grids is used, a row or column present in only one of
    // them is still compared.
    const int columns = std::max(expected.column_count(), actual.column_count());
    const int rows = std::max(expected.row_count(), actual.row_count());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            ASSERT_EQ(expected.cell(c, r), actual.cell(c, r)) << what << " column " << c << " row " << r;
}

}  // namespace quelvane::testing
