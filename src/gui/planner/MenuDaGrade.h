#pragma once

#include <QString>

class PlanejamentoModelo;
class QMenu;

// The context menu of a grid item: one entry per action of the model's action rows for the
// item, with its visible key in parentheses. Choosing one makes the item the grid's current
// one, gives the grid the keyboard, then runs the action.
namespace MenuDaGrade {

void preencher(QMenu *menu, PlanejamentoModelo &modelo, const QString &id);

} // namespace MenuDaGrade
