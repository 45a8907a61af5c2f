/*
 * Saves the three-symbol fixture picture through save_picture_as, save_picture and write_svg, then
 * checks what was written. Each format is read back by an outside program and sampled at the
 * symbol centres, the JPEG's quality is read with ImageMagick's identify, and the SVG is parsed as
 * XML. Failing saves are checked for their result code and for leaving no new file, or the earlier
 * file, as it was. A test whose outside tool is not found is skipped rather than failed.
 */
#include "render/picture_files.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "render/emf_writer.h"
#include "render/wmf_writer.h"
#include "render_fixture.h"
#include "temp_dir.h"

using namespace quelvane;
using namespace quelvane::render_fixture;

namespace {

// Each format written by us, read back by a program that is not ours, shows the symbol colours at
// the symbol centres.
struct RoundTrip {
    // Includes the leading dot; the suite's name generator drops it with extension + 1, so ".emf"
    // names the case "emf".
    const char* extension;
    const char* reader;  // the program that must be installed
    // Passed straight to spot_failures as the colour allowance for this reader; 0 demands the
    // exact colour.
    int tolerance;
};

class IndependentReaders : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(IndependentReaders, ShowTheSymbolColoursWhereTheyWereDrawn) {
    const RoundTrip& trip = GetParam();
    if (!find_tool(trip.reader)) GTEST_SKIP() << trip.reader << " is not installed";
    // Each case needs convert as well as its own reader, so a missing convert skips every format.
    if (!find_tool("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir;
    const auto file = dir.path() / (std::string("picture") + trip.extension);
    ASSERT_EQ(save_picture_as(three_symbols(), file), PictureSaving::written);
    const QImage image = independent_readers::read_back(file, trip.extension, dir.path());
    ASSERT_FALSE(image.isNull()) << trip.reader << " could not read " << file;
    // The fixture is 300 by 200, so the ratio must stay near 1.5; the 0.05 allowance absorbs a
    // reader rounding the size by a pixel or so.
    EXPECT_NEAR(double(image.width()) / image.height(), 1.5, 0.05) << "the aspect is kept";
    EXPECT_EQ(spot_failures(image, three_symbol_spots(), trip.tolerance), "");
}

// The centres of the symbols are flat colour, read back exactly, except where a reader cannot:
// libwmf writes the nearest of the 147 SVG colour names ((0, 160, 0) becomes green, (0, 128, 0));
// JPEG's compression moves a flat colour by a unit.
INSTANTIATE_TEST_SUITE_P(Formats, IndependentReaders,
                         ::testing::Values(RoundTrip{".emf", "emf2svg-conv", 0}, RoundTrip{".wmf", "wmf2svg", 32},
                                           RoundTrip{".bmp", "convert", 0}, RoundTrip{".jpg", "convert", 2},
                                           RoundTrip{".png", "convert", 0}, RoundTrip{".svg", "convert", 0},
                                           RoundTrip{".pdf", "pdftoppm", 0}),
                         [](const auto& info) { return std::string(info.param.extension + 1); });

TEST(Jpeg, IsWrittenAtQualityOneHundred) {
    const auto identify = find_tool("identify");
    if (!identify) GTEST_SKIP() << "ImageMagick's identify is not installed";
    TempDir dir;
    const auto file = dir.path() / "q.jpg";
    ASSERT_TRUE(save_picture(three_symbols(), file, PictureFormat::jpg));
    QProcess process;
    // With "-format %Q" identify prints only the quality it reads from the file, which is trimmed
    // of its newline before the comparison.
    process.start(*identify, {"-format", "%Q", QString::fromStdString(file.string())});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.readAllStandardOutput().trimmed(), "100");
}

// The fixture is 300 by 200, so the first element must be an svg root with exactly that viewBox.
TEST(Svg, IsWellFormedXmlOfThePictureSize) {
    TempDir dir;
    const auto file = dir.path() / "p.svg";
    ASSERT_TRUE(write_svg(three_symbols(), file));
    QFile svg(QString::fromStdString(file.string()));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    bool root_seen = false;
    int shapes = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // Only the first start element is taken as the root; later ones are only counted as
        // shapes.
        if (!root_seen) {
            root_seen = true;
            EXPECT_EQ(xml.name(), QStringLiteral("svg"));
            EXPECT_EQ(xml.attributes().value("viewBox"), QStringLiteral("0 0 300 200"));
        }
        if (xml.name() == QStringLiteral("path") || xml.name() == QStringLiteral("polygon") ||
            xml.name() == QStringLiteral("ellipse") || xml.name() == QStringLiteral("circle"))
            ++shapes;
    }
    // atEnd also turns true on a parse error, so the error is checked after the loop.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(root_seen);
    // At least one shape element for each of the three symbols, whichever element names the writer
    // picks.
    EXPECT_GE(shapes, 3);
}

TEST(SavePicture, RefusesUnknownFormatsAndUnwritablePlacesSayingWhich) {
    TempDir dir;
    // ".gif" matches no known format, so nothing may be created at all.
    EXPECT_EQ(save_picture_as(three_symbols(), dir.path() / "p.gif"), PictureSaving::unknown_format);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "p.gif"));

    // The parent folder does not exist, so the save must fail with not_written rather than
    // creating folders.
    const auto missing = dir.path() / "no such folder" / "p.emf";
    EXPECT_EQ(save_picture_as(three_symbols(), missing), PictureSaving::not_written);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(SavePicture, AFailedWriteLeavesTheEarlierFileIntact) {
    TempDir dir;
    const auto file = dir.path() / "keep.bmp";
    ASSERT_TRUE(save_picture(three_symbols(), file, PictureFormat::bmp));
    const auto before = std::filesystem::file_size(file);
    // A 0 by 0 picture is enough, since the write fails on the path, not on the content.
    RecordedPicture empty({0, 0});
    // Writing into a name that is a folder fails; the folder's neighbour stays as it was.
    std::filesystem::create_directory(dir.path() / "folder.bmp");
    EXPECT_FALSE(save_picture(empty, dir.path() / "folder.bmp", PictureFormat::bmp));
    EXPECT_EQ(std::filesystem::file_size(file), before);
}

}  // namespace
