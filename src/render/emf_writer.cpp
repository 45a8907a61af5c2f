/*
 * EmfCanvas turns the drawing calls that a recorded picture replays into EMF records, each
 * appended to `out_` through `begin_record`, which also counts it. The constructor writes the
 * header with zeros where the file size and record count go, plus one text-alignment record.
 * `finish` appends the end record and patches those two header fields, so the order is: construct,
 * replay, then `finish` once. Pens, brushes and fonts are created into per-kind object-table
 * slots, and `current_slot_` remembers which slot each kind has selected, so that the previous
 * object can be deleted after the new one is selected.
 */
#include "render/emf_writer.h"

#include <QString>
#include <algorithm>

#include "workspace/text_file.h"

namespace quelvane {

namespace {

// Record types.
enum : std::uint32_t {
    emr_header = 1, emr_polygon = 3, emr_polyline = 4, emr_eof = 14, emr_setbkmode = 18, emr_setrop2 = 20,
    emr_settextalign = 22, emr_settextcolor = 24, emr_setbkcolor = 25, emr_movetoex = 27,
    emr_selectobject = 37, emr_createpen = 38, emr_createbrushindirect = 39, emr_deleteobject = 40,
    emr_ellipse = 42, emr_rectangle = 43, emr_lineto = 54, emr_extcreatefontindirectw = 82,
    emr_exttextoutw = 84,
};

constexpr std::uint32_t header_size = 108;
constexpr int pixels_per_inch = 96;
// Kind k uses slots 1 + 2k and 2 + 2k: pens 1 and 2, brushes 3 and 4, fonts 5 and 6. The header's
// handle count of 7 also covers the reserved slot 0.
constexpr int object_kinds = 3;  // pen, brush, font: slots 1..6
constexpr std::uint16_t handle_count = 1 + 2 * object_kinds;

std::uint32_t colorref(Rgb c) { return static_cast<std::uint32_t>(colour_integer(c)); }

// Any mode not listed falls back to the copy pen.
std::uint32_t rop2(PenMode mode) {
    switch (mode) {
    case PenMode::copy: return 13;    // R2_COPYPEN
    case PenMode::mask: return 9;     // R2_MASKPEN
    case PenMode::xor_pen: return 7;  // R2_XORPEN
    }
    return 13;
}

std::uint32_t pen_style(PenStyle style) {
    switch (style) {
    case PenStyle::solid: return 0;
    case PenStyle::dash: return 1;
    case PenStyle::dot: return 2;
    case PenStyle::dash_dot: return 3;
    case PenStyle::dash_dot_dot: return 4;
    case PenStyle::clear: return 5;
    }
    return 0;
}

// Converted through Qt, so characters outside the BMP become two UTF-16 units.
std::u16string utf16(std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return s.toStdU16String();
}

// One UTF-16 unit as UTF-8; half a surrogate pair alone is "?", as Qt converts it.
std::string utf8(char16_t c) {
    // Non-ASCII units below 0x800 take two bytes (é, U+00E9, becomes C3 A9), and the rest take
    // three.
    if (c >= 0xD800 && c < 0xE000) c = u'?';
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

// Truncating integer division: 100 pixels give 254000 / 96 = 2645 hundredths.
int hundredths_of_mm(int pixels) { return pixels * 2540 / pixels_per_inch; }

}  // namespace

EmfCanvas::EmfCanvas(Size size, std::string_view description) {
    const std::u16string text = utf16(description);
    // The description is the application name and the picture title, each ended by a zero, then
    // a final zero.
    const std::uint32_t characters = static_cast<std::uint32_t>(text.size()) + 3;
    const std::uint32_t text_bytes = (characters * 2 + 3) / 4 * 4;
    // Sizes of zero or below are raised to 1, so the inclusive bounds w - 1 and h - 1 never go
    // negative.
    const int w = std::max(1, size.width), h = std::max(1, size.height);

    begin_record(emr_header, header_size + text_bytes);
    out_.i32(0), out_.i32(0), out_.i32(w - 1), out_.i32(h - 1);  // bounds, inclusive
    out_.i32(0), out_.i32(0), out_.i32(hundredths_of_mm(w) - 1), out_.i32(hundredths_of_mm(h) - 1);  // frame
    out_.u32(0x464D4520);  // " EMF"
    out_.u32(0x00010000);
    // The fields written so far take 8 + 16 + 16 + 4 + 4 = 48 bytes, which is why `finish` patches
    // offsets 48 and 52.
    out_.u32(0);  // bytes, filled in by finish()
    out_.u32(0);  // records, filled in by finish()
    out_.u16(handle_count);
    out_.u16(0);
    // The description starts right after the 108 header bytes, which is the offset written next.
    out_.u32(characters);
    out_.u32(header_size);
    out_.u32(0);                      // palette entries
    out_.i32(w), out_.i32(h);         // reference device in pixels
    out_.i32(hundredths_of_mm(w) / 100), out_.i32(hundredths_of_mm(h) / 100);  // and in millimetres
    out_.u32(0), out_.u32(0), out_.u32(0);                                       // no pixel format, no OpenGL
    out_.i32(hundredths_of_mm(w) * 10), out_.i32(hundredths_of_mm(h) * 10);     // micrometres
    // The three zeros after the text match the + 3 counted above. Since 108 is a multiple of four,
    // `pad_to` ends exactly at `text_bytes`.
    for (const char16_t c : text) out_.u16(c);
    out_.u16(0);
    out_.u16(0);  // an empty title
    out_.u16(0);
    out_.pad_to(4);

    one_value_record(emr_settextalign, 0);  // TA_TOP | TA_LEFT, the reference point not moved
}

// `size` must equal the bytes the caller writes for the record, type and size words included, or
// every later record is misplaced.
void EmfCanvas::begin_record(std::uint32_t type, std::uint32_t size) {
    out_.u32(type);
    out_.u32(size);
    ++records_;
}

// 12 bytes: type, size and the one value.
void EmfCanvas::one_value_record(std::uint32_t type, std::uint32_t value) {
    begin_record(type, 12);
    out_.u32(value);
}

// 24 bytes: type, size and four coordinates.
void EmfCanvas::box_record(std::uint32_t type, Point a, Point b) {
    begin_record(type, 24);
    out_.i32(a.x), out_.i32(a.y), out_.i32(b.x), out_.i32(b.y);
}

// 28 bytes (type, size, a 16-byte bounding box, the count) plus 8 per point. `points` must hold at
// least one point, because the box starts from the first one.
void EmfCanvas::points_record(std::uint32_t type, std::span<const Point> points) {
    const auto n = static_cast<std::uint32_t>(points.size());
    begin_record(type, 28 + 8 * n);
    int left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const Point p : points) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    out_.i32(left), out_.i32(top), out_.i32(right), out_.i32(bottom);
    out_.u32(n);
    for (const Point p : points) out_.i32(p.x), out_.i32(p.y);
}

// Returns the kind's other slot. With nothing selected yet (0) or the second slot selected, it
// gives the first: a pen goes 1, 2, 1, and so on.
std::uint32_t EmfCanvas::next_slot(int kind) {
    const std::uint32_t first = 1 + 2 * static_cast<std::uint32_t>(kind);
    return current_slot_[kind] == first ? first + 1 : first;
}

void EmfCanvas::select_and_release(int kind, std::uint32_t slot) {
    one_value_record(emr_selectobject, slot);
    // The first object of a kind has no predecessor, so nothing is deleted.
    if (current_slot_[kind] != 0) one_value_record(emr_deleteobject, current_slot_[kind]);
    current_slot_[kind] = slot;
}

void EmfCanvas::write_pen(const Pen& pen) {
    const std::uint32_t slot = next_slot(0);
    // 28 bytes: type, size, slot, style, the width as a point with y = 0, and the colour.
    begin_record(emr_createpen, 28);
    out_.u32(slot);
    out_.u32(pen_style(pen.style));
    out_.i32(pen.width), out_.i32(0);
    out_.u32(colorref(pen.colour));
    select_and_release(0, slot);
}

void EmfCanvas::write_brush(const Brush& brush) {
    const std::uint32_t slot = next_slot(1);
    begin_record(emr_createbrushindirect, 24);
    out_.u32(slot);
    out_.u32(brush.style == BrushStyle::solid ? 0 : 1);  // BS_SOLID, BS_NULL
    out_.u32(colorref(brush.colour));
    // Hatch, unused by these two styles.
    out_.u32(0);
    select_and_release(1, slot);
}

void EmfCanvas::write_font(const Font& font) {
    const std::uint32_t slot = next_slot(2);
    // The LOGFONTW part: five 32-bit fields (20 bytes), eight single bytes (8) and a 32-unit face
    // name (64), so 92.
    begin_record(emr_extcreatefontindirectw, 12 + 92);
    out_.u32(slot);
    out_.i32(font.height);  // positive: the cell height
    out_.i32(0);
    out_.i32(font.escapement);
    out_.i32(font.escapement);  // orientation follows the escapement, as the compatible graphics mode does
    out_.i32(font.bold ? 700 : 400);
    out_.u8(font.italic ? 1 : 0), out_.u8(0), out_.u8(0);
    out_.u8(0);  // ANSI_CHARSET
    out_.u8(4);  // OUT_TT_PRECIS
    out_.u8(0);
    out_.u8(2);  // PROOF_QUALITY
    out_.u8(0);
    std::u16string face = utf16(font.face);
    // Longer names are cut to 31 units and shorter ones filled with zeros; the zero after them
    // makes the 32 units.
    face.resize(31);
    for (const char16_t c : face) out_.u16(c);
    out_.u16(0);
    select_and_release(2, slot);
}

void EmfCanvas::write_raster_operation(PenMode mode) { one_value_record(emr_setrop2, rop2(mode)); }

void EmfCanvas::write_text_colour(Rgb colour) { one_value_record(emr_settextcolor, colorref(colour)); }

void EmfCanvas::write_background(bool opaque, Rgb colour) {
    // 2 is OPAQUE and 1 TRANSPARENT; a background colour is written only when opaque.
    one_value_record(emr_setbkmode, opaque ? 2 : 1);
    if (opaque) one_value_record(emr_setbkcolor, colorref(colour));
}

void EmfCanvas::write_move_to(Point p) {
    // 16 bytes: type, size and the point.
    begin_record(emr_movetoex, 16);
    out_.i32(p.x), out_.i32(p.y);
}

void EmfCanvas::write_line_to(Point p) {
    begin_record(emr_lineto, 16);
    out_.i32(p.x), out_.i32(p.y);
}

void EmfCanvas::write_rectangle(Point a, Point b) { box_record(emr_rectangle, a, b); }
void EmfCanvas::write_ellipse(Point a, Point b) { box_record(emr_ellipse, a, b); }
void EmfCanvas::write_polygon(std::span<const Point> points) { points_record(emr_polygon, points); }
void EmfCanvas::write_polyline(std::span<const Point> points) { points_record(emr_polyline, points); }

void EmfCanvas::write_text(Point at, std::string_view text) {
    const std::u16string chars = utf16(text);
    const auto n = static_cast<std::uint32_t>(chars.size());
    // 76 bytes: type, size, bounds (16), the graphics mode, two scales (8), then the reference
    // point, count, string offset, options, rectangle (16) and advances offset of the text part.
    const std::uint32_t string_offset = 76;
    // The string is padded to four bytes and the advances follow it. For "Ab": 4 string bytes,
    // advances at 80, record size 80 + 8 = 88.
    const std::uint32_t string_bytes = (2 * n + 3) / 4 * 4;
    const std::uint32_t dx_offset = string_offset + string_bytes;
    const Size extent = text_extent(text);

    begin_record(emr_exttextoutw, dx_offset + 4 * n);
    // The bounds come from the same measured extent that placed the text.
    out_.i32(at.x), out_.i32(at.y), out_.i32(at.x + extent.width), out_.i32(at.y + extent.height);
    out_.u32(1);  // GM_COMPATIBLE
    out_.f32(0), out_.f32(0);
    out_.i32(at.x), out_.i32(at.y);
    out_.u32(n);
    out_.u32(string_offset);
    out_.u32(0);  // no options: the background follows the background mode
    out_.i32(0), out_.i32(0), out_.i32(-1), out_.i32(-1);
    out_.u32(dx_offset);
    for (const char16_t c : chars) out_.u16(c);
    out_.pad_to(4);
    // Advances per character from the same measure that placed the text.
    for (const char16_t c : chars)
        out_.u32(static_cast<std::uint32_t>(metrics().extent(font(), utf8(c)).width));
}

// 20 bytes: type, size, palette count, palette offset and the size repeated. `records_` already
// counts this record when it is patched in.
std::string EmfCanvas::finish() {
    begin_record(emr_eof, 20);
    out_.u32(0);   // palette entries
    out_.u32(16);  // offset of the (absent) palette
    out_.u32(20);  // this record's size again
    out_.patch_u32(48, static_cast<std::uint32_t>(out_.size()));
    out_.patch_u32(52, records_);
    return out_.bytes();
}

std::string emf_bytes(const RecordedPicture& picture) {
    // The header is sized from the picture, then every recorded call is replayed into it before
    // closing.
    EmfCanvas canvas(picture.size(), "Quelvane");
    picture.replay(canvas);
    return canvas.finish();
}

bool write_emf(const RecordedPicture& picture, const std::filesystem::path& path) {
    // False when the file cannot be written; the bytes are built in full first.
    return write_file_atomically(path, emf_bytes(picture));
}

}  // namespace quelvane
