#pragma once
// The settings column of a diagram window: it keeps its widgets and the diagram's settings in
// step and asks the window for a redraw when the user changes a control. The controls it makes
// here are captioned from the catalogue, so a change of language relabels them.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quelvane {

class CatalogueTexts;

class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    SettingsPanel(CatalogueTexts& texts, QWidget* parent);

signals:
    void redraw_requested();

protected:
    // A check box captioned by message `caption` (none when 0), in `parent` (this panel when null).
    QCheckBox* check_box(int caption, QWidget* parent = nullptr, int hint = 0);
    // The same, redrawing when the user ticks it.
    QCheckBox* redrawing_check(int caption, QWidget* parent = nullptr, int hint = 0);
    // A text field named `name` (for the tests and the style sheet), `width` pixels wide when not
    // 0, redrawing on Enter.
    QLineEdit* redrawing_edit(const char* name, int width = 0, QWidget* parent = nullptr);
    // A size box (font sizes, pen widths, spacings) redrawing when its editing ends.
    QSpinBox* redrawing_size(const char* name, QWidget* parent = nullptr);
    QLabel* caption_label(int message, QWidget* parent = nullptr);

    void redraw_on_toggle(QCheckBox* box);
    void redraw_on_enter(QLineEdit* edit);
    void redraw_on_size(QSpinBox* box);

    CatalogueTexts& texts_;
    // Set while the settings are copied into the widgets, whose signals must not redraw then.
    bool filling_ = false;
};

}  // namespace quelvane
