#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace Composicao {
class LinhaDaLista;
}

// The pieces the two pickers between events and projects share.
namespace PecasDosEventos {

// A small capitals header: 10 pt semibold, spaced, tertiary.
QLabel *sobrescrito(const QString &texto, QWidget *parent);
// The list's scrolling area, `altura` high, vertical only.
QScrollArea *rolagem(int altura, QWidget *parent);
// The text in place of an empty list: 11 pt, tertiary, 6 px margin.
QLabel *vazio(const QString &texto, QWidget *parent);
// A clickable list line with a row layout inside (4 px above and below, 6 at the sides) and a
// rounded highlight.
Composicao::LinhaDaLista *linha(QWidget *parent);
// The key hint, a gap and a small "Cancelar" button (the picker answers Escape itself).
QHBoxLayout *rodape(const QString &dica, QPushButton **cancelar, QWidget *parent);

} // namespace PecasDosEventos
