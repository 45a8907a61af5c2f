// quelvane-xls-reader FILE: reads an XLS workbook with freexl and writes its sheets' cells on
// standard output (exchange/sheet_stream.h). It runs in a process of its own because freexl,
// the only XLS library Debian ships, crashes or loops on some damaged files: the importer
// outlives such a failure and reports the workbook as unreadable.

#include <freexl.h>

#include <cstdio>
#include <string>

#include "exchange/sheet_stream.h"

namespace {

namespace stream = quelvane::sheet_stream;

// An XLS sheet holds at most 65 536 rows of 256 columns; a damaged file may claim more.
constexpr unsigned int most_rows = 65536;
constexpr unsigned short most_columns = 256;

class Output {
public:
    std::string& buffer() { return buffer_; }
    // Sends what is buffered once it is large enough (or always, at the end).
    bool flush(bool always = false) {
        if (!always && buffer_.size() < (1u << 16)) return true;
        const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) == buffer_.size();
        buffer_.clear();
        return written && (!always || std::fflush(stdout) == 0);
    }

private:
    std::string buffer_;
};

void put_cell(std::string& out, const FreeXL_CellValue& value, std::uint32_t row, std::uint32_t column) {
    switch (value.type) {
        case FREEXL_CELL_INT:
            stream::put_tag_cell(out, stream::whole, row, column);
            stream::put_u32(out, static_cast<std::uint32_t>(value.value.int_value));
            return;
        case FREEXL_CELL_DOUBLE:
            stream::put_tag_cell(out, stream::number, row, column);
            stream::put_double(out, value.value.double_value);
            return;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: {
            if (!value.value.text_value) return;
            const stream::Tag tag = value.type == FREEXL_CELL_TIME   ? stream::time
                                    : value.type == FREEXL_CELL_DATE || value.type == FREEXL_CELL_DATETIME
                                        ? stream::date
                                        : stream::text;
            stream::put_tag_cell(out, tag, row, column);
            stream::put_text(out, value.value.text_value);
            return;
        }
        default: return;
    }
}

int read_workbook(const char* file, Output& out) {
    out.buffer().append(stream::header);
    const void* handle = nullptr;
    if (const int code = freexl_open(file, &handle); code != FREEXL_OK) {
        out.buffer().push_back(stream::refused);
        stream::put_u32(out.buffer(), static_cast<std::uint32_t>(code));
        out.buffer().push_back(stream::end);
        return out.flush(true) ? 0 : 1;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        out.buffer().push_back(stream::password);
        out.buffer().push_back(stream::end);
        freexl_close(handle);
        return out.flush(true) ? 0 : 1;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) sheets = 0;
    for (unsigned int index = 0; index < sheets && index < 65536; ++index) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &name) != FREEXL_OK || !name) name = "";
        out.buffer().push_back(stream::sheet);
        stream::put_text(out.buffer(), name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(index)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            continue;  // a sheet freexl cannot open shows empty
        }
        for (unsigned int r = 0; r < rows && r < most_rows; ++r) {
            for (unsigned short c = 0; c < columns && c < most_columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK) {
                    stream::put_tag_cell(out.buffer(), stream::unreadable, r + 1, c + 1u);
                } else {
                    put_cell(out.buffer(), value, r + 1, c + 1u);
                }
                if (!out.flush()) return 1;
            }
        }
    }
    freexl_close(handle);
    out.buffer().push_back(stream::end);
    return out.flush(true) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quelvane-xls-reader FILE.xls\n", stderr);
        return 2;
    }
    Output out;
    return read_workbook(argv[1], out);
}
