#pragma once
// The shell every diagram window is built on. It owns what the windows share: the drawing at the
// shared drawing size in a scroll box, the screen pass (the window draws into a RecordedPicture
// that is replayed into the screen image), the pass report shown once after the screen pass,
// zoom ("+", "-", Page Down, Page Up, the wheel when the main window allows it), drag-scrolling,
// Alt + arrows, the scroll positions kept over a redraw, the image export window ("Presse
// papier", "Enregistrer l'image"), printing ("Imprimer"), the font dialog ("Fonte"), the group
// style grid editor, the painted batch for the group window, the three help lines, "Tableau",
// "Quitter", "Valider", Escape and F4.
//
// How a diagram window plugs in:
// 1. Derive from DiagramWindow; give the constructor the shared DiagramServices and the window's
//    export name ("Piper", "Schoeller", "Stiff", "Stadler", "XY", "Korj", "Riverside", "pH").
// 2. Implement draw(DiagramPass&): the one drawing routine for the screen, the export window, the
//    clipboard, the files and the printer. Start it with begin_pass(pass.canvas, pass.mode,
//    pass.width, pass.height, {font(), ..., print_offset}) (print_offset for the layouts that move
//    down on the printed page), put what the user must read into pass.report instead of showing
//    it, and rewrite the window's point records (picking, batches) only when pass.screen_records.
// 3. Build the settings column in the constructor: add rows to panel() (navigation_row(),
//    output_row(), your own controls with caption()/button(), style_grid() for a group style
//    grid, help_lines().attach() for their help), then call redraw() when the window opens.
// 4. Override drawing_pressed/moved/released for what the mouse does on the drawing; the defaults
//    drag-scroll with the left button (call them for the drag).
// 5. In ApplicationWindows: create the window once with the shared services, connect
//    back_to_table, quit_requested and document_changed, and open it from its button and menu
//    entry through MainWindow::show_tool_window.

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diagrams/drawing_layer.h"
#include "diagrams/recorded_picture.h"
#include "workspace/grid.h"
#include "workspace/groups.h"

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace quelvane {

class CatalogueTexts;
class DesktopDialogs;
class Dialogs;
class HelpMemo;
class ImageExportWindow;
class MarkedRows;
class MessageCatalogue;
class StyleGridEditor;

// What every diagram window shares; ApplicationWindows owns it all.
struct DiagramServices {
    DrawingSizes& sizes;  // W, H and their copies: one drawing size for every diagram window
    const MessageCatalogue& messages;
    Dialogs& dialogs;
    DesktopDialogs& desktop;
    ImageExportWindow& image_export;
    GroupColourTable& colours;
    Grid& group_table;
    std::function<bool()> wheel_zoom;  // the main window's "Zoom par molette"; empty: off
};

// One drawing pass as the shell asks the window for it.
struct DiagramPass {
    Canvas& canvas;
    OutputMode mode;
    int width, height;
    // The window's own screen pass: only it rewrites the point records that picking and batch
    // assignment read. Export previews, exports and prints leave them as the screen drew them.
    bool screen_records;
    PassReport& report;
};

// A mouse event on the drawing: `at` in image pixels, `global` on the screen.
struct DrawingMouse {
    QPoint at, global;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

class DiagramWindow : public QWidget {
    Q_OBJECT
public:
    DiagramWindow(DiagramServices services, std::string export_name, QWidget* parent = nullptr);
    ~DiagramWindow() override;

    // The screen pass at the drawing size; its report is shown once, after the image is up.
    void redraw();
    // "+" / Page Down and "-" / Page Up: the scroll positions are kept; a refused zoom beeps.
    void zoom_in();
    void zoom_out();
    // "Presse papier" and "Enregistrer l'image": the image export window for this diagram.
    void copy_picture();
    void save_picture();
    // "Imprimer": the printer, the page layout on the screen, the confirmation, then the page.
    void print();
    // "Fonte": the font dialog; the button shows the face; the window redraws.
    void choose_font();
    void show_font();  // "Fonte : " and the face, on the font button
    const DiagramFont& font() const { return font_; }

    // The last screen pass as recorded, and the image shown (with what was painted on it since:
    // batch dots, highlights, surface scans).
    const RecordedPicture& screen_picture() const { return screen_picture_; }
    const QImage& image() const { return image_; }
    int drawing_width() const;
    int drawing_height() const;
    QWidget* drawing_area() const;
    QScrollArea* scroll_area() const { return scroll_; }
    HelpMemo& help_lines() const { return *help_; }
    const std::string& export_name() const { return export_name_; }
    // A batch painted and not yet given to the group window.
    bool batch_painted() const { return !batch_dots_.empty(); }
    // Told the sample a click picks, which becomes the table's current row.
    void set_current_row_changed(std::function<void(int)> changed) { current_row_changed_ = std::move(changed); }
    // Every caption again from the catalogue, after a language change.
    void apply_catalogue();

signals:
    // "Tableau" or Escape: back to the main window.
    void back_to_table();
    // "Quitter": the application's exit procedure.
    void quit_requested();
    // The window changed what the document holds (groups, styles, colours, labels).
    void document_changed();

protected:
    virtual void draw(DiagramPass& pass) = 0;

    // The mouse on the drawing; the defaults drag-scroll with the left button alone.
    virtual void drawing_pressed(const DrawingMouse& mouse);
    virtual void drawing_moved(const DrawingMouse& mouse);
    virtual void drawing_released(const DrawingMouse& mouse);
    // A key the window itself gives a meaning to (before the shell's keys); true when it did.
    virtual bool diagram_key(int /*key*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
    // "Tableau" or Escape, before the main window comes back.
    virtual void leaving() {}
    // The window was activated or left for another one.
    virtual void activated() {}
    virtual void deactivated();

    void start_drag_scroll(const DrawingMouse& mouse);
    // The scroll positions move by −(ToUnits(d) × 2 div 3), d the movement since the last event.
    void drag_scroll(const DrawingMouse& mouse);
    void end_drag_scroll() { dragging_ = false; }
    bool drag_scrolling() const { return dragging_; }

    // Paints on the screen image (batch dots, highlights, scans); the canvas answers its pixels.
    void paint_on_screen(const std::function<void(Canvas&)>& paint);

    // --- "Affectation par lot": a batch of samples painted over with the marker colour ---
    // One dot of the batch brush at `at` (image pixels). While the batch lasts, every screen pass
    // paints its dots again.
    void paint_batch(QPoint at);
    void forget_batch() { batch_dots_.clear(); }
    // The rows under the batch, as `members` finds them on the screen image from the marker
    // colour, for the group window; the batch is used up.
    using BatchMembers = std::function<std::vector<int>(const Canvas& raster, Rgb marker)>;
    std::shared_ptr<const MarkedRows> take_batch(const BatchMembers& members);
    // A plain right click: the info panel moves to the foot of the drawing; a painted batch goes
    // to `open_group_window` (row 0); else the sample `pick` finds (0: none near enough, nothing
    // happens) becomes the current row, is named in the panel by `describe` and goes to it.
    void choose_group_on_right_click(const std::function<int()>& pick, const std::function<std::string(int)>& describe,
                                     const std::function<void(int)>& open_group_window);
    void pick_current_row(int row) {
        if (current_row_changed_) current_row_changed_(row);
    }
    QLabel* info_panel() const { return info_; }
    QScrollArea* drawing_scroll() const { return scroll_; }

    // --- The settings column ---
    QVBoxLayout* panel() const { return panel_; }
    QWidget* panel_widget() const { return panel_widget_; }
    // Captions from the catalogue, set again on every language change.
    CatalogueTexts& texts() const { return *texts_; }
    // A push button with its caption, hint and help lines (message numbers, 0 for none).
    QPushButton* button(int caption, std::function<void()> action, std::array<int, 3> help = {});
    // "Tableau", "Quitter", "Valider", "-", "+".
    QBoxLayout* navigation_row();
    // "Fonte", "Presse papier", "Enregistrer l'image", "Imprimer".
    QBoxLayout* output_row();
    // The window's group style grid; `copies` are the other diagrams' grids it is handed to.
    StyleGridEditor* style_grid(Grid& grid, std::vector<Grid*> copies);
    // The settings column at its normal width, or wide enough for the whole style grid.
    void widen_panel(bool wide);
    bool panel_widened() const { return widened_; }
    // "Valider": the normal width back, the scroll positions kept, a redraw.
    void apply_settings();

    DiagramServices& services() { return services_; }
    const MessageCatalogue& messages() const { return services_.messages; }
    void remember_scroll_positions();
    void beep() const;

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class DrawingArea;
    friend class DrawingArea;
    // Draws a pass into `picture`, catching nothing: the window's draw reports into `report`.
    void run_pass(RecordedPicture& picture, OutputMode mode, int width, int height, bool screen_records,
                  PassReport& report);
    void show_image(QImage image);
    bool handle_key(int key, Qt::KeyboardModifiers modifiers);
    void scroll_by(int dx, int dy);

    DiagramServices services_;
    std::string export_name_;
    DiagramFont font_;
    RecordedPicture screen_picture_;
    QImage image_;
    Rgb marker_ = marker_colour;  // the colour the screen showed under the last batch dot
    std::vector<QPoint> batch_dots_;
    std::function<void(int)> current_row_changed_;
    bool dragging_ = false;
    QPoint drag_last_;
    std::optional<QPoint> kept_scroll_;
    bool widened_ = false;
    std::unique_ptr<CatalogueTexts> texts_;

    QScrollArea* scroll_ = nullptr;
    DrawingArea* area_ = nullptr;
    QLabel* info_ = nullptr;
    QScrollArea* side_ = nullptr;
    QWidget* panel_widget_ = nullptr;
    QVBoxLayout* panel_ = nullptr;
    HelpMemo* help_ = nullptr;
    QPushButton* font_button_ = nullptr;
    StyleGridEditor* style_grid_ = nullptr;
};

}  // namespace quelvane
