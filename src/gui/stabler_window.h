#pragma once
// The Stabler window on the diagram-window shell: the cation and anion bars of the analyses
// numbered in the "Stiff" column. Everything it draws is the engine's (diagrams/stabler_*).

#include <memory>

#include "diagrams/stabler_drawing.h"
#include "gui/diagram_window.h"

namespace quelvane {

class SpeciesTable;
class StablerPanel;

struct StablerWindowContext {
    AnalysisTable& table;
    OrderRegister& order;  // the Stiff register
    const SpeciesTable& species;
};

class StablerWindow : public DiagramWindow {
    Q_OBJECT
public:
    StablerWindow(DiagramServices services, StablerWindowContext context, QWidget* parent = nullptr);
    ~StablerWindow() override;

    // The main window's "Stabler" entry: the alkalinity columns of the table, the page format
    // applied to the drawing size, a redraw.
    void open();

    StablerPanel& settings_panel() const { return *panel_; }
    const StablerSettings& settings() const { return settings_; }

protected:
    void draw(DiagramPass& pass) override;
    void leaving() override;

private:
    StablerWindowContext context_;
    StablerSettings settings_;
    std::unique_ptr<QuantityReader> quantities_;
    StablerPanel* panel_ = nullptr;
};

}  // namespace quelvane
