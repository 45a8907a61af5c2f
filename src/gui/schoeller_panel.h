#pragma once
// The settings of the Schoeller-Berkaloff window as widgets: the meq/L scale and the values read,
// the title, the legend, the label choice, the colour mode, the styled lines and the empty-cell
// value, and the line-style table. The panel keeps the widgets and SchoellerSettings in step.

#include "diagrams/schoeller_settings.h"
#include "gui/settings_panel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace quelvane {

class CatalogueTexts;
class DesktopDialogs;
class Dialogs;
class HelpMemo;
class LineStyleTable;
class MessageCatalogue;

class SchoellerPanel : public SettingsPanel {
    Q_OBJECT
public:
    SchoellerPanel(SchoellerSettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop, Dialogs& dialogs,
                   const MessageCatalogue& messages, QWidget* parent = nullptr);

    void show_settings();
    void read_settings();
    // "valeurs lues" after the screen pass, and the table's "n" column it rewrote.
    void show_pass(double largest, double smallest);

    LineStyleTable& line_styles() const { return *table_; }
    QLineEdit* scale_min() const { return min_; }
    QLineEdit* scale_max() const { return max_; }
    QCheckBox* styled_lines() const { return dashes_; }
    QLineEdit* title() const { return title_; }
    QComboBox* colour_mode() const { return colour_mode_; }
    QString values_read() const;

signals:
    // The title or the line-style table changed: the document keeps them.
    void document_changed();

private:
    SchoellerSettings& settings_;
    QLineEdit *max_ = nullptr, *min_ = nullptr, *largest_ = nullptr, *smallest_ = nullptr, *title_ = nullptr,
              *empty_value_ = nullptr;
    QCheckBox *show_title_ = nullptr, *bold_ = nullptr, *show_title2_ = nullptr, *dashes_ = nullptr,
              *empty_cell_ = nullptr;
    QSpinBox *legend_size_ = nullptr, *step_ = nullptr;
    QComboBox *labels_ = nullptr, *colour_mode_ = nullptr;
    LineStyleTable* table_ = nullptr;
};

}  // namespace quelvane
