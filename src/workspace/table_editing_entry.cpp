#include "workspace/table_editing_entry.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include "workspace/cell_text.h"

namespace quelvane {

namespace {

bool is_operator(char c) { return c == '*' || c == '/' || c == '+' || c == '-'; }

double operand_value(std::string_view text, const EntryErrorHandler& on_error) {
    std::string operand(trim(text));
    if (operand.empty()) return 0;
    for (char& c : operand)
        if (c == ',') c = '.';
    char* end = nullptr;
    const double value = std::strtod(operand.c_str(), &end);
    if (end != operand.c_str() + operand.size()) {
        if (on_error) on_error(std::string(trim(text)));
        return 0;
    }
    return value;
}

// The number of a value typed in mmol/L ("2,5m", "1 M"): a number followed by "m" or "M". Any
// other text holding the letter ("n.m.", "non mesuré") is not a shortcut and stays as typed.
std::optional<std::string> mmol_value_of(const std::string& text) {
    if (text.empty() || (text.back() != 'm' && text.back() != 'M')) return std::nullopt;
    std::string number(trim(std::string_view(text).substr(0, text.size() - 1)));
    if (!is_number(number) || number.find_first_of("*/") != std::string::npos) return std::nullopt;
    std::string point_decimal = number;
    for (char& c : point_decimal)
        if (c == ',') c = '.';
    char* end = nullptr;
    std::strtod(point_decimal.c_str(), &end);
    if (end != point_decimal.c_str() + point_decimal.size()) return std::nullopt;  // "--5m", "1.2.3m"
    return number;
}

}  // namespace

double evaluate_arithmetic(std::string_view text, const EntryErrorHandler& on_error) {
    // Operands and the operators between them. A sign in an exponent ("1E-3") belongs to the number.
    std::vector<std::string> operands(1);
    std::vector<char> operators;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool exponent_sign = (c == '+' || c == '-') && i > 0 && (text[i - 1] == 'E' || text[i - 1] == 'e') &&
                                   i >= 2 && std::isdigit(static_cast<unsigned char>(text[i - 2]));
        if (is_operator(c) && !exponent_sign) {
            operators.push_back(c);
            operands.emplace_back();
        } else {
            operands.back() += c;
        }
    }
    // An operator in the last position is never applied.
    if (!operators.empty() && trim(operands.back()).empty()) {
        operators.pop_back();
        operands.pop_back();
    }

    // Products and quotients first, left to right, then sums and differences left to right.
    std::vector<double> terms = {operand_value(operands[0], on_error)};
    std::vector<char> additive;
    for (std::size_t k = 0; k < operators.size(); ++k) {
        const double value = operand_value(operands[k + 1], on_error);
        switch (operators[k]) {
            case '*': terms.back() *= value; break;
            case '/': terms.back() /= value; break;
            default:
                additive.push_back(operators[k]);
                terms.push_back(value);
        }
    }
    double result = terms[0];
    for (std::size_t k = 0; k < additive.size(); ++k) result += additive[k] == '+' ? terms[k + 1] : -terms[k + 1];
    return result;
}

EntryResult evaluate_entry(std::string_view text, std::string_view heading, const MolarMassOf& molar_mass,
                           const EntryErrorHandler& on_error) {
    const std::string t(trim(text));
    if (const auto typed = mmol_value_of(t)) {
        // mmol/L typed with a trailing "m": the value goes in first, then its mg/L.
        const double mass = molar_mass ? molar_mass(heading) : 0;
        const double value = to_number(*typed);
        return {*typed, number_text(mass > 0 ? value * mass : value)};
    }
    if (is_number(t)) {
        const double value = evaluate_arithmetic(t, on_error);
        const std::string written = number_text(value);
        if (!written.empty()) return {{}, written};
        // A division by zero has no value to write: the text typed stays visible.
        if (on_error) on_error("");
        return {{}, t};
    }
    return {{}, t};
}

char typed_decimal_mark(std::string_view before, char typed) {
    if (typed != '.' && typed != ',') return typed;
    return is_number(std::string(before) + '.') ? '.' : typed;
}

bool ends_with_mmol_mark(std::string_view text) { return mmol_value_of(std::string(trim(text))).has_value(); }

}  // namespace quelvane
