#pragma once
// Values typed into the analysis table: a small arithmetic evaluator ("2*3+4") and the mmol/L
// shortcut (a trailing "m" multiplies by the molar mass of the column's species).

#include <functional>
#include <string>
#include <string_view>

namespace quelvane {

// Reports an operand that is not a number, or an empty text when the whole formula has no value.
using EntryErrorHandler = std::function<void(const std::string& operand)>;

// Numbers joined by "*", "/", "+", "-" without brackets; "*" and "/" before "+" and "-", each
// level from left to right; an empty operand is 0 (so "-5" is -5). "," and "." are both decimal
// marks. An operand that is not a number is reported and counts as 0.
double evaluate_arithmetic(std::string_view text, const EntryErrorHandler& on_error = {});

struct EntryResult {
    std::string typed_value;  // written first when the mmol/L shortcut is used ("2,5" of "2,5m")
    std::string value;        // the text to write into the cell
};

// The molar mass (g/mol) of the species of a column, 0 when the column is not a species.
using MolarMassOf = std::function<double(std::string_view heading)>;

// The entry evaluation of a text for the column `heading`.
EntryResult evaluate_entry(std::string_view text, std::string_view heading, const MolarMassOf& molar_mass,
                           const EntryErrorHandler& on_error = {});

// The character a "." or "," typed after `before` enters: "." (the decimal separator the system
// writes) while the text reads as a number being typed, the typed character itself otherwise, so
// that a comma in a name ("Puits 3, bis") stays a comma.
char typed_decimal_mark(std::string_view before, char typed);
// Whether a text ending in "m" or "M" is a number followed by the mmol/L mark, which the release
// of the M key enters at once ("2,5m"); a word such as "Marne" is not.
bool ends_with_mmol_mark(std::string_view text);

}  // namespace quelvane
