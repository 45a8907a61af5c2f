/*
 * Writes a Windows Metafile: every record is its length in 16-bit words, counting its 3 header
 * words, then its function number, then its parameters. The constructor sets the window origin and
 * extent and the text alignment. The write_* calls append drawing and state records, and each pen,
 * brush or font takes a slot in the object table, is selected, and releases the object of its kind
 * that was selected before. finish appends the end record and prefixes the placeable header and
 * the metafile header, whose totals come from the records written. wmf_bytes replays a recorded
 * picture onto the canvas, and write_wmf saves the result atomically.
 */
#include "render/wmf_writer.h"

#include <algorithm>

#include "workspace/text_file.h"

namespace quelvane {

namespace {

enum : std::uint16_t {
    meta_eof = 0x0000, meta_setbkmode = 0x0102, meta_setrop2 = 0x0104, meta_selectobject = 0x012D,
    meta_settextalign = 0x012E, meta_deleteobject = 0x01F0, meta_setbkcolor = 0x0201, meta_settextcolor = 0x0209,
    meta_setwindoworg = 0x020B, meta_setwindowext = 0x020C, meta_lineto = 0x0213, meta_moveto = 0x0214,
    meta_createpenindirect = 0x02FA, meta_createfontindirect = 0x02FB, meta_createbrushindirect = 0x02FC,
    meta_polygon = 0x0324, meta_polyline = 0x0325, meta_ellipse = 0x0418, meta_rectangle = 0x041B,
    meta_textout = 0x0521,
};

// Written as the placeable header's units per inch, so one unit is one pixel at 96 per inch.
constexpr int pixels_per_inch = 96;

std::uint32_t colorref(Rgb c) { return static_cast<std::uint32_t>(colour_integer(c)); }

// Coordinates are 16-bit in this format.
int clamp16(int v) { return std::clamp(v, -32768, 32767); }

}  // namespace

WmfCanvas::WmfCanvas(Size size) : size_{std::max(1, size.width), std::max(1, size.height)} {
    short_record(meta_setwindoworg, {0, 0});
    // The format stores parameters in reverse, y or height first, the same in every record below.
    short_record(meta_setwindowext, {clamp16(size_.height), clamp16(size_.width)});
    short_record(meta_settextalign, {0, 0});  // TA_TOP | TA_LEFT, the reference point not moved
}

void WmfCanvas::begin_record(std::uint16_t function, std::uint32_t words) {
    records_.u32(words);
    records_.u16(function);
    // Kept for the metafile header, which states the largest record's size.
    largest_record_ = std::max(largest_record_, words);
}

void WmfCanvas::short_record(std::uint16_t function, std::initializer_list<int> values) {
    begin_record(function, 3 + static_cast<std::uint32_t>(values.size()));
    for (const int v : values) records_.i16(v);
}

void WmfCanvas::colour_record(std::uint16_t function, Rgb colour) {
    begin_record(function, 5);
    records_.u32(colorref(colour));
}

void WmfCanvas::points_record(std::uint16_t function, std::span<const Point> points) {
    // The point count is a signed 16-bit field, so at most 32767 points go out. The record is 4
    // words plus 2 per point: 3 points make 10 words.
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(points.size(), 32767));
    begin_record(function, 4 + 2 * n);
    records_.i16(static_cast<int>(n));
    for (std::uint32_t i = 0; i < n; ++i) records_.i16(clamp16(points[i].x)), records_.i16(clamp16(points[i].y));
}

// Takes the lowest free slot, or appends one; the table's length is the object count the header
// reports.
int WmfCanvas::take_object_slot() {
    const auto free = std::find(slots_in_use_.begin(), slots_in_use_.end(), false);
    const auto slot = static_cast<int>(free - slots_in_use_.begin());
    if (free == slots_in_use_.end()) slots_in_use_.push_back(true);
    else *free = true;
    return slot;
}

// The new object is selected before the old one of the same kind (0 pen, 1 brush, 2 font) is
// deleted, so that kind always has one selected. The freed slot is reused next; a negative slot
// means none selected yet.
void WmfCanvas::select_and_release(int kind, int slot) {
    short_record(meta_selectobject, {slot});
    if (current_slot_[kind] >= 0) {
        short_record(meta_deleteobject, {current_slot_[kind]});
        slots_in_use_[static_cast<std::size_t>(current_slot_[kind])] = false;
    }
    current_slot_[kind] = slot;
}

void WmfCanvas::write_pen(const Pen& pen) {
    const int slot = take_object_slot();
    // 8 words: header, style, width as a point whose y is 0, and the colour.
    begin_record(meta_createpenindirect, 8);
    std::uint16_t style = 0;
    switch (pen.style) {
    case PenStyle::solid: style = 0; break;
    case PenStyle::dash: style = 1; break;
    case PenStyle::dot: style = 2; break;
    case PenStyle::dash_dot: style = 3; break;
    case PenStyle::dash_dot_dot: style = 4; break;
    case PenStyle::clear: style = 5; break;
    }
    records_.u16(style);
    records_.i16(clamp16(pen.width)), records_.i16(0);
    records_.u32(colorref(pen.colour));
    select_and_release(0, slot);
}

void WmfCanvas::write_brush(const Brush& brush) {
    const int slot = take_object_slot();
    // 7 words: header, style, colour and a hatch of 0.
    begin_record(meta_createbrushindirect, 7);
    records_.u16(brush.style == BrushStyle::solid ? 0 : 1);  // BS_SOLID, BS_NULL
    records_.u32(colorref(brush.colour));
    records_.u16(0);
    select_and_release(1, slot);
}

void WmfCanvas::write_font(const Font& font) {
    const int slot = take_object_slot();
    // The face name is at most 31 Windows-1252 bytes plus a terminator, padded to an even length.
    // "Arial" takes 6 bytes, 3 words, giving a record of 15 words.
    std::string face = windows1252_from_utf8(font.face);
    face.resize(std::min<std::size_t>(face.size(), 31));
    face.push_back('\0');
    if (face.size() % 2) face.push_back('\0');
    begin_record(meta_createfontindirect, 3 + 9 + static_cast<std::uint32_t>(face.size()) / 2);
    // Height, then width 0 and escapement repeated as orientation, then weight 700 or 400 and
    // one-byte italic, underline and strike-out.
    records_.i16(clamp16(font.height));
    records_.i16(0);
    records_.i16(font.escapement);
    records_.i16(font.escapement);
    records_.i16(font.bold ? 700 : 400);
    records_.u8(font.italic ? 1 : 0), records_.u8(0), records_.u8(0);
    records_.u8(0);  // ANSI_CHARSET
    records_.u8(4);  // OUT_TT_PRECIS
    records_.u8(0);
    records_.u8(2);  // PROOF_QUALITY
    records_.u8(0);
    records_.raw(face);
    select_and_release(2, slot);
}

void WmfCanvas::write_raster_operation(PenMode mode) {
    // ROP2 codes: 9 mask pen, 7 xor pen, 13 copy pen for every other mode.
    const int r2 = mode == PenMode::mask ? 9 : mode == PenMode::xor_pen ? 7 : 13;
    short_record(meta_setrop2, {r2, 0});
}

void WmfCanvas::write_text_colour(Rgb colour) { colour_record(meta_settextcolor, colour); }

void WmfCanvas::write_background(bool opaque, Rgb colour) {
    // Mode 2 is opaque and 1 transparent; the background colour is written only when opaque.
    short_record(meta_setbkmode, {opaque ? 2 : 1, 0});
    if (opaque) colour_record(meta_setbkcolor, colour);
}

void WmfCanvas::write_move_to(Point p) { short_record(meta_moveto, {clamp16(p.y), clamp16(p.x)}); }
void WmfCanvas::write_line_to(Point p) { short_record(meta_lineto, {clamp16(p.y), clamp16(p.x)}); }

// Bottom, right, top, left: reversed like the other parameters.
void WmfCanvas::write_rectangle(Point a, Point b) {
    short_record(meta_rectangle, {clamp16(b.y), clamp16(b.x), clamp16(a.y), clamp16(a.x)});
}

void WmfCanvas::write_ellipse(Point a, Point b) {
    short_record(meta_ellipse, {clamp16(b.y), clamp16(b.x), clamp16(a.y), clamp16(a.x)});
}

void WmfCanvas::write_polygon(std::span<const Point> points) { points_record(meta_polygon, points); }
void WmfCanvas::write_polyline(std::span<const Point> points) { points_record(meta_polyline, points); }

void WmfCanvas::write_text(Point at, std::string_view text) {
    // The length field holds the bytes before padding. "abc" pads to 4 bytes, so 3 + 1 + 2 + 2
    // makes 8 words.
    std::string bytes = windows1252_from_utf8(text);
    bytes.resize(std::min<std::size_t>(bytes.size(), 32767));
    const auto length = static_cast<int>(bytes.size());
    if (bytes.size() % 2) bytes.push_back('\0');
    begin_record(meta_textout, 3 + 1 + static_cast<std::uint32_t>(bytes.size()) / 2 + 2);
    records_.i16(length);
    records_.raw(bytes);
    records_.i16(clamp16(at.y));
    records_.i16(clamp16(at.x));
}

std::string WmfCanvas::finish() {
    short_record(meta_eof, {});
    ByteBuffer file;
    // Placeable header: key, no handle, bounding box, units per inch, reserved, checksum.
    file.u32(0x9AC6CDD7);
    file.u16(0);
    file.i16(0), file.i16(0), file.i16(clamp16(size_.width)), file.i16(clamp16(size_.height));
    file.u16(pixels_per_inch);
    file.u32(0);
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(file.bytes()[i]) |
                                               (static_cast<unsigned char>(file.bytes()[i + 1]) << 8));
    file.u16(checksum);
    // Metafile header: in memory, 9 words, version 3.0, sizes in words.
    file.u16(1);
    file.u16(9);
    file.u16(0x0300);
    file.u32(static_cast<std::uint32_t>(9 + records_.size() / 2));
    file.u16(static_cast<std::uint16_t>(slots_in_use_.size()));
    file.u32(largest_record_);
    file.u16(0);
    file.raw(records_.bytes());
    return file.bytes();
}

std::string wmf_bytes(const RecordedPicture& picture) {
    WmfCanvas canvas(picture.size());
    picture.replay(canvas);
    return canvas.finish();
}

bool write_wmf(const RecordedPicture& picture, const std::filesystem::path& path) {
    return write_file_atomically(path, wmf_bytes(picture));
}

}  // namespace quelvane
