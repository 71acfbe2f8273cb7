#include "gui/widgets/JanelaDaVista.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

JanelaDaVista::JanelaDaVista(AoAchar aoAchar, QWidget *parent)
    : QWidget(parent)
    , m_aoAchar(std::move(aoAchar))
{
    setFixedSize(0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

bool JanelaDaVista::event(QEvent *evento)
{
    if (evento->type() == QEvent::Show || evento->type() == QEvent::ParentChange)
        relatar();
    return QWidget::event(evento);
}

void JanelaDaVista::relatar()
{
    QTimer::singleShot(0, this, [this] {
        if (!m_aoAchar)
            return;
        QWidget *janela = window();
        m_aoAchar(janela == this ? nullptr : janela);
    });
}
