#pragma once
// The desktop clipboard behind the engine's Clipboard port.

#include "workspace/ports.h"

namespace quelvane {

class QtClipboard : public Clipboard {
public:
    void set_text(std::string_view text) override;
    std::string text() override;
};

}  // namespace quelvane
