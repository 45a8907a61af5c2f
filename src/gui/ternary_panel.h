#pragma once
// The ternary panel of the Piper window ("Ternaire" view): the zone file actions, the zone editor
// (line and surface tables) and the detection and assignment buttons. The work is done by
// diagrams/ternary_*; the panel keeps the widgets and the settings in step.

#include <QWidget>
#include <functional>

#include "diagrams/piper_settings.h"
#include "diagrams/ternary_actions.h"
#include "diagrams/ternary_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace quelvane {

class Dialogs;

struct TernaryPanelContext {
    TernarySettings& ternary;
    PiperSettings& piper;
    AnalysisTable& table;
    Grid& group_table;
    const GroupColourTable& colours;
    Dialogs& dialogs;
};

class TernaryPanel : public QWidget {
    Q_OBJECT
public:
    explicit TernaryPanel(TernaryPanelContext context, QWidget* parent = nullptr);

    // Where the file dialogs are asked: an empty answer is a cancel. Tests replace it.
    using FileChooser = std::function<QString(bool save, const QString& proposed)>;
    void set_file_chooser(FileChooser chooser) { choose_file_ = std::move(chooser); }
    // The window's redraw, its image for the scans, and the table's modified mark.
    void set_redraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    void set_scan_target(std::function<void(const std::function<void(ScanTarget&)>&)> scan) { scan_ = std::move(scan); }
    void set_table_changed(std::function<void()> changed) { table_changed_ = std::move(changed); }
    void set_drawing_width(std::function<int()> width) { width_ = std::move(width); }

    // The buttons, callable from the tests.
    bool open_file(const QString& path);
    bool save_file(const QString& path);
    void new_definition();
    void toggle_editor();
    int assign();
    bool detect();
    bool colour();

    // Settings → widgets (after a file was read or the definition changed).
    void show_settings();

private:
    void read_widgets();
    void table_edited(QTableWidget* widget, Grid& grid, int row, int column);

    TernaryPanelContext context_;
    FileChooser choose_file_;
    std::function<void()> redraw_, table_changed_;
    std::function<void(const std::function<void(ScanTarget&)>&)> scan_;
    std::function<int()> width_;

    QLabel* file_ = nullptr;
    QLineEdit* line_count_ = nullptr;
    QLabel* counts_ = nullptr;
    QCheckBox *mirrored_ = nullptr, *without_scale_ = nullptr, *reading_direction_ = nullptr, *dashed_ = nullptr;
    QWidget* editor_ = nullptr;
    QTableWidget *lines_ = nullptr, *surfaces_ = nullptr;
    bool filling_ = false;
};

}  // namespace quelvane
