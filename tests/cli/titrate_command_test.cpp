// quelvane-cli titrate, run as a user would run it.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "cli_run.h"
#include "temp_dir.h"
#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// 0.1 M carbonic acid (pK 6.35, 10.35) in 50 mL with 0.1 M soda; pH worked out separately (see
// tests/chemistry/titration_test.cpp).
const std::string carbonic_acid = "titrate --ca 0.1 --v0 50 --cb 0.1 --pka 6.35,10.35 --reagent base";

TEST(TitrateCommand, WritesTheCurveTheEquivalencePointsAndThePicture) {
    TempDir dir;
    const auto r = run(dir, carbonic_acid + " --v 0,100,0.1 -o " + shell_quoted(dir / "curve.tsv") + " --picture " +
                               shell_quoted(dir / "curve.svg"));
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto lines = read_text_lines(dir / "curve.tsv").value();
    // The volumes 0, 0.1, …, 100 give 1001 rows, plus the heading line.
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(lines[0], "v\tpH\t%A\t%B\t%C\t%D\tdpH/dv\td2pH/dv2");
    const auto at_50 = lines[501];
    // field counts from 1: field 1 is v, field 2 is pH and field 4 is %B.
    EXPECT_EQ(field(at_50, 1, '\t'), "50");
    // 50 mL of 0.1 M soda added to 50 mL of 0.1 M acid is the first equivalence. There the pH is
    // close to the mean of the two pK values, (6.35 + 10.35) / 2 = 8.35.
    EXPECT_NEAR(to_number(field(at_50, 2, '\t')), 8.34901, 1e-4);
    // At the first equivalence nearly all the acid is bicarbonate (species B).
    EXPECT_GT(to_number(field(at_50, 4, '\t')), 97);

    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(equivalence 1: v = ([0-9.]+) mL, pH = ([0-9.]+))")))
        << r.output;
    // The reported point is parsed from the standard output and held to looser bounds than the
    // tabulated pH above.
    EXPECT_NEAR(std::stod(m[1]), 50, 0.5);
    EXPECT_NEAR(std::stod(m[2]), 8.35, 0.1);
    const auto svg = read_text(dir / "curve.svg").value_or("");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
}

TEST(TitrateCommand, SampleWithAnInitialPhStartsThereWithItsCations) {
    TempDir dir;
    // The initial pH is the first equivalence pH found above, and the sample is now titrated with
    // acid.
    const auto r = run(dir, "titrate --ca 0.1 --v0 50 --cb 0.1 --pka 6.35,10.35 --reagent acid --initial-ph 8.349505699871616"
                           " --v 0,60,1 -o " + shell_quoted(dir / "curve.tsv"));
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.output.find("initial volume Vi = 50.000 mL"), std::string::npos) << r.output;
    const auto lines = read_text_lines(dir / "curve.tsv").value();
    // The first curve row, at v = 0, starts at the given pH.
    EXPECT_NEAR(to_number(field(lines[1], 2, '\t')), 8.3495, 1e-4);
}

TEST(TitrateCommand, WrongArgumentsSayWhatIsWrong) {
    TempDir dir;
    const std::string out = " -o " + shell_quoted(dir / "curve.tsv");
    struct Case {
        std::string arguments;
        const char* error;
    };
    // Each case names a fragment of its expected message. A step of 0.000001 from 0 to 10 would
    // ask for about ten million volumes, and --pka 1,2,3,4 gives four constants.
    const Case cases[] = {
        {carbonic_acid + " --v 10,0,1" + out, "MIN below MAX"},
        {carbonic_acid + " --v 0,10" + out, "MIN,MAX,STEP"},
        {carbonic_acid + " --v 0,10,0" + out, "positive STEP"},
        {carbonic_acid + " --v 0,10,0.000001" + out, "larger STEP"},
        {"titrate --ca 0.1 --v0 0 --cb 0.1 --v 0,10,1" + out, "--v0 must be positive"},
        {"titrate --ca 0.1 --v0 50 --cb 0.1 --pka 1,2,3,4 --v 0,10,1" + out, "at most three"},
        {carbonic_acid + " --gamma 1,2 --v 0,10,1" + out, "four activity"},
        {"titrate --ca 0.1 --v0 50 --cb 0.1 --reagent salt --v 0,10,1" + out, "reagent"},
        {carbonic_acid + " --v 0,10,1 -o " + shell_quoted(dir / "no folder" / "c.tsv"), "cannot write"},
    };
    for (const auto& c : cases) {
        const auto r = run(dir, c.arguments);
        EXPECT_NE(r.status, 0) << c.arguments;
        EXPECT_NE(r.errors.find(c.error), std::string::npos) << c.arguments << '\n' << r.errors;
    }
    // No case, whatever its error, left the curve file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "curve.tsv"));
}

}  // namespace
}  // namespace quelvane
