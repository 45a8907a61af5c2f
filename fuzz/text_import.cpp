// Fuzz target: the TXT/CSV import, then the calculation pass over what it imported, as every
// import ends. The input is the file.

#include "chemistry/calculation_pass.h"
#include "chemistry/constants_table.h"
#include "exchange/text_import.h"
#include "fuzz_input.h"
#include "import_test_support.h"
#include "workspace/analysis_table.h"

using namespace quelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(fuzz::bytes_of(data, size), "analyses.txt");
    ImportFixture fixture({'O', 'O', 'O', 'O'});
    static const SpeciesTable species;
    static ConstantsTable constants = [] {
        ConstantsTable table;
        table.add_fallback_rows();
        return table;
    }();
    AnalysisTable table;
    fixture.services.calculation_pass = [&] { recalcule(table, species, constants, CalculationOptions{}, {}); };
    import_text_file(table, input.path(), {}, fixture.services);
    return 0;
}
