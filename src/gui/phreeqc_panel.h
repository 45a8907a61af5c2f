#pragma once
// The PHREEQC panel ("Phreeq"): what the console run writes, the choice between the indices
// straight to the clipboard and the three files opened in the editor, and "Traiter ".

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace quelvane {

class MessageCatalogue;

class PhreeqcPanel : public QWidget {
    Q_OBJECT
public:
    explicit PhreeqcPanel(const MessageCatalogue& catalogue, QWidget* parent = nullptr);

    // "Ouverture des trois fichiers" (the default), else the indices go to the clipboard only.
    bool open_three_files() const;
    void apply_catalogue();

    QRadioButton* clipboard_choice() const { return to_clipboard_; }
    QPushButton* run_button() const { return run_; }

signals:
    void run_requested();

private:
    const MessageCatalogue& catalogue_;
    QLabel* texts_[5];
    QRadioButton* to_clipboard_;
    QRadioButton* three_files_;
    QPushButton* run_;
    QPushButton* close_;
};

}  // namespace quelvane
