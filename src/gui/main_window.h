#pragma once
// The main window: the analysis table grid with its labels, help lines and settings boxes, the
// menus of files, languages and options, and the start-up and shutdown sequences. Other windows
// and panels plug in through the hooks and the add_* functions below:
// - a panel beside the table: add_side_panel(panel), and add_catalogue_listener to re-label it;
// - a window opened from a button or menu entry: add_button / add_menu / file_menu()..., whose
//   slot calls show_tool_window(window) (auto-save, main window disabled until it hides);
// - after changing the table: table_replaced() (new rows or columns) or table_values_changed();
// - importers: state().documents.import_workbook / open_prn, state().import_heading_line.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/app_state.h"
#include "gui/column_help.h"

class QAbstractButton;
class QAction;
class QActionGroup;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;

namespace quelvane {

class AnalysisTableModel;
class AnalysisTableView;
class Clipboard;
class Dialogs;
struct DocumentHooks;
class FlowLayout;
class Processes;

// Asks the user for a file; nothing when cancelled. Replaced in tests.
struct FileRequest {
    QString title, directory, filter, proposed;
    bool save = false;
    bool folder = false;  // a folder is asked for, not a file
};
using FileChooser = std::function<std::optional<std::string>(const FileRequest&)>;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` empty: the window's own message dialog answers the questions.
    MainWindow(AppState& state, Processes& processes, Clipboard& clipboard, Dialogs* dialogs = nullptr,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The creation steps that read files: language, dedication, recent documents, settings.
    void load_startup_settings();
    // Loads the current language and sets every caption and hint, then tells the listeners.
    void apply_catalogue();
    // The command-line document: a path, "z_exe.qvl", or empty for the auto-save recovery.
    void process_command_line(const std::string& document);

    // --- Plug points for the other windows and panels ---
    Dialogs& dialogs() { return *dialogs_; }
    AppState& state() { return state_; }
    AnalysisTableModel& table_model() { return *model_; }
    AnalysisTableView& table_view() { return *view_; }
    QMenu* file_menu() const { return file_menu_; }
    QMenu* edit_menu() const { return edit_menu_; }
    QMenu* view_menu() const { return view_menu_; }
    QMenu* options_menu() const { return options_menu_; }
    QMenu* help_menu() const { return help_menu_; }
    // A new menu placed before "Langue" (diagrams, calculations, statistics).
    QMenu* add_menu(const QString& title);
    // A button (or a field beside the buttons) in the row above the table (before "Quitter").
    void add_button(QWidget* button);
    // A button or field of the editing tools (insert, delete, sort, search), in the row below.
    void add_editing_tool(QWidget* tool);
    // The entry fields, in the row over the count and file labels.
    void add_entry_tool(QWidget* tool);
    // Right of the count and file labels: the buttons moving along the table.
    void add_label_row_tool(QWidget* tool);
    // A panel at the right of the table (the group table, the calculation options).
    void add_side_panel(QWidget* panel);
    // The simplified display hides the TDS and balance correction boxes.
    void set_simplified_display(bool simplified);
    // Called after every language change, so that plugged-in widgets re-label themselves.
    void add_catalogue_listener(std::function<void()> listener);
    // The three help lines (message numbers, 0 for an empty line) shown when the pointer enters
    // a plugged-in control.
    void add_help_lines(QWidget* widget, std::array<int, 3> lines);
    // Captions (and hints) from the catalogue, set again after every language change; a hint is
    // also written into the help lines when the pointer passes over the widget.
    void label(QAction* action, int caption, int hint = 0);
    void label(QAbstractButton* button, int caption, int hint = 0, bool leading_space = false);
    void label(QLabel* text, int caption, int hint = 0);
    // Three lines in the help area, as a panel beside the table shows about what the pointer is on.
    void show_help(const HelpLines& lines) { show_help_lines(lines, {}); }
    // Live values of the column help (current group and legend, equilibrium constants).
    void set_help_values(std::function<void(HelpContext&)> fill) { help_values_ = std::move(fill); }
    void set_file_chooser(FileChooser chooser) { choose_file_ = std::move(chooser); }
    // Asks for a file through that chooser (a file dialog unless the tests replaced it).
    std::optional<std::string> choose_file(const FileRequest& request);
    // What ending at once means (the missing-column answer); tests replace the real exit.
    void set_terminate(std::function<void()> terminate) { terminate_ = std::move(terminate); }
    // Re-reads which document actions are available after the hooks in state().documents changed.
    void documents_changed();

    // After a document, an import or new columns replaced the table.
    void table_replaced();
    // After values changed in place (a calculation pass).
    void table_values_changed();
    void set_modified(bool modified) { state_.modified = modified; }
    // After an importer added a file to the recent documents.
    void recent_files_changed() { refresh_recent_menus(); }
    // Writes the auto-save document when the table holds analyses; false when it could not.
    bool write_autosave();
    // Opens a diagram or tool window over the main window: auto-save, then the main window waits
    // disabled until that window is closed or hidden.
    void show_tool_window(QWidget* window);
    // Shows a floating panel (export, extraction) at its natural size, centred over the main window.
    void show_panel_over(QWidget* panel) const;

    // While the calculation pass or the reading of a document works through the rows (the user
    // interface is serviced between them), nothing may open, import, edit or close the table under
    // it: every menu entry, button, box, the grid and the side panels take no input and closing
    // waits. `still_working` (the calculation panel, whose ESC button stops the pass) is left to
    // itself. Calls nest (a document read ends with the pass): the window takes input again when
    // the outermost one ends.
    void set_busy(bool busy, QWidget* still_working = nullptr);
    bool busy() const { return busy_depth_ > 0; }

    // The shutdown sequence; true when the application ends.
    bool request_exit();
    // "Quitter direct": the table goes to the auto-save document, then the application ends at
    // once, without questions.
    void end_at_once();
    bool ended() const { return ended_; }

    // Texts shown, for the tests and the plugged-in windows.
    QString count_text() const;
    QString file_text() const;
    QString help_text() const;
    // Menu actions by message number of their caption (nullptr when there is none).
    QAction* action_for(int message) const;

signals:
    void application_ended();
    // One of the five TDS and balance values was taken into use.
    void calculation_settings_changed();
    // The session settings were read again (start-up, the settings file edited).
    void settings_reloaded();
    // The file label and the title show another document (opened, saved, imported).
    void document_shown();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Labelled;
    void build_menus();
    void build_central();
    void refresh_recent_menus();
    void refresh_options();
    void update_count_label();
    void update_file_label();
    void show_column_help(int column, const QPoint& global);
    void show_help_lines(const HelpLines& lines, const QPoint& global);
    void choose_language(std::string file);
    void choose_other_language();
    void edit_language_file();
    void edit_settings_file();
    void write_reserved_words();
    void edit_correspondence_list();
    void take_settings_box(QLineEdit* box, std::string SessionSettings::*value);
    void open_document(DocumentReading reading);
    bool save_document();
    void reopen(const std::string& path);
    bool read_into_table(const std::string& path, DocumentReading reading, const QString& title, bool replace_only);
    void remember_document_folder(const std::string& path, bool both);
    void offer_recovery();
    DocumentHooks safety_copy_hooks() const;
    void delete_autosave();
    void end_application();
    void quit_after_missing_column();

    AppState& state_;
    Processes& processes_;
    Clipboard& clipboard_;
    std::unique_ptr<Dialogs> own_dialogs_;
    Dialogs* dialogs_;
    AnalysisTableModel* model_;
    AnalysisTableView* view_;

    QMenu* file_menu_ = nullptr;
    QMenu* reopen_menu_ = nullptr;
    QMenu* language_menu_ = nullptr;
    QMenu* edit_menu_ = nullptr;
    QMenu* view_menu_ = nullptr;
    QMenu* options_menu_ = nullptr;
    QMenu* help_menu_ = nullptr;
    QAction* recent_separator_ = nullptr;
    std::vector<QAction*> recent_file_actions_, recent_reopen_actions_;
    QActionGroup* language_group_ = nullptr;
    std::vector<std::pair<QAction*, std::string_view>> language_actions_;  // action, menu key
    QAction* with_numbers_ = nullptr;
    QAction* floating_help_action_ = nullptr;
    QAction* quit_direct_action_ = nullptr;
    std::vector<QAction*> document_actions_;

    FlowLayout* button_row_ = nullptr;  // wraps onto further lines on a narrow screen
    QBoxLayout* editing_row_ = nullptr;
    QBoxLayout* entry_row_ = nullptr;
    QBoxLayout* labels_row_ = nullptr;
    QBoxLayout* side_column_ = nullptr;
    QScrollArea* side_area_ = nullptr;
    QAbstractButton* open_button_ = nullptr;
    QAbstractButton* open_data_button_ = nullptr;
    QAbstractButton* save_button_ = nullptr;
    QAbstractButton* quit_button_ = nullptr;
    QLabel* count_label_ = nullptr;
    QLabel* file_label_ = nullptr;
    QLabel* dedication_ = nullptr;
    QLabel* help_area_ = nullptr;
    QWidget* correction_boxes_ = nullptr;
    QLabel* floating_help_ = nullptr;
    QCheckBox* floating_help_box_ = nullptr;
    std::vector<std::pair<QLabel*, int>> box_labels_;
    std::vector<std::pair<QLineEdit*, std::string SessionSettings::*>> settings_boxes_;

    std::vector<Labelled> labelled_;
    std::vector<std::pair<QWidget*, int>> widget_help_;
    std::vector<std::pair<QWidget*, std::array<int, 3>>> help_lines_;
    std::vector<std::function<void()>> catalogue_listeners_;
    std::function<void(HelpContext&)> help_values_;
    FileChooser choose_file_;
    std::function<void()> terminate_;
    bool ended_ = false;
    int busy_depth_ = 0;
    // What set_busy disabled, and only that, comes back afterwards.
    std::vector<QPointer<QWidget>> disabled_widgets_;
    std::vector<QPointer<QAction>> disabled_actions_;
};

}  // namespace quelvane
