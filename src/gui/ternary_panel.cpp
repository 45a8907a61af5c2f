#include "gui/ternary_panel.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "diagrams/ternary_zone_file.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

std::filesystem::path to_path(const QString& text) { return std::filesystem::path(text.toStdString()); }

void fill_table(QTableWidget* widget, const Grid& grid) {
    widget->clear();
    widget->setColumnCount(grid.column_count());
    widget->setRowCount(std::max(grid.row_count() - 1, 0));
    for (int c = 0; c < grid.column_count(); ++c)
        widget->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(grid.cell(c, 0))));
    for (int r = 1; r < grid.row_count(); ++r)
        for (int c = 0; c < grid.column_count(); ++c)
            widget->setItem(r - 1, c, new QTableWidgetItem(QString::fromStdString(grid.cell(c, r))));
}

}  // namespace

TernaryPanel::TernaryPanel(TernaryPanelContext context, QWidget* parent) : QWidget(parent), context_(context) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(172, 118, 68));
    setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    file_ = new QLabel(this);
    layout->addWidget(file_);
    auto* buttons = new QGridLayout;
    auto button = [&](const char* caption, int row, int column, auto action) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b, row, column);
    };
    button("Ouvrir", 0, 0, [this] {
        const QString path = choose_file_ ? choose_file_(false, {})
                                          : QFileDialog::getOpenFileName(this, QString::fromUtf8("Choix du quelvane ternaire"),
                                                                         QString::fromStdString(context_.ternary.folder),
                                                                         "Fichiers (*.ternaire.txt);; Tous les fichiers (*.*)");
        if (!path.isEmpty()) open_file(path);
    });
    button("Sauver", 0, 1, [this] {
        const QString proposed = QString::fromStdString(context_.ternary.file_name);
        const QString path = choose_file_ ? choose_file_(true, proposed)
                                          : QFileDialog::getSaveFileName(this, QString::fromUtf8("Nom du quelvane ternaire"),
                                                                         proposed, "Fichiers (*.ternaire.txt);; Tous les fichiers (*.*)");
        if (!path.isEmpty()) save_file(path);
    });
    button("Nouveau", 0, 2, [this] { new_definition(); });
    button("modifier", 1, 0, [this] { toggle_editor(); });
    button("affectation", 1, 1, [this] { assign(); });
    button("détecter toutes les surfaces", 2, 0, [this] { detect(); });
    button("colorer", 2, 1, [this] { colour(); });
    layout->addLayout(buttons);

    auto check = [&](const char* caption) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        connect(box, &QCheckBox::toggled, this, [this] {
            if (filling_) return;
            read_widgets();
            if (redraw_) redraw_();
        });
        layout->addWidget(box);
        return box;
    };
    mirrored_ = check("symétrie gauche/droite");
    without_scale_ = check("sans échelle");
    reading_direction_ = check("direction de lecture");
    dashed_ = check("_ _ _ _ _");

    editor_ = new QWidget(this);
    auto* editor_layout = new QVBoxLayout(editor_);
    auto* count_row = new QGridLayout;
    count_row->addWidget(new QLabel(QString::fromUtf8("nombre de droites"), editor_), 0, 0);
    line_count_ = new QLineEdit(editor_);
    count_row->addWidget(line_count_, 0, 1);
    counts_ = new QLabel(editor_);
    count_row->addWidget(counts_, 1, 0, 1, 2);
    editor_layout->addLayout(count_row);
    connect(line_count_, &QLineEdit::returnPressed, this, [this] {
        if (!set_zone_line_count(context_.ternary, line_count_->text().toStdString()))
            context_.dialogs.show_message("'" + line_count_->text().toStdString() + "' : de 0 à 10 droites");
        show_settings();
        if (redraw_) redraw_();
    });
    lines_ = new QTableWidget(editor_);
    surfaces_ = new QTableWidget(editor_);
    for (auto* table : {lines_, surfaces_}) {
        table->verticalHeader()->hide();
        editor_layout->addWidget(table);
    }
    connect(lines_, &QTableWidget::cellChanged, this,
            [this](int row, int column) { table_edited(lines_, context_.ternary.lines, row, column); });
    connect(surfaces_, &QTableWidget::cellChanged, this,
            [this](int row, int column) { table_edited(surfaces_, context_.ternary.surfaces, row, column); });
    connect(lines_, &QTableWidget::currentCellChanged, this, [this](int row) {
        context_.ternary.current_line_row = row + 1;
        if (redraw_ && !filling_) redraw_();
    });
    connect(surfaces_, &QTableWidget::currentCellChanged, this, [this](int row) {
        context_.ternary.current_surface_row = row + 1;
        if (redraw_ && !filling_) redraw_();
    });
    layout->addWidget(editor_);
    layout->addStretch();
    show_settings();
}

void TernaryPanel::show_settings() {
    filling_ = true;
    const TernarySettings& t = context_.ternary;
    file_->setText(QString::fromUtf8("Fichier : ") + QString::fromStdString(t.file_name));
    mirrored_->setChecked(t.mirrored);
    without_scale_->setChecked(t.without_scale);
    reading_direction_->setChecked(t.reading_direction);
    dashed_->setChecked(t.dashed_lines);
    line_count_->setText(QString::fromStdString(t.line_count));
    counts_->setText(QString::fromUtf8("nombre de zones %1   nbre surfaces élémentaires %2")
                         .arg(QString::fromStdString(t.zone_count), QString::fromStdString(t.surface_count)));
    fill_table(lines_, t.lines);
    fill_table(surfaces_, t.surfaces);
    editor_->setVisible(t.editor_shown);
    filling_ = false;
}

void TernaryPanel::read_widgets() {
    TernarySettings& t = context_.ternary;
    t.mirrored = mirrored_->isChecked();
    t.without_scale = without_scale_->isChecked();
    t.reading_direction = reading_direction_->isChecked();
    t.dashed_lines = dashed_->isChecked();
}

void TernaryPanel::table_edited(QTableWidget* widget, Grid& grid, int row, int column) {
    if (filling_) return;
    grid.set_cell(column, row + 1, widget->item(row, column)->text().toStdString());
    if (redraw_) redraw_();
}

bool TernaryPanel::open_file(const QString& path) {
    context_.ternary.editor_shown = false;
    const auto status = lire_ternaire(to_path(path), context_.table, context_.ternary, context_.piper, context_.dialogs);
    if (status == ZoneFileStatus::missing)
        context_.dialogs.show_message("Fichier introuvable : " + path.toStdString());
    show_settings();
    if (redraw_) redraw_();
    return status == ZoneFileStatus::read;
}

bool TernaryPanel::save_file(const QString& chosen) {
    std::filesystem::path path = to_path(chosen);
    if (std::filesystem::exists(path)) {
        if (context_.dialogs.ask("", "ON", "Le fichier existe déjà, voulez-vous le remplacer ?") != 'O') return false;
    } else {
        path = with_zone_file_extension(path);
    }
    if (!sauve_ternaire(path, context_.ternary, context_.piper)) {
        context_.dialogs.show_message("Impossible d'écrire " + path.string());
        return false;
    }
    context_.ternary.file_name = path.filename().string();
    context_.ternary.folder = path.parent_path().string();
    show_settings();
    return true;
}

void TernaryPanel::new_definition() {
    if (!context_.ternary.line_count.empty() &&
        context_.dialogs.ask("", "ON", "Voulez-vous effacer les données de construction du quelvane ternaire ?") == 'N')
        return;
    clear_zone_definition(context_.ternary);
    context_.piper.show_legend = false;
    show_settings();
    if (redraw_) redraw_();
    if (table_changed_) table_changed_();
}

void TernaryPanel::toggle_editor() {
    context_.ternary.editor_shown = !context_.ternary.editor_shown;
    show_settings();
    if (redraw_) redraw_();
    if (table_changed_) table_changed_();
}

int TernaryPanel::assign() {
    const int width = width_ ? width_() : 1000;
    const int rows = assign_groups_by_zone(context_.table, context_.ternary, context_.piper, width, context_.dialogs);
    if (rows >= 0) {
        if (table_changed_) table_changed_();
        if (redraw_) redraw_();
    }
    return rows;
}

bool TernaryPanel::detect() {
    bool done = false;
    auto run = [&](ScanTarget* target) {
        done = detect_surfaces(context_.ternary, context_.dialogs, target, context_.colours, context_.group_table);
    };
    if (scan_) scan_([&](ScanTarget& target) { run(&target); });
    else run(nullptr);
    show_settings();
    if (done && redraw_) redraw_();
    return done;
}

bool TernaryPanel::colour() {
    bool done = false;
    if (scan_)
        scan_([&](ScanTarget& target) {
            done = colour_surfaces(context_.ternary, context_.dialogs, target, context_.colours, context_.group_table);
        });
    return done;
}

}  // namespace quelvane
