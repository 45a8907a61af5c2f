// Fuzz target: language files, as a standard file that replaces the catalogue and as another
// file laid over it; every message number the system uses is then looked up.

#include "fuzz_input.h"
#include "workspace/message_catalogue.h"

using namespace quelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz::bytes_of(data, size);
    MessageCatalogue catalogue;
    const fuzz::InputFile standard(bytes, std::string(french_language_file));
    catalogue.load_language(standard.path(), nullptr);
    const fuzz::InputFile overlay(bytes, "Quelvane_lng.xx.txt");
    catalogue.load_language(overlay.path(), nullptr);
    for (int n = -1; n <= 1200; ++n) catalogue.message(n);
    return 0;
}
