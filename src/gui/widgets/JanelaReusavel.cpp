#include "gui/widgets/JanelaReusavel.h"

#include <algorithm>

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

QSize JanelaReusavel::maiorTamanho(const QScreen *tela)
{
    if (!tela)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A tenth of each side stays free for the frame, its title bar above all.
    const QSize livre = tela->availableGeometry().size();
    return {livre.width() * 9 / 10, livre.height() * 9 / 10};
}

void JanelaReusavel::caberNaTela(QSize minimo, QSize tamanho)
{
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize maior = maiorTamanho(tela);
    minimo = minimo.boundedTo(maior);
    setMinimumSize(minimo);
    resize(tamanho.boundedTo(maior).expandedTo(minimo));
    if (!tela)
        return;
    const QRect livre = tela->availableGeometry();
    QRect caixa(QPoint(), size());
    caixa.moveCenter(livre.center());
    move(std::max(caixa.left(), livre.left()), std::max(caixa.top(), livre.top()));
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
