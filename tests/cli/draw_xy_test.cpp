// quelvane-cli draw xy, run as a user runs it: the regression's equation, the picture with the
// samples where the framed axes put them, the isotope preset, and the refusals.

#include <gtest/gtest.h>

#include <QImage>

#include "cli_run.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Ca = 1..4 and HCO3 = 3, 5, 7, 10 mg/L: y = 2.3 x + 0.5, R² = 0.988785. Every major ion is
// there, or the import would take the samples out of their group; the last has no isotopes.
std::filesystem::path four_analyses(const TempDir& dir) {
    const auto file = dir / "four.txt";
    EXPECT_TRUE(write_text_lines(file, {"#unit=mg/L", "Nom\tGroupe\tXY\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4\tNO3\t18O\t2H",
                                        "A\t1\tx\t1\t1\t1\t1\t3\t1\t1\t1\t-10\t-70",
                                        "B\t1\tx\t2\t1\t1\t1\t5\t1\t1\t1\t-5\t-30",
                                        "C\t1\tx\t3\t1\t1\t1\t7\t1\t1\t1\t-2\t-6",
                                        "D\t1\tx\t4\t1\t1\t1\t10\t1\t1\t1\t\t"}));
    return file;
}

bool white_at(const QImage& image, double fx, double fy) {
    return image.pixelColor(static_cast<int>(fx * image.width()), static_cast<int>(fy * image.height())) == Qt::white;
}

TEST(DrawXyCommand, RegressionIsPrintedAndTheSamplesDrawnInTheFramedAxes) {
    const TempDir dir;
    const auto picture = dir / "xy.png";
    const auto result = run(dir, "draw xy " + shell_quoted(four_analyses(dir)) + " --x Ca --y HCO3 --unit mg --regression -o " +
                                     shell_quoted(picture));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_NE(result.output.find("Y = 2.3 . x + 0.5"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("R² = 0.98878"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("n = 4"), std::string::npos) << result.output;
    const QImage image(QString::fromStdString(picture.string()));
    ASSERT_FALSE(image.isNull());
    // Zoom tout frames x in 0..5 and y in 0..20: the sample (2, 5) at (420, 700) diagram units.
    EXPECT_FALSE(white_at(image, 0.420, 0.700));
    EXPECT_TRUE(white_at(image, 0.60, 0.80));
}

TEST(DrawXyCommand, IsotopePresetLeavesOutTheSampleWithoutIsotopes) {
    const TempDir dir;
    const auto result =
        run(dir, "draw xy " + shell_quoted(four_analyses(dir)) + " --preset 18o-2h -o " + shell_quoted(dir / "iso.svg"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_NE(result.errors.find("3 points affichés sur 4"), std::string::npos) << result.errors;
    const auto svg = read_text(dir / "iso.svg").value_or("");
    EXPECT_NE(svg.find("δ"), std::string::npos);
}

TEST(DrawXyCommand, RefusalsSayWhatIsWrongAndExitNonZero) {
    struct Case {
        const char* options;
        int status;
        const char* message;
    };
    for (const auto& c : {Case{"--x Nitrate --y HCO3", 1, "no column 'Nitrate'"},
                          Case{"--x Ca --y HCO3 --x-min douze", 2, "--x-min 'douze' is not a number"},
                          Case{"--x Ca --y HCO3 --reference 8", 2, "--reference takes two numbers"},
                          Case{"--x Ca --y HCO3 --x-step 0", 1, "X"},
                          Case{"--x Ca --y HCO3 --unit ppm", 2, "unknown --unit 'ppm'"}}) {
        const TempDir dir;
        const auto picture = dir / "refused.png";
        const auto result = run(dir, "draw xy " + shell_quoted(four_analyses(dir)) + " " + c.options + " -o " +
                                         shell_quoted(picture));
        EXPECT_EQ(result.status, c.status) << c.options << "\n" << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.options << "\n" << result.errors;
        EXPECT_FALSE(std::filesystem::exists(picture)) << c.options;
    }
}

}  // namespace
}  // namespace quelvane
