// The Schoeller-Berkaloff, Stiff and Stabler windows as the application opens them on the demo
// document: the analyses numbered by double-clicks in the table's "Schoeller" and "Stiff" columns,
// the settings that redraw, picking, the pictures that leave the program (files, printer) and the
// settings the document keeps.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "application_fixture.h"
#include "diagrams/diagram_messages.h"
#include "diagrams/drawing_layer.h"
#include "diagrams/image_export.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/diagram_controls.h"
#include "gui/image_export_window.h"
#include "gui/line_style_table.h"
#include "gui/schoeller_panel.h"
#include "gui/schoeller_window.h"
#include "gui/stabler_panel.h"
#include "gui/stabler_window.h"
#include "gui/stiff_panel.h"
#include "gui/stiff_window.h"
#include "gui/ui_text_ids.h"
#include "independent_readers.h"
#include "workspace/cell_text.h"

namespace quelvane {
namespace {

namespace ui = ui_text;
namespace readers = independent_readers;

// The fill colours by which bar_widths tells the Stabler diagram's Ca bars and alkalinity bars
// apart among its filled rectangles; the tests only find bars drawn in exactly these colours.
constexpr Rgb stabler_ca_fill{0, 128, 0}, stabler_alkalinity_fill{255, 0, 255};

// The checks below read the recorded drawing calls of a window's screen picture, not its pixels.
// They rely on ApplicationFixture for the demo document, the scripted dialogs and desktop, and the
// main window's buttons.
class SelectionDiagramWindows : public ApplicationFixture {
protected:
    // These return the windows the application's window set owns, so a test sees the same instance
    // the main window's buttons and menu open.
    SchoellerWindow& schoeller() { return windows->schoeller_window(); }
    StiffWindow& stiff() { return windows->stiff_window(); }
    StablerWindow& stabler() { return windows->stabler_window(); }

    // The user numbers the analyses by double-clicking their cells in a selection column, which
    // starts empty.
    void number_by_double_click(const char* heading, std::initializer_list<int> rows) {
        // Looked up by heading, so the helper works for any selection column the table has.
        const int column = state->table.column_of(heading);
        // Rows count from 1. Every cell of the column is blanked first, so numbers the demo
        // document already holds cannot mix with the ones the test hands out.
        for (int row = 1; row <= state->table.analysis_count(); ++row) state->table.set_cell(column, row, "");
        (std::string_view(heading) == "Stiff" ? state->stiff_register : state->schoeller_register).clear();
        // The double-click is emitted as the view's signal with a 0-based model row, hence row -
        // 1. Numbers follow the list's order: {3, 7} gives row 3 the number 1 and row 7 the number
        // 2.
        for (const int row : rows)
            emit window->table_view().doubleClicked(window->table_model().index(row - 1, column));
    }
    // The picture's records filtered by kind, in the order they were drawn.
    static std::vector<const Record*> records(const DiagramWindow& diagram, RecordKind kind) {
        return diagram.screen_picture().records_of(kind);
    }
    // A Stiff polygon is told from other polygons by having exactly six points, so only those are
    // counted.
    static int stiff_polygons(const DiagramWindow& diagram) {
        int count = 0;
        for (const Record* r : records(diagram, RecordKind::polygon)) count += r->points.size() == 6 ? 1 : 0;
        return count;
    }
    // Each width is the x of a rectangle's second point minus the x of its first, in drawing
    // order; two numbered analyses give two widths per fill.
    static std::vector<int> bar_widths(const DiagramWindow& diagram, Rgb fill) {
        std::vector<int> widths;
        for (const Record* r : records(diagram, RecordKind::fill_rect))
            if (r->brush.colour == fill) widths.push_back(r->points[1].x - r->points[0].x);
        return widths;
    }
};

TEST_F(SelectionDiagramWindows, SchoellerDrawsTheDoubleClickedAnalysesAndPicksOneByItsLegendEntry) {
    start_on_demo();
    number_by_double_click("Schoeller", {3, 7});
    ASSERT_EQ(cell("Schoeller", 7), "2");
    // Opening the window must draw the numbered analyses without raising any message.
    button(ui::button_schoeller)->click();
    ASSERT_TRUE(schoeller().isVisible());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();

    // The line-style table names the row each slot draws.
    const LineStyleTable& styles = schoeller().settings_panel().line_styles();
    // Slots follow the numbering order: the first slot draws row 3, the second row 7, and the
    // unused third slot shows an empty row.
    EXPECT_EQ(styles.item(0, 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(styles.item(1, 1)->text(), QStringLiteral("7"));
    EXPECT_EQ(styles.item(2, 1)->text(), QString());
    EXPECT_FALSE(schoeller().settings_panel().values_read().startsWith(QStringLiteral("0 ")));

    // A click on the second legend entry picks the analysis of row 7.
    const int w = schoeller().drawing_width();
    click(schoeller().drawing_area(), {to_pixels(745, w), to_pixels(30 * 2 + 200 + 10, w)}, Qt::RightButton);
    // Picked slots count from 1, unlike the line-style table's rows: the second legend entry is
    // slot 2.
    EXPECT_EQ(schoeller().picked_slot(), 2);
    // The information text must name the analysis, matched on the trimmed "Nom" cell of row 7.
    EXPECT_NE(schoeller().info_text().toStdString().find(trim(cell("Nom", 7))), std::string::npos);
    // Above every legend entry nothing is picked.
    click(schoeller().drawing_area(), {to_pixels(745, w), to_pixels(100, w)}, Qt::RightButton);
    EXPECT_EQ(schoeller().picked_slot(), 2);
}

TEST_F(SelectionDiagramWindows, SchoellerRefusesAnImpossibleScaleOnceAndDrawsAgainOnceMended) {
    start_on_demo();
    number_by_double_click("Schoeller", {1});
    menu_entry(ui::menu_diagrams, ui::diagram_schoeller)->trigger();
    SchoellerPanel& panel = schoeller().settings_panel();
    // The number of ellipses drawn with a valid scale, against which the redraw after the mend is
    // compared.
    const std::size_t drawn = records(schoeller(), RecordKind::ellipse).size();
    ASSERT_GT(drawn, 0u);

    for (const char* min : {"0", "500"}) {  // Min ≤ 0, then Min above Max
        SCOPED_TRACE(min);
        // Cleared on each pass so that the size check counts only the message from this attempt.
        dialogs.messages.clear();
        panel.scale_min()->setText(QString::fromLatin1(min));
        // The Min field is applied on Return, so the signal is emitted by hand after setText.
        emit panel.scale_min()->returnPressed();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].find(state->message(diagram_message::schoeller_scale_refused)), std::string::npos);
        // A refused scale leaves the picture without any ellipse rather than keeping the last good
        // drawing.
        EXPECT_TRUE(records(schoeller(), RecordKind::ellipse).empty());
    }
    dialogs.messages.clear();
    // A comma as the decimal separator is accepted, and the redraw brings back as many ellipses as
    // before.
    panel.scale_min()->setText(QStringLiteral("0,001"));
    emit panel.scale_min()->returnPressed();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(records(schoeller(), RecordKind::ellipse).size(), drawn);

    // Styled lines draw their marks along the segments: many more records.
    const std::size_t plain = schoeller().screen_picture().records().size();
    panel.styled_lines()->click();
    EXPECT_GT(schoeller().screen_picture().records().size(), plain);
}

TEST_F(SelectionDiagramWindows, StiffDrawsOnePolygonPerNumberAndZoomToutFramesThemAll) {
    start_on_demo();
    // Three numbered rows must give three six-point polygons.
    number_by_double_click("Stiff", {2, 5, 9});
    menu_entry(ui::menu_diagrams, ui::diagram_stiff)->trigger();
    ASSERT_TRUE(stiff().isVisible());
    EXPECT_EQ(stiff_polygons(stiff()), 3);
    // The A4 page: a portrait drawing.
    EXPECT_LT(stiff().image().width(), stiff().image().height());

    StiffPanel& panel = stiff().settings_panel();
    // The largest value the panel reports having read; zoom all takes its scale from it.
    const double largest = to_number(panel.largest_read()->text().toStdString());
    ASSERT_GT(largest, 0);
    // Found by object name, since this button is not reached through the panel.
    stiff().findChild<QPushButton*>("zoom_all")->click();
    // Zoom all sets Max to at least the largest value and below twice it, with a step of Max / 10.
    // With a largest value of 7.3, for instance, a Max of 8 passes and the step must then read
    // 0.8.
    const double max = to_number(panel.scale_max()->text().toStdString());
    EXPECT_GE(max, largest);
    EXPECT_LT(max, 2 * largest);
    EXPECT_DOUBLE_EQ(to_number(panel.scale_step()->text().toStdString()), max / 10);

    // "Stiff compact" superposes them: the three polygons share one band.
    panel.compact()->click();
    // The y of each six-point polygon's first point tells which band it was drawn in.
    std::vector<int> tops;
    for (const Record* r : records(stiff(), RecordKind::polygon))
        if (r->points.size() == 6) tops.push_back(r->points[0].y);
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_EQ(tops[0], tops[1]);
    EXPECT_EQ(tops[1], tops[2]);

    // "Grilles" shows the graph paper instead, and again the polygons.
    stiff().findChild<QPushButton*>("graph_paper")->click();
    EXPECT_EQ(stiff_polygons(stiff()), 0);
    EXPECT_GT(records(stiff(), RecordKind::line).size(), 50u);
    stiff().findChild<QPushButton*>("graph_paper")->click();
    EXPECT_EQ(stiff_polygons(stiff()), 3);

    // "carré" and "Format": a square drawing of the default size.
    panel.page_format()->setCurrentIndex(0);
    stiff().findChild<QPushButton*>("apply_format")->click();
    // A new Max confirmed with Return comes before the check that the image is now square at the
    // default drawing width.
    panel.scale_max()->setText(QStringLiteral("3"));
    emit panel.scale_max()->returnPressed();
    EXPECT_EQ(stiff().image().width(), stiff().image().height());
    EXPECT_EQ(stiff().drawing_width(), windows->drawing_sizes().default_width);
}

TEST_F(SelectionDiagramWindows, WithoutStiffNumbersBothWindowsSaySoOnce) {
    start_on_demo();
    // An empty list leaves the Stiff column blank and its register cleared, so neither window has
    // anything to draw.
    number_by_double_click("Stiff", {});
    // Both windows read the Stiff numbers, so they share this one loop, each with its own button
    // and expected message.
    struct Case {
        int button;
        DiagramWindow* window;
        int message;
    };
    for (const Case& c : {Case{ui::button_stiff, &stiff(), diagram_message::stiff_no_selection},
                          Case{ui::button_stabler, &stabler(), diagram_message::stabler_no_selection}}) {
        SCOPED_TRACE(c.message);
        dialogs.messages.clear();
        button(c.button)->click();
        ASSERT_TRUE(c.window->isVisible());
        // Exactly one message, equal in full to the window's own text for an empty selection.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], state->message(c.message));
        // After Escape closes the diagram window, the main window must be enabled again.
        press_key(c.window, Qt::Key_Escape);
        EXPECT_TRUE(window->isEnabled());
    }
}

TEST_F(SelectionDiagramWindows, StablerBarsFollowTheStiffNumbersAndTheChosenAlkalinityColumn) {
    start_on_demo();
    // Stabler has no column of its own: its bars follow the Stiff numbers, here rows 1 and 4.
    number_by_double_click("Stiff", {1, 4});
    button(ui::button_stabler)->click();
    ASSERT_TRUE(stabler().isVisible());
    EXPECT_EQ(bar_widths(stabler(), stabler_ca_fill).size(), 2u);
    const std::vector<int> alkalinity = bar_widths(stabler(), stabler_alkalinity_fill);
    ASSERT_EQ(alkalinity.size(), 2u);

    // Chloride instead of bicarbonate as the alkalinity: other segment lengths.
    QComboBox* column = stabler().settings_panel().alkalinity_column();
    // findText gives -1 when "Cl" is not among the choices, so the ASSERT stops the test before an
    // invalid index is set.
    const int cl = column->findText(QStringLiteral("Cl"));
    ASSERT_GE(cl, 0);
    EXPECT_EQ(column->currentText(), QStringLiteral("HCO3"));
    // setCurrentIndex does not emit QComboBox::activated, which fires only on user interaction, so
    // the signal is sent by hand to apply the choice.
    column->setCurrentIndex(cl);
    emit column->activated(cl);
    // The chosen column is kept by heading in the window's settings, and the new segment lengths
    // must differ from the bicarbonate ones.
    EXPECT_EQ(stabler().settings().alkalinity_column, "Cl");
    EXPECT_NE(bar_widths(stabler(), stabler_alkalinity_fill), alkalinity);

    // The alkalinity's name is the swatch's caption and the text under the bar, in the
    // interface's language until the user types another.
    QLineEdit* name = stabler().settings_panel().alkalinity_text();
    // Until edited, the name field shows the interface message, and the swatch caption shows the
    // same text.
    EXPECT_EQ(name->text().toStdString(), state->message(ui::stabler_alkalinity));
    EXPECT_EQ(stabler().settings_panel().swatch(stabler_alkalinity)->text(), name->text());
    EXPECT_EQ(stabler().settings().title, state->message(ui::diagram_default_title));
    name->setText(QStringLiteral("TAC"));
    // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand; the swatch
    // caption follows at once.
    emit name->textEdited(name->text());
    EXPECT_EQ(stabler().settings_panel().swatch(stabler_alkalinity)->text(), QStringLiteral("TAC"));
    // The drawing is checked only after editingFinished, which is when the new name must appear as
    // a text record.
    emit name->editingFinished();
    const auto texts = records(stabler(), RecordKind::text);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const Record* r) { return r->text == "TAC"; }));
}

TEST_F(SelectionDiagramWindows, EachWindowSavesItsPictureInItsAspectAndPrintsItsTitle) {
    start_on_demo();
    // Both columns are numbered, so all three windows, Stabler included, have something to draw.
    number_by_double_click("Schoeller", {1, 2});
    number_by_double_click("Stiff", {1, 2});
    struct Case {
        int button;
        DiagramWindow* window;
        const char* name;
        bool portrait;  // the A4 page of the Stiff and Stabler windows
        const char* printed;
    };
    const Case cases[] = {{ui::button_schoeller, &schoeller(), "schoeller", false, "Berkaloff"},
                          {ui::button_stiff, &stiff(), "stiff", true, "Stiff"},
                          {ui::button_stabler, &stabler(), "stabler", true, "Stabler"}};
    // The PDF text check below runs only when pdftotext is found; the PDF file is still required
    // without it.
    const auto pdftotext = readers::find_tool("pdftotext");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button(c.button)->click();
        ASSERT_TRUE(c.window->isVisible());

        // The scripted chooser answers "<name>.chosen", but the file that must exist is
        // "<name>.bmp": the export puts the chosen format's extension on the path.
        desktop.files = {home.path() / (std::string(c.name) + ".chosen")};
        button_in(*c.window, ui::diagram_save_picture)->click();
        ImageExportWindow& exporter = windows->image_export_window();
        ASSERT_TRUE(exporter.isVisible());
        // BMP is chosen so that the file can be read back and its width and height compared.
        exporter.select_format(PictureFormat::bmp);
        exporter.findChild<QPushButton*>("ok")->click();
        const auto file = home.path() / (std::string(c.name) + ".bmp");
        ASSERT_TRUE(std::filesystem::exists(file));
        QImage picture = readers::read_back(file, ".bmp", home.path());
        if (picture.isNull()) picture.load(QString::fromStdString(file.string()));  // ImageMagick is missing
        ASSERT_FALSE(picture.isNull());
        // The saved picture's orientation must match the window's page: portrait for Stiff and
        // Stabler, landscape for Schoeller.
        EXPECT_EQ(picture.width() < picture.height(), c.portrait);

        // Printing goes to this PDF file. The one scripted answer goes to the question asked while
        // printing.
        desktop.pdf_printer_file = home.path() / (std::string(c.name) + ".pdf");
        dialogs.answers = {'O'};
        button_in(*c.window, ui::diagram_print)->click();
        ASSERT_TRUE(std::filesystem::exists(desktop.pdf_printer_file));
        if (pdftotext) {
            const auto text_file = home.path() / (std::string(c.name) + ".txt");
            ASSERT_TRUE(readers::run_tool(*pdftotext, {QString::fromStdString(desktop.pdf_printer_file.string()),
                                                        QString::fromStdString(text_file.string())}));
            QFile text(QString::fromStdString(text_file.string()));
            ASSERT_TRUE(text.open(QIODevice::ReadOnly));
            // The printed text must hold the window's title word, e.g. "Berkaloff" for the
            // Schoeller window.
            EXPECT_TRUE(text.readAll().contains(c.printed));
        }
        // Escape closes the window, and the drawing size must return to the default even after a
        // window with its own page format.
        press_key(c.window, Qt::Key_Escape);
        EXPECT_FALSE(c.window->isVisible());
        // Back to the table with the default drawing size.
        EXPECT_EQ(windows->drawing_sizes().width, windows->drawing_sizes().default_width);
    }
}

TEST_F(SelectionDiagramWindows, TheDocumentKeepsTheSchoellerAndStiffSettingsChangedInTheWindows) {
    start_on_demo();
    number_by_double_click("Schoeller", {2});
    number_by_double_click("Stiff", {3});
    button(ui::button_schoeller)->click();
    SchoellerPanel& schoeller_panel = schoeller().settings_panel();
    // Reset so that the check below shows that editing the title alone marks the document
    // modified.
    state->modified = false;
    schoeller_panel.title()->setText(QStringLiteral("Causse Méjean"));
    // setText alone does not emit textEdited, so the edit is signalled by hand as typing would do
    // it.
    emit schoeller_panel.title()->textEdited(schoeller_panel.title()->text());
    EXPECT_TRUE(state->modified);
    // A line-style cell changed in place; the document must keep it through the save and reload
    // below.
    schoeller_panel.line_styles().item(0, 2)->setText(QStringLiteral("12"));
    press_key(&schoeller(), Qt::Key_Escape);

    button(ui::button_stiff)->click();
    StiffPanel& stiff_panel = stiff().settings_panel();
    // The scripted colour chooser's answer for the next colour request.
    desktop.colours = {Rgb{200, 10, 20}};
    // Right-clicking swatch 1 must set the first Stiff colour, colours[0], which the polygons then
    // use as their pen.
    ColourSwatch* border = stiff_panel.swatch(1);
    click(border, border->rect().center(), Qt::RightButton);
    ASSERT_EQ(state->stiff.colours[0], (Rgb{200, 10, 20}));
    stiff_panel.title()->setText(QStringLiteral("Larzac"));
    emit stiff_panel.title()->textEdited(stiff_panel.title()->text());
    // The new border colour is the polygon's pen.
    for (const Record* r : records(stiff(), RecordKind::polygon)) EXPECT_EQ(r->pen.colour, (Rgb{200, 10, 20}));
    press_key(&stiff(), Qt::Key_Escape);

    // Written, then reset to default settings in memory, then read back whole; anything checked
    // afterwards can only come from the file.
    const auto document = home.path() / "settings.qvl";
    ASSERT_TRUE(state->documents.write(document));
    state->schoeller = SchoellerSettings{};
    state->stiff = StiffSettings{};
    ASSERT_TRUE(state->documents.read(document, DocumentReading::complete, TableMerge::replace));

    button(ui::button_schoeller)->click();
    EXPECT_EQ(schoeller_panel.title()->text(), QStringLiteral("Causse Méjean"));
    EXPECT_EQ(schoeller_panel.line_styles().item(0, 2)->text(), QStringLiteral("12"));
    // The first slot still names row 2, the only Schoeller number, and the single Stiff number
    // gives one polygon.
    EXPECT_EQ(schoeller_panel.line_styles().item(0, 1)->text(), QStringLiteral("2"));
    press_key(&schoeller(), Qt::Key_Escape);
    button(ui::button_stiff)->click();
    EXPECT_EQ(stiff_panel.title()->text(), QStringLiteral("Larzac"));
    EXPECT_EQ(state->stiff.colours[0], (Rgb{200, 10, 20}));
    EXPECT_EQ(stiff_polygons(stiff()), 1);
}

}  // namespace
}  // namespace quelvane
