#pragma once
// The settings column of the titration window: the sample and the reagent, the pKa boxes, the
// activity coefficients, the initial pH, the resolution, the turning pHs, the styles of the curve
// and of the species marks, the second derivative and Gran boxes, the title, and the "mini",
// "maxi", "pas" grid of the axes. It reads them as the engine wants them; the values stay as typed
// between drawings and are not stored anywhere.

#include <QWidget>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagrams/titration_drawing.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace quelvane {

class CatalogueTexts;

class TitrationPanel : public QWidget {
    Q_OBJECT
public:
    TitrationPanel(CatalogueTexts& texts, QWidget* parent = nullptr);

    // The fields as numbers (a field that is not a number reads as 0).
    TitrationInputs inputs() const;
    TitrationStyle style() const;
    // The axis grid's cells, written as number texts.
    void set_axes(const TitrationAxes& axes);
    // Ca and Cb multiplied by `factor`, written back as number texts.
    void scale_concentrations(double factor);

    QLineEdit* field(std::string_view name) const;
    QTableWidget* axes_grid() const { return axes_; }
    QRadioButton* reagent_button(Reagent reagent) const { return reagent == Reagent::acid ? acid_ : base_; }
    QCheckBox* initial_ph_box() const { return initial_ph_box_; }
    QCheckBox* pka_box(int slot) const { return pka_boxes_[static_cast<std::size_t>(slot)]; }

signals:
    // A choice that redraws at once, or Enter in a field.
    void redraw_requested();

private:
    QLineEdit* add_field(const char* name, const QString& text);
    std::string text(const char* name) const;

    std::vector<std::pair<std::string, QLineEdit*>> fields_;
    std::array<QCheckBox*, 3> pka_boxes_{};
    QCheckBox* activity_ = nullptr;
    QRadioButton* acid_ = nullptr;
    QRadioButton* base_ = nullptr;
    QCheckBox* initial_ph_box_ = nullptr;
    std::array<QRadioButton*, 3> curve_styles_{};
    std::array<QRadioButton*, 3> species_marks_{};
    QCheckBox* second_derivative_ = nullptr;
    QCheckBox* gran_ = nullptr;
    QCheckBox* title_shown_ = nullptr;
    QCheckBox* title_bold_ = nullptr;
    QTableWidget* axes_ = nullptr;
};

}  // namespace quelvane
