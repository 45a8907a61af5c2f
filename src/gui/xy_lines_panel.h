#pragma once
// The "Droites supplémentaires" panel of the XY window, opened and closed by its bar: the table
// of the six additional lines with its current line in large figures, the free segment (shown or
// not, angle, colour, width, text) with the equation of its line, and the two options that say
// what the mouse places: "Positionnement des textes" and "Positionner la ligne courante".

#include "diagrams/xy_settings.h"
#include "gui/settings_panel.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quelvane {

class CatalogueTexts;
class ColourSwatch;
class DesktopDialogs;
class XyLinesTable;

class XyLinesPanel : public SettingsPanel {
    Q_OBJECT
public:
    XyLinesPanel(XySettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop, QWidget* parent = nullptr);

    // The panel is open: the drawing shows the segment.
    bool is_open() const;
    // Settings → widgets (the table, the segment, the options, the current line), and back.
    void show_settings();
    void read_settings();
    // After a screen pass: the equation of the segment's line and what the pass wrote.
    void show_pass(const std::string& equation);

    QPushButton* bar() const { return bar_; }
    XyLinesTable* table() const { return table_; }
    QCheckBox* segment_check() const { return segment_; }
    QCheckBox* place_texts_check() const { return place_texts_; }
    QCheckBox* place_line_check() const { return place_line_; }
    QLabel* equation_label() const { return equation_; }

signals:
    // The lines table changed: the document keeps it.
    void document_changed();

private:
    void build_segment(QGridLayout* grid);
    void show_current_line();

    XySettings& settings_;
    DesktopDialogs& desktop_;

    QPushButton* bar_ = nullptr;
    QWidget* body_ = nullptr;
    XyLinesTable* table_ = nullptr;
    QLabel *current_line_ = nullptr, *equation_ = nullptr;
    QCheckBox *segment_ = nullptr, *place_texts_ = nullptr, *place_line_ = nullptr;
    QLineEdit *angle_ = nullptr, *text_ = nullptr;
    QSpinBox* width_ = nullptr;
    ColourSwatch* colour_ = nullptr;
};

}  // namespace quelvane
