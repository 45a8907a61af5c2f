// What the windows say about the document and the last import, the safety copy kept while several
// files are imported, and a main window that fits a small laptop screen.

#include <QScrollArea>
#include <QTableWidget>
#include <algorithm>

#include "demo_application.h"
#include "exchange/document_safety_copy.h"
#include "gui/group_panel.h"
#include "gui/import_actions.h"
#include "gui/piper_window.h"
#include "gui/ui_text_ids.h"
#include "gui/unit_panel.h"
#include "gui/window_captions.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

using DocumentLabels = DemoApplication;

const std::filesystem::path demo_analyses = std::filesystem::path(QUELVANE_SOURCE_DIR) / "data" / "demo_analyses.txt";

TEST_F(DocumentLabels, DiagramCaptionNamesTheDocumentShown) {
    open_demo();
    EXPECT_EQ(windows->piper_window().windowTitle().toStdString(),
              document_window_caption(piper_caption, demo_document.string()));
    EXPECT_EQ(windows->piper_window().windowTitle().toStdString(), " P i p e r  (" + demo_document.string() + ")");
    window->action_for(ui_text::language_english)->trigger();
    EXPECT_EQ(windows->piper_window().windowTitle().toStdString(), " P i p e r  (" + demo_document.string() + ")")
        << "a new language keeps the document in the caption";
}

TEST_F(DocumentLabels, CountLabelShowsTheHeadingLineOfTheLastImport) {
    EXPECT_TRUE(window->count_text().endsWith(QStringLiteral(" L-)"))) << window->count_text().toStdString();
    // The same analyses under a title line: their headings are on line 3.
    auto lines = read_text_lines(demo_analyses);
    ASSERT_TRUE(lines);
    lines->insert(lines->begin(), {"Campagne 2022", ""});
    const auto titled = home.path() / "campagne.txt";
    ASSERT_TRUE(write_text_lines(titled, *lines));
    windows->import_actions().set_files_chooser(
        [&titled](const QString&, const QString&, const QString&) { return std::vector<std::string>{titled.string()}; });
    button(ui_text::button_import_workbooks)->click();
    windows->import_actions().unit_panel().process_button()->click();  // the file names no unit
    ASSERT_EQ(state->table.analysis_count(), 40);
    EXPECT_TRUE(window->count_text().startsWith(QStringLiteral("40 ")));
    EXPECT_TRUE(window->count_text().endsWith(QStringLiteral(" L3)"))) << window->count_text().toStdString();
}

TEST_F(DocumentLabels, SeveralFilesImportedAreKeptInSafetyOnTheWay) {
    const auto first = home.path() / "a.txt", second = home.path() / "b.txt";
    std::filesystem::copy_file(demo_analyses, first);
    std::filesystem::copy_file(demo_analyses, second);
    windows->import_actions().set_files_chooser([&](const QString&, const QString&, const QString&) {
        return std::vector<std::string>{first.string(), second.string()};
    });
    dialogs.choices = {0};  // the unit of both files: mg/L
    button(ui_text::button_import_workbooks)->click();
    ASSERT_EQ(state->table.analysis_count(), 80);

    // The copy holds both files' analyses: the table section counts them with its heading row.
    const auto copy = read_text_lines(safety_copy_path(state->paths.application_directory()));
    ASSERT_TRUE(copy);
    const auto section = std::find(copy->begin(), copy->end(), "~DONNEES");
    ASSERT_NE(section, copy->end());
    EXPECT_EQ(*(section + 1), "81");
}

TEST_F(DocumentLabels, MainWindowFitsASmallLaptopScreen) {
    open_demo();
    window->show();
    // 1366 x 768, less a task bar, the title bar and the frame.
    const QSize room(1366 - 16, 768 - 40 - 30 - 8);
    window->resize(room);
    QApplication::processEvents();
    EXPECT_LE(window->minimumSizeHint().width(), room.width());
    EXPECT_LE(window->minimumSizeHint().height(), room.height());
    auto* content = qobject_cast<QScrollArea*>(window->centralWidget());
    ASSERT_NE(content, nullptr);
    EXPECT_LE(content->widget()->minimumSizeHint().width(), content->viewport()->width()) << "no sideways scrolling";
    EXPECT_LE(content->widget()->minimumSizeHint().height(), content->viewport()->height()) << "no scrolling down";
    // And every group is still in sight beside the table.
    const QWidget* groups = windows->group_panel().table();
    EXPECT_TRUE(window->rect().contains(QRect(groups->mapTo(window.get(), QPoint(0, 0)), groups->size())));
}

}  // namespace
}  // namespace quelvane
