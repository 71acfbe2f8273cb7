#pragma once

#include <functional>

#include <QPointer>
#include <QSize>
#include <QString>

class JanelaReusavel;
class QWidget;

// What the board, mind-map and planner windows share: one view filling a reusable window,
// sized and centred to fit its screen and then placed by the frame its kind shares, raised and told to the
// activation policy at each showing, and closed as the person would when its controller goes.
namespace JanelaSecundaria {

struct Forma
{
    QString nome;
    QString titulo;
    QSize minimo;
    QSize tamanho;
    // The saved frame every window of the kind shares.
    QString moldura;
};

// The window around the view `vista` makes for it (with the window as its parent); closing
// the window runs `aoFechar`.
JanelaReusavel *construir(const Forma &forma,
                          const std::function<QWidget *(QWidget *janela)> &vista,
                          std::function<void()> aoFechar);
// Tells the activation policy, then shows, raises and activates the window.
void trazer(JanelaReusavel *janela);
// For a controller's destructor: a shown window first closes through `fechar`, then goes.
void descartar(QPointer<JanelaReusavel> &janela, const std::function<void()> &fechar);

} // namespace JanelaSecundaria
