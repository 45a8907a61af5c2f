#pragma once
// The Affichage menu: "Grand / petit Tableau" gives the whole main window to the table and back,
// "Barres de défilement" shows or hides the scroll bars of the main window and of the diagram
// windows, and "Zoom par molette" lets the wheel zoom the diagrams as Page Down and Page Up do.

#include <QObject>
#include <vector>

class QAction;
class QScrollArea;
class QWidget;

namespace quelvane {

class MainWindow;

class ViewMenu : public QObject {
public:
    explicit ViewMenu(MainWindow& window);

    // A diagram window whose drawing scrolls in `drawing`.
    void add_diagram(QWidget* diagram_window, QScrollArea* drawing);

    QAction* large_table() const { return large_table_; }
    QAction* scroll_bars() const { return scroll_bars_; }
    QAction* wheel_zoom() const { return wheel_zoom_; }

protected:
    // The wheel over a diagram's drawing, while "Zoom par molette" is ticked.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_large_table(bool large);
    void show_scroll_bars(bool shown);

    struct Diagram {
        QWidget* window;
        QScrollArea* drawing;
    };
    MainWindow& window_;
    QAction* large_table_ = nullptr;
    QAction* scroll_bars_ = nullptr;
    QAction* wheel_zoom_ = nullptr;
    std::vector<Diagram> diagrams_;
    std::vector<QWidget*> hidden_for_table_;
};

}  // namespace quelvane
