#pragma once
// The Stiff window on the diagram-window shell: the polygons of the analyses numbered in the
// "Stiff" column on a square or A4 page, "Zoom tout", and the graph-paper sheets. Everything it
// draws or decides is the engine's (diagrams/stiff_*, graph_paper).

#include <memory>

#include "diagrams/stiff_drawing.h"
#include "gui/diagram_window.h"

namespace quelvane {

class SpeciesTable;
class StiffPanel;
struct SessionSettings;

struct StiffWindowContext {
    AnalysisTable& table;
    StiffSettings& settings;
    OrderRegister& order;
    const SpeciesTable& species;
    // "f_mul" and "f_div": the graph paper's calibration, kept in the settings file.
    SessionSettings& session;
};

class StiffWindow : public DiagramWindow {
    Q_OBJECT
public:
    StiffWindow(DiagramServices services, StiffWindowContext context, QWidget* parent = nullptr);
    ~StiffWindow() override;

    // The main window's "Stiff" entry: the page format applied to the drawing size, a redraw.
    void open();
    // "Zoom tout": the scale from the largest value of the last screen pass, and a redraw.
    void zoom_all();

    StiffPanel& settings_panel() const { return *panel_; }

protected:
    void draw(DiagramPass& pass) override;
    void leaving() override;

private:
    void apply_page_format();

    StiffWindowContext context_;
    std::unique_ptr<QuantityReader> quantities_;
    StiffPanel* panel_ = nullptr;
    double largest_ = 0;
};

}  // namespace quelvane
