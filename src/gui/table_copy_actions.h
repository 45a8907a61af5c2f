#pragma once
// The grid's two direct copies to the clipboard: Ctrl+C gives the selected cells as tab-separated
// text, as they stand; F8 on a single cell gives its whole column (the heading and every cell,
// trimmed, one per line) after a question.

#include <QObject>

namespace quelvane {

class Clipboard;
class MainWindow;

class TableCopyActions : public QObject {
public:
    TableCopyActions(MainWindow& window, Clipboard& clipboard);

    bool copy_selection();
    bool copy_column();

private:
    MainWindow& window_;
    Clipboard& clipboard_;
};

}  // namespace quelvane
