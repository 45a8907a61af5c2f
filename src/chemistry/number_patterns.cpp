#include "chemistry/number_patterns.h"

#include <cmath>

#include "workspace/cell_text.h"

namespace quelvane {

std::string picture_number(double value, int decimals) {
    // fixed_text with a negative decimal count: -decimals-1 decimals and no padding.
    return fixed_text(17, -decimals - 1, value);
}

std::string signed_percent_text(double value) {
    if (!std::isfinite(value)) return {};
    std::string text = value > -0.5 ? "+" : "";
    text += picture_number(value > -0.5 ? std::fabs(value) : value);
    text += '%';
    return text;
}

}  // namespace quelvane
