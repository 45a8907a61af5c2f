#pragma once
// The start-up window: borderless, always on top, centred; moving the mouse over it closes it.

#include <QWidget>

namespace quelvane {

class Splash : public QWidget {
    Q_OBJECT
public:
    static constexpr int splash_width = 418;
    static constexpr int splash_height = 345;
    explicit Splash(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace quelvane
