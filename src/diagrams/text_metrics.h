#pragma once
// Text measurement for canvases that have no font engine of their own (the recorded picture).
// Layouts that centre or box a text measure it while the picture is recorded, so the measure must
// be the same on every machine: the default one is a fixed table of proportional widths close to
// those of the usual sans-serif faces. The screen output may plug in the real font's metrics.

#include "diagrams/canvas.h"

namespace quelvane {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual Size extent(const Font& font, std::string_view text) const = 0;
};

// Widths in thousandths of the font height per character class; height = the font's cell height.
class ProportionalTextMetrics final : public TextMetrics {
public:
    Size extent(const Font& font, std::string_view text) const override;
};

const TextMetrics& default_text_metrics();

}  // namespace quelvane
