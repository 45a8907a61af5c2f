#pragma once
// The settings of the Piper window as widgets: view, triangle options, titles, axis texts,
// legend, labels, colours, water types, TDS circles and the mouse modes. The panel keeps the
// widgets and PiperSettings in step; the window decides what a change does.

#include <functional>

#include "diagrams/piper_settings.h"
#include "gui/settings_panel.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quelvane {

class CatalogueTexts;
class DesktopDialogs;
class HelpMemo;

class PiperPanel : public SettingsPanel {
    Q_OBJECT
public:
    enum class MouseMode { drawing, legend, labels, batch };

    PiperPanel(PiperSettings& settings, CatalogueTexts& texts, HelpMemo& help, DesktopDialogs& desktop,
               QWidget* parent = nullptr);

    // Settings → widgets, and widgets → settings (before every pass).
    void show_settings();
    void read_settings();
    // The "Ternaire" view shows the ternary panel in place of what only the Piper views use.
    void set_ternary_view(bool ternary);
    void set_mouse_mode(MouseMode mode);

    QAbstractButton* view_button(PiperView view) const;
    QAbstractButton* mode_button(MouseMode mode) const;
    QLineEdit* title2_edit() const { return title2_; }

signals:
    void view_chosen(PiperView view);
    void triangle_options_chosen(int cation_option, int anion_option);
    void mode_chosen(PiperPanel::MouseMode mode);
    void labels_reset_requested();
    // Typing in "Titre 2" writes the text back to the document title.
    void title2_edited(const QString& text);

private:
    QWidget* piper_only_rows();
    QPushButton* swatch(Rgb& colour, int hint);
    void show_swatch(QPushButton* button, Rgb colour);

    PiperSettings& settings_;
    HelpMemo& help_;
    DesktopDialogs& desktop_;

    QButtonGroup* views_ = nullptr;
    QWidget* options_row_ = nullptr;
    QWidget* piper_rows_ = nullptr;
    QComboBox *cation_option_ = nullptr, *anion_option_ = nullptr, *labels_ = nullptr, *colour_mode_ = nullptr;
    QCheckBox *without_nitrate_ = nullptr, *show_title_ = nullptr, *title_bold_ = nullptr, *show_title2_ = nullptr,
              *hide_axes_ = nullptr, *legend_ = nullptr, *transparent_ = nullptr, *colour_override_ = nullptr,
              *types_before_ = nullptr, *types_after_ = nullptr, *half_dashed_ = nullptr, *tds_ = nullptr,
              *tds_area_ = nullptr, *tds_group_colour_ = nullptr;
    QLineEdit *title_ = nullptr, *title2_ = nullptr, *angle_ = nullptr, *tds_factor_ = nullptr;
    QSpinBox *title_size_ = nullptr, *axis_name_size_ = nullptr, *axis_tick_size_ = nullptr, *legend_size_ = nullptr,
             *label_size_ = nullptr, *tds_pen_width_ = nullptr;
    QPushButton *label_colour_ = nullptr, *tds_colour_ = nullptr;
    QButtonGroup* modes_ = nullptr;
};

}  // namespace quelvane
