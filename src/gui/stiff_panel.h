#pragma once
// The settings of the Stiff window as widgets: the scale and "Zoom tout", the spacing and sizes,
// labels, titles, the page format, the four colour swatches and the colour mode, transparency,
// the compact layout, and the graph-paper panel behind "Grilles". The panel keeps the widgets and
// StiffSettings in step.

#include "diagrams/stiff_settings.h"
#include "gui/settings_panel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quelvane {

class CatalogueTexts;
class ColourSwatch;
class DesktopDialogs;

class StiffPanel : public SettingsPanel {
    Q_OBJECT
public:
    StiffPanel(StiffSettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop, QWidget* parent = nullptr);

    void show_settings();
    void read_settings();
    // "valeurs lues" after the screen pass.
    void show_largest(double largest);

    QLineEdit* scale_max() const { return max_; }
    QLineEdit* scale_step() const { return step_; }
    QLineEdit* largest_read() const { return largest_; }
    QComboBox* page_format() const { return format_; }
    QCheckBox* compact() const { return compact_; }
    QCheckBox* polygons_only() const { return polygons_only_; }
    QCheckBox* transparent() const { return transparent_; }
    QLineEdit* title() const { return title_; }
    ColourSwatch* swatch(int k) const { return swatches_[k - 1]; }
    QWidget* graph_paper_panel() const { return graph_paper_; }
    QComboBox* graph_paper_pattern() const { return pattern_; }
    QSpinBox* graph_paper_spacing() const { return paper_spacing_; }

signals:
    // The title or a swatch colour changed: the document keeps them.
    void document_changed();
    void zoom_all_requested();
    // "Format": the page format becomes the drawing size.
    void page_format_applied();

private:
    QWidget* build_graph_paper(CatalogueTexts& texts);

    StiffSettings& settings_;
    DesktopDialogs& desktop_;
    QLineEdit *max_ = nullptr, *step_ = nullptr, *largest_ = nullptr, *title_ = nullptr, *multiple_ = nullptr,
              *divisor_ = nullptr;
    QSpinBox *spacing_ = nullptr, *ion_size_ = nullptr, *label_size_ = nullptr, *title_size_ = nullptr,
             *line_width_ = nullptr, *name_spacing_ = nullptr, *first_column_ = nullptr, *paper_pen_ = nullptr,
             *paper_spacing_ = nullptr;
    QComboBox *labels_ = nullptr, *alignment_ = nullptr, *format_ = nullptr, *colour_mode_ = nullptr, *pattern_ = nullptr;
    QCheckBox *show_title_ = nullptr, *bold_ = nullptr, *show_title2_ = nullptr, *transparent_ = nullptr,
              *polygons_only_ = nullptr, *compact_ = nullptr;
    ColourSwatch* swatches_[4] = {};
    ColourSwatch *paper_colour_ = nullptr, *paper_bold_colour_ = nullptr;
    QWidget* graph_paper_ = nullptr;
};

}  // namespace quelvane
