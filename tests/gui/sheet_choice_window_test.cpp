/*
 * Checks the sheet-choice window on its own, built over the shipped French catalogue. set_workbook
 * puts the workbook's path in the title and its sheet names in the list, and the list and the
 * number field stay in step. read_options copies the choices into ImportOptions and refuses a
 * sheet the workbook lacks. The Process button emits a signal for the import and Quit closes the
 * window.
 */
#include "gui/sheet_choice_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "qt_application.h"
#include "shipped_catalogue.h"

namespace quelvane {
namespace {

struct SheetChoiceWindowTest : ::testing::Test {
    QApplication& application = qt_application();  // before any widget
    MessageCatalogue catalogue = shipped_catalogue();
    // Members are built in declaration order, so the catalogue exists before the window that is
    // given it.
    SheetChoiceWindow window{catalogue};
};

TEST_F(SheetChoiceWindowTest, DefaultsAreTheFirstSheetAllSamplesInMilligrams) {
    window.set_workbook("/data/labo.xlsx", {"Lisez-moi", "Analyses"});
    EXPECT_EQ(window.windowTitle(), "/data/labo.xlsx");
    EXPECT_EQ(window.current_sheet_label()->text(), "Lisez-moi");
    ImportOptions options;
    options.unit = ImportUnit::meq_per_l;
    // read_options overwrites every field, so the meq/L set above falls back to mg/L; sheets count
    // from 1.
    ASSERT_TRUE(window.read_options(options));
    EXPECT_EQ(options.sheet, 1);
    EXPECT_EQ(options.filter, "");
    EXPECT_EQ(options.from_text, "");
    EXPECT_EQ(options.to_text, "");
    EXPECT_EQ(options.unit, ImportUnit::mg_per_l);
    EXPECT_EQ(window.process_button()->text(), "Traiter ");
    EXPECT_EQ(window.quit_button()->text(), "Quitter");
}

TEST_F(SheetChoiceWindowTest, ChoosingInTheListAndTypingTheNumberAgree) {
    window.set_workbook("/data/labo.ods", {"Lisez-moi", "Analyses", "Vide"});
    // The list is 0-based and the number field 1-based: row 1 shows "2".
    window.sheet_list()->setCurrentRow(1);
    EXPECT_EQ(window.sheet_number()->text(), "2");
    EXPECT_EQ(window.current_sheet_label()->text(), "Analyses");

    window.sheet_number()->setText("3");
    // setText does not emit editingFinished, so the signal is sent by hand to make the list
    // follow.
    emit window.sheet_number()->editingFinished();
    EXPECT_EQ(window.sheet_list()->currentRow(), 2);
    EXPECT_EQ(window.current_sheet_label()->text(), "Vide");
}

TEST_F(SheetChoiceWindowTest, ChoicesReachTheImporter) {
    window.set_workbook("/data/labo.xls", {"a", "b"});
    window.sheet_list()->setCurrentRow(1);
    window.name_filter()->setText("-FV");
    window.from_field()->setText("5");
    window.to_field()->setText("10");
    window.unit_button(ImportUnit::mmol_per_l)->click();
    ImportOptions options;
    ASSERT_TRUE(window.read_options(options));
    EXPECT_EQ(options.sheet, 2);
    EXPECT_EQ(options.filter, "-FV");
    EXPECT_EQ(options.from_text, "5");
    EXPECT_EQ(options.to_text, "10");
    EXPECT_EQ(options.unit, ImportUnit::mmol_per_l);

    // The unit buttons are exclusive: setting one in code unchecks the one clicked before.
    window.set_unit(ImportUnit::meq_per_l);
    EXPECT_TRUE(window.unit_button(ImportUnit::meq_per_l)->isChecked());
    EXPECT_FALSE(window.unit_button(ImportUnit::mmol_per_l)->isChecked());
}

TEST_F(SheetChoiceWindowTest, SheetBeyondTheWorkbookIsRefusedWithAMessage) {
    window.set_workbook("/data/labo.xls", {"a", "b"});
    window.sheet_number()->setText("7");
    ImportOptions options;
    options.sheet = 1;
    // A sheet beyond the workbook makes read_options return false, leave the options as they were
    // and write a message.
    EXPECT_FALSE(window.read_options(options));
    EXPECT_EQ(options.sheet, 1);
    EXPECT_FALSE(window.message_area()->toPlainText().isEmpty());
}

TEST_F(SheetChoiceWindowTest, ProcessButtonAsksForTheImportAndQuitCloses) {
    int requests = 0;
    // Counts the signal's emissions, so exactly one click gives exactly one request.
    QObject::connect(&window, &SheetChoiceWindow::process_requested, [&requests] { ++requests; });
    window.show();
    window.process_button()->click();
    EXPECT_EQ(requests, 1);
    window.quit_button()->click();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace quelvane
