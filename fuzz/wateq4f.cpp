// Fuzz target: the thermodynamic database, as PHREEQC's wateq4f.dat (odd first byte) or as the
// table the constants window saves, wateq4f_comma.dat (even), then log K at two temperatures.

#include "chemistry/constants_table.h"
#include "fuzz_input.h"

using namespace quelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz::InputFile input(fuzz::bytes_of(data + 1, size - 1), data[0] % 2 ? "wateq4f.dat" : "wateq4f_comma.dat");
    ConstantsTable constants;
    constants.charger(input.dir().path(), 25);
    constants.calcul_tous_les_KT(-300);
    constants.calcul_tous_les_KT(10);
    for (const char* code : {"K0", "K1", "K2", "Kc", "Kd", "Ki13"}) constants.log_k(code, 283.15);
    return 0;
}
