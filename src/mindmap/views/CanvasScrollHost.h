#pragma once

#include <functional>

#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

// Wheel scrolling and the modifier keys of a left mouse-down over the canvas, seen before any
// child of the canvas gets them: an application event filter, installed while the canvas is
// shown in a window and removed when it hides or goes. It takes only mouse presses and wheel
// events of the canvas's window that fall inside the canvas. A wheel event it hands on is
// consumed; a click always goes on to the canvas and its node views.
class CanvasScrollHost final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CanvasScrollHost)

public:
    // The deltas as the device reports them (pixels, else an eighth of the wheel's angle),
    // the pointer in the canvas's coordinates, and whether Ctrl was held.
    using ScrollHandler
        = std::function<void(double deltaX, double deltaY, const QPointF &location, bool isZoom)>;
    using MouseDownHandler = std::function<void(Qt::KeyboardModifiers flags)>;

    // Watches events inside `canvas`, which also becomes its parent.
    explicit CanvasScrollHost(QWidget *canvas);
    ~CanvasScrollHost() override;

    bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool enabled) { m_isEnabled = enabled; }
    void setOnScroll(ScrollHandler handler) { m_onScroll = std::move(handler); }
    void setOnMouseDown(MouseDownHandler handler) { m_onMouseDown = std::move(handler); }

    // The canvas entered a window (true) or left it: the old filter goes first, then, in a
    // window, exactly one is installed.
    void windowChanged(bool inWindow);
    void install();
    void remove();
    bool isInstalled() const { return m_monitor; }
    // Filters of all hosts installed now.
    static int installedCount();

    // Whether a text input of the canvas's window has the keyboard.
    bool textInputHasFocus() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_canvas;
    bool m_isEnabled = true;
    ScrollHandler m_onScroll;
    MouseDownHandler m_onMouseDown;
    bool m_monitor = false;
};
