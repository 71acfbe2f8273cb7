#pragma once

#include <QString>

class ModeloDaColunaDaLista;
class QMenu;
class QToolButton;
class QWidget;

// The "…" menu of the window's project, in both column headers. Its items and their
// conditions are read afresh each time it opens.
namespace MenuDoProjeto {

QToolButton *botao(const QString &nome, ModeloDaColunaDaLista &modelo, QWidget *pai);
// Empties the menu and fills it for the window's subject as it is now.
void preencher(QMenu &menu, ModeloDaColunaDaLista &modelo);

} // namespace MenuDoProjeto
