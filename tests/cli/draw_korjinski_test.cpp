// quelvane-cli draw korjinski, run as a user runs it: the picture read back with the stability
// fields where the log K table puts them, a sample drawn, another mineral file, and the refusals.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "cli_run.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// One analysis (SiO2 12 mg/L, Na 23 mg/L, pH 7) in group 1, imported, marked "Korjinski" in the
// table Quelvane writes (an import leaves the selection columns empty) and made a document.
std::filesystem::path one_analysis(const TempDir& dir) {
    const auto lab = dir / "lab.txt";
    EXPECT_TRUE(write_text_lines(lab, {"#unit=mg/L", "Nom\tGroupe\tpH\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4\tNO3\tSiO2",
                                       "A\t1\t7\t10\t5\t23\t2\t61\t20\t10\t1\t12"}));
    const auto table = dir / "one.tsv";
    EXPECT_EQ(run(dir, "import " + shell_quoted(lab) + " -o " + shell_quoted(table)).status, 0);
    auto lines = read_text_lines(table).value_or(std::vector<std::string>{});
    EXPECT_EQ(lines.size(), 2u);
    if (lines.size() != 2) return table;
    const auto fields = [](const std::string& line) {
        std::vector<std::string> out(1);
        for (const char c : line) {
            if (c == '\t') out.emplace_back();
            else out.back().push_back(c);
        }
        return out;
    };
    const auto headings = fields(lines[0]);
    auto cells = fields(lines[1]);
    const auto column = std::find(headings.begin(), headings.end(), "Korjinski") - headings.begin();
    cells.resize(std::max(cells.size(), headings.size()));
    cells[static_cast<std::size_t>(column)] = "oui";
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) row += (i ? "\t" : "") + cells[i];
    lines[1] = row;
    EXPECT_TRUE(write_text_lines(table, lines));
    const auto document = dir / "one.qvl";
    EXPECT_EQ(run(dir, "convert " + shell_quoted(table) + " -o " + shell_quoted(document)).status, 0);
    return document;
}

// The colour of the picture at a point given in data values of the default axes (X -4..8,
// Y -5..10): x = 100 + (X + 4) / 12 × 800 and y = 900 - (Y + 5) / 15 × 800 thousandths.
QColor colour_at(const QImage& image, double x, double y) {
    const double ux = 100 + (x + 4) / 12 * 800, uy = 900 - (y + 5) / 15 * 800;
    return image.pixelColor(static_cast<int>(ux / 1000 * image.width()), static_cast<int>(uy / 1000 * image.width()));
}

TEST(DrawKorjinskiCommand, FieldsAtTwentyFiveDegreesLieWhereTheLogKTablePutsThem) {
    const TempDir dir;
    const auto picture = dir / "k.png";
    const auto result = run(dir, "draw korjinski " + shell_quoted(one_analysis(dir)) + " --temperature 25 -o " +
                                     shell_quoted(picture));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_NE(result.errors.find("1 / 1"), std::string::npos) << result.errors;
    const QImage image(QString::fromStdString(picture.string()));
    ASSERT_FALSE(image.isNull());
    // At 25 °C with Log K+/H+ = -4: albite above N = -1.36, microcline below, kaolinite at low silica.
    EXPECT_EQ(colour_at(image, 6.5, 8.5), QColor(255, 217, 250));  // albite
    EXPECT_EQ(colour_at(image, 6.5, -3.5), QColor(217, 255, 255));  // microcline
    EXPECT_EQ(colour_at(image, -1.5, -3.5), QColor(150, 255, 217));  // kaolinite
    // The sample: 0.2 mmol/L silica (X = -3.699) and 1 mmol/L sodium at pH 7 (Y = 4), its symbol
    // on the kaolinite field.
    EXPECT_NE(colour_at(image, -3.699, 4), QColor(150, 255, 217));
    EXPECT_EQ(colour_at(image, -3.699, 5), QColor(150, 255, 217));
}

TEST(DrawKorjinskiCommand, AnotherMineralFileRatiosAndBoundsAreTaken) {
    const TempDir dir;
    const auto minerals = dir / "kor_quartz.txt";
    ASSERT_TRUE(write_text_lines(minerals, {"minéral\t(x)\tformule\tlgK(25)\tlgK(50)\tlgK(100)\tlgK(150)\tlgK(200)\tlgK(250)\tX\tY\tn",
                                            "quartz\tx\tSiO2\t-4,00\t-3.66\t-3.12\t-2.72\t-2.41\t-2.16\t\t\t1\t#  0#  0#255#"}));
    const auto picture = dir / "q.svg";
    const auto result = run(dir, "draw korjinski " + shell_quoted(one_analysis(dir)) + " --minerals " + shell_quoted(minerals) +
                                     " --y Ca --z Mg --z-value 2 --x-min -6 --x-max 0 -o " + shell_quoted(picture));
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::string svg = read_text(picture).value_or("");
    EXPECT_NE(svg.find("Log Ca++/H+²"), std::string::npos);
    EXPECT_NE(svg.find("Log Mg++/H+²=2"), std::string::npos);
    EXPECT_NE(svg.find("quartz"), std::string::npos);
    EXPECT_EQ(svg.find("albite"), std::string::npos);
}

TEST(DrawKorjinskiCommand, RefusalsSayWhatIsWrongAndWriteNoPicture) {
    struct Case {
        const char* options;
        int status;
        const char* message;
    };
    for (const auto& c : {Case{"--x Fe", 2, "unknown --x 'Fe'"}, Case{"--z-value quatre", 2, "--z-value 'quatre' is not a number"},
                          Case{"--resolution 0", 1, "0"}, Case{"--minerals MINERALS", 2, "MINERALS"},
                          Case{"--temperature 30", 105, "--temperature"}}) {
        const TempDir dir;
        const auto bad_minerals = dir / "kor_bad.txt";
        ASSERT_TRUE(write_text_lines(bad_minerals, {"Nom\tGroupe", "a\t1"}));
        std::string options = c.options;
        if (const auto at = options.find("MINERALS"); at != std::string::npos) options.replace(at, 8, shell_quoted(bad_minerals));
        const auto picture = dir / "refused.png";
        const auto result = run(dir, "draw korjinski " + shell_quoted(one_analysis(dir)) + " " + options + " -o " + shell_quoted(picture));
        EXPECT_EQ(result.status, c.status) << c.options << "\n" << result.errors;
        EXPECT_NE(result.errors.find(std::string(c.message) == "MINERALS" ? bad_minerals.string() : c.message), std::string::npos)
            << c.options << "\n" << result.errors;
        EXPECT_FALSE(std::filesystem::exists(picture)) << c.options;
    }
}

}  // namespace
}  // namespace quelvane
