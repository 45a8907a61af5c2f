/*
 * Lays out the Stiff settings as widgets in four grids plus a hidden graph-paper panel, and keeps
 * them in step with a StiffSettings held by reference. show_settings copies the settings into the
 * widgets, read_settings copies them back, and show_largest fills a read-only field with the
 * largest value read. Most widgets emit redraw_requested. The title edit and a changed colour also
 * emit document_changed, because those values go into the settings before any read. The colour
 * swatches write the settings themselves, so read_settings has no colours to read.
 */
#include "gui/stiff_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/catalogue_texts.h"
#include "gui/desktop_dialogs.h"
#include "gui/diagram_controls.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace ui = ui_text;

StiffPanel::StiffPanel(StiffSettings& settings, CatalogueTexts& texts, DesktopDialogs& desktop, QWidget* parent)
    : SettingsPanel(texts, parent), settings_(settings), desktop_(desktop) {
    setObjectName("stiff_panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    // The scale.
    auto* scale = compact_grid();
    // The scale bounds are kept as text: read_settings copies the strings exactly as typed into
    // scale_max and scale_step.
    max_ = redrawing_edit("scale_max", 56);
    step_ = redrawing_edit("scale_step", 56);
    // Display only: show_largest writes to this field, and read_settings never reads it back.
    largest_ = new QLineEdit(this);
    largest_->setObjectName("largest_read");
    largest_->setReadOnly(true);
    auto* zoom_all = new QPushButton(this);
    zoom_all->setObjectName("zoom_all");
    texts.caption(zoom_all, ui::diagram_zoom_all, ui::diagram_zoom_all_hint);
    // The panel only forwards the click as zoom_all_requested. It changes no setting itself.
    connect(zoom_all, &QPushButton::clicked, this, &StiffPanel::zoom_all_requested);
    scale->addWidget(new QLabel(QStringLiteral("Max (meq) "), this), 0, 0);
    scale->addWidget(max_, 0, 1);
    scale->addWidget(caption_label(ui::stiff_scale_step), 0, 2);
    scale->addWidget(step_, 0, 3);
    scale->addWidget(caption_label(ui::diagram_values_read), 1, 0);
    scale->addWidget(largest_, 1, 1);
    scale->addWidget(zoom_all, 1, 2, 1, 2);
    spacing_ = redrawing_size("spacing");
    ion_size_ = redrawing_size("ion_name_size");
    scale->addWidget(caption_label(ui::stiff_spacing), 2, 0, 1, 2);
    scale->addWidget(spacing_, 2, 2);
    scale->addWidget(caption_label(ui::stiff_ion_name_size), 3, 0, 1, 2);
    scale->addWidget(ion_size_, 3, 2);
    column->addLayout(scale);

    // Labels and titles.
    auto* titles = compact_grid();
    labels_ = label_choice_box(texts, this);
    connect(labels_, &QComboBox::activated, this, &StiffPanel::redraw_requested);
    label_size_ = redrawing_size("label_size");
    show_title_ = redrawing_check(ui::diagram_title);
    title_ = redrawing_edit("title");
    // The document keeps the title as typed, even when no pass follows before it is saved.
    connect(title_, &QLineEdit::textEdited, this, [this](const QString& text) {
        settings_.title = text.toStdString();
        emit document_changed();
    });
    title_size_ = redrawing_size("title_size");
    bold_ = redrawing_check(ui::diagram_bold);
    alignment_ = alignment_box(texts, this);
    connect(alignment_, &QComboBox::activated, this, &StiffPanel::redraw_requested);
    show_title2_ = redrawing_check(0);
    show_title2_->setText(QStringLiteral("Stiff"));
    titles->addWidget(caption_label(ui::diagram_show_labels), 0, 0);
    titles->addWidget(labels_, 0, 1);
    titles->addWidget(label_size_, 0, 2);
    titles->addWidget(show_title_, 1, 0);
    titles->addWidget(title_, 1, 1, 1, 2);
    titles->addWidget(title_size_, 1, 3);
    titles->addWidget(bold_, 2, 0);
    titles->addWidget(alignment_, 2, 1);
    titles->addWidget(show_title2_, 2, 2);
    column->addLayout(titles);

    // Page, colours, transparency.
    auto* looks = compact_grid();
    format_ = page_format_box(texts, this);
    format_->setObjectName("page_format");
    auto* apply_format = new QPushButton(QStringLiteral("Format"), this);
    apply_format->setObjectName("apply_format");
    connect(apply_format, &QPushButton::clicked, this, &StiffPanel::page_format_applied);
    looks->addWidget(format_, 0, 0);
    looks->addWidget(apply_format, 0, 1);
    // Captions for the three colour rows. The fourth swatch, the labels' colour, has no caption
    // (0) and goes to the titles grid.
    const int swatch_captions[] = {ui::stiff_border_colour, ui::stiff_fill_colour, ui::stiff_frame_colour, 0};
    for (int k = 0; k < 4; ++k) {
        auto* swatch = new ColourSwatch(this);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(k + 1));
        swatches_[k] = swatch;
        // A right click chooses the colour; any click redraws.
        connect(swatch, &ColourSwatch::pressed_with, this, [this, k](Qt::MouseButton button) {
            // k indexes settings_.colours in the captions' order, with index 3 for the labels'
            // colour.
            Rgb& colour = settings_.colours[static_cast<std::size_t>(k)];
            if (button == Qt::RightButton) {
                // The document is marked changed only when the dialog returns a colour different
                // from the current one. Picking the same colour, or none, still redraws below.
                if (const auto chosen = desktop_.choose_colour(colour); chosen && *chosen != colour) {
                    colour = *chosen;
                    swatches_[k]->show_colour(colour);
                    emit document_changed();
                }
            }
            emit redraw_requested();
        });
        if (k < 3) {
            looks->addWidget(caption_label(swatch_captions[k]), 1 + k, 0);
            looks->addWidget(swatch, 1 + k, 1);
        } else {
            titles->addWidget(swatch, 0, 3);  // the labels' colour, beside their size
        }
    }
    colour_mode_ = new QComboBox(this);
    colour_mode_->setObjectName("colour_mode");
    // Items follow StiffColourMode's order, because read_settings casts the index straight to that
    // enum.
    texts.items(colour_mode_, {ui::diagram_colour, ui::diagram_black_and_white, ui::diagram_grey, ui::diagram_group_colour});
    connect(colour_mode_, &QComboBox::activated, this, &StiffPanel::redraw_requested);
    transparent_ = redrawing_check(0);
    transparent_->setText(QStringLiteral("Transparent"));
    texts.hint(transparent_, ui::diagram_transparent_hint);
    polygons_only_ = check_box(ui::stiff_polygons_only);
    connect(polygons_only_, &QCheckBox::toggled, this, [this](bool on) {
        // Returns at once while show_settings fills the widgets. Loading polygons_only therefore
        // neither unchecks transparent nor asks for a redraw.
        if (filling_) return;
        // Turning polygons-only on clears transparent. Turning it off leaves transparent as it is.
        if (on) transparent_->setChecked(false);
        emit redraw_requested();
    });
    looks->addWidget(colour_mode_, 1, 2);
    looks->addWidget(transparent_, 2, 2);
    looks->addWidget(polygons_only_, 4, 0, 1, 3);
    column->addLayout(looks);

    // The compact layout.
    auto* compact = compact_grid();
    compact_ = redrawing_check(ui::stiff_compact);
    compact_->setObjectName("compact");
    texts.hint(compact_, ui::stiff_compact_hint);
    line_width_ = redrawing_size("compact_line_width");
    name_spacing_ = redrawing_size("compact_name_spacing");
    first_column_ = redrawing_size("compact_first_column");
    compact->addWidget(compact_, 0, 0);
    compact->addWidget(caption_label(ui::stiff_compact_line_width), 0, 1);
    compact->addWidget(line_width_, 0, 2);
    compact->addWidget(caption_label(ui::stiff_compact_name_spacing), 1, 1);
    compact->addWidget(name_spacing_, 1, 2);
    compact->addWidget(caption_label(ui::stiff_compact_first_column), 2, 0, 1, 2);
    compact->addWidget(first_column_, 2, 2);
    column->addLayout(compact);

    auto* grids = new QPushButton(this);
    grids->setObjectName("graph_paper");
    texts.caption(grids, ui::stiff_graph_paper);
    column->addWidget(grids);
    // Built hidden. show_settings then shows or hides it according to graph_paper_shown.
    graph_paper_ = build_graph_paper(texts);
    graph_paper_->hide();
    column->addWidget(graph_paper_);
    // The button toggles the panel. read_settings stores its visibility in the settings, so the
    // shown state is kept with the other settings.
    connect(grids, &QPushButton::clicked, this, [this] {
        graph_paper_->setVisible(!graph_paper_->isVisible());
        emit redraw_requested();
    });
}

// Puts the graph-paper controls on a widget of their own, so a single setVisible shows or hides
// all of them. The constructor calls it once and keeps the result in graph_paper_.
QWidget* StiffPanel::build_graph_paper(CatalogueTexts& texts) {
    auto* panel = new QWidget(this);
    panel->setObjectName("graph_paper_panel");
    auto* grid = compact_grid();
    panel->setLayout(grid);
    pattern_ = new QComboBox(panel);
    pattern_->setObjectName("graph_paper_pattern");
    // In the order of GraphPaper; the two angled sheets are named by their angles in every language.
    pattern_->addItems({QString(), QString(), QStringLiteral("90°,135°,135°"), QStringLiteral("90°,120°,150°"), QString()});
    texts.add([this, &texts] {
        pattern_->setItemText(0, texts.text(ui::graph_paper_axono_horizontal));
        pattern_->setItemText(1, texts.text(ui::graph_paper_axono_vertical));
        pattern_->setItemText(4, texts.text(ui::graph_paper_squared));
    });
    connect(pattern_, &QComboBox::activated, this, &StiffPanel::redraw_requested);
    paper_pen_ = redrawing_size("graph_paper_pen_width", panel);
    paper_spacing_ = redrawing_size("graph_paper_spacing", panel);
    multiple_ = redrawing_edit("graph_paper_multiple", 56, panel);
    divisor_ = redrawing_edit("graph_paper_divisor", 56, panel);
    // The graph paper's swatches open the colour dialog on any click.
    const auto swatch = [&](Rgb& colour) {
        auto* box = new ColourSwatch(panel);
        connect(box, &ColourSwatch::pressed_with, this, [this, box, &colour] {
            if (const auto chosen = desktop_.choose_colour(colour)) colour = *chosen;
            box->show_colour(colour);
            emit redraw_requested();
        });
        return box;
    };
    paper_colour_ = swatch(settings_.graph_paper_colour);
    paper_bold_colour_ = swatch(settings_.graph_paper_bold_colour);
    grid->addWidget(pattern_, 0, 0, 1, 3);
    grid->addWidget(caption_label(ui::diagram_line_width, panel), 1, 0);
    grid->addWidget(paper_pen_, 1, 1);
    grid->addWidget(paper_colour_, 1, 2);
    grid->addWidget(caption_label(ui::graph_paper_spacing, panel), 2, 0);
    grid->addWidget(paper_spacing_, 2, 1);
    grid->addWidget(paper_bold_colour_, 2, 2);
    grid->addWidget(caption_label(ui::graph_paper_multiple, panel), 3, 0);
    grid->addWidget(multiple_, 3, 1);
    grid->addWidget(caption_label(ui::graph_paper_divisor, panel), 4, 0);
    grid->addWidget(divisor_, 4, 1);
    return panel;
}

void StiffPanel::show_settings() {
    // Keeps filling_ true during the whole copy, so the polygons-only handler ignores the checks
    // made here.
    filling_ = true;
    const StiffSettings& s = settings_;
    max_->setText(qt_text(s.scale_max));
    step_->setText(qt_text(s.scale_step));
    spacing_->setValue(s.polygon_spacing);
    ion_size_->setValue(s.ion_name_size);
    labels_->setCurrentIndex(static_cast<int>(s.label_choice));
    label_size_->setValue(s.label_size);
    show_title_->setChecked(s.show_title);
    title_->setText(qt_text(s.title));
    title_size_->setValue(s.title_size);
    bold_->setChecked(s.title_bold);
    alignment_->setCurrentIndex(alignment_index(s.title_alignment));
    show_title2_->setChecked(s.show_title2);
    // As with the other combo boxes, the index is the enum's value.
    format_->setCurrentIndex(static_cast<int>(s.page_format));
    for (int k = 0; k < 4; ++k) swatches_[k]->show_colour(s.colours[static_cast<std::size_t>(k)]);
    colour_mode_->setCurrentIndex(static_cast<int>(s.colour_mode));
    transparent_->setChecked(s.transparent);
    polygons_only_->setChecked(s.polygons_only);
    compact_->setChecked(s.compact);
    line_width_->setValue(s.compact_line_width);
    name_spacing_->setValue(s.compact_name_spacing);
    first_column_->setValue(s.compact_first_column_max);
    // Restores the graph-paper panel's visibility from the settings, undoing the hide() done in
    // the constructor.
    graph_paper_->setVisible(s.graph_paper_shown);
    // The pattern index is GraphPaper's value, which is why build_graph_paper adds the items in
    // that enum's order.
    pattern_->setCurrentIndex(static_cast<int>(s.graph_paper));
    paper_pen_->setValue(s.graph_paper_pen_width);
    paper_spacing_->setValue(s.graph_paper_spacing);
    paper_colour_->show_colour(s.graph_paper_colour);
    paper_bold_colour_->show_colour(s.graph_paper_bold_colour);
    multiple_->setText(qt_text(s.f_mul));
    divisor_->setText(qt_text(s.f_div));
    filling_ = false;
}

// Copies back every value a widget holds. Colours are not read here because the swatches have
// already written them.
void StiffPanel::read_settings() {
    StiffSettings& s = settings_;
    s.scale_max = max_->text().toStdString();
    s.scale_step = step_->text().toStdString();
    s.polygon_spacing = spacing_->value();
    s.ion_name_size = ion_size_->value();
    s.label_choice = static_cast<LabelChoice>(labels_->currentIndex());
    s.label_size = label_size_->value();
    s.show_title = show_title_->isChecked();
    s.title = title_->text().toStdString();
    s.title_size = title_size_->value();
    s.title_bold = bold_->isChecked();
    s.title_alignment = alignment_of(alignment_->currentIndex());
    s.show_title2 = show_title2_->isChecked();
    s.page_format = static_cast<PageFormat>(format_->currentIndex());
    s.colour_mode = static_cast<StiffColourMode>(colour_mode_->currentIndex());
    s.transparent = transparent_->isChecked();
    s.polygons_only = polygons_only_->isChecked();
    s.compact = compact_->isChecked();
    s.compact_line_width = line_width_->value();
    s.compact_name_spacing = name_spacing_->value();
    s.compact_first_column_max = first_column_->value();
    // isVisibleTo(this) rather than isVisible: the panel counts as shown relative to the
    // StiffPanel, even while the StiffPanel itself is off screen.
    s.graph_paper_shown = graph_paper_->isVisibleTo(this);
    s.graph_paper = static_cast<GraphPaper>(pattern_->currentIndex());
    s.graph_paper_pen_width = paper_pen_->value();
    s.graph_paper_spacing = paper_spacing_->value();
    s.f_mul = multiple_->text().toStdString();
    s.f_div = divisor_->text().toStdString();
}

// The value is formatted by number_text. The field is for display only and is never read back into
// the settings.
void StiffPanel::show_largest(double largest) { largest_->setText(qt_text(number_text(largest))); }

}  // namespace quelvane
