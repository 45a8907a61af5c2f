#pragma once
// The group choice window ("Choix du groupe et affichage"), opened by the Piper, XY and
// Riverside/Wilcox windows for one sample or for the batch painted on their drawing. The
// choices themselves are made by the engine's GroupChoice.

#include <QDialog>
#include <functional>

#include "gui/catalogue_texts.h"
#include "workspace/groups_choice.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quelvane {

class MessageCatalogue;

class GroupChoiceWindow : public QDialog {
    Q_OBJECT
public:
    GroupChoiceWindow(GroupChoice& choice, const GroupColourTable& colours, const MessageCatalogue& messages,
                      QWidget* parent = nullptr);

    // Opens for the request (the caller's grid is copied) and shows the window, which stays open
    // beside the diagram. `closed` runs when it closes, whatever closed it: the caller redraws.
    void open_for(const GroupChoiceRequest& request, std::function<void()> closed = {});
    // Captions from the current catalogue.
    void apply_catalogue();

    QTableWidget* grid() const { return grid_; }
    QPushButton* button(const QString& caption) const;
    QString number_field() const;
    QString name_field() const;

signals:
    // The analysis table changed: repaint it and mark it modified.
    void tableChanged();

protected:
    void done(int result) override;

private:
    void load_grid();
    void choose();

    GroupChoice& choice_;
    const GroupColourTable& colours_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* current_group_ = nullptr;
    std::function<void()> closed_;
    CatalogueTexts texts_;
};

}  // namespace quelvane
