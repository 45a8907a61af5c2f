// The image export window as the Piper window opens it: the preview, the size, the forced
// extension, the folder setting, and what happens when the save is cancelled or fails.

#include "gui/image_export_window.h"

#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

#include "application_fixture.h"
#include "gui/piper_window.h"
#include "gui/ui_text_ids.h"
#include "workspace/settings.h"

namespace quelvane {
namespace {

namespace ui = ui_text;

// Each test starts on the demo with the Piper window open, because the exporter is reached through
// that window's save-picture button.
class ImageExport : public ApplicationFixture {
protected:
    ImageExport() {
        start_on_demo();
        button(ui::button_piper)->click();
    }
    ImageExportWindow& exporter() { return windows->image_export_window(); }
    void open_for_file() { button_in(windows->piper_window(), ui::diagram_save_picture)->click(); }
    // The folder for saving pictures is stored under "rep_image"; "" means no setting yet.
    std::string folder_setting() const { return state->settings_file.read_setting("rep_image", ""); }
};

TEST_F(ImageExport, OpeningShowsAPreviewAndLeavesTheScreenAsItWas) {
    const LabelArray anions = state->piper.labels_anions;
    // Taken before opening, to show that building the preview leaves the on-screen picture, its
    // drawing size and the Piper anion labels unchanged.
    const QSize screen = windows->piper_window().image().size();
    open_for_file();
    ASSERT_TRUE(exporter().isVisible());
    EXPECT_TRUE(exporter().format_choice_visible());
    EXPECT_EQ(exporter().windowTitle().toStdString(), state->message(ui::export_file_caption));
    const QImage preview = exporter().preview().toImage();
    EXPECT_EQ(preview.size(), QSize(1502, 1502));
    EXPECT_EQ(state->piper.labels_anions, anions);
    EXPECT_EQ(windows->piper_window().image().size(), screen);
    EXPECT_EQ(windows->drawing_sizes().width, screen.width());
}

TEST_F(ImageExport, SavingForcesTheSelectedExtensionAndRemembersTheFolder) {
    // chosen is the name given to the save dialog and written is the file that must appear. The
    // extension always becomes the selected format's: it replaces the last one ("d.x.emf" becomes
    // "d.x.wmf") or is added when there is none ("diagram" becomes "diagram.bmp"). magic is the
    // expected start of the file.
    struct Case { PictureFormat format; const char* chosen; const char* written; const char* magic; int line; };
    for (const Case& c : {Case{PictureFormat::jpg, "diagram.emf", "diagram.jpg", "\xFF\xD8\xFF", ui::export_bitmap_saved},
                          Case{PictureFormat::bmp, "diagram", "diagram.bmp", "BM", ui::export_bitmap_saved},
                          Case{PictureFormat::wmf, "d.x.emf", "d.x.wmf", "\xD7\xCD\xC6\x9A", ui::export_metafile_saved},
                          Case{PictureFormat::emf, "e.jpg", "e.emf", "\x01\x00\x00\x00", ui::export_metafile_saved}}) {
        SCOPED_TRACE(c.written);
        const std::string folder_before = folder_setting();
        open_for_file();
        exporter().select_format(c.format);
        desktop.files = {home.path() / c.chosen};
        // At 10 percent the bitmap formats are expected to be written at 150 by 150 pixels.
        exporter().set_size_percent(10);
        exporter().run_export();
        // The dialog is offered the folder remembered before this save. Only after a successful
        // write does the setting become the folder just used.
        EXPECT_EQ(desktop.requests.back().folder.string(), folder_before);
        const auto written = home.path() / c.written;
        ASSERT_TRUE(std::filesystem::exists(written));
        QFile file(QString::fromStdString(written.string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(4).startsWith(QByteArray(c.magic)));
        EXPECT_EQ(exporter().message_line(1).toStdString(), state->message(c.line));
        EXPECT_EQ(exporter().message_line(2).toStdString(), written.string());
        EXPECT_EQ(folder_setting(), home.path().string());
        if (c.format == PictureFormat::jpg || c.format == PictureFormat::bmp) {
            EXPECT_EQ(QImage(QString::fromStdString(written.string())).size(), QSize(150, 150));
        }
    }
}

TEST_F(ImageExport, CancellingTheSaveDialogWritesNothing) {
    state->settings_file.write_setting("rep_image", "/somewhere");
    // Counts the home folder's entries before the export, so that a file written anywhere in it
    // would show up.
    const auto before = std::distance(std::filesystem::directory_iterator(home.path()), {});
    open_for_file();
    // The fake desktop has no file queued, so the export gets no path.
    exporter().run_export();  // no file given: the dialog was cancelled
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), before);
    EXPECT_EQ(folder_setting(), "/somewhere");
}

TEST_F(ImageExport, AFailedWriteSaysSoAndKeepsTheFolderSetting) {
    state->settings_file.write_setting("rep_image", "/somewhere");
    open_for_file();
    // The parent folder does not exist, so the write fails, a message line is set and the folder
    // setting stays as it was.
    EXPECT_FALSE(exporter().save_to(home.path() / "missing folder" / "d.emf"));
    EXPECT_FALSE(exporter().message_line(1).isEmpty());
    EXPECT_EQ(folder_setting(), "/somewhere");
}

TEST_F(ImageExport, AnUnknownWindowGetsItsMessageAndAnEmptyPicture) {
    // An unknown window name produces a message naming it, and the picture exported for it has no
    // records.
    exporter().open_for("Durov", OutputMode::clipboard);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), "La fiche <Durov> n'existe pas !");
    EXPECT_TRUE(exporter().export_picture(OutputMode::clipboard).records().empty());
}

}  // namespace
}  // namespace quelvane
