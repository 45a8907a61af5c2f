// Fuzz target: the PRN import. The first byte chooses the panel's options, the rest is the file.

#include "exchange/prn_import.h"
#include "fuzz_input.h"
#include "import_test_support.h"
#include "workspace/analysis_table.h"

using namespace quelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    PrnOptions options;
    const std::uint8_t choice = data[0];
    options.reading = choice & 1 ? PrnOptions::Reading::samples_and_standards : PrnOptions::Reading::samples_only;
    options.calculation = static_cast<PrnOptions::Calculation>((choice >> 1) % 3);
    options.dilutions_at_end = choice & 8;
    options.absorbance = choice & 16;
    const fuzz::InputFile input(fuzz::bytes_of(data + 1, size - 1), "mesures.prn");
    ImportFixture fixture;
    AnalysisTable table;
    import_prn_file(table, input.path(), options, fixture.services);
    return 0;
}
