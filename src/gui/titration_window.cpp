/*
 * Runs the titration diagram window: it builds the side panel of action buttons, the
 * TitrationPanel settings and the read-outs, and draws the curve with draw_titration from a style
 * and a model built anew from the panel on every pass. shown_ keeps the axes, the model and the
 * width of the last drawing shown on screen, and the mouse handlers read it, so they do nothing
 * useful before the first drawing. Moving the mouse updates the read-outs and an XOR marker on the
 * curve. A left drag draws an XOR rubber band and the release zooms the axes to it; any other
 * button restores the default axes.
 */
#include "gui/titration_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "gui/catalogue_texts.h"
#include "gui/help_memo.h"
#include "gui/message_dialog.h"
#include "gui/titration_panel.h"
#include "gui/ui_text_ids.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// Two presses of ×√10 multiply the concentrations by exactly 10, and ÷√10 undoes ×√10.
constexpr double sqrt10 = 3.162277660168379332;
constexpr Rgb aqua{0, 255, 255};
constexpr Rgb red{255, 0, 0};
// Converted with to_pixels against the drawing width, so the marker keeps its size relative to the
// diagram at any window size.
constexpr int marker_radius = 5;  // diagram units

QColor qcolour(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

// The narrow bar beside the percentages: A to D stacked from the bottom in their colours.
class SpeciesBar final : public QWidget {
public:
    // A fixed 14 by 80 pixel bar; set_percentages asks for segment heights against this height.
    SpeciesBar(std::array<Rgb, 4> colours, QWidget* parent) : QWidget(parent), colours_(colours) {
        setFixedSize(14, 80);
    }
    void set_percentages(const TitrationReadout& readout) {
        // bar_segments returns pixel heights for A to D measured against the bar's height.
        segments_ = readout.bar_segments(height());
        update();
    }

protected:
    // Paints white first, so any height left over when the segments add up to less than the bar
    // stays white at the top.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        int bottom = height();
        for (std::size_t s = 0; s < 4; ++s) {
            painter.fillRect(0, bottom - segments_[s], width(), segments_[s], qcolour(colours_[s]));
            bottom -= segments_[s];
        }
    }

private:
    std::array<Rgb, 4> colours_;
    std::array<int, 4> segments_{};
};

TitrationWindow::TitrationWindow(DiagramServices services, QWidget* parent)
    : DiagramWindow(std::move(services), "pH", parent) {
    // The title is re-read from the catalogue each time the language changes.
    texts().add([this] { setWindowTitle(texts().text(ui::titration_window_title)); });
    build_panel();
}

TitrationWindow::~TitrationWindow() = default;

// Widgets are added top to bottom in this order. The two scale captions are fixed symbols; only
// their hints are translated.
void TitrationWindow::build_panel() {
    panel()->addLayout(navigation_row());
    auto* actions = new QHBoxLayout;
    actions->addWidget(button(ui::titration_redraw, [this] { redraw(); }));
    actions->addWidget(button(ui::titration_over, [this] { draw_over(); }));
    for (const bool up : {true, false}) {
        auto* scale = new QPushButton(up ? QStringLiteral("×√10") : QStringLiteral("÷√10"), panel_widget());
        scale->setObjectName(up ? "scale_up" : "scale_down");
        texts().hint(scale, up ? ui::titration_scale_up_hint : ui::titration_scale_down_hint);
        connect(scale, &QPushButton::clicked, this, [this, up] { scale_concentrations(up); });
        actions->addWidget(scale);
    }
    actions->addWidget(button(ui::titration_quit_at_once, [this] { emit quit_at_once_requested(); }));
    panel()->addLayout(actions);

    // Enter in a field or an immediate choice in the panel redraws the whole diagram.
    panel_ = new TitrationPanel(texts(), panel_widget());
    connect(panel_, &TitrationPanel::redraw_requested, this, [this] { redraw(); });
    panel()->addWidget(panel_);

    // The read-outs: the curve's point, the equivalence points, and what lies under the mouse.
    point_label_ = new QLabel(panel_widget());
    panel()->addWidget(point_label_);
    for (auto*& label : equivalence_labels_) {
        label = new QLabel(panel_widget());
        panel()->addWidget(label);
    }
    auto* readout = new QGridLayout;
    position_label_ = new QLabel(panel_widget());
    model_ph_label_ = new QLabel(panel_widget());
    readout->addWidget(position_label_, 0, 0, 1, 2);
    readout->addWidget(model_ph_label_, 1, 0, 1, 2);
    // The swatches and the bar take the default style's species colours, so they match the drawing
    // only while the style keeps those defaults.
    const TitrationStyle style;
    for (std::size_t s = 0; s < 4; ++s) {
        // The swatches "A" to "D" give the species their colours.
        auto* swatch = new QLabel(QString(QLatin1Char(static_cast<char>('A' + s))), panel_widget());
        swatch->setAutoFillBackground(true);
        QPalette colours = swatch->palette();
        colours.setColor(QPalette::Window, qcolour(style.species_colours[s]));
        swatch->setPalette(colours);
        swatch->setAlignment(Qt::AlignCenter);
        swatch->setFixedWidth(20);
        percent_labels_[s] = new QLabel(panel_widget());
        readout->addWidget(swatch, 2 + static_cast<int>(s), 0);
        readout->addWidget(percent_labels_[s], 2 + static_cast<int>(s), 1);
    }
    bar_ = new SpeciesBar(style.species_colours, panel_widget());
    // The bar spans the four swatch rows beside the percentages.
    readout->addWidget(bar_, 2, 2, 4, 1);
    panel()->addLayout(readout);
    panel()->addLayout(output_row());
    panel()->addWidget(&help_lines());
    panel()->addStretch(1);
}

void TitrationWindow::open() {
    DrawingSizes& sizes = services().sizes;
    // Makes the drawing square at the larger of its two sides before the first drawing; units_of
    // scales both coordinates by the width, so a square image keeps them in step.
    sizes.width = sizes.height = std::max(sizes.width, sizes.height);
    redraw();
}

void TitrationWindow::draw(DiagramPass& pass) {
    const TitrationStyle style = panel_->style();
    const TitrationModel model(panel_->inputs());
    // Passed false here and true in draw_over, where the curve is painted over the existing image.
    const TitrationDrawing drawing = draw_titration(pass.canvas, pass.mode, false, pass.width, pass.height, model, style);
    // Passes that do not record on screen, such as output to other targets, stop here and leave
    // shown_, the marks and the read-outs as they were.
    if (!pass.screen_records) return;
    // A new image: the marker and the rubber band were on the old one.
    marker_.reset();
    press_.reset();
    band_end_.reset();
    show_drawing(drawing, style.axes, model, pass.width);
}

void TitrationWindow::draw_over() {
    // The XOR marks are toggled off first, otherwise they would stay on the image under the new
    // curve.
    forget_marks();
    const TitrationStyle style = panel_->style();
    const TitrationModel model(panel_->inputs());
    TitrationDrawing drawing;
    paint_on_screen([&](Canvas& canvas) {
        drawing = draw_titration(canvas, OutputMode::screen, true, drawing_width(), drawing_height(), model, style);
    });
    show_drawing(drawing, style.axes, model, drawing_width());
}

void TitrationWindow::scale_concentrations(bool up) {
    // draw_over rather than redraw, so the curve for the new concentrations joins the ones already
    // drawn.
    panel_->scale_concentrations(up ? sqrt10 : 1 / sqrt10);
    draw_over();
}

void TitrationWindow::show_drawing(const TitrationDrawing& drawing, const TitrationAxes& axes,
                                   const TitrationModel& model, int width) {
    shown_ = Shown{axes, model, width};
    point_label_->setText(QString::fromStdString(drawing.point_label));
    for (std::size_t i = 0; i < 3; ++i)
        equivalence_labels_[i]->setText(QString::fromStdString(drawing.equivalence_labels[i]));
}

QString TitrationWindow::point_text() const { return point_label_->text(); }
QString TitrationWindow::equivalence_text(int index) const {
    return equivalence_labels_[static_cast<std::size_t>(index)]->text();
}
QString TitrationWindow::position_text() const { return position_label_->text(); }
QString TitrationWindow::model_ph_text() const { return model_ph_label_->text(); }
QString TitrationWindow::percent_text(int species) const {
    return percent_labels_[static_cast<std::size_t>(species)]->text();
}

Point TitrationWindow::units_of(QPoint at) const {
    // Before any drawing, the current drawing width stands in for the width of the shown image.
    const int width = shown_ ? shown_->width : drawing_width();
    return {to_units(at.x(), width), to_units(at.y(), width)};
}

void TitrationWindow::toggle_marker(QPoint centre) {
    const int r = to_pixels(marker_radius, shown_ ? shown_->width : drawing_width());
    paint_on_screen([&](Canvas& canvas) {
        // The XOR pen and brush make a second identical call restore the pixels, so each call
        // alternately shows and hides the marker and the callers must pair them.
        canvas.set_pen({aqua, 1, PenStyle::solid, PenMode::xor_pen});
        canvas.set_brush({aqua, BrushStyle::solid});
        canvas.ellipse(centre.x() - r, centre.y() - r, centre.x() + r, centre.y() + r);
    });
}

void TitrationWindow::toggle_band(QPoint from, QPoint to) {
    paint_on_screen([&](Canvas& canvas) {
        canvas.set_pen({red, 1, PenStyle::solid, PenMode::xor_pen});
        canvas.set_brush({red, BrushStyle::solid});
        // The corners are put in order, so a band dragged in any direction is the same rectangle
        // and a later identical call erases it.
        canvas.rectangle(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::max(from.x(), to.x()),
                         std::max(from.y(), to.y()));
    });
}

void TitrationWindow::forget_marks() {
    if (marker_) toggle_marker(*marker_);
    // A band exists on screen only once the mouse has moved with the button held, so a bare press
    // has nothing to erase.
    if (press_ && band_end_) toggle_band(*press_, *band_end_);
    marker_.reset();
    press_.reset();
    band_end_.reset();
}

void TitrationWindow::drawing_pressed(const DrawingMouse& mouse) {
    if (mouse.button == Qt::LeftButton) {
        // Starts a possible drag; no band is drawn until the mouse moves.
        press_ = mouse.at;
        band_end_.reset();
        return;
    }
    // The right or the middle button: the axes as they were at first.
    panel_->set_axes(TitrationAxes{});
    redraw();
}

void TitrationWindow::drawing_moved(const DrawingMouse& mouse) {
    // Without a shown drawing there is no model to read, so no read-out, band or marker.
    if (!shown_) return;
    const TitrationReadout r = titration_readout(shown_->model, shown_->axes, units_of(mouse.at));
    position_label_->setText(QString::fromStdString(r.position_text));
    model_ph_label_->setText(QString::fromStdString(r.ph_text));
    for (std::size_t s = 0; s < 4; ++s) percent_labels_[s]->setText(QString::fromStdString(r.percent_texts[s]));
    bar_->set_percentages(r);

    // The old band is erased before the new one is drawn, so only one band is visible; a move back
    // onto the press point leaves the last band as it was.
    if (press_ && (mouse.buttons & Qt::LeftButton) && mouse.at != *press_) {
        if (band_end_) toggle_band(*press_, *band_end_);
        band_end_ = mouse.at;
        toggle_band(*press_, *band_end_);
    }
    // Outside the volume range, or where the model gives no pH, the marker stays where it last
    // was.
    if (r.in_volume_range && !std::isnan(r.model_ph)) {
        if (marker_) toggle_marker(*marker_);
        marker_ = QPoint(to_pixels(r.marker.x, shown_->width), to_pixels(r.marker.y, shown_->width));
        toggle_marker(*marker_);
    }
}

void TitrationWindow::drawing_released(const DrawingMouse& mouse) {
    // A release with no recorded press, for instance after a press outside the drawing, does
    // nothing.
    if (mouse.button != Qt::LeftButton || !press_ || !shown_) return;
    TitrationAxes axes = shown_->axes;
    // The zoom uses the press and release points in diagram units; the band needs no erasing,
    // since the redraw replaces the image and draw clears the marks.
    titration_zoom(axes, units_of(*press_), units_of(mouse.at));
    press_.reset();
    panel_->set_axes(axes);
    redraw();
}

}  // namespace quelvane
