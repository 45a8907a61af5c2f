#pragma once
// The Piper window: the drawing on the left, its settings on the right, the ternary panel in the
// "Ternaire" view. Everything it draws or decides is the engine's (diagrams/piper_*); the window
// only turns widgets and mouse events into those calls and shows the screen image.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "chemistry/species_table.h"
#include "diagrams/piper_drawing.h"
#include "diagrams/piper_interaction.h"
#include "diagrams/ternary_settings.h"
#include "workspace/groups_choice.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace quelvane {

class Dialogs;
class TernaryPanel;

// The state the window works on; the main window owns it (and the document carries it).
struct PiperWindowContext {
    AnalysisTable& table;
    Grid& group_table;
    GroupColourTable& colours;
    PiperSettings& settings;
    const MessageCatalogue& messages;
    const SpeciesTable& species;
    Dialogs& dialogs;
};

class PiperWindow : public QWidget {
    Q_OBJECT
public:
    explicit PiperWindow(PiperWindowContext context, QWidget* parent = nullptr);
    ~PiperWindow() override;

    // The group window for a sample (or a batch); when it returns, the table may have changed.
    // Without one, a list of the groups is offered.
    using GroupChooser = std::function<void(const GroupChoiceRequest&)>;
    void set_group_chooser(GroupChooser chooser) { choose_group_ = std::move(chooser); }
    // The table changed (groups assigned) or its current row moved: the main window repaints.
    void set_table_changed(std::function<void()> changed) { table_changed_ = std::move(changed); }
    void set_current_row_changed(std::function<void(int)> changed) { current_row_changed_ = std::move(changed); }

    enum class MouseMode { drawing, legend, labels, batch };
    void set_mouse_mode(MouseMode mode);

    // The main window's "Piper" entry: a square drawing, the "Global" view, then a redraw.
    void open_piper(int width, int height);
    // The main window's "Ternaires" entry.
    void open_ternary(int width, int height);
    // Activation: "Titre 2" takes the document title; a painted batch and a drag are forgotten.
    void activate(const std::string& document_title);

    void redraw();
    void choose_view(PiperView view);

    const QImage& image() const { return image_; }
    int drawing_width() const { return width_; }
    QWidget* drawing_area() const;
    TernaryPanel& ternary_panel() const { return *ternary_; }
    TernarySettings& ternary() { return ternary_settings_; }
    const QString& info_text() const { return info_text_; }

    // Mouse events on the drawing, in image pixels.
    void mouse_pressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouse_moved(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouse_released(QPoint at, Qt::MouseButton button);

signals:
    void back_to_table();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class DrawingArea;
    void build_panel();
    void read_panel();
    void show_panel();
    void show_info(const QString& text);
    void open_group_window(int row, char letter);
    void default_group_window(const GroupChoiceRequest& request);
    void paint_batch(QPoint at);
    // The zone editor's Ctrl and Alt clicks; true when the press was the editor's.
    bool zone_editor_pressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    template <class Draw>
    void paint_on_image(Draw draw);

    PiperWindowContext context_;
    TernarySettings ternary_settings_;
    std::unique_ptr<QuantityReader> quantities_;
    int width_ = 900, height_ = 900;
    QImage image_;
    MouseMode mode_ = MouseMode::drawing;
    Rgb marker_ = marker_colour;
    bool batch_painted_ = false;
    bool dragging_ = false;
    QPoint press_at_;
    PickedPoint picked_;
    QString info_text_;

    GroupChooser choose_group_;
    std::function<void()> table_changed_;
    std::function<void(int)> current_row_changed_;

    QScrollArea* scroll_ = nullptr;
    DrawingArea* area_ = nullptr;
    QLabel* info_ = nullptr;
    TernaryPanel* ternary_ = nullptr;
    QButtonGroup* views_ = nullptr;
    QComboBox *cation_option_ = nullptr, *anion_option_ = nullptr, *labels_ = nullptr, *colour_mode_ = nullptr;
    QCheckBox *without_nitrate_ = nullptr, *show_title_ = nullptr, *legend_ = nullptr, *tds_ = nullptr,
              *tds_area_ = nullptr, *hide_axes_ = nullptr, *half_dashed_ = nullptr, *types_before_ = nullptr,
              *types_after_ = nullptr, *transparent_ = nullptr;
    QLineEdit* title_ = nullptr;
    QSpinBox *label_size_ = nullptr, *tds_factor_ = nullptr;
    QButtonGroup* modes_ = nullptr;
};

}  // namespace quelvane
