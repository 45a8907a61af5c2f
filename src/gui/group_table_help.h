#pragma once
// The help of the main window's group table: while the pointer passes over it, the help area
// says what its "Groupe" and "Légende" columns are for (with the current group and legend), and
// a right click on a colour swatch says where the group colours are changed.

#include <QObject>

class QTableWidget;

namespace quelvane {

class GroupAssignment;
class GroupPanel;
class MainWindow;

class GroupTableHelp : public QObject {
public:
    GroupTableHelp(MainWindow& window, GroupPanel& panel, const GroupAssignment& assignment);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_column_help(int column);

    MainWindow& window_;
    QTableWidget* table_;
    const GroupAssignment& assignment_;
};

}  // namespace quelvane
