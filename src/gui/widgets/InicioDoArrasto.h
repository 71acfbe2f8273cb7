#pragma once

#include <optional>
#include <utility>

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>

// A left press that becomes a drag once the pointer has moved the desktop's drag distance, or
// a click when it is released first.
class InicioDoArrasto
{
public:
    // The press goes no further than the widget; it is watched unless `podeArrastar` is false.
    void pressionar(QMouseEvent *evento, bool podeArrastar = true)
    {
        evento->accept();
        if (podeArrastar && evento->button() == Qt::LeftButton)
            m_inicio = evento->position().toPoint();
    }

    // Whether the drag starts at this move; it starts once a press.
    bool comecou(const QMouseEvent *evento)
    {
        if (!m_inicio
            || (evento->position().toPoint() - *m_inicio).manhattanLength()
                   < QApplication::startDragDistance())
            return false;
        m_inicio.reset();
        return true;
    }

    // At the release: whether the press was a click, neither a drag nor another button's.
    bool clicou() { return std::exchange(m_inicio, std::nullopt).has_value(); }

private:
    std::optional<QPoint> m_inicio;
};
