/*
 * Builds the settings column of the XY window in four steps: the quantity lists with their
 * buttons, the axis table, the display options, and the overlays (regressions, reference line,
 * frequencies, status lines). It then stops combo boxes, line edits and the axis table from
 * widening the column. The panel computes nothing itself: controls either ask for a redraw or emit
 * a request that the owner handles. show_settings fills the widgets from XySettings with filling_
 * set, and read_settings copies most of them back. The lists, unit mode, preset and axis table are
 * not read back; their changes leave by signal or go straight into the settings' axis table as
 * they happen.
 */
#include "gui/xy_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "diagrams/xy_fit.h"
#include "gui/catalogue_texts.h"
#include "gui/help_memo.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// The explicit length means the text needs no terminating zero.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string text_of(const QLineEdit* edit) { return edit->text().toStdString(); }

// A 52-pixel spin box, range 0 to 500 by default. With keyboard tracking off, it signals its value
// only when editing is finished.
QSpinBox* size_box(QWidget* parent, int minimum = 0, int maximum = 500) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setKeyboardTracking(false);
    box->setFixedWidth(52);
    return box;
}

// A compact grid with no parent; it belongs to whichever layout it is added to.
QGridLayout* grid_row() {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    return grid;
}

// Unit symbols and isotope names read the same in every language.
const QStringList unit_mode_items = {QStringLiteral("meq/L"), QStringLiteral("mg/L")};
// The preset list puts the catalogue's "others" entry first and these after it; the chosen index
// is cast straight to IsotopePreset.
const QStringList preset_items = {QStringLiteral("18O / 2H"), QStringLiteral("18O / Cl"), QStringLiteral("Cl / 18O"),
                                  QStringLiteral("SO4 / 18O")};

}  // namespace

XyPanel::XyPanel(XySettings& settings, CatalogueTexts& texts, HelpMemo& help, QWidget* parent)
    : SettingsPanel(texts, parent), settings_(settings), help_(help) {
    setObjectName("xy_panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Each step appends to the column through layout(), so the column must be the panel's layout
    // before they run, and widgets appear in call order.
    build_lists();
    build_axis_table();
    build_options();
    build_overlays();
    // Long headings and captions must not widen the settings column past the window.
    for (auto* list : findChildren<QComboBox*>()) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(4);
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    for (auto* edit : findChildren<QLineEdit*>()) edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    axes_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void XyPanel::build_lists() {
    auto* row = grid_row();
    x_list_ = new QComboBox(this);
    y_list_ = new QComboBox(this);
    x_list_->setObjectName("xy_x_list");
    y_list_->setObjectName("xy_y_list");
    row->addWidget(new QLabel(QStringLiteral("X"), this), 0, 0);
    row->addWidget(x_list_, 0, 1, 1, 3);
    row->addWidget(new QLabel(QStringLiteral("Y"), this), 1, 0);
    row->addWidget(y_list_, 1, 1, 1, 3);
    // activated fires only on a user's choice, not on setCurrentIndex, so filling the lists in
    // show_settings sends nothing. The flag is true for X and false for Y.
    connect(x_list_, &QComboBox::activated, this, [this](int index) { emit quantity_chosen(true, index); });
    connect(y_list_, &QComboBox::activated, this, [this](int index) { emit quantity_chosen(false, index); });
    // The three buttons send kind 0, 1 and 2 in this order.
    const char* ranked[] = {"Y/n", "X/n", "Y/X"};
    for (int kind = 0; kind < 3; ++kind) {
        auto* b = new QPushButton(QString::fromLatin1(ranked[kind]), this);
        connect(b, &QPushButton::clicked, this, [this, kind] { emit ranked_plot_requested(kind); });
        row->addWidget(b, 2, kind);
    }
    auto* zoom = new QPushButton(this);
    zoom->setObjectName("xy_zoom_all");
    texts_.caption(zoom, ui::xy_zoom_all, ui::xy_zoom_all_hint);
    connect(zoom, &QPushButton::clicked, this, &XyPanel::zoom_all_requested);
    row->addWidget(zoom, 2, 3);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void XyPanel::build_axis_table() {
    axes_ = new QTableWidget(2, 8, this);
    axes_->setObjectName("xy_axis_table");
    axes_->setVerticalHeaderLabels({QStringLiteral("X"), QStringLiteral("Y")});
    // The headings come through a callback given to texts_: four from the catalogue, then minLU
    // and maxLU as fixed text, the catalogue's size caption, and modulo as fixed text.
    texts_.add([this] {
        const int headings[] = {ui::xy_axis_min, ui::xy_axis_max, ui::xy_axis_step, ui::xy_axis_step_start};
        QStringList labels;
        for (const int h : headings) labels << texts_.text(h);
        labels << QStringLiteral("minLU") << QStringLiteral("maxLU") << texts_.text(ui::diagram_size)
               << QStringLiteral("modulo");
        axes_->setHorizontalHeaderLabels(labels);
    });
    axes_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    axes_->verticalHeader()->setDefaultSectionSize(20);
    // Header plus two rows of 20 pixels plus 4, so both axes show without scrolling.
    axes_->setFixedHeight(axes_->horizontalHeader()->sizeHint().height() + 2 * 20 + 4);
    // Also fires when show_settings or show_plotted_range sets items; filling_ stops those from
    // writing back. Table indices start at 0 and the settings grid at 1, with the column first: Y
    // max at row 1, column 1 goes to cell(2, 2).
    connect(axes_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (filling_) return;
        std::string text = axes_->item(row, column)->text().toStdString();
        // A negative step is taken as its magnitude, as the table does when it is left.
        if (column == 2 && trim(text).starts_with('-')) text = std::string(trim(text).substr(1));
        settings_.axis_table.set_cell(column + 1, row + 1, text);
        emit redraw_requested();
    });
    static_cast<QVBoxLayout*>(layout())->addWidget(axes_);
}

void XyPanel::build_options() {
    auto* column = static_cast<QVBoxLayout*>(layout());

    auto* titles = grid_row();
    show_title_ = redrawing_check(ui::diagram_title);
    title_ = new QLineEdit(this);
    redraw_on_enter(title_);
    title_size_ = size_box(this);
    redraw_on_size(title_size_);
    bold_ = redrawing_check(ui::diagram_bold);
    titles->addWidget(show_title_, 0, 0);
    titles->addWidget(title_, 0, 1);
    titles->addWidget(title_size_, 0, 2);
    titles->addWidget(bold_, 0, 3);
    legend_ = redrawing_check(ui::diagram_legend);
    legend_size_ = size_box(this);
    redraw_on_size(legend_size_);
    group_colour_ = redrawing_check(ui::xy_legend_group_colour);
    titles->addWidget(legend_, 1, 0);
    titles->addWidget(legend_size_, 1, 2);
    // The group-colour box sits in column 1 under the title, and the legend size in column 2 under
    // the title size.
    titles->addWidget(group_colour_, 1, 1);
    auto* label_caption = new QLabel(this);
    texts_.caption(label_caption, ui::xy_label_caption);
    labels_ = new QComboBox(this);
    // Items in index order: nothing, label, name, number. The index is cast to XyLabel and back in
    // read_settings and show_settings.
    texts_.items(labels_, {ui::diagram_label_nothing, ui::diagram_label_label, ui::diagram_label_name,
                           ui::diagram_label_number});
    connect(labels_, &QComboBox::activated, this, &XyPanel::redraw_requested);
    label_size_ = size_box(this);
    redraw_on_size(label_size_);
    titles->addWidget(label_caption, 2, 0);
    titles->addWidget(labels_, 2, 1);
    titles->addWidget(label_size_, 2, 2);
    column->addLayout(titles);

    auto* axes = grid_row();
    // Built without a catalogue caption and given fixed text below; the two absolute-value boxes
    // get a catalogue hint.
    log_x_ = redrawing_check(0);
    log_y_ = redrawing_check(0);
    abs_x_ = redrawing_check(0, nullptr, ui::xy_absolute_hint);
    abs_y_ = redrawing_check(0, nullptr, ui::xy_absolute_hint);
    log_x_->setText(QStringLiteral("Log. X"));
    log_y_->setText(QStringLiteral("Log. Y"));
    abs_x_->setText(QStringLiteral("|X|"));
    abs_y_->setText(QStringLiteral("|Y|"));
    units_ = redrawing_check(ui::xy_units);
    // Each box goes into the first row, one column to the right of the previous one, in this
    // order.
    for (auto* box : {log_x_, log_y_, abs_x_, abs_y_, units_}) axes->addWidget(box, 0, axes->columnCount());
    unit_mode_ = new QComboBox(this);
    unit_mode_->setObjectName("xy_unit_mode");
    texts_.add([this] {
        // clear drops the selection, so the index is saved and restored around the refill. The two
        // fixed units come first and the catalogue's concentration-factor entry third; the index
        // is cast to XyUnitMode when chosen.
        const int current = unit_mode_->currentIndex();
        unit_mode_->clear();
        unit_mode_->addItems(unit_mode_items);
        unit_mode_->addItem(texts_.text(ui::xy_concentration_factor));
        unit_mode_->setCurrentIndex(current);
    });
    connect(unit_mode_, &QComboBox::activated, this,
            [this](int index) { emit unit_mode_chosen(static_cast<XyUnitMode>(index)); });
    colour_mode_ = new QComboBox(this);
    // Three colour modes; show_settings clamps the stored mode to index 2, so a mode past the list
    // shows the last entry.
    texts_.items(colour_mode_, {ui::diagram_colour, ui::diagram_black_and_white, ui::diagram_grey});
    connect(colour_mode_, &QComboBox::activated, this, &XyPanel::redraw_requested);
    preset_ = new QComboBox(this);
    preset_->setObjectName("xy_isotope_preset");
    texts_.add([this] {
        const int current = preset_->currentIndex();
        preset_->clear();
        preset_->addItem(texts_.text(ui::xy_preset_others));
        preset_->addItems(preset_items);
        preset_->setCurrentIndex(current);
    });
    connect(preset_, &QComboBox::activated, this,
            [this](int index) { emit preset_chosen(static_cast<IsotopePreset>(index)); });
    axes->addWidget(unit_mode_, 1, 0, 1, 2);
    axes->addWidget(colour_mode_, 1, 2, 1, 2);
    axes->addWidget(preset_, 1, 4);
    column->addLayout(axes);

    auto* drawing = grid_row();
    skip_missing_ = redrawing_check(ui::xy_skip_missing);
    histogram_ = redrawing_check(ui::xy_histogram);
    join_ = redrawing_check(ui::xy_lines);
    circles_ = redrawing_check(ui::xy_circles);
    bisector_ = redrawing_check(ui::xy_bisector);
    drawing->addWidget(skip_missing_, 0, 0, 1, 3);
    drawing->addWidget(bisector_, 0, 3);
    drawing->addWidget(histogram_, 1, 0);
    drawing->addWidget(join_, 1, 1);
    drawing->addWidget(circles_, 1, 2);
    column->addLayout(drawing);

    auto* modes = new QVBoxLayout;
    modes_ = new QButtonGroup(this);
    // The order of these captions is the order of MouseMode, since mouse_mode casts the checked
    // id.
    const int mode_captions[] = {ui::diagram_move_drawing, ui::diagram_move_legend, ui::diagram_move_labels,
                                 ui::diagram_batch};
    for (int m = 0; m < 4; ++m) {
        auto* radio = new QRadioButton(this);
        texts_.caption(radio, mode_captions[m]);
        modes_->addButton(radio, m);
        modes->addWidget(radio);
    }
    // A mode is checked from the start, so checkedId stays within 0 to 3.
    modes_->button(0)->setChecked(true);
    column->addLayout(modes);
}

void XyPanel::build_overlays() {
    auto* column = static_cast<QVBoxLayout*>(layout());

    auto* regression = new QGroupBox(this);
    texts_.caption(regression, ui::xy_regressions);
    auto* r = grid_row();
    regression->setLayout(r);
    auto* group_check = new QLabel(regression);
    texts_.caption(group_check, ui::xy_group_number);
    // Group "1" and all groups checked by default. The apply button only emits
    // regression_requested; the result comes back through show_regression.
    group_ = new QLineEdit(QStringLiteral("1"), regression);
    group_->setFixedWidth(40);
    all_groups_ = new QCheckBox(regression);
    texts_.caption(all_groups_, ui::xy_all_groups);
    all_groups_->setChecked(true);
    auto* apply = new QPushButton(regression);
    apply->setObjectName("xy_regression_apply");
    texts_.caption(apply, ui::xy_apply_choices);
    connect(apply, &QPushButton::clicked, this, &XyPanel::regression_requested);
    regression_ = new QLabel(regression);
    regression_->setObjectName("xy_regression_result");
    r->addWidget(group_check, 0, 0);
    r->addWidget(group_, 0, 1);
    r->addWidget(all_groups_, 0, 2);
    r->addWidget(apply, 1, 0, 1, 3);
    r->addWidget(regression_, 2, 0, 1, 3);
    regression_->setWordWrap(true);
    column->addWidget(regression);

    auto* reference = grid_row();
    reference_ = new QCheckBox(QStringLiteral("y = a.x + b"), this);
    reference_->setObjectName("xy_reference");
    connect(reference_, &QCheckBox::toggled, this, [this] {
        if (!filling_) emit redraw_requested();
    });
    reference_a_ = new QLineEdit(this);
    reference_b_ = new QLineEdit(this);
    band_ = new QLineEdit(this);
    for (auto* edit : {reference_a_, reference_b_, band_}) {
        edit->setFixedWidth(48);
        // The coefficients and the band width cause a redraw only on Enter; their text is taken in
        // by read_settings.
        connect(edit, &QLineEdit::returnPressed, this, &XyPanel::redraw_requested);
    }
    auto* band_caption = new QLabel(this);
    texts_.caption(band_caption, ui::xy_band_width);
    reference->addWidget(reference_, 0, 0);
    reference->addWidget(new QLabel(QStringLiteral("a"), this), 0, 1);
    reference->addWidget(reference_a_, 0, 2);
    reference->addWidget(new QLabel(QStringLiteral("b"), this), 0, 3);
    reference->addWidget(reference_b_, 0, 4);
    reference->addWidget(band_caption, 1, 0, 1, 3);
    reference->addWidget(band_, 1, 4);
    column->addLayout(reference);

    auto* frequencies = new QGroupBox(this);
    texts_.caption(frequencies, ui::xy_frequencies);
    auto* f = grid_row();
    frequencies->setLayout(f);
    auto* classes_caption = new QLabel(frequencies);
    texts_.caption(classes_caption, ui::xy_class_count, ui::xy_class_count_hint);
    // From 1 to max_frequency_classes classes, 8 at the start.
    classes_ = size_box(frequencies, 1, max_frequency_classes);
    classes_->setValue(8);
    cumulation_ = new QComboBox(frequencies);
    texts_.items(cumulation_, {ui::xy_cumulative, ui::xy_not_cumulative});
    auto* compute = new QPushButton(frequencies);
    compute->setObjectName("xy_frequencies_compute");
    texts_.caption(compute, ui::xy_compute);
    connect(compute, &QPushButton::clicked, this, &XyPanel::frequencies_requested);
    // The small "x" button only emits frequencies_closed.
    auto* close = new QPushButton(QStringLiteral("x"), frequencies);
    close->setFixedWidth(24);
    connect(close, &QPushButton::clicked, this, &XyPanel::frequencies_closed);
    f->addWidget(classes_caption, 0, 0);
    f->addWidget(classes_, 0, 1);
    f->addWidget(cumulation_, 0, 2);
    f->addWidget(compute, 0, 3);
    f->addWidget(close, 0, 4);
    column->addWidget(frequencies);

    points_ = new QLabel(this);
    points_->setObjectName("xy_points");
    first_empty_ = new QLabel(this);
    second_empty_ = new QLabel(this);
    // Three status lines, set together by show_status.
    for (auto* label : {points_, first_empty_, second_empty_}) column->addWidget(label);
}

// A button is checked from construction, so the cast receives 0 to 3 in the order of
// mode_captions.
XyPanel::MouseMode XyPanel::mouse_mode() const { return static_cast<MouseMode>(modes_->checkedId()); }

void XyPanel::show_settings() {
    // filling_ keeps cellChanged and the reference box from writing back or redrawing while the
    // widgets are refilled.
    filling_ = true;
    const XySettings& s = settings_;
    // Both lists are rebuilt from the same quantities before their indices are set.
    for (auto* list : {x_list_, y_list_}) {
        list->clear();
        for (const auto& item : s.quantities) list->addItem(qs(item));
    }
    x_list_->setCurrentIndex(s.x_index);
    y_list_->setCurrentIndex(s.y_index);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 8; ++column)
            axes_->setItem(row, column, new QTableWidgetItem(qs(s.axis_table.cell(column + 1, row + 1))));
    show_title_->setChecked(s.show_title);
    title_->setText(qs(s.title));
    title_size_->setValue(s.title_size);
    bold_->setChecked(s.title_bold);
    legend_->setChecked(s.show_legend);
    legend_size_->setValue(s.legend_size);
    group_colour_->setChecked(s.legend_in_group_colour);
    labels_->setCurrentIndex(static_cast<int>(s.label_choice));
    label_size_->setValue(s.label_size);
    log_x_->setChecked(s.log_x);
    log_y_->setChecked(s.log_y);
    abs_x_->setChecked(s.abs_x);
    abs_y_->setChecked(s.abs_y);
    units_->setChecked(s.show_units);
    unit_mode_->setCurrentIndex(static_cast<int>(s.unit_mode));
    colour_mode_->setCurrentIndex(std::min(static_cast<int>(s.colour_mode), 2));
    preset_->setCurrentIndex(static_cast<int>(s.isotope_preset));
    skip_missing_->setChecked(s.skip_missing);
    histogram_->setChecked(s.histogram);
    join_->setChecked(s.join_points);
    circles_->setChecked(s.circle_points);
    bisector_->setChecked(s.bisector);
    reference_a_->setText(qs(s.reference_a));
    reference_b_->setText(qs(s.reference_b));
    band_->setText(qs(s.reference_band));
    filling_ = false;
}

// Reads every option except the lists, the axis table, unit mode and preset, whose changes are
// passed on as they happen.
void XyPanel::read_settings() {
    XySettings& s = settings_;
    s.show_title = show_title_->isChecked();
    s.title = text_of(title_);
    s.title_size = title_size_->value();
    s.title_bold = bold_->isChecked();
    s.show_legend = legend_->isChecked();
    s.legend_size = legend_size_->value();
    s.legend_in_group_colour = group_colour_->isChecked();
    // currentIndex is -1 on an empty list; std::max turns it into 0 before the cast. Colour mode
    // below gets the same guard.
    s.label_choice = static_cast<XyLabel>(std::max(0, labels_->currentIndex()));
    s.label_size = label_size_->value();
    s.log_x = log_x_->isChecked();
    s.log_y = log_y_->isChecked();
    s.abs_x = abs_x_->isChecked();
    s.abs_y = abs_y_->isChecked();
    s.show_units = units_->isChecked();
    s.colour_mode = static_cast<ColourMode>(std::max(0, colour_mode_->currentIndex()));
    s.skip_missing = skip_missing_->isChecked();
    s.histogram = histogram_->isChecked();
    s.join_points = join_->isChecked();
    s.circle_points = circles_->isChecked();
    s.bisector = bisector_->isChecked();
    s.reference_a = text_of(reference_a_);
    s.reference_b = text_of(reference_b_);
    s.reference_band = text_of(band_);
}

void XyPanel::show_status(const QString& points, const QString& first_empty, const QString& second_empty) {
    points_->setText(points);
    first_empty_->setText(first_empty);
    second_empty_->setText(second_empty);
}

void XyPanel::show_regression(const QString& result) { regression_->setText(result); }

// Refreshes only columns 4 and 5 (minLU and maxLU) of both rows, for example row 0 column 4 from
// cell(5, 1), and leaves the other cells as typed. filling_ stops the new items from being written
// back or causing a redraw.
void XyPanel::show_plotted_range() {
    filling_ = true;
    for (int row = 0; row < 2; ++row)
        for (const int column : {4, 5})
            axes_->setItem(row, column, new QTableWidgetItem(qs(settings_.axis_table.cell(column + 1, row + 1))));
    filling_ = false;
}

}  // namespace quelvane
