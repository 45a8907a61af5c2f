#include "workspace/table_editing_entry.h"

#include <cctype>
#include <cstdlib>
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
        if (on_error) on_error("Nombre <" + std::string(trim(text)) + "> non valide");
        return 0;
    }
    return value;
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
    if (t.find_first_of("mM") != std::string::npos) {
        // mmol/L typed with a trailing "m": the value goes in first, then its mg/L.
        std::string typed = t.substr(0, t.size() - 1);
        const double mass = molar_mass ? molar_mass(heading) : 0;
        const double value = to_number(typed);
        return {typed, number_text(mass > 0 ? value * mass : value)};
    }
    if (is_number(t)) {
        const double value = evaluate_arithmetic(t, on_error);
        const std::string written = number_text(value);
        if (!written.empty()) return {{}, written};
        // A division by zero has no value to write: the text typed stays visible.
        if (on_error) on_error("Nombre non valide");
        return {{}, t};
    }
    return {{}, t};
}

}  // namespace quelvane
