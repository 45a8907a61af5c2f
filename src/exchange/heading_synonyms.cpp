/*
 * Maps foreign headings onto canonical ones from two sources. One is a fixed synonym table with
 * separate answers for the text and workbook recognisers. The other is a correspondence file read
 * line by line, each line holding its canonical heading first and then its alternatives, stored
 * upper-case for comparison.
 */
#include "exchange/heading_synonyms.h"

#include <algorithm>
#include <array>

#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

struct Synonym {
    std::string_view foreign;
    std::string_view text;      // empty: unknown to the text recogniser
    std::string_view workbook;  // empty: unknown to the workbook recogniser
};

// Lookups compare the whole upper-case heading exactly, so accented and unaccented spellings need
// separate rows.
constexpr std::array<Synonym, 24> synonyms = {{
    {"CALCIUM", "Ca", "Ca"},
    {"ALUMINIUM", "Al", ""},
    {"CHLORURES", "Cl", "Cl"},
    {"FER", "Fer", "Fer"},
    {"FLUOR", "F", "F"},
    {"MAGNESIUM", "Mg", "Mg"},
    {"MAGNÉSIUM", "", "Mg"},
    {"MANGANESE", "Mn", "Mn"},
    {"MANGANÈSE", "", "Mn"},
    {"NITRATES", "NO3", "NO3"},
    {"NITRITES", "NO2", "NO2"},
    {"POTASSIUM", "K", "K"},
    {"POTENTIEL REDOX", "eH", "eH"},
    {"SILICE", "SiO2", "SiO2"},
    {"SODIUM", "Na", "Na"},
    {"SULFATES", "SO4", "SO4"},
    {"HYDROGÉNOCARBONATES", "HCO3", "HCO3"},
    {"ORTHOPHOSPHATES", "PO4", "PO4"},
    {"CONDUCTIVITÉ À 25°C", "", "c25°C"},
    {"POTENTIEL EN HYDROGÈNE (PH)", "", "pH"},
    {"DÉBIT", "", "Débit"},
    {"GROUPE", "", "Groupe"},
    {"GROUPES", "", "Groupe"},
    {"PH", "", "pH"},
}};

}  // namespace

std::optional<std::string> builtin_synonym(std::string_view upper_heading, Recogniser recogniser) {
    for (const auto& synonym : synonyms) {
        if (synonym.foreign != upper_heading) continue;
        const auto canonical = recogniser == Recogniser::text ? synonym.text : synonym.workbook;
        // An empty entry for this recogniser lets the search go on to later rows.
        if (!canonical.empty()) return std::string(canonical);
    }
    return std::nullopt;
}

Correspondence::Correspondence(const std::vector<std::string>& lines) {
    for (const auto& raw : lines) {
        // Empty lines and lines starting with an apostrophe are skipped.
        if (raw.empty() || raw.front() == '\'') continue;
        Line line;
        std::size_t start = 0;
        // The `<=` lets the item after the last comma be read: the comma position is clamped to
        // the size, and start then becomes size + 1, which ends the loop. For example, "Ca,
        // CALCIUM ,,Calc" gives canonical "Ca" and the items CA, CALCIUM and CALC, with the empty
        // item dropped.
        while (start <= raw.size()) {
            const auto comma = std::min(raw.find(',', start), raw.size());
            const auto item = trim(std::string_view(raw).substr(start, comma - start));
            if (!item.empty()) {
                // The first non-empty item is the canonical heading and also its own first
                // upper-case item.
                if (line.upper_items.empty()) line.canonical = std::string(item);
                line.upper_items.push_back(upper_text(item));
            }
            start = comma + 1;
        }
        if (!line.upper_items.empty()) lines_.push_back(std::move(line));
    }
}

Correspondence Correspondence::load(const std::filesystem::path& file) {
    const auto lines = read_text_lines(file);
    // An unreadable file gives an empty correspondence, which matches nothing.
    return lines ? Correspondence(*lines) : Correspondence();
}

std::optional<std::string> Correspondence::canonical_for(std::string_view upper_heading) const {
    for (const auto& line : lines_) {
        // The first line listing the heading wins, and its canonical item counts as listed too.
        if (std::find(line.upper_items.begin(), line.upper_items.end(), upper_heading) != line.upper_items.end()) {
            return line.canonical;
        }
    }
    return std::nullopt;
}

bool Correspondence::lists(std::string_view canonical, std::string_view heading) const {
    const auto upper = upper_text(trim(heading));
    for (const auto& line : lines_) {
        if (line.canonical != canonical) continue;
        // The search starts after the first item, so the canonical spelling itself is not counted;
        // several lines may share one canonical heading.
        if (std::find(line.upper_items.begin() + 1, line.upper_items.end(), upper) != line.upper_items.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace quelvane
