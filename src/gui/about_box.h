#pragma once
// The about box ("A propos de Quelvane..." in the help menu): the product title with its
// version, and the folders the program works in, the temporary folder first ("rep. tmp = ").

#include <QDialog>
#include <filesystem>

class QLabel;

namespace quelvane {

struct AppState;

// The system's temporary folder; the application folder when there is none.
std::filesystem::path temporary_directory(const std::filesystem::path& application_dir);

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const AppState& state, QWidget* parent = nullptr);

    // Fills the box from the current catalogue and folders, then shows it.
    void open_box();
    QString text() const;

private:
    const AppState& state_;
    QLabel* text_ = nullptr;
};

}  // namespace quelvane
