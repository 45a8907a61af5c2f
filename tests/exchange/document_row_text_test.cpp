#include "exchange/document_row_text.h"

#include <gtest/gtest.h>

namespace quelvane {
namespace {

struct RowCase {
    std::vector<std::string> cells;
    std::string text;
};

// Cells that need quotes get them, the others are written bare; reading gives the cells back.
TEST(DocumentRowText, WritesAndReadsBackEveryKindOfCell) {
    const std::vector<RowCase> cases = {
        {{"1", "Puits 3, bis", "Forage"}, "1,\"Puits 3, bis\",Forage"},
        {{"Source \"du Bas\""}, "\"Source \"\"du Bas\"\"\""},
        {{"  12.5"}, "\"  12.5\""},
        {{"Vallée", "été"}, "Vallée,été"},
        {{"40.08 | 2 | 0.8"}, "\"40.08 | 2 | 0.8\""},
        {{"6.1\tagressive\t-0.4\tcorrosive"}, "\"6.1\tagressive\t-0.4\tcorrosive\""},
        {{""}, "\"\""},
        {{"", "x", "", ""}, ",x,,"},
        {{"a", ""}, "a,"},
        // Several cells with doubled quotes in one row, the first one long: each is read back whole.
        {{std::string(200, 'q') + " \"x\"", "y", "\"z\"", "\""}, "\"" + std::string(200, 'q') + " \"\"x\"\"\",y,\"\"\"z\"\"\",\"\"\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(row_text(c.cells), c.text);
        EXPECT_EQ(split_row_text(c.text), c.cells) << c.text;
    }
}

TEST(DocumentRowText, UnquotedBlanksSeparateItemsAsInOlderFiles) {
    EXPECT_EQ(split_row_text("a b,c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(split_row_text("  a ,  b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(split_row_text("").empty());
    // An unclosed quote takes the rest of the line instead of running past it.
    EXPECT_EQ(split_row_text("\"abc"), (std::vector<std::string>{"abc"}));
}

TEST(DocumentRowText, LineBreakInsideACellDoesNotSplitTheRow) {
    EXPECT_EQ(row_text({"deux\r\nlignes", "x"}), "\"deux  lignes\",x");
}

}  // namespace
}  // namespace quelvane
