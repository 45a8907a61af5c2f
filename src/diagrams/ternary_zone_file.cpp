/*
 * Reads and writes zone description files. These are text files where a line "& key" is followed
 * by its values one per line, "'" lines hold comments, and lists end with "#". lire_ternaire
 * parses into a copy of the current settings and assigns the settings and legend fields only when
 * the whole file passes. Any Malformed becomes a single message and leaves them untouched.
 * zone_file_lines writes every key the reader looks for, and sauve_ternaire saves those lines.
 */
#include "diagrams/ternary_zone_file.h"

#include <cmath>
#include <optional>

#include "diagrams/ternary_numbers.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// with_zone_file_extension appends it unless the name already contains it.
constexpr std::string_view zone_extension = ".ternaire.txt";
constexpr std::string_view end_of_list = "#";

// Thrown inside the reader only; turned into the message the user sees: the catalogue's text
// `message` with the values put in.
struct Malformed {
    // Catalogue number of the reason. The values fill its placeholders in order, and at most three
    // are used.
    int message;
    std::vector<std::string> values;
};

// Catalogue numbers of the reasons a zone file is refused.
namespace reason {
constexpr int refused = 1418, missing_entry = 1419, short_entry = 1420, unended_list = 1421, not_integer = 1422,
              too_large = 1423, not_a_number = 1424, out_of_range = 1425, bad_code = 1426, incomplete_code = 1427,
              too_many_lines = 1428, short_line = 1429, short_surface = 1430;
}  // namespace reason
constexpr int quantity_not_found = 1431;
// The captions of the three counts, which name them in a refusal.
constexpr int line_count_caption = 753, zone_count_caption = 754, surface_count_caption = 755;

// Holds a reference to the lines, so it must not outlive the vector. Keys match the trimmed line,
// and the first match wins, so a repeated key is ignored. Offset 1 is the line just after the key.
class KeyedLines {
public:
    explicit KeyedLines(const std::vector<std::string>& lines) : lines_(lines) {}

    // Index of the first line whose trimmed text is the key.
    std::optional<std::size_t> find(std::string_view key) const {
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (trim(lines_[i]) == key) return i;
        return std::nullopt;
    }
    // The n-th line after the key, unchanged; empty when the key is absent.
    std::string value(std::string_view key, int n) const {
        const auto at = find(key);
        if (!at) return {};
        // Value lines are returned untrimmed. The flag comparisons in parse depend on that.
        const std::size_t i = *at + static_cast<std::size_t>(n);
        return i < lines_.size() ? lines_[i] : std::string{};
    }
    // Same, but the key and the line must be there.
    const std::string& required(std::string_view key, int n) const {
        const auto at = find(key);
        if (!at) throw Malformed{reason::missing_entry, {std::string(key)}};
        const std::size_t i = *at + static_cast<std::size_t>(n);
        if (i >= lines_.size())
            throw Malformed{reason::short_entry, {std::string(key), std::to_string(n)}};
        return lines_[i];
    }
    // The lines after the key up to the first one reading "#". The writer always ends a list so:
    // a list that runs to the end of the file was cut short with it.
    std::vector<std::string> list(std::string_view key) const {
        std::vector<std::string> out;
        const auto at = find(key);
        // An absent key gives an empty list without error. A present key with no "#" after it
        // throws.
        if (!at) return out;
        for (std::size_t i = *at + 1; i < lines_.size(); ++i) {
            if (trim(lines_[i]) == end_of_list) return out;
            out.push_back(lines_[i]);
        }
        throw Malformed{reason::unended_list, {std::string(key)}};
    }

private:
    const std::vector<std::string>& lines_;
};

// Ten lines cut the triangle into at most 2^10 sign combinations: no count of a real file is larger.
constexpr int max_zone_count = 1 << max_zone_lines;
// Coordinates are thousandths of the drawing; anything far outside it is a damaged number.
constexpr double max_zone_coordinate = 1'000'000;

// Example: "12" gives 12, while "-1" or "abc" throw not_integer and 2000 throws too_large with the
// limit 1024. The caption names which count failed.
int required_count(std::string_view text, std::string_view what) {
    const auto n = zone_integer(text);
    if (!n || *n < 0) throw Malformed{reason::not_integer, {std::string(what), std::string(trim(text))}};
    if (*n > max_zone_count)
        throw Malformed{reason::too_large, {std::string(what), std::to_string(*n), std::to_string(max_zone_count)}};
    return *n;
}

// A blank line gives no value, so the matching legend field keeps its current value. Non-blank
// text that is not an integer throws.
std::optional<int> optional_integer(std::string_view text, std::string_view what) {
    if (trim(text).empty()) return std::nullopt;
    const auto n = zone_integer(text);
    if (!n) throw Malformed{reason::not_integer, {std::string(what), std::string(trim(text))}};
    return n;
}

// The comma-separated fields of a "& points" or "& surfaces" line, trimmed. Empty fields are
// kept in place: skipping them would shift the following values into the wrong columns.
std::vector<std::string> comma_fields(std::string_view line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto comma = line.find(',', start);
        // At the last comma-free field the length is npos, which takes the rest of the line.
        // Example: "1,,3" gives "1", "" and "3", and a trailing comma gives an empty last field.
        out.emplace_back(trim(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// A number field stored rounded to an integer; an empty field stays empty.
std::string integer_field(const std::vector<std::string>& fields, std::size_t k, std::string_view where) {
    // A missing or empty field leaves the cell empty.
    if (k >= fields.size() || fields[k].empty()) return {};
    const auto value = zone_decimal(fields[k]);
    if (!value) throw Malformed{reason::not_a_number, {std::string(where), fields[k]}};
    // Values beyond ±1,000,000 are refused. Example: "12.6" is stored as "13".
    if (!(std::abs(*value) <= max_zone_coordinate))
        throw Malformed{reason::out_of_range,
                        {std::string(where), fields[k], std::to_string(static_cast<long>(max_zone_coordinate))}};
    return std::to_string(static_cast<long long>(std::nearbyint(*value)));
}

std::string text_field(const std::vector<std::string>& fields, std::size_t k) {
    return k < fields.size() ? fields[k] : std::string{};
}

// A code alternates a sign and a letter from A to J: "+A-B" passes, "+K" throws bad_code and "+A-"
// throws incomplete_code. An empty code passes.
void check_code(const std::string& code, std::string_view where) {
    bool sign_expected = true;
    for (const char c : code) {
        const bool ok = sign_expected ? (c == '+' || c == '-') : (c >= 'A' && c < 'A' + max_zone_lines);
        if (!ok) throw Malformed{reason::bad_code, {std::string(where), code}};
        sign_expected = !sign_expected;
    }
    if (!sign_expected) throw Malformed{reason::incomplete_code, {std::string(where), code}};
}

struct ZoneFileContent {
    TernarySettings ternary;
    std::optional<int> legend_x, legend_y, legend_size;
    std::vector<std::string> legends;
    std::vector<std::pair<int, std::string>> unknown_quantities;  // quantity number, heading not in the table
};

// Starts from a copy of the current settings, so fields the file never sets keep their current
// values (line colour, box and circle flags, editor state). Keys missing from the file read as
// empty text. A missing "& facteur", for example, leaves an empty factor, which ternary_values
// later refuses.
ZoneFileContent parse(const std::vector<std::string>& lines, const std::filesystem::path& path,
                      const AnalysisTable& table, const TernarySettings& current, const MessageCatalogue& messages) {
    const KeyedLines file(lines);
    ZoneFileContent content;
    TernarySettings& t = content.ternary;
    t = current;
    t.file_name = path.filename().string();
    t.folder = path.parent_path().string();
    t.title = file.value("& titre", 1);
    t.authors = file.value("& auteurs", 1);
    t.publication = file.list("& publication");

    for (int i = 0; i < 3; ++i) {
        auto& quantity = t.quantities[static_cast<std::size_t>(i)];
        const std::string heading(trim(file.value("& grandeurs", i + 1)));
        // A heading is taken only when column_of finds it in the table. Otherwise the current
        // heading stays and a message is queued for after the parse.
        if (table.column_of(heading) >= 0) {
            quantity.heading = heading;
        } else {
            content.unknown_quantities.emplace_back(i + 1, heading);
        }
        quantity.axis_text = file.value("& nom", i + 1);
        quantity.factor = file.value("& facteur", i + 1);
        quantity.divisor = file.value("& diviseur", i + 1);
        quantity.unit_index = file.value("& indice", i + 1);
    }

    const int line_count = required_count(file.required("& nombre", 1), messages.message(line_count_caption));
    const int zones = required_count(file.required("& nombre", 2), messages.message(zone_count_caption));
    const int surface_count = required_count(file.required("& nombre", 3), messages.message(surface_count_caption));
    // The line count is held to 10 here, since the general count limit is 1024.
    if (line_count > max_zone_lines)
        throw Malformed{reason::too_many_lines, {std::to_string(line_count)}};
    t.line_count = std::to_string(line_count);
    t.zone_count = std::to_string(zones);
    t.surface_count = std::to_string(surface_count);

    t.line_width = file.value("& épaisseur", 1);
    t.text_size = file.value("& taille", 1);
    // Only the exact text "TRUE" (or "1" for dashes) sets a flag. Untrimmed, "TRUE " reads as
    // false.
    t.without_scale = file.value("& sans échelle", 1) == "TRUE";
    t.mirrored = file.value("& inverse", 1) == "TRUE";
    t.dashed_lines = file.value("& tirets", 1) == "1";

    // Fields are X1, Y1, X2, Y2 and an optional fifth text for column "d.". The row numbers are
    // regenerated from r rather than read.
    t.lines = make_zone_line_table(line_count + 1);
    for (int r = 1; r <= line_count; ++r) {
        const std::string where = "& points, ligne " + std::to_string(r);
        const auto fields = comma_fields(file.required("& points", r));
        if (fields.size() < 4) throw Malformed{reason::short_line, {where}};
        t.lines.set_cell(0, r, std::to_string(r));
        for (std::size_t c = 0; c < 4; ++c) t.lines.set_cell(static_cast<int>(c) + 2, r, integer_field(fields, c, where));
        t.lines.set_cell(1, r, text_field(fields, 4));
    }
    t.surfaces = make_zone_surface_table(surface_count + 1);
    // Fields are number, code, group, text, X and Y. Unlike lines, the number comes from the file,
    // rounded.
    for (int r = 1; r <= surface_count; ++r) {
        const std::string where = "& surfaces, ligne " + std::to_string(r);
        const auto fields = comma_fields(file.required("& surfaces", r));
        if (fields.size() < 6) throw Malformed{reason::short_surface, {where}};
        check_code(fields[1], where);
        t.surfaces.set_cell(0, r, integer_field(fields, 0, where));
        t.surfaces.set_cell(1, r, fields[1]);
        t.surfaces.set_cell(2, r, integer_field(fields, 2, where));
        t.surfaces.set_cell(3, r, fields[3]);
        t.surfaces.set_cell(4, r, integer_field(fields, 4, where));
        t.surfaces.set_cell(5, r, integer_field(fields, 5, where));
    }
    // Resets the edited rows so they fall inside the new tables.
    t.current_line_row = t.current_surface_row = 1;

    content.legend_x = optional_integer(file.value("& position légende", 1), "position légende");
    content.legend_y = optional_integer(file.value("& position légende", 2), "position légende");
    content.legend_size = optional_integer(file.value("& taille légende", 1), "taille légende");
    content.legends = file.list("& groupes");
    return content;
}

std::string bool_text(bool value) { return value ? "TRUE" : "FALSE"; }

}  // namespace

std::filesystem::path with_zone_file_extension(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (name.find(zone_extension) != std::string::npos) return path;
    return path.parent_path() / (name + std::string(zone_extension));
}

// A file that cannot be read returns missing with no message. A refused file shows the reason
// inside the "refused" text with the path and returns malformed, leaving every output unchanged.
ZoneFileStatus lire_ternaire(const std::filesystem::path& path, const AnalysisTable& table, TernarySettings& ternary,
                             PiperSettings& piper, Dialogs& dialogs, const MessageCatalogue& messages) {
    const auto lines = read_text_lines(path);
    if (!lines) return ZoneFileStatus::missing;
    ZoneFileContent content;
    try {
        content = parse(*lines, path, table, ternary, messages);
    } catch (const Malformed& malformed) {
        // Reasons with fewer values get empty placeholders.
        const auto value = [&](std::size_t k) -> std::string_view {
            return k < malformed.values.size() ? std::string_view(malformed.values[k]) : std::string_view();
        };
        const std::string why = with_values(messages.message(malformed.message), {value(0), value(1), value(2)});
        dialogs.show_message(with_values(messages.message(reason::refused), {path.string(), why}));
        return ZoneFileStatus::malformed;
    }
    // Unknown headings are reported only after the whole file has passed, one message each.
    for (const auto& [quantity, heading] : content.unknown_quantities)
        dialogs.show_message(with_values(messages.message(quantity_not_found), {std::to_string(quantity), heading}));

    ternary = std::move(content.ternary);
    if (content.legend_x) piper.legend_x = *content.legend_x;
    if (content.legend_y) piper.legend_y = *content.legend_y;
    if (content.legend_size) piper.legend_size = *content.legend_size;
    const int legend_column = piper.style_grid.find_column("Légende");
    // Style rows from 1 take the legends in order. Rows beyond the list are emptied, so legends
    // from a previous file do not remain.
    for (int r = 1; r < piper.style_grid.row_count(); ++r) {
        const auto k = static_cast<std::size_t>(r - 1);
        piper.style_grid.set_cell(legend_column, r, k < content.legends.size() ? content.legends[k] : std::string{});
    }
    return ZoneFileStatus::read;
}

// Each group of three values is followed by a blank line. Line entries are written X1, Y1, X2, Y2,
// then the "d." text, the order parse reads them. Every table row is written, so the counts match
// the tables only as long as the tables keep the size set with them.
std::vector<std::string> zone_file_lines(const TernarySettings& t, const PiperSettings& piper) {
    std::vector<std::string> out;
    auto add = [&](std::initializer_list<std::string_view> lines) {
        for (const auto line : lines) out.emplace_back(line);
    };
    auto three = [&](auto member) {
        for (const auto& quantity : t.quantities) out.push_back(quantity.*member);
        out.emplace_back();
    };
    add({"'    Fichier de description des zones du quelvane ternaire", "& titre", t.title, "", "& auteurs", t.authors, "",
         "& publication"});
    out.insert(out.end(), t.publication.begin(), t.publication.end());
    add({"#", "", "' les 3 grandeurs en BAS, à  DROITE et à GAUCHE",
         "'        elles doivent être en concordance avec le fichier <colonnes_supplementaires.txt>", "& grandeurs"});
    three(&TernaryQuantity::heading);
    add({"'    le nom des ces trois grandeurs", "& nom"});
    three(&TernaryQuantity::axis_text);
    add({"'    l'indice des ces trois grandeurs 1=mg/L 2=meq/L 3=mmol/L etc...", "& indice"});
    three(&TernaryQuantity::unit_index);
    add({"' facteur multiplicatif", "& facteur"});
    three(&TernaryQuantity::factor);
    add({"' diviseur de conversion", "& diviseur"});
    three(&TernaryQuantity::divisor);
    add({"'------ le nombre de droites, le nombre de zones, le nombre de surfaces élémentaires", "& nombre",
         t.line_count, t.zone_count, t.surface_count, "", "' --- aspect des droites", "& épaisseur", t.line_width, "",
         "& sans échelle", bool_text(t.without_scale), "& taille", t.text_size, "", "& tirets",
         t.dashed_lines ? "1" : "0", "",
         "'-------les N couples de points en millièmes pour chaque SEGMENT de droite, valeurs séparées par une virgule",
         "& points"});
    for (int r = 1; r < t.lines.row_count(); ++r) {
        const Grid& g = t.lines;
        out.push_back(std::string(g.cell(2, r)) + "," + std::string(g.cell(3, r)) + "," + std::string(g.cell(4, r)) + "," + std::string(g.cell(5, r)) + "," + std::string(g.cell(1, r)));
    }
    add({"",
         "'------- les N surfaces élémentaires, la position par rapport aux droites,le groupe,le texte et les "
         "coordonnées du texte",
         "'        texte = sigle sur le graphique", "", "& surfaces"});
    for (int r = 1; r < t.surfaces.row_count(); ++r) {
        const Grid& g = t.surfaces;
        out.push_back(std::string(g.cell(0, r)) + "," + std::string(g.cell(1, r)) + "," + std::string(g.cell(2, r)) + "," + std::string(g.cell(3, r)) + "," + std::string(g.cell(4, r)) +
                      "," + std::string(g.cell(5, r)));
    }
    add({"", "'----------Légende des groupes        ", "& groupes"});
    const Grid& styles = piper.style_grid;
    const int legend = styles.find_column("Légende");
    // Trailing blank legends are dropped so the list ends at the last legend. Blanks in between
    // are kept, so each legend returns to its row when read.
    int last = styles.row_count() - 1;
    while (last > 0 && trim(styles.cell(legend, last)).empty()) --last;
    for (int r = 1; r <= last; ++r) out.emplace_back(styles.cell(legend, r));
    // "& inverse" and the legend fields follow the "#" that closes the legend list, so the list
    // reader stops before them.
    add({"#", "& inverse", bool_text(t.mirrored), "", "'----------position Légende des groupes        ",
         "& position légende", std::to_string(piper.legend_x), std::to_string(piper.legend_y), "& taille légende",
         std::to_string(piper.legend_size), ""});
    return out;
}

// Returns the result of write_text_lines.
bool sauve_ternaire(const std::filesystem::path& path, const TernarySettings& ternary, const PiperSettings& piper) {
    return write_text_lines(path, zone_file_lines(ternary, piper));
}

}  // namespace quelvane
