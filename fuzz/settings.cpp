// Fuzz target: the settings file, read for the keys the start-up reads, then written.

#include "fuzz_input.h"
#include "workspace/settings.h"

using namespace quelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(fuzz::bytes_of(data, size), "~quelvanes.~prm");
    const SettingsFile settings(input.path());
    for (const char* key : {"langage", "options_minimum", "tableur", "librairie", "CO", "d3H", "T1/2", "n_col_lointaine",
                            "coef_085_TDS_EC", "rep_qvl"}) {
        settings.read_setting(key, "défaut");
    }
    settings.read_bool("quit_direct", false);
    settings.write_setting("f_mul", "1;2=3");
    settings.read_setting("f_mul", "");
    return 0;
}
