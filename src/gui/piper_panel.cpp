/*
 * Builds the Piper diagram's settings panel and moves values between its widgets and a
 * PiperSettings. show_settings writes every widget from the settings while filling_ is raised.
 * read_settings copies the widgets back, except the view and the triangle options, which leave
 * through view_chosen and triangle_options_chosen, and the two colours, which swatch writes
 * straight into the settings. Other changes ask for a redraw through redraw_requested. The
 * triangle options row and the Piper-only rows are hidden in the ternary view.
 */
#include "gui/piper_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "diagrams/drawing_layer_text.h"
#include "gui/catalogue_texts.h"
#include "gui/desktop_dialogs.h"
#include "gui/help_memo.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// Passes the length along with the data, so the view need not end in a null character.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The range is 0 to maximum (500 unless given). With keyboard tracking off, the value signals fire
// when typing ends, not on each keystroke.
QSpinBox* size_box(QWidget* parent, int maximum = 500) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setKeyboardTracking(false);
    box->setFixedWidth(52);
    return box;
}

// The margin-free, tightly spaced grid that each section of the panel is laid out in.
QGridLayout* grid_row() {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    return grid;
}

}  // namespace

PiperPanel::PiperPanel(PiperSettings& settings, CatalogueTexts& texts, HelpMemo& help, DesktopDialogs& desktop,
                       QWidget* parent)
    : SettingsPanel(texts, parent), settings_(settings), help_(help), desktop_(desktop) {
    setObjectName("piper_panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    // View.
    auto* view_row = grid_row();
    auto* view_caption = new QLabel(this);
    texts_.caption(view_caption, ui::piper_view);
    view_row->addWidget(view_caption, 0, 0);
    views_ = new QButtonGroup(this);
    // The 0 keeps the first radio's literal "Global" caption; the other three take catalogue
    // captions.
    const int view_captions[] = {0, ui::piper_view_cations, ui::piper_view_anions, ui::piper_view_ternary};
    for (int v = 0; v < 4; ++v) {
        auto* radio = new QRadioButton(QStringLiteral("Global"), this);
        if (view_captions[v]) texts_.caption(radio, view_captions[v]);
        // Button ids 0 to 3 are cast to PiperView, and show_settings casts the view back to pick
        // the button, so this order must follow the enum.
        views_->addButton(radio, v);
        view_row->addWidget(radio, 0, v + 1);
    }
    // Only the signal carries the view: read_settings never reads it.
    connect(views_, &QButtonGroup::idClicked, this, [this](int id) { emit view_chosen(static_cast<PiperView>(id)); });
    column->addLayout(view_row);

    // Triangle options (hidden in the "Ternaire" view).
    options_row_ = new QWidget(this);
    auto* options = grid_row();
    options_row_->setLayout(options);
    auto* cation_caption = new QLabel(options_row_);
    texts_.caption(cation_caption, ui::piper_cation_options);
    auto* anion_caption = new QLabel(options_row_);
    texts_.caption(anion_caption, ui::piper_anion_options);
    cation_option_ = new QComboBox(options_row_);
    // The item order gives the index stored as cation_option (0 for Ca + Mg), which show_settings
    // sets back with setCurrentIndex.
    cation_option_->addItems({qs("  Ca    + Mg"), qs("Na+K + Mg"), qs("Na+K + Ca")});
    anion_option_ = new QComboBox(options_row_);
    anion_option_->addItems({qs("Cl+NO3 + SO4"), qs("Cl+NO3 + HCO3+CO3"), qs("SO4      + HCO3+CO3 ")});
    // activated fires only on a user's pick, not on show_settings' setCurrentIndex, and each pick
    // sends both current indices together.
    for (auto* list : {cation_option_, anion_option_})
        connect(list, &QComboBox::activated, this, [this] {
            emit triangle_options_chosen(cation_option_->currentIndex(), anion_option_->currentIndex());
        });
    without_nitrate_ = redrawing_check(ui::piper_without_nitrate, options_row_);
    options->addWidget(cation_caption, 0, 0);
    options->addWidget(cation_option_, 0, 1);
    options->addWidget(anion_caption, 1, 0);
    options->addWidget(anion_option_, 1, 1);
    options->addWidget(without_nitrate_, 0, 2);
    column->addWidget(options_row_);

    // Titles.
    auto* titles = grid_row();
    show_title_ = redrawing_check(ui::piper_title);
    show_title_->setObjectName("show_title");
    help_.attach(show_title_, {ui::piper_title_help, 0, 0});
    title_ = new QLineEdit(this);
    title_->setObjectName("title");
    redraw_on_enter(title_);
    title_bold_ = redrawing_check(ui::diagram_bold);
    title_bold_->setObjectName("title_bold");
    title_size_ = size_box(this);
    title_size_->setObjectName("title_size");
    redraw_on_size(title_size_);
    show_title2_ = redrawing_check(ui::diagram_title2);
    show_title2_->setObjectName("show_title2");
    title2_ = new QLineEdit(this);
    title2_->setObjectName("title2");
    redraw_on_enter(title2_);
    // Besides the redraw on Enter, every keystroke in the second title is also passed on raw
    // through title2_edited.
    connect(title2_, &QLineEdit::textEdited, this, &PiperPanel::title2_edited);
    titles->addWidget(show_title_, 0, 0);
    titles->addWidget(title_, 0, 1);
    titles->addWidget(title_bold_, 0, 2);
    titles->addWidget(title_size_, 0, 3);
    titles->addWidget(show_title2_, 1, 0);
    titles->addWidget(title2_, 1, 1, 1, 3);
    column->addLayout(titles);

    // Axis texts, legend, labels, colours.
    auto* texts_grid = grid_row();
    hide_axes_ = redrawing_check(ui::piper_hide_axes);
    hide_axes_->setObjectName("hide_axes");
    help_.attach(hide_axes_, {ui::piper_hide_axes_help_1, ui::piper_hide_axes_help_2, 0});
    auto* sizes_caption = new QLabel(this);
    texts_.caption(sizes_caption, ui::piper_axis_sizes);
    axis_name_size_ = size_box(this);
    axis_name_size_->setObjectName("axis_name_size");
    axis_tick_size_ = size_box(this);
    axis_tick_size_->setObjectName("axis_tick_size");
    // The same help is attached to the caption and both size boxes.
    for (QWidget* w : {static_cast<QWidget*>(sizes_caption), static_cast<QWidget*>(axis_name_size_),
                       static_cast<QWidget*>(axis_tick_size_)})
        help_.attach(w, {ui::piper_axis_sizes_help, 0, 0});
    redraw_on_size(axis_name_size_);
    redraw_on_size(axis_tick_size_);
    legend_ = redrawing_check(ui::diagram_legend);
    legend_->setObjectName("legend");
    help_.attach(legend_, {ui::piper_legend_help_1, ui::piper_legend_help_2, 0});
    legend_size_ = size_box(this);
    legend_size_->setObjectName("legend_size");
    help_.attach(legend_size_, {ui::piper_legend_size_help, 0, 0});
    redraw_on_size(legend_size_);
    auto* labels_caption = new QLabel(this);
    texts_.caption(labels_caption, ui::piper_label_choice);
    labels_ = new QComboBox(this);
    labels_->setObjectName("label_choice");
    // The item order must follow LabelChoice, since read_settings casts the index to it and
    // show_settings casts it back.
    texts_.items(labels_, {ui::diagram_label_nothing, ui::diagram_label_label, ui::diagram_label_name,
                           ui::diagram_label_number, ui::diagram_label_date});
    connect(labels_, &QComboBox::activated, this, [this] { emit redraw_requested(); });
    auto* label_size_caption = new QLabel(this);
    texts_.caption(label_size_caption, ui::diagram_size);
    label_size_ = size_box(this);
    label_size_->setObjectName("label_size");
    for (QWidget* w : {static_cast<QWidget*>(label_size_caption), static_cast<QWidget*>(label_size_)})
        help_.attach(w, {ui::piper_label_size_help, 0, 0});
    redraw_on_size(label_size_);
    angle_ = new QLineEdit(this);
    angle_->setObjectName("label_angle");
    angle_->setFixedWidth(40);
    texts_.hint(angle_, ui::diagram_angle_hint);
    redraw_on_enter(angle_);
    auto* degrees = new QLabel(QStringLiteral("°"), this);
    // With 0 no catalogue caption is set, and the text is put literally on the next line.
    transparent_ = redrawing_check(0);
    transparent_->setText(QStringLiteral("Transparent"));
    texts_.hint(transparent_, ui::diagram_transparent_hint);
    colour_override_ = redrawing_check(0);
    colour_override_->setObjectName("label_colour_override");
    texts_.hint(colour_override_, ui::diagram_text_colour_hint);
    // The swatch is bound to settings_.label_colour itself, so a chosen colour is stored at once
    // rather than by read_settings.
    label_colour_ = swatch(settings_.label_colour, ui::diagram_text_colour_hint);
    colour_mode_ = new QComboBox(this);
    colour_mode_->setObjectName("colour_mode");
    // The index is cast to ColourMode, so the three catalogue items and the literal "transparent"
    // after them follow that enum's order.
    texts_.items(colour_mode_, {ui::diagram_colour, ui::diagram_black_and_white, ui::diagram_grey});
    colour_mode_->addItem(QStringLiteral("transparent"));
    connect(colour_mode_, &QComboBox::activated, this, [this] { emit redraw_requested(); });

    texts_grid->addWidget(hide_axes_, 0, 0, 1, 3);
    texts_grid->addWidget(sizes_caption, 0, 3);
    texts_grid->addWidget(axis_name_size_, 0, 4);
    texts_grid->addWidget(axis_tick_size_, 0, 5);
    texts_grid->addWidget(legend_, 1, 0);
    texts_grid->addWidget(legend_size_, 1, 1);
    texts_grid->addWidget(labels_caption, 1, 2, 1, 2);
    texts_grid->addWidget(labels_, 1, 4, 1, 2);
    texts_grid->addWidget(label_size_caption, 2, 0);
    texts_grid->addWidget(label_size_, 2, 1);
    auto* angle_row = new QHBoxLayout;
    angle_row->addWidget(angle_);
    angle_row->addWidget(degrees);
    texts_grid->addLayout(angle_row, 2, 2);
    texts_grid->addWidget(transparent_, 2, 3, 1, 2);
    auto* colour_row = new QHBoxLayout;
    colour_row->addWidget(colour_override_);
    colour_row->addWidget(label_colour_);
    colour_row->addWidget(colour_mode_, 1);
    texts_grid->addLayout(colour_row, 3, 0, 1, 6);
    column->addLayout(texts_grid);

    // Added after the texts grid so it sits below it; set_ternary_view hides it together with
    // options_row_.
    piper_rows_ = piper_only_rows();
    column->addWidget(piper_rows_);

    // Mouse modes: one down at a time; the small button puts every label back.
    auto* modes = grid_row();
    modes_ = new QButtonGroup(this);
    const int mode_captions[] = {ui::diagram_move_drawing, ui::diagram_move_legend, ui::diagram_move_labels,
                                 ui::diagram_batch};
    // Each QPoint is read as (row, column): the move buttons fill the first row, then labels and
    // batch the second.
    const QPoint mode_cells[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int m = 0; m < 4; ++m) {
        auto* b = new QToolButton(this);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        texts_.caption(b, mode_captions[m]);
        // Ids 0 to 3 are cast to MouseMode here and looked up by the same values in set_mouse_mode
        // and mode_button.
        modes_->addButton(b, m);
        modes->addWidget(b, mode_cells[m].x(), mode_cells[m].y());
    }
    help_.attach(modes_->button(1), {ui::piper_legend_position_help, 0, 0});
    help_.attach(modes_->button(3), {0, ui::diagram_batch_help, 0});
    // A QButtonGroup is exclusive by default, so checking the first mode leaves the other three
    // up.
    modes_->button(0)->setChecked(true);
    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) { emit mode_chosen(static_cast<MouseMode>(id)); });
    auto* reset = new QToolButton(this);
    reset->setObjectName("reset_labels");
    reset->setText(QStringLiteral("↺"));
    texts_.hint(reset, ui::diagram_reset_labels_hint);
    // The reset button is outside modes_, so clicking it leaves the current mouse mode down.
    connect(reset, &QToolButton::clicked, this, &PiperPanel::labels_reset_requested);
    modes->addWidget(reset, 1, 2);
    column->addLayout(modes);
}

QWidget* PiperPanel::piper_only_rows() {
    auto* rows = new QWidget(this);
    auto* grid = grid_row();
    rows->setLayout(grid);
    auto* types = new QLabel(rows);
    texts_.caption(types, ui::piper_water_types);
    types_before_ = redrawing_check(ui::piper_water_types_before, rows);
    types_after_ = redrawing_check(ui::piper_water_types_after, rows);
    half_dashed_ = redrawing_check(0, rows);
    half_dashed_->setText(QStringLiteral("triangles -----___"));
    help_.attach(half_dashed_, {ui::piper_half_dashed_help_1, ui::piper_half_dashed_help_2, ui::piper_half_dashed_help_3});
    grid->addWidget(types, 0, 0);
    grid->addWidget(types_before_, 0, 1, 1, 3);
    grid->addWidget(types_after_, 1, 1, 1, 2);
    grid->addWidget(half_dashed_, 1, 3, 1, 2);

    tds_ = redrawing_check(ui::piper_tds_circles, rows);
    tds_->setObjectName("tds_circles");
    help_.attach(tds_, {ui::piper_tds_circles_help_1, ui::piper_tds_circles_help_2, 0});
    auto* factor_caption = new QLabel(QStringLiteral("TDS x "), rows);
    tds_factor_ = new QLineEdit(rows);
    tds_factor_->setObjectName("tds_factor");
    tds_factor_->setFixedWidth(50);
    // The factor field asks for a redraw on Enter through its own connection.
    connect(tds_factor_, &QLineEdit::returnPressed, this, [this] { emit redraw_requested(); });
    for (QWidget* w : {static_cast<QWidget*>(factor_caption), static_cast<QWidget*>(tds_factor_)})
        help_.attach(w, {ui::piper_tds_factor_help_1, ui::piper_tds_factor_help_2, 0});
    // Hint 0 sets no tooltip; the help attached below describes this swatch instead.
    tds_colour_ = swatch(settings_.tds_circle_colour, 0);
    tds_colour_->setObjectName("tds_colour");
    help_.attach(tds_colour_, {ui::piper_tds_colour_help_1, ui::piper_tds_colour_help_2, 0});
    tds_pen_width_ = size_box(rows, 50);
    tds_pen_width_->setObjectName("tds_pen_width");
    help_.attach(tds_pen_width_, {ui::piper_tds_pen_help, 0, 0});
    // The pen width box redraws on editingFinished rather than through redraw_on_size.
    connect(tds_pen_width_, &QSpinBox::editingFinished, this, [this] { emit redraw_requested(); });
    tds_area_ = redrawing_check(ui::piper_tds_area, rows);
    tds_area_->setObjectName("tds_area");
    help_.attach(tds_area_, {ui::piper_tds_circles_help_1, ui::piper_tds_circles_help_2, 0});
    tds_group_colour_ = redrawing_check(ui::diagram_group_colour, rows);
    tds_group_colour_->setObjectName("tds_group_colour");
    help_.attach(tds_group_colour_, {ui::piper_tds_group_colour_help_1, ui::piper_tds_group_colour_help_2, 0});
    grid->addWidget(tds_, 2, 0);
    grid->addWidget(factor_caption, 2, 1);
    grid->addWidget(tds_factor_, 2, 2);
    grid->addWidget(tds_colour_, 2, 3);
    grid->addWidget(tds_pen_width_, 2, 4);
    grid->addWidget(tds_area_, 3, 0, 1, 2);
    grid->addWidget(tds_group_colour_, 3, 2, 1, 3);
    return rows;
}

QPushButton* PiperPanel::swatch(Rgb& colour, int hint) {
    auto* button = new QPushButton(this);
    button->setFixedSize(22, 18);
    if (hint) texts_.hint(button, hint);
    // The colour is captured by reference, so it must outlive the button; here it is always a
    // field of settings_. On cancel the colour stays as it was, but the swatch is still repainted
    // and a redraw is still asked for.
    connect(button, &QPushButton::clicked, this, [this, button, &colour] {
        if (const auto chosen = desktop_.choose_colour(colour)) colour = *chosen;
        show_swatch(button, colour);
        emit redraw_requested();
    });
    return button;
}

void PiperPanel::show_swatch(QPushButton* button, Rgb colour) {
    button->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3);").arg(colour.r).arg(colour.g).arg(colour.b));
}

void PiperPanel::show_settings() {
    filling_ = true;
    const PiperSettings& s = settings_;
    // The view's enum value is the radio's id given in the constructor.
    views_->button(static_cast<int>(s.view))->setChecked(true);
    cation_option_->setCurrentIndex(s.cation_option);
    anion_option_->setCurrentIndex(s.anion_option);
    without_nitrate_->setChecked(s.without_nitrate);
    show_title_->setChecked(s.show_title);
    // The title box shows the cation title in the cations view, the anion title in the anions
    // view, and the main title in the other two.
    title_->setText(qs(s.view == PiperView::cations ? s.cation_title : s.view == PiperView::anions ? s.anion_title : s.title));
    title_->setEnabled(s.view != PiperView::ternaire);  // the ternary title is the panel's "titre"
    title_bold_->setChecked(s.title_bold);
    title_size_->setValue(s.title_size);
    show_title2_->setChecked(s.show_title2);
    title2_->setText(qs(s.title2));
    hide_axes_->setChecked(s.hide_axis_texts);
    axis_name_size_->setValue(s.axis_name_size);
    axis_tick_size_->setValue(s.axis_tick_size);
    legend_->setChecked(s.show_legend);
    legend_size_->setValue(s.legend_size);
    labels_->setCurrentIndex(static_cast<int>(s.label_choice));
    label_size_->setValue(s.label_size);
    angle_->setText(QString::number(s.label_angle));
    transparent_->setChecked(s.transparent_labels);
    colour_override_->setChecked(s.label_colour_override);
    show_swatch(label_colour_, s.label_colour);
    colour_mode_->setCurrentIndex(static_cast<int>(s.colour_mode));
    types_before_->setChecked(s.water_types_before);
    types_after_->setChecked(s.water_types_after);
    half_dashed_->setChecked(s.half_dashed_middle_lines);
    tds_->setChecked(s.tds_circles);
    tds_factor_->setText(QString::number(s.tds_factor));
    show_swatch(tds_colour_, s.tds_circle_colour);
    tds_pen_width_->setValue(s.tds_pen_width);
    tds_area_->setChecked(s.tds_area_proportional);
    tds_group_colour_->setChecked(s.tds_group_colour);
    // Hides the triangle options and the Piper-only rows in the ternary view and shows them
    // otherwise.
    set_ternary_view(s.view == PiperView::ternaire);
    filling_ = false;
}

// The view, the triangle options and the two swatch colours are not read here; they reach the
// settings through signals or through swatch.
void PiperPanel::read_settings() {
    PiperSettings& s = settings_;
    s.without_nitrate = without_nitrate_->isChecked();
    s.show_title = show_title_->isChecked();
    // In the ternary view the box is disabled and holds the main title, so its text is not stored
    // back.
    if (s.view != PiperView::ternaire) {
        std::string& title = s.view == PiperView::cations ? s.cation_title : s.view == PiperView::anions ? s.anion_title : s.title;
        title = title_->text().toStdString();
    }
    s.title_bold = title_bold_->isChecked();
    s.title_size = title_size_->value();
    s.show_title2 = show_title2_->isChecked();
    s.title2 = title2_->text().toStdString();
    s.hide_axis_texts = hide_axes_->isChecked();
    s.axis_name_size = axis_name_size_->value();
    s.axis_tick_size = axis_tick_size_->value();
    s.show_legend = legend_->isChecked();
    s.legend_size = legend_size_->value();
    s.label_choice = static_cast<LabelChoice>(labels_->currentIndex());
    s.label_size = label_size_->value();
    // Only the digits count: "-30" is drawn at 30°, "12.5" at 125°.
    s.label_angle = label_angle_tenths(angle_->text().toStdString()) / 10;
    s.transparent_labels = transparent_->isChecked();
    s.label_colour_override = colour_override_->isChecked();
    s.colour_mode = static_cast<ColourMode>(colour_mode_->currentIndex());
    s.water_types_before = types_before_->isChecked();
    s.water_types_after = types_after_->isChecked();
    s.half_dashed_middle_lines = half_dashed_->isChecked();
    s.tds_circles = tds_->isChecked();
    s.tds_factor = to_number(tds_factor_->text().toStdString());
    s.tds_pen_width = tds_pen_width_->value();
    s.tds_area_proportional = tds_area_->isChecked();
    s.tds_group_colour = tds_group_colour_->isChecked();
}

void PiperPanel::set_ternary_view(bool ternary) {
    options_row_->setVisible(!ternary);
    piper_rows_->setVisible(!ternary);
}

void PiperPanel::set_mouse_mode(MouseMode mode) {
    // A mode with no matching id gives a null button, and then nothing changes.
    if (auto* b = modes_->button(static_cast<int>(mode))) b->setChecked(true);
}

// Both lookups return null for a value that is not one of the ids added in the constructor.
QAbstractButton* PiperPanel::view_button(PiperView view) const { return views_->button(static_cast<int>(view)); }
QAbstractButton* PiperPanel::mode_button(MouseMode mode) const { return modes_->button(static_cast<int>(mode)); }

}  // namespace quelvane
