#pragma once
// The answer of the XLS reader process (quelvane-xls-reader) to the importer: a header, then
// one record per sheet and per cell, then an end mark. Numbers are little-endian; rows and
// columns count from 1. Cells come with their type so that the importer, not the reader,
// decides how they show. Nothing but this header is shared, so the reader builds alone.
//
//   "QVXLS1\n" '\0'
//   'S' len name                     a sheet begins
//   'I' row column int32             a whole number
//   'D' row column float64           a number
//   'T' row column len text          a text
//   'A' row column len "YYYY-MM-DD[ hh:mm:ss]"   a date
//   'H' row column len text          a time
//   '?' row column                   a cell the library could not read
//   'P'                              the workbook is password-protected
//   'F' int32                        the library refused the file (its error code)
//   'Z'                              the end: everything was sent

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quelvane::sheet_stream {

inline constexpr std::string_view header{"QVXLS1\n\0", 8};

enum Tag : char {
    sheet = 'S',
    whole = 'I',
    number = 'D',
    text = 'T',
    date = 'A',
    time = 'H',
    unreadable = '?',
    password = 'P',
    refused = 'F',
    end = 'Z',
};

inline void put_u32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline void put_tag_cell(std::string& out, Tag tag, std::uint32_t row, std::uint32_t column) {
    out.push_back(tag);
    put_u32(out, row);
    put_u32(out, column);
}

inline void put_text(std::string& out, std::string_view text) {
    put_u32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

inline void put_double(std::string& out, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put_u32(out, static_cast<std::uint32_t>(bits));
    put_u32(out, static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace quelvane::sheet_stream
