#pragma once
// The desktop's standard dialogs that the diagram windows ask for: a colour, a font, a printer,
// a file to open or to save. The windows ask through this port so that the tests can answer in
// place of a person; QtDesktopDialogs shows Qt's own dialogs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "diagrams/drawing_layer.h"
#include "workspace/groups.h"

class QPrinter;
class QWidget;

namespace quelvane {

struct FileDialogRequest {
    std::string title;
    std::filesystem::path folder;  // where the dialog starts
    std::string filter;            // Qt's form: "Images (*.emf *.wmf);;Tous les fichiers (*)"
    std::string proposed;          // the file name offered
};

class DesktopDialogs {
public:
    virtual ~DesktopDialogs() = default;
    // Nothing when the user cancels.
    virtual std::optional<Rgb> choose_colour(Rgb current) = 0;
    // Fonts of the screen and the printer that exist; only the face and the style are kept.
    virtual std::optional<DiagramFont> choose_font(const DiagramFont& current) = 0;
    // The printer to print on: none when the system has no printer or the set-up dialog was
    // cancelled; the only printer when there is one; the one chosen in the set-up dialog otherwise.
    virtual std::unique_ptr<QPrinter> choose_printer() = 0;
    virtual std::optional<std::filesystem::path> open_file(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> save_file(const FileDialogRequest& request) = 0;
};

class QtDesktopDialogs final : public DesktopDialogs {
public:
    explicit QtDesktopDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<Rgb> choose_colour(Rgb current) override;
    std::optional<DiagramFont> choose_font(const DiagramFont& current) override;
    std::unique_ptr<QPrinter> choose_printer() override;
    std::optional<std::filesystem::path> open_file(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> save_file(const FileDialogRequest& request) override;

private:
    QWidget* parent_;
};

}  // namespace quelvane
