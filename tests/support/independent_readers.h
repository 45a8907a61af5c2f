#pragma once
// Programs that are not ours reading our picture files back into a raster: ImageMagick for the
// bitmaps and SVG, libwmf's wmf2svg and libemf2svg for the metafiles, poppler for PDF. A test
// that needs one skips when it is not installed.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "workspace/groups.h"

namespace quelvane::independent_readers {

// The program's full path, or nothing when it is not installed.
inline std::optional<QString> find_tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(QString::fromUtf8(name));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

// Runs a program and waits; true when it ended with status 0.
inline bool run_tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Converts any picture ImageMagick reads into a PNG and loads it; a null image on failure.
inline QImage decoded_by_imagemagick(const std::filesystem::path& file) {
    const auto convert = find_tool("convert");
    if (!convert) return {};
    const auto png = file.parent_path() / (file.filename().string() + ".decoded.png");
    if (!run_tool(*convert, {QString::fromStdString(file.string()), QString::fromStdString("png:" + png.string())}))
        return {};
    return QImage(QString::fromStdString(png.string()));
}

// The reader each file extension needs besides ImageMagick.
inline const char* reader_of(const std::string& extension) {
    if (extension == ".emf") return "emf2svg-conv";
    if (extension == ".wmf") return "wmf2svg";
    if (extension == ".pdf") return "pdftoppm";
    return "convert";
}

// The file read back by its independent reader, through SVG for the metafiles; `work` holds the
// intermediate files. A null image when a program failed.
inline QImage read_back(const std::filesystem::path& file, const std::string& extension,
                        const std::filesystem::path& work) {
    const auto svg = work / (file.filename().string() + ".via.svg");
    const auto path = [](const std::filesystem::path& p) { return QString::fromStdString(p.string()); };
    if (extension == ".emf") {
        if (!run_tool(*find_tool("emf2svg-conv"), {"-i", path(file), "-o", path(svg)})) return {};
        return decoded_by_imagemagick(svg);
    }
    if (extension == ".wmf") {
        if (!run_tool(*find_tool("wmf2svg"), {"-o", path(svg), path(file)})) return {};
        // wmf2svg copies the metafile's 8-bit text into an SVG that declares UTF-8; an accented
        // letter would make it unreadable, so the text is re-encoded first.
        QFile written(path(svg));
        if (!written.open(QIODevice::ReadOnly)) return {};
        const QByteArray utf8 = QString::fromLatin1(written.readAll()).toUtf8();
        written.close();
        if (!written.open(QIODevice::WriteOnly | QIODevice::Truncate) || written.write(utf8) != utf8.size()) return {};
        written.close();
        return decoded_by_imagemagick(svg);
    }
    if (extension == ".pdf") {
        const auto stem = work / (file.filename().string() + ".page");
        if (!run_tool(*find_tool("pdftoppm"), {"-r", "96", "-png", "-singlefile", path(file), path(stem)})) return {};
        return QImage(QString::fromStdString(stem.string() + ".png"));
    }
    return decoded_by_imagemagick(file);
}

// Whether every channel is within `tolerance` of the expected colour.
inline bool near(QRgb pixel, Rgb expected, int tolerance) {
    return std::abs(qRed(pixel) - expected.r) <= tolerance && std::abs(qGreen(pixel) - expected.g) <= tolerance &&
           std::abs(qBlue(pixel) - expected.b) <= tolerance;
}

}  // namespace quelvane::independent_readers
