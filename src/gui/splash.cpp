/*
 * Paints the start-up picture in code and closes itself when the mouse moves over it. The
 * constructor fixes the size from the class constants and centres the window on its screen.
 * paintEvent paints, in order, a sand background, a water drop filled with a vertical gradient,
 * three wavy lines and two texts. mouseMoveEvent closes the window, and WA_DeleteOnClose then
 * frees it.
 */
#include "gui/splash.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "gui/app_state.h"

namespace quelvane {

Splash::Splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // Closing also deletes the widget, so the code that shows it never needs to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without mouse tracking, Qt sends move events only while a button is held, so a pointer that
    // just passes over the splash would not close it.
    setMouseTracking(true);
    setFixedSize(splash_width, splash_height);
    // The move is the screen's centre minus the widget's own centre. On a 1920x1080 screen:
    // (960,540) minus (208,172) gives a top-left corner at (752,368).
    if (const QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(213, 189, 117));
    // A water drop over three rippling lines: the program's subject, drawn rather than shipped.
    QPainterPath drop;
    // The tip is at (209,60), the base at y 222 and the sides at x 156 and 262, so the drop is
    // symmetric about x 209, near the middle of the 418-wide window.
    drop.moveTo(209, 60);
    drop.cubicTo(240, 110, 262, 140, 262, 168);
    drop.cubicTo(262, 200, 238, 222, 209, 222);
    drop.cubicTo(180, 222, 156, 200, 156, 168);
    drop.cubicTo(156, 140, 178, 110, 209, 60);
    QLinearGradient water(0, 60, 0, 222);
    water.setColorAt(0, QColor(28, 205, 208));
    water.setColorAt(1, QColor(0, 0, 140));
    painter.fillPath(drop, water);
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        const int y = 240 + 10 * i;
        wave.moveTo(120, y);
        // Each 30-pixel step draws one crest and one trough, 5 pixels above and below the base
        // line. Six steps cover x 120 to 300.
        for (int x = 120; x < 300; x += 30) {
            wave.quadTo(x + 7.5, y - 5, x + 15, y);
            wave.quadTo(x + 22.5, y + 5, x + 30, y);
        }
        painter.drawPath(wave);
    }
    painter.setPen(QColor(0, 0, 128));
    QFont font = painter.font();
    font.setPointSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 12, width(), 40), Qt::AlignCenter, QStringLiteral("Quelvanes"));
    font.setPointSize(9);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 290, width(), 40), Qt::AlignCenter,
                     QStringLiteral("Hydrochimie quelvanes\nv 9.33"));
}

void Splash::mouseMoveEvent(QMouseEvent*) { close(); }

}  // namespace quelvane
