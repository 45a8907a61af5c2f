// Fuzz target: XLS workbooks. An odd first byte gives the rest to the XLS reader process as a
// workbook (a crash or loop of the library must end as a refusal); an even one hands the rest to
// the importer as if the reader process had answered it (through `cat`), to find what a garbled
// answer does.

#include "exchange/native_workbooks.h"
#include "fuzz_input.h"

using namespace quelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz::InputFile input(fuzz::bytes_of(data + 1, size - 1), "classeur.xls");
    XlsReaderProcess reader;
    if (data[0] % 2 == 0) reader.program = "/bin/cat";
    std::string error;
    if (auto book = open_xls(input.path(), error, reader)) {
        for (int sheet = 1; book->select_sheet(sheet); ++sheet) {
            for (int row = 1; row <= std::min(book->used_rows(), 50); ++row) book->sheet_cell(row, 1);
        }
    }
    return 0;
}
