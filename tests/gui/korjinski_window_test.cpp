// The Korjinski window as the application opens it on the demo document: the button and the menu
// entry, the mineral table sorted by its headings, "(x)" toggled and a field colour chosen, the
// mineral file saved and loaded again (a file of another kind refused), the arrows and Ctrl +
// arrows, the Z value steps, a mineral name placed by a right click, the two-point read-out and
// the picture exported.

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "application_fixture.h"
#include "diagrams/korjinski_file.h"
#include "exchange/document_safety_copy.h"
#include "gui/image_export_window.h"
#include "gui/korjinski_panel.h"
#include "gui/korjinski_window.h"
#include "gui/mineral_table.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

namespace ui = ui_text;

class KorjinskiWindowTest : public ApplicationFixture {
protected:
    KorjinskiWindow& korjinski() { return windows->korjinski_window(); }
    KorjinskiPanel& panel() { return korjinski().settings_panel(); }
    MineralTable& table() { return panel().mineral_table(); }
    // Grid row r holds the mineral of table row r - 1 and of field_colours[r - 1] until a sort
    // reorders the rows, which is how colour_of and the row constants below index them.
    const Grid& minerals() { return korjinski().settings().minerals; }
    // Each test begins here, so the demo document is loaded and the Korjinski window is shown
    // before any helper reads its settings.
    void open() {
        start_on_demo();
        button(ui::button_korjinski)->click();
        ASSERT_TRUE(korjinski().isVisible());
    }
    // Row 1 of the axis grid is the x axis and row 2 the y axis, as pixel_of reads them; the table
    // shows grid row r at item row r - 1.
    std::string axis(int column, int row) { return std::string(korjinski().settings().axis_grid.cell(column, row)); }
    // Only a whole text record counts: drawn_text("-2") is true for a record "-2" but not for one
    // reading "-2.5".
    bool drawn_text(std::string_view text) const {
        const auto texts = windows->korjinski_window().screen_picture().records_of(RecordKind::text);
        return std::any_of(texts.begin(), texts.end(), [&](const Record* r) { return r->text == text; });
    }
    // A mouse event on a cell of the mineral table; a double click comes after a first click.
    void on_cell(QEvent::Type type, int row, int column, Qt::MouseButton button) {
        const QRect cell = table().visualRect(table().model()->index(row, column));
        // Qt delivers a double click as press, release, double click, release, so a full first
        // click is sent before the double-click event and a release after it.
        if (type == QEvent::MouseButtonDblClick) click(table().viewport(), cell.center(), button);
        send_mouse(table().viewport(), type, cell.center(), button);
        if (type == QEvent::MouseButtonDblClick) send_mouse(table().viewport(), QEvent::MouseButtonRelease, cell.center(), button);
    }
    void click_heading(int column) {
        QHeaderView* header = table().horizontalHeader();
        // The middle of the heading's section, in the header viewport's coordinates;
        // sectionViewportPosition already accounts for any horizontal scroll.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        click(header->viewport(), at, Qt::LeftButton);
    }
    // The drawing's pixel of a data point of the axis window.
    QPoint pixel_of(double x, double y) {
        const KorjinskiSettings& s = korjinski().settings();
        // Frame units grow rightwards from the left edge of the frame by the axis offset of x.
        const int units_x = korjinski_frame_left + korjinski_axis(s.axis_grid, 1).offset(x);
        // Screen y grows downwards, so the y offset is taken away from the frame's bottom edge.
        const int units_y = korjinski_frame_bottom - korjinski_axis(s.axis_grid, 2).offset(y);
        const int width = korjinski().drawing_width();
        // to_pixels scales frame units to the current drawing width, so the point follows any
        // zoom.
        return {to_pixels(units_x, width) + 1, to_pixels(units_y, width) + 1};
    }
};

TEST_F(KorjinskiWindowTest, TheButtonAndTheMenuEntryOpenTheWindowAfterTheAutomaticBackUp) {
    open();
    // While the Korjinski window is open the main window is disabled, and the safety copy of the
    // document already exists.
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(safety_copy_path(state->paths.application_directory())));
    // The default title ends with the demo's temperature, and the Log K+/H+ label shows the z
    // value -4; z_plus later moves it to -3.9.
    EXPECT_TRUE(drawn_text(state->message(ui::korjinski_title_default) + " 100 °C"));
    EXPECT_TRUE(drawn_text("Log K+/H+=-4"));
    EXPECT_EQ(korjinski().windowTitle().toStdString(), state->message(ui::diagram_korjinski));
    // Escape only hides the window, so the menu entry can show the same window again.
    press_key(&korjinski(), Qt::Key_Escape);
    EXPECT_FALSE(korjinski().isVisible());
    QAction* entry = menu_entry(ui::menu_diagrams, ui::diagram_korjinski);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_TRUE(korjinski().isVisible());
}

TEST_F(KorjinskiWindowTest, HeadingClicksSortUpThenDownAndTheColoursFollow) {
    open();
    // Looks a mineral up by name in the settings grid and returns its field colour, or a default
    // Rgb when the name is absent.
    const auto colour_of = [&](std::string_view name) {
        for (int r = 1; r < minerals().row_count(); ++r)
            if (minerals().cell(mineral_name_column, r) == name) return korjinski().settings().field_colours[static_cast<std::size_t>(r - 1)];
        return Rgb{};
    };
    const Rgb albite = colour_of("albite");
    // The first click sorts the names upwards, bringing albite to the top, and the colour cell of
    // that row must be albite's colour, not the colour of whatever row it replaced.
    click_heading(mineral_name_column);
    EXPECT_EQ(table().item(0, mineral_name_column)->text(), QStringLiteral("albite"));
    EXPECT_EQ(table().item(0, mineral_flag_column)->background().color(), QColor(albite.r, albite.g, albite.b));
    click_heading(mineral_name_column);
    EXPECT_EQ(table().item(0, mineral_name_column)->text(), QStringLiteral("zoïsite"));
    // The descending sort leaves albite's colour unchanged in the settings, so colours travel with
    // their minerals.
    EXPECT_EQ(colour_of("albite"), albite);
    click_heading(mineral_first_log_k_column);
    // Sorting by a log K column reorders the settings grid itself, not only the view: muscovite
    // becomes grid row 1.
    EXPECT_EQ(minerals().cell(mineral_name_column, 1), "muscovite");
}

TEST_F(KorjinskiWindowTest, DoubleClickTogglesAMineralAndRightClickChoosesItsColour) {
    open();
    const int diaspore = 0;  // table row of grid row 1
    // An unticked flag may be blank or spaces, hence the trim.
    ASSERT_EQ(trim(minerals().cell(mineral_flag_column, 1)), "");
    on_cell(QEvent::MouseButtonDblClick, diaspore, mineral_flag_column, Qt::LeftButton);
    EXPECT_EQ(minerals().cell(mineral_flag_column, 1), "x");
    EXPECT_EQ(table().item(diaspore, mineral_flag_column)->text(), QStringLiteral("x"));
    on_cell(QEvent::MouseButtonDblClick, diaspore, mineral_flag_column, Qt::LeftButton);
    EXPECT_EQ(trim(minerals().cell(mineral_flag_column, 1)), "");

    // The colour dialog is answered by the desktop stub, so a right click on table row 1 sets
    // field_colours[1] to exactly (1, 2, 3).
    desktop.colours = {Rgb{1, 2, 3}};
    on_cell(QEvent::MouseButtonPress, 1, mineral_flag_column, Qt::RightButton);
    EXPECT_EQ(korjinski().settings().field_colours[1], (Rgb{1, 2, 3}));
    EXPECT_EQ(table().item(1, mineral_flag_column)->background().color(), QColor(1, 2, 3));
}

TEST_F(KorjinskiWindowTest, TheMineralFileIsSavedAndLoadedBackAndAnotherFileIsRefused) {
    open();
    // The dialog starts in the folder of the documents (the demo's, opened last).
    const std::string folder = state->settings_file.read_setting("rep_qvl", "");
    desktop.files = {home.path() / "korjinski_essai"};
    // The stub hands back a name without an extension, and the saved file gets ".txt" appended.
    button_in(korjinski(), ui::korjinski_save)->click();
    const auto saved = home.path() / "korjinski_essai.txt";
    ASSERT_TRUE(std::filesystem::exists(saved));
    // The save dialog's title carries the folder of the documents, and the proposed file name is
    // "korjinski_".
    EXPECT_EQ(desktop.requests.back().title, state->message(ui::korjinski_save_title) + " " + folder);
    EXPECT_EQ(desktop.requests.back().proposed, "korjinski_");
    EXPECT_EQ(state->settings_file.read_setting("rep_qvl", ""), home.path().string());

    const Grid before = minerals();
    // Table row 1 is grid row 2; the double click unticks it so that loading has something to
    // restore.
    on_cell(QEvent::MouseButtonDblClick, 1, mineral_flag_column, Qt::LeftButton);  // kaolinite off
    ASSERT_NE(minerals().cell(mineral_flag_column, 2), before.cell(mineral_flag_column, 2));
    desktop.files = {saved};
    button_in(korjinski(), ui::korjinski_load)->click();
    EXPECT_EQ(minerals().cell(mineral_flag_column, 2), "x");
    EXPECT_EQ(table().item(1, mineral_flag_column)->text(), QStringLiteral("x"));
    EXPECT_EQ(panel().file_label()->text().toStdString(), saved.string());

    // A file of another kind: the message names it and shows its first line; nothing changes.
    const auto other = home.path() / "kor_autre.txt";
    ASSERT_TRUE(write_text_lines(other, {"Nom\tGroupe\tCa", "A\t1\t2"}));
    // Ticks kaolinite again, so the refused load below has an edited grid to leave as it is.
    on_cell(QEvent::MouseButtonDblClick, 1, mineral_flag_column, Qt::LeftButton);
    const Grid edited = minerals();
    dialogs.messages.clear();
    desktop.files = {other};
    button_in(korjinski(), ui::korjinski_load)->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The refusal names the file right after the catalogue message and quotes the file's first
    // line.
    EXPECT_NE(dialogs.messages[0].find(state->message(ui::korjinski_not_a_mineral_file) + other.string()), std::string::npos);
    EXPECT_NE(dialogs.messages[0].find("Nom\tGroupe\tCa"), std::string::npos);
    EXPECT_EQ(minerals().row_count(), edited.row_count());
    // Every flag, headings row included, must equal the edited grid's, proving that nothing of the
    // other file was taken.
    for (int r = 0; r < edited.row_count(); ++r) EXPECT_EQ(minerals().cell(mineral_flag_column, r), edited.cell(mineral_flag_column, r));
}

TEST_F(KorjinskiWindowTest, TheShippedTableIsOfferedByLoad) {
    open();
    // With no file handed back the load is cancelled, but the request still records the folder the
    // dialog opened in.
    desktop.files = {};
    button_in(korjinski(), ui::korjinski_load)->click();  // cancelled
    ASSERT_FALSE(desktop.requests.empty());
    const auto shipped = desktop.requests.back().folder / "korjinski_defaut.txt";
    ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
    desktop.files = {shipped};
    button_in(korjinski(), ui::korjinski_load)->click();
    // The shipped table has 43 grid rows and loads without any message.
    EXPECT_EQ(minerals().row_count(), 43);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(KorjinskiWindowTest, ArrowsMoveTheAxisWindowAndCtrlArrowsWidenIt) {
    open();
    // Both x bounds shift together by half a step: -3.5 and 8.5.
    panel().arrow(1)->click();  // right: half a step
    EXPECT_EQ(axis(axis_min_column, 1), "-3.5");
    EXPECT_EQ(axis(axis_max_column, 1), "8.5");
    panel().arrow(3)->click();  // down
    EXPECT_EQ(axis(axis_min_column, 2), "-5.5");
    // Ctrl + Left widens the window on one side only: x min drops by a whole unit, from -3.5 to
    // -4.5, while x max stays at 8.5; the keys work from the scroll area as well as from the
    // window itself.
    press_key(korjinski().scroll_area(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(axis(axis_min_column, 1), "-4.5");
    EXPECT_EQ(axis(axis_max_column, 1), "8.5");
    press_key(&korjinski(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(axis(axis_max_column, 2), "10.5");
    // Table item (1, 1) is axis grid row 2, max column, so the panel shows the widened y maximum.
    EXPECT_EQ(panel().axis_grid()->item(1, 1)->text(), QStringLiteral("10.5"));

    // A bound typed in the grid: the fields follow at once.
    panel().axis_grid()->item(0, 0)->setText(QStringLiteral("-2"));
    EXPECT_EQ(axis(axis_min_column, 1), "-2");
    EXPECT_TRUE(drawn_text("-2"));
    EXPECT_FALSE(drawn_text("-4"));

    // The button found by the object name "z_plus" raises z by one tenth, from -4 to -3.9, and the
    // drawn label follows.
    korjinski().findChild<QPushButton*>("z_plus")->click();
    EXPECT_EQ(korjinski().settings().z_value, "-3.9");
    EXPECT_TRUE(drawn_text("Log K+/H+=-3.9"));
}

TEST_F(KorjinskiWindowTest, ARightClickPlacesTheStableMineralsNameAndTwoLeftClicksGiveALine) {
    open();
    QWidget* drawing = korjinski().drawing_area();
    // 100 °C, Log K+/H+ = -4: albite at (2, 8).
    click(drawing, pixel_of(2, 8), Qt::RightButton);
    const Grid& m = minerals();
    EXPECT_NEAR(to_number(m.cell(mineral_x_column, 5)), 2, 0.05);
    EXPECT_NEAR(to_number(m.cell(mineral_y_column, 5)), 8, 0.05);
    EXPECT_EQ(table().item(4, mineral_x_column)->text().toStdString(), m.cell(mineral_x_column, 5));
    korjinski().redraw();
    EXPECT_TRUE(drawn_text("albite"));

    click(drawing, pixel_of(0, 1), Qt::LeftButton);
    // After one left click the read-out shows the first point's coordinates in parentheses.
    EXPECT_TRUE(panel().read_out()->text().startsWith(QStringLiteral("(")));
    // Moving the mouse with one point already placed shows the second point as it follows the
    // cursor.
    send_mouse(drawing, QEvent::MouseMove, pixel_of(1, 1), Qt::NoButton);
    EXPECT_TRUE(panel().read_out()->text().startsWith(QStringLiteral("M2 = (")));
    click(drawing, pixel_of(4, 9), Qt::LeftButton);
    // Through (0, 1) and (4, 9) as the mouse picks them, to the pixel.
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^Y=(\\S+)\\.X \\+(\\S+)$")).match(panel().read_out()->text());
    ASSERT_TRUE(line.hasMatch()) << panel().read_out()->text().toStdString();
    // Through (0, 1) and (4, 9) the slope is (9 - 1) / (4 - 0) = 2 and the intercept is 1; the
    // tolerances cover points read back from whole pixels.
    EXPECT_NEAR(line.captured(1).toDouble(), 2, 0.05);
    EXPECT_NEAR(line.captured(2).toDouble(), 1, 0.1);
}

TEST_F(KorjinskiWindowTest, APictureIsExportedFromTheWindow) {
    open();
    // The chosen name ends in ".chosen", but the file written is korjinski.bmp: the extension
    // follows the format picked in the export window.
    desktop.files = {home.path() / "korjinski.chosen"};
    button_in(korjinski(), ui::diagram_save_picture)->click();
    ImageExportWindow& exporter = windows->image_export_window();
    ASSERT_TRUE(exporter.isVisible());
    exporter.select_format(PictureFormat::bmp);
    exporter.findChild<QPushButton*>("ok")->click();
    const QImage picture(QString::fromStdString((home.path() / "korjinski.bmp").string()));
    ASSERT_FALSE(picture.isNull());
    // The exported Korjinski picture is square.
    EXPECT_EQ(picture.width(), picture.height());
}

}  // namespace
}  // namespace quelvane
