#include <gtest/gtest.h>

#include <map>

#include "diagrams/drawing_layer.h"
#include "diagrams/symbols.h"
#include "render/emf_writer.h"
#include "render/wmf_writer.h"
#include "render_fixture.h"

using namespace quelvane;

namespace {

std::uint32_t u32_at(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}
std::uint16_t u16_at(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
std::int32_t i32_at(const std::string& b, std::size_t at) { return static_cast<std::int32_t>(u32_at(b, at)); }

// EMF records as (type, offset), checked to tile the file exactly.
std::vector<std::pair<std::uint32_t, std::size_t>> emf_records(const std::string& b) {
    std::vector<std::pair<std::uint32_t, std::size_t>> records;
    std::size_t at = 0;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = u32_at(b, at + 4);
        EXPECT_EQ(size % 4, 0u) << "record at " << at;
        if (size < 8) break;
        records.emplace_back(u32_at(b, at), at);
        at += size;
    }
    EXPECT_EQ(at, b.size());
    return records;
}

// WMF records after the headers as (function, offset of the first parameter).
std::vector<std::pair<std::uint16_t, std::size_t>> wmf_records(const std::string& b) {
    std::vector<std::pair<std::uint16_t, std::size_t>> records;
    for (std::size_t at = 22 + 18; at + 6 <= b.size();) {
        const std::uint32_t words = u32_at(b, at);
        records.emplace_back(u16_at(b, at + 4), at + 6);
        if (words < 3) break;
        at += 2 * words;
    }
    return records;
}

// A picture that uses every pen mode, a clear brush and a turned text.
RecordedPicture modes_picture() {
    RecordedPicture picture({400, 300});
    begin_pass(picture, OutputMode::file, 400, 300);
    draw_sample_symbol(picture, {100, 100}, {.radius = 20, .sides = 4, .opaque = false, .fill = {255, 255, 0}});
    draw_sample_symbol(picture, {200, 100}, {.radius = 20, .sides = 0, .opaque = true, .fill = {0, 255, 255}});
    picture.set_pen({{0, 255, 255}, 1, PenStyle::solid, PenMode::xor_pen});
    picture.line({0, 0}, {50, 50});
    Font font = picture.font();
    font.escapement = 600;
    font.height = 20;
    picture.set_font(font);
    picture.set_brush({white, BrushStyle::clear});
    picture.text_out(10, 200, "Na+K é");
    return picture;
}

TEST(EmfWriter, HeaderCountsBoundsAndFrameDescribeTheFile) {
    const std::string b = emf_bytes(modes_picture());
    const auto records = emf_records(b);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front().first, 1u);   // header first
    EXPECT_EQ(records.back().first, 14u);   // end record last
    EXPECT_EQ(u32_at(b, 40), 0x464D4520u);  // " EMF"
    EXPECT_EQ(u32_at(b, 48), b.size());
    EXPECT_EQ(u32_at(b, 52), records.size());
    // Bounds in pixels, inclusive; frame in hundredths of a millimetre at 96 per inch.
    EXPECT_EQ(i32_at(b, 16), 399);
    EXPECT_EQ(i32_at(b, 20), 299);
    EXPECT_EQ(i32_at(b, 32), 400 * 2540 / 96 - 1);
    EXPECT_EQ(i32_at(b, 36), 300 * 2540 / 96 - 1);
    // Every selected object index is below the handle count.
    const std::uint16_t handles = u16_at(b, 56);
    for (const auto& [type, at] : records)
        if (type == 37 || type == 40 || type == 38 || type == 39 || type == 82) {
            EXPECT_LT(u32_at(b, at + 8), handles);
        }
}

TEST(EmfWriter, WritesTheRasterOperationsAndTheTurnedUnicodeText) {
    const std::string b = emf_bytes(modes_picture());
    std::vector<std::uint32_t> rop2;
    std::int32_t escapement = 0;
    std::u16string text;
    for (const auto& [type, at] : emf_records(b)) {
        if (type == 20) rop2.push_back(u32_at(b, at + 8));
        if (type == 82) escapement = i32_at(b, at + 12 + 8);
        if (type == 84) {
            const std::uint32_t n = u32_at(b, at + 44), offset = u32_at(b, at + 48);
            for (std::uint32_t i = 0; i < n; ++i) text.push_back(static_cast<char16_t>(u16_at(b, at + offset + 2 * i)));
        }
    }
    // The white fill in copy mode, the masked symbol, the opaque symbol, the XOR line.
    EXPECT_EQ(rop2, (std::vector<std::uint32_t>{13, 9, 13, 7}));
    EXPECT_EQ(escapement, 600);
    EXPECT_EQ(text, u"Na+K é");
}

TEST(WmfWriter, PlaceableHeaderWithChecksumAndWordSizesThatAddUp) {
    const std::string b = wmf_bytes(modes_picture());
    EXPECT_EQ(u32_at(b, 0), 0x9AC6CDD7u);
    EXPECT_EQ(u16_at(b, 10), 400);  // bounding box right
    EXPECT_EQ(u16_at(b, 12), 300);  // and bottom
    EXPECT_EQ(u16_at(b, 14), 96);   // units per inch
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= u16_at(b, i);
    EXPECT_EQ(u16_at(b, 20), checksum);

    const std::size_t start = 22;
    EXPECT_EQ(u16_at(b, start + 2), 9);                          // header words
    EXPECT_EQ(u32_at(b, start + 6) * 2, b.size() - start);       // the size in words covers the records
    std::size_t at = start + 18;
    std::uint32_t largest = 0, last_function = 0xFFFF;
    std::vector<std::uint16_t> rop2;
    while (at < b.size()) {
        const std::uint32_t words = u32_at(b, at);
        ASSERT_GE(words, 3u);
        largest = std::max(largest, words);
        last_function = u16_at(b, at + 4);
        if (last_function == 0x0104) rop2.push_back(u16_at(b, at + 6));
        at += 2 * words;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(last_function, 0u);  // META_EOF
    EXPECT_EQ(u32_at(b, start + 12), largest);
    EXPECT_EQ(rop2, (std::vector<std::uint16_t>{13, 9, 13, 7}));
}

TEST(WmfWriter, ReusesObjectSlotsSoTheTableStaysSmall) {
    RecordedPicture picture({100, 100});
    for (int i = 0; i < 200; ++i) {
        picture.set_pen({{static_cast<std::uint8_t>(i), 0, 0}, 1, PenStyle::solid, PenMode::copy});
        picture.set_brush({{0, static_cast<std::uint8_t>(i), 0}, BrushStyle::solid});
        picture.ellipse(i % 90, 0, i % 90 + 10, 10);
    }
    const std::string b = wmf_bytes(picture);
    EXPECT_LE(u16_at(b, 22 + 10), 4);  // NumberOfObjects
}

// GDI applies the background mode to the gaps of styled pens, never to a solid brush: the writer
// keeps it transparent under a dotted line, whose gaps must show what lies under them, and opaque
// under a solid fill, which readers such as libwmf would otherwise draw half transparent.
TEST(WmfWriter, BackgroundIsTransparentUnderStyledPensAndOpaqueUnderSolidFills) {
    RecordedPicture picture({200, 200});
    picture.set_brush({{255, 0, 0}, BrushStyle::solid});
    picture.set_pen({black, 1, PenStyle::solid, PenMode::copy});
    picture.rectangle(10, 10, 50, 50);
    picture.set_pen({black, 1, PenStyle::dot, PenMode::mask});
    picture.line({0, 100}, {200, 100});
    picture.set_pen({black, 2, PenStyle::solid, PenMode::mask});
    const Point triangle[] = {{100, 120}, {140, 180}, {60, 180}};
    picture.polygon(triangle);
    const std::string b = wmf_bytes(picture);
    int mode = 0;  // not written yet
    std::vector<std::pair<std::uint16_t, int>> drawn;
    for (const auto& [function, at] : wmf_records(b)) {
        if (function == 0x0102) mode = u16_at(b, at);  // META_SETBKMODE: 1 transparent, 2 opaque
        if (function == 0x041B || function == 0x0213 || function == 0x0324) drawn.emplace_back(function, mode);
    }
    EXPECT_EQ(drawn, (std::vector<std::pair<std::uint16_t, int>>{{0x041B, 2}, {0x0213, 1}, {0x0324, 2}}));
}

TEST(MetafileWriters, EveryPenStyleIsWrittenAsItsGdiStyle) {
    RecordedPicture picture({100, 100});
    const PenStyle styles[] = {PenStyle::dash, PenStyle::dot, PenStyle::dash_dot, PenStyle::dash_dot_dot};
    for (int i = 0; i < 4; ++i) {
        picture.set_pen({black, 1, styles[i], PenMode::copy});
        picture.line({0, 10 * i}, {100, 10 * i});
    }
    std::vector<std::uint32_t> emf_styles, wmf_styles;
    const std::string emf = emf_bytes(picture);
    for (const auto& [type, at] : emf_records(emf))
        if (type == 38) emf_styles.push_back(u32_at(emf, at + 12));  // EMR_CREATEPEN: ihPen, then the style
    const std::string wmf = wmf_bytes(picture);
    for (const auto& [function, at] : wmf_records(wmf))
        if (function == 0x02FA) wmf_styles.push_back(u16_at(wmf, at));  // META_CREATEPENINDIRECT
    const std::vector<std::uint32_t> gdi = {1, 2, 3, 4};  // PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT
    EXPECT_EQ(emf_styles, gdi);
    EXPECT_EQ(wmf_styles, gdi);
}

}  // namespace
