#pragma once
// The settings of the Korjinski window as widgets: the three ratios with the axis titles, the Z
// value with its "-" / "+" step, the temperature, the resolution, the texts and their sizes, the
// label choice, the axis grid with its arrow buttons, the mineral file buttons, the read-out line
// of the mouse and the mineral table. The panel keeps the widgets and KorjinskiSettings in step;
// the window decides what a change does.

#include "diagrams/korjinski_settings.h"
#include "gui/settings_panel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace quelvane {

class CatalogueTexts;
class DesktopDialogs;
class MineralTable;

class KorjinskiPanel : public SettingsPanel {
    Q_OBJECT
public:
    KorjinskiPanel(KorjinskiSettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop, QWidget* parent = nullptr);

    // Settings → widgets, and widgets → settings (before every pass).
    void show_settings();
    void read_settings();
    // The mouse position or the line through two points.
    void show_read_out(const QString& text);

    QComboBox* ratio_list(int axis) const { return ratios_[static_cast<std::size_t>(axis)]; }
    QLineEdit* z_value() const { return z_value_; }
    QLineEdit* resolution() const { return resolution_; }
    QComboBox* temperature_list() const { return temperature_; }
    QTableWidget* axis_grid() const { return axes_; }
    MineralTable& mineral_table() const { return *minerals_; }
    QLabel* read_out() const { return read_out_; }
    QLabel* file_label() const { return file_; }
    // The arrow buttons: left, right, up, down.
    QPushButton* arrow(int direction) const { return arrows_[static_cast<std::size_t>(direction)]; }

signals:
    // "-" and "+" beside the Z value.
    void z_step_requested(int sign);
    // An arrow button; `widen` when Ctrl is held.
    void arrow_pressed(int direction, bool widen);
    void save_requested();
    void load_requested();
    void help_requested();

private:
    void build_ratios();
    void build_texts();
    void build_axes();
    void build_files();
    void ratio_chosen(int axis, int index);

    KorjinskiSettings& settings_;

    std::array<QComboBox*, 3> ratios_{};
    QComboBox *temperature_ = nullptr, *labels_ = nullptr;
    QLineEdit *x_title_ = nullptr, *y_title_ = nullptr, *z_value_ = nullptr, *z_step_ = nullptr,
              *resolution_ = nullptr, *title_ = nullptr;
    QSpinBox *text_size_ = nullptr, *label_size_ = nullptr;
    QPushButton* label_colour_ = nullptr;
    QTableWidget* axes_ = nullptr;
    std::array<QPushButton*, 4> arrows_{};
    QLabel *read_out_ = nullptr, *file_ = nullptr;
    MineralTable* minerals_ = nullptr;
    DesktopDialogs& desktop_;
};

}  // namespace quelvane
