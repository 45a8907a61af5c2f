#include "render/raster_stamps.h"

namespace quelvane {

namespace {

// Enough for every group symbol of every diagram; beyond it the shapes are not repeating.
constexpr std::size_t most_stamps = 1024;

}  // namespace

const QImage& RasterStamps::stamp(const std::string& key, QSize size, PenMode mode,
                                  const std::function<void(QPainter&)>& draw) {
    if (const auto found = stamps_.find(key); found != stamps_.end()) return found->second;
    if (stamps_.size() >= most_stamps) stamps_.clear();

    QImage image(size, mode == PenMode::copy ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(mode == PenMode::copy ? Qt::transparent : mode == PenMode::mask ? Qt::white : Qt::black);
    QPainter painter(&image);
    if (mode == PenMode::mask) painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    if (mode == PenMode::xor_pen) painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    draw(painter);
    painter.end();
    return stamps_.emplace(key, std::move(image)).first->second;
}

}  // namespace quelvane
