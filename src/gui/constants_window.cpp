/*
 * Window for viewing and editing the species table and the equilibrium constants table, with tools
 * and auxiliary reference files. The constants are shown through ConstantsTableModel: table row 0
 * supplies the column headers and table row r becomes view row r-1. A temperature given by the
 * box, the Calculate button, an edited cell or set_temperature goes through refresh_constants.
 * That recomputes log K for every row at that temperature and reports the last row that was
 * clamped. Species edits are written into the SpeciesTable grid at once and are taken into account
 * by commit_species_edits when the focus leaves the grid or Enter is pressed there. build_tables
 * reloads both tables from the folders, and apply_catalogue reapplies every caption.
 */
#include "gui/constants_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "chemistry/constants_table.h"
#include "chemistry/species_table.h"
#include "gui/ui_text_ids.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// Passes the length explicitly, so the string_view does not need a terminating null.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string utf8(const QString& text) { return text.toStdString(); }

// Background colours that data() gives to cells, chosen by the row's log K rule.
const QColor aqua(0, 255, 255);
const QColor green(0, 255, 0);

// Message numbers of the window's catalogue texts.
constexpr int copy_question = 513;
// Status text placed around the number of the last clamped row.
constexpr int log_k_limit_before = 514, log_k_limit_after = 515;
constexpr int separator_comma = 516, separator_point = 517, separator_other = 518;
// The save hint is the three messages that start at this number.
constexpr int save_hint_first = 528;
constexpr int copy_hint = 531;
constexpr int unusable_constants_file = 1129, no_constant_read = 1130, missing_constants = 1131,
              built_in_constants_used = 1132;

// Captions of the window.
constexpr int window_caption = 86;
constexpr int species_caption = 965;
constexpr int constants_caption = 984;
constexpr int calculate_caption = 985;
constexpr int editable_caption = 986;
constexpr int save_caption = 553;
constexpr int save_hint = 987;
constexpr int search_caption = 324;
constexpr int next_caption = 326;
constexpr int previous_caption = 327;
constexpr int clipboard_caption = 622;
constexpr int periodic_table_caption = 988;
constexpr int wateq_caption = 989;
constexpr int physical_caption = 990;

// Documents and workbook models of the application folder behind the auxiliary buttons.
struct AuxiliaryFile {
    int caption;
    const char* file_name;
};
// Each file is looked up through auxiliary_file, so the first folder that holds it wins.
constexpr AuxiliaryFile documents[] = {
    {991, "tableau_periodique_nb.pdf"},
    {992, "tableau_periodique_couleur.pdf"},
    {993, "isotopes_par_element.pdf"},
    {994, "C14_formules.pdf"},
};
constexpr AuxiliaryFile workbook_models[] = {
    {995, "tableau_periodique_perso.xls"},
    {996, "interpolations.xls"},
};

QPushButton* plain_button(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);  // Enter belongs to the search and temperature boxes
    return button;
}

}  // namespace

// The constants table as a view model: rows 1..N of the table, the headings as column headers.
class ConstantsTableModel : public QAbstractTableModel {
public:
    // Keeps a reference, so the table must outlive the model.
    explicit ConstantsTableModel(ConstantsTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

    // Column positions are looked up again inside the reset, because loading new constants can
    // change the headings.
    void reload() {
        beginResetModel();
        const Grid& g = table_.grid();
        log_kt_ = g.find_column("Log(K(T))");
        dh_ = g.find_column("dH[kcal/Mol]");
        endResetModel();
    }
    void set_editable(bool on) { editable_ = on; }
    void set_celsius(double celsius) { celsius_ = celsius; }
    // Called after an edit of a cell, to recompute the display columns.
    void set_edited(std::function<void()> edited) { edited_ = std::move(edited); }
    // Recomputes the display columns and returns the rows whose log K went beyond the limit.
    std::vector<int> refresh() {
        // Recomputes log K(T) for all rows in the table and returns the rows that were clamped;
        // dataChanged is sent only when there are rows, since index(-1, …) would be invalid.
        auto clamped = table_.calcul_tous_les_KT(celsius_);
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return clamped;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // Table row 0 holds the headings, so a table of N rows shows N-1 rows; std::max keeps an
        // empty table at 0.
        return parent.isValid() ? 0 : std::max(0, table_.row_count() - 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : table_.grid().column_count();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // Row headers show table row numbers, for example view section 0 shows 1.
        if (orientation == Qt::Vertical) return section + 1;
        return qt(table_.grid().cell(section, 0));
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // View row r shows table row r+1.
        const int row = index.row() + 1;
        const int column = index.column();
        if (role == Qt::DisplayRole || role == Qt::EditRole) return qt(table_.grid().cell(column, row));
        if (role != Qt::BackgroundRole) return {};
        const LogKRule rule = table_.rule_of(row);
        // The first matching rule decides the colour: van 't Hoff rows mark log K(T) and dH,
        // constant rows mark log K(T) only, and the first three columns of rows 4 up to the last
        // solution species row are marked as well.
        if (rule == LogKRule::van_t_hoff && (column == log_kt_ || column == dh_)) return aqua;
        if (rule == LogKRule::constant && column == log_kt_) return green;
        if (column < 3 && row > 3 && row <= table_.last_solution_species_row()) return aqua;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const auto base = QAbstractTableModel::flags(index);
        // Editing is allowed only while the editable check box is on.
        return editable_ ? base | Qt::ItemIsEditable : base;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!editable_ || role != Qt::EditRole || !index.isValid()) return false;
        // The edit is written to the table at once, with the row shifted past the heading row.
        table_.set_cell(index.column(), index.row() + 1, utf8(value.toString()));
        // The row's rule, colours and log K may have changed.
        if (edited_) {
            edited_();
        } else {
            refresh();
        }
        return true;
    }

private:
    ConstantsTable& table_;
    bool editable_ = false;
    double celsius_ = 25;
    std::function<void()> edited_;
    // Stay -1 until reload finds the columns; -1 matches no column in data().
    int log_kt_ = -1, dh_ = -1;
};

// folder_ is the first folder, or an empty path when none is given; saving uses it, and
// auxiliary_file falls back to it. The layout is built before the model is loaded, because
// refresh_constants reads the temperature box.
ConstantsWindow::ConstantsWindow(ConstantsTable& constants, SpeciesTable& species, const MessageCatalogue& catalogue,
                                 Dialogs& dialogs, Clipboard& clipboard, std::vector<std::filesystem::path> folders,
                                 QWidget* parent)
    : QDialog(parent),
      constants_(constants),
      species_(species),
      catalogue_(catalogue),
      dialogs_(dialogs),
      clipboard_(clipboard),
      folders_(std::move(folders)),
      folder_(folders_.empty() ? std::filesystem::path() : folders_.front()),
      texts_(catalogue),
      model_(new ConstantsTableModel(constants, this)) {
    build_layout();
    model_->set_edited([this] { refresh_constants(); });
    model_->reload();
    fill_species_grid();
    apply_catalogue();
}

// The focus moves while the child widgets are destroyed, after this object's own part is gone.
ConstantsWindow::~ConstantsWindow() { disconnect(focus_watch_); }

void ConstantsWindow::build_layout() {
    auto* root = new QHBoxLayout(this);
    // Registered callbacks run again on every texts_.apply(), so the title follows the catalogue.
    texts_.add([this] { setWindowTitle(texts_.text(window_caption)); });
    // Registers the control's caption and optional hint with texts_, so that apply_catalogue
    // relabels it.
    const auto labelled = [this](auto* button, int caption, int hint = 0) {
        texts_.caption(button, caption, hint);
        return button;
    };
    const auto caption_label = [this](int caption) {
        auto* label = new QLabel(this);
        texts_.caption(label, caption);
        return label;
    };

    // Species table.
    auto* species_column = new QVBoxLayout;
    species_label_ = caption_label(species_caption);
    species_grid_ = new QTableWidget(this);
    // Filtered so that Enter in the grid commits species edits.
    species_grid_->installEventFilter(this);
    species_column->addWidget(species_label_);
    species_column->addWidget(species_grid_);
    root->addLayout(species_column, 2);

    // Constants table and its tools.
    auto* right = new QVBoxLayout;
    constants_label_ = caption_label(constants_caption);
    // The formula is fixed text, not taken from the catalogue.
    formula_label_ = new QLabel(QStringLiteral("log(K)= A + B.Tk + C/Tk + D.log(Tk) + E/Tk²"), this);
    file_label_ = new QLabel(this);
    count_label_ = new QLabel(this);
    auto* labels = new QHBoxLayout;
    for (QLabel* label : {constants_label_, file_label_, count_label_}) labels->addWidget(label);
    labels->addStretch();
    right->addLayout(labels);
    right->addWidget(formula_label_);

    // Two rows of tools, so that the window fits a small screen.
    auto* temperature_tools = new QHBoxLayout;
    temperature_tools->addWidget(new QLabel(QStringLiteral("T [°C]="), this));
    // Starts at 25 °C, the same as the model's default temperature.
    temperature_box_ = new QLineEdit(QStringLiteral("25"), this);
    temperature_box_->setMaximumWidth(60);
    temperature_box_->installEventFilter(this);
    temperature_tools->addWidget(temperature_box_);
    auto* calculate = labelled(plain_button(this), calculate_caption);
    connect(calculate, &QPushButton::clicked, this, [this] { refresh_constants(); });
    temperature_tools->addWidget(calculate);
    editable_ = new QCheckBox(this);
    labelled(editable_, editable_caption);
    connect(editable_, &QCheckBox::toggled, this, [this](bool on) { model_->set_editable(on); });
    temperature_tools->addWidget(editable_);
    save_button_ = plain_button(this);
    labelled(save_button_, save_caption, save_hint);
    // Filtered so that the pointer entering the button shows its three hint lines.
    save_button_->installEventFilter(this);
    connect(save_button_, &QPushButton::clicked, this, [this] { save_constants(); });
    temperature_tools->addWidget(save_button_);
    temperature_tools->addStretch();
    right->addLayout(temperature_tools);

    auto* search_tools = new QHBoxLayout;
    search_tools->addWidget(caption_label(search_caption));
    search_box_ = new QLineEdit(QStringLiteral("ca"), this);
    search_box_->setMaximumWidth(120);
    search_box_->installEventFilter(this);
    search_tools->addWidget(search_box_);
    auto* next = labelled(plain_button(this), next_caption);
    connect(next, &QPushButton::clicked, this, [this] { search(true); });
    search_tools->addWidget(next);
    auto* previous = labelled(plain_button(this), previous_caption);
    connect(previous, &QPushButton::clicked, this, [this] { search(false); });
    search_tools->addWidget(previous);
    copy_button_ = plain_button(this);
    labelled(copy_button_, clipboard_caption);
    copy_button_->installEventFilter(this);
    connect(copy_button_, &QPushButton::clicked, this, [this] { copy_selection(); });
    search_tools->addWidget(copy_button_);
    search_tools->addStretch();
    right->addLayout(search_tools);

    constants_view_ = new QTableView(this);
    constants_view_->setModel(model_);
    // Mouse tracking makes entered fire on hover, without a button press, so the help follows the
    // pointer.
    constants_view_->setMouseTracking(true);
    constants_view_->setContextMenuPolicy(Qt::CustomContextMenu);
    constants_view_->installEventFilter(this);
    constants_view_->horizontalHeader()->viewport()->setMouseTracking(true);
    // Entering the header shows the help for the column headings.
    constants_view_->horizontalHeader()->viewport()->installEventFilter(this);
    connect(constants_view_, &QTableView::entered, this, [this](const QModelIndex& index) {
        show_help_for_row(index.row() + 1);
    });
    // A right click copies the selection, after the same confirmation as the other copy paths.
    connect(constants_view_, &QWidget::customContextMenuRequested, this, [this] { copy_selection(); });
    periodic_grid_ = new QTableWidget(this);
    // Switches the right-hand area between the constants view and the periodic table grid.
    grid_stack_ = new QStackedWidget(this);
    grid_stack_->addWidget(constants_view_);
    grid_stack_->addWidget(periodic_grid_);
    right->addWidget(grid_stack_, 1);

    help_ = new QPlainTextEdit(this);
    help_->setReadOnly(true);
    help_->setMaximumHeight(90);
    right->addWidget(help_);
    status_ = new QLabel(this);
    separator_label_ = new QLabel(this);
    auto* status_row = new QHBoxLayout;
    status_row->addWidget(status_, 1);
    status_row->addWidget(separator_label_);
    right->addLayout(status_row);

    // Auxiliary material, two buttons a row.
    auto* auxiliary = new QGridLayout;
    int placed = 0;
    // Fills the grid two buttons a row: button 0 goes to (0,0), 1 to (0,1), 2 to (1,0).
    const auto place = [&](QPushButton* button) {
        auxiliary->addWidget(button, placed / 2, placed % 2);
        ++placed;
    };
    auto* periodic = labelled(plain_button(this), periodic_table_caption);
    connect(periodic, &QPushButton::clicked, this, [this] { show_periodic_table(); });
    auto* wateq = labelled(plain_button(this), wateq_caption);
    // Only switches back to the constants view; nothing is reloaded.
    connect(wateq, &QPushButton::clicked, this, [this] { grid_stack_->setCurrentWidget(constants_view_); });
    auto* physical = labelled(plain_button(this), physical_caption);
    connect(physical, &QPushButton::clicked, this, [this] { show_picture(QStringLiteral("Cst.jpg")); });
    for (auto* b : {periodic, wateq, physical}) place(b);
    for (const AuxiliaryFile& document : documents) {
        auto* button = plain_button(this);
        labelled(button, document.caption);
        const QString name = QString::fromUtf8(document.file_name);
        connect(button, &QPushButton::clicked, this, [this, name] { open_document(name); });
        place(button);
    }
    for (int i = 0; i < 2; ++i) {
        workbook_buttons_[i] = plain_button(this);
        labelled(workbook_buttons_[i], workbook_models[i].caption);
        workbook_buttons_[i]->setEnabled(false);  // until the spreadsheet link provides an opener
        connect(workbook_buttons_[i], &QPushButton::clicked, this, [this, name = workbook_models[i].file_name] {
            // A missing model file gives a message; an existing file is opened only when an opener
            // has been set.
            const std::filesystem::path model = auxiliary_file(name);
            std::error_code ec;
            if (!std::filesystem::exists(model, ec)) {
                dialogs_.show_message(utf8(missing_file_text(model)));
            } else if (open_workbook_) {
                open_workbook_(model);
            }
        });
        place(workbook_buttons_[i]);
    }
    right->addLayout(auxiliary);
    root->addLayout(right, 5);

    // Leaving the species grid (focus going anywhere outside it) takes its edits into account.
    focus_watch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The grid itself or any widget inside it, such as a cell editor, counts as inside.
        auto inside = [this](QWidget* w) { return w && (w == species_grid_ || species_grid_->isAncestorOf(w)); };
        if (inside(old) && !inside(now)) commit_species_edits();
    });
    connect(species_grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Skipped while fill_species_grid sets items, so filling does not count as an edit.
        if (filling_species_) return;
        // The view row is shifted past the heading row of the species grid.
        species_.grid().set_cell(item->column(), item->row() + 1, utf8(item->text()));
        species_edited_ = true;
    });
}

// The workbook buttons are enabled only when an opener is given; otherwise their tooltip shows the
// unavailable text.
void ConstantsWindow::set_workbook_opener(std::function<void(const std::filesystem::path&)> opener,
                                         const QString& unavailable) {
    open_workbook_ = std::move(opener);
    for (QPushButton* button : workbook_buttons_) {
        button->setEnabled(static_cast<bool>(open_workbook_));
        button->setToolTip(open_workbook_ ? QString() : unavailable);
    }
}

void ConstantsWindow::build_tables() {
    // Species go back to their built-in values, and constants are reloaded from the folders at the
    // temperature now in the box.
    species_.reset_to_built_in();
    constants_.charger(folders_, to_number(utf8(temperature_box_->text())));
    // One message for each refused file, naming the file and either "no constant read" or the list
    // of missing constants.
    for (const RefusedConstantsFile& refused : constants_.refused_files()) {
        std::string text = catalogue_.message(unusable_constants_file) + " <" + refused.file.string() + ">\n";
        if (refused.no_constants) {
            text += catalogue_.message(no_constant_read);
        } else {
            text += catalogue_.message(missing_constants);
            // The first name is preceded by a blank and the rest by ", ", giving for example " K1,
            // Kc".
            for (std::size_t i = 0; i < refused.missing.size(); ++i) (text += i ? ", " : " ") += refused.missing[i];
        }
        dialogs_.show_message(text + "\n" + catalogue_.message(built_in_constants_used));
    }
    // The model must reload its column positions before the grids are filled and the constants are
    // recomputed.
    model_->reload();
    fill_species_grid();
    refresh_constants();
    update_labels();
}

void ConstantsWindow::apply_catalogue() {
    texts_.apply();
    update_labels();
    // The caption shows the separator of the current locale; a separator other than comma or point
    // is written out, followed by '>'.
    const QChar point = QLocale().decimalPoint().front();
    if (point == QLatin1Char(',')) {
        separator_label_->setText(qt(catalogue_.message(separator_comma)));
    } else if (point == QLatin1Char('.')) {
        separator_label_->setText(qt(catalogue_.message(separator_point)));
    } else {
        separator_label_->setText(qt(catalogue_.message(separator_other)) + point + QLatin1Char('>'));
    }
}

void ConstantsWindow::fill_species_grid() {
    const Grid& grid = species_.grid();
    // Raised so that the itemChanged handler ignores the items set below.
    filling_species_ = true;
    species_grid_->clear();
    species_grid_->setColumnCount(grid.column_count());
    // Row 0 of the species grid becomes the header labels, not a row.
    species_grid_->setRowCount(std::max(0, grid.row_count() - 1));
    QStringList headings;
    for (int c = 0; c < grid.column_count(); ++c) headings << qt(grid.cell(c, 0));
    species_grid_->setHorizontalHeaderLabels(headings);
    for (int r = 1; r < grid.row_count(); ++r) {
        for (int c = 0; c < grid.column_count(); ++c) species_grid_->setItem(r - 1, c, new QTableWidgetItem(qt(grid.cell(c, r))));
    }
    filling_species_ = false;
    // The grid now matches the table, so there are no edits left to report.
    species_edited_ = false;
}

void ConstantsWindow::update_labels() {
    file_label_->setText(qt(constants_.file_label(catalogue_)));
    count_label_->setText(QString::number(constants_.constant_count()));
}

QString ConstantsWindow::temperature() const { return temperature_box_->text(); }

void ConstantsWindow::set_temperature(const QString& celsius) {
    temperature_box_->setText(celsius);
    refresh_constants();
}

void ConstantsWindow::commit_species_edits() {
    // The species values are read again on every commit, even without edits, and the status line
    // says so; the species_changed_ callback runs only when a cell was edited since the last fill
    // or commit.
    species_.lire_cond_specifique();
    status_->setText(qt(catalogue_.message(ui_text::constants_edits_taken)));
    const bool edited = species_edited_;
    // Cleared before the callback, so a callback that leads back here does not report the same
    // edits twice.
    species_edited_ = false;
    if (edited && species_changed_) species_changed_();
}

void ConstantsWindow::refresh_constants() {
    model_->set_celsius(to_number(utf8(temperature_box_->text())));
    const std::vector<int> clamped = model_->refresh();
    // The status line tells of the last row shown at the limit.
    status_->setText(clamped.empty() ? QString()
                                     : qt(catalogue_.message(log_k_limit_before)) + QString::number(clamped.back()) +
                                           qt(catalogue_.message(log_k_limit_after)));
}

bool ConstantsWindow::search(bool forward) {
    // The search starts from the current row in table numbering, or from 0 when no cell is
    // current; chercher_constante returns 0 when it finds nothing.
    const int current = constants_view_->currentIndex().isValid() ? constants_view_->currentIndex().row() + 1 : 0;
    const int found = chercher_constante(constants_, utf8(search_box_->text()), current, forward);
    if (found == 0) return false;
    go_to_row(found);
    return true;
}

void ConstantsWindow::go_to_row(int row) {
    // Only table rows 1 to row_count-1 exist in the view.
    if (row < 1 || row >= constants_.row_count()) return;
    // Moves to the "équilibre" column, or to column 0 when that column is not found.
    const int column = std::max(0, constants_.grid().find_column("équilibre"));
    const QModelIndex index = model_->index(row - 1, column);
    constants_view_->setCurrentIndex(index);
    constants_view_->scrollTo(index);
}

void ConstantsWindow::copy_selection() {
    // Copies only when the answer to the yes/no question is 'O'.
    if (dialogs_.ask(utf8(windowTitle()), "ON", catalogue_.message(copy_question)) != 'O') return;
    const QModelIndexList selected = constants_view_->selectionModel()->selectedIndexes();
    QModelIndexList cells = selected;
    // With no selection, the current cell is copied.
    if (cells.isEmpty() && constants_view_->currentIndex().isValid()) cells << constants_view_->currentIndex();
    if (cells.isEmpty()) return;
    // The bounding rectangle of the selection is copied; cells at rows 2 and 5 of one column copy
    // rows 2 to 5.
    int top = cells.front().row(), bottom = top, left = cells.front().column(), right = left;
    for (const QModelIndex& i : cells) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    const Grid& grid = constants_.grid();
    std::string text;
    auto add_line = [&](int row) {
        for (int c = left; c <= right; ++c) {
            if (c > left) text += '\t';
            text += grid.cell(c, row);
        }
        text += "\r\n";
    };
    // The heading row comes first, then each view row r as table row r+1, with cells separated by
    // tabs and lines ended by CR LF.
    add_line(0);
    for (int r = top; r <= bottom; ++r) add_line(r + 1);
    clipboard_.set_text(text);
}

void ConstantsWindow::save_constants() {
    // Always writes saved_constants_file in the first folder.
    constants_.enregistrer(folder_ / saved_constants_file, dialogs_, catalogue_);
}

void ConstantsWindow::show_help(std::initializer_list<int> messages) {
    QStringList lines;
    for (int n : messages) lines << qt(catalogue_.message(n));
    help_->setPlainText(lines.join(QLatin1Char('\n')));
}

void ConstantsWindow::show_help_for_row(int row) {
    // Table rows 1 to 3 have their own help; every other row shows messages 782 and 783.
    if (row >= 1 && row <= 3) {
        help_->setPlainText(qt(catalogue_.message(522)) + qt(catalogue_.message(ui_text::constants_first_three_line2)) +
                            QLatin1Char('\n') + qt(catalogue_.message(ui_text::constants_first_three_line3)) +
                            QLatin1Char(' ') + qt(catalogue_.message(523)));
    } else {
        show_help({782, 783});
    }
}

bool ConstantsWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == constants_view_->horizontalHeader()->viewport() && type == QEvent::Enter) {
        show_help({519, 520, 521});
    } else if (watched == save_button_ && type == QEvent::Enter) {
        show_help({save_hint_first, save_hint_first + 1, save_hint_first + 2});
    } else if (watched == copy_button_ && type == QEvent::Enter) {
        show_help({copy_hint});
    } else if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter in the temperature box first tells the temperature_entered_ callback the new text,
        // then recomputes; the key is consumed.
        if (watched == temperature_box_ && enter) {
            if (temperature_entered_) temperature_entered_(temperature_box_->text());
            refresh_constants();
            return true;
        }
        if (watched == species_grid_ && enter) {  // while a cell is edited, its editor gets the keys
            commit_species_edits();
            return true;
        }
        if (watched == search_box_ || watched == constants_view_) {
            // Alt with any other key in the view copies the selection; Alt pressed alone is let
            // through.
            if (watched == constants_view_ && (key->modifiers() & Qt::AltModifier) && key->key() != Qt::Key_Alt) {
                copy_selection();
                return true;
            }
            switch (key->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    // Enter searches forward only in the search box; in the view it gets the
                    // view's own handling.
                    if (watched != search_box_) break;
                    [[fallthrough]];
                case Qt::Key_PageDown: search(true); return true;
                case Qt::Key_PageUp: search(false); return true;
                case Qt::Key_Home: go_to_row(1); return true;
                // Moves to the last table row.
                case Qt::Key_End: go_to_row(constants_.row_count() - 1); return true;
                default: break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ConstantsWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Enter must not close the window as a dialog's default button would.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

std::filesystem::path ConstantsWindow::auxiliary_file(std::string_view name) const {
    std::error_code error;
    // Returns the first folder that holds the file; when none does, it returns the path in
    // folder_, so that the missing-file message names a path.
    for (const auto& folder : folders_)
        if (std::filesystem::exists(folder / name, error)) return folder / name;
    return folder_ / name;
}

QString ConstantsWindow::missing_file_text(const std::filesystem::path& path) const {
    // The path is written after '<', with the catalogue text appended.
    return QLatin1Char('<') + qt(path.string()) + qt(catalogue_.message(ui_text::file_not_found_after));
}

void ConstantsWindow::show_periodic_table() {
    const std::filesystem::path path = auxiliary_file("atomes.txt");
    const auto lines = read_text_lines(path);
    // A file that cannot be read shows the missing-file message, and the view is left as it was.
    if (!lines) {
        dialogs_.show_message(utf8(missing_file_text(path)));
        return;
    }
    periodic_grid_->clear();
    periodic_grid_->setRowCount(static_cast<int>(lines->size()));
    int columns = 0;
    for (int r = 0; r < static_cast<int>(lines->size()); ++r) {
        // Each line is split on tabs, and the column count grows to fit the widest line read so
        // far.
        const QStringList cells = qt((*lines)[r]).split(QLatin1Char('\t'));
        columns = std::max(columns, static_cast<int>(cells.size()));
        periodic_grid_->setColumnCount(columns);
        for (int c = 0; c < cells.size(); ++c) periodic_grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grid_stack_->setCurrentWidget(periodic_grid_);
}

void ConstantsWindow::show_picture(const QString& file_name) {
    const std::filesystem::path path = auxiliary_file(utf8(file_name));
    QPixmap picture;
    if (!picture.load(qt(path.string()))) {
        dialogs_.show_message(utf8(missing_file_text(path)));
        return;
    }
    auto* viewer = new QDialog(this);
    // The viewer deletes itself when closed, so each call makes a new window.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(file_name);
    auto* area = new QScrollArea(viewer);
    auto* label = new QLabel(area);
    label->setPixmap(picture);
    area->setWidget(label);
    auto* layout = new QVBoxLayout(viewer);
    layout->addWidget(area);
    // The window is sized to the picture plus a 40-pixel margin, capped at 1200 × 900; for example
    // an 800 × 600 picture gives 840 × 640.
    viewer->resize(std::min(picture.width() + 40, 1200), std::min(picture.height() + 40, 900));
    viewer->show();
}

void ConstantsWindow::open_document(const QString& file_name) {
    const std::filesystem::path path = auxiliary_file(utf8(file_name));
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        dialogs_.show_message(utf8(missing_file_text(path)));
        return;
    }
    // Opens the file with the desktop's default application for its type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(qt(path.string())));
}

}  // namespace quelvane
