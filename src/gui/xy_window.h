#pragma once
// The XY window on the diagram-window shell: any column against any other, the Durov and Chadha
// coordinate plots and the isotope presets, with the additional lines and the free segment, the
// regression, reference line and frequency overlays, "Zoom tout", the ranked plots, moving the
// legend and the labels, and picking a sample or painting a batch for the group window. Everything it draws or computes is the engine's (diagrams/xy_*).

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "diagrams/xy_overlays.h"
#include "diagrams/xy_presets.h"
#include "gui/diagram_window.h"
#include "workspace/groups_choice.h"

namespace quelvane {

class SpeciesTable;
class StyleGridEditor;
class XyLinesPanel;
class XyPanel;

// What the window works on besides the shared services; the document carries the settings.
struct XyWindowContext {
    AnalysisTable& table;
    XySettings& settings;
    std::vector<Grid*> style_grid_copies;  // the other diagrams' grids the XY grid is handed to
    const SpeciesTable& species;
};

class XyWindow : public DiagramWindow {
    Q_OBJECT
public:
    XyWindow(DiagramServices services, XyWindowContext context, QWidget* parent = nullptr);
    ~XyWindow() override;

    using GroupChooser = std::function<void(const GroupChoiceRequest&)>;
    void set_group_chooser(GroupChooser chooser) { choose_group_ = std::move(chooser); }

    // The main window's "XY" entry (the first opening plots Ca against HCO3) and the Durov and
    // Chadha entries: a square drawing, the quantity lists from the table, "Zoom tout", a redraw.
    void open_xy();
    void open_coordinate_plot(CoordinatePlot plot);

    void choose_quantity(bool x_axis, int index);
    void zoom_all();
    // "Valider les choix" of the regression panel, "Calcul" of the frequency panel.
    void run_regression();
    void run_frequencies();

    XyPanel& settings_panel() const { return *panel_; }
    XyLinesPanel& lines_panel() const { return *lines_panel_; }
    StyleGridEditor& style_grid_editor() const { return *style_grid_; }
    const XyPassResult& last_pass() const { return last_; }

protected:
    void draw(DiagramPass& pass) override;
    void drawing_pressed(const DrawingMouse& mouse) override;
    void drawing_moved(const DrawingMouse& mouse) override;
    void drawing_released(const DrawingMouse& mouse) override;
    void leaving() override;

private:
    void build_panel();
    void prepare_opening();
    XyInputs inputs(bool screen_records);
    XyGroupFilter group_filter() const;
    void ranked_plot(int kind);
    // The group window for one sample (`row`) or, with row 0, for the painted batch.
    void open_group_window(int row);
    // Shift + left / right and Ctrl + left: ends and texts of the lines and the segment.
    bool place_on_lines(const DrawingMouse& mouse, Point at);

    XyWindowContext context_;
    std::unique_ptr<QuantityReader> quantities_;
    XyOverlays overlays_;
    XyPassResult last_;
    int dragged_label_ = 0;
    GroupChooser choose_group_;

    XyPanel* panel_ = nullptr;
    XyLinesPanel* lines_panel_ = nullptr;
    StyleGridEditor* style_grid_ = nullptr;
};

}  // namespace quelvane
