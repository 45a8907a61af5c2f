// The files quelvane-cli writes are the same to the last byte as those of the build before the
// reading, the grid filling and the writing were made faster: the demo document and a table of
// 10 500 analyses (the demo's 40 waters repeated) through compute and convert. A change of these
// bytes that is meant (a corrected value, a new column) writes the new checksums given in the
// failure message here, after the files have been looked at.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "cli_run.h"

namespace quelvane {
namespace {

const std::filesystem::path data_dir = std::filesystem::path(QUELVANE_SOURCE_DIR) / "data";

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 64-bit FNV-1a: a fixed checksum, the same on every machine.
std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return hash;
}

// The demo's analyses repeated up to 10 500 lines, numbered anew, in the demo file's own bytes
// (Windows-1252, CR LF).
void write_large_table(const std::filesystem::path& path) {
    const std::string demo = file_bytes(data_dir / "demo_analyses.txt");
    std::vector<std::string_view> lines;
    for (std::size_t start = 0, end; (end = demo.find("\r\n", start)) != std::string::npos; start = end + 2) {
        if (end > start) lines.push_back(std::string_view(demo).substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 41u);
    std::string out = std::string(lines[0]) + "\r\n";
    for (int n = 1; n <= 10500; ++n) {
        const auto row = lines[1 + static_cast<std::size_t>(n - 1) % 40];
        out += std::to_string(n) + std::string(row.substr(row.find('\t'))) + "\r\n";
    }
    std::ofstream(path, std::ios::binary) << out;
}

struct Expected {
    const char* command;
    const char* input;
    const char* output;
    std::size_t size;
    std::uint64_t checksum;
};

// In order: a later line may read what an earlier one wrote (one pass over the large table is
// enough to reach the document writer with every computed column filled).
const Expected expected[] = {
    {"compute", "big.tsv", "big_computed.tsv", 25498032, 0xacef46b194ad669bULL},
    {"convert", "big.tsv", "big_converted.tsv", 2323886, 0x392ac9a50c7816b2ULL},
    {"convert", "big_computed.tsv", "big_computed.qvl", 26828262, 0xce6c309fdb0ed462ULL},
    {"compute", "demo.qvl", "demo_computed.tsv", 97869, 0xa950ed51857a6a55ULL},
    {"compute", "demo.qvl", "demo_computed.qvl", 106785, 0xe920e868ec6a4055ULL},
    {"convert", "demo.qvl", "demo_converted.tsv", 97869, 0xa950ed51857a6a55ULL},
};

TEST(OutputBytes, ComputeAndConvertWriteTheSameBytesAsBefore) {
    TempDir dir;
    write_large_table(dir / "big.tsv");
    std::filesystem::copy_file(data_dir / "demo.qvl", dir / "demo.qvl");
    for (const auto& [command, input, output, size, sum] : expected) {
        const std::string line = std::string(command) + " " + shell_quoted(dir / input) + " -o " + shell_quoted(dir / output);
        const auto result = run(dir, line);
        ASSERT_EQ(result.status, 0) << line << '\n' << result.errors;
        const std::string bytes = file_bytes(dir / output);
        EXPECT_EQ(bytes.size(), size) << line;
        EXPECT_EQ(checksum(bytes), sum) << line << "\nnow: {\"" << command << "\", \"" << input << "\", \"" << output
                                        << "\", " << bytes.size() << ", 0x" << std::hex << checksum(bytes) << "ULL},";
    }
}

}  // namespace
}  // namespace quelvane
