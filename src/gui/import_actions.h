#pragma once
// The main window's import actions: the workbook button and menu entry (one or several files),
// the direct import of one file (command line, recent documents), the unit panel of text files
// and the PRN panel. The engine does the importing; this class asks the questions around it, owns
// the sheet choice window and the two panels, and tells the main window what changed through the
// callbacks.

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/document_reader.h"
#include "exchange/import_files.h"

class QWidget;

namespace quelvane {

struct AppState;
class Dialogs;
class Processes;
class PrnPanel;
class ProgressPanel;
class SheetChoiceWindow;
class SpeciesTable;
class UnitPanel;

struct ImportCallbacks {
    // The calculation pass that ends every import, told how long the import took before it and
    // whether the file is one of several.
    std::function<void(double preparation_seconds, bool several_files)> calculate;
    std::function<void()> table_replaced;  // grid and labels refreshed, the table marked modified
    std::function<void()> open_document;   // text-files-only mode: the document opening runs instead
    std::function<void()> recent_changed;  // the recent documents list gained the imported file
    // The site name an imported file gave ("LIEU").
    std::function<void(const std::string&)> site_found;
};

// Asks for the files to import (multiple selection); nothing when cancelled. Replaced in tests.
using FilesChooser =
    std::function<std::vector<std::string>(const QString& title, const QString& directory, const QString& filter)>;

class ImportActions : public QObject {
    Q_OBJECT
public:
    // `parent` is the window the file dialog stands over.
    ImportActions(AppState& state, const SpeciesTable& species, Dialogs& dialogs, Processes& processes,
                  ProgressPanel& progress, ImportCallbacks callbacks, QWidget* parent = nullptr);
    ~ImportActions() override;

    void set_files_chooser(FilesChooser chooser) { choose_files_ = std::move(chooser); }

    // "Traiter des fichiers Excel " / "&Ouvrir un fichier Excel": workbooks, text files and
    // documents, one group per file when several are chosen.
    void import_workbooks();
    // One file given by path (command line, recent documents, file label); true when imported,
    // or when the unit panel waits for the unit of a text file.
    // A table that already holds analyses asks whether to replace or to append.
    bool import_file(const std::filesystem::path& file);
    // The panel of a print file of the absorption instrument; its "Traiter" imports the file.
    void open_prn_panel(const std::filesystem::path& file);
    // A text file opened as a document (File > Open, recent documents, the file label, the
    // workbook button with one text file): imported at once when its "#unit=" line names the
    // unit; otherwise the unit panel is shown and waits for its "Traiter" (declined until then).
    // Its analyses replace the table.
    TextFallback import_text_document(const std::filesystem::path& file);
    // Captions from the current catalogue (after a language change).
    void apply_catalogue();

    SheetChoiceWindow& sheet_choice_window() { return *sheet_window_; }
    PrnPanel& prn_panel() { return *prn_panel_; }
    UnitPanel& unit_panel() { return *unit_panel_; }

private:
    // The services of one import: the progress panel shown, its stop request, and the pass
    // told how long the import took.
    struct ImportSession;

    ImportOptions current_options() const;
    BatchResult run(const std::vector<std::filesystem::path>& files);
    // The text import with `unit`; the file becomes the current one when it was imported.
    TextFallback import_text(const std::filesystem::path& file, ImportUnit unit);
    void take_batch_result(const std::vector<std::filesystem::path>& files, const BatchResult& batch);
    void finish(bool imported);
    void import_prn();
    // The unit of the concentrations, or nothing when the user cancels.
    std::optional<ImportUnit> ask_unit();
    // The sheet choice window lists the workbook's sheets; its "Traiter" imports the one chosen.
    void choose_sheet(const std::filesystem::path& workbook);

    AppState& state_;
    const SpeciesTable& species_;
    Dialogs& dialogs_;
    Processes& processes_;
    ProgressPanel& progress_;
    ImportCallbacks callbacks_;
    FilesChooser choose_files_;
    std::unique_ptr<SheetChoiceWindow> sheet_window_;
    std::unique_ptr<PrnPanel> prn_panel_;
    std::unique_ptr<UnitPanel> unit_panel_;
};

}  // namespace quelvane
