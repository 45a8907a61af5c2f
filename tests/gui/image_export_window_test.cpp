#include "gui/image_export_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <memory>

#include "diagrams/symbols.h"
#include "fake_ports.h"
#include "temp_dir.h"
#include "workspace/message_catalogue.h"
#include "workspace/settings.h"

namespace quelvane {
namespace {

// The program's one QApplication, whichever test creates it first; one made here goes when the
// tests end, before Qt's own static objects.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void TearDown() override { owned.reset(); }
    std::unique_ptr<QApplication> owned;
};
ApplicationEnvironment* const environment =
    static_cast<ApplicationEnvironment*>(::testing::AddGlobalTestEnvironment(new ApplicationEnvironment));

QApplication& application() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    environment->owned = std::make_unique<QApplication>(argc, argv);
    return *environment->owned;
}

// A diagram that draws a red square in its middle and remembers the sizes it was asked for.
struct FakeDiagram {
    void operator()(Canvas& canvas, OutputMode mode, int width, int height) {
        calls.push_back({mode, width, height});
        sizes->width = width, sizes->height = height;  // as every Draw does
        const auto pass = begin_pass(canvas, mode, width, height);
        draw_sample_symbol(canvas, pass->at(500, 500),
                           {.radius = pass->px(100), .sides = 4, .opaque = true, .fill = {255, 0, 0}});
    }
    struct Call {
        OutputMode mode;
        int width, height;
    };
    DrawingSizes* sizes;
    std::vector<Call> calls;
};

class ImageExport : public ::testing::Test {
protected:
    ImageExport() {
        sizes.width = sizes.height = 800;
        sizes.save();
        catalogue.load_lines({"x"}, true);
        window.register_drawing("Piper", std::ref(diagram));
        window.set_clipboard_writer([this](const RecordedPicture& p) { copied = std::make_unique<RecordedPicture>(p); });
    }

    QApplication& app = application();  // before any widget
    TempDir dir;
    DrawingSizes sizes = DrawingSizes::for_screen(1000);
    MessageCatalogue catalogue;
    SettingsFile settings{dir.path() / "~quelvanes.~prm"};
    ScriptedDialogs dialogs;
    FakeDiagram diagram{&sizes, {}};
    ImageExportWindow window{sizes, catalogue, settings, dialogs};
    std::unique_ptr<RecordedPicture> copied;
};

TEST_F(ImageExport, OpeningRunsAScreenPreviewAndPutsTheDrawingSizeBack) {
    window.open_for("Piper", OutputMode::file);
    ASSERT_EQ(diagram.calls.size(), 1u);
    EXPECT_EQ(diagram.calls[0].mode, OutputMode::screen);
    EXPECT_EQ(diagram.calls[0].width, 1502);
    EXPECT_EQ(sizes.width, 800);  // (W, H) := (W0, H0) after the pass
    EXPECT_TRUE(window.format_choice_visible());
    const QImage preview = window.preview().toImage();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(QColor(preview.pixel(preview.width() / 2, preview.height() / 2)), QColor(255, 0, 0));
    window.close();
}

TEST_F(ImageExport, ClipboardModeCopiesThePictureAtTheChosenSize) {
    window.open_for("Piper", OutputMode::clipboard);
    EXPECT_FALSE(window.format_choice_visible());
    window.set_size_percent(10);
    window.run_export();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->size(), (Size{150, 150}));
    EXPECT_EQ(diagram.calls.back().mode, OutputMode::clipboard);
    EXPECT_EQ(window.message_line(1).toStdString(), catalogue.message(638));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ImageExport, SavingForcesTheSelectedExtensionAndRemembersTheFolder) {
    struct Case { PictureFormat format; const char* chosen; const char* written; const char* magic; int line; };
    for (const Case& c : {Case{PictureFormat::jpg, "diagram.emf", "diagram.jpg", "\xFF\xD8\xFF", 717},
                          Case{PictureFormat::bmp, "diagram", "diagram.bmp", "BM", 717},
                          Case{PictureFormat::wmf, "d.x.emf", "d.x.wmf", "\xD7\xCD\xC6\x9A", 641},
                          Case{PictureFormat::emf, "e.jpg", "e.emf", "\x01\x00\x00\x00", 641}}) {
        window.open_for("Piper", OutputMode::file);
        window.select_format(c.format);
        std::filesystem::path asked_folder;
        window.set_file_chooser([&](const QString&, const QString& folder, const QString&) {
            asked_folder = folder.toStdString();
            return std::optional(dir.path() / c.chosen);
        });
        window.run_export();
        const auto written = dir.path() / c.written;
        ASSERT_TRUE(std::filesystem::exists(written)) << c.written;
        QFile file(QString::fromStdString(written.string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(4).startsWith(QByteArray(c.magic))) << c.written;
        EXPECT_EQ(window.message_line(1).toStdString(), catalogue.message(c.line));
        EXPECT_EQ(window.message_line(2).toStdString(), written.string());
        EXPECT_EQ(settings.read_setting("rep_image", ""), dir.path().string());
        if (c.format != PictureFormat::jpg) {
            EXPECT_EQ(asked_folder, dir.path());  // the folder of the last save
        }
        if (c.format == PictureFormat::jpg || c.format == PictureFormat::bmp) {
            EXPECT_EQ(QImage(QString::fromStdString(written.string())).size(), QSize(1502, 1502));
        }
    }
}

TEST_F(ImageExport, CancellingTheSaveDialogWritesNothing) {
    settings.write_setting("rep_image", "/somewhere");
    window.open_for("Piper", OutputMode::file);
    window.set_file_chooser([](const QString&, const QString&, const QString&) { return std::nullopt; });
    window.run_export();
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path(), settings.path()) << "nothing but the settings file";
    EXPECT_EQ(settings.read_setting("rep_image", ""), "/somewhere");
}

TEST_F(ImageExport, AFailedWriteSaysSoAndKeepsTheFolderSetting) {
    settings.write_setting("rep_image", "/somewhere");
    window.open_for("Piper", OutputMode::file);
    EXPECT_FALSE(window.save_to(dir.path() / "missing folder" / "d.emf"));
    EXPECT_FALSE(window.message_line(1).isEmpty());
    EXPECT_EQ(settings.read_setting("rep_image", ""), "/somewhere");
}

TEST_F(ImageExport, AnUnknownWindowGetsItsMessageAndAnEmptyPicture) {
    window.open_for("Durov", OutputMode::clipboard);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), "La fiche <Durov> n'existe pas !");
    window.run_export();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->records().empty());
    EXPECT_TRUE(diagram.calls.empty());
}

}  // namespace
}  // namespace quelvane
