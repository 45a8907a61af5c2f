// A stand-in for quelvane-xls-reader that misbehaves as its file asks, so that the tests can show
// what the importer does when the real library crashes, loops or answers nonsense. The file's
// first word chooses: crash, spin, hang, hog, garbage, flood, cut, huge-text, no-sheet, exit-3,
// or valid.

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "exchange/sheet_stream.h"

namespace stream = quelvane::sheet_stream;

namespace {

void write(const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

std::string one_sheet() {
    std::string out(stream::header);
    out.push_back(stream::sheet);
    stream::put_text(out, "Analyses");
    stream::put_tag_cell(out, stream::text, 1, 1);
    stream::put_text(out, "Nom");
    stream::put_tag_cell(out, stream::text, 2, 1);
    stream::put_text(out, "Source A");
    stream::put_tag_cell(out, stream::number, 2, 2);
    stream::put_double(out, 12.5);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ifstream in(argv[1]);
    std::string mode;
    in >> mode;
    if (mode == "crash") std::abort();
    if (mode == "spin") {
        volatile unsigned long turns = 0;
        for (;;) turns = turns + 1;
    }
    if (mode == "hang") std::this_thread::sleep_for(std::chrono::hours(1));
    if (mode == "hog") {  // memory without end, as a library allocating from a damaged count
        std::vector<std::vector<char>> blocks;
        for (;;) {
            blocks.emplace_back(std::size_t{16} << 20, 'x');
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (mode == "garbage") write("\x7f" "ELF not a sheet stream at all");
    if (mode == "flood") {
        write(one_sheet());
        std::string out;
        for (;;) {  // the same cell for ever: no memory grows, only time passes
            out.clear();
            for (int i = 0; i < 1000; ++i) {
                stream::put_tag_cell(out, stream::number, 2, 2);
                stream::put_double(out, 1);
            }
            write(out);
        }
    }
    if (mode == "cut") write(one_sheet());  // no end mark
    if (mode == "huge-text") {
        std::string out = one_sheet();
        stream::put_tag_cell(out, stream::text, 3, 1);
        stream::put_u32(out, 0xFFFFFFF0u);  // a length no cell has
        write(out);
    }
    if (mode == "no-sheet") write(std::string(stream::header) + char(stream::text) + std::string(12, '\0'));
    if (mode == "exit-3") {
        write(one_sheet() + char(stream::end));
        return 3;
    }
    if (mode == "valid") write(one_sheet() + char(stream::end));
    return 0;
}
