#pragma once
// What every diagram window shares around its drawing routine: the diagram unit (one thousandth of
// the drawing width, for x and y alike), the drawing size and its saved copies, the output modes,
// the start of every drawing pass, zooming, the colours of groups in each colour mode, and the
// strict reading of the integer settings of the style grids.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/piper_settings.h"  // ColourMode
#include "workspace/groups.h"

namespace quelvane {

class MessageCatalogue;

// ToPixels and ToUnits: trunc(v × W / 1000) and trunc(p × 1000 / W), 0 when W is 0.
int to_pixels(int units, int width);
int to_units(int pixels, int width);

// The drawing size shared by all diagram windows, with the copies kept beside it.
struct DrawingSizes {
    int width = 0, height = 0;                  // W, H: the size the current pass draws on
    int saved_width = 0, saved_height = 0;      // W0, H0: put back after an export or print
    int default_width = 0, default_height = 0;  // Wd, Hd
    int stiff_width = 0, stiff_height = 0;      // Ws, Hs: the last Stiff or Stabler pass

    // Every value floor(screen height × 27 / 30).
    static DrawingSizes for_screen(int screen_height);
    void save() { saved_width = width, saved_height = height; }
    void restore() { width = saved_width, height = saved_height; }
};

enum class OutputMode { nothing, screen, clipboard, file, print };

// The diagram font as chosen with "Fonte": only the face and the style are used.
struct DiagramFont {
    std::string face = "ARIAL";
    bool bold = false;
    bool italic = false;
};

// One drawing pass: the canvas, the mode, and the size every diagram unit refers to.
struct DrawingPass {
    Canvas& canvas;
    OutputMode mode;
    int width, height;
    int print_offset;  // 150 diagram units in print mode, added to every y of the layouts that use it

    int px(int units) const { return to_pixels(units, width); }
    int units(int pixels) const { return to_units(pixels, width); }
    // A y coordinate of a layout, with the print offset, in pixels.
    int py(int units) const { return to_pixels(units + print_offset, width); }
    // A point of a layout given in diagram units, the print offset added to y.
    Point at(int x_units, int y_units) const { return {px(x_units), py(y_units)}; }
};

struct PassStart {
    DiagramFont font{};
    bool paint_white = true;   // the Piper window's "transparent" mode and Stiff skip the white fill
    bool print_offset = false; // the layouts that move down by 150 units on the printed page (Piper, Schoeller)
};

// What a pass has to tell the user. The pass gathers it and the window shows it once, after its
// screen pass, so that exports, printing and the command line never stop on a dialog.
struct PassReport {
    std::vector<std::string> messages;
    // The pass met a setting it could not read and ended there; what it drew before stays.
    bool stopped = false;
    // A message said twice in one pass is shown once.
    void add(std::string message);
    bool empty() const { return messages.empty(); }
    // The messages, one per line.
    std::string text() const;
};

// The steps that start every Draw: nothing in mode "nothing"; otherwise the print offset (print
// mode, for the layouts that ask for it), the white fill, a black one-pixel solid pen in mask mode,
// the diagram font in black, and in screen mode a thin frame round the whole drawing.
std::optional<DrawingPass> begin_pass(Canvas& canvas, OutputMode mode, int width, int height,
                                      const PassStart& start = {});

// ZoomIn and ZoomOut: true when the size changed. A refused zoom leaves both values as they were;
// the window beeps.
bool zoom_in(int& width, int& height);
bool zoom_out(int& width, int& height);
// When a window gets smaller: zoom out, without redrawing, while the window height − 40 is below
// the drawing height, stopping at the first refused step.
void shrink_to_window(int& width, int& height, int window_height);

// Scroll change for a drag of `pixels` since the previous mouse event: −(ToUnits(d) × 2 div 3).
int drag_scroll_step(int pixels, int width);
// A legend released at a point in diagram units moves there only strictly inside (0, 1000).
bool legend_drop_accepted(Point release_units);

// Grey(colour): the grey whose components all equal (R + G + B) div 3.
Rgb grey(Rgb colour);
// ModeColour: black and white turns every colour but white into black; grey gives Grey.
Rgb mode_colour(Rgb colour, ColourMode mode);
// GroupColours: the group's (fill, border) pair in the colour mode.
GroupColour group_colours(ColourMode mode, const GroupColourTable& colours, int group);

// Integer settings (sizes, widths, numbers of sides, positions) are strict integers: a text that
// is not one stops the drawing pass with this error; what was drawn before stays. what() is the
// text refused; the user is told in the catalogue's words.
class InvalidIntegerSetting : public std::runtime_error {
public:
    explicit InvalidIntegerSetting(std::string_view text);
    std::string message(const MessageCatalogue& messages) const;
};
int strict_integer(std::string_view text);

}  // namespace quelvane
