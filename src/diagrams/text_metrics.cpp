#include "diagrams/text_metrics.h"

namespace quelvane {

namespace {

// Advance of one character in thousandths of the cell height. A cell of a sans-serif face is about
// 1.15 em, so these are the usual em widths divided by 1.15, in a few classes.
int advance(unsigned char c) {
    switch (c) {
    case 'i': case 'j': case 'l': case '.': case ',': case ':': case ';': case '\'': case '|':
    case '!': case 'I':
        return 200;
    case 'f': case 't': case 'r': case ' ': case '(': case ')': case '[': case ']': case '-':
    case '/':
        return 290;
    case 'm': case 'M': case 'W':
        return 720;
    case 'w':
        return 630;
    default:
        break;
    }
    if (c >= 'A' && c <= 'Z') return 580;
    if (c >= 0x80) return 480;  // one byte of a UTF-8 sequence: counted once below
    return 485;                 // lower-case letters, digits, signs
}

}  // namespace

Size ProportionalTextMetrics::extent(const Font& font, std::string_view text) const {
    long long thousandths = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Continuation bytes of a UTF-8 character add nothing: one accented letter, one advance.
        if ((c & 0xC0) == 0x80) continue;
        thousandths += advance(c);
    }
    const int width = static_cast<int>((thousandths * font.height + 500) / 1000);
    return {width, font.height};
}

const TextMetrics& default_text_metrics() {
    static const ProportionalTextMetrics metrics;
    return metrics;
}

}  // namespace quelvane
