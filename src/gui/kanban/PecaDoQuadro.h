#pragma once

#include <utility>

#include <QAccessible>
#include <QWidget>

#include "gui/widgets/PapelAcessivel.h"

// What a card of the board and a task of its sidebar do alike with their values. The board's
// focus is its own, not Qt's: a screen reader hears of it from here.
namespace PecaDoQuadro {

// A new piece: a list item to a screen reader, built, and announced if it has the focus.
template <typename Valores, typename Construir>
void montar(QWidget *peca, const Valores &valores, Construir construir)
{
    PapelAcessivel::definir(peca, QAccessible::ListItem);
    construir();
    if (valores.emFoco)
        PapelAcessivel::anunciarAtual(peca);
}

// Other values: the piece is built again, and told when the focus came to it or left it.
template <typename Valores, typename Construir>
void definir(QWidget *peca, Valores &atuais, const Valores &novos, Construir construir)
{
    if (novos == atuais)
        return;
    const bool tinhaFoco = std::exchange(atuais, novos).emFoco;
    construir();
    if (atuais.emFoco && !tinhaFoco)
        PapelAcessivel::anunciarAtual(peca);
    else if (!atuais.emFoco && tinhaFoco)
        PapelAcessivel::largar(peca);
}

} // namespace PecaDoQuadro
