#include "mindmap/views/CanvasScrollHost.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>

namespace {

int g_installedScrollHosts = 0;

} // namespace

CanvasScrollHost::CanvasScrollHost(QWidget *canvas)
    : QObject(canvas)
    , m_canvas(canvas)
{}

CanvasScrollHost::~CanvasScrollHost()
{
    remove();
}

void CanvasScrollHost::windowChanged(bool inWindow)
{
    remove();
    if (inWindow)
        install();
}

void CanvasScrollHost::install()
{
    if (m_monitor || !qApp)
        return;
    qApp->installEventFilter(this);
    m_monitor = true;
    ++g_installedScrollHosts;
}

void CanvasScrollHost::remove()
{
    if (!m_monitor)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    m_monitor = false;
    --g_installedScrollHosts;
}

int CanvasScrollHost::installedCount()
{
    return g_installedScrollHosts;
}

bool CanvasScrollHost::textInputHasFocus() const
{
    if (!m_canvas)
        return false;
    const QWidget *focus = m_canvas->window()->focusWidget();
    return qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QTextEdit *>(focus)
           || qobject_cast<const QPlainTextEdit *>(focus)
           || qobject_cast<const QAbstractSpinBox *>(focus);
}

bool CanvasScrollHost::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::Wheel)
        return false;
    // Widgets only: the same event reaches the window object first.
    if (!m_canvas || !watched->isWidgetType())
        return false;
    const QWidget *target = static_cast<QWidget *>(watched);
    if (!m_canvas->isVisible() || target->window() != m_canvas->window())
        return false;
    if (!m_isEnabled)
        return false;
    const auto *pointer = static_cast<QSinglePointEvent *>(event);
    const QPointF location = m_canvas->mapFromGlobal(pointer->globalPosition());
    if (!QRectF(m_canvas->rect()).contains(location))
        return false;

    if (type == QEvent::MouseButtonPress) {
        if (pointer->button() == Qt::LeftButton && m_onMouseDown)
            m_onMouseDown(pointer->modifiers());
        return false;
    }

    if (textInputHasFocus())
        return false;
    const auto *wheel = static_cast<QWheelEvent *>(event);
    const QPointF delta = !wheel->pixelDelta().isNull() ? QPointF(wheel->pixelDelta())
                                                        : QPointF(wheel->angleDelta()) / 8.0;
    if (delta.x() == 0 && delta.y() == 0)
        return false;
    const bool isZoom = wheel->modifiers().testFlag(Qt::ControlModifier);
    if (QThread::currentThread() == thread()) {
        if (m_onScroll)
            m_onScroll(delta.x(), delta.y(), location, isZoom);
    } else {
        QMetaObject::invokeMethod(
            this,
            [this, delta, location, isZoom] {
                if (m_onScroll)
                    m_onScroll(delta.x(), delta.y(), location, isZoom);
            },
            Qt::QueuedConnection);
    }
    return true;
}
