#pragma once
// The settings of the Stabler window as widgets: element height, page format, labels, titles,
// the ten ion swatches (left click: segment colour, right click: text colour), the alkalinity's
// name and column, and the writing outside the bars. The panel keeps the widgets and
// StablerSettings in step.

#include <array>

#include "diagrams/stabler_settings.h"
#include "gui/settings_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quelvane {

class AnalysisTable;
class CatalogueTexts;
class ColourSwatch;
class DesktopDialogs;

class StablerPanel : public SettingsPanel {
    Q_OBJECT
public:
    StablerPanel(StablerSettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop, QWidget* parent = nullptr);

    void show_settings();
    void read_settings();
    // "données alcalinité": "n", "TDS", "Libellé", "Groupe", then every heading from "T°C" on.
    void fill_alkalinity_columns(const AnalysisTable& table);

    QSpinBox* element_height() const { return height_; }
    QComboBox* alkalinity_column() const { return alkalinity_column_; }
    QLineEdit* alkalinity_text() const { return alkalinity_text_; }
    QCheckBox* outside_writing() const { return outside_; }
    ColourSwatch* swatch(StablerIon ion) const { return swatches_[ion]; }

private:
    // The ion's segment colour as the swatch's background, its text colour as the caption's.
    void show_swatch(int ion);

    StablerSettings& settings_;
    DesktopDialogs& desktop_;
    QSpinBox *height_ = nullptr, *label_size_ = nullptr, *title_size_ = nullptr;
    QComboBox *format_ = nullptr, *labels_ = nullptr, *alignment_ = nullptr, *alkalinity_column_ = nullptr;
    QCheckBox *show_title_ = nullptr, *bold_ = nullptr, *show_title2_ = nullptr, *outside_ = nullptr;
    QLineEdit *title_ = nullptr, *alkalinity_text_ = nullptr;
    ColourSwatch* text_colour_ = nullptr;
    std::array<ColourSwatch*, stabler_ion_count> swatches_{};
    QLabel* alkalinity_caption_ = nullptr;
};

}  // namespace quelvane
