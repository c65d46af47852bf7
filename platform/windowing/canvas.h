// Inside the platform layer: the client area of a window of a registered class. It keeps the window's pixels
// and turns Qt's events into messages.
#pragma once

#include <memory>

#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "platform/graphics/surface.h"
#include "platform/windowing/messages.h"

namespace platform {

class Canvas final : public QWidget {
  public:
    Canvas(HWND window, QColor background);
    ~Canvas() override;

    // At the widget's present size.
    const std::shared_ptr<Surface>& surface();

    // WM_PAINT follows from the message loop. Qt's own paint event only shows the pixels, since a procedure
    // may open a dialog while it paints.
    void Invalidate(const QRegion& region, bool erase);
    void PaintIfInvalid();

    struct Damage {
        QRegion region;
        bool erase = false;
    };
    Damage TakeDamage() { return std::exchange(damage_, {}); }

    void Scroll(const QRect& area, QPoint offset);

    // An empty shape removes the caret.
    void SetCaret(const QRect& shape);

  private:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool LeavesToDialog(const QEvent& event) const;

    HWND window_;
    QColor background_;
    std::shared_ptr<Surface> surface_ = std::make_shared<Surface>();
    bool update_requested_ = false;
    Damage damage_;
    bool paint_posted_ = false;
    QPoint wheel_remainder_;
    QRect caret_;
    bool caret_lit_ = false;
    QTimer caret_timer_;
};

// Sends a mouse event to the window, or to the one that has the capture. False for a button that has no
// message.
bool DeliverMouse(HWND window, const QMouseEvent& event);

}  // namespace platform
