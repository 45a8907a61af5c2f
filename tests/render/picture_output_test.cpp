/*
 * Checks the two other ways a picture leaves the program. picture_mime_data must carry a 300 by
 * 200 bitmap whose fixture spots match exactly, together with enhanced metafile bytes under
 * emf_mime_type. print_picture to a PDF printer must shift the drawing down by the print offset,
 * which is checked by rasterising the PDF with pdftoppm and sampling where the symbol should and
 * should not be.
 */
#include "render/picture_output.h"

#include <QImage>
#include <gtest/gtest.h>

#include "diagrams/drawing_layer.h"
#include "diagrams/symbols.h"
#include "render_fixture.h"
#include "temp_dir.h"

using namespace quelvane;
using namespace quelvane::render_fixture;

namespace {

TEST(Clipboard, CarriesTheBitmapAndTheEnhancedMetafile) {
    const auto data = picture_mime_data(three_symbols());
    ASSERT_TRUE(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_EQ(spot_failures(image, three_symbol_spots(), 0), "");
    const QByteArray emf = data->data(emf_mime_type);
    // Long enough for the four signature bytes at offset 40 to be read.
    ASSERT_GE(emf.size(), 108);
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
}

TEST(Printing, ThePageLayoutIsMovedDownByThePrintOffset) {
    const auto pdftoppm = find_tool("pdftoppm");
    if (!pdftoppm) GTEST_SKIP() << "pdftoppm is not installed";
    TempDir dir;
    const auto pdf = dir.path() / "printed.pdf";
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    const Size page = printable_size(printer);
    ASSERT_GT(page.width, 0);

    // A red symbol at (500, 100) diagram units lands at y = 100 + 150 on paper.
    RecordedPicture picture(page);
    // print_offset asks the pass to shift the layout down; pass->at and pass->px turn diagram
    // units into picture coordinates, so the symbol's place and radius follow the pass's scale.
    const auto pass = begin_pass(picture, OutputMode::print, page.width, page.height, {.print_offset = true});
    draw_sample_symbol(picture, pass->at(500, 100),
                       {.radius = pass->px(30), .sides = 4, .opaque = true, .fill = {255, 0, 0}});
    ASSERT_TRUE(print_picture(printer, picture));

    const auto stem = dir.path() / "printed";
    // At 36 dpi an A4 page comes out near 298 pixels wide; -singlefile writes stem.png rather than
    // numbered pages.
    ASSERT_TRUE(run_tool(*pdftoppm, {"-r", "36", "-png", "-singlefile", QString::fromStdString(pdf.string()),
                                     QString::fromStdString(stem.string())}));
    const QImage image(QString::fromStdString(stem.string() + ".png"));
    ASSERT_FALSE(image.isNull());
    // Fractions of the page width: x = 0.5, y = 0.25 (the offset), not 0.1 (no offset).
    const double unit = image.width() / 1000.0;
    // Converts y = 250 units to a fraction of the image height; at 298 pixels wide, 250 units is
    // about 74 pixels down.
    const Spot moved{0.5, 250 * unit / image.height(), {255, 0, 0}};
    // Where the symbol would be without the offset; it must still be white.
    const Spot not_there{0.5, 100 * unit / image.height(), white};
    EXPECT_EQ(spot_failures(image, {moved, not_there}, 0), "");
}

}  // namespace
