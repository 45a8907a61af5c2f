/*
 * Writes a recorded picture to a file through save_picture_as, which chooses the format from the
 * file name, and turns the outcome into a reason or nothing. write_picture_file first creates an
 * offscreen Qt application when none is running and keeps it until the save returns;
 * save_picture_file expects one to be running already.
 */
#include "cli/picture_writer.h"

#include "render/picture_files.h"

// Last: Qt's "slots" keyword macro would break the engine headers that use the word.
#include <QGuiApplication>

namespace quelvane::cli {

std::optional<std::string> write_picture_file(const RecordedPicture& picture, const std::filesystem::path& path) {
    // Stays empty when an application already exists; one created here is destroyed when the
    // function returns, after the save.
    std::unique_ptr<QGuiApplication> application;
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quelvane-cli";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    return save_picture_file(picture, path);
}

std::optional<std::string> save_picture_file(const RecordedPicture& picture, const std::filesystem::path& path) {
    // not_written leaves the switch and reaches the final "cannot write" message.
    switch (save_picture_as(picture, path)) {
    case PictureSaving::written: return std::nullopt;
    case PictureSaving::unknown_format:
        return "unknown picture format: " + path.filename().string() + " (emf, wmf, bmp, jpg, png, svg, pdf)";
    case PictureSaving::not_written: break;
    }
    return "cannot write " + path.string();
}

}  // namespace quelvane::cli
