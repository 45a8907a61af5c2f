// The Riverside/Wilcox window as the application opens it on the demo document: the button and the
// menu entry, the variants, picking a sample and painting a batch for the group window, a quality
// name moved through its grid, the picture saved, and the group style grids of the other diagrams
// left alone unless edited here.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "application_fixture.h"
#include "gui/analysis_table_view.h"
#include "gui/group_choice_window.h"
#include "gui/image_export_window.h"
#include "gui/riverside_window.h"
#include "gui/style_grid_editor.h"
#include "gui/ui_text_ids.h"
#include "independent_readers.h"

namespace quelvane {
namespace {

namespace ui = ui_text;
namespace readers = independent_readers;

// Fixture shared by every test below; each test calls open() first, so the demo document is loaded
// and the Riverside window is shown before any helper that reads settings or pixels is used.
class RiversideWindowTest : public ApplicationFixture {
protected:
    RiversideWindow& riverside() { return windows->riverside_window(); }
    RiversideSettings& settings() { return riverside().settings(); }
    QWidget* drawing() { return riverside().drawing_area(); }
    GroupChoiceWindow& group_window() { return windows->group_choice_window(); }
    void open() {
        start_on_demo();
        button(ui::button_riverside)->click();
        ASSERT_TRUE(riverside().isVisible());
    }
    // The sample drawn farthest from every other, so that a click or a dot there concerns it alone.
    RiversidePoint isolated_point() {
        // Picks the point whose squared distance to its nearest neighbour is largest, comparing
        // every pair; points with the same row are skipped, so a sample is never its own
        // neighbour. Squares are kept in long long so large unit offsets cannot overflow int. A
        // single point keeps nearest at the maximum and is chosen; on a tie the strict comparison
        // keeps the first; with no points a default-constructed RiversidePoint is returned.
        const auto& points = settings().points;
        RiversidePoint best_point;
        long long best = -1;
        for (const RiversidePoint& p : points) {
            long long nearest = std::numeric_limits<long long>::max();
            for (const RiversidePoint& other : points) {
                if (other.row == p.row) continue;
                const long long dx = p.x - other.x, dy = p.y - other.y;
                nearest = std::min(nearest, dx * dx + dy * dy);
            }
            if (nearest > best) best = nearest, best_point = p;
        }
        return best_point;
    }
    // Both coordinates are scaled with the drawing width, so one unit maps to the same number of
    // pixels on both axes.
    QPoint pixels_of(const RiversidePoint& p) {
        const int width = riverside().drawing_width();
        return {to_pixels(p.x, width), to_pixels(p.y, width)};
    }
    // processEvents lets the freshly shown group window settle before its grid is driven. Grid
    // rows are zero-based while groups start at 1, so group 12 selects row 11.
    void choose_group_in_window(int group) {
        ASSERT_TRUE(group_window().isVisible());
        QApplication::processEvents();
        group_window().grid()->setCurrentCell(group - 1, 0);
        group_window().button(QStringLiteral("Ok"))->click();
    }
    // Text records are joined one per line so that a test can search the whole picture for a
    // message with find.
    std::string texts_of_picture() {
        std::string all;
        for (const Record* r : riverside().screen_picture().records_of(RecordKind::text)) all += r->text + "\n";
        return all;
    }
};

// The demo document has 40 shown samples, and each of them must be drawn in the first pass.
TEST_F(RiversideWindowTest, ButtonAndMenuEntryOpenTheWilcoxDiagramOfEveryShownSample) {
    open();
    EXPECT_EQ(settings().variant, RiversideVariant::wilcox);
    EXPECT_EQ(riverside().last_pass().drawn, 40);
    EXPECT_EQ(settings().points.size(), 40u);
    EXPECT_EQ(riverside().windowTitle().toStdString(), state->message(ui::diagram_riverside_wilcox));
    EXPECT_NE(texts_of_picture().find(state->message(ui::riverside_quality_excellent)), std::string::npos);
    riverside().hide();
    QAction* entry = menu_entry(ui::menu_diagrams, ui::diagram_riverside_wilcox);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_TRUE(riverside().isVisible());
}

TEST_F(RiversideWindowTest, VariantsRedrawWithTheirQuantityAndClasses) {
    open();
    RiversidePanel& panel = riverside().settings_panel();
    // The variant buttons carry the enum value as their button id in the group.
    panel.variants()->button(static_cast<int>(RiversideVariant::riverside))->click();
    EXPECT_EQ(settings().quantity, SodiumQuantity::sar);
    EXPECT_NE(texts_of_picture().find(state->message(745)), std::string::npos) << "the sodium class names";
    // isVisibleTo is checked against the panel, so the result does not depend on whether the
    // window itself is on screen.
    EXPECT_FALSE(panel.quality_names()->isVisibleTo(&panel));

    panel.variants()->button(static_cast<int>(RiversideVariant::wilcox))->click();
    QComboBox* quantity = panel.quantity_list();
    quantity->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user choice, so the
    // signal is emitted by hand to reach the window's handler.
    emit quantity->activated(0);  // SAR is refused on the Wilcox diagram
    EXPECT_EQ(settings().quantity, SodiumQuantity::na_percent);
    EXPECT_EQ(quantity->currentIndex(), 1);
}

TEST_F(RiversideWindowTest, RightClickPicksTheSampleForTheGroupWindow) {
    open();
    const RiversidePoint p = isolated_point();
    // The (2, 1) pixel offset tests that a click near a dot, not just exactly on it, still finds
    // the sample; the isolated point keeps any other sample out of reach.
    click(drawing(), pixels_of(p) + QPoint(2, 1), Qt::RightButton);
    ASSERT_TRUE(group_window().isVisible());
    EXPECT_EQ(group_window().name_field().toStdString(), cell("Nom", p.row));
    // The table view's rows are zero-based and p.row is one-based, hence the + 1.
    EXPECT_EQ(window->table_view().currentIndex().row() + 1, p.row);
    choose_group_in_window(12);
    EXPECT_EQ(cell("Groupe", p.row), "12");
    EXPECT_TRUE(state->modified);

    // The group assignment is in the saved document.
    const auto document = home / std::string("riverside.qvl");
    ASSERT_TRUE(state->documents.write(document));
    // The cell is changed after writing, so finding "12" again after the read proves that the
    // value came from the file and not from the table.
    set_cell("Groupe", p.row, "1");
    ASSERT_TRUE(state->documents.read(document, DocumentReading::complete, TableMerge::replace));
    EXPECT_EQ(cell("Groupe", p.row), "12");
}

TEST_F(RiversideWindowTest, APaintedBatchSurvivesARedrawAndGoesToTheChosenGroup) {
    open();
    const RiversidePoint p = isolated_point();
    // The target group always differs from the sample's current one, so the assignment is visible
    // in the cell.
    const std::string chosen = cell("Groupe", p.row) == "5" ? "6" : "5";
    const QPoint at = pixels_of(p);
    // Ctrl with a right click paints the sample into a batch instead of opening the group window.
    click(drawing(), at, Qt::RightButton, Qt::ControlModifier);
    ASSERT_TRUE(riverside().batch_painted());
    // The pixel colour at the dot is recorded so that the redraw below can be checked against it.
    const QColor painted = riverside().image().pixelColor(at);
    // Shift + left click redraws: the dots stay while the batch is active.
    click(drawing(), QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(riverside().batch_painted());
    EXPECT_EQ(riverside().image().pixelColor(at), painted);

    click(drawing(), at, Qt::RightButton);
    // With a batch painted, the group window's number field shows a message rather than the
    // sample's own group.
    EXPECT_EQ(group_window().number_field().toStdString(), state->message(549));
    choose_group_in_window(std::stoi(chosen));
    EXPECT_EQ(cell("Groupe", p.row), chosen);
    // Once the batch has been assigned to a group, it is no longer painted.
    EXPECT_FALSE(riverside().batch_painted());
}

TEST_F(RiversideWindowTest, AQualityNameMovesWhereItsGridPutsIt) {
    open();
    const std::string name = state->message(ui::riverside_quality_excellent);
    // Gives the anchor point of the first text record whose text is the quality name, or nothing
    // if the name is not drawn.
    const auto position = [&]() -> std::optional<Point> {
        for (const Record* r : riverside().screen_picture().records_of(RecordKind::text))
            if (r->text == name) return r->points[0];
        return std::nullopt;
    };
    const auto before = position();
    ASSERT_TRUE(before);
    QTableWidget* names = riverside().settings_panel().quality_names();
    names->item(0, 2)->setText(QStringLiteral("1959"));  // X: 209 → 1 959 µS/cm, 350 units right
    // The settings grid is addressed as (column, row) with a header row, so widget item (0, 2) is
    // stored as grid cell (2, 1).
    EXPECT_EQ(settings().quality_names.cell(2, 1), "1959");
    const auto after = position();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->y, before->y);
    // The label moves only along x; a two-pixel tolerance absorbs rounding in the unit-to-pixel
    // conversion.
    EXPECT_NEAR(after->x - before->x, to_pixels(350, riverside().drawing_width()), 2);
}

TEST_F(RiversideWindowTest, TheLegendMovesWhereItIsDropped) {
    open();
    riverside().set_mouse_mode(RiversidePanel::MouseMode::legend);
    const int width = riverside().drawing_width();
    // The drop point is given in drawing units and converted to pixels; the press starts 30 pixels
    // up and to the left of it, so the release alone decides where the legend lands.
    const QPoint drop(to_pixels(600, width), to_pixels(150, width));
    send_mouse(drawing(), QEvent::MouseButtonPress, drop - QPoint(30, 30), Qt::LeftButton);
    send_mouse(drawing(), QEvent::MouseButtonRelease, drop, Qt::LeftButton);
    // The legend position is stored in units, and one unit of slack covers pixel rounding.
    EXPECT_NEAR(settings().legend_x, 600, 1);
    EXPECT_NEAR(settings().legend_y, 150, 1);
}

TEST_F(RiversideWindowTest, ThePictureIsSavedAndReadBack) {
    open();
    // The chosen file name has a different extension, and the export is expected to write
    // irrigation.bmp next to it.
    desktop.files = {home.path() / "irrigation.chosen"};
    button_in(riverside(), ui::diagram_save_picture)->click();
    ImageExportWindow& exporter = windows->image_export_window();
    ASSERT_TRUE(exporter.isVisible());
    exporter.select_format(PictureFormat::bmp);
    exporter.findChild<QPushButton*>("ok")->click();
    const auto file = home.path() / "irrigation.bmp";
    ASSERT_TRUE(std::filesystem::exists(file));
    QImage picture = readers::read_back(file, ".bmp", home.path());
    if (picture.isNull()) picture.load(QString::fromStdString(file.string()));  // ImageMagick is missing
    ASSERT_FALSE(picture.isNull());
    // The y axis runs up the left of the frame at x = 200 units: not white at mid-height.
    EXPECT_NE(picture.pixelColor(picture.width() / 5, picture.height() / 2), QColor(Qt::white));
    press_key(&riverside(), Qt::Key_Escape);
    EXPECT_FALSE(riverside().isVisible());
    // Closing with Escape leaves the shared drawing width at its default.
    EXPECT_EQ(windows->drawing_sizes().width, windows->drawing_sizes().default_width);
}

TEST_F(RiversideWindowTest, LeavingCopiesTheStyleGridOnlyWhenItWasEditedHere) {
    open();
    // The column index found in the XY grid is reused for the Piper grid, so both grids have that
    // column in the same place.
    const int size = state->xy.style_grid.find_column("Taille");
    // The other diagrams' grids change while this window's copy does not follow.
    state->piper.style_grid.set_cell(size, 1, "17");
    state->xy.style_grid.set_cell(size, 1, "17");
    press_key(&riverside(), Qt::Key_Escape);
    // Nothing was typed in this window's grid, so closing it leaves the other diagrams' value of
    // 17 in place.
    EXPECT_EQ(state->piper.style_grid.cell(size, 1), "17");
    EXPECT_EQ(state->xy.style_grid.cell(size, 1), "17");

    // Opened again, it starts from them; a cell typed here goes to both.
    button(ui::button_riverside)->click();
    EXPECT_EQ(settings().style_grid.cell(size, 1), "17");
    // Editor row 0 is grid row 1, the first data row, matching the cell checked afterwards.
    riverside().style_grid_editor().item(0, size)->setText(QStringLiteral("11"));
    press_key(&riverside(), Qt::Key_Escape);
    EXPECT_EQ(state->piper.style_grid.cell(size, 1), "11");
    EXPECT_EQ(state->xy.style_grid.cell(size, 1), "11");
}

}  // namespace
}  // namespace quelvane
