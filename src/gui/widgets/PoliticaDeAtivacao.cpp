#include "gui/widgets/PoliticaDeAtivacao.h"

#include <QSet>
#include <QWidget>

namespace PoliticaDeAtivacao {
namespace {

// Identities only: a window destroyed without closing stays counted, as a hidden window
// without its close call would.
QSet<const void *> &abertas()
{
    static QSet<const void *> conjunto;
    return conjunto;
}

Politica &atual()
{
    static Politica p = Politica::acessorio;
    return p;
}

} // namespace

void abriu(QWidget *janela)
{
    if (!janela)
        return;
    abertas().insert(janela);
    atual() = Politica::regular;
    janela->raise();
    janela->activateWindow();
}

void fechou(QWidget *janela)
{
    abertas().remove(janela);
    if (abertas().isEmpty())
        atual() = Politica::acessorio;
}

Politica politica()
{
    return atual();
}

int quantasAbertas()
{
    return int(abertas().size());
}

bool aberta(const QWidget *janela)
{
    return abertas().contains(janela);
}

void reiniciar()
{
    abertas().clear();
    atual() = Politica::acessorio;
}

} // namespace PoliticaDeAtivacao
