// The SVG files of quelvane-cli draw, drawn by librsvg (a reader that is not ours), show the same
// picture as the raster replay of the same diagram: every line, symbol, fill and text where the
// PNG of that diagram has it.

#include <gtest/gtest.h>

#include <QImage>

#include "cli_run.h"
#include "independent_readers.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

namespace readers = independent_readers;

// Six waters of every facies, each numbered for the Schoeller and Stiff diagrams and labelled in
// the Piper diagram, with names a user may type (markup characters, accents).
std::filesystem::path six_waters(const TempDir& dir) {
    const auto table = dir / "waters.txt";
    EXPECT_TRUE(write_text_lines(
        table, {"Nom\tGroupe\tPiper\tSchoeller\tStiff\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4\tNO3",
                "Source de la Loue\t1\tCAL\t1\t1\t98\t6.5\t4.8\t1.1\t309\t8.5\t12\t9.5",
                "Puits <3> & \"Moulin\"\t2\tCAL\t2\t2\t45\t12\t30\t3\t150\t40\t35\t20",
                "Étang l'Aïe ]]>\t3\tCAL\t3\t3\t200\t60\t40\t5\t250\t60\t500\t4",
                "Forage Saint-Émilion\t4\tCAL\t4\t4\t20\t8\t150\t6\t300\t120\t30\t1",
                "Source thermale\t5\tCAL\t5\t5\t150\t40\t400\t30\t900\t500\t200\t0.5",
                "Rivière\t6\tCAL\t6\t6\t60\t10\t15\t2\t180\t25\t40\t12"}));
    const auto document = dir / "waters.qvl";
    EXPECT_EQ(run(dir, "convert " + shell_quoted(table) + " -o " + shell_quoted(document)).status, 0);
    return document;
}

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Of the pixels of `a` that are not paper, the fraction whose colour `b` has nowhere within a
// pixel of the same place. The readers smooth the edges of slanted lines and of letters in their
// own way: a colour a pixel away, or half-way between a line and the paper, is the same drawing.
double unmatched_ink(const QImage& a, const QImage& b) {
    constexpr int tolerance = 128;
    long ink = 0, unmatched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pixel = a.pixel(x, y);
            if (near(pixel, qRgb(255, 255, 255), 8)) continue;
            ++ink;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = b.valid(x + dx, y + dy) && near(b.pixel(x + dx, y + dy), pixel, tolerance);
            if (!found) ++unmatched;
        }
    return ink ? double(unmatched) / double(ink) : 1.0;
}

class SvgAgainstRaster : public ::testing::TestWithParam<const char*> {};

TEST_P(SvgAgainstRaster, LibrsvgDrawsWhatTheRasterReplayDraws) {
    const auto rsvg = readers::find_tool("rsvg-convert");
    if (!rsvg) GTEST_SKIP() << "librsvg's rsvg-convert is not installed (scripts/install-deps.sh lists it)";
    TempDir dir;
    const auto input = six_waters(dir);
    const std::string command = std::string("draw ") + GetParam() + " " + shell_quoted(input) + " -o ";
    for (const char* extension : {".png", ".svg"}) {
        const auto r = run(dir, command + shell_quoted(dir / (std::string("picture") + extension)));
        ASSERT_EQ(r.status, 0) << extension << '\n' << r.errors;
    }
    const auto drawn = dir / "by_rsvg.png";
    ASSERT_TRUE(readers::run_tool(*rsvg, {"-b", "white", "-o", QString::fromStdString(drawn.string()),
                                          QString::fromStdString((dir / "picture.svg").string())}));
    const QImage raster(QString::fromStdString((dir / "picture.png").string()));
    const QImage svg(QString::fromStdString(drawn.string()));
    ASSERT_FALSE(raster.isNull());
    ASSERT_EQ(svg.size(), raster.size()) << "the picture's size";
    EXPECT_LT(unmatched_ink(raster, svg), 0.01) << "the raster's ink missing from the SVG";
    EXPECT_LT(unmatched_ink(svg, raster), 0.01) << "ink of the SVG the raster does not have";
}

// The Piper diagram with a label on every point stands for the diagrams heavy with text: three
// turned axis titles, graduations, legend and the eighteen labels on their boxes.
INSTANTIATE_TEST_SUITE_P(Diagrams, SvgAgainstRaster, ::testing::Values("piper", "schoeller", "stiff", "stabler"));

}  // namespace
}  // namespace quelvane
