#pragma once
// The Piper window on the diagram-window shell: the Piper diagram in its four views, its
// settings panel, the ternary panel in the "Ternaire" view, and what the mouse does on the
// drawing (moving the legend and the labels, picking a sample for the group window, painting a
// batch). Everything it draws or decides is the engine's (diagrams/piper_*, ternary_*).

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "diagrams/piper_drawing.h"
#include "diagrams/piper_interaction.h"
#include "diagrams/ternary_settings.h"
#include "gui/diagram_window.h"
#include "gui/piper_panel.h"
#include "workspace/groups_choice.h"

namespace quelvane {

class Processes;
class SpeciesTable;
class StyleGridEditor;
class TernaryPanel;

// What the window works on besides the shared services; the main window owns it (and the
// document carries the settings).
struct PiperWindowContext {
    AnalysisTable& table;
    PiperSettings& settings;
    Grid& xy_style_grid;  // takes the Piper style grid when it is handed out
    const SpeciesTable& species;
    Processes& processes;  // the text editor of "Editer TXT"
    std::filesystem::path application_directory;  // where the zone path files live
    std::function<bool()> table_modified;          // the document holds unsaved changes
};

class PiperWindow : public DiagramWindow {
    Q_OBJECT
public:
    using MouseMode = PiperPanel::MouseMode;

    PiperWindow(DiagramServices services, PiperWindowContext context, QWidget* parent = nullptr);
    ~PiperWindow() override;

    // The group window for a sample (or the painted batch); it stays open beside the drawing.
    using GroupChooser = std::function<void(const GroupChoiceRequest&)>;
    void set_group_chooser(GroupChooser chooser) { choose_group_ = std::move(chooser); }
    // The table's current row follows a picked sample.

    // The main window's "Piper" entry: a square drawing, the view as it was ("Ternaire" becomes
    // "Global"), a redraw. "Ternaires": the same, in the "Ternaire" view.
    void open_piper();
    void open_ternary();
    // Activation: "Titre 2" takes the document title, the group table's numbers and legends come
    // into the style grid, a painted batch and a drag are forgotten.
    void activate(const std::string& document_title);
    void choose_view(PiperView view);
    void set_mouse_mode(MouseMode mode);

    PiperPanel& settings_panel() const { return *panel_; }
    TernaryPanel& ternary_panel() const { return *ternary_; }
    StyleGridEditor& style_grid_editor() const { return *style_grid_; }
    TernarySettings& ternary() { return ternary_settings_; }
    const QString& info_text() const { return info_text_; }

signals:
    // "Tableau + Diagramme": the table beside the diagram.
    void side_by_side_requested();
    // "Titre 2" typed: the document title follows.
    void document_title_edited(const QString& title);

protected:
    void draw(DiagramPass& pass) override;
    void drawing_pressed(const DrawingMouse& mouse) override;
    void drawing_moved(const DrawingMouse& mouse) override;
    void drawing_released(const DrawingMouse& mouse) override;
    void leaving() override;

private:
    void build_panel();
    void before_pass();
    void show_info(const QString& text);
    void open_group_window(int row, char letter);
    // The zone editor's Ctrl and Alt clicks; true when the press was the editor's.
    bool zone_editor_pressed(const DrawingMouse& mouse);

    PiperWindowContext context_;
    TernarySettings ternary_settings_;
    std::unique_ptr<QuantityReader> quantities_;
    MouseMode mode_ = MouseMode::drawing;
    bool dragging_label_ = false;
    QPoint press_at_;
    PickedPoint picked_;
    QString info_text_;

    GroupChooser choose_group_;

    PiperPanel* panel_ = nullptr;
    TernaryPanel* ternary_ = nullptr;
    StyleGridEditor* style_grid_ = nullptr;
};

}  // namespace quelvane
