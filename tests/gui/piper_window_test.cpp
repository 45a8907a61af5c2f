// The Piper window as the application opens it on the demo document: the group window it opens
// (non-modal, as wired), zoom and scrolling, the style grid, the pictures that leave the program
// (files, clipboard, printer), the font dialog, the pass report and the settings column.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "application_fixture.h"
#include "diagrams/drawing_layer.h"
#include "gui/group_choice_window.h"
#include "gui/help_memo.h"
#include "gui/image_export_window.h"
#include "gui/piper_window.h"
#include "gui/style_grid_editor.h"
#include "gui/ui_text_ids.h"
#include "independent_readers.h"
#include "render/picture_output.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

namespace ui = ui_text;

// Every test calls open() first: it loads the demo document and opens the Piper window from the
// main window's button.
class PiperWindowTest : public ApplicationFixture {
protected:
    PiperWindow& piper() { return windows->piper_window(); }
    QWidget* drawing() { return piper().drawing_area(); }
    GroupChoiceWindow& group_window() { return windows->group_choice_window(); }
    StyleGridEditor& grid() { return piper().style_grid_editor(); }
    void open() {
        start_on_demo();
        button(ui::button_piper)->click();
        ASSERT_TRUE(piper().isVisible());
    }
    QAbstractButton* piper_button(int caption) { return button_in(piper(), caption); }
    QPushButton* named(const char* name) { return piper().findChild<QPushButton*>(name); }
    // LabelArray is indexed by the table row itself, so row 1 is element 1; x and y are the
    // symbol's position on screen.
    static QPoint point_of(const LabelArray& records, int row) { return {records[row].x, records[row].y}; }

    // The analysis whose points in the three figures lie farthest from every other analysis's
    // points, so that a click or a batch dot there concerns it alone.
    int isolated_row() const {
        const PiperSettings& s = state->piper;
        const LabelArray* figures[] = {&s.labels_anions, &s.labels_diamond, &s.labels_cations};
        const int n = state->table.analysis_count();
        int best_row = 0;
        long long best = -1;
        for (int r = 1; r <= n; ++r) {
            long long nearest = std::numeric_limits<long long>::max();
            for (const LabelArray* mine : figures)
                for (int other = 1; other <= n; ++other)
                    for (const LabelArray* theirs : figures) {
                        // Skips only the point compared with itself.
                        if (other == r && mine == theirs) continue;
                        // Squared distances in long long are compared directly, with no square
                        // root.
                        const long long dx = (*mine)[r].x - (*theirs)[other].x, dy = (*mine)[r].y - (*theirs)[other].y;
                        nearest = std::min(nearest, dx * dx + dy * dy);
                    }
            // A strict comparison keeps the earliest row on a tie; with no analyses row 0 is
            // returned.
            if (nearest > best) best = nearest, best_row = r;
        }
        return best_row;
    }
    // Rows are 1-based in the table and 0-based in the vector, hence the row - 1 in the tests.
    std::vector<std::string> groups() const {
        std::vector<std::string> all;
        for (int r = 1; r <= state->table.analysis_count(); ++r) all.push_back(cell("Groupe", r));
        return all;
    }
    // Polygon records of the screen picture with `sides` vertices filled with `fill`.
    int polygons(std::size_t sides, Rgb fill) const {
        int count = 0;
        for (const Record* r : windows->piper_window().screen_picture().records_of(RecordKind::polygon))
            count += r->points.size() == sides && r->brush.colour == fill ? 1 : 0;
        return count;
    }
    // Widget rows are 0-based and style rows 1-based; the column comes from the style grid's
    // heading, so widget and grid share their column numbers.
    void set_style(int row, std::string_view heading, const char* text) {
        const int column = state->piper.style_grid.find_column(heading);
        grid().item(row - 1, column)->setText(QString::fromUtf8(text));
    }
};

TEST_F(PiperWindowTest, PaintedBatchGoesToTheGroupChosenInTheNonModalGroupWindow) {
    open();
    const int row = isolated_row();
    // Any group other than the current one: 5, or 6 when the sample is already in group 5.
    const std::string chosen = cell("Groupe", row) == "5" ? "6" : "5";
    std::vector<std::string> expected = groups();
    expected[static_cast<std::size_t>(row - 1)] = chosen;

    const QPoint at = point_of(state->piper.labels_anions, row);
    // Ctrl and the left button add the isolated sample to the painted batch.
    click(drawing(), at, Qt::LeftButton, Qt::ControlModifier);
    piper().redraw();  // an option changed meanwhile: the painted batch is kept
    // The right button then sends the batch to the group window.
    click(drawing(), at, Qt::RightButton);
    // The group window stays open: the diagram's part of the work is over before the choice.
    ASSERT_TRUE(group_window().isVisible());
    // The number field shows message 549 for a batch.
    EXPECT_EQ(group_window().number_field().toStdString(), state->message(549));
    QApplication::processEvents();
    // Group n sits on grid row n - 1.
    group_window().grid()->setCurrentCell(std::stoi(chosen) - 1, 0);
    group_window().button(QStringLiteral("Ok"))->click();

    // Only the isolated sample's group changed; every other group is as before.
    EXPECT_EQ(groups(), expected);
    EXPECT_FALSE(group_window().isVisible());
    EXPECT_TRUE(state->modified);
}

TEST_F(PiperWindowTest, RightClickPicksTheSampleForTheGroupWindowAndMakesItTheCurrentRow) {
    open();
    const int row = isolated_row();
    // A few pixels off the symbol still pick the same sample.
    click(drawing(), point_of(state->piper.labels_diamond, row) + QPoint(2, 1), Qt::RightButton);
    ASSERT_TRUE(group_window().isVisible());
    EXPECT_EQ(group_window().name_field().toStdString(), cell("Nom", row));
    EXPECT_NE(piper().info_text().toStdString().find(cell("Nom", row)), std::string::npos);
    // Grid row 11 is group 12.
    group_window().grid()->setCurrentCell(11, 0);
    group_window().button(QStringLiteral("Ok"))->click();
    EXPECT_EQ(cell("Groupe", row), "12");
}

TEST_F(PiperWindowTest, ModeButtonsDecideWhatTheLeftButtonMoves) {
    open();
    const int width = piper().drawing_width();
    piper().settings_panel().mode_button(PiperWindow::MouseMode::legend)->click();
    // In legend mode a left click moves the legend; pixels become units through to_units with the
    // drawing width.
    click(drawing(), {width / 2, width / 3}, Qt::LeftButton);
    EXPECT_EQ(state->piper.legend_x, to_units(width / 2, width));
    EXPECT_EQ(state->piper.legend_y, to_units(width / 3, width));
    click(drawing(), {0, width / 2}, Qt::LeftButton);  // on the edge: the legend stays
    EXPECT_EQ(state->piper.legend_x, to_units(width / 2, width));

    const int row = isolated_row();
    piper().settings_panel().mode_button(PiperWindow::MouseMode::labels)->click();
    const QPoint from = point_of(state->piper.labels_cations, row), to = from + QPoint(40, -60);
    // In label mode, pressing on a cation symbol shows its sample in the information text, and
    // releasing moves that label.
    send_mouse(drawing(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    EXPECT_NE(piper().info_text().toStdString().find(cell("Nom", row)), std::string::npos);
    send_mouse(drawing(), QEvent::MouseButtonRelease, to, Qt::LeftButton);
    EXPECT_TRUE(state->piper.labels_cations[row].moved);
    // The moved label is marked as moved and takes the release point, converted to units.
    EXPECT_EQ(state->piper.labels_cations[row].label_x, to_units(to.x(), width));

    // Back to the table and again: the window opens moving the drawing.
    press_key(&piper(), Qt::Key_Escape);
    button(ui::button_piper)->click();
    EXPECT_TRUE(piper().settings_panel().mode_button(PiperWindow::MouseMode::drawing)->isChecked());
}

TEST_F(PiperWindowTest, ViewButtonsRedrawTheChosenFigures) {
    open();
    const auto global_symbols = piper().screen_picture().records_of(RecordKind::polygon).size();
    // Only the cation figure is drawn, under the cation title taken from the catalogue.
    piper().settings_panel().view_button(PiperView::cations)->click();
    EXPECT_EQ(state->piper.view, PiperView::cations);
    EXPECT_EQ(state->piper.cation_title, state->message(ui::piper_cation_title));
    const auto texts = piper().screen_picture().records_of(RecordKind::text);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Record* r) { return r->text == state->piper.cation_title; }));
    // One figure instead of three: a third of the sample symbols (and the legend's).
    EXPECT_LT(piper().screen_picture().records_of(RecordKind::polygon).size() * 2, global_symbols);
}

TEST_F(PiperWindowTest, ZoomFromKeysAndButtonsChangesTheSharedSizeKeptForTheNextOpening) {
    open();
    DrawingSizes& sizes = windows->drawing_sizes();
    const int side = sizes.width;
    // The drawing is square, its side taken from the primary screen's height.
    EXPECT_EQ(sizes.height, side);
    EXPECT_EQ(side, DrawingSizes::for_screen(QGuiApplication::primaryScreen()->geometry().height()).width);
    EXPECT_EQ(piper().image().size(), QSize(side, side));

    // The scroll box would take Page Down and Page Up for itself.
    press_key(piper().scroll_area(), Qt::Key_PageDown);
    // Page Down multiplies the width by 12/10 and Page Up divides by it, in integers: a side of
    // 601 gives 721 and then 600, so the result is written as the same sum and not as side.
    EXPECT_EQ(piper().drawing_width(), side * 12 / 10);
    press_key(piper().scroll_area()->viewport(), Qt::Key_PageUp);
    EXPECT_EQ(piper().drawing_width(), side * 12 / 10 * 10 / 12);
    // The button zooms the same way, and the image follows the drawing's width.
    named("zoom_in")->click();
    const int zoomed = piper().drawing_width();
    EXPECT_EQ(piper().image().width(), zoomed);

    // Escape hides the window and enables the main window again.
    press_key(&piper(), Qt::Key_Escape);
    EXPECT_FALSE(piper().isVisible());
    EXPECT_TRUE(window->isEnabled());
    button(ui::button_piper)->click();
    // The zoomed size lives in the shared drawing sizes and survives the reopening.
    EXPECT_EQ(piper().drawing_width(), zoomed);
    EXPECT_EQ(piper().image().width(), zoomed);
}

TEST_F(PiperWindowTest, DragScrollFollowsTheMovementSinceThePreviousEvent) {
    open();
    // Three zooms make the drawing wider than the view, so there is room to scroll.
    for (int i = 0; i < 3; ++i) named("zoom_in")->click();
    QScrollBar* horizontal = piper().scroll_area()->horizontalScrollBar();
    ASSERT_GT(horizontal->maximum(), 100);
    horizontal->setValue(horizontal->maximum() / 2);
    const int start = horizontal->value();
    // The start point lies inside the visible part of the drawing, taken in screen coordinates.
    const QPoint global = drawing()->mapToGlobal(QPoint(horizontal->value() + 50, 50));
    const auto send = [&](QEvent::Type type, QPoint at_global) {
        // Builds events from a screen point; the release carries no button held.
        QMouseEvent event(type, drawing()->mapFromGlobal(QPointF(at_global)), QPointF(at_global), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(drawing(), &event);
    };
    send(QEvent::MouseButtonPress, global);
    send(QEvent::MouseMove, global + QPoint(30, 0));
    send(QEvent::MouseMove, global + QPoint(60, 0));
    send(QEvent::MouseButtonRelease, global + QPoint(60, 0));
    // Two moves of 30 pixels each: twice the step of 30, not the step of 30 then that of 60.
    EXPECT_EQ(horizontal->value(), start + 2 * drag_scroll_step(30, piper().drawing_width()));
}

TEST_F(PiperWindowTest, StyleGridEditsChangeTheSymbolsOfTheNextPass) {
    open();
    const Rgb fill = state->group_colours[1].fill;
    // At first no group-1 symbol has five sides.
    ASSERT_EQ(polygons(5, fill), 0);
    set_style(1, "Polyg.", "5");
    EXPECT_EQ(polygons(5, fill), 0) << "the pass runs on \"Valider\"";
    // Applying runs the pass with the edited polygon count.
    piper_button(ui::diagram_apply)->click();
    const int five_sided = polygons(5, fill);
    EXPECT_GT(five_sided, 0);
    for (const Record* r : piper().screen_picture().records_of(RecordKind::polygon))
        if (r->points.size() == 5 && r->brush.colour == fill) {
            // With "Plein" set, the symbols are drawn in copy mode.
            EXPECT_EQ(r->pen.mode, PenMode::copy);
        }

    // A double-click on "Plein" toggles it: the symbols are then combined with what lies under them.
    const int plein = state->piper.style_grid.find_column("Plein");
    // The "Plein" cell of the first group, found by its heading.
    const QRect cell_rect = grid().visualRect(grid().model()->index(0, plein));
    QMouseEvent double_click(QEvent::MouseButtonDblClick, QPointF(cell_rect.center()),
                             grid().viewport()->mapToGlobal(QPointF(cell_rect.center())), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid().viewport(), &double_click);
    // The double-click cleared the cell.
    EXPECT_EQ(state->piper.style_grid.cell(plein, 1), "");
    piper_button(ui::diagram_apply)->click();
    for (const Record* r : piper().screen_picture().records_of(RecordKind::polygon))
        if (r->points.size() == 5 && r->brush.colour == fill) {
            EXPECT_EQ(r->pen.mode, PenMode::mask);
        }

    // A right click on "Gr." chooses the group's fill colour.
    desktop.colours = {Rgb{200, 10, 20}};
    const QRect number_rect = grid().visualRect(grid().model()->index(0, state->piper.style_grid.find_column("Gr.")));
    send_mouse(grid().viewport(), QEvent::MouseButtonPress, number_rect.center(), Qt::RightButton);
    // The picker was asked with the group's current fill as its starting colour.
    ASSERT_EQ(desktop.colours_asked, std::vector<Rgb>{fill});
    EXPECT_EQ(state->group_colours[1].fill, (Rgb{200, 10, 20}));
    // The grid's first cell shows the new colour at once.
    EXPECT_EQ(grid().item(0, 0)->background().color(), QColor(200, 10, 20));
    piper_button(ui::diagram_apply)->click();
    // The same number of five-sided symbols, now in the new colour.
    EXPECT_EQ(polygons(5, Rgb{200, 10, 20}), five_sided);
}

// Each control of the settings panel, changed as a user changes it, reaches the next screen pass.
TEST_F(PiperWindowTest, PanelControlsReachTheNextPass) {
    using Picture = RecordedPicture;
    // All text records of a picture with exactly this text.
    const auto texts_named = [](const Picture& picture, const std::string& text) {
        std::vector<const Record*> found;
        for (const Record* r : picture.records_of(RecordKind::text))
            if (r->text == text) found.push_back(r);
        return found;
    };
    // Clicks a check box found by its object name; a missing box fails the case without a crash.
    const auto check = [](QWidget* panel, const char* name) {
        auto* box = panel->findChild<QCheckBox*>(name);
        EXPECT_NE(box, nullptr) << name;
        if (box) box->click();
    };
    // setValue alone does not emit editingFinished, so the helper emits it as leaving the box
    // would.
    const auto size = [](QWidget* panel, const char* name, int value) {
        auto* box = panel->findChild<QSpinBox*>(name);
        EXPECT_NE(box, nullptr) << name;
        if (!box) return;
        box->setValue(value);
        emit box->editingFinished();
    };
    struct Case {
        const char* what;
        std::function<void(QWidget*)> change;
        std::function<void(const Picture&, int width)> expect;
    };
    // The demo document's main title.
    const std::string title = "Diagramme de Piper";
    const Case cases[] = {
        {"bold title", [&](QWidget* p) { check(p, "title_bold"); },
         [&](const Picture& picture, int) {
             const auto found = texts_named(picture, title);
             ASSERT_EQ(found.size(), 1u);
             EXPECT_TRUE(picture.font_of(*found[0]).bold);
         }},
        {"title size", [&](QWidget* p) { size(p, "title_size", 60); },
         [&](const Picture& picture, int width) {
             const auto found = texts_named(picture, title);
             ASSERT_EQ(found.size(), 1u);
             EXPECT_EQ(picture.font_of(*found[0]).height, to_pixels(60, width));
         }},
        {"second title", [&](QWidget* p) { check(p, "show_title2"); },
         [&](const Picture& picture, int) { EXPECT_EQ(texts_named(picture, "demo").size(), 1u); }},
        {"axis texts hidden", [&](QWidget* p) { check(p, "hide_axes"); },
         [&](const Picture& picture, int) {
             EXPECT_TRUE(texts_named(picture, "Mg").empty());
             EXPECT_TRUE(texts_named(picture, "100").empty());
         }},
        {"axis name size", [&](QWidget* p) { size(p, "axis_name_size", 50); },
         [&](const Picture& picture, int width) {
             const auto found = texts_named(picture, "Mg");
             ASSERT_FALSE(found.empty());
             EXPECT_EQ(picture.font_of(*found[0]).height, to_pixels(50, width));
         }},
        {"tick size", [&](QWidget* p) { size(p, "axis_tick_size", 30); },
         [&](const Picture& picture, int width) {
             const auto found = texts_named(picture, "100");
             ASSERT_FALSE(found.empty());
             EXPECT_EQ(picture.font_of(*found[0]).height, to_pixels(30, width));
         }},
        {"legend off", [&](QWidget* p) { check(p, "legend"); },
         [&](const Picture& picture, int) { EXPECT_TRUE(texts_named(picture, "Karst").empty()); }},
        {"legend size", [&](QWidget* p) { size(p, "legend_size", 40); },
         [&](const Picture& picture, int width) {
             const auto found = texts_named(picture, "Karst");
             ASSERT_EQ(found.size(), 1u);
             EXPECT_EQ(picture.font_of(*found[0]).height, to_pixels(40, width));
         }},
        {"TDS circles", [&](QWidget* p) { check(p, "tds_circles"); },
         [&](const Picture& picture, int) {
             const auto circles = picture.records_of(RecordKind::ellipse);
             // A TDS circle is drawn with a clear brush, so the points stay visible inside it.
             EXPECT_TRUE(std::any_of(circles.begin(), circles.end(), [](const Record* r) {
                 return r->brush.style == BrushStyle::clear;
             })) << "a circle round the points, without fill";
         }},
    };
    open();
    // A copy of the settings as opened, put back before each case so the cases do not add up.
    const PiperSettings as_opened = state->piper;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the panel as the demo document leaves it.
        state->piper = as_opened;
        // Pushes the restored settings into the controls, then redraws, before the change under
        // test.
        piper().settings_panel().show_settings();
        piper().redraw();
        c.change(&piper().settings_panel());
        c.expect(piper().screen_picture(), piper().drawing_width());
    }
}

TEST_F(PiperWindowTest, StyleGridCopiesDownWithF9AndHandsItsLegendsToTheMainGroupTable) {
    open();
    const Grid& styles = state->piper.style_grid;
    const int size = styles.find_column("Taille"), legend = styles.find_column("Légende");
    set_style(3, "Taille", "14");
    // The current cell is the edited size on the third row.
    grid().setCurrentCell(2, size);
    dialogs.answers = {'O'};
    // F9 asks, then copies the current cell's value to every row below it.
    press_key(&grid(), Qt::Key_F9);
    ASSERT_FALSE(dialogs.asked.empty());
    // The question is the value followed by the copy-down message.
    EXPECT_EQ(dialogs.asked.back().text, "14" + state->message(ui::style_copy_down_question));
    for (int row = 3; row <= group_count; ++row) EXPECT_EQ(styles.cell(size, row), "14") << row;
    // The row above the current one keeps its size.
    EXPECT_EQ(styles.cell(size, 2), "9");

    set_style(2, "Légende", "Sources karstiques");
    press_key(&piper(), Qt::Key_Escape);  // leaving the window hands the grid out
    // The legend reaches the main group table and the XY grid, which also gets the copied sizes.
    EXPECT_EQ(group_legend(state->group_table, 2), "Sources karstiques");
    EXPECT_EQ(state->xy.style_grid.cell(legend, 2), "Sources karstiques");
    EXPECT_EQ(state->xy.style_grid.cell(size, 30), "14");
}

TEST_F(PiperWindowTest, SavedPicturesOfEveryFormatAreReadBackWithTheSampleColour) {
    open();
    const int row = isolated_row();
    const LabelRecord screen_point = state->piper.labels_anions[row];
    // The fill of the isolated sample's group is the colour to find at its symbol.
    const Rgb fill = state->group_colours[static_cast<std::size_t>(group_number(cell("Groupe", row)))].fill;
    const int width = piper().drawing_width();
    struct Case { PictureFormat format; const char* extension; int tolerance; };
    // libwmf writes the nearest of the 147 SVG colour names; JPEG's compression moves colours a
    // little; the others read the symbol's centre exactly.
    for (const Case& c : {Case{PictureFormat::emf, ".emf", 0}, Case{PictureFormat::wmf, ".wmf", 40},
                          Case{PictureFormat::jpg, ".jpg", 4}, Case{PictureFormat::bmp, ".bmp", 0}}) {
        SCOPED_TRACE(c.extension);
        const char* reader = independent_readers::reader_of(c.extension);
        // The check needs an outside reader for the format and ImageMagick; without them it is
        // skipped.
        if (!independent_readers::find_tool(reader) || !independent_readers::find_tool("convert"))
            GTEST_SKIP() << reader << " or ImageMagick is not installed";
        const auto file = home.path() / (std::string("piper") + c.extension);
        // The chosen name ends in ".chosen"; the file is written under the format's own extension,
        // as the exists check on file shows.
        desktop.files = {home.path() / "piper.chosen"};
        piper_button(ui::diagram_save_picture)->click();
        ImageExportWindow& exporter = windows->image_export_window();
        ASSERT_TRUE(exporter.isVisible());
        // Each pass selects the format in the export window and confirms with its "ok" button.
        exporter.select_format(c.format);
        exporter.findChild<QPushButton*>("ok")->click();
        ASSERT_TRUE(std::filesystem::exists(file));
        const QImage image = independent_readers::read_back(file, c.extension, home.path());
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
        // The screen point scaled to the picture's width, since the exported picture need not be
        // the screen's size.
        const QPoint at(screen_point.x * image.width() / width, screen_point.y * image.width() / width);
        EXPECT_TRUE(independent_readers::near(image.pixel(at), fill, c.tolerance))
            << QColor(image.pixel(at)).name().toStdString();
    }
    // Picking still works at the screen's scale.
    EXPECT_EQ(state->piper.labels_anions[row], screen_point);
}

TEST_F(PiperWindowTest, ClipboardGetsTheBitmapAndTheMetafile) {
    open();
    piper_button(ui::diagram_clipboard)->click();
    ImageExportWindow& exporter = windows->image_export_window();
    ASSERT_TRUE(exporter.isVisible());
    // A clipboard export offers no format choice.
    EXPECT_FALSE(exporter.format_choice_visible());
    exporter.set_size_percent(40);
    exporter.findChild<QPushButton*>("ok")->click();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    // The bitmap is 40 percent of 1502 on each side: 40 * 1502 / 100 is 600 in integer arithmetic.
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(40 * 1502 / 100, 40 * 1502 / 100));
    EXPECT_TRUE(data->data(emf_mime_type).startsWith(QByteArray("\x01\x00\x00\x00", 4)));
}

TEST_F(PiperWindowTest, PrintsThePageOnTheChosenPrinterAfterTheConfirmation) {
    open();
    const LabelArray cations = state->piper.labels_cations;
    const QSize screen_size = piper().image().size();

    piper_button(ui::diagram_print)->click();  // no printer: nothing happens
    // The printer was asked for once, even though none was given.
    EXPECT_EQ(desktop.printers_asked, 1);
    EXPECT_TRUE(dialogs.asked.empty());

    // A printer that writes a PDF file, used from here on.
    desktop.pdf_printer_file = home.path() / "page.pdf";
    // 'N' declines: the question names the printer's file, and nothing is printed.
    dialogs.answers = {'N'};
    piper_button(ui::diagram_print)->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, state->message(ui::diagram_print_question) + "\r\r" + desktop.pdf_printer_file.string());
    EXPECT_FALSE(std::filesystem::exists(desktop.pdf_printer_file));

    dialogs.answers = {'O'};
    piper_button(ui::diagram_print)->click();
    ASSERT_TRUE(std::filesystem::exists(desktop.pdf_printer_file));
    QFile pdf(QString::fromStdString(desktop.pdf_printer_file.string()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4).startsWith("%PDF"));
    // When pdftotext is installed, the printed page must carry the diagram's title.
    if (const auto pdftotext = independent_readers::find_tool("pdftotext")) {
        const auto text_file = home.path() / "page.txt";
        ASSERT_TRUE(independent_readers::run_tool(
            *pdftotext, {QString::fromStdString(desktop.pdf_printer_file.string()), QString::fromStdString(text_file.string())}));
        QFile text(QString::fromStdString(text_file.string()));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        EXPECT_TRUE(text.readAll().contains(QByteArray::fromStdString(state->piper.title)));
    }
    // The screen is back at its own scale, and so are the records picking reads.
    EXPECT_EQ(piper().image().size(), screen_size);
    // Printing leaves the picking records as they were on screen.
    EXPECT_EQ(state->piper.labels_cations, cations);
}

TEST_F(PiperWindowTest, FontDialogSetsTheFaceOfEveryText) {
    open();
    // The font dialog will answer with this face.
    desktop.fonts = {DiagramFont{"DejaVu Serif", true, false}};
    QPushButton* font = named("font");
    ASSERT_NE(font, nullptr);
    // The caption is message 732, " : " and the face, starting with "ARIAL".
    const QString caption = QString::fromStdString(state->message(732)) + QStringLiteral(" : ");
    EXPECT_EQ(font->text(), caption + QStringLiteral("ARIAL"));
    font->click();
    EXPECT_EQ(font->text(), caption + QStringLiteral("DejaVu Serif"));
    const RecordedPicture& picture = piper().screen_picture();
    const auto texts = picture.records_of(RecordKind::text);
    ASSERT_FALSE(texts.empty());
    // Every text of the picture uses the chosen face.
    for (const Record* text : texts) EXPECT_EQ(picture.font_of(*text).face, "DejaVu Serif") << text->text;
    // The legend is written in the diagram font, with its style (the titles follow "Gras").
    const auto legend = std::find_if(texts.begin(), texts.end(), [&](const Record* text) {
        return text->text == group_legend(state->group_table, 1);
    });
    ASSERT_NE(legend, texts.end());
    EXPECT_TRUE(picture.font_of(**legend).bold);
}

TEST_F(PiperWindowTest, AStyleValueThatIsNotANumberIsReportedOnceAfterThePass) {
    open();
    // A size that is not a number.
    set_style(1, "Taille", "neuf");
    dialogs.messages.clear();
    piper_button(ui::diagram_apply)->click();
    // One message after the pass, naming the bad value.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("neuf"), std::string::npos);
    EXPECT_FALSE(piper().image().isNull());  // what was drawn before the setting stays

    // The export window's preview says it once; its export says nothing more.
    desktop.files = {home.path() / "partial.emf"};
    piper_button(ui::diagram_save_picture)->click();
    windows->image_export_window().findChild<QPushButton*>("ok")->click();
    // The preview adds one more message; the export itself adds none.
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(PiperWindowTest, SettingsColumnShowsEveryControlAtTheOpeningSizeOn1366By768) {
    open();
    // The screen height less 20 pixels.
    piper().setGeometry(0, 0, 1366, 768 - 20);
    QApplication::processEvents();
    auto* column = piper().findChild<QScrollArea*>("settings_column");
    ASSERT_NE(column, nullptr);
    // The settings column's content fits in its viewport, so no scroll bar appears.
    EXPECT_LE(column->widget()->minimumSizeHint().height(), column->viewport()->height());
    EXPECT_FALSE(column->verticalScrollBar()->isVisible());
    // The drawing fits in its view across.
    EXPECT_GE(piper().scroll_area()->viewport()->width(), piper().drawing_width());
    // Every button shows its whole caption; the mode buttons are told apart.
    for (const int caption : {ui::diagram_move_drawing, ui::diagram_move_legend, ui::diagram_move_labels,
                              ui::diagram_batch, ui::diagram_back_to_table, ui::diagram_quit, ui::diagram_apply,
                              ui::diagram_clipboard, ui::diagram_save_picture, ui::diagram_print,
                              ui::diagram_group_options, ui::piper_side_by_side}) {
        QAbstractButton* b = piper_button(caption);
        ASSERT_NE(b, nullptr) << state->message(caption);
        EXPECT_TRUE(b->isVisible()) << state->message(caption);
        // Each button is at least as wide as its caption is long in its own font.
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << state->message(caption);
    }
}

TEST_F(PiperWindowTest, HelpMemoFollowThePointer) {
    open();
    QEvent enter(QEvent::Enter);
    // Entering the apply button fills the three help lines with its help messages.
    QApplication::sendEvent(piper_button(ui::diagram_apply), &enter);
    EXPECT_EQ(piper().help_lines().lines(),
              (std::array<std::string, 3>{state->message(ui::diagram_apply_help_1), state->message(ui::diagram_apply_help_2),
                                          state->message(ui::diagram_apply_help_3)}));
    // Entering the drawing changes the first line to the drawing's help.
    QApplication::sendEvent(drawing(), &enter);
    EXPECT_EQ(piper().help_lines().lines()[0], state->message(ui::diagram_drawing_help_1));
}

TEST_F(PiperWindowTest, TitleTwoMirrorsTheDocumentTitle) {
    open();
    QLineEdit* title2 = piper().settings_panel().title2_edit();
    // The second title edit shows the document title.
    EXPECT_EQ(title2->text(), QStringLiteral("demo"));
    title2->setFocus();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(title2, &typed);
    // A key typed into the edit goes straight into the document title.
    EXPECT_EQ(state->document_title, "demox");
    press_key(&piper(), Qt::Key_Escape);
    button(ui::button_piper)->click();
    // Reopening the window shows the edited title.
    EXPECT_EQ(title2->text(), QStringLiteral("demox"));
}

}  // namespace
}  // namespace quelvane
