#pragma once
// The conductivity copy panel ("Copie"): which conductivity column fills which ("cCALC => c25Lab",
// "cCALC => c25°C", "c25Lab => c25°C"), only into empty cells or in every case. "OK" asks, copies
// through the engine's `copie_conductivite` and closes the panel; the pass is not run.

#include <QGroupBox>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace quelvane {

class AnalysisTable;
class Dialogs;
class MessageCatalogue;

class ConductivityCopyPanel : public QGroupBox {
    Q_OBJECT
public:
    ConductivityCopyPanel(AnalysisTable& table, Dialogs& dialogs, const MessageCatalogue& catalogue,
                          QWidget* parent = nullptr);

    void apply_catalogue();

    QRadioButton* item_button(int item) const;
    QRadioButton* mode_button(bool only_if_empty) const;
    QPushButton* ok_button() const { return ok_; }

signals:
    // Cells were copied: the grid repaints and the table is modified.
    void table_changed();

private:
    void copy();

    AnalysisTable& table_;
    Dialogs& dialogs_;
    const MessageCatalogue& catalogue_;
    QButtonGroup* items_;
    QRadioButton* only_if_empty_;
    QRadioButton* always_;
    QPushButton* ok_;
};

}  // namespace quelvane
