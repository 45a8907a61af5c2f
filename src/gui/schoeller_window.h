#pragma once
// The Schoeller-Berkaloff window on the diagram-window shell: the lines of the analyses numbered
// in the "Schoeller" column, its settings column, and picking a line with the mouse (its sample
// shown in the info panel, the line and its legend entry marked). Everything it draws or decides
// is the engine's (diagrams/schoeller_*).

#include <QString>
#include <memory>

#include "diagrams/schoeller_drawing.h"
#include "gui/diagram_window.h"

namespace quelvane {

class SchoellerPanel;
class SpeciesTable;

// What the window works on besides the shared services: the main window's table and register,
// and the settings the document carries.
struct SchoellerWindowContext {
    AnalysisTable& table;
    SchoellerSettings& settings;
    OrderRegister& order;
    const SpeciesTable& species;
};

class SchoellerWindow : public DiagramWindow {
    Q_OBJECT
public:
    SchoellerWindow(DiagramServices services, SchoellerWindowContext context, QWidget* parent = nullptr);
    ~SchoellerWindow() override;

    // The main window's "Schoeller" entry: the settings as the document left them, a redraw.
    void open();

    SchoellerPanel& settings_panel() const { return *panel_; }
    const QString& info_text() const { return info_text_; }
    // The slot picked last, 0 for none.
    int picked_slot() const { return picked_; }

protected:
    void draw(DiagramPass& pass) override;
    void drawing_pressed(const DrawingMouse& mouse) override;
    void leaving() override;

private:
    SchoellerWindowContext context_;
    std::unique_ptr<QuantityReader> quantities_;
    SchoellerPanel* panel_ = nullptr;
    // Where the screen pass put every line, in its pixels.
    std::array<SchoellerLine, schoeller_slot_count + 1> lines_{};
    int picked_ = 0;
    QString info_text_;
};

}  // namespace quelvane
