// The Piper window off screen: open it on a small table, pick a sample and assign it to a group,
// paint a batch, drag a label, then save and reload the document: the group and the label stay.

// The document headers come before Qt's: Qt's "slots" keyword macro breaks a header using the word.
#include "exchange/document_reader.h"
#include "exchange/document_state.h"
#include "exchange/document_writer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "fake_ports.h"
#include "gui/piper_window.h"
#include "gui/ternary_panel.h"
#include "qt_application.h"
#include "temp_dir.h"

namespace quelvane {
namespace {

void send_mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

void click(QWidget* target, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    send_mouse(target, QEvent::MouseButtonPress, at, button, modifiers);
    send_mouse(target, QEvent::MouseButtonRelease, at, button, modifiers);
}

// Which group the scripted group window chooses, and what it was asked.
struct ScriptedGroupWindow {
    int group = 3;
    std::vector<GroupChoiceRequest> requests;
    std::vector<std::vector<int>> marked;
};

struct PiperWindowTest : ::testing::Test {
    PiperWindowTest() {
        qt_application();
        AnalysisTable& t = document.table;
        t.set_analysis_count(2);
        // mg/L: a calcium bicarbonate water and a sodium chloride water; "Na+K" in meq/L as the
        // calculation pass writes it (the shipped facies files read that column).
        const std::vector<std::vector<std::pair<const char*, const char*>>> rows = {
            {{"n", "1"}, {"Nom", "Source"}, {"Groupe", "1"}, {"Piper", "CAL"}, {"Ca", "80"}, {"Mg", "12"},
             {"Na", "10"}, {"Na+K", "0.435"}, {"HCO3", "250"}, {"Cl", "15"}, {"SO4", "30"}},
            {{"n", "2"}, {"Nom", "Forage"}, {"Groupe", "2"}, {"Piper", "CAL"}, {"Ca", "10"}, {"Mg", "5"},
             {"Na", "300"}, {"Na+K", "13.05"}, {"HCO3", "90"}, {"Cl", "450"}, {"SO4", "20"}}};
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (const auto& [heading, value] : rows[r]) t.set_cell(t.column_of(heading), static_cast<int>(r) + 1, value);

        window = std::make_unique<PiperWindow>(PiperWindowContext{document.table, document.group_table,
                                                                  document.group_colours, document.piper, messages,
                                                                  species, dialogs});
        window->set_group_chooser([this](const GroupChoiceRequest& request) {
            chooser.requests.push_back(request);
            std::vector<int> marked;
            for (int r = 1; r <= document.table.analysis_count(); ++r)
                if (request.marked && request.marked->is_marked(r)) marked.push_back(r);
            chooser.marked.push_back(marked);
            GroupChoice choice(document.table, dialogs, messages);
            choice.open(request);
            choice.select_row(chooser.group);
            choice.choose();
        });
        window->open_piper(900, 700);
    }
    QPoint point_of(const LabelArray& records, int row) const { return {records[row].x, records[row].y}; }
    std::string group_of(const AnalysisTable& table, int row) const { return table.cell(table.column_of("Groupe"), row); }

    DocumentContents document;
    MessageCatalogue messages;
    SpeciesTable species;
    ScriptedDialogs dialogs;
    ScriptedGroupWindow chooser;
    std::unique_ptr<PiperWindow> window;
};

TEST_F(PiperWindowTest, OpensSquareAndDrawsTheSamples) {
    EXPECT_EQ(window->drawing_width(), 900);
    EXPECT_EQ(window->image().size(), QSize(900, 900));
    const QPoint source = point_of(document.piper.labels_cations, 1);
    // Group 1's symbol is filled with its colour (mask mode over white leaves the fill).
    const Rgb fill = document.group_colours[1].fill;
    EXPECT_EQ(window->image().pixel(source), qRgb(fill.r, fill.g, fill.b));
}

TEST_F(PiperWindowTest, RightClickAssignsThePickedSampleToTheChosenGroup) {
    int current_row = 0;
    window->set_current_row_changed([&](int row) { current_row = row; });
    click(window->drawing_area(), point_of(document.piper.labels_diamond, 2) + QPoint(2, 1), Qt::RightButton);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].sample_row, 2);
    EXPECT_EQ(chooser.requests[0].piper_letter, 'L');
    EXPECT_EQ(current_row, 2);
    EXPECT_EQ(group_of(document.table, 2), "3");
    EXPECT_EQ(group_of(document.table, 1), "1");
    EXPECT_NE(window->info_text().toStdString().find("Forage"), std::string::npos);
}

TEST_F(PiperWindowTest, PaintedBatchGoesToTheGroupWindowAsMarkedSamples) {
    chooser.group = 5;
    click(window->drawing_area(), point_of(document.piper.labels_anions, 1), Qt::LeftButton, Qt::ControlModifier);
    click(window->drawing_area(), point_of(document.piper.labels_anions, 1), Qt::RightButton);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].sample_row, 0);
    EXPECT_EQ(chooser.marked[0], std::vector<int>{1});
    EXPECT_EQ(group_of(document.table, 1), "5");
    EXPECT_EQ(group_of(document.table, 2), "2");
}

TEST_F(PiperWindowTest, DraggedLabelAndGroupSurviveSavingAndReading) {
    click(window->drawing_area(), point_of(document.piper.labels_cations, 1), Qt::RightButton);
    ASSERT_EQ(group_of(document.table, 1), "3");

    window->set_mouse_mode(PiperWindow::MouseMode::labels);
    const QPoint from = point_of(document.piper.labels_cations, 1);
    const QPoint to = from + QPoint(90, -120);
    send_mouse(window->drawing_area(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    send_mouse(window->drawing_area(), QEvent::MouseButtonRelease, to, Qt::LeftButton);
    const LabelRecord& moved = document.piper.labels_cations[1];
    ASSERT_TRUE(moved.moved);
    EXPECT_EQ(moved.label_x, to_units(to.x(), 900));
    EXPECT_EQ(moved.label_y, to_units(to.y(), 900));

    TempDir dir;
    const auto path = dir / "piper.qvl";
    ASSERT_TRUE(write_document(path, document.state()));
    DocumentContents reloaded;
    DocumentState state = reloaded.state();
    DocumentHooks hooks;
    hooks.dialogs = &dialogs;
    hooks.messages = &messages;
    const auto result = read_document(path, state, DocumentReadMode::full, hooks);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(group_of(reloaded.table, 1), "3");
    EXPECT_TRUE(reloaded.piper.labels_cations[1].moved);
    EXPECT_EQ(reloaded.piper.labels_cations[1].label_x, moved.label_x);
    EXPECT_EQ(reloaded.piper.labels_cations[1].label_y, moved.label_y);
}

TEST_F(PiperWindowTest, TernaryViewAssignsByZone) {
    window->open_ternary(900, 900);
    ASSERT_TRUE(window->ternary_panel().open_file(
        QString::fromStdString((std::filesystem::path(QUELVANE_SOURCE_DIR) / "data/zones/piper_facies_cations.ternaire.txt").string())));
    dialogs.answers = {'O'};
    EXPECT_EQ(window->ternary_panel().assign(), 2);
    // Source: Ca dominant (group 1); Forage: Na+K dominant (group 2).
    EXPECT_EQ(group_of(document.table, 1), "1");
    EXPECT_EQ(group_of(document.table, 2), "2");
}

}  // namespace
}  // namespace quelvane
