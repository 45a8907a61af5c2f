// quelvane-cli draw, run as a user runs it: every diagram to every picture format, read back by
// programs that are not ours; the document's settings and the options; refusals.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "cli_run.h"
#include "independent_readers.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

namespace readers = independent_readers;

// One analysis in every selection: Ca 2, Mg 2 | HCO3 2 meq/L (40.1, 24.3 and 122 mg/L). An
// import leaves the selection columns to the user, so the table goes into a document as it stands.
std::filesystem::path one_analysis(const TempDir& dir) {
    const auto document = dir / "one.qvl";
    EXPECT_TRUE(write_text_lines(dir / "one.txt", {"Nom\tSchoeller\tStiff\tCa\tMg\tHCO3", "Source\t1\t1\t40.1\t24.3\t122"}));
    EXPECT_EQ(run(dir, "convert " + shell_quoted(dir / "one.txt") + " -o " + shell_quoted(document)).status, 0);
    return document;
}

// Where a colour must be found again: a point as a fraction of the picture's width and height,
// and how many pixels around it may hold it (a thin line lands a pixel or two away once a reader
// has turned the picture into its own vectors). `line`: the colour is a line's, not a fill's.
struct Spot {
    double fx, fy;
    Rgb colour;
    int radius = 0;
    bool line = false;
};

// The 100 % pictures: square ones 1502 × 1502, A4 ones 1039 × 1502, so that their page is
// ToUnits(1502) = 1445 units long.
Spot square_spot(int x, int y, Rgb colour) { return {x / 1000.0, y / 1000.0, colour}; }
Spot a4_spot(int x, int y, Rgb colour) { return {x / 1000.0, y * 1039.0 / 1000.0 / 1502.0, colour}; }

struct DiagramCase {
    const char* command;
    std::vector<Spot> spots;
};

const std::vector<DiagramCase>& diagram_cases() {
    static const std::vector<DiagramCase> cases = {
        // Ca and Mg both at 2 meq/L: the slot 1 line runs level from (140, 461) to (220, 461).
        {"schoeller", {{0.18, 0.461, {152, 60, 3}, 3, true}, square_spot(900, 900, white)}},
        // One polygon 100 units high in the middle of the page: top (1445 − 100) div 2 = 672, the Ca
        // row at 732; its fill between the graduations of 1 and 1.5 meq/L left of the axis.
        {"stiff", {a4_spot(462, 740, {128, 255, 255}), a4_spot(900, 1300, white)}},
        // Ca and Mg half and half: Ca from 350 to 500 on 672..692; alkalinity alone below it.
        {"stabler", {a4_spot(425, 682, {0, 128, 0}), a4_spot(550, 702, {255, 0, 255}), a4_spot(900, 1300, white)}},
        // Squared paper, q = ToPixels(60) div 3 = 20 pixels: the bold bottom line 200 pixels above
        // the foot of the 1502-pixel picture, 12 pixels thick, between two thin verticals at 300 and 320.
        {"graph-paper --pattern quadrille --spacing 60 --pen-width 6",
         {{310.0 / 1039, 1302.0 / 1502, navy, 0, true}, {310.0 / 1039, 1290.0 / 1502, white}}},
    };
    return cases;
}

struct Format {
    const char* extension;
    int tolerance;
    // libwmf frames the picture round what is drawn, so a page left unpainted loses its margins:
    // only whether each colour is there can be checked.
    bool framed_round_the_drawing = false;
    // emf2svg 1.1 draws every EMR_CREATEPEN pen one pixel wide, on a pixel edge: a line comes
    // back over two rows, half its colour and half white.
    bool pens_one_pixel_wide = false;
};
// Flat colours come back exactly, except where a reader cannot: libwmf writes the nearest of the
// 147 SVG colour names ((128, 255, 255) becomes aquamarine, 43 units of blue away); JPEG's
// compression moves colours near the edge of a line by a few units; a half-covered pixel is
// rounded by a unit or two either way.
const Format formats[] = {{".emf", 12, false, true}, {".wmf", 48, true, false}, {".bmp", 0}, {".jpg", 12},
                          {".png", 0},               {".svg", 0},                {".pdf", 0}};

// The Stiff and Stabler pages leave their background unpainted: a reader shows it transparent,
// which is white paper.
QImage on_white(const QImage& image) {
    QImage paper(image.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, image);
    return paper;
}

bool holds(const QImage& image, Rgb colour, int tolerance) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (readers::near(image.pixel(x, y), colour, tolerance)) return true;
    return false;
}

std::string spot_failures(const QImage& image, const std::vector<Spot>& spots, const Format& format) {
    std::string failures;
    for (const Spot& spot : spots) {
        Rgb colour = spot.colour;
        if (spot.line && format.pens_one_pixel_wide)
            colour = {static_cast<std::uint8_t>((colour.r + 255) / 2), static_cast<std::uint8_t>((colour.g + 255) / 2),
                      static_cast<std::uint8_t>((colour.b + 255) / 2)};
        if (format.framed_round_the_drawing) {
            if (!holds(image, colour, format.tolerance))
                failures += "no " + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b) + "; ";
            continue;
        }
        const int x = static_cast<int>(spot.fx * image.width()), y = static_cast<int>(spot.fy * image.height());
        bool found = false;
        for (int dy = -spot.radius; dy <= spot.radius && !found; ++dy)
            for (int dx = -spot.radius; dx <= spot.radius && !found; ++dx)
                found = image.valid(x + dx, y + dy) && readers::near(image.pixel(x + dx, y + dy), colour, format.tolerance);
        if (found) continue;
        const QRgb pixel = image.pixel(x, y);
        failures += "at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(qRed(pixel)) + "," +
                    std::to_string(qGreen(pixel)) + "," + std::to_string(qBlue(pixel)) + "; ";
    }
    return failures;
}

TEST(DrawCommand, EveryDiagramInEveryFormatIsReadBackByAnotherProgram) {
    if (!readers::find_tool("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir;
    const auto input = one_analysis(dir);
    for (const DiagramCase& diagram : diagram_cases()) {
        for (const Format& format : formats) {
            const std::string reader = readers::reader_of(format.extension);
            if (!readers::find_tool(reader.c_str())) {
                ADD_FAILURE() << reader << " is not installed (scripts/install-deps.sh lists it)";
                continue;
            }
            const auto picture = dir / (std::string("picture") + format.extension);
            const auto r = run(dir, std::string("draw ") + diagram.command + " " + shell_quoted(input) + " -o " +
                                        shell_quoted(picture));
            ASSERT_EQ(r.status, 0) << diagram.command << format.extension << '\n' << r.errors;
            const QImage image = on_white(readers::read_back(picture, format.extension, dir.path()));
            ASSERT_FALSE(image.isNull()) << reader << " could not read the " << diagram.command << format.extension;
            EXPECT_EQ(spot_failures(image, diagram.spots, format), "") << diagram.command << format.extension;
        }
    }
}

TEST(DrawCommand, TheDocumentsSettingsStandUnlessAnOptionChangesThem) {
    TempDir dir;
    std::filesystem::copy_file(one_analysis(dir), dir / "doc.qvl");
    // The document's Schoeller title, as the window would have saved it.
    auto lines = read_text_lines(dir / "doc.qvl").value();
    const auto section = std::find(lines.begin(), lines.end(), "~SCHOELLER");
    ASSERT_NE(section, lines.end());
    *(section + 2) = "Vallée du Doubs";
    ASSERT_TRUE(write_text_lines(dir / "doc.qvl", lines));

    const auto svg_text = [&](const std::string& options) {
        const auto r = run(dir, "draw schoeller " + shell_quoted(dir / "doc.qvl") + " -o " + shell_quoted(dir / "s.svg") +
                                    " " + options);
        EXPECT_EQ(r.status, 0) << r.errors;
        return read_text(dir / "s.svg").value_or("");
    };
    EXPECT_NE(svg_text("").find("Vallée du Doubs"), std::string::npos);
    const std::string titled = svg_text("--title Loue");
    EXPECT_EQ(titled.find("Vallée du Doubs"), std::string::npos);
    EXPECT_NE(titled.find(">Loue<"), std::string::npos);
    EXPECT_EQ(svg_text("--no-title").find("Vallée du Doubs"), std::string::npos);
}

TEST(DrawCommand, RefusesWhatCannotBeDrawnWithAReasonAndWritesNothing) {
    TempDir dir;
    const auto input = one_analysis(dir);
    struct Case {
        std::string arguments;
        int status;
        std::string reason;
    };
    const Case cases[] = {
        {"schoeller --min 0", 1, "0 < Min. < Max."},
        {"schoeller --max 0,0001", 1, "0 < Min. < Max."},
        {"stiff --max 0", 1, "Max et Pas doivent être positifs"},
        {"stiff --step 0,00001", 1, "Max et Pas doivent être positifs"},
        {"stiff --spacing 0", 1, "distance entre polygones"},
        {"stabler --height 0", 1, "hauteur d'un élément"},
        {"graph-paper --pattern quadrille --spacing 1", 1, "Interligne trop petit"},
        {"stiff --labels numéro", 2, "unknown --labels 'numéro'"},
        {"stiff --page a3", 2, "unknown --page 'a3'"},
        {"graph-paper --pattern pois", 2, "unknown --pattern 'pois'"},
        {"piper --colour rose", 2, "unknown --colour 'rose'"},
    };
    for (const Case& c : cases) {
        const auto out = dir / "refused.png";
        const auto r = run(dir, "draw " + c.arguments + " " + shell_quoted(input) + " -o " + shell_quoted(out));
        EXPECT_EQ(r.status, c.status) << c.arguments << '\n' << r.errors;
        EXPECT_NE(r.errors.find(c.reason), std::string::npos) << c.arguments << '\n' << r.errors;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.arguments;
    }
    const auto gif = run(dir, "draw stiff " + shell_quoted(input) + " -o " + shell_quoted(dir / "p.gif"));
    EXPECT_EQ(gif.status, 1);
    EXPECT_NE(gif.errors.find("p.gif"), std::string::npos) << gif.errors;
}

TEST(DrawCommand, AnalysesWithoutNumbersGiveTheScaleAndSaySo) {
    TempDir dir;
    ASSERT_TRUE(write_text_lines(dir / "in.txt", {"Nom\tCa\tHCO3", "Source\t40.1\t122"}));
    const std::pair<const char*, const char*> cases[] = {{"stiff", "tracer les polygones"},
                                                         {"stabler", "diagramme de Stabler"}};
    for (const auto& [diagram, reason] : cases) {
        const auto out = dir / (std::string(diagram) + ".png");
        const auto r = run(dir, std::string("draw ") + diagram + " " + shell_quoted(dir / "in.txt") + " -o " + shell_quoted(out));
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_NE(r.errors.find(reason), std::string::npos) << r.errors;
        EXPECT_TRUE(std::filesystem::exists(out));
    }
}

TEST(DrawCommand, PiperAndTernaryStillDrawFromTheSameCommand) {
    TempDir dir;
    const auto input = one_analysis(dir);
    for (const char* diagram : {"piper --view cations", "ternary"}) {
        const auto out = dir / "p.png";
        std::filesystem::remove(out);
        const auto r = run(dir, std::string("draw ") + diagram + " " + shell_quoted(input) + " -o " + shell_quoted(out));
        EXPECT_EQ(r.status, 0) << diagram << '\n' << r.errors;
        EXPECT_EQ(QImage(QString::fromStdString(out.string())).size(), QSize(1502, 1502)) << diagram;
    }
}

}  // namespace
}  // namespace quelvane
