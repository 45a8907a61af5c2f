#pragma once
// The Korjinski window on the diagram-window shell: the stability fields of the minerals at a
// fixed third ratio and temperature, the samples of the "Korjinski" selection, the mineral table
// with its file, the axis window moved or widened with the arrows (Ctrl + arrows on the keyboard),
// the mouse read-out, a mineral name placed by a right click and the line through two points
// picked with the left button. What it draws and computes is the engine's (diagrams/korjinski_*).

#include <QString>
#include <memory>
#include <optional>

#include "diagrams/korjinski_drawing.h"
#include "gui/desktop_dialogs.h"
#include "gui/diagram_window.h"

class QLabel;

namespace quelvane {

class AppPaths;
class KorjinskiPanel;
class SettingsFile;
class SpeciesTable;

struct KorjinskiWindowContext {
    const AnalysisTable& table;
    const Grid& xy_style_grid;  // the samples take the XY window's symbols
    const SpeciesTable& species;
    const SettingsFile& settings_file;  // "rep_qvl": the folder of the mineral files
    const AppPaths& paths;
};

class KorjinskiWindow : public DiagramWindow {
    Q_OBJECT
public:
    KorjinskiWindow(DiagramServices services, KorjinskiWindowContext context, QWidget* parent = nullptr);
    ~KorjinskiWindow() override;

    // The main window's button and menu entry: a square drawing, then a redraw.
    void open();
    // "Enregistrer" and "Charger": the mineral file through the file dialogs.
    void save_minerals();
    void load_minerals();
    // The arrow buttons and Ctrl + arrows: 0 left, 1 right, 2 up, 3 down.
    void move_axes(int direction, bool widen);

    KorjinskiSettings& settings() { return settings_; }
    KorjinskiPanel& settings_panel() const { return *panel_; }
    const KorjinskiPassResult& last_pass() const { return last_; }

protected:
    void draw(DiagramPass& pass) override;
    void drawing_pressed(const DrawingMouse& mouse) override;
    void drawing_moved(const DrawingMouse& mouse) override;
    bool diagram_key(int key, Qt::KeyboardModifiers modifiers) override;

private:
    void build_panel();
    DataPoint point_under(QPoint pixels) const;
    void place_name(QPoint pixels);
    void pick_point(QPoint pixels);
    void step_z(int sign);
    // The mineral files' dialog, in the folder of the last save, else in `folder`.
    FileDialogRequest file_request(int title, std::filesystem::path folder) const;

    KorjinskiWindowContext context_;
    KorjinskiSettings settings_;
    std::unique_ptr<QuantityReader> quantities_;
    KorjinskiPassResult last_;
    std::optional<DataPoint> first_point_;
    KorjinskiPanel* panel_ = nullptr;
    QLabel* help_text_ = nullptr;
};

}  // namespace quelvane
