#pragma once
// The settings of the Riverside/Wilcox window as widgets: the diagram variant, the conductivity
// column and the sodium quantity, titles and axis titles, colours and line width, labels, the
// legend, the quality names of the Wilcox diagram, the grid and the mouse modes. The panel keeps
// the widgets and RiversideSettings in step; the window decides what a change does.

#include <array>
#include <string>

#include "diagrams/riverside_settings.h"
#include "gui/settings_panel.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace quelvane {

class CatalogueTexts;
class ColourSwatch;
class DesktopDialogs;

class RiversidePanel : public SettingsPanel {
    Q_OBJECT
public:
    enum class MouseMode { drawing, legend, batch };

    RiversidePanel(RiversideSettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop,
                   QWidget* parent = nullptr);

    // Settings → widgets, and widgets → settings (before every pass).
    void show_settings();
    void read_settings();
    MouseMode mouse_mode() const;
    void set_mouse_mode(MouseMode mode);

    QButtonGroup* variants() const { return variants_; }
    QComboBox* quantity_list() const { return quantity_; }
    QTableWidget* quality_names() const { return names_; }

signals:
    void mouse_mode_chosen(MouseMode mode);
    // "Options...": the settings column widens to show the whole group style grid.
    void group_options_requested();

private:
    void build_diagram_choice();
    void build_texts();
    void build_drawing_options();
    void build_quality_names();
    void build_modes();
    // The texts the settings start with follow the language until the user types others.
    void follow_catalogue_defaults();
    ColourSwatch* swatch(Rgb& colour, int hint, const char* name);

    RiversideSettings& settings_;
    DesktopDialogs& desktop_;
    // The default texts of the last catalogue: the x title, the SAR and ESP titles, the title,
    // then the five quality names.
    std::array<std::string, 9> defaults_;

    QButtonGroup *variants_ = nullptr, *modes_ = nullptr;
    QComboBox *conductivity_ = nullptr, *quantity_ = nullptr, *colour_mode_ = nullptr, *labels_ = nullptr;
    QCheckBox *show_title_ = nullptr, *bold_ = nullptr, *show_variant_ = nullptr, *use_label_colour_ = nullptr,
              *legend_ = nullptr, *show_names_ = nullptr, *grid_lines_ = nullptr;
    QLineEdit *title_ = nullptr, *x_title_ = nullptr, *angle_ = nullptr;
    std::array<QLineEdit*, 3> y_titles_{};
    QSpinBox *title_size_ = nullptr, *line_width_ = nullptr, *label_size_ = nullptr, *legend_x_ = nullptr,
             *legend_y_ = nullptr;
    ColourSwatch *text_colour_ = nullptr, *line_colour_ = nullptr, *label_colour_ = nullptr;
    QTableWidget* names_ = nullptr;
};

}  // namespace quelvane
