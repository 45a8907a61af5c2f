#pragma once
// The Riverside/Wilcox window on the diagram-window shell: the irrigation-water diagrams
// "Riverside", "Wilcox log" and "Wilcox", picking a sample for the group window, painting a batch
// of samples for it, and moving the legend. Everything it draws or decides is the engine's
// (diagrams/riverside_*). Its settings last as long as the program; the document does not keep them.

#include <QPoint>
#include <functional>
#include <memory>
#include <vector>

#include "diagrams/riverside_drawing.h"
#include "gui/diagram_window.h"
#include "gui/riverside_panel.h"
#include "workspace/groups_choice.h"

namespace quelvane {

class SpeciesTable;
class StyleGridEditor;

struct RiversideWindowContext {
    AnalysisTable& table;
    const SpeciesTable& species;
    // The XY window's style grid, which the Piper and XY windows keep up to date: this window
    // starts from it on every opening, and the group window reads it. The Piper grid takes this
    // window's grid back when the user edits it.
    Grid& xy_style_grid;
    Grid& piper_style_grid;
};

class RiversideWindow : public DiagramWindow {
    Q_OBJECT
public:
    RiversideWindow(DiagramServices services, RiversideWindowContext context, QWidget* parent = nullptr);
    ~RiversideWindow() override;

    using GroupChooser = std::function<void(const GroupChoiceRequest&)>;
    void set_group_chooser(GroupChooser chooser) { choose_group_ = std::move(chooser); }

    // The main window's "Riverside / Wilcox": the groups as the other diagrams show them now, no
    // batch, a redraw.
    void open();
    void set_mouse_mode(RiversidePanel::MouseMode mode);

    RiversideSettings& settings() { return settings_; }
    RiversidePanel& settings_panel() const { return *panel_; }
    StyleGridEditor& style_grid_editor() const { return *style_grid_; }
    const RiversidePassResult& last_pass() const { return last_; }

protected:
    void draw(DiagramPass& pass) override;
    void drawing_pressed(const DrawingMouse& mouse) override;
    void drawing_moved(const DrawingMouse& mouse) override;
    void drawing_released(const DrawingMouse& mouse) override;
    void leaving() override;
    void activated() override;
    void deactivated() override;

private:
    void build_panel();
    void open_group_window(int row);
    // The grid goes to the Piper and XY grids only when the user changed it here: a copy taken
    // before they changed must not overwrite them.
    void hand_out_edited_grid();

    RiversideWindowContext context_;
    RiversideSettings settings_;
    std::unique_ptr<QuantityReader> quantities_;
    RiversidePassResult last_;
    bool grid_edited_ = false;
    GroupChooser choose_group_;

    RiversidePanel* panel_ = nullptr;
    StyleGridEditor* style_grid_ = nullptr;
};

}  // namespace quelvane
