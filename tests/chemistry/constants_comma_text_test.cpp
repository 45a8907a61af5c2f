/*
 * Checks that comma_text joins items with commas, quoting only empty items and those holding
 * blanks, commas or quotes, with inner quotes doubled, and that split_comma_text reads such lines
 * and hand-edited ones back into items.
 */
#include "chemistry/comma_text.h"

#include <gtest/gtest.h>

namespace quelvane {
namespace {

using Items = std::vector<std::string>;

TEST(CommaText, WritingQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(comma_text({"1", "Carbone", "H2O + CO2  <=> H2CO3", "", "a,b", "say \"x\"", "é"}),
              "1,Carbone,\"H2O + CO2  <=> H2CO3\",\"\",\"a,b\",\"say \"\"x\"\"\",é");
    EXPECT_EQ(comma_text({}), "");
}

TEST(CommaText, ReadingOwnAndHandEditedLines) {
    struct Case {
        const char* line;
        Items items;
    };
    // A blank-only line gives no items, a trailing comma gives an empty last item, and an unclosed
    // quote runs to the end of the line.
    const Case cases[] = {
        {"1,Carbone,\"H2O + CO2  <=> H2CO3\",\"\",\"a,b\"", {"1", "Carbone", "H2O + CO2  <=> H2CO3", "", "a,b"}},
        {"\"say \"\"x\"\"\"", {"say \"x\""}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"a b , c", {"a", "b", "c"}},  // unquoted blanks separate items
        {"  ", {}},
        {"\"unclosed, quote", {"unclosed, quote"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_comma_text(c.line), c.items) << c.line;
}

}  // namespace
}  // namespace quelvane
