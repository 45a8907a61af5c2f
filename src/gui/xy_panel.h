#pragma once
// The settings of the XY window as widgets: the two quantity lists, the axis table, titles,
// legend, labels, logarithmic and absolute axes, unit and colour modes, the isotope presets, the
// drawing options, the regression, reference-line and frequency panels, the status lines and the
// mouse modes. The panel keeps the widgets and XySettings in step; the window decides what a
// change does.

#include "diagrams/xy_settings.h"
#include "gui/settings_panel.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace quelvane {

class CatalogueTexts;
class HelpMemo;

class XyPanel : public SettingsPanel {
    Q_OBJECT
public:
    enum class MouseMode { drawing, legend, labels, batch };

    XyPanel(XySettings& settings, CatalogueTexts& texts, HelpMemo& help, QWidget* parent = nullptr);

    // Settings → widgets, and widgets → settings (before every pass).
    void show_settings();
    void read_settings();
    // The three status lines of the last screen pass.
    void show_status(const QString& points, const QString& first_empty, const QString& second_empty);
    void show_regression(const QString& result);
    // "minLU" and "maxLU", which every pass rewrites.
    void show_plotted_range();

    QComboBox* x_list() const { return x_list_; }
    QComboBox* y_list() const { return y_list_; }
    QTableWidget* axis_table() const { return axes_; }
    QCheckBox* reference_check() const { return reference_; }
    QCheckBox* all_groups() const { return all_groups_; }
    QLineEdit* regression_group() const { return group_; }
    QSpinBox* classes() const { return classes_; }
    QComboBox* cumulation() const { return cumulation_; }
    QLabel* points_label() const { return points_; }
    QLabel* regression_label() const { return regression_; }
    MouseMode mouse_mode() const;

signals:
    // A quantity chosen from a list (its position).
    void quantity_chosen(bool x_axis, int index);
    void unit_mode_chosen(XyUnitMode mode);
    void preset_chosen(IsotopePreset preset);
    // "Y/n", "X/n", "Y/X".
    void ranked_plot_requested(int kind);
    void zoom_all_requested();
    void regression_requested();
    void frequencies_requested();
    void frequencies_closed();

private:
    void build_lists();
    void build_axis_table();
    void build_options();
    void build_overlays();

    XySettings& settings_;
    HelpMemo& help_;

    QComboBox *x_list_ = nullptr, *y_list_ = nullptr, *labels_ = nullptr, *unit_mode_ = nullptr,
              *colour_mode_ = nullptr, *preset_ = nullptr, *cumulation_ = nullptr;
    QTableWidget* axes_ = nullptr;
    QCheckBox *show_title_ = nullptr, *bold_ = nullptr, *legend_ = nullptr, *group_colour_ = nullptr,
              *log_x_ = nullptr, *log_y_ = nullptr, *abs_x_ = nullptr, *abs_y_ = nullptr, *units_ = nullptr,
              *skip_missing_ = nullptr, *histogram_ = nullptr, *join_ = nullptr, *circles_ = nullptr,
              *bisector_ = nullptr, *reference_ = nullptr, *all_groups_ = nullptr;
    QLineEdit *title_ = nullptr, *group_ = nullptr, *reference_a_ = nullptr, *reference_b_ = nullptr,
              *band_ = nullptr;
    QSpinBox *title_size_ = nullptr, *legend_size_ = nullptr, *label_size_ = nullptr, *classes_ = nullptr;
    QLabel *points_ = nullptr, *first_empty_ = nullptr, *second_empty_ = nullptr, *regression_ = nullptr;
    QButtonGroup* modes_ = nullptr;
};

}  // namespace quelvane
