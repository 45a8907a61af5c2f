#pragma once
// The titration window ("Simulation de dosage") on the diagram-window shell: the settings column,
// the curve drawn anew ("Redessiner", Enter, the style choices) or over the last one ("par
// dessus", the ×√10 and ÷√10 buttons), the equivalence points, and under the mouse the volume,
// the pH, the species percentages with their bar and a marker on the curve; a rectangle dragged
// with the left button zooms, the right button puts the axes back. It reads nothing from the
// analysis table; what it computes and draws is the engine's (chemistry/titration,
// diagrams/titration_drawing).

#include <QPoint>
#include <array>
#include <memory>
#include <optional>

#include "chemistry/titration.h"
#include "diagrams/titration_drawing.h"
#include "gui/diagram_window.h"

class QLabel;

namespace quelvane {

class SpeciesBar;
class TitrationPanel;

class TitrationWindow : public DiagramWindow {
    Q_OBJECT
public:
    explicit TitrationWindow(DiagramServices services, QWidget* parent = nullptr);
    ~TitrationWindow() override;

    // "Simulation pH": a square drawing, drawn anew.
    void open();
    // "par dessus": the curve of the present settings over the image as it is.
    void draw_over();
    // The ×√10 (`up`) and ÷√10 buttons: Ca and Cb scaled, then drawn over.
    void scale_concentrations(bool up);

    TitrationPanel& settings_panel() const { return *panel_; }
    // "pH(v)=pH" of the curve, and of the equivalence points found (empty when fewer).
    QString point_text() const;
    QString equivalence_text(int index) const;
    // What the mouse reads: "(v ; pH)", " pH(v)=pH ", and the percentages of A to D.
    QString position_text() const;
    QString model_ph_text() const;
    QString percent_text(int species) const;

signals:
    // "Quitter direct".
    void quit_at_once_requested();

protected:
    void draw(DiagramPass& pass) override;
    void drawing_pressed(const DrawingMouse& mouse) override;
    void drawing_moved(const DrawingMouse& mouse) override;
    void drawing_released(const DrawingMouse& mouse) override;

private:
    // What the last drawing showed: the mouse reads the curve on the same axes and scale.
    struct Shown {
        TitrationAxes axes;
        TitrationModel model;
        int width;
    };
    void build_panel();
    void show_drawing(const TitrationDrawing& drawing, const TitrationAxes& axes, const TitrationModel& model,
                      int width);
    Point units_of(QPoint at) const;
    // Drawn in exclusive-or: drawing them again takes them away.
    void toggle_marker(QPoint centre);
    void toggle_band(QPoint from, QPoint to);
    void forget_marks();

    TitrationPanel* panel_ = nullptr;
    QLabel* point_label_ = nullptr;
    std::array<QLabel*, 3> equivalence_labels_{};
    QLabel* position_label_ = nullptr;
    QLabel* model_ph_label_ = nullptr;
    std::array<QLabel*, 4> percent_labels_{};
    SpeciesBar* bar_ = nullptr;

    std::optional<Shown> shown_;
    std::optional<QPoint> marker_;  // pixels
    std::optional<QPoint> press_, band_end_;
};

}  // namespace quelvane
