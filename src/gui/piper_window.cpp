#include "gui/piper_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>
#include <stdexcept>

#include "diagrams/piper_species_reader.h"
#include "diagrams/ternary_zones.h"
#include "gui/ternary_panel.h"
#include "render/painter_canvas.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

// The screen image as a canvas that also answers its pixels (batch painting reads them back).
class ScreenRaster final : public PainterCanvas {
public:
    ScreenRaster(QPainter& painter, const QImage& image) : PainterCanvas(painter, Target::raster), image_(image) {}
    std::optional<Rgb> pixel(int x, int y) const override {
        if (!image_.valid(x, y)) return std::nullopt;
        const QRgb c = image_.pixel(x, y);
        return Rgb{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)), static_cast<std::uint8_t>(qBlue(c))};
    }

private:
    const QImage& image_;
};

class BatchMarks final : public MarkedSamples {
public:
    explicit BatchMarks(const std::vector<int>& rows) : rows_(rows.begin(), rows.end()) {}
    bool is_marked(int row) const override { return rows_.count(row) != 0; }

private:
    std::set<int> rows_;
};

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

// The drawing: shows the screen image and hands its mouse events to the window.
class PiperWindow::DrawingArea final : public QWidget {
public:
    explicit DrawingArea(PiperWindow& window) : QWidget(nullptr), window_(window) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, window_.image_);
    }
    void mousePressEvent(QMouseEvent* e) override { window_.mouse_pressed(e->position().toPoint(), e->button(), e->modifiers()); }
    void mouseMoveEvent(QMouseEvent* e) override { window_.mouse_moved(e->position().toPoint(), e->buttons(), e->modifiers()); }
    void mouseReleaseEvent(QMouseEvent* e) override { window_.mouse_released(e->position().toPoint(), e->button()); }

private:
    PiperWindow& window_;
};

PiperWindow::PiperWindow(PiperWindowContext context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      quantities_(std::make_unique<SpeciesQuantityReader>(context.table, context.species)) {
    setWindowTitle(QString::fromUtf8("Diagramme de Piper"));
    auto* layout = new QHBoxLayout(this);
    scroll_ = new QScrollArea(this);
    area_ = new DrawingArea(*this);
    scroll_->setWidget(area_);
    layout->addWidget(scroll_, 1);
    info_ = new QLabel(area_);
    info_->setAutoFillBackground(true);
    info_->setFixedSize(220, 15);
    info_->hide();
    build_panel();
    ternary_ = new TernaryPanel({ternary_settings_, context_.settings, context_.table, context_.group_table,
                                 context_.colours, context_.dialogs},
                                this);
    ternary_->set_redraw([this] { redraw(); });
    ternary_->set_drawing_width([this] { return width_; });
    ternary_->set_table_changed([this] {
        if (table_changed_) table_changed_();
    });
    ternary_->set_scan_target([this](const std::function<void(ScanTarget&)>& scan) {
        paint_on_image([&](Canvas& canvas) {
            ScanTarget target{canvas, width_, [this] { area_->repaint(); }};
            scan(target);
        });
    });
    ternary_->hide();
    layout->addWidget(ternary_);
    show_panel();
    redraw();
}

PiperWindow::~PiperWindow() = default;

QWidget* PiperWindow::drawing_area() const { return area_; }

void PiperWindow::build_panel() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    auto redraw_on = [this](auto* widget, auto signal) { connect(widget, signal, this, [this] { redraw(); }); };

    views_ = new QButtonGroup(this);
    auto* view_row = new QHBoxLayout;
    const char* view_names[] = {"Global", "Cations", "Anions", "Ternaire"};
    for (int v = 0; v < 4; ++v) {
        auto* radio = new QRadioButton(qs(view_names[v]), panel);
        views_->addButton(radio, v);
        view_row->addWidget(radio);
    }
    connect(views_, &QButtonGroup::idClicked, this, [this](int id) { choose_view(static_cast<PiperView>(id)); });
    form->addRow(qs("Diagramme"), view_row);

    cation_option_ = new QComboBox(panel);
    cation_option_->addItems({qs("  Ca    + Mg"), qs("Na+K + Mg"), qs("Na+K + Ca")});
    anion_option_ = new QComboBox(panel);
    anion_option_->addItems({qs("Cl+NO3 + SO4"), qs("Cl+NO3 + HCO3+CO3"), qs("SO4      + HCO3+CO3 ")});
    for (auto* options : {cation_option_, anion_option_})
        connect(options, &QComboBox::activated, this, [this] {
            choose_triangle_options(context_.settings, cation_option_->currentIndex(), anion_option_->currentIndex());
            title_->setText(qs(context_.settings.title));
            redraw();
        });
    form->addRow(qs("Triangle cations"), cation_option_);
    form->addRow(qs("Triangle anions"), anion_option_);

    auto check = [&](const char* caption) {
        auto* box = new QCheckBox(qs(caption), panel);
        redraw_on(box, &QCheckBox::toggled);
        form->addRow(box);
        return box;
    };
    without_nitrate_ = check("sans NO3-");
    show_title_ = check("Titre");
    title_ = new QLineEdit(panel);
    redraw_on(title_, &QLineEdit::returnPressed);
    form->addRow(title_);
    hide_axes_ = check("Masquer Ca, Cl... ");
    legend_ = check("Légende");

    labels_ = new QComboBox(panel);
    labels_->addItems({qs("rien"), qs("libellé"), qs("nom"), qs("n°"), qs("date")});
    redraw_on(labels_, &QComboBox::activated);
    form->addRow(qs("Sigle d'affichage"), labels_);
    label_size_ = new QSpinBox(panel);
    label_size_->setRange(1, 200);
    redraw_on(label_size_, &QSpinBox::editingFinished);
    form->addRow(qs("Taille"), label_size_);
    transparent_ = check("Transparent");

    colour_mode_ = new QComboBox(panel);
    colour_mode_->addItems({qs("couleur"), qs("n & b"), qs("gris"), qs("transparent")});
    redraw_on(colour_mode_, &QComboBox::activated);
    form->addRow(colour_mode_);
    types_before_ = check("Types d'eaux : dessinés avant les polygones");
    types_after_ = check("Types d'eaux : dessinés après");
    half_dashed_ = check("triangles -----___");
    tds_ = check("Cercles : D,A=");
    tds_factor_ = new QSpinBox(panel);
    tds_factor_->setRange(0, 10000);
    redraw_on(tds_factor_, &QSpinBox::editingFinished);
    form->addRow(qs("TDS x "), tds_factor_);
    tds_area_ = check("Aire proporrtionnelle");

    modes_ = new QButtonGroup(this);
    auto* mode_row = new QHBoxLayout;
    const char* mode_names[] = {"Déplacement du dessin", "Déplacement de la légende", "Déplacement des étiquettes",
                                "Affectation par lot"};
    for (int m = 0; m < 4; ++m) {
        auto* button = new QToolButton(panel);
        button->setText(qs(mode_names[m]).left(12));
        button->setToolTip(qs(mode_names[m]));
        button->setCheckable(true);
        modes_->addButton(button, m);
        mode_row->addWidget(button);
    }
    modes_->button(0)->setChecked(true);
    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) { set_mouse_mode(static_cast<MouseMode>(id)); });
    auto* reset = new QToolButton(panel);
    reset->setText(qs("↺"));
    reset->setToolTip(qs("Déplacement des étiquettes"));
    connect(reset, &QToolButton::clicked, this, [this] {
        if (context_.dialogs.ask("", "ON", context_.messages.message(752)) != 'O') return;
        reset_labels(context_.settings, context_.table.analysis_count());
        redraw();
    });
    mode_row->addWidget(reset);
    form->addRow(mode_row);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* caption, auto action) {
        auto* b = new QPushButton(qs(caption), panel);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    button("Valider", [this] { redraw(); });
    button("+", [this] {
        if (zoom_in(width_, height_)) redraw();
    });
    button("-", [this] {
        if (zoom_out(width_, height_)) redraw();
    });
    button("Tableau", [this] { emit back_to_table(); });
    form->addRow(buttons);

    auto* side = new QScrollArea(this);
    side->setWidget(panel);
    side->setWidgetResizable(true);
    side->setFixedWidth(340);
    layout()->addWidget(side);
}

void PiperWindow::show_panel() {
    const PiperSettings& s = context_.settings;
    const QSignalBlocker blockers[] = {QSignalBlocker(without_nitrate_), QSignalBlocker(show_title_),
                                       QSignalBlocker(legend_),          QSignalBlocker(tds_),
                                       QSignalBlocker(tds_area_),        QSignalBlocker(hide_axes_),
                                       QSignalBlocker(half_dashed_),     QSignalBlocker(types_before_),
                                       QSignalBlocker(types_after_),     QSignalBlocker(transparent_)};
    views_->button(static_cast<int>(s.view))->setChecked(true);
    cation_option_->setCurrentIndex(s.cation_option);
    anion_option_->setCurrentIndex(s.anion_option);
    without_nitrate_->setChecked(s.without_nitrate);
    show_title_->setChecked(s.show_title);
    title_->setText(qs(s.view == PiperView::cations ? s.cation_title : s.view == PiperView::anions ? s.anion_title : s.title));
    hide_axes_->setChecked(s.hide_axis_texts);
    legend_->setChecked(s.show_legend);
    labels_->setCurrentIndex(static_cast<int>(s.label_choice));
    label_size_->setValue(s.label_size);
    transparent_->setChecked(s.transparent_labels);
    colour_mode_->setCurrentIndex(static_cast<int>(s.colour_mode));
    types_before_->setChecked(s.water_types_before);
    types_after_->setChecked(s.water_types_after);
    half_dashed_->setChecked(s.half_dashed_middle_lines);
    tds_->setChecked(s.tds_circles);
    tds_factor_->setValue(static_cast<int>(s.tds_factor));
    tds_area_->setChecked(s.tds_area_proportional);
    const bool ternaire = s.view == PiperView::ternaire;
    cation_option_->setEnabled(!ternaire);
    anion_option_->setEnabled(!ternaire);
    ternary_->setVisible(ternaire);
}

void PiperWindow::read_panel() {
    PiperSettings& s = context_.settings;
    s.without_nitrate = without_nitrate_->isChecked();
    s.show_title = show_title_->isChecked();
    std::string& title = s.view == PiperView::cations ? s.cation_title : s.view == PiperView::anions ? s.anion_title : s.title;
    if (s.view != PiperView::ternaire) title = title_->text().toStdString();
    s.hide_axis_texts = hide_axes_->isChecked();
    s.show_legend = legend_->isChecked();
    s.label_choice = static_cast<LabelChoice>(labels_->currentIndex());
    s.label_size = label_size_->value();
    s.transparent_labels = transparent_->isChecked();
    s.colour_mode = static_cast<ColourMode>(colour_mode_->currentIndex());
    s.water_types_before = types_before_->isChecked();
    s.water_types_after = types_after_->isChecked();
    s.half_dashed_middle_lines = half_dashed_->isChecked();
    s.tds_circles = tds_->isChecked();
    s.tds_factor = tds_factor_->value();
    s.tds_area_proportional = tds_area_->isChecked();
}

template <class Draw>
void PiperWindow::paint_on_image(Draw draw) {
    {
        QPainter painter(&image_);
        ScreenRaster canvas(painter, image_);
        draw(static_cast<Canvas&>(canvas));
    }
    area_->update();
}

void PiperWindow::redraw() {
    if (!views_) return;
    read_panel();
    setCursor(Qt::BusyCursor);
    image_ = QImage(width_, height_, QImage::Format_RGB32);
    image_.fill(Qt::white);
    area_->resize(width_, height_);
    PiperPassReport report;
    const PiperInputs inputs{context_.table, *quantities_, context_.colours, context_.messages, ternary_settings_, {}};
    try {
        paint_on_image([&](Canvas& canvas) {
            report = draw_piper(canvas, OutputMode::screen, width_, height_, context_.settings, inputs);
        });
    } catch (const std::exception& error) {
        // What was drawn before the faulty setting stays on the image.
        area_->update();
        context_.dialogs.show_message(error.what());
    }
    unsetCursor();
    if (report.no_water_type_example) context_.dialogs.show_message(no_water_type_example_message);
}

void PiperWindow::choose_view(PiperView view) {
    const bool ternaire = view == PiperView::ternaire;
    if (ternaire) {
        context_.settings.view = view;
        prepare_table_for_ternary_view(context_.table);
        if (table_changed_) table_changed_();
    } else {
        ternary_settings_.without_scale = false;
        choose_piper_view(context_.settings, view, context_.messages);
    }
    ternary_->show_settings();
    show_panel();
    redraw();
}

void PiperWindow::open_piper(int width, int height) {
    width_ = height_ = std::max(width, height);
    choose_view(context_.settings.view == PiperView::ternaire ? PiperView::global : context_.settings.view);
}

void PiperWindow::open_ternary(int width, int height) {
    width_ = height_ = std::max(width, height);
    choose_view(PiperView::ternaire);
}

void PiperWindow::activate(const std::string& document_title) {
    context_.settings.title2 = document_title;
    batch_painted_ = false;
    dragging_ = false;
    picked_ = {};
}

void PiperWindow::set_mouse_mode(MouseMode mode) {
    mode_ = mode;
    if (auto* button = modes_->button(static_cast<int>(mode))) button->setChecked(true);
    static const Qt::CursorShape cursors[] = {Qt::ArrowCursor, Qt::SizeAllCursor, Qt::OpenHandCursor, Qt::CrossCursor};
    area_->setCursor(cursors[static_cast<int>(mode)]);
}

void PiperWindow::show_info(const QString& text) {
    info_text_ = text;
    info_->setText(text);
    info_->show();
}

void PiperWindow::paint_batch(QPoint at) {
    paint_on_image([&](Canvas& canvas) { paint_batch_dot(canvas, {at.x(), at.y()}, width_, marker_); });
    batch_painted_ = true;
}

bool PiperWindow::zone_editor_pressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (context_.settings.view != PiperView::ternaire || !ternary_settings_.editor_shown) return false;
    const bool left = button == Qt::LeftButton, right = button == Qt::RightButton;
    std::optional<ZoneEditorClick> click;
    if (modifiers == Qt::ControlModifier && left) click = ZoneEditorClick::line_start;
    if (modifiers == Qt::ControlModifier && right) click = ZoneEditorClick::line_end;
    if (modifiers == Qt::AltModifier && right) click = ZoneEditorClick::move_zone_text;
    if (modifiers == Qt::AltModifier && left) click = ZoneEditorClick::find_zone;
    if (!click) return false;
    std::string message;
    if (zone_editor_click(ternary_settings_, *click, to_units(at.x(), width_), to_units(at.y(), width_), message)) {
        ternary_->show_settings();
        redraw();
    } else if (!message.empty()) {
        context_.dialogs.show_message(message);
    }
    return true;
}

void PiperWindow::mouse_pressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (zone_editor_pressed(at, button, modifiers)) return;
    const bool analyses = context_.table.analysis_count() > 0 && !context_.settings.water_types_before;
    const bool ctrl = modifiers == Qt::ControlModifier;
    if (analyses && ((ctrl && (button == Qt::LeftButton || button == Qt::RightButton)) ||
                     (button == Qt::LeftButton && modifiers == Qt::NoModifier && mode_ == MouseMode::batch))) {
        paint_batch(at);
        return;
    }
    if (modifiers != Qt::NoModifier) return;
    const int n = context_.table.analysis_count();
    if (button == Qt::LeftButton) {
        dragging_ = true;
        press_at_ = at;
        if (mode_ == MouseMode::labels) {
            picked_ = nearest_point(context_.settings, n, {at.x(), at.y()}, true, width_);
            if (picked_.row != 0) {
                info_->move(at + QPoint(0, 20));
                show_info(qs(label_drag_info(context_.table, picked_)));
            }
        }
        return;
    }
    if (button != Qt::RightButton || !analyses) return;
    if (context_.settings.label_choice == LabelChoice::rien) context_.dialogs.show_message(context_.messages.message(354));
    const PickedPoint picked = nearest_point(context_.settings, n, {at.x(), at.y()}, false, width_);
    if (picked.row == 0) return;
    info_->move(scroll_->viewport()->width() - 300, scroll_->viewport()->height() - 40);
    if (batch_painted_) {
        open_group_window(0, shown_letter(picked.letter));
        return;
    }
    if (current_row_changed_) current_row_changed_(picked.row);
    show_info(qs(picked_sample_info(context_.table, picked.row)));
    paint_on_image([&](Canvas& canvas) { draw_row_highlight(canvas, context_.settings, picked.row); });
    open_group_window(picked.row, shown_letter(picked.letter));
}

void PiperWindow::mouse_moved(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    const bool ctrl_drag = modifiers == Qt::ControlModifier && (buttons & (Qt::LeftButton | Qt::RightButton));
    if (ctrl_drag || (mode_ == MouseMode::batch && (buttons & Qt::LeftButton))) {
        paint_batch(at);
        return;
    }
    if (info_->isVisible() && mode_ == MouseMode::labels) info_->move(at + QPoint(0, 20));
    if (dragging_ && mode_ == MouseMode::drawing && (buttons & Qt::LeftButton)) {
        const QPoint d = at - press_at_;
        scroll_->horizontalScrollBar()->setValue(scroll_->horizontalScrollBar()->value() + drag_scroll_step(d.x(), width_));
        scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->value() + drag_scroll_step(d.y(), width_));
    }
}

void PiperWindow::mouse_released(QPoint at, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    if (mode_ == MouseMode::legend) {
        const Point units{to_units(at.x(), width_), to_units(at.y(), width_)};
        if (legend_drop_accepted(units)) {
            context_.settings.legend_x = units.x;
            context_.settings.legend_y = units.y;
            redraw();
        }
    } else if (mode_ == MouseMode::labels && dragging_ &&
               drop_label(context_.settings, picked_, {press_at_.x(), press_at_.y()}, {at.x(), at.y()}, width_)) {
        if (table_changed_) table_changed_();
        redraw();
    }
    dragging_ = false;
    picked_ = {};
    info_->hide();
}

void PiperWindow::open_group_window(int row, char letter) {
    std::vector<int> marked;
    if (row == 0)
        paint_on_image([&](Canvas& canvas) {
            marked = batch_rows(context_.settings, context_.table.analysis_count(), canvas, marker_);
        });
    const BatchMarks marks(marked);
    GroupChoiceRequest request;
    request.caller = GroupCaller::piper;
    request.sample_row = row;
    request.piper_letter = letter;
    request.caller_style_grid = &context_.settings.style_grid;
    request.xy_style_grid = &context_.settings.style_grid;
    request.marked = row == 0 ? &marks : nullptr;
    if (choose_group_) choose_group_(request);
    else default_group_window(request);
    if (row == 0) batch_painted_ = false;
    if (table_changed_) table_changed_();
    redraw();
}

void PiperWindow::default_group_window(const GroupChoiceRequest& request) {
    GroupChoice choice(context_.table, context_.dialogs, context_.messages);
    choice.open(request);
    QStringList items;
    const int legend = choice.style_grid().find_column("Légende");
    for (int r = 1; r < choice.style_grid().row_count(); ++r)
        items << QString::number(r) + "  " + qs(choice.style_grid().cell(legend, r));
    bool ok = false;
    const QString item = QInputDialog::getItem(this, qs("Choix du groupe et affichage"), qs(choice.name_text()), items,
                                               choice.selected_row() - 1, false, &ok);
    if (!ok) return;
    choice.select_row(static_cast<int>(items.indexOf(item)) + 1);
    choice.choose();
}

void PiperWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape: emit back_to_table(); break;
        case Qt::Key_F4: redraw(); break;
        case Qt::Key_PageUp:
            if (zoom_out(width_, height_)) redraw();
            break;
        case Qt::Key_PageDown:
            if (zoom_in(width_, height_)) redraw();
            break;
        default: QWidget::keyPressEvent(event);
    }
}

}  // namespace quelvane
