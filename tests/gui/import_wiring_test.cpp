// Imports as the user starts them from the main window: the unit panel of a text file, the
// progress panel, the site title and group legends a workbook gives, and the title after a merge.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <fstream>

#include "application_fixture.h"
#include "gui/calculation_options_panel.h"
#include "gui/group_panel.h"
#include "gui/import_actions.h"
#include "gui/progress_panel.h"
#include "gui/ui_text_ids.h"
#include "gui/unit_panel.h"
#include "workspace/cell_text.h"
#include "workspace/groups.h"

namespace quelvane {
namespace {

// The same exchange fixtures the import action tests use.
const std::filesystem::path fixtures = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange";

// Binary mode keeps the "\r\n" line ends as written.
void write_file(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

class ImportWiring : public ApplicationFixture {
protected:
    // "Ouvrir un fichier de données complet", the file dialog answering `file`.
    void open_document(const std::filesystem::path& file) {
        // Every file dialog opened afterwards answers with `file`.
        window->set_file_chooser([file](const FileRequest&) { return std::optional<std::string>(file.string()); });
        QAction* open = menu_entry(ui_text::menu_file, ui_text::file_open_complete);
        // The test stops here if the File menu has no "open complete" entry.
        ASSERT_NE(open, nullptr);
        open->trigger();
    }
    UnitPanel& unit_panel() { return windows->import_actions().unit_panel(); }
    CalculationOptionsPanel& calculation() { return windows->calculation_panel(); }
};

TEST_F(ImportWiring, TextFileWithoutUnitWaitsOnTheUnitPanel) {
    // No "#unit=" line, so the unit must come from the panel.
    write_file(home / "meq.txt", "Nom\tCa\tCl\r\nS1\t2\t2\r\n");
    open_document(home / "meq.txt");
    ASSERT_TRUE(unit_panel().isVisible());
    EXPECT_EQ(state->table.analysis_count(), 0);
    EXPECT_TRUE(unit_panel().file_label()->text().contains(QStringLiteral("meq.txt")));
    EXPECT_TRUE(dialogs.messages.empty());  // no refusal while the panel waits

    unit_panel().unit_button(ImportUnit::meq_per_l)->click();
    unit_panel().process_button()->click();
    ASSERT_EQ(state->table.analysis_count(), 1);
    // 2 meq/L of Ca is 2 × 40.08 / 2 = 40.08 mg/L. A non-empty Balance shows that the calculation
    // ran after the import.
    EXPECT_EQ(field(cell("Ca", 1), 1), trim(fixed_text(4, 3, 40.08)));
    EXPECT_FALSE(trim(cell("Balance", 1)).empty());
    EXPECT_FALSE(unit_panel().isVisible());
}

TEST_F(ImportWiring, UnitLineOfTheFileIsTakenAndShownOnThePanel) {
    // The unit line replaces the panel: 1 mmol/L of Ca gives 40.08 mg/L, and the panel is left
    // showing mmol/L as the unit taken.
    write_file(home / "mmol.txt", "#unit=mmol/L\r\nNom\tCa\tCl\r\nS1\t1\t2\r\n");
    open_document(home / "mmol.txt");
    EXPECT_FALSE(unit_panel().isVisible());
    ASSERT_EQ(state->table.analysis_count(), 1);
    EXPECT_EQ(field(cell("Ca", 1), 1), trim(fixed_text(4, 3, 40.08)));
    EXPECT_TRUE(unit_panel().unit_button(ImportUnit::mmol_per_l)->isChecked());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The single message names the unit read from the file.
    EXPECT_NE(dialogs.messages[0].find("[mmol/L]"), std::string::npos);
}

TEST_F(ImportWiring, WorkbookImportShowsItsProgressThenTheTimingOfBothSteps) {
    ASSERT_TRUE(state->documents.import_workbook(fixtures / "same.xlsx"));
    ASSERT_EQ(state->table.analysis_count(), 3);
    const ProgressPanel& progress = windows->progress_panel();
    // The progress panel ends at 100 % and hides.
    EXPECT_TRUE(progress.percentage_label()->text().trimmed().startsWith(QStringLiteral("100 %")))
        << progress.percentage_label()->text().toStdString();
    EXPECT_FALSE(progress.isVisible());
    const QString timing = calculation().progress_label()->text();
    // The calculation panel's label then gives the timing: "OK =>  " and message 972, with message
    // 971 further on.
    EXPECT_TRUE(timing.startsWith(QStringLiteral("OK =>  ") + QString::fromStdString(state->message(972))))
        << timing.toStdString();
    EXPECT_TRUE(timing.contains(QString::fromStdString(state->message(971))));
}

TEST_F(ImportWiring, WorkbookGivesTheSiteTitleAndTheLegendsUnderItsSamples) {
    // The demo's own legends, replaced by the workbook's.
    start_on_demo();  // legends of its own, which the workbook's replace
    dialogs.answers = {'O'};  // replace the table
    ASSERT_TRUE(state->documents.import_workbook(fixtures / "groups.xlsx"));
    ASSERT_EQ(state->table.analysis_count(), 2);
    EXPECT_EQ(windows->site_label().text(),
              QString::fromStdString(state->message(ui_text::label_site)) + QStringLiteral(" Causse Méjean"));
    EXPECT_EQ(group_legend(state->group_table, 1), "Calcaires");
    EXPECT_EQ(group_legend(state->group_table, 2), "Granites");
    // Group 2's legend appears on panel row 1, and the second sample is placed in group 2.
    EXPECT_EQ(windows->group_panel().table()->item(1, 1)->text(), QStringLiteral("Granites"));
    EXPECT_EQ(trim(cell("Groupe", 2)), "2");
}

TEST_F(ImportWiring, AMergedDataFileShowsItsHeadingsInTheTitle) {
    start_on_demo();
    // One analysis after the demo's 40, so appending gives 41 rows. The title then shows the
    // appended file's heading line.
    write_file(home / "older.qvl", "n,Nom,Libellé,Date,Groupe,Ca,Cl\r\n1,Ajout,,,1,40,35\r\n~\r\n");
    dialogs.answers = {'N'};  // append
    open_document(home / "older.qvl");
    ASSERT_EQ(state->table.analysis_count(), 41);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("n,Nom,Libellé,Date,Groupe,Ca,Cl"));
}

}  // namespace
}  // namespace quelvane
