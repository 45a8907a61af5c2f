/*
 * Replays canvas calls on a QPainter and caches the painter's pen, brush and composition mode so
 * that like shapes set nothing again. On a raster image whose pixels may be written directly,
 * straight and thin lines, fills, small repeated filled shapes and unturned text on a solid brush
 * go to direct pixel routines and stamp caches. Other cases go through prepare_shape and ordinary
 * QPainter calls. Stamps are keyed by style and geometry bytes, and fonts by face_key, so a QFont
 * is rebuilt only when the face changes. ImageCanvas couples such a canvas to its own RGB32 image.
 */
#include "render/painter_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cmath>

#include "render/raster_lines.h"

namespace quelvane {

namespace {

QColor qt_colour(Rgb c) { return QColor(c.r, c.g, c.b); }

// The trailing return covers a value outside the enumerators.
Qt::PenStyle qt_style(PenStyle style) {
    switch (style) {
    case PenStyle::solid: return Qt::SolidLine;
    case PenStyle::dash: return Qt::DashLine;
    case PenStyle::dot: return Qt::DotLine;
    case PenStyle::dash_dot: return Qt::DashDotLine;
    case PenStyle::dash_dot_dot: return Qt::DashDotDotLine;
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

QPen qt_pen(const Pen& pen) {
    if (pen.style == PenStyle::clear) return QPen(Qt::NoPen);
    // Widths below 1 stroke as 1, and only pens wider than one pixel get square caps.
    QPen q(qt_colour(pen.colour), std::max(1, pen.width), qt_style(pen.style));
    // Square ends and mitred corners: round ones cost the stroker several times more on the
    // thousands of small symbols a diagram draws, for a difference of a pixel or two.
    q.setCapStyle(pen.width > 1 ? Qt::SquareCap : Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    return q;
}

QBrush qt_brush(const Brush& brush) {
    return brush.style == BrushStyle::solid ? QBrush(qt_colour(brush.colour)) : QBrush(Qt::NoBrush);
}

// Shapes larger than this are drawn directly: a stamp would not be reused.
constexpr int largest_stamp = 96;

template <class T>
void append_bytes(std::string& key, const T& value) {
    // Appends the value's raw bytes, so two keys match only when the appended values hold the same
    // bytes.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void append_style(std::string& key, const Pen& pen, const Brush& brush) {
    // Pen colour, width, style and mode, then brush colour and style, in a fixed order so that
    // equal styles give equal bytes.
    append_bytes(key, pen.colour), append_bytes(key, pen.width), append_bytes(key, pen.style);
    append_bytes(key, pen.mode), append_bytes(key, brush.colour), append_bytes(key, brush.style);
}

void box_geometry(std::string& key, char kind, const QRect& box) {
    // assign, not append: the kind letter restarts the reused string. Only width and height enter,
    // so the same box at any position shares one stamp.
    key.assign(1, kind);
    append_bytes(key, box.width()), append_bytes(key, box.height());
}

// The box of the vertices, as QPolygon::boundingRect gives it.
QRect vertices_box(std::span<const Point> points) {
    // Requires at least one point; polygon passes two or more.
    int left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const Point p : points) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // A QRect built from two corners includes both, so its width is right - left + 1.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QPolygon qt_polygon(std::span<const Point> points) {
    QPolygon polygon(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    return polygon;
}

// The box of a shape drawn from (x1, y1) to (x2, y2), right and bottom excluded.
QRect shape_box(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized(); }

}  // namespace

std::string face_key(const Font& font) {
    std::string key = font.face;
    // The NUL ends the face name, so the face cannot run into the height bytes.
    key.push_back('\0');
    append_bytes(key, font.height), append_bytes(key, font.bold), append_bytes(key, font.italic);
    return key;
}

QFont qt_font(const Font& font) {
    QFont q(QString::fromStdString(font.face));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    const int height = std::max(1, font.height);
    q.setPixelSize(height);
    // Qt sizes a font by its em; the layouts give the whole line height.
    const int line = QFontMetrics(q).height();
    // Example: height 20 with a Qt line height of 24 is reset to lround(20 * 20 / 24) = 17 pixels,
    // bringing the line back near 20; the correction is made once.
    if (line > 0 && line != height)
        q.setPixelSize(std::max(1, static_cast<int>(std::lround(double(height) * height / line))));
    return q;
}

PainterCanvas::PainterCanvas(QPainter& painter, Target target)
    : painter_(painter), target_(target), font_key_(face_key(font_)) {
    // Shapes are never antialiased; text is smoothed only on vector targets.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, target == Target::vector);
}

void PainterCanvas::set_font(const Font& font) {
    const bool same = same_face(font, font_);
    font_ = font;
    // When same_face holds, the built QFont and the key are kept. Otherwise the QFont is dropped
    // so that qfont() rebuilds it lazily, and the key is recomputed now.
    if (same) return;
    qfont_.reset();
    font_key_ = face_key(font);
}

const QFont& PainterCanvas::qfont() const {
    if (!qfont_) qfont_ = qt_font(font_);
    return *qfont_;
}

QImage* PainterCanvas::direct_raster() const {
    if (target_ != Target::raster) return nullptr;
    QPaintDevice* device = painter_.device();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    // A detached image shares its pixels with no other QImage, so writing them changes no copy.
    if (image->format() != QImage::Format_RGB32 || !image->isDetached()) return nullptr;
    // A clip or transform sends the call back to the painter, which honours them; the direct
    // routines work in device pixels.
    if (painter_.hasClipping() || painter_.worldTransform().type() != QTransform::TxNone) return nullptr;
    return image;
}

void PainterCanvas::use_composition(QPainter::CompositionMode mode) {
    if (painter_mode_ == mode) return;
    painter_.setCompositionMode(mode);
    painter_mode_ = mode;
}

bool PainterCanvas::prepare_shape(bool filled) {
    Pen pen = pen_;
    // An unfilled shape gets a clear brush, so lines and polylines never fill.
    Brush brush = filled ? brush_ : Brush{white, BrushStyle::clear};
    if (target_ == Target::raster) {
        use_composition(raster_operation(pen_.mode));
    } else {
        use_composition(QPainter::CompositionMode_SourceOver);
        // Example: a white brush under mask on a PDF becomes clear, so the page shows through.
        if (pen_.mode == PenMode::mask) {
            if (pen.colour == white) pen.style = PenStyle::clear;
            if (brush.colour == white) brush.style = BrushStyle::clear;
        }
    }
    // Compared in the canvas's own types, so a QPen or QBrush is built only when the style
    // changes.
    if (painter_pen_ != pen) {
        painter_.setPen(qt_pen(pen));
        painter_pen_ = pen;
    }
    if (painter_brush_ != brush) {
        painter_.setBrush(qt_brush(brush));
        painter_brush_ = brush;
    }
    // False when neither pen nor brush would paint, such as a line under a clear pen; the caller
    // then skips the draw.
    return pen.style != PenStyle::clear || brush.style == BrushStyle::solid;
}

void PainterCanvas::line_to(int x, int y) {
    const Point from = position_;
    position_ = {x, y};
    // Grid lines and axes: the long straight one-pixel lines of every diagram.
    const bool straight = from.x == x || from.y == y;
    // Only solid pens one pixel wide or less take this path, and only for horizontal or vertical
    // lines.
    if (QImage* raster = straight && pen_.style == PenStyle::solid && pen_.width <= 1 ? direct_raster() : nullptr)
        return straight_line(*raster, QPoint(from.x, from.y), QPoint(x, y), qt_colour(pen_.colour).rgb(), pen_.mode);
    // Slanted and dashed thin lines: the styled curves of the Schoeller lines, by thousands.
    if (QImage* raster = pen_.style != PenStyle::clear && pen_.width <= 1 ? direct_raster() : nullptr;
        raster && thin_line(*raster, QPoint(from.x, from.y), QPoint(x, y), qt_colour(pen_.colour).rgb(), pen_.mode,
                            pen_.style))
        return;
    if (prepare_shape(false)) painter_.drawLine(from.x, from.y, x, y);
}

void PainterCanvas::fill_rect(int x1, int y1, int x2, int y2) {
    // Filling a rectangle ignores the pen and its raster operation.
    if (brush_.style == BrushStyle::clear) return;
    // x2 and y2 are excluded: fill_rect(0, 0, 10, 10) fills (0, 0) to (9, 9). normalized swaps
    // reversed corners.
    const QRect box = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized();
    if (QImage* raster = direct_raster()) return fill_raster(*raster, box, qt_colour(brush_.colour).rgb());
    use_composition(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(box, qt_colour(brush_.colour));
}

void PainterCanvas::draw_filled(const QRect& extent, const std::string& geometry,
                                const std::function<void(QPainter&)>& draw) {
    // Only raster targets stamp, and only up to 96 pixels a side; every vector shape and every
    // larger shape is drawn by the painter.
    const bool stamped = target_ == Target::raster && extent.width() <= largest_stamp &&
                         extent.height() <= largest_stamp;
    if (!stamped) {
        if (prepare_shape(true)) draw(painter_);
        return;
    }
    // Checked here because the stamp path bypasses prepare_shape.
    if (pen_.style == PenStyle::clear && brush_.style == BrushStyle::clear) return;
    // Room for the stroke outside the extent: a pen of width 3 gives a margin of 5, so a 10 by 10
    // extent gets a 20 by 20 stamp.
    const int margin = std::max(1, pen_.width) + 2;
    stamp_key_.clear();
    append_style(stamp_key_, pen_, brush_);
    // Style bytes then geometry bytes; position is left out because draw is translated to the
    // stamp's own corner.
    stamp_key_ += geometry;
    const RasterStamp& stamp = stamps_.stamp(
        stamp_key_, extent.size() + QSize(2 * margin, 2 * margin), pen_.mode,
        [&](QPainter& painter) {
            painter.setPen(qt_pen(pen_));
            painter.setBrush(qt_brush(brush_));
            painter.translate(margin - extent.left(), margin - extent.top());
            draw(painter);
        });
    // The stamp's corner lies margin pixels up and left of the extent, adjusted by the offset the
    // stamp reports.
    const QPoint corner = extent.topLeft() - QPoint(margin, margin) + stamp.offset;
    // The direct copy is used only for stamps reporting opaque_or_clear; other stamps are drawn by
    // the painter with the pen's raster operation.
    if (QImage* raster = direct_raster(); raster && stamp.opaque_or_clear)
        return blit_stamp(*raster, corner, stamp, pen_.mode);
    use_composition(raster_operation(pen_.mode));
    painter_.drawImage(corner, stamp.image);
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
    const QRect box = shape_box(x1, y1, x2, y2);
    box_geometry(geometry_, 'r', box);
    draw_filled(box, geometry_, [&](QPainter& painter) { painter.drawRect(box); });
}

void PainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    const QRect box = shape_box(x1, y1, x2, y2);
    box_geometry(geometry_, 'e', box);
    draw_filled(box, geometry_, [&](QPainter& painter) { painter.drawEllipse(box); });
}

void PainterCanvas::polygon(std::span<const Point> points) {
    if (points.size() < 2) return;
    const QRect extent = vertices_box(points);
    geometry_.assign(1, 'p');
    // Vertices are stored relative to their box, so the same polygon moved elsewhere gives the
    // same key.
    for (const Point p : points) append_bytes(geometry_, p.x - extent.left()), append_bytes(geometry_, p.y - extent.top());
    // The Qt polygon only when the shape is drawn, not when its stamp is copied.
    draw_filled(extent, geometry_, [&](QPainter& painter) { painter.drawPolygon(qt_polygon(points), Qt::OddEvenFill); });
}

void PainterCanvas::polyline(std::span<const Point> points) {
    // Polylines are never stamped. The position moves to the last point even when nothing is
    // drawn.
    if (points.size() >= 2 && prepare_shape(false)) painter_.drawPolyline(qt_polygon(points));
    if (!points.empty()) position_ = points.back();
}

void PainterCanvas::text_out(int x, int y, std::string_view text) {
    if (text.empty()) return;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // A text on an opaque box, unturned, is copied from its first drawing (text_stamps.h).
    QImage* raster = font_.escapement == 0 && brush_.style == BrushStyle::solid ? direct_raster() : nullptr;
    if (raster) {
        const TextStamp& stamp =
            session_text_stamps().stamp(font_key_, qfont(), s, qt_colour(font_.colour).rgb(), qt_colour(brush_.colour).rgb());
        // A null box from the text stamps falls through to the painter path.
        if (!stamp.box.isNull()) return blit_text(*raster, QPoint(x, y), stamp);
    }
    const QFontMetrics metrics(qfont());
    // Text is not subject to the pen's raster operation.
    use_composition(QPainter::CompositionMode_SourceOver);
    painter_.save();
    painter_.translate(x, y);
    // Escapement is in tenths of a degree; the minus turns it for Qt, so 900 rotates by -90
    // degrees.
    if (font_.escapement != 0) painter_.rotate(-font_.escapement / 10.0);
    if (brush_.style == BrushStyle::solid)
        painter_.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()), qt_colour(brush_.colour));
    painter_.setFont(qfont());
    painter_.setPen(qt_colour(font_.colour));
    // Drawn at the ascent because (x, y) is the text's top, not its baseline.
    painter_.drawText(0, metrics.ascent(), s);
    painter_.restore();  // the pen and brush of the shapes come back with it
}

Size PainterCanvas::text_extent(std::string_view text) const {
    const QFontMetrics metrics(qfont());
    return {metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
            metrics.height()};
}

ImageSurface::ImageSurface(Size size, bool white)
    : image(std::max(1, size.width), std::max(1, size.height), QImage::Format_RGB32) {
    // Filled directly before the painter begins on the image.
    if (white) fill_raster(image, image.rect(), qRgb(255, 255, 255));
    painter.begin(&image);
}

// ImageSurface is the first base, so its image and painter exist before PainterCanvas takes the
// painter.
ImageCanvas::ImageCanvas(Size size) : ImageSurface(size, true), PainterCanvas(ImageSurface::painter, Target::raster) {}

ImageCanvas::ImageCanvas(Size size, Unpainted)
    : ImageSurface(size, false), PainterCanvas(ImageSurface::painter, Target::raster) {}

std::optional<Rgb> ImageCanvas::pixel(int x, int y) const {
    // Coordinates outside the image give nullopt.
    if (!image.valid(x, y)) return std::nullopt;
    const QRgb p = image.pixel(x, y);
    return Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
               static_cast<std::uint8_t>(qBlue(p))};
}

QImage ImageCanvas::take_image() {
    // The painter is ended first so that nothing is pending on the image moved out; nothing should
    // be drawn afterwards.
    if (painter.isActive()) painter.end();
    return std::move(image);
}

}  // namespace quelvane
