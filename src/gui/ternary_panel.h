#pragma once
// The ternary panel of the Piper window ("Ternaire" view): the three quantities ("bas",
// "droite", "gauche"), the description of the partition, the look of its lines and texts, the
// zone file actions, the zone editor (counts, line and surface tables) and the detection,
// colouring and assignment buttons. The work is done by diagrams/ternary_*; the panel keeps the
// widgets and the settings in step and remembers the last zone file in the path files
// "~quelvanes.~ter" (the file) and "~quelvanes.~t" (its folder).

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "diagrams/piper_settings.h"
#include "diagrams/ternary_actions.h"
#include "diagrams/ternary_settings.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quelvane {

class CatalogueTexts;
class DesktopDialogs;
class Dialogs;
class HelpMemo;
class Processes;

inline constexpr std::string_view zone_path_file = "~quelvanes.~ter";
inline constexpr std::string_view zone_folder_file = "~quelvanes.~t";

struct TernaryPanelContext {
    TernarySettings& ternary;
    PiperSettings& piper;
    AnalysisTable& table;
    Grid& group_table;
    const GroupColourTable& colours;
    Dialogs& dialogs;
    DesktopDialogs& desktop;
    Processes& processes;
    CatalogueTexts& texts;
    HelpMemo& help;
    std::filesystem::path application_directory;  // where the two path files live
};

// What the panel asks of the window it sits in.
struct TernaryPanelHooks {
    std::function<void()> redraw;
    std::function<int()> drawing_width;
    // Paints on the window's image for the surface scans.
    std::function<void(const std::function<void(ScanTarget&)>&)> scan;
    // The table or the partition changed: the document is modified.
    std::function<void()> modified;
    // A zone file changed the Piper settings (legends, legend place and size, "Légende").
    std::function<void()> piper_settings_changed;
    // Whether the table holds changes not saved (entering the view reads the last zone file only
    // when it does not).
    std::function<bool()> table_modified;
};

class TernaryPanel : public QWidget {
    Q_OBJECT
public:
    TernaryPanel(TernaryPanelContext context, TernaryPanelHooks hooks, QWidget* parent = nullptr);

    // Entering the "Ternaire" view: the last zone file is read when nothing is loaded and the
    // table holds no unsaved change.
    void enter_view();
    // Settings → widgets (after a file was read or the partition changed).
    void show_settings();
    // Widgets → settings (before every pass).
    void read_settings();

    QAbstractButton* button(int caption) const;
    QComboBox* quantity_list(int row) const { return quantity_lists_[static_cast<std::size_t>(row)]; }
    QLineEdit* quantity_field(int row, int field) const;
    QLineEdit* line_count_field() const { return line_count_; }
    QTableWidget* line_table() const { return lines_; }
    QTableWidget* surface_table() const { return surfaces_; }

protected:
    // The tables mark their current row only while they have the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string m(int message) const;
    std::string zone_filter() const;
    void build_quantities(QGridLayout* grid);
    void build_editor();
    QPushButton* add_button(int caption, int hint, std::function<void()> action);
    // The path of the last zone file and its folder, from the path files.
    std::filesystem::path last_zone_file() const;
    void remember_zone_file(const std::filesystem::path& path);
    void forget_missing_paths();

    void open_file();
    bool read_file(const std::filesystem::path& path);
    void save_file();
    void new_definition();
    void toggle_editor();
    void edit_text();
    void assign();
    void detect();
    void colour();
    // A quantity chosen, or Enter in its factor: the axis text is the heading, after the factor
    // and " * " when the factor is above 1.
    void quantity_chosen(int row);
    void count_typed(std::string& count, QLineEdit* field);
    void table_edited(QTableWidget* widget, Grid& grid, int row, int column);
    void sort_surfaces();
    void paint_tables();
    void show_row_captions();

    TernaryPanelContext context_;
    TernaryPanelHooks hooks_;
    bool filling_ = false;
    int surface_sort_column_ = 0;

    QLineEdit* file_ = nullptr;
    std::array<QLabel*, 3> row_captions_{};
    std::array<QComboBox*, 3> quantity_lists_{};
    std::array<std::array<QLineEdit*, 4>, 3> quantity_fields_{};  // texte, facteur, indice, DIVISEUR
    QCheckBox *mirrored_ = nullptr, *without_scale_ = nullptr, *box_numbers_ = nullptr, *circle_numbers_ = nullptr,
              *reading_direction_ = nullptr;
    QLineEdit *title_ = nullptr, *authors_ = nullptr, *line_width_ = nullptr, *text_size_ = nullptr;
    QPlainTextEdit* publication_ = nullptr;
    QPushButton* line_colour_ = nullptr;
    QRadioButton *solid_ = nullptr, *dashed_ = nullptr;
    QWidget* editor_ = nullptr;
    QLineEdit *line_count_ = nullptr, *zone_count_ = nullptr, *surface_count_ = nullptr;
    QTableWidget *lines_ = nullptr, *surfaces_ = nullptr;
};

}  // namespace quelvane
