#pragma once
// The group panel of the main window: the group table (number, legend, fill and border swatches)
// with its buttons, and the grouping panel ("Grouper") of the assignment by legend. The work is
// done by the engine's GroupAssignment; this widget shows the table and passes the clicks on.

#include <QWidget>
#include <functional>

#include "gui/catalogue_texts.h"
#include "workspace/groups.h"
#include "workspace/groups_port.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace quelvane {

class GroupAssignment;
class MessageCatalogue;
class MessageDialog;

// The height of the group table's rows: 15 pixels on screens up to 1400 pixels wide, 19 above.
int group_table_row_height(int screen_width);

// The edit-field questions of the engine shown in the system's own question box.
class QtFieldDialogs : public FieldDialogs {
public:
    explicit QtFieldDialogs(MessageDialog& dialog) : dialog_(dialog) {}
    EditAnswer ask_fields(std::string_view title, std::string_view text, const std::vector<EditField>& fields,
                          std::string_view yes_caption, std::string_view no_caption) override;

private:
    MessageDialog& dialog_;
};

class GroupPanel : public QWidget {
    Q_OBJECT
public:
    GroupPanel(Grid& group_table, const GroupColourTable& colours, GroupAssignment& assignment,
               const MessageCatalogue& messages, QWidget* parent = nullptr);

    // The current analysis row of the main window (the cyclic assignment starts there).
    void set_current_row_source(std::function<int()> source) { current_row_ = std::move(source); }
    // Reloads the legends and swatches (after a document was read or colours changed).
    void refresh();
    // Captions and hints from the current catalogue.
    void apply_catalogue();

    QTableWidget* table() const { return table_; }
    QPushButton* button(const QString& caption) const;
    QWidget* grouping_panel() const { return grouping_; }

signals:
    // The "Groupe" column of the analysis table changed: repaint it and mark the table modified.
    void groupsAssigned();
    // Legends changed or the focus left the table: the style grids take the legends.
    void legendsChanged();
    // A legend was typed, pasted, cleared, sorted or copied down: the document changed.
    void legendsEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_every_group();
    void build_buttons();
    void build_grouping_panel();
    void legend_edited(QTableWidgetItem* item);
    void current_cell_moved(int row);
    void after(bool groups_changed, bool legends_changed);
    void read_options();

    Grid& group_table_;
    const GroupColourTable& colours_;
    GroupAssignment& assignment_;
    std::function<int()> current_row_;
    QTableWidget* table_ = nullptr;
    QLabel* current_label_ = nullptr;
    QWidget* grouping_ = nullptr;
    QButtonGroup* source_ = nullptr;
    QButtonGroup* comparison_ = nullptr;
    QButtonGroup* target_ = nullptr;
    QCheckBox* ignore_case_ = nullptr;
    CatalogueTexts texts_;
    bool loading_ = false;
};

}  // namespace quelvane
