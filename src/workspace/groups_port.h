#pragma once
// A question with edit fields (the automatic grouping asks for a minimum count and a prefix
// length, the cyclic assignment for a number of groups). The desktop shows a dialog; tests script
// the answers.

#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

struct EditField {
    std::string label;
    std::string value;  // the proposed value
};

struct EditAnswer {
    char button = 'E';                // 'O' yes button, 'N' no button, 'E' cancel or Escape
    std::vector<std::string> values;  // the fields as edited, in the order asked
};

class FieldDialogs {
public:
    virtual ~FieldDialogs() = default;
    virtual EditAnswer ask_fields(std::string_view title, std::string_view text, const std::vector<EditField>& fields,
                                  std::string_view yes_caption, std::string_view no_caption) = 0;
};

}  // namespace quelvane
