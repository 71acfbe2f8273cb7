#include "gui/widgets/JanelaReusavel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "gui/widgets/PapelAcessivel.h"

JanelaReusavel::JanelaReusavel()
{
    // A window of its own, named by its title.
    PapelAcessivel::definir(this, QAccessible::Window);
}

void JanelaReusavel::centrar()
{
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        QRect caixa(QPoint(), size());
        caixa.moveCenter(tela->availableGeometry().center());
        move(caixa.topLeft());
    }
}

void JanelaReusavel::closeEvent(QCloseEvent *event)
{
    if (podeFechar && !podeFechar()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (aoFechar)
        aoFechar();
}
