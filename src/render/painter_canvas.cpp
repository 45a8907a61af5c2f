#include "render/painter_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QString>
#include <cmath>

namespace quelvane {

namespace {

QColor qt_colour(Rgb c) { return QColor(c.r, c.g, c.b); }

Qt::PenStyle qt_style(PenStyle style) {
    switch (style) {
    case PenStyle::solid: return Qt::SolidLine;
    case PenStyle::dash: return Qt::DashLine;
    case PenStyle::dot: return Qt::DotLine;
    case PenStyle::dash_dot: return Qt::DashDotLine;
    case PenStyle::clear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QPainter::CompositionMode raster_operation(PenMode mode) {
    switch (mode) {
    case PenMode::copy: return QPainter::CompositionMode_SourceOver;
    case PenMode::mask: return QPainter::RasterOp_SourceAndDestination;
    case PenMode::xor_pen: return QPainter::RasterOp_SourceXorDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

QPolygon qt_polygon(std::span<const Point> points) {
    QPolygon polygon(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    return polygon;
}

// The box of a shape drawn from (x1, y1) to (x2, y2), right and bottom excluded.
QRect shape_box(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized(); }

}  // namespace

QFont qt_font(const Font& font) {
    QFont q(QString::fromStdString(font.face));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    const int height = std::max(1, font.height);
    q.setPixelSize(height);
    // Qt sizes a font by its em; the layouts give the whole line height.
    const int line = QFontMetrics(q).height();
    if (line > 0 && line != height)
        q.setPixelSize(std::max(1, static_cast<int>(std::lround(double(height) * height / line))));
    return q;
}

PainterCanvas::PainterCanvas(QPainter& painter, Target target)
    : painter_(painter), target_(target), qfont_(qt_font(font_)) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, target == Target::vector);
}

void PainterCanvas::set_font(const Font& font) {
    const bool same_face = font.face == font_.face && font.height == font_.height && font.bold == font_.bold &&
                           font.italic == font_.italic;
    font_ = font;
    if (!same_face) qfont_ = qt_font(font);
}

bool PainterCanvas::prepare_shape(bool filled) {
    bool pen_shows = pen_.style != PenStyle::clear;
    bool brush_shows = filled && brush_.style == BrushStyle::solid;
    if (target_ == Target::raster) {
        painter_.setCompositionMode(raster_operation(pen_.mode));
    } else {
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (pen_.mode == PenMode::mask) {
            pen_shows = pen_shows && pen_.colour != white;
            brush_shows = brush_shows && brush_.colour != white;
        }
    }
    if (pen_shows) {
        QPen pen(qt_colour(pen_.colour), std::max(1, pen_.width), qt_style(pen_.style));
        const bool wide = pen_.width > 1;
        pen.setCapStyle(wide ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(wide ? Qt::RoundJoin : Qt::MiterJoin);
        painter_.setPen(pen);
    } else {
        painter_.setPen(Qt::NoPen);
    }
    painter_.setBrush(brush_shows ? QBrush(qt_colour(brush_.colour)) : QBrush(Qt::NoBrush));
    return pen_shows || brush_shows;
}

void PainterCanvas::line_to(int x, int y) {
    if (prepare_shape(false)) painter_.drawLine(position_.x, position_.y, x, y);
    position_ = {x, y};
}

void PainterCanvas::fill_rect(int x1, int y1, int x2, int y2) {
    // Filling a rectangle ignores the pen and its raster operation.
    if (brush_.style == BrushStyle::clear) return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized(), qt_colour(brush_.colour));
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
    if (prepare_shape(true)) painter_.drawRect(shape_box(x1, y1, x2, y2));
}

void PainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    if (prepare_shape(true)) painter_.drawEllipse(shape_box(x1, y1, x2, y2));
}

void PainterCanvas::polygon(std::span<const Point> points) {
    if (points.size() >= 2 && prepare_shape(true)) painter_.drawPolygon(qt_polygon(points), Qt::OddEvenFill);
}

void PainterCanvas::polyline(std::span<const Point> points) {
    if (points.size() >= 2 && prepare_shape(false)) painter_.drawPolyline(qt_polygon(points));
    if (!points.empty()) position_ = points.back();
}

void PainterCanvas::text_out(int x, int y, std::string_view text) {
    if (text.empty()) return;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(qfont_);
    painter_.save();
    // Text is not subject to the pen's raster operation.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.translate(x, y);
    if (font_.escapement != 0) painter_.rotate(-font_.escapement / 10.0);
    if (brush_.style == BrushStyle::solid)
        painter_.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()), qt_colour(brush_.colour));
    painter_.setFont(qfont_);
    painter_.setPen(qt_colour(font_.colour));
    painter_.drawText(0, metrics.ascent(), s);
    painter_.restore();
}

Size PainterCanvas::text_extent(std::string_view text) const {
    const QFontMetrics metrics(qfont_);
    return {metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
            metrics.height()};
}

ImageSurface::ImageSurface(Size size)
    : image(std::max(1, size.width), std::max(1, size.height), QImage::Format_RGB32) {
    image.fill(Qt::white);
    painter.begin(&image);
}

ImageCanvas::ImageCanvas(Size size) : ImageSurface(size), PainterCanvas(ImageSurface::painter, Target::raster) {}

std::optional<Rgb> ImageCanvas::pixel(int x, int y) const {
    if (!image.valid(x, y)) return std::nullopt;
    const QRgb p = image.pixel(x, y);
    return Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
               static_cast<std::uint8_t>(qBlue(p))};
}

QImage ImageCanvas::take_image() {
    if (painter.isActive()) painter.end();
    return std::move(image);
}

}  // namespace quelvane
