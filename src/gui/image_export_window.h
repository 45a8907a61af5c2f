#pragma once
// The image export window: the diagram drawn as a vector picture at a chosen size, put on the
// clipboard or saved as EMF, WMF, JPEG or BMP, with a preview.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "diagrams/drawing_layer.h"
#include "diagrams/image_export.h"
#include "diagrams/recorded_picture.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace quelvane {

class CatalogueTexts;
class DesktopDialogs;
class Dialogs;
class MessageCatalogue;
class SettingsFile;

class ImageExportWindow : public QDialog {
    Q_OBJECT
public:
    // A diagram window's Draw(canvas, mode, width, height), which leaves the window's own screen
    // records alone and reports instead of asking.
    using DrawRoutine = std::function<PassReport(Canvas&, OutputMode, int width, int height)>;

    // `sizes` gives the aspect of the Stiff and Stabler pictures (their last pass).
    ImageExportWindow(const DrawingSizes& sizes, const MessageCatalogue& catalogue, const SettingsFile& settings,
                      Dialogs& dialogs, DesktopDialogs& desktop, QWidget* parent = nullptr);
    ~ImageExportWindow() override;

    // Captions again, after a language change.
    void apply_catalogue();

    // Each diagram window registers its drawing routine under its export name ("Piper", ...).
    void register_drawing(const std::string& window_name, DrawRoutine draw);
    // "Presse papier" (clipboard) or "Enregistrer l'image" (file): caption, cleared message lines,
    // the preview pass (its report shown once), then the window shows.
    void open_for(const std::string& window_name, OutputMode mode);

    // Export(name, mode): the picture at the chosen size. An unknown window gets its message and
    // an empty picture.
    RecordedPicture export_picture(OutputMode mode, PassReport* report = nullptr);
    // "OK": the export in the window's mode (clipboard, or the save dialog and the file), then
    // the window closes.
    void run_export();
    // The file step once a name was chosen: extension forced to the selected one, the file
    // written, the message lines set, the folder kept in `rep_image`. False when nothing was written.
    bool save_to(const std::filesystem::path& chosen);

    int size_percent() const;
    void set_size_percent(int percent);
    PictureFormat selected_format() const;
    void select_format(PictureFormat format);
    QString message_line(int line) const;
    // The preview as shown (stretched to the preview's size).
    QPixmap preview() const;
    bool format_choice_visible() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void show_preview(const RecordedPicture& picture);
    void show_caption();  // "Presse papier" or "Enregistrer l'image", by the mode

    const DrawingSizes& sizes_;
    const MessageCatalogue& catalogue_;
    const SettingsFile& settings_;
    Dialogs& dialogs_;
    DesktopDialogs& desktop_;
    std::unique_ptr<CatalogueTexts> texts_;
    std::map<std::string, DrawRoutine> drawings_;
    std::string window_name_;
    OutputMode mode_ = OutputMode::file;

    QLabel* preview_ = nullptr;
    QSpinBox* size_ = nullptr;
    QGroupBox* formats_box_ = nullptr;
    QButtonGroup* formats_ = nullptr;
    QLabel* line1_ = nullptr;
    QLabel* line2_ = nullptr;
};

}  // namespace quelvane
